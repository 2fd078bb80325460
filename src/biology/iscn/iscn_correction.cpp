#include "biology/iscn/iscn_correction.h"

#include "biology/iscn/iscn_parser.h"
#include "biology/iscn/iscn_writer.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <utility>

namespace caryo::iscn {

namespace {

using G = GenreRemaniement;

// t, rob, dic and a two-chromosome der are the same change whatever the order of their chromosomes.
bool OrdonneChromosomes(const Anomalie &a)
{
    return a.Genre == G::T || a.Genre == G::Rob || a.Genre == G::Dic ||
           (a.Genre == G::Der && a.Chromosomes.size() > 1);
}

// An anomaly as compared: a Robertsonian translocation is the whole-arm derivative it gives
// (rob(14;21)(q10;q10) = der(14;21)(q10;q10)), and the chromosomes are in ISCN order with their breakpoint
// groups following them.
Anomalie Normalisee(const Anomalie &a, bool seule)
{
    Anomalie n = a;
    if (seule && n.Genre == G::Rob)
        n.Genre = G::Der;
    if (!OrdonneChromosomes(n) || n.Points.size() != n.Chromosomes.size())
        return n;
    std::vector<std::size_t> ordre(n.Chromosomes.size());
    std::iota(ordre.begin(), ordre.end(), 0);
    std::stable_sort(ordre.begin(), ordre.end(), [&](std::size_t x, std::size_t y) {
        return RangChromosome(a.Chromosomes[x].Nom) < RangChromosome(a.Chromosomes[y].Nom);
    });
    for (std::size_t k = 0; k < ordre.size(); ++k) {
        n.Chromosomes[k] = a.Chromosomes[ordre[k]];
        n.Points[k] = a.Points[ordre[k]];
    }
    return n;
}

std::string Mot(const Anomalie &a)
{
    if (a.Genre == G::Gain)
        return "+";
    if (a.Genre == G::Perte)
        return "-";
    return MotGenre(a.Genre);
}

std::string Joint(const std::vector<ChromosomeNomme> &chromosomes)
{
    std::string s;
    for (std::size_t k = 0; k < chromosomes.size(); ++k)
        s += (k ? ";" : "") + chromosomes[k].Nom;
    return s;
}

// The chromosome a breakpoint group lies on: its own in t(9;22)(q34;q11.2), the only one in inv(9)(p13q22).
const std::string &NomDuGroupe(const Anomalie &a, std::size_t g)
{
    return a.Chromosomes[std::min(g, a.Chromosomes.size() - 1)].Nom;
}

// One change of a line as compared.
struct Changement
{
    const Remaniement *Ecrit = nullptr; // as parsed, for its places
    Remaniement Normal;                 // with its anomalies normalised
    std::vector<Anomalie> Anomalies;    // the main one, then the origins of a derivative; normalised
    std::vector<std::string> Mots;      // each one's word as written ("rob" stays "rob")
    std::string Texte;                  // the change as a normalised formula writes it
    std::vector<std::string> Noms;      // every chromosome it names, once each
    bool Ajoute = false;
    bool Incertain = false;

