#include "files/tables/band_files.h"

#include "biology/naming.h"
#include "biology/numbers.h"
#include "biology/text_utils.h"
#include "files/document/document_error.h"
#include "files/tables/fields.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace caryo {

std::vector<std::string_view> DecoupeLignes(std::string_view Texte)
{
    std::vector<std::string_view> lignes;
    std::size_t debut = 0;
    while (debut < Texte.size()) {
        const std::size_t fin = Texte.find_first_of("\r\n", debut);
        if (fin == std::string_view::npos) {
            lignes.push_back(Texte.substr(debut));
            break;
        }
        lignes.push_back(Texte.substr(debut, fin - debut));
        debut = fin + ((Texte[fin] == '\r' && fin + 1 < Texte.size() && Texte[fin + 1] == '\n') ? 2 : 1);
    }
    return lignes;
}

namespace {

std::optional<std::int32_t> Entier(std::string_view texte)
{
    try {
        return StrToInt(texte);
    } catch (const ErreurConversion &) {
        return std::nullopt;
    }
}

TColor32 Gris(std::uint32_t niveau)
{
    return 0xFF000000u | (niveau << 16) | (niveau << 8) | niveau;
}

} // namespace

TColor32 CouleurColoration(std::string_view Coloration, std::string_view Densite, bool &Valide)
{
    Valide = true;
    if (Coloration == "gvar")
        return 0xFF00FFFF;
    if (Coloration == "acen")
        return 0xFF00FF00;
    if (Coloration == "gpos") {
        if (Densite.empty()) // stained, density unknown: a mid grey that shows on a projector
            return Gris(128);
        const std::optional<std::int32_t> d = Entier(Densite);
        if (!d) {
            Valide = false;
            return 0;
        }
        // the level keeps its low 8 bits, also for densities outside 0 to 100
        const long long niveau = std::llrint((1 - *d / 100.0) * 255);
        return Gris(static_cast<std::uint32_t>(niveau) & 0xFFu);
    }
    return 0xFFFFFFFF; // "stalk" and every other stain
}

// ---------------------------------------------------------------------------------------------------------
// Caryo's own band table

namespace {

constexpr std::size_t NombreColonnes = 10;
using Valeurs = std::array<std::string_view, NombreColonnes>;

// The pieces between TABs, completed with empty values up to ten; pieces beyond the tenth are ignored.
Valeurs DecoupeValeurs(std::string_view ligne)
{
    Valeurs v{};
    std::size_t debut = 0;
    for (std::size_t i = 0; i < NombreColonnes; ++i) {
        const std::size_t tab = ligne.find('\t', debut);
        v[i] = ligne.substr(debut, tab == std::string_view::npos ? std::string_view::npos : tab - debut);
        if (tab == std::string_view::npos)
            break;
        debut = tab + 1;
    }
    return v;
}

// The chromosome being read: its structure and the parts whose size a row gave.
struct ChromosomeEnCours
{
    TStructureChromosome *Structure = nullptr;
    ParBras<bool> TailleLue{};
};

// The stretches between rows filled (CombleTrous). A part whose size no row gave spans its bands, from the
// first start to the last end on each scale, so that a table without arm rows still gives a chromosome to
// draw and to save.
void TermineChromosome(const ChromosomeEnCours &c)
{
    if (!c.Structure)
        return;
    TStructureChromosome &st = *c.Structure;
    for (TBrasChrom bras : TousLesBras)
        CombleTrous(st.ListeBandes[bras], bras);
    bool change = false;
    for (TBrasChrom bras : TousLesBras) {
        const std::vector<TBandeChrom> &bandes = st.ListeBandes[bras];
        if (c.TailleLue[bras] || bandes.empty())
            continue;
        Real debut = bandes.front().Debut, fin = bandes.front().Fin;
        std::uint32_t debutPB = bandes.front().DebutPB, finPB = bandes.front().FinPB;
        for (const TBandeChrom &b : bandes) {
            debut = std::min(debut, b.Debut);
            fin = std::max(fin, b.Fin);
            debutPB = std::min(debutPB, b.DebutPB);
            finPB = std::max(finPB, b.FinPB);
        }
        st.TaillesBras[bras] = fin - debut;
        st.TaillesBrasPB[bras] = finPB - debutPB;
        change = true;
    }
    if (change)
        st.Taille = st.TaillesBras[bcCourt] + st.TaillesBras[bcLong];
}

// A band's own name as a document line can hold it: control characters (a zero byte cuts a value) become
// spaces.
std::string NomLisible(std::string_view Nom)
{
    std::string nom(Nom);
    for (char &c : nom)
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7f')
            c = ' ';
    return nom;
}

// A code with more digits than the record holds (11.221, q10) keeps its written form as the band's own name.
void GardeLeCodeEcrit(std::string_view Code, TBandeChrom &b)
{
    // What LitCodeBande reads the digits from: past the arm letter (p, else q, s, l) and what stands before
    // it.
    std::size_t lettre = std::string_view::npos;
    for (const char *paire : {"pP", "qQ", "sS", "lL"})
        if (lettre == std::string_view::npos)
            lettre = Code.find_first_of(paire);
    const std::string_view chiffres = lettre == std::string_view::npos ? Code : Code.substr(lettre + 1);
    if (NomBande(b) != chiffres)
        b.Libelle = NomLisible(chiffres);
}

// A chromosome, its name and number, and its one structure named after it.
TStructureChromosome *NouveauChromosome(BandesLues &Lues, const std::string &Nom)
{
    auto c = std::make_unique<TChromosome>();
    c->Nom = Nom;
    c->Numero = static_cast<std::int32_t>(Lues.Chromosomes.size() + 1);
    c->Sexuel = c->Nom == "X" || c->Nom == "Y" || c->Nom == "Z" || c->Nom == "W";
    TStructureChromosome *st = c->NouvelleStructure();
    st->Nom = c->Nom;
    st->Chromosome = c.get();
    Lues.Chromosomes.push_back(std::move(c));
    return st;
}

} // namespace

