#include "files/document/document_codes.h"

#include "biology/numbers.h"
#include "biology/text_utils.h"
#include "files/document/document_line_map.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace caryo {

CodesBrasKyx InitialiseCodesKyx()
{
    return {"Sat", "Stalk", "p", "q"};
}

namespace {

template <typename Egal> bool Ouvre(std::string_view code, std::string_view chaine, Egal egal)
{
    const std::string_view t = TrimVue(chaine);
    if (t.size() < code.size() + 2 || t[0] != '<' || t[code.size() + 1] != ' ')
        return false;
    for (std::size_t i = 0; i < code.size(); ++i)
        if (!egal(t[i + 1], code[i]))
            return false;
    return true;
}

} // namespace

bool ContientLeCode(std::string_view LeCode, std::string_view Chaine)
{
    return Ouvre(LeCode, Chaine, [](char a, char b) { return a == b; });
}

bool OuvreElement(std::string_view Code, std::string_view Chaine)
{
    return Ouvre(Code, Chaine, [](char a, char b) { return MajusculeAscii(a) == MajusculeAscii(b); });
}

namespace {

// The byte 0x80 in each byte of the word that is zero, and nothing else: exact, unlike the usual quick test.
inline std::uint64_t OctetsNuls(std::uint64_t x)
{
    constexpr std::uint64_t bas7 = 0x7F7F7F7F7F7F7F7Full;
    return ~(((x & bas7) + bas7) | x | bas7);
}

// Calls coupe with the position of every TAB and zero character in order, until it returns true; eight
// characters at a time, a few operations per word and one per separator.
template <typename Coupe> bool ParcourtSeparateurs(std::string_view Texte, Coupe coupe)
{
    constexpr std::uint64_t tabs = 0x0909090909090909ull;
    const char *const p = Texte.data();
    const std::size_t taille = Texte.size();
    if (taille >= 8 && taille <= 64) {
        // Most values of a document lie in short texts: mapped whole, one step per separator and no test per
        // word, whose outcome would change from line to line.
        const int n = static_cast<int>(taille);
        for (std::uint64_t s = CarteDeLigne(p, n).Separateurs & Entre(0, n); s != 0; s &= s - 1)
            if (coupe(static_cast<std::size_t>(std::countr_zero(s))))
                return true;
        return false;
    }
    std::size_t i = 0;
    for (; i + 8 <= taille; i += 8) {
        std::uint64_t mot;
        std::memcpy(&mot, p + i, sizeof mot);
        if constexpr (std::endian::native == std::endian::big)
            mot = __builtin_bswap64(mot);
        std::uint64_t masque = OctetsNuls(mot) | OctetsNuls(mot ^ tabs);
        while (masque != 0) {
            if (coupe(i + static_cast<std::size_t>(std::countr_zero(masque)) / 8))
                return true;
            masque &= masque - 1;
        }
    }
    for (; i < taille; ++i)
        if ((p[i] == '\t' || p[i] == '\0') && coupe(i))
            return true;
    return false;
}

} // namespace

void DecoupeValeurs(std::string_view Texte, ValeursLigne &Valeurs)
{
    Valeurs.clear();
    if (Texte.empty())
        return;
    std::size_t debut = 0;
    ParcourtSeparateurs(Texte, [&](std::size_t i) {
        Valeurs.push_back(Texte.substr(debut, i - debut));
        debut = i + 1;
        return false;
    });
    Valeurs.push_back(Texte.substr(debut));
}

std::size_t DecoupePremieresValeurs(std::string_view Texte, std::span<std::string_view> Valeurs)
{
    if (Texte.empty() || Valeurs.empty())
        return 0;
    std::size_t n = 0, debut = 0;
    const auto coupe = [&](std::size_t i) {
        Valeurs[n++] = Texte.substr(debut, i - debut);
        debut = i + 1;
        return n == Valeurs.size();
    };
    if (ParcourtSeparateurs(Texte, coupe))
        return n;
    Valeurs[n++] = Texte.substr(debut);
    return n;
}

bool LitValeursOuverture(std::string_view Ouverture, std::size_t TailleNom, ValeursLigne &Valeurs)
{
    Valeurs.clear();
    const std::string_view t = Ouverture;
    if (t.back() != '>')
        return false;
    // The writer ends its lines with " />" or " >": both the blank and the closing mark go.
    const std::size_t fin = t.size() - (t.size() >= 2 && t[t.size() - 2] == '/' ? 3 : 2);
    const std::size_t debut = TailleNom + 2;
    if (fin <= debut)
        return false;
    DecoupeValeurs(t.substr(debut, fin - debut), Valeurs);
    return !Valeurs.empty();
}

