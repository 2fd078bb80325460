/*
 * Cuts one line of a table into fields, at a separator, with CSV quoting or at runs of blanks, and
 * tests whether a field holds a number. Each cutter empties the list it is given before filling
 * it, so a reader can pass the same list for every line. DecrypteLigne2 and DecoupeBlancs give
 * views into the line, whereas DecoupeCsv gives copies, since removing quotes changes the text.
 */
#include "files/tables/fields.h"

#include "biology/text_utils.h"

namespace caryo {

void DecrypteLigne2(std::string_view StrLigne, std::string_view Delimiter,
                    std::vector<std::string_view> &MaListe)
{
    MaListe.clear();
    if (StrLigne.empty() || Delimiter.empty()) {
        if (!StrLigne.empty())
            MaListe.push_back(StrLigne);
        return;
    }
    const char separateur = Delimiter.front();
    std::size_t debut = 0;
    for (;;) {
        const std::size_t fin = StrLigne.find(separateur, debut);
        if (fin == std::string_view::npos) {
            // When the line ends with the separator, debut equals its size here and substr gives
            // the empty last field.
            MaListe.push_back(StrLigne.substr(debut));
            return;
        }
        MaListe.push_back(StrLigne.substr(debut, fin - debut));
        debut = fin + 1;
    }
}

void DecoupeCsv(std::string_view Ligne, char Separateur, std::vector<std::string> &Champs)
{
    Champs.clear();
    if (Ligne.empty())
        return;
    std::string champ;
    bool entreGuillemets = false, guillemets = false;
    const auto termine = [&] {
        // A quoted field keeps its inner blanks; one without quotes is trimmed.
        Champs.push_back(guillemets ? champ : Trim(champ));
        champ.clear();
        guillemets = false;
    };
    for (std::size_t i = 0; i < Ligne.size(); ++i) {
        const char c = Ligne[i];
        if (entreGuillemets) {
            if (c == '"') {
                if (i + 1 < Ligne.size() && Ligne[i + 1] == '"') {
                    champ += '"';
                    ++i;
                } else {
                    entreGuillemets = false;
                }
            } else {
                champ += c;
            }
        } else if (c == Separateur) {
            termine();
        } else if (c == '"' && TrimVue(champ).empty()) {
            // A quote opens a quoted field when nothing but blanks came before it in the field;
            // after other text it is an ordinary character.
            champ.clear();
            entreGuillemets = guillemets = true;
        } else if (!(guillemets && EstBlanc(c))) {
            champ += c;
        }
    }
    // The last field has no separator after it, so it is closed here, even when its quote was left
    // open.
    termine();
}

void DecoupeBlancs(std::string_view Ligne, std::vector<std::string_view> &Mots)
{
    Mots.clear();
    std::size_t i = 0;
    while (i < Ligne.size()) {
        while (i < Ligne.size() && (Ligne[i] == ' ' || Ligne[i] == '\t'))
            ++i;
        const std::size_t debut = i;
        while (i < Ligne.size() && Ligne[i] != ' ' && Ligne[i] != '\t')
            ++i;
        if (i > debut)
            Mots.push_back(Ligne.substr(debut, i - debut));
    }
}

char SeparateurProbable(std::string_view EnTete)
{
    std::size_t tabs = 0, virgules = 0, points = 0;
    for (const char c : EnTete) {
        tabs += c == '\t';
        virgules += c == ',';
        points += c == ';';
    }
    if (tabs > 0)
        return '\t';
    // A tie, or a line with neither mark, gives the comma.
    return points > virgules ? ';' : ',';
}

namespace {

bool EstChiffre(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

bool EstNombre(std::string_view Texte)
{
    const std::string_view t = TrimVue(Texte);
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        ++i;
    std::size_t chiffres = 0;
    while (i < t.size() && EstChiffre(t[i]))
        ++i, ++chiffres;
    if (i < t.size() && (t[i] == '.' || t[i] == ',')) {
        ++i;
        while (i < t.size() && EstChiffre(t[i]))
            ++i, ++chiffres;
    }
    // Digits are counted on both sides of the mark: "5." and ",5" pass, "." alone does not.
    if (chiffres == 0)
        return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '-' || t[i] == '+'))
            ++i;
        std::size_t exposant = 0;
        while (i < t.size() && EstChiffre(t[i]))
            ++i, ++exposant;
        if (exposant == 0)
            return false;
    }
    // Anything left over refuses the text: "1,234.5" stops at its second mark.
    return i == t.size();
}

// The length is not bounded: a long run of digits passes even if no integer type could hold it.
bool EstEntierPositif(std::string_view Texte)
{
    const std::string_view t = TrimVue(Texte);
    if (t.empty())
        return false;
    for (const char c : t)
        if (!EstChiffre(c))
            return false;
    return true;
}

} // namespace caryo