BandesLues LitTableBandes(SourceLignes &Source)
{
    BandesLues lues;
    lues.Disposition = DispositionTable::TableBandes;
    std::string_view ligne;
    if (!Source.Suivante(ligne)) {
        lues.Remarques = Source.Remarques();
        return lues; // the header line is not read
    }
    lues.AucuneLigne = false;

    std::string nomPrecedent;
    ChromosomeEnCours courant;
    bool estSat = false;
    TBrasChrom leBras = bcCourt;
    try {
        while (Source.Suivante(ligne)) {
            const Valeurs v = DecoupeValeurs(ligne);
            if (v[0] != nomPrecedent) {
                TermineChromosome(courant);
                nomPrecedent = std::string(v[0]);
                courant.Structure = NouveauChromosome(lues, nomPrecedent);
                courant.TailleLue = {};
                estSat = true;
                continue;
            }
            if (!courant.Structure)
                continue; // rows with an empty name before any chromosome: there is nothing to fill
            TStructureChromosome &st = *courant.Structure;
            const std::string_view coloration = v[7];
            const std::string bras = Majuscules(v[1]);
            if (bras == "P") {
                leBras = bcCourt;
                if (estSat && coloration == "gvar") {
                    leBras = bcSat;
                } else if (estSat && coloration == "stalk") {
                    // The conversion error names the file and the line, as the other imports do.
                    const std::size_t numero = Source.NumeroLigne();
                    const auto entier = [&Source, numero](std::string_view texte) {
                        try {
                            return StrToInt(texte);
                        } catch (const ErreurConversion &e) {
                            throw ErreurConversion(MessageErreurKyx(Source.NomFichier(), numero, e.what()));
                        }
                    };
                    const std::int32_t v3 = entier(v[3]), v4 = entier(v[4]);
                    const std::int32_t v5 = entier(v[5]), v6 = entier(v[6]);
                    st.TaillesBras[bcSat] = v3;
                    courant.TailleLue[bcSat] = courant.TailleLue[bcStalk] = true;
                    st.TaillesBrasPB[bcSat] = static_cast<std::uint32_t>(v5);
                    st.TaillesBras[bcCourt] -= v4;
                    st.TaillesBrasPB[bcCourt] -= static_cast<std::uint32_t>(v6);
                    estSat = false;
                    leBras = bcStalk;
                    st.TaillesBras[bcStalk] = static_cast<Real>(v4) - v3;
                    st.TaillesBrasPB[bcStalk] =
                        static_cast<std::uint32_t>(v6) - static_cast<std::uint32_t>(v5);
                } else if (!coloration.empty()) {
                    estSat = false;
                }
            } else if (bras == "Q") {
                leBras = bcLong;
            } else {
                continue;
            }
            if (v[2].empty()) { // an arm row
                const std::optional<std::int32_t> v3 = Entier(v[3]), v4 = Entier(v[4]);
                if (!v3 || !v4)
                    continue;
                st.TaillesBras[leBras] = static_cast<Real>(*v4) - *v3;
                courant.TailleLue[leBras] = true;
                const std::optional<std::int32_t> v9 = Entier(v[9]);
                if (!v9)
                    continue;
                st.TaillesBrasPB[leBras] = static_cast<std::uint32_t>(*v9);
                if (leBras == bcLong)
                    st.Taille = st.TaillesBras[bcCourt] + st.TaillesBras[bcLong];
                continue;
            }
            // A band row: codes ending with a letter and bands without a stain are skipped.
            if (static_cast<unsigned char>(v[2].back()) >= 58 || coloration.empty())
                continue;
            TBandeChrom b;
            LitCodeBande(v[2], b);
            GardeLeCodeEcrit(v[2], b);
            b.NomChrom = v[0];
            b.Bras = leBras;
            const std::optional<std::int32_t> debut = Entier(v[3]), fin = Entier(v[4]);
            const std::optional<std::int32_t> debutPB = Entier(v[5]), finPB = Entier(v[6]);
            bool densiteValide = true;
            b.Couleur = CouleurColoration(coloration, v[8], densiteValide);
            if (!densiteValide || !debut || !fin || !debutPB || !finPB)
                continue;
            b.Debut = *debut;
            b.Fin = *fin;
            b.DebutPB = static_cast<std::uint32_t>(*debutPB);
            b.FinPB = static_cast<std::uint32_t>(*finPB);
            if (coloration == "stalk") {
                b.Bras = bcStalk;
                leBras = bcStalk;
            }
            st.AjouteBande(leBras, b);
        }
    } catch (const ErreurConversion &) {
        TermineChromosome(courant); // what was read before stays
        lues.Erreur = std::current_exception();
        lues.Remarques = Source.Remarques();
        return lues;
    }
    TermineChromosome(courant);
    lues.Remarques = Source.Remarques();
    return lues;
}