bool LitValeursCode(std::string_view Code, std::string_view Chaine, ValeursLigne &Valeurs)
{
    Valeurs.clear();
    return OuvreElement(Code, Chaine) && LitValeursOuverture(TrimVue(Chaine), Code.size(), Valeurs);
}

ValeursLigne LitValeursCode(std::string_view Code, std::string_view Chaine)
{
    ValeursLigne valeurs;
    LitValeursCode(Code, Chaine, valeurs);
    return valeurs;
}

Real LitValeur(std::string_view StrVal)
{
    return LitValeur(StrVal, SymbDec());
}

namespace {

// A plain decimal of at most 15 digits ("-12.375" or "-12,375"): digits and the power of ten are exact
// doubles, so one correctly rounded division gives the very value a full conversion gives.
bool DecimalCourt(std::string_view texte, double &valeur)
{
    static constexpr double Puissances[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char *p = texte.data();
    const char *const fin = p + texte.size();
    const bool negatif = p != fin && *p == '-';
    p += negatif ? 1 : 0;
    std::uint64_t mantisse = 0;
    const char *const debutEntier = p;
    while (p != fin && static_cast<unsigned>(*p - '0') < 10)
        mantisse = mantisse * 10 + static_cast<std::uint64_t>(*p++ - '0');
    const std::ptrdiff_t entiers = p - debutEntier;
    std::ptrdiff_t decimales = 0;
    if (p != fin && (*p == '.' || *p == ',')) {
        const char *const debutDecimales = ++p;
        while (p != fin && static_cast<unsigned>(*p - '0') < 10)
            mantisse = mantisse * 10 + static_cast<std::uint64_t>(*p++ - '0');
        decimales = p - debutDecimales;
    }
    if (p != fin || entiers + decimales == 0 || entiers + decimales > 15)
        return false;
    valeur = static_cast<double>(mantisse) / Puissances[decimales];
    if (negatif)
        valeur = -valeur;
    return true;
}

} // namespace

// With comma or point as the locale's separator, StrToReel's rule comes to this: a text holding one
// separator of either kind reads with it as the decimal point, and one holding two or more does not
// convert. Reading so, without copying the text to the heap, keeps large documents fast.
Real LitValeur(std::string_view StrVal, char Symbole)
{
    const std::string_view t = TrimVue(StrVal);
    if (Symbole != '.' && Symbole != ',')
        return StrToReel(StrVal);
    double valeur = 0;
    if (DecimalCourt(t, valeur))
        return valeur;
    char tampon[64];
    if (t.size() > sizeof tampon)
        return StrToReel(StrVal);
    int separateurs = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (c == ',' || c == '.') {
            ++separateurs;
            c = '.';
        }
        tampon[i] = c;
    }
    if (separateurs > 1)
        return 0;
    std::string_view vue(tampon, t.size());
    const bool plus = !vue.empty() && vue.front() == '+';
    if (plus)
        vue.remove_prefix(1);
    if (vue.empty() || (plus && (vue.front() == '+' || vue.front() == '-')))
        return 0;
    const auto [fin, erreur] = std::from_chars(vue.data(), vue.data() + vue.size(), valeur);
    if (erreur != std::errc() || fin != vue.data() + vue.size() || !std::isfinite(valeur))
        return 0;
    return valeur;
}

TUniteChrom LitUnite(std::string_view Code)
{
    if (EgauxSansCasse(Code, "UCCM0"))
        return ucCM0;
    if (EgauxSansCasse(Code, "UCCMC"))
        return ucCMc;
    if (EgauxSansCasse(Code, "UCPB"))
        return ucPB;
    return ucMM;
}

TTypeDetSexe LitTypeDetSexe(std::string_view Code)
{
    const std::string_view t = TrimVue(Code);
    if (EgauxSansCasse(t, "XY"))
        return tsXY;
    if (EgauxSansCasse(t, "X0"))
        return tsX0;
    return ts00;
}

std::string_view CodeSexe(TSexe Sexe)
{
    switch (Sexe) {
    case smFemelle:
        return "femelle";
    case smMale:
        return "male";
    default:
        return "indet";
    }
}

} // namespace caryo
