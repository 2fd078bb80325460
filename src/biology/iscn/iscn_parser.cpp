/*
 * Reads a formula text in one left-to-right pass of a cursor, i_, and fills a Formule. Lit splits
 * the text into cell lines, LitLigne a line into its fields, LitRemaniement reads one change and
 * LitAnomalie its word and brackets; each leaves the cursor just after what it took, so they must
 * run in that order. A fault goes through Refuse, which throws Echec, and AnalyseFormule turns it
 * into the Erreur of the result. Only the writing is judged here: whether a chromosome or band
 * exists in a species is not looked at.
 */
#include "biology/iscn/iscn_parser.h"

#include <string>
#include <utility>

namespace caryo::iscn {

namespace {

// The first fault stops the reading: thrown inside this file only, caught by AnalyseFormule.
struct Echec
{
    ErreurIscn Erreur;
};

// Plain ASCII ranges, here and in the next tests: a byte of a multi-byte character is in none of
// them, whatever the locale or the sign of char.
bool EstChiffre(char c)
{
    return c >= '0' && c <= '9';
}
bool EstMinuscule(char c)
{
    return c >= 'a' && c <= 'z';
}
bool EstMajuscule(char c)
{
    return c >= 'A' && c <= 'Z';
}
bool EstLettre(char c)
{
    return EstMinuscule(c) || EstMajuscule(c);
}
bool EstLettreSexe(char c)
{
    return c == 'X' || c == 'Y' || c == 'Z' || c == 'W';
}
char EnMajuscule(char c)
{
    return EstMinuscule(c) ? static_cast<char>(c - 'a' + 'A') : c;
}
// Where a field of a line ends.
bool FinDeChamp(char c)
{
    return c == ',' || c == '[' || c == '/';
}

// MotGenre hands out Mot.data() as a C string, so Mot must view a whole string literal, with its
// closing zero.
struct MotDuGenre
{
    std::string_view Mot;
    GenreRemaniement Genre;
};
// Gain and Perte have no entry, since they are written with a sign and not a word.
constexpr MotDuGenre MotsGenres[] = {
    {"del", GenreRemaniement::Del}, {"dup", GenreRemaniement::Dup}, {"inv", GenreRemaniement::Inv},
    {"t", GenreRemaniement::T},     {"der", GenreRemaniement::Der}, {"rob", GenreRemaniement::Rob},
    {"i", GenreRemaniement::I},     {"r", GenreRemaniement::R},     {"ins", GenreRemaniement::Ins},
    {"dic", GenreRemaniement::Dic}, {"add", GenreRemaniement::Add}, {"mar", GenreRemaniement::Mar},
};

// Holds a view and not a copy, so the text must outlive the reader. Functions taking a position by
// value only look ahead; the Lit functions move the cursor.
class Lecteur
{
public:
    explicit Lecteur(std::string_view texte) : t_(texte) {}