// ---------------------------------------------------------------------------------------------------------
// Band names and ranks

namespace {

int CleBande(const TBandeChrom &b)
{
    return b.Numero1 * 1000 + b.Numero2 * 100 + b.SousBande1 * 10 + b.SousBande2;
}

// Rank R (from 0) written with digits 1 to 9 only, on Niveaux digits: keys grow with the rank and every code
// reads back as written.
void ChiffresDuRang(std::size_t R, int Niveaux, TBandeChrom &b)
{
    std::array<std::uint8_t, 4> chiffres{};
    for (int k = Niveaux - 1; k >= 0; --k) {
        chiffres[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(1 + R % 9);
        R /= 9;
    }
    b.Numero1 = chiffres[0];
    b.Numero2 = chiffres[1];
    b.SousBande1 = chiffres[2];
    b.SousBande2 = chiffres[3];
}

} // namespace

void NommeBandes(std::vector<TBandeChrom> &Bandes, const std::vector<std::string> &Noms, TBrasChrom Partie)
{
    const std::size_t n = std::min(Bandes.size(), Noms.size());
    // The drawing orders the long arm by growing code, the other parts by falling code, from their top end.
    const bool descendant = Partie != bcLong;
    bool codes = true;
    std::vector<TBandeChrom> lues(n);
    for (std::size_t i = 0; i < n && codes; ++i) {
        LitCodeBande(Noms[i], lues[i]);
        codes = NomBande(lues[i]) == Noms[i];
        if (codes && i > 0)
            codes = descendant ? CleBande(lues[i]) < CleBande(lues[i - 1])
                               : CleBande(lues[i]) > CleBande(lues[i - 1]);
    }
    if (codes) {
        for (std::size_t i = 0; i < n; ++i) {
            Bandes[i].Numero1 = lues[i].Numero1;
            Bandes[i].Numero2 = lues[i].Numero2;
            Bandes[i].SousBande1 = lues[i].SousBande1;
            Bandes[i].SousBande2 = lues[i].SousBande2;
            Bandes[i].Libelle.clear();
        }
        return;
    }
    const int niveaux = n <= 9 ? 1 : n <= 81 ? 2 : n <= 729 ? 3 : 4;
    constexpr std::size_t RangMax = 9 * 9 * 9 * 9 - 1;
    for (std::size_t i = 0; i < n; ++i) {
        // Ranked from the centromere: the last band of a part drawn falling comes first.
        const std::size_t rang = descendant ? n - 1 - i : i;
        ChiffresDuRang(std::min(rang, RangMax), niveaux, Bandes[i]);
        Bandes[i].Libelle = NomLisible(Noms[i]);
    }
}

namespace {

// Digits for b whose key (CleBande) lies strictly between those of two bands, as near halfway as can be, and
// that read back the same from the code a document writes; false when there are none.
bool ChiffresEntre(int Cle1, int Cle2, TBandeChrom &b)
{
    const int bas = std::min(Cle1, Cle2), haut = std::max(Cle1, Cle2), milieu = bas + (haut - bas) / 2;
    for (int ecart = 0; milieu - ecart > bas || milieu + ecart + 1 < haut; ++ecart) {
        for (const int cle : {milieu - ecart, milieu + ecart + 1}) {
            if (cle <= bas || cle >= haut || cle / 1000 > 9)
                continue;
            b.Numero1 = static_cast<std::uint8_t>(cle / 1000);
            b.Numero2 = static_cast<std::uint8_t>(cle / 100 % 10);
            b.SousBande1 = static_cast<std::uint8_t>(cle / 10 % 10);
            b.SousBande2 = static_cast<std::uint8_t>(cle % 10);
            TBandeChrom relue;
            LitCodeBande(NomBande(b), relue);
            if (CleBande(relue) == cle)
                return true;
        }
    }
    return false;
}

TBandeChrom BandeVide(const TBandeChrom &Dessus, const TBandeChrom &Dessous)
{
    TBandeChrom v;
    v.NomChrom = Dessus.NomChrom;
    v.Bras = Dessus.Bras;
    v.Couleur = 0xFFFFFFFF;
    v.Debut = Dessus.Fin;
    v.Fin = Dessous.Debut;
    // The base pairs between the two bands, when the file gives room for any.
    v.DebutPB = v.FinPB = Dessus.FinPB;
    if (Dessous.DebutPB > Dessus.FinPB + 1) {
        v.DebutPB = Dessus.FinPB + 1;
        v.FinPB = Dessous.DebutPB - 1;
    }
    v.Libelle = std::string(LibelleBandeVide);
    return v;
}

} // namespace

void CombleTrous(std::vector<TBandeChrom> &Bandes, TBrasChrom Partie)
{
    std::vector<TBandeChrom> comblees;
    for (std::size_t i = 0; i < Bandes.size(); ++i) {
        if (i > 0 && Bandes[i].Debut > Bandes[i - 1].Fin)
            comblees.push_back(BandeVide(Bandes[i - 1], Bandes[i]));
        comblees.push_back(Bandes[i]);
    }
    if (comblees.size() == Bandes.size())
        return;
    // The drawing orders the long arm by growing code, the other parts by falling code, from their top end.
    const bool descendant = Partie != bcLong;
    const auto enOrdre = [descendant](int Dessus, int Dessous) {
        return descendant ? Dessus > Dessous : Dessus < Dessous;
    };
    const std::size_t n = comblees.size();
    bool places = true;
    for (std::size_t i = 1; i + 1 < n && places; ++i)
        if (EstBandeVide(comblees[i]))
            places = ChiffresEntre(CleBande(comblees[i - 1]), CleBande(comblees[i + 1]), comblees[i]);
    for (std::size_t i = 1; i < n && places; ++i)
        places = enOrdre(CleBande(comblees[i - 1]), CleBande(comblees[i]));
    if (!places) {
        const int niveaux = n <= 9 ? 1 : n <= 81 ? 2 : n <= 729 ? 3 : 4;
        constexpr std::size_t RangMax = 9 * 9 * 9 * 9 - 1;
        for (std::size_t i = 0; i < n; ++i) {
            TBandeChrom &b = comblees[i];
            if (b.Libelle.empty())
                b.Libelle = NomBande(b);
            ChiffresDuRang(std::min(descendant ? n - 1 - i : i, RangMax), niveaux, b);
        }
    }
    Bandes = std::move(comblees);
}

// ---------------------------------------------------------------------------------------------------------
// The layouts of the field: rows of bands gathered by chromosome, then placed in their parts

namespace {

struct BandeLue
{
    char Bras = 0; // 'p', 'q', or 0: placed by its position
    std::string Nom;
    Real Debut = 0, Fin = 0;
    std::uint32_t DebutPB = 0, FinPB = 0;
    std::string Coloration;
    TColor32 Couleur = 0xFFFFFFFF;
};

struct ChromosomeLu
{
    std::string Nom;
    std::vector<BandeLue> Bandes;
    Real Longueur = 0; // the length a file gives besides the bands (Circos), 0 otherwise
};

// The chromosomes in order of first appearance.
class Chromosomes
{
public:
    ChromosomeLu &Chromosome(const std::string &Nom)
    {
        const auto [it, nouveau] = index_.try_emplace(Nom, liste_.size());
        if (nouveau)
            liste_.push_back({Nom, {}, 0});
        return liste_[it->second];
    }
    ChromosomeLu *Trouve(const std::string &Cle)
    {
        const auto it = index_.find(Cle);
        return it == index_.end() ? nullptr : &liste_[it->second];
    }
    std::vector<ChromosomeLu> &Liste() { return liste_; }

private:
    std::vector<ChromosomeLu> liste_;
    std::unordered_map<std::string, std::size_t> index_;
};

// Builds the chromosomes of the rows: parts, order, names, sizes.
void Assemble(std::vector<ChromosomeLu> &Lus, TUniteChrom Unite, BandesLues &Lues)
{
    for (ChromosomeLu &lu : Lus) {
        // A chromosome given without bands is drawn as one plain band.
        if (lu.Bandes.empty() && lu.Longueur > 0) {
            BandeLue b;
            b.Fin = lu.Longueur;
            b.DebutPB = 1;
            b.FinPB = static_cast<std::uint32_t>(
                std::min<Real>(lu.Longueur, std::numeric_limits<std::uint32_t>::max()));
            b.Coloration = "gneg";
            lu.Bandes.push_back(std::move(b));
        }
        // The centromere: after the last band of p, before the first of q, or in the middle of the acen
        // bands.
        std::optional<Real> finP, debutQ, debutAcen, finAcen;
        for (const BandeLue &b : lu.Bandes) {
            if (b.Bras == 'p')
                finP = std::max(finP.value_or(b.Fin), b.Fin);
            if (b.Bras == 'q')
                debutQ = std::min(debutQ.value_or(b.Debut), b.Debut);
            if (b.Coloration == "acen") {
                debutAcen = std::min(debutAcen.value_or(b.Debut), b.Debut);
                finAcen = std::max(finAcen.value_or(b.Fin), b.Fin);
            }
        }
        std::optional<Real> centromere = finP ? finP : debutQ;
        if (!centromere && debutAcen)
            centromere = (*debutAcen + *finAcen) / 2;
        const auto bras = [&](const BandeLue &b) {
            if (b.Bras)
                return b.Bras;
            return centromere && (b.Debut + b.Fin) / 2 < *centromere ? 'p' : 'q';
        };
        // A stalk on the short arm carries the satellite above it.
        std::optional<Real> debutTige;
        for (const BandeLue &b : lu.Bandes)
            if (b.Coloration == "stalk" && bras(b) == 'p')
                debutTige = std::min(debutTige.value_or(b.Debut), b.Debut);
        ParBras<std::vector<const BandeLue *>> parties;
        for (const BandeLue &b : lu.Bandes) {
            TBrasChrom partie = bras(b) == 'p' ? bcCourt : bcLong;
            if (b.Coloration == "stalk")
                partie = bcStalk;
            else if (partie == bcCourt && debutTige && b.Fin <= *debutTige)
                partie = bcSat;
            parties[partie].push_back(&b);
        }

        TStructureChromosome &st = *NouveauChromosome(Lues, lu.Nom);
        st.TypeMesure = Unite;
        for (TBrasChrom partie : TousLesBras) {
            std::vector<const BandeLue *> &liste = parties[partie];
            if (liste.empty())
                continue;
            std::stable_sort(liste.begin(), liste.end(),
                             [](const BandeLue *a, const BandeLue *b) { return a->Debut < b->Debut; });
            std::vector<TBandeChrom> bandes;
            std::vector<std::string> noms;
            Real debut = liste.front()->Debut, fin = liste.front()->Fin;
            std::uint32_t debutPB = liste.front()->DebutPB, finPB = liste.front()->FinPB;
            for (const BandeLue *l : liste) {
                TBandeChrom &b = bandes.emplace_back();
                b.NomChrom = lu.Nom;
                b.Bras = partie;
                b.Couleur = l->Couleur;
                b.Debut = l->Debut;
                b.Fin = l->Fin;
                b.DebutPB = l->DebutPB;
                b.FinPB = l->FinPB;
                noms.push_back(l->Nom);
                debut = std::min(debut, l->Debut);
                fin = std::max(fin, l->Fin);
                debutPB = std::min(debutPB, l->DebutPB);
                finPB = std::max(finPB, l->FinPB);
            }
            NommeBandes(bandes, noms, partie);
            CombleTrous(bandes, partie);
            st.ListeBandes[partie] = std::move(bandes);
            st.TaillesBras[partie] = fin - debut;
            st.TaillesBrasPB[partie] = finPB - debutPB;
        }
        st.Taille = st.TaillesBras[bcCourt] + st.TaillesBras[bcLong];
    }
}

[[noreturn]] void ErreurLigne(const SourceLignes &Source, const std::string &Detail)
{
    throw ErreurDocumentKyx(Source.NomFichier(), Source.NumeroLigne(), Detail);
}

std::uint32_t PositionPB(const SourceLignes &Source, std::string_view Texte)
{
    const std::string_view t = TrimVue(Texte);
    std::uint64_t v = 0;
    const auto [fin, erreur] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || erreur != std::errc() || fin != t.data() + t.size() ||
        v >= std::numeric_limits<std::uint32_t>::max())
        ErreurLigne(Source, "« " + std::string(Texte) + " » n'est pas une position en paires de bases");
    return static_cast<std::uint32_t>(v);
}

std::int32_t EntierDeLaLigne(const SourceLignes &Source, std::string_view Texte)
{
    try {
        return StrToInt(Texte);
    } catch (const ErreurConversion &e) {
        ErreurLigne(Source, e.what());
    }
}

void VerifieOrdre(const SourceLignes &Source, Real Debut, Real Fin)
{
    if (Fin < Debut)
        ErreurLigne(Source, "la bande finit avant de commencer");
}

// A band of UCSC and Circos files: 0-based and half-open, so its first base is one further on and its last
// is its end.
BandeLue BandeDemiOuverte(const SourceLignes &Source, std::string_view Debut, std::string_view Fin)
{
    BandeLue b;
    const std::uint32_t debut = PositionPB(Source, Debut), fin = PositionPB(Source, Fin);
    b.Debut = debut;
    b.Fin = fin;
    VerifieOrdre(Source, b.Debut, b.Fin);
    b.DebutPB = debut + 1;
    b.FinPB = fin;
    return b;
}

// "gpos25" is "gpos" of density 25; a density that does not read leaves the plain "gpos" grey.
void ColorationUcsc(std::string_view Stain, BandeLue &b)
{
    bool valide = true;
    if (Stain.substr(0, 4) == "gpos") {
        b.Coloration = "gpos";
        b.Couleur = CouleurColoration("gpos", Stain.substr(4), valide);
        if (!valide)
            b.Couleur = CouleurColoration("gpos", "", valide);
    } else {
        b.Coloration = std::string(Stain);
        b.Couleur = CouleurColoration(Stain, "", valide);
    }
}

// "p36.33" is band 36.33 of p; a name without arm letter is placed by its position.
void NomAvecBras(std::string_view Nom, BandeLue &b)
{
    if (!Nom.empty() && (Nom[0] == 'p' || Nom[0] == 'q' || Nom[0] == 'P' || Nom[0] == 'Q')) {
        b.Bras = static_cast<char>(Nom[0] == 'P' || Nom[0] == 'p' ? 'p' : 'q');
        Nom.remove_prefix(1);
    }
    b.Nom = std::string(Nom);
}

bool LigneIgnoree(std::string_view Ligne)
{
    return TrimVue(Ligne).empty() || Ligne[0] == '#';
}

BandesLues LitIdeogrammeNcbi(SourceLignes &Source)
{
    BandesLues lues;
    lues.Disposition = DispositionTable::IdeogrammeNcbi;
    Chromosomes chromosomes;
    std::vector<std::string_view> champs;
    std::string_view ligne;
    while (Source.Suivante(ligne)) {
        lues.AucuneLigne = false;
        if (LigneIgnoree(ligne))
            continue;
        DecrypteLigne2(ligne, "\t", champs);
        if (champs.size() < 8)
            ErreurLigne(Source,
                        "il faut huit ou neuf colonnes séparées par des tabulations (chromosome, bras, "
                        "bande, iscn_start, iscn_stop, bp_start, bp_stop, coloration, densité), la "
                        "ligne en a " +
                            std::to_string(champs.size()));
        const std::string bras = Majuscules(champs[1]);
        if (bras != "P" && bras != "Q")
            ErreurLigne(Source, "bras « " + std::string(champs[1]) + " » : p ou q attendu");
        if (champs[2].empty())
            continue; // the row of an arm, as Caryo's own table has: the bands give the sizes
        BandeLue b;
        b.Bras = bras == "P" ? 'p' : 'q';
        b.Nom = std::string(champs[2]);
        b.Debut = EntierDeLaLigne(Source, champs[3]);
        b.Fin = EntierDeLaLigne(Source, champs[4]);
        VerifieOrdre(Source, b.Debut, b.Fin);
        b.DebutPB = PositionPB(Source, champs[5]);
        b.FinPB = PositionPB(Source, champs[6]);
        b.Coloration = std::string(champs[7]);
        const std::string_view densite = champs.size() > 8 ? champs[8] : std::string_view();
        bool valide = true;
        b.Couleur = CouleurColoration(champs[7], densite, valide);
        if (!valide)
            ErreurLigne(Source, "densité « " + std::string(densite) + " » : nombre entier attendu");
        chromosomes.Chromosome(std::string(champs[0])).Bandes.push_back(std::move(b));
    }
    Assemble(chromosomes.Liste(), ucCM0, lues);
    return lues;
}

BandesLues LitCytoBandUcsc(SourceLignes &Source)
{
    BandesLues lues;
    lues.Disposition = DispositionTable::CytoBandUcsc;
    Chromosomes chromosomes;
    std::vector<std::string_view> champs;
    std::string_view ligne;
    while (Source.Suivante(ligne)) {
        lues.AucuneLigne = false;
        if (LigneIgnoree(ligne))
            continue;
        DecrypteLigne2(ligne, "\t", champs);
        if (champs.size() < 4)
            ErreurLigne(Source,
                        "il faut cinq colonnes séparées par des tabulations (chrom, chromStart, chromEnd, "
                        "name, gieStain), la ligne en a " +
                            std::to_string(champs.size()));
        std::string_view nom = champs[0];
        if (nom.size() > 3 && EgauxSansCasse(nom.substr(0, 3), "chr"))
            nom.remove_prefix(3);
        // Unplaced, random and alternate contigs, and the mitochondrion, are no chromosomes of the karyotype.
        if (nom.find('_') != std::string_view::npos || EgauxSansCasse(nom, "M") || EgauxSansCasse(nom, "MT"))
            continue;
        BandeLue b = BandeDemiOuverte(Source, champs[1], champs[2]);
        NomAvecBras(champs[3], b);
        ColorationUcsc(champs.size() > 4 ? TrimVue(champs[4]) : std::string_view(), b);
        chromosomes.Chromosome(std::string(nom)).Bandes.push_back(std::move(b));
    }
    // The rows of the table come in no karyotype order (chr1 to chr9, chrX, chrY, chr10...): numbered
    // chromosomes come first by their numbers, then the others as they came.
    const auto numero = [](const ChromosomeLu &c) -> std::optional<unsigned long> {
        if (!EstEntierPositif(c.Nom) || c.Nom.size() > 9)
            return std::nullopt;
        return std::stoul(c.Nom);
    };
    std::stable_sort(chromosomes.Liste().begin(), chromosomes.Liste().end(),
                     [&numero](const ChromosomeLu &a, const ChromosomeLu &b) {
                         const auto na = numero(a), nb = numero(b);
                         return na && (!nb || *na < *nb);
                     });
    Assemble(chromosomes.Liste(), ucPB, lues);
    return lues;
}

bool EstMitochondrie(std::string_view Nom)
{
    return EgauxSansCasse(Nom, "M") || EgauxSansCasse(Nom, "MT");
}

// "chr2L" is "2L".
std::string_view SansChr(std::string_view Nom)
{
    if (Nom.size() > 3 && EgauxSansCasse(Nom.substr(0, 3), "chr"))
        Nom.remove_prefix(3);
    return Nom;
}

// One line of a Circos karyotype read into the chromosomes; throws ErreurDocumentKyx for a line that cannot
// be read, before it changes anything.
void LigneCircos(const SourceLignes &Source, const std::vector<std::string_view> &Mots, Chromosomes &ParId,
                 std::unordered_set<std::string> &Ecartes)
{
    if (Mots[0] == "chr") {
        if (Mots.size() < 6)
            ErreurLigne(Source, "une ligne chr a six champs : chr - ID LABEL START END COLOR");
        const std::string id(Mots[2]);
        if (ParId.Trouve(id) || Ecartes.count(id))
            ErreurLigne(Source, "le chromosome « " + id + " » est déclaré deux fois");
        const std::uint32_t debut = PositionPB(Source, Mots[4]), fin = PositionPB(Source, Mots[5]);
        VerifieOrdre(Source, debut, fin);
        // The mitochondrion is no chromosome of the karyotype, as in a UCSC table.
        if (EstMitochondrie(SansChr(Mots[3])) || EstMitochondrie(SansChr(id))) {
            Ecartes.insert(id);
            return;
        }
        ChromosomeLu &c = ParId.Chromosome(id);
        // Labels in lower case ("x", "y") name the sex chromosomes as everywhere else.
        c.Nom = Mots[3] == "x" || Mots[3] == "y" ? Majuscules(Mots[3]) : std::string(Mots[3]);
        c.Longueur = fin;
        return;
    }
    if (Mots.size() < 6)
        ErreurLigne(Source, "une ligne band a sept champs : band ID NAME LABEL START END STAIN");
    // A band may name its chromosome with or without "chr" ("chr2L" for the chromosome "2L").
    const std::string id(Mots[1]);
    ChromosomeLu *c = ParId.Trouve(id);
    const std::string sansChr(SansChr(id));
    if (!c && sansChr.size() < id.size())
        c = ParId.Trouve(sansChr);
    if (!c)
        c = ParId.Trouve("chr" + id);
    if (!c) {
        if (Ecartes.count(id) || Ecartes.count(sansChr) || Ecartes.count("chr" + id) ||
            EstMitochondrie(sansChr))
            return; // a band of the mitochondrion
        ErreurLigne(Source, "le chromosome « " + id + " » n'est déclaré par aucune ligne chr qui précède");
    }
    BandeLue b = BandeDemiOuverte(Source, Mots[4], Mots[5]);
    NomAvecBras(Mots[2], b);
    // A band without its stain is unstained.
    ColorationUcsc(Mots.size() > 6 ? Mots[6] : std::string_view("gneg"), b);
    c->Bandes.push_back(std::move(b));
}

// A line that cannot be read is left out and counted: the file is read all the same.
BandesLues LitCaryotypeCircos(SourceLignes &Source)
{
    BandesLues lues;
    lues.Disposition = DispositionTable::CaryotypeCircos;
    // Chromosomes are declared by their ID and named by their label.
    Chromosomes parId;
    std::unordered_set<std::string> ecartes; // the IDs of the chromosomes left out
    std::vector<std::string_view> mots;
    std::string_view ligne;
    while (Source.Suivante(ligne)) {
        lues.AucuneLigne = false;
        if (LigneIgnoree(ligne))
            continue;
        DecoupeBlancs(ligne, mots);
        try {
            if (mots.empty() || (mots[0] != "chr" && mots[0] != "band"))
                ErreurLigne(Source, "une ligne « chr » ou « band » est attendue");
            LigneCircos(Source, mots, parId, ecartes);
        } catch (const ErreurDocumentKyx &e) {
            Source.Remarques().Ignore(e.Ligne(), e.Detail());
        }
    }
    Assemble(parId.Liste(), ucPB, lues);
    return lues;
}

} // namespace

