/*
 * Turns species records into display names and French phrases, and band records into text codes
 * and back. The functions share no state: each works from its arguments, and only the band reader
 * changes one of them. In band codes a digit of 0 stands for an absent digit, both when writing
 * and when reading.
 */
#include "biology/naming.h"

#include "biology/text_utils.h"

#include <cstring>

namespace caryo {

std::string NomEspece(const TEspece &LEspece)
{
    if (LEspece.Genre.empty())
        return LEspece.NomCommun;
    std::string nom = LEspece.Genre;
    if (LEspece.Espece.empty()) {
        nom += " sp.";
    } else {
        nom += " " + LEspece.Espece.str();
        // Subspecies and variety are written only under a named species; after "sp." they are left
        // out even when filled in.
        if (!LEspece.SousEspece.empty())
            nom += " ssp. " + LEspece.SousEspece.str();
        if (!LEspece.Variete.empty())
            nom += " var. " + LEspece.Variete.str();
    }
    if (!LEspece.Auteur.empty())
        nom += " " + LEspece.Auteur.str();
    return nom;
}

std::string NomCourtEspece(const TEspece &LEspece)
{
    // The trimmed common name comes first; a name made only of spaces counts as missing and falls
    // back to genus and species.
    std::string nom(TrimVue(LEspece.NomCommun.str()));
    if (!nom.empty()) {
        // An ASCII first letter is capitalised; an accented one stays as written.
        if (nom[0] >= 'a' && nom[0] <= 'z')
            nom[0] = static_cast<char>(nom[0] - 'a' + 'A');
        return nom;
    }
    if (LEspece.Genre.empty())
        return {};
    return LEspece.Genre.str() + (LEspece.Espece.empty() ? std::string(" sp.") : " " + LEspece.Espece.str());
}

namespace {

bool EstVoyelle(char c)
{
    // strchr also matches the terminating null of its list, so '\0' must be ruled out first or it
    // would count as a vowel.
    return c != '\0' && std::strchr("AEIOUYaeiouy", c) != nullptr;
}

std::string MotSexe(TSexe Sexe)
{
    switch (Sexe) {
    case smFemelle:
        return " femelle";
    case smMale:
        return " mâle";
    default:
        return "";
    }
}

} // namespace

std::string DApostropheEspece(const TEspece &Espece, TSexe Sexe)
{
    std::string s;
    if (Espece.NomCommun.empty() && !Espece.Genre.empty())
        s = Espece.Genre.str() + " " + Espece.Espece.str();
    else
        s = Espece.NomCommun.str() + " (" + Espece.Genre.str() + " " + Espece.Espece.str() + ")";

    // Humans get fixed phrases in which the noun already tells the sex, so this returns before
    // MotSexe could add it again.
    if (Majuscules(Espece.Genre.str()) == "HOMO" && Majuscules(Espece.Espece.str()) == "SAPIENS") {
        switch (Sexe) {
        case smFemelle:
            return "de femme (Homo sapiens)";
        case smMale:
            return "d'homme (Homo sapiens)";
        default:
            return "d'être humain (Homo sapiens)";
        }
    }

    // Elision also applies before "homme" and "homo", whose h is mute; other names in h get "de ".
    // Five characters are enough to tell both words.
    const std::string debut = Majuscules(std::string_view(s).substr(0, 5));
    const bool elision = (!s.empty() && EstVoyelle(s[0])) || debut == "HOMME" || debut.rfind("HOMO", 0) == 0;
    return (elision ? "d'" : "de ") + s + MotSexe(Sexe);
}

std::string DApostrophe(std::string_view MotSuivant)
{
    if (MotSuivant.empty())
        return "";
    return EstVoyelle(MotSuivant[0]) ? "d'" : "de ";
}

TSexe LeSexe(std::string_view Chaine)
{
    if (EgauxSansCasse(Chaine, "FEMELLE"))
        return smFemelle;
    if (EgauxSansCasse(Chaine, "MALE"))
        return smMale;
    return smIndet;
}

bool EstLaMemeEspece(const TEspece &Esp1, const TEspece &Esp2)
{
    // Author and common name take no part, so two records of one species that differ only there
    // still match.
    return Esp1.Genre == Esp2.Genre && Esp1.Espece == Esp2.Espece && Esp1.SousEspece == Esp2.SousEspece &&
           Esp1.Variete == Esp2.Variete;
}

bool EstALaMemePosition(const TLocGeo &PosGeo1, const TLocGeo &PosGeo2)
{
    return PosGeo1.Latitude == PosGeo2.Latitude && PosGeo1.Longitude == PosGeo2.Longitude;
}

std::string NomBande(const TBandeChrom &Bande)
{
    if (Bande.Numero1 == 0)
        return "";
    std::string code = std::to_string(Bande.Numero1);
    if (Bande.Numero2 != 0)
        code += std::to_string(Bande.Numero2);
    // The second sub-band digit is written only after a first one. Digits 2, 1, 3, 0 give "21.3",
    // and 2, 1, 0, 0 give "21".
    if (Bande.SousBande1 != 0) {
        code += '.';
        code += std::to_string(Bande.SousBande1);
        if (Bande.SousBande2 != 0)
            code += std::to_string(Bande.SousBande2);
    }
    return code;
}

namespace {

// The digit at 1-based position k, or 0 when there is none there.
std::uint8_t ChiffreA(std::string_view s, std::size_t k)
{
    if (k == 0 || k > s.size())
        return 0;
    const char c = s[k - 1];
    return (c >= '0' && c <= '9') ? static_cast<std::uint8_t>(c - '0') : 0;
}

// 1-based position of the first of the two letters, 0 when neither occurs.
std::size_t PositionLettre(std::string_view s, char minuscule, char majuscule)
{
    // A plain scan: find_first_of would search the two letters once for every character of the code.
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i] == minuscule || s[i] == majuscule)
            return i + 1;
    return 0;
}

} // namespace