    Formule Lit()
    {
        Formule f;
        std::size_t debut = 0, fin = t_.size();
        // Trimming moves the two bounds and leaves t_ whole, so that places remain offsets in the
        // caller's text.
        while (debut < fin && (t_[debut] == ' ' || t_[debut] == '\t'))
            ++debut;
        while (fin > debut &&
               (t_[fin - 1] == ' ' || t_[fin - 1] == '\t' || t_[fin - 1] == '\n' || t_[fin - 1] == '\r'))
            --fin;
        if (debut == fin)
            Refuse(CodeErreur::Vide, debut, 0);
        fin_ = fin;
        i_ = debut;
        // The space is part of the test: "mos46,XX" is not taken as a mosaic and fails in
        // LitLigne, which wants a digit.
        if (Mot(i_) == "mos" && i_ + 3 < fin_ && t_[i_ + 3] == ' ') {
            f.Mos = true;
            i_ += 4;
            while (i_ < fin_ && t_[i_] == ' ')
                ++i_;
        } else if (Mot(i_) == "chi") {
            Refuse(CodeErreur::Chimere, i_, 3);
        }
        for (;;) {
            f.Lignes.push_back(LitLigne());
            if (i_ >= fin_)
                break;
            // LitLigne stops only at the end or at a "/".
            const std::size_t barre = i_;
            // The slashes are counted as one run, so that "46,XX//46,XY" is refused as a chimera
            // (n = 2) instead of as an empty line between two slashes.
            std::size_t n = 0;
            while (i_ < fin_ && t_[i_] == '/')
                ++i_, ++n;
            if (n >= 3)
                Refuse(CodeErreur::TroisBarres, barre, n);
            if (n == 2)
                Refuse(CodeErreur::Chimere, barre, 2);
            // A single slash with nothing after it: the fault is put on the slash, as there is no
            // line to point at.
            if (i_ >= fin_)
                Refuse(CodeErreur::LigneVide, barre, 1);
        }
        // These rules need every line to have been read. A lone line may omit its cell count, but
        // "45,X/46,XX" may not; and "46,XX[5]/47,XX,+21[3]" is refused on its first line, because
        // a normal line must come last.
        if (f.Lignes.size() > 1) {
            for (const LigneCellulaire &l : f.Lignes)
                if (!l.Cellules)
                    Refuse(CodeErreur::CellulesManquantes, l.Place.Position, l.Place.Longueur);
            for (std::size_t k = 0; k + 1 < f.Lignes.size(); ++k)
                if (f.Lignes[k].Normale())
                    Refuse(CodeErreur::LigneNormaleNonDerniere, f.Lignes[k].Place.Position,
                           f.Lignes[k].Place.Longueur);
        }
        return f;
    }

private:
    std::string_view t_;
    std::size_t i_ = 0;
    std::size_t fin_ = 0;

    // Gives '\0' past the trimmed end, which lets callers look at the next character without a
    // bounds check of their own.
    char Car(std::size_t k) const { return k < fin_ ? t_[k] : '\0'; }

    // The run of lower-case letters at k.
    std::string_view Mot(std::size_t k) const
    {
        // Empty when k is not on a lower-case letter. The run is taken whole, so a known word
        // followed by another letter does not match.
        std::size_t j = k;
        while (j < fin_ && EstMinuscule(t_[j]))
            ++j;
        return t_.substr(k, j - k);
    }

    [[noreturn]] void Refuse(CodeErreur code, std::size_t pos, std::size_t longueur,
                             std::vector<std::string> arguments = {}, std::string suggestion = {}) const
    {
        throw Echec{ErreurIscn{code, Etendue{pos, longueur}, std::move(arguments), std::move(suggestion)}};
    }

    // The whole formula with [pos, pos + longueur) replaced.
    std::string Corrige(std::size_t pos, std::size_t longueur, std::string_view par) const
    {
        // Works on offsets of the untrimmed text, hence leading blanks are dropped only after the
        // replacement. A length of 0 inserts: "46,XX+21" with "," at 5 becomes "46,XX,+21".
        std::string s(t_.substr(0, fin_));
        s.replace(pos, longueur, par);
        std::size_t d = 0;
        while (d < s.size() && (s[d] == ' ' || s[d] == '\t'))
            ++d;
        return s.substr(d);
    }

    // A fault at a character that is not where it should be: a common slip gets its own code.
    [[noreturn]] void RefuseCaractere(std::size_t k) const
    {
        // Blanks, a stray ")" and a sign or "?" with no comma before it are told apart first; what
        // remains is reported as an unexpected character, with an empty name at the end of the
        // text.
        const char c = Car(k);
        if (c == ' ' || c == '\t') {
            std::size_t j = k;
            while (j < fin_ && (t_[j] == ' ' || t_[j] == '\t'))
                ++j;
            Refuse(CodeErreur::EspaceInattendu, k, j - k, {}, Corrige(k, j - k, ""));
        }
        if (c == ')')
            Refuse(CodeErreur::ParentheseNonOuverte, k, 1);
        if (c == '+' || c == '-' || c == '?')
            Refuse(CodeErreur::VirguleManquante, k, 1, {}, Corrige(k, 0, ","));
        if (c == '\0')
            Refuse(CodeErreur::CaractereInattendu, k, 0, {std::string()});
        // A byte of a multi-byte character is named whole.
        std::size_t n = 1;
        // In UTF-8 a lead byte has its two top bits set and a following byte has 10 there: "é" is
        // C3 A9, so n becomes 2 and the message does not show half a character.
        if ((static_cast<unsigned char>(c) & 0xC0) == 0xC0)
            while (k + n < fin_ && (static_cast<unsigned char>(t_[k + n]) & 0xC0) == 0x80 && n < 4)
                ++n;
        Refuse(CodeErreur::CaractereInattendu, k, n, {std::string(t_.substr(k, n))});
    }

