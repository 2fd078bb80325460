#include "drawing/classing_exercise.h"

#include "biology/karyogram_groups.h"
#include "biology/karyotype.h"
#include "drawing/canvas.h"
#include "drawing/chromosome_ideogram.h"
#include "drawing/karyotype_ideogram.h"
#include "drawing/shape_geometry.h"

#include <QCoreApplication>
#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <utility>

namespace caryo {

namespace {

// The widest drawing of each name.
std::map<std::string, int> LargeursParNom(const std::vector<DessinARanger> &Dessins)
{
    std::map<std::string, int> larges;
    for (const DessinARanger &d : Dessins) {
        int &l = larges[d.Nom];
        l = std::max(l, d.Largeur);
    }
    return larges;
}

int LargeurDe(const std::map<std::string, int> &Larges, const std::string &Nom)
{
    const auto it = Larges.find(Nom);
    return it == Larges.end() ? 0 : it->second;
}

// A draw below N from the generator's own numbers: the Mersenne twister is the same everywhere, which the
// standard distributions are not, so a seed gives the same worksheet on every system.
std::size_t Tirage(std::mt19937 &Generateur, std::size_t N)
{
    return static_cast<std::size_t>(Generateur() % static_cast<std::uint32_t>(N));
}

// The fonts of a worksheet's head, large enough to read on paper and on a projector.
TFonte FonteTitre()
{
    return TFonte{"Arial", 16, true};
}
TFonte FonteNomDate()
{
    return TFonte{"Arial", 12};
}
TFonte FonteNumero()
{
    return TFonte{"Arial", 10, true};
}
constexpr int EcartEntete = 8; // between the title and the name line

// The white tick or cross drawn over a mark, in strokes two pixels thick: the cross is symmetric about the
// middle of its square, the tick leans right.
void PeintSigne(TToile &Toile, const QRect &M, bool Juste)
{
    const int x = M.left(), y = M.top();
    constexpr TColor32 blanc = 0xFFFFFFFF;
    if (Juste) {
        for (int e : {0, 1}) {
            Toile.Line(x + 3, y + 7 - e, x + 5, y + 9 - e, blanc);
            Toile.Line(x + 5, y + 9 - e, x + 10, y + 4 - e, blanc);
        }
    } else {
        for (int e : {0, 1}) {
            Toile.Line(x + 3 + e, y + 3, x + 9 + e, y + 9, blanc);
            Toile.Line(x + 9 + e, y + 3, x + 3 + e, y + 9, blanc);
        }
    }
}

template <typename T> void Permute(std::vector<T> &Liste, std::mt19937 &Generateur)
{
    for (std::size_t i = Liste.size(); i > 1; --i)
        std::swap(Liste[i - 1], Liste[Tirage(Generateur, i)]);
}

} // namespace

ExerciceClassement::ExerciceClassement(TSchCaryotype &Schema, std::uint32_t Graine) : schema_(Schema)
{
    // The classified order of the names, from the karyotype's own order as "Classer" ranks them.
    const auto n = static_cast<std::int32_t>(Schema.NombreChromosomes());
    std::vector<std::string> noms;
    for (const auto &s : Schema.ListeSchemasChromosomes())
        noms.push_back(s->Nom);
    const std::vector<Real> clesNoms = TSchCaryotype::ClesClassement(noms, n);
    std::vector<std::pair<Real, std::string>> cles;
    for (std::size_t i = 0; i < noms.size(); ++i)
        cles.emplace_back(clesNoms[i], noms[i]);
    std::stable_sort(cles.begin(), cles.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[cle, nom] : cles)
        nomsClasses_.push_back(nom);
    Melange(Graine);
}

void ExerciceClassement::Melange(std::uint32_t Graine)
{
    std::mt19937 generateur(Graine);
    resultats_.clear();
    // The shuffle starts from the karyotype's order, so that a seed always gives the same worksheet.
    std::vector<TSchChromosome *> ordre;
    for (const auto &s : schema_.ListeSchemasChromosomes())
        ordre.push_back(s.get());
    const int n = NombrePlaces();
    for (int essai = 0; essai < 20; ++essai) {
        Permute(ordre, generateur);
        bool classe = true;
        for (int i = 0; i < n && classe; ++i)
            classe = ordre[static_cast<std::size_t>(i)]->Nom == nomsClasses_[static_cast<std::size_t>(i)];
        // Only a karyotype of one name is always in order.
        if (!classe)
            break;
    }
    // A few chromosomes upside down, one in ten (one at least).
    std::vector<TSchChromosome *> tournes = ordre;
    Permute(tournes, generateur);
    tournes.resize(std::max<std::size_t>(1, ordre.size() / 10));
    for (TSchChromosome *s : ordre) {
        s->SetNomCache(true);
        s->SetRotation(std::find(tournes.begin(), tournes.end(), s) != tournes.end() ? 180 : 0);
    }
    schema_.SetClasses(false);
    schema_.SetOrdreAffichage(ordre);
}

bool ExerciceClassement::BienPlace(int I) const
{
    const TSchChromosome *s = schema_.LeChromosome(I);
    return s && I < NombrePlaces() && s->Nom == nomsClasses_[static_cast<std::size_t>(I)] &&
           s->Rotation() == 0;
}

std::string ExerciceClassement::Bilan(int Justes, int Places)
{
    const bool pluriel = Justes > 1;
    return std::to_string(Justes) +
           (pluriel ? " chromosomes bien placés sur " : " chromosome bien placé sur ") +
           std::to_string(Places);
}

std::string ExerciceClassement::Bravo(int Places)
{
    if (Places == 1)
        return QCoreApplication::translate("ExerciceClassement", "Bravo : le chromosome est bien placé")
            .toStdString();
    return QCoreApplication::translate("ExerciceClassement", "Bravo : les %1 chromosomes sont bien placés")
        .arg(Places)
        .toStdString();
}

int ExerciceClassement::Verifie()
{
    resultats_.assign(static_cast<std::size_t>(NombrePlaces()), false);
    int justes = 0;
    for (int i = 0; i < NombrePlaces(); ++i)
        if ((resultats_[static_cast<std::size_t>(i)] = BienPlace(i)))
            ++justes;
    return justes;
}

void ExerciceClassement::Echange(int I, int J)
{
    resultats_.clear();
    const int n = NombrePlaces();
    if (I < 0 || J < 0 || I >= n || J >= n || I == J)
        return;
    std::vector<TSchChromosome *> ordre = schema_.ListeAffichage();
    std::swap(ordre[static_cast<std::size_t>(I)], ordre[static_cast<std::size_t>(J)]);
    schema_.SetOrdreAffichage(ordre);
}

void ExerciceClassement::Solution()
{
    resultats_.clear();
    for (const auto &s : schema_.ListeSchemasChromosomes()) {
        s->SetNomCache(false);
        s->SetRotation(0);
    }
    // Classified from the karyotype's order, not the student's: each pair shows its father's member first, as
    // the answer key does.
    schema_.SetClasses(true);
    schema_.ConstruitListe();
}

Caryogramme ExerciceClassement::Cases(const std::vector<DessinARanger> &Dessins, OptionsRangees Options,
                                      bool Lettres) const
{
    // Each slot under the name of its place, with the size of the drawing standing there: a row is as tall
    // as what it holds. A drawing wider than the common slot (a ring) widens the places of its name, which
    // it may take whatever the student's order.
    const std::map<std::string, int> larges = LargeursParNom(Dessins);
    std::vector<DessinARanger> cases;
    for (std::size_t i = 0; i < nomsClasses_.size() && i < Dessins.size(); ++i)
        cases.push_back({nomsClasses_[i], LargeurDe(larges, nomsClasses_[i]), Dessins[i].Hauteur});
    Options.GroupesHumains = schema_.Caryotype && EstCaryotypeHumain(schema_.Caryotype->Espece, nomsClasses_);
    Caryogramme caryogramme = DisposeEnRangees(cases, Options);
    if (!Lettres)
        caryogramme.Etiquettes.clear();
    return caryogramme;
}

std::vector<CaseVide> ExerciceClassement::CasesVides(const std::vector<DessinARanger> &Dessins,
                                                     OptionsRangees Options) const
{
    std::map<std::string, int> hauteurs;
    for (const DessinARanger &d : Dessins) {
        int &h = hauteurs[d.Nom];
        h = std::max(h, d.Hauteur);
    }
    const std::map<std::string, int> larges = LargeursParNom(Dessins);
    std::vector<DessinARanger> cases;
    for (const std::string &nom : nomsClasses_)
        cases.push_back({nom, LargeurDe(larges, nom), hauteurs[nom]});
    Options.GroupesHumains = schema_.Caryotype && EstCaryotypeHumain(schema_.Caryotype->Espece, nomsClasses_);
    const Caryogramme caryogramme = DisposeEnRangees(cases, Options);
    std::vector<CaseVide> vides;
    for (std::size_t i = 0; i < cases.size(); ++i)
        vides.push_back({QRect(caryogramme.Positions[i],
                               QSize(std::max(Options.Pas, cases[i].Largeur), cases[i].Hauteur)),
                         cases[i].Nom});
    return vides;
}

void ExerciceClassement::PeintCasesVides(TToile &Toile, const std::vector<CaseVide> &Cases)
{
    const TFonte fonteGardee = Toile.Font;
    Toile.Font = FonteNumero();
    for (std::size_t i = 0; i < Cases.size();) {
        // The run of places of one name on one row.
        std::size_t fin = i + 1;
        while (fin < Cases.size() && Cases[fin].Nom == Cases[i].Nom &&
               Cases[fin].Cadre.bottom() == Cases[i].Cadre.bottom())
            ++fin;
        for (std::size_t j = i; j < fin; ++j) {
            const QRect &r = Cases[j].Cadre;
            Toile.FrameRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1, GrisCase);
        }
        const int gauche = Cases[i].Cadre.left(), droite = Cases[fin - 1].Cadre.right() + 1;
        const int largeur = rnd(Toile.TextWidth(Cases[i].Nom));
        Toile.Textout((gauche + droite - largeur) / 2, Cases[i].Cadre.bottom() + 3, Cases[i].Nom);
        i = fin;
    }
    Toile.Font = fonteGardee;
}