BandesLues LitBandes(SourceLignes &Source, DispositionTable Disposition)
{
    BandesLues lues;
    switch (Disposition) {
    case DispositionTable::IdeogrammeNcbi:
        lues = LitIdeogrammeNcbi(Source);
        break;
    case DispositionTable::CytoBandUcsc:
        lues = LitCytoBandUcsc(Source);
        break;
    case DispositionTable::CaryotypeCircos:
        lues = LitCaryotypeCircos(Source);
        break;
    default:
        return LitTableBandes(Source);
    }
    lues.Remarques = Source.Remarques();
    return lues;
}

bool DonneDesBandes(const BandesLues &Lues)
{
    for (const auto &c : Lues.Chromosomes)
        for (const auto &structure : c->ListeStructures)
            for (TBrasChrom bras : TousLesBras)
                if (!structure->ListeBandes[bras].empty() || structure->TaillesBras[bras] != 0)
                    return true;
    return false;
}

BandesLues LitFichierBandes(const std::string &NomFichier, std::optional<DispositionTable> Disposition,
                            SuiviLecture *Suivi)
{
    const std::unique_ptr<SourceLignes> source = SourceLignes::DepuisFichier(NomFichier);
    source->Suivre(Suivi);
    return LitFichierBandes(*source, Disposition);
}

BandesLues LitFichierBandes(SourceLignes &Source, std::optional<DispositionTable> Disposition)
{
    BandesLues lues;
    try {
        lues = LitBandes(Source, DispositionALire(Source, SorteTable::Bandes, Disposition));
    } catch (const std::bad_alloc &) {
        throw ErreurDocumentKyx(Source.NomFichier(), Source.NumeroLigne(),
                                "mémoire insuffisante pour le lire");
    }
    if (!lues.Erreur && !DonneDesBandes(lues))
        throw ErreurFichierTable("« " + Source.NomFichier() +
                                 " » ne contient aucune ligne de table de bandes utilisable");
    return lues;
}

} // namespace caryo