    // The digits are counted before the value is worked out, so v cannot overflow with the limits
    // of 4 and 6 used here. With no digit at k it returns 0 and leaves k alone, which the caller
    // has to test for itself.
    int LitEntier(std::size_t &k, std::size_t maxChiffres) const
    {
        const std::size_t d = k;
        while (k < fin_ && EstChiffre(t_[k]))
            ++k;
        if (k - d > maxChiffres)
            Refuse(CodeErreur::NombreTropGrand, d, k - d, {std::string(t_.substr(d, k - d))});
        int v = 0;
        for (std::size_t j = d; j < k; ++j)
            v = v * 10 + (t_[j] - '0');
        return v;
    }

    LigneCellulaire LitLigne()
    {
        LigneCellulaire l;
        l.Place.Position = i_;
        // Tested before the digit check, which would otherwise report these words as a missing
        // number.
        if (Mot(i_) == "idem" || Mot(i_) == "sl")
            Refuse(CodeErreur::NonPrisEnCharge, i_, Mot(i_).size(), {std::string(Mot(i_))});
        if (!EstChiffre(Car(i_))) {
            if (Car(i_) == '/' || Car(i_) == '\0')
                Refuse(CodeErreur::LigneVide, i_, Car(i_) == '/' ? 1 : 0);
            Refuse(CodeErreur::NombreAttendu, i_, 1);
        }
        l.PlaceNombre.Position = i_;
        l.Nombre = LitEntier(i_, 4);
        l.PlaceNombre.Longueur = i_ - l.PlaceNombre.Position;
        // Only the first field after the count can be the sex field. In "46,+21,XX" the "XX" comes
        // too late and is read as a change, which fails for want of a sign.
        bool premierChamp = true;
        while (i_ < fin_ && t_[i_] != '[' && t_[i_] != '/') {
            const char sep = t_[i_];
            // A dot straight after the count, as in "46.XX", is a slip for the comma and gets a
            // corrected formula.
            if (sep == '.' && premierChamp)
                Refuse(CodeErreur::PointAuLieuDeVirgule, i_, 1, {}, Corrige(i_, 1, ","));
            if (sep != ',')
                RefuseCaractere(i_);
            ++i_;
            // The comma before the gap is blamed: in "46,XX,,+21" that is the first of the two.
            if (i_ >= fin_ || FinDeChamp(t_[i_]))
                Refuse(CodeErreur::ChampVide, i_ - 1, 1);
            if (t_[i_] == ' ' || t_[i_] == '\t')
                RefuseCaractere(i_);
            if (premierChamp && LitSexe(l)) {
                premierChamp = false;
                continue;
            }
            premierChamp = false;
            l.Remaniements.push_back(LitRemaniement());
        }
        if (Car(i_) == '[')
            LitCellules(l);
        // The place runs from the count to the closing bracket of the cells, since the checks in
        // Lit point at the whole line.
        l.Place.Longueur = i_ - l.Place.Position;
        return l;
    }

    // The sex field, when the field at i_ is one; false otherwise, i_ unchanged.
    bool LitSexe(LigneCellulaire &l)
    {
        // Looks ahead with j, so that returning false leaves the field intact for LitRemaniement.
        // "O" is let through this scan only to be refused below with its own code.
        std::size_t j = i_;
        bool minuscule = false, o = false;
        while (j < fin_ && EstLettre(t_[j])) {
            const char u = EnMajuscule(t_[j]);
            if (!EstLettreSexe(u) && u != 'O')
                return false;
            minuscule |= EstMinuscule(t_[j]);
            o |= u == 'O';
            ++j;
        }
        if (j == i_)
            return false;
        // "xy" reads as a sex field; "r(" or "i(" are changes, the only ones with a sex-like letter.
        if (Car(j) == '(')
            return false;
        const std::size_t d = i_;
        // One correction mends both slips: "45,xo" is reported under SexeO, the O is dropped and
        // the rest put in capitals, giving "45,X".
        if (minuscule || o) {
            std::string juste;
            for (std::size_t k = d; k < j; ++k)
                if (EnMajuscule(t_[k]) != 'O')
                    juste += EnMajuscule(t_[k]);
            Refuse(o ? CodeErreur::SexeO : CodeErreur::SexeMinuscules, d, j - d,
                   {std::string(t_.substr(d, j - d))}, Corrige(d, j - d, juste));
        }
        l.Sexe = std::string(t_.substr(d, j - d));
        l.PlaceSexe = {d, j - d};
        i_ = j;
        // The field must end here: in "46,XX+21" the "+" is reported as a missing comma.
        if (i_ < fin_ && !FinDeChamp(t_[i_]))
            RefuseCaractere(i_);
        return true;
    }