void ExerciceClassement::PeintEntete(TToile &Toile, int Gauche, int Haut, std::string_view Titre,
                                     std::string_view NomDate)
{
    const TFonte fonteGardee = Toile.Font;
    Toile.Font = FonteTitre();
    Toile.Textout(Gauche, Haut, Titre);
    Toile.Font = FonteNomDate();
    Toile.Textout(Gauche, Haut + rnd(HauteurTexte("Ag", FonteTitre())) + EcartEntete, NomDate);
    Toile.Font = fonteGardee;
}

std::string ExerciceClassement::TitreFiche(std::string_view Caryotype)
{
    const QString titre =
        Caryotype.empty()
            ? QCoreApplication::translate("ExerciceClassement", "Exercice de classement")
            : QCoreApplication::translate("ExerciceClassement", "Exercice de classement : %1")
                  .arg(QString::fromUtf8(Caryotype.data(), static_cast<qsizetype>(Caryotype.size())));
    return titre.toStdString();
}

std::string ExerciceClassement::LigneNomDate()
{
    return QCoreApplication::translate(
               "ExerciceClassement",
               "Nom : ........................................   Date : ....................")
        .toStdString();
}

int ExerciceClassement::HauteurEntete()
{
    return rnd(HauteurTexte("Ag", FonteTitre())) + EcartEntete + rnd(HauteurTexte("Ag", FonteNomDate()));
}