    bool Numerique() const
    {
        return Anomalies.front().Genre == G::Gain || Anomalies.front().Genre == G::Perte;
    }
    // The chromosome that names the change: a derivative's own, a translocation's first; empty for mar.
    std::string Nom() const
    {
        const auto &c = Anomalies.front().Chromosomes;
        return c.empty() ? std::string() : c.front().Nom;
    }
    bool Nomme(const std::string &nom) const
    {
        return std::find(Noms.begin(), Noms.end(), nom) != Noms.end();
    }
};

Changement Compare(const Remaniement &r)
{
    Changement c;
    c.Ecrit = &r;
    c.Ajoute = r.Ajoute;
    c.Incertain = r.Incertain;
    Remaniement n = r;
    n.Principale = Normalisee(r.Principale, r.Origines.empty());
    for (std::size_t k = 0; k < r.Origines.size(); ++k)
        n.Origines[k] = Normalisee(r.Origines[k], false);
    c.Texte = EcritRemaniement(n);
    c.Normal = n;
    c.Anomalies.push_back(n.Principale);
    c.Mots.push_back(Mot(r.Principale));
    for (std::size_t k = 0; k < n.Origines.size(); ++k) {
        c.Anomalies.push_back(n.Origines[k]);
        c.Mots.push_back(Mot(r.Origines[k]));
    }
    for (const Anomalie &a : c.Anomalies)
        for (const ChromosomeNomme &ch : a.Chromosomes)
            if (!c.Nomme(ch.Nom))
                c.Noms.push_back(ch.Nom);
    std::stable_sort(c.Noms.begin(), c.Noms.end(), [](const std::string &x, const std::string &y) {
        return RangChromosome(x) < RangChromosome(y);
    });
    return c;
}

struct LigneComparee
{
    const LigneCellulaire *Ecrite = nullptr;
    std::size_t Indice = 0;
    std::vector<Changement> Changements;
    std::string Texte; // the line as a normalised formula writes it, without its cell count
};

struct FormuleComparee
{
    std::vector<LigneComparee> Lignes;
    Etendue Place; // the whole formula in its text
    // The formula as a normalised formula writes it, the lines of a mosaic in one fixed order: two formulas
    // of the same karyotype have the same.
    std::string Texte;
};

FormuleComparee Compare(const Formule &f)
{
    FormuleComparee c;
    const bool mosaique = f.Lignes.size() > 1;
    std::vector<std::string> textes;
    for (std::size_t l = 0; l < f.Lignes.size(); ++l) {
        const LigneCellulaire &ligne = f.Lignes[l];
        LigneComparee lc;
        lc.Ecrite = &ligne;
        lc.Indice = l;
        for (const Remaniement &r : ligne.Remaniements)
            lc.Changements.push_back(Compare(r));
        // The writer keeps the written order of changes of one chromosome (del(5) and dup(5)): put in one
        // order first.
        std::vector<const Changement *> ordre;
        for (const Changement &ch : lc.Changements)
            ordre.push_back(&ch);
        std::sort(ordre.begin(), ordre.end(),
                  [](const Changement *x, const Changement *y) { return x->Texte < y->Texte; });
        Formule seule;
        seule.Lignes.emplace_back();
        LigneCellulaire &copie = seule.Lignes.front();
        copie.Nombre = ligne.Nombre;
        copie.Sexe = ligne.Sexe;
        for (const Changement *ch : ordre)
            copie.Remaniements.push_back(ch->Normal);
        lc.Texte = EcritFormule(seule);
        textes.push_back(lc.Texte +
                         (mosaique && ligne.Cellules ? '[' + std::to_string(*ligne.Cellules) + ']' : ""));
        c.Lignes.push_back(std::move(lc));
    }
    std::sort(textes.begin(), textes.end());
    for (std::size_t k = 0; k < textes.size(); ++k)
        c.Texte += (k ? "/" : "") + textes[k];
    if (!f.Lignes.empty()) {
        const Etendue &d = f.Lignes.front().Place, &fin = f.Lignes.back().Place;
        c.Place = {d.Position, fin.Position + fin.Longueur - d.Position};
    }
    return c;
}

// Compares the right formula with the student's, line with line and change with change.
class Correcteur
{
public:
    Correcteur(const FormuleComparee &juste, const FormuleComparee &ecrite) : juste_(juste), ecrite_(ecrite)
    {
    }

    std::vector<FauteFormule> Fautes() const
    {
        std::vector<FauteFormule> fautes;
        const std::size_t nJ = juste_.Lignes.size(), nE = ecrite_.Lignes.size();
        if (nJ != nE)
            fautes.push_back(
                {CodeFaute::LignesMosaique, {std::to_string(nJ), std::to_string(nE)}, ecrite_.Place, 0});
        // Cell counts are compared only between mosaics of as many lines: otherwise the lines already differ.
        const bool cellules = nJ == nE && nJ > 1;
        const auto ecarts = [&](const LigneComparee &j, const LigneComparee &e) {
            std::vector<FauteFormule> f;
            CompareLignes(j, e, cellules, f);
            return f;
        };
        // Each right line takes the student's line it differs least from, the same lines first.
        std::vector<bool> prise(nE, false);
        std::vector<std::optional<std::size_t>> paire(nJ);
        const auto apparie = [&](bool memeTexte) {
            for (std::size_t j = 0; j < nJ; ++j) {
                if (paire[j])
                    continue;
                std::optional<std::size_t> meilleure;
                std::size_t moins = 0;
                for (std::size_t e = 0; e < nE; ++e) {
                    if (prise[e] || (memeTexte && juste_.Lignes[j].Texte != ecrite_.Lignes[e].Texte))
                        continue;
                    const std::size_t n = ecarts(juste_.Lignes[j], ecrite_.Lignes[e]).size();
                    if (!meilleure || n < moins) {
                        meilleure = e;
                        moins = n;
                    }
                }
                if (meilleure) {
                    paire[j] = meilleure;
                    prise[*meilleure] = true;
                }
            }
        };
        apparie(true);
        apparie(false);
        for (std::size_t j = 0; j < nJ; ++j)
            if (paire[j])
                CompareLignes(juste_.Lignes[j], ecrite_.Lignes[*paire[j]], cellules, fautes);
        std::stable_sort(fautes.begin(), fautes.end(),
                         [](const FauteFormule &a, const FauteFormule &b) { return a.Code < b.Code; });
        return fautes;
    }

private:
    const FormuleComparee &juste_;
    const FormuleComparee &ecrite_;