    Remaniement LitRemaniement()
    {
        Remaniement r;
        r.Place.Position = i_;
        char signe = '\0';
        std::size_t placeSigne = 0;
        // Two passes take at most one "?" and one sign, in either order, so "?+8" and "+?8" read
        // alike. A second sign is left for the tests below to refuse.
        for (int k = 0; k < 2; ++k) {
            if (Car(i_) == '?' && !r.Incertain) {
                r.Incertain = true;
                ++i_;
            } else if ((Car(i_) == '+' || Car(i_) == '-') && signe == '\0') {
                signe = t_[i_];
                placeSigne = i_;
                ++i_;
            }
        }
        const char c = Car(i_);
        // A digit or sex letter here means a whole chromosome, which makes sense only with a sign:
        // "+21" is a gain, while a bare "21" is refused.
        if (EstChiffre(c) || EstLettreSexe(c)) {
            // A whole chromosome gained or lost.
            if (signe == '\0')
                Refuse(CodeErreur::RemaniementInconnu, i_, NomChromosomeLong(i_),
                       {std::string(t_.substr(i_, NomChromosomeLong(i_)))});
            r.Principale.Genre = signe == '+' ? GenreRemaniement::Gain : GenreRemaniement::Perte;
            r.Principale.Chromosomes.push_back(LitNomChromosome());
            r.Principale.Place = {r.Place.Position, i_ - r.Place.Position};
        } else if (EstMinuscule(c)) {
            r.Principale = LitAnomalie();
            // Only a der may be followed by more changes: "der(22)t(9;22)(q34;q11.2)" gives
            // der(22) as Principale and the t as its one origin.
            if (r.Principale.Genre == GenreRemaniement::Der)
                while (EstMinuscule(Car(i_)))
                    r.Origines.push_back(LitAnomalie());
            // Checked after the change has been read, so a fault inside the change is reported
            // ahead of its sign.
            if (signe == '-')
                Refuse(CodeErreur::SignePerteStructurel, placeSigne, 1);
            r.Ajoute = signe == '+';
        } else {
            // The field stops after its sign or "?", as in "47,XX,+"; the character before the
            // cursor is blamed, there being none to show at the cursor.
            if (c == '\0' || FinDeChamp(c))
                Refuse(CodeErreur::ChromosomeAttendu, i_ > 0 ? i_ - 1 : 0, 1);
            RefuseCaractere(i_);
        }
        r.Place.Longueur = i_ - r.Place.Position;
        if (i_ < fin_ && !FinDeChamp(t_[i_]))
            RefuseCaractere(i_);
        return r;
    }

    // A sex letter is a name by itself, digits are taken as a run, and 0 means no name. So "+XX"
    // reads one X and leaves the other to be refused by LitRemaniement.
    std::size_t NomChromosomeLong(std::size_t k) const
    {
        std::size_t j = k;
        if (EstLettreSexe(Car(j)))
            return 1;
        while (j < fin_ && EstChiffre(t_[j]))
            ++j;
        return j - k;
    }

    ChromosomeNomme LitNomChromosome()
    {
        const std::size_t n = NomChromosomeLong(i_);
        if (n == 0)
            Refuse(CodeErreur::ChromosomeAttendu, i_, Car(i_) == '\0' ? 0 : 1);
        if (n > 4)
            Refuse(CodeErreur::NombreTropGrand, i_, n, {std::string(t_.substr(i_, n))});
        ChromosomeNomme c{std::string(t_.substr(i_, n)), {i_, n}};
        i_ += n;
        return c;
    }