int ExerciceClassement::LargeurEntete(std::string_view Titre, std::string_view NomDate)
{
    return rnd(std::max(LongueurTexte(Titre, FonteTitre()), LongueurTexte(NomDate, FonteNomDate())));
}

QRect ExerciceClassement::Marque(const QRect &Place)
{
    constexpr int cote = 14;
    // Centred on the frame's top edge, two pixels outside the drawing.
    return QRect(Place.left() + (Place.width() - cote) / 2, Place.top() - 2 - cote / 2, cote, cote);
}

void ExerciceClassement::PeintCadres(TToile &Toile, const std::vector<QRect> &Places,
                                     const std::vector<bool> &Justes)
{
    for (std::size_t i = 0; i < Places.size() && i < Justes.size(); ++i) {
        const QRect r = Places[i];
        const TColor32 couleur = Justes[i] ? VertJuste : RougeFaux;
        // Two pixels wide, just outside the drawing's own white frame.
        for (int e : {1, 2})
            Toile.FrameRect(r.left() - e, r.top() - e, r.right() + 1 + e, r.bottom() + 1 + e, couleur);
        const QRect m = Marque(r);
        Toile.FillRect(m.left(), m.top(), m.right() + 1, m.bottom() + 1, couleur);
        PeintSigne(Toile, m, Justes[i]);
    }
}

} // namespace caryo