    static void CompareLignes(const LigneComparee &j, const LigneComparee &e, bool cellules,
                              std::vector<FauteFormule> &fautes)
    {
        const LigneCellulaire &lj = *j.Ecrite, &le = *e.Ecrite;
        const std::size_t ligne = e.Indice;
        if (lj.Nombre != le.Nombre)
            fautes.push_back({CodeFaute::NombreChromosomes,
                              {std::to_string(lj.Nombre), std::to_string(le.Nombre)},
                              le.PlaceNombre,
                              ligne});
        if (lj.Sexe != le.Sexe) {
            const Etendue apresNombre{le.PlaceNombre.Position + le.PlaceNombre.Longueur, 0};
            fautes.push_back(
                {CodeFaute::Sexe, {lj.Sexe, le.Sexe}, le.Sexe.empty() ? apresNombre : le.PlaceSexe, ligne});
        }
        CompareChangements(j.Changements, e, fautes);
        if (cellules && lj.Cellules != le.Cellules)
            fautes.push_back(
                {CodeFaute::Cellules,
                 {std::to_string(lj.Cellules.value_or(0)), std::to_string(le.Cellules.value_or(0))},
                 le.PlaceCellules,
                 ligne});
    }

    // The student's changes matched to the right ones by chromosome first, then by kind: each pair gives what
    // differs between its two changes, each change left over a missing or an extra change.
    static void CompareChangements(const std::vector<Changement> &justes, const LigneComparee &ligne,
                                   std::vector<FauteFormule> &fautes)
    {
        const std::vector<Changement> &ecrits = ligne.Changements;
        std::vector<bool> pris(ecrits.size(), false), faits(justes.size(), false);
        for (std::size_t j = 0; j < justes.size(); ++j)
            for (std::size_t e = 0; e < ecrits.size(); ++e)
                if (!pris[e] && justes[j].Texte == ecrits[e].Texte) {
                    pris[e] = faits[j] = true;
                    break;
                }
        using Critere = std::function<bool(const Changement &, const Changement &)>;
        const auto memeGenre = [](const Changement &a, const Changement &b) {
            return a.Anomalies.front().Genre == b.Anomalies.front().Genre;
        };
        const auto memesChromosomes = [](const Changement &a, const Changement &b) {
            return a.Noms == b.Noms;
        };
        const auto communs = [](const Changement &a, const Changement &b) {
            return std::any_of(a.Noms.begin(), a.Noms.end(),
                               [&](const std::string &n) { return b.Nomme(n); });
        };
        const Critere criteres[] = {
            [&](const Changement &a, const Changement &b) {
                return memesChromosomes(a, b) && memeGenre(a, b);
            },
            memesChromosomes,
            [&](const Changement &a, const Changement &b) { return communs(a, b) && memeGenre(a, b); },
            communs,
            // +18 written for +21; del(4) for del(5).
            [](const Changement &a, const Changement &b) { return a.Numerique() && b.Numerique(); },
            [&](const Changement &a, const Changement &b) { return !a.Numerique() && memeGenre(a, b); },
        };
        for (const Critere &critere : criteres) {
            for (std::size_t j = 0; j < justes.size(); ++j) {
                if (faits[j])
                    continue;
                // Among the candidates, the one that differs least.
                std::optional<std::size_t> meilleur;
                std::vector<FauteFormule> moins;
                for (std::size_t e = 0; e < ecrits.size(); ++e) {
                    if (pris[e] || !critere(justes[j], ecrits[e]))
                        continue;
                    std::vector<FauteFormule> f;
                    CompareChangement(justes[j], ecrits[e], ligne.Indice, f);
                    if (!meilleur || f.size() < moins.size()) {
                        meilleur = e;
                        moins = std::move(f);
                    }
                }
                if (meilleur) {
                    faits[j] = pris[*meilleur] = true;
                    fautes.insert(fautes.end(), moins.begin(), moins.end());
                }
            }
        }
        const LigneCellulaire &le = *ligne.Ecrite;
        const Etendue finChangements{
            le.Cellules ? le.PlaceCellules.Position : le.Place.Position + le.Place.Longueur, 0};
        for (std::size_t j = 0; j < justes.size(); ++j)
            if (!faits[j])
                fautes.push_back({CodeFaute::RemaniementManquant,
                                  {justes[j].Nom(), justes[j].Mots.front()},
                                  finChangements,
                                  ligne.Indice});
        for (std::size_t e = 0; e < ecrits.size(); ++e)
            if (!pris[e])
                fautes.push_back({CodeFaute::RemaniementEnTrop,
                                  {ecrits[e].Nom(), ecrits[e].Mots.front()},
                                  ecrits[e].Ecrit->Place,
                                  ligne.Indice});
    }