    Anomalie LitAnomalie()
    {
        Anomalie a;
        a.Place.Position = i_;
        const std::string_view mot = Mot(i_);
        if (mot == "idem" || mot == "sl")
            Refuse(CodeErreur::NonPrisEnCharge, i_, mot.size(), {std::string(mot)});
        if (mot == "chi")
            Refuse(CodeErreur::Chimere, i_, mot.size());
        bool connu = false;
        for (const MotDuGenre &m : MotsGenres)
            if (m.Mot == mot) {
                a.Genre = m.Genre;
                connu = true;
            }
        if (!connu)
            Refuse(CodeErreur::RemaniementInconnu, i_, mot.size(), {std::string(mot)});
        i_ += mot.size();
        // A marker takes no brackets, so its Chromosomes stays empty; the writer relies on that to
        // put it last.
        if (a.Genre == GenreRemaniement::Mar) {
            a.Place.Longueur = i_ - a.Place.Position;
            return a;
        }
        if (Car(i_) != '(')
            Refuse(CodeErreur::ParentheseAttendue, i_, Car(i_) == '\0' ? 0 : 1);
        // The chromosomes: "(9;22)".
        const std::size_t ouvrante = i_++;
        for (;;) {
            if (Car(i_) == '\0')
                Refuse(CodeErreur::ParentheseNonFermee, ouvrante, 1);
            a.Chromosomes.push_back(LitNomChromosome());
            const char s = Car(i_);
            if (s == ')') {
                ++i_;
                break;
            }
            // A name must follow the ";", so "(9;)" is refused on the next turn of the loop.
            if (s == ';') {
                ++i_;
                continue;
            }
            if (s == ',')
                Refuse(CodeErreur::VirguleDansRemaniement, i_, 1, {}, CorrigeVirgules(ouvrante));
            if (s == '\0')
                Refuse(CodeErreur::ParentheseNonFermee, ouvrante, 1);
            RefuseCaractere(i_);
        }
        // The breakpoints: "(q34;q11.2)", "(p13q22)".
        if (Car(i_) == '(') {
            // Each ";" starts a new group: "(q34;q11.2)" gives two groups of one point, "(p13q22)"
            // one group of two. The number of groups is not compared with the number of
            // chromosomes here.
            a.AvecPoints = true;
            const std::size_t ouvre = i_++;
            a.Points.emplace_back();
            for (;;) {
                const char s = Car(i_);
                if (s == ')') {
                    ++i_;
                    break;
                }
                if (s == ';') {
                    ++i_;
                    a.Points.emplace_back();
                    continue;
                }
                if (s == 'p' || s == 'q') {
                    a.Points.back().push_back(LitPoint());
                    continue;
                }
                if (s == ',')
                    Refuse(CodeErreur::VirguleDansRemaniement, i_, 1, {}, CorrigeVirgules(ouvre));
                // A "/" or "[" cannot stand among breakpoints, so it shows that the bracket was
                // never closed, as in "del(5)(p15[3]".
                if (s == '\0' || s == '/' || s == '[')
                    Refuse(CodeErreur::ParentheseNonFermee, ouvre, 1);
                // The whole run is gathered so that "(34;q11.2)" is reported with "34" and not
                // just its first digit.
                if (EstChiffre(s) || EstMajuscule(s)) {
                    // A band without its arm.
                    std::size_t j = i_;
                    while (j < fin_ && (EstChiffre(t_[j]) || EstMajuscule(t_[j]) || t_[j] == '.'))
                        ++j;
                    Refuse(CodeErreur::BandeMalFormee, i_, j - i_, {std::string(t_.substr(i_, j - i_))});
                }
                RefuseCaractere(i_);
            }
        }
        a.Place.Longueur = i_ - a.Place.Position;
        return a;
    }

