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
#include <bit>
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

// Eight hexadecimal digits of either case, the first the most significant, checked and converted together.
inline bool Hexadecimal8(std::uint64_t Mot, std::uint32_t &Valeur)
{
    constexpr std::uint64_t uns = 0x0101010101010101ull;
    // 0x80 in each byte from bas to haut.
    const auto entre = [](std::uint64_t w, unsigned bas, unsigned haut) {
        const std::uint64_t t = w & (uns * 0x7F);
        return (t + uns * (0x80 - bas)) & ~(t + uns * (0x7F - haut)) & ~w & (uns * 0x80);
    };
    const std::uint64_t lettres = entre(Mot | uns * 0x20, 'a', 'f');
    if ((entre(Mot, '0', '9') | lettres) != uns * 0x80)
        return false;
    std::uint64_t x = (Mot & uns * 0x0F) + (lettres >> 7) * 9; // each byte its digit's value
    x = ((x << 4) | (x >> 8)) & 0x00FF00FF00FF00FFull;
    x = ((x << 8) | (x >> 16)) & 0x0000FFFF0000FFFFull;
    Valeur = static_cast<std::uint32_t>((x << 16) | (x >> 32));
    return true;
}

// The band line as the writer writes it, read whole: a code of digits and at most one point, eight
// hexadecimal digits of colour, two plain decimals and two positions of one to nine digits, six values in 16
// to 64 bytes. Its fields' bounds come from the line's map of separators and digits, without a test per
// character. For such a line the band, given as its arm's model, is the one the general reading gives; any
// other line gives false, the band untouched. The numbers lie 11 bytes or more into the line, past the code
// and the colour: the words read before their digits stay within it.
bool LitBandeEcrite(std::string_view ligne, TBandeChrom &bande)
{
    const char *const p = ligne.data();
    const int taille = static_cast<int>(ligne.size());
    if (taille < 16 || taille > 64)
        return false;
    const CarteLigne carte = CarteDeLigne(p, taille);
    int t[5];
    std::uint64_t tabs = carte.Separateurs;
    for (int &tab : t) {
        if (tabs == 0)
            return false;
        tab = std::countr_zero(tabs);
        tabs &= tabs - 1;
    }
    if (tabs != 0 || t[0] == 0 || t[1] - t[0] != 9)
        return false;
    const std::uint64_t autres = ~(carte.Chiffres | carte.Separateurs) & Entre(0, taille);
    // The code: digits and at most one point; a code with a letter may name an arm or a chromosome,
    // LitCodeBande's business. Without a point, the point is taken at the code's end.
    const int finCode = t[0];
    const std::uint64_t pointsCode = autres & Entre(0, finCode);
    const int point = std::countr_zero(pointsCode | Entre(finCode, 64));
    const bool codeLisible = (pointsCode & (pointsCode - 1)) == 0 && ((p[point] == '.') | (point == finCode));
    std::uint32_t couleur = 0;
    Real debut = 0, fin = 0;
    const int n1 = t[4] - t[3] - 1, n2 = taille - t[4] - 1;
    if (!codeLisible || !Hexadecimal8(MotDuTexte(p + t[0] + 1), couleur) ||
        !DecimalEntre(p, t[1] + 1, t[2], autres, debut) || !DecimalEntre(p, t[2] + 1, t[3], autres, fin) ||
        n1 < 1 || n1 > 9 || n2 < 1 || n2 > 9 || (autres & Entre(t[3] + 1, taille)) != 0)
        return false;
    PoseChiffresCode(p, 0, finCode, point, bande);
    bande.Couleur = couleur;
    bande.Debut = debut;
    bande.Fin = fin;
    bande.DebutPB = static_cast<std::uint32_t>(ChiffresFinissantA(p + t[4], n1));
    bande.FinPB = static_cast<std::uint32_t>(ChiffresFinissantA(p + taille, n2));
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
        if (simple && LitBandeEcrite(LeFichier[N], bande))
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