    // What differs between two changes taken for one another: their kinds, else their chromosomes, else their
    // breakpoints; then whether each adds a chromosome and is uncertain. A difference of kind or chromosomes
    // makes the breakpoints not comparable, and is the one fault said.
    static void CompareChangement(const Changement &j, const Changement &e, std::size_t ligne,
                                  std::vector<FauteFormule> &fautes)
    {
        const Etendue place = e.Ecrit->Place;
        if (j.Numerique() && e.Numerique() &&
            (j.Anomalies.front().Genre != e.Anomalies.front().Genre || j.Nom() != e.Nom())) {
            fautes.push_back(
                {CodeFaute::GainPerte, {j.Mots.front() + j.Nom(), e.Mots.front() + e.Nom()}, place, ligne});
            return;
        }
        // The chromosome both name, the right change's own first.
        std::string nom = j.Nom();
        if (!e.Nomme(nom))
            for (const std::string &n : j.Noms)
                if (e.Nomme(n)) {
                    nom = n;
                    break;
                }
        const std::size_t n = std::max(j.Anomalies.size(), e.Anomalies.size());
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t kj = std::min(k, j.Anomalies.size() - 1),
                              ke = std::min(k, e.Anomalies.size() - 1);
            if (kj != k || ke != k || j.Anomalies[k].Genre != e.Anomalies[k].Genre) {
                fautes.push_back({CodeFaute::GenreDifferent, {nom, j.Mots[kj], e.Mots[ke]}, place, ligne});
                return;
            }
        }
        for (std::size_t k = 0; k < n; ++k) {
            const Anomalie &a = j.Anomalies[k], &b = e.Anomalies[k];
            const auto nomsEgaux = [](const ChromosomeNomme &x, const ChromosomeNomme &y) {
                return x.Nom == y.Nom;
            };
            if (!std::equal(a.Chromosomes.begin(), a.Chromosomes.end(), b.Chromosomes.begin(),
                            b.Chromosomes.end(), nomsEgaux)) {
                fautes.push_back({CodeFaute::ChromosomesDifferents,
                                  {j.Mots[k], Joint(a.Chromosomes), Joint(b.Chromosomes)},
                                  b.Place,
                                  ligne});
                return;
            }
        }
        for (std::size_t k = 0; k < n; ++k)
            ComparePoints(j.Anomalies[k], e.Anomalies[k], j.Mots[k], ligne, fautes);
        if (j.Ajoute != e.Ajoute)
            fautes.push_back(
                {CodeFaute::Ajout, {j.Nom(), j.Mots.front(), j.Ajoute ? "+" : ""}, place, ligne});
        if (j.Incertain != e.Incertain)
            fautes.push_back(
                {CodeFaute::Incertitude, {j.Nom(), j.Mots.front(), j.Incertain ? "?" : ""}, place, ligne});
    }