    // The caller has already seen "p" or "q" at the cursor. The band stops at the next lower-case
    // letter, which is what splits "p13q22" into p13 and q22 without a separator.
    PointCassure LitPoint()
    {
        PointCassure p;
        const std::size_t d = i_;
        p.Bras = t_[i_++];
        while (i_ < fin_ && (EstChiffre(t_[i_]) || EstMajuscule(t_[i_]) || t_[i_] == '.'))
            ++i_;
        p.Bande = std::string(t_.substr(d + 1, i_ - d - 1));
        p.Place = {d, i_ - d};
        // A band starts with its region (a digit, or the letter of a letter-named band) and cannot end
        // with its dot; a band written with more than a few characters is no band.
        if (p.Bande.empty() || p.Bande.front() == '.' || p.Bande.back() == '.' || p.Bande.size() > 8)
            Refuse(CodeErreur::BandeMalFormee, d, i_ - d, {std::string(t_.substr(d, i_ - d))});
        return p;
    }

    // The formula with the commas of the bracket opened at k (and of the one after it) turned into ";".
    std::string CorrigeVirgules(std::size_t k) const
    {
        // Replacing one character by another keeps the length, so positions in s and in the text
        // still agree when Car looks past the ")". For "t(9,22)(q34,q11.2),+8" both brackets are
        // mended, and the loop stops at the second ")" before the comma that separates the fields.
        std::string s(t_.substr(0, fin_));
        int brackets = 0;
        for (std::size_t j = k; j < s.size() && brackets < 2; ++j) {
            if (s[j] == ',')
                s[j] = ';';
            else if (s[j] == ')' && ++brackets == 1 && Car(j + 1) != '(')
                break;
        }
        std::size_t d = 0;
        while (d < s.size() && (s[d] == ' ' || s[d] == '\t'))
            ++d;
        return s.substr(d);
    }

    void LitCellules(LigneCellulaire &l)
    {
        const std::size_t d = i_++;
        if (Mot(i_) == "cp")
            Refuse(CodeErreur::NonPrisEnCharge, i_, 2, {"cp"});
        const std::size_t chiffres = i_;
        const int n = LitEntier(i_, 6);
        // No digit, or something other than "]" after them. The fault covers the bracket up to its
        // "]", or up to the next "/" or the end when it is not closed.
        if (i_ == chiffres || Car(i_) != ']') {
            std::size_t j = i_;
            while (j < fin_ && t_[j] != ']' && t_[j] != '/')
                ++j;
            Refuse(CodeErreur::CellulesMalFormees, d, (j < fin_ && t_[j] == ']' ? j + 1 : j) - d);
        }
        ++i_;
        l.Cellules = n;
        l.PlaceCellules = {d, i_ - d};
        if (n == 0)
            Refuse(CodeErreur::CellulesNulles, d, i_ - d);
        // The cell count closes its line: only "/" or the end of the text may follow.
        if (i_ < fin_ && t_[i_] != '/')
            RefuseCaractere(i_);
    }
};

} // namespace

// Gives an empty string for a genre without a word, such as Gain or Perte.
const char *MotGenre(GenreRemaniement Genre)
{
    for (const auto &m : MotsGenres)
        if (m.Genre == Genre)
            return m.Mot.data();
    return "";
}

// Depends on the sex field and the absence of changes, not on Nombre. "X" alone does not count as
// normal, so "45,X[6]/46,XX[14]" passes the order check in Lit.
bool LigneCellulaire::Normale() const
{
    return Remaniements.empty() && (Sexe == "XX" || Sexe == "XY" || Sexe == "ZZ" || Sexe == "ZW");
}

// Exactly LongueurMaxFormule bytes are still accepted; beyond that the fault covers the excess
// only, and nothing is read. When the reading throws, Formule is never assigned and keeps its
// default value.
AnalyseIscn AnalyseFormule(std::string_view Texte)
{
    AnalyseIscn a;
    if (Texte.size() > LongueurMaxFormule) {
        a.Erreur = ErreurIscn{CodeErreur::TropLong,
                              Etendue{LongueurMaxFormule, Texte.size() - LongueurMaxFormule},
                              {std::to_string(LongueurMaxFormule)},
                              {}};
        return a;
    }
    try {
        a.Formule = Lecteur(Texte).Lit();
    } catch (Echec &e) {
        a.Erreur = std::move(e.Erreur);
    }
    return a;
}

} // namespace caryo::iscn
