// The arms of a structure and their band lines, most of a large document: the usual band line is read in one
// pass where it lies, any other through its split values.
#include "biology/chromosome.h"
#include "biology/naming.h"
#include "biology/numbers.h"
#include "biology/text_utils.h"
#include "files/document/document_fields.h"
#include "files/document/document_reader.h"

#include <algorithm>
#include <array>
#include <span>

namespace caryo {

namespace {

// Fills a band that is still at its defaults.
void LitBande(std::span<const std::string_view> LStr, TBrasChrom Bras, char symbole, TBandeChrom &bande)
{
    bande.Bras = Bras;
    if (LStr.empty())
        return;
    LitCodeBande(LStr[0], bande);
    // A seventh value is the band's own name, a text: numbers that do not convert leave it as it is.
    if (LStr.size() >= 7)
        bande.Libelle = LStr[6];
    // A value that does not convert leaves it and every later value of the line at 0.
    if (LStr.size() < 2 || !LitCouleur(LStr[1], bande.Couleur))
        return;
    if (LStr.size() > 2)
        bande.Debut = LitValeur(LStr[2], symbole);
    if (LStr.size() > 3)
        bande.Fin = LitValeur(LStr[3], symbole);
    if (LStr.size() >= 6 && LitPositionPB(LStr[4], bande.DebutPB))
        LitPositionPB(LStr[5], bande.FinPB);
}

// The colour at p up to the next TAB, p left on it: the writer's eight digits without a test per digit, any
// other form as LitCouleur reads it (leading zeros, at most eight digits).
inline bool CouleurPuisTab(const char *&p, const char *fin, std::uint32_t &couleur)
{
    couleur = 0;
    if (fin - p > 8 && p[8] == '\t') {
        int mauvais = 0;
        for (int k = 0; k < 8; ++k) {
            const std::int8_t chiffre = ChiffresHexa[static_cast<unsigned char>(p[k])];
            mauvais |= chiffre;
            couleur = (couleur << 4) | static_cast<std::uint32_t>(chiffre & 15);
        }
        p += 8;
        return mauvais >= 0;
    }
    while (p != fin && *p == '0' && p + 1 != fin && p[1] != '\t')
        ++p; // leading zeros of the colour
    const char *const debut = p;
    for (; p != fin && *p != '\t'; ++p) {
        const std::int8_t chiffre = ChiffresHexa[static_cast<unsigned char>(*p)];
        if (chiffre < 0 || p - debut >= 8)
            return false;
        couleur = (couleur << 4) | static_cast<std::uint32_t>(chiffre);
    }
    return p != fin && p != debut;
}

// A plain decimal followed by a TAB, p left past the TAB.
inline bool DecimalPuisTab(const char *&p, const char *fin, Real &valeur)
{
    if (!DecimalSimple(p, fin, valeur) || p == fin || *p != '\t')
        return false;
    ++p;
    return true;
}

// The usual band line read in one pass, without splitting it first: a code of digits and points, a colour of
// at most eight hexadecimal digits, two plain decimals and two positions of at most nine digits, and nothing
// after. For such a line the band, given as its arm's model, is the one the general reading gives; any other
// line gives false, the band untouched.
bool LitBandeCourante(std::string_view ligne, TBandeChrom &bande)
{
    const char *p = ligne.data();
    const char *const fin = p + ligne.size();
    // A code with a letter may name an arm or a chromosome: LitCodeBande's business.
    std::size_t point = std::string_view::npos;
    for (; p != fin && *p != '\t'; ++p) {
        if (*p == '.') {
            if (point == std::string_view::npos)
                point = static_cast<std::size_t>(p - ligne.data());
        } else if (static_cast<unsigned>(*p) - '0' >= 10) {
            return false;
        }
    }
    if (p == fin || p == ligne.data())
        return false;
    const std::string_view code(ligne.data(), static_cast<std::size_t>(p - ligne.data()));
    ++p;
    std::uint32_t couleur = 0;
    if (!CouleurPuisTab(p, fin, couleur))
        return false;
    ++p;
    Real debut = 0, finBande = 0;
    if (!DecimalPuisTab(p, fin, debut) || !DecimalPuisTab(p, fin, finBande))
        return false;
    std::uint64_t debutPB = 0, finPB = 0;
    const int n1 = Chiffres(p, fin, debutPB);
    if (n1 == 0 || n1 > 9 || p == fin || *p != '\t')
        return false;
    ++p;
    const int n2 = Chiffres(p, fin, finPB);
    if (n2 == 0 || n2 > 9 || p != fin)
        return false;
    PoseChiffresDuCode(code, point, bande);
    bande.Couleur = couleur;
    bande.Debut = debut;
    bande.Fin = finBande;
    bande.DebutPB = static_cast<std::uint32_t>(debutPB);
    bande.FinPB = static_cast<std::uint32_t>(finPB);
    return true;
}

// The line closing an arm: "</p>" once trimmed, in that case. A line starting with anything but a blank or
// "<", as every band line does, is none: one byte tells.
std::size_t FinDuBras(const LignesKyx &LeFichier, std::size_t N, std::string_view fermeture)
{
    for (; N < LeFichier.size(); ++N) {
        const std::string_view ligne = LeFichier[N];
        if (!ligne.empty() && ligne[0] != '<' && !EstBlanc(ligne[0]))
            continue;
        if (TrimVue(ligne) == fermeture)
            break;
    }
    return N;
}

// The band lines of an arm, from N to Fin: those of four values or more make its bands.
void LitBandes(const LignesKyx &LeFichier, std::size_t N, std::size_t Fin, const TBandeChrom &Modele,
               char symbole, std::vector<TBandeChrom> &Bandes)
{
    // Knowing the arm's lines spares the band list its successive reallocations.
    Bandes.reserve(Bandes.size() + std::min<std::size_t>(Fin - N, 4096));
    const bool simple = symbole == '.' || symbole == ',';
    std::array<std::string_view, 7> champs;
    for (; N < Fin; ++N) {
        TBandeChrom &bande = Bandes.emplace_back(Modele);
        if (simple && LitBandeCourante(LeFichier[N], bande))
            continue;
        const std::size_t n = DecoupePremieresValeurs(LeFichier[N], champs);
        if (n >= 4) {
            LitBande(std::span<const std::string_view>(champs.data(), n), Modele.Bras, symbole, bande);
            bande.NomChrom = Modele.NomChrom; // a code naming its chromosome does not move the band
        } else {
            Bandes.pop_back();
        }
    }
}

} // namespace

TBandeChrom LitBandeKyx(const ValeursLigne &LStr, TBrasChrom Bras)
{
    TBandeChrom bande;
    LitBande(LStr, Bras, SymbDec(), bande);
    return bande;
}

void LitBrasKyx(const LignesKyx &LeFichier, std::size_t &N, TStructureChromosome &LaStructure)
{
    const CodesBrasKyx codes = InitialiseCodesKyx();
    // Every band starts as one of its arm, of this chromosome, the rest at defaults.
    TBandeChrom modele;
    modele.NomChrom = LaStructure.Chromosome ? TrimVue(LaStructure.Chromosome->Nom) : std::string_view();
    const char symbole = SymbDec();
    ValeursLigne valeurs;
    for (TBrasChrom bras : TousLesBras) {
        if (N >= LeFichier.size() || !LitValeursCode(codes[bras], LeFichier[N], valeurs)) {
            LaStructure.TaillesBras[bras] = 0;
            continue;
        }
        LaStructure.TaillesBras[bras] = LitValeur(TrimVue(valeurs[0]), symbole);
        ++N;
        const std::size_t fin = FinDuBras(LeFichier, N, "</" + std::string(codes[bras]) + ">");
        modele.Bras = bras;
        LitBandes(LeFichier, N, fin, modele, symbole, LaStructure.ListeBandes[bras]);
        N = fin + 1; // past the closing line
    }
}

} // namespace caryo