    // The breakpoints of one anomaly on the same chromosomes.
    static void ComparePoints(const Anomalie &a, const Anomalie &b, const std::string &mot, std::size_t ligne,
                              std::vector<FauteFormule> &fautes)
    {
        const auto forme = [](const Anomalie &x) {
            std::vector<std::size_t> f{x.AvecPoints ? 1u : 0u};
            for (const auto &g : x.Points)
                f.push_back(g.size());
            return f;
        };
        const std::string nom = a.Chromosomes.empty() ? std::string() : a.Chromosomes.front().Nom;
        if (forme(a) != forme(b)) {
            fautes.push_back({CodeFaute::NombrePoints,
                              {nom, mot, std::to_string(a.NombrePoints()), std::to_string(b.NombrePoints())},
                              b.Place,
                              ligne});
            return;
        }
        // Each breakpoint with its chromosome, in the order written.
        const auto adresses = [](const Anomalie &x) {
            std::vector<std::pair<std::string, const PointCassure *>> v;
            for (std::size_t g = 0; g < x.Points.size(); ++g)
                for (const PointCassure &p : x.Points[g])
                    v.emplace_back(NomDuGroupe(x, g) + p.Texte(), &p);
            return v;
        };
        const auto pa = adresses(a), pb = adresses(b);
        std::vector<std::string> ta, tb;
        for (std::size_t k = 0; k < pa.size(); ++k) {
            if (pa[k].first != pb[k].first) {
                ta.push_back(pa[k].second->Texte());
                tb.push_back(pb[k].second->Texte());
            }
        }
        if (ta.empty())
            return;
        // The right bands in another order: an inverted duplication for a direct one, or the breakpoints of a
        // translocation swapped: one slip, one fault.
        std::sort(ta.begin(), ta.end());
        std::sort(tb.begin(), tb.end());
        if (ta == tb) {
            fautes.push_back({CodeFaute::OrdrePoints, {nom, mot}, b.Place, ligne});
            return;
        }
        for (std::size_t k = 0; k < pa.size(); ++k)
            if (pa[k].first != pb[k].first)
                fautes.push_back(
                    {CodeFaute::PointCassure, {pa[k].first, pb[k].first}, pb[k].second->Place, ligne});
    }
};

// A formula that reads and holds on the species, or the first fault in it.
struct FormuleLue
{
    AnalyseIscn Analyse;
    std::optional<ErreurIscn> Erreur;
};

FormuleLue Lit(std::string_view texte, const ReferenceIscn &reference)
{
    FormuleLue f{AnalyseFormule(texte), std::nullopt};
    f.Erreur = f.Analyse.Valide() ? VerifieFormule(f.Analyse.Formule, reference) : f.Analyse.Erreur;
    return f;
}

std::vector<std::string_view> Variantes(std::string_view juste)
{
    static constexpr std::string_view ou = " ou ";
    std::vector<std::string_view> v;
    for (std::size_t d = 0;;) {
        const std::size_t k = juste.find(ou, d);
        v.push_back(juste.substr(d, k == std::string_view::npos ? std::string_view::npos : k - d));
        if (k == std::string_view::npos)
            return v;
        d = k + ou.size();
    }
}

} // namespace

CorrectionFormule CorrigeFormule(std::string_view Juste, std::string_view Ecrite,
                                 const ReferenceIscn &Reference)
{
    CorrectionFormule c;
    std::vector<FormuleLue> justes;
    for (std::string_view v : Variantes(Juste)) {
        justes.push_back(Lit(v, Reference));
        if (justes.back().Erreur) {
            c.Resultat = Jugement::ReponseInvalide;
            c.Erreur = justes.back().Erreur;
            return c;
        }
    }
    const FormuleLue ecrite = Lit(Ecrite, Reference);
    if (ecrite.Erreur) {
        c.Resultat = Jugement::Illisible;
        c.Erreur = ecrite.Erreur;
        return c;
    }
    const FormuleComparee e = Compare(ecrite.Analyse.Formule);
    std::optional<std::vector<FauteFormule>> moins;
    for (const FormuleLue &j : justes) {
        const FormuleComparee fj = Compare(j.Analyse.Formule);
        if (fj.Texte == e.Texte)
            return c;
        std::vector<FauteFormule> f = Correcteur(fj, e).Fautes();
        if (!moins || f.size() < moins->size())
            moins = std::move(f);
    }
    c.Resultat = Jugement::Fautes;
    c.Fautes = std::move(*moins);
    return c;
}

CorrectionFormule CorrigeFormule(std::string_view Juste, std::string_view Ecrite, const TCaryotype &Caryotype)
{
    return CorrigeFormule(Juste, Ecrite, ReferenceIscn(Caryotype));
}

} // namespace caryo::iscn