void LitCodeBande(std::string_view StrVal, TBandeChrom &Bande)
{
    // An empty code clears the name and the digits but leaves Bras as it was.
    if (StrVal.empty()) {
        Bande.NomChrom = "";
        Bande.Numero1 = Bande.Numero2 = Bande.SousBande1 = Bande.SousBande2 = 0;
        return;
    }
    std::string_view s = StrVal;
    // The letters are tried in the order p, q, s, l, each over the whole code, so a p anywhere
    // wins over a q standing before it. As for the arm, s counts as p and l as q.
    std::size_t p = PositionLettre(s, 'p', 'P');
    if (p == 0)
        p = PositionLettre(s, 'q', 'Q');
    if (p == 0)
        p = PositionLettre(s, 's', 'S');
    if (p == 0)
        p = PositionLettre(s, 'l', 'L');
    if (p > 0) {
        const char lettre = s[p - 1];
        Bande.Bras = (lettre == 'p' || lettre == 'P' || lettre == 's' || lettre == 'S') ? bcCourt : bcLong;
        // With nothing before the letter, NomChrom keeps its earlier value; otherwise the trimmed
        // name is cut to two characters.
        if (p > 1)
            Bande.NomChrom = TrimVue(s.substr(0, p - 1)).substr(0, 2);
        s.remove_prefix(p);
    }
    const std::size_t pointPos = s.find('.');
    // d is the 1-based position of the point, 0 without one. "1p36.33" leaves "36.33" after the
    // arm letter, so d is 3 and the sub-band digits are at positions 4 and 5.
    const std::size_t d = pointPos == std::string_view::npos ? 0 : pointPos + 1;
    if (d == 0) {
        Bande.SousBande1 = Bande.SousBande2 = 0;
    } else {
        Bande.SousBande1 = ChiffreA(s, d + 1);
        Bande.SousBande2 = s.size() >= d + 2 ? ChiffreA(s, d + 2) : 0;
    }
    Bande.Numero1 = ChiffreA(s, 1);
    // The second character is a digit of the band only when the point comes after it: in "3.1" d
    // is 2, so Numero2 is 0.
    Bande.Numero2 = (d > 2 || (d == 0 && s.size() >= 2)) ? ChiffreA(s, 2) : 0;
}

} // namespace caryo
