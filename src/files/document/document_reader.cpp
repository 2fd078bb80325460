#include "files/document/document_reader.h"

#include "biology/chromosome.h"
#include "biology/karyotype.h"
#include "biology/naming.h"
#include "biology/numbers.h"
#include "biology/store.h"
#include "biology/text_utils.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>

namespace caryo {

namespace {

bool EstFermeture(std::string_view ligne, std::string_view fermeture)
{
    return EgauxSansCasse(ligne, fermeture);
}

std::string_view Vue(const ValeursLigne &v, std::size_t i)
{
    return i < v.size() ? v[i] : std::string_view();
}

std::string Texte(const ValeursLigne &v, std::size_t i)
{
    return std::string(Vue(v, i));
}

// A decimal integer with an optional sign, blanks around it ignored; false beyond 64 bits.
bool LitEntier(std::string_view texte, std::int64_t &valeur)
{
    std::string_view t = TrimVue(texte);
    if (t.size() > 1 && t[0] == '+' && t[1] != '-' && t[1] != '+')
        t.remove_prefix(1);
    const bool negatif = !t.empty() && t[0] == '-';
    if (negatif)
        t.remove_prefix(1);
    if (t.empty())
        return false;
    while (t.size() > 1 && t[0] == '0')
        t.remove_prefix(1);
    if (t.size() > 18) // 18 digits always fit; longer numbers are beyond every field
        return false;
    std::int64_t v = 0;
    for (char c : t) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    valeur = negatif ? -v : v;
    return true;
}

std::int32_t EntierOu(std::string_view texte, std::int32_t defaut)
{
    std::int64_t v = 0;
    if (!LitEntier(texte, v) || v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        return defaut;
    return static_cast<std::int32_t>(v);
}

// Base-pair positions are unsigned 32-bit: a negative 32-bit number wraps as stored, and the largest values,
// which the writer may produce, read back as they were written.
bool LitPositionPB(std::string_view texte, std::uint32_t &valeur)
{
    std::int64_t v = 0;
    if (!LitEntier(texte, v) || v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::uint32_t>::max())
        return false;
    valeur = static_cast<std::uint32_t>(v);
    return true;
}

constexpr std::array<std::int8_t, 256> ChiffresHexa = [] {
    std::array<std::int8_t, 256> t{};
    t.fill(-1);
    for (int c = 0; c < 10; ++c)
        t['0' + c] = static_cast<std::int8_t>(c);
    for (int c = 0; c < 6; ++c)
        t['a' + c] = t['A' + c] = static_cast<std::int8_t>(10 + c);
    return t;
}();

// Hexadecimal of either case, at most 32 bits (HexToInt's rule), read without raising for the bad ones.
bool LitCouleur(std::string_view texte, TColor32 &couleur)
{
    std::string_view t = TrimVue(texte);
    if (t.empty())
        return false;
    while (t.size() > 1 && t[0] == '0')
        t.remove_prefix(1);
    if (t.size() > 8)
        return false;
    std::uint32_t v = 0;
    for (char c : t) {
        const std::int8_t chiffre = ChiffresHexa[static_cast<unsigned char>(c)];
        if (chiffre < 0)
            return false;
        v = (v << 4) | static_cast<std::uint32_t>(chiffre);
    }
    couleur = v;
    return true;
}

// The root line "<XKyx>", or "<XKyx " with values.
bool EstRacine(std::string_view ligne)
{
    return EgauxSansCasse(TrimVue(ligne), "<XKYX>") || OuvreElement("XKYX", ligne);
}

bool EstNomSexuel(std::string_view nom)
{
    return nom == "X" || nom == "Y" || nom == "Z" || nom == "W";
}

// When the document leaves the sex system open, the sex chromosomes' letters decide it.
void DeduitDetSexe(TCaryotype &k)
{
    if ((k.TypeDetSexe != ts00 && k.ChromSexDet != ' ') || !k.XYZW())
        return;
    const std::string lettres = k.ChromSexuels();
    if (lettres.find_first_of("XY") != std::string::npos) {
        k.TypeDetSexe = tsXY;
        k.ChromSexDet = 'Y';
    } else {
        k.TypeDetSexe = tsZW;
        k.ChromSexDet = 'W';
    }
}

} // namespace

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

// The run of digits at p, p left past it: how many digits, and their value in valeur (modulo 2^64, which
// only matters to runs longer than any caller accepts).
inline int Chiffres(const char *&p, const char *fin, std::uint64_t &valeur)
{
    const char *const debut = p;
    std::uint64_t v = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Eight characters at a time while the line holds them: the digits at the front of the word, found
        // and converted with a few multiplications.
        static constexpr std::uint64_t Puissances[] = {1,      10,      100,      1000,     10000,
                                                       100000, 1000000, 10000000, 100000000};
        while (fin - p >= 8) {
            std::uint64_t mot;
            std::memcpy(&mot, p, sizeof mot);
            constexpr std::uint64_t hauts = 0xF0F0F0F0F0F0F0F0ull, trente = 0x3030303030303030ull;
            // A digit has 3 for high nibble, before and after adding 6; carries reach only later bytes.
            const std::uint64_t autres =
                ((mot & hauts) ^ trente) | (((mot + 0x0606060606060606ull) & hauts) ^ trente);
            const int k = autres == 0 ? 8 : std::countr_zero(autres) / 8;
            if (k == 0)
                break;
            std::uint64_t chiffres = k == 8 ? mot : mot << (8 * (8 - k)); // as leading zeros
            chiffres = ((chiffres & 0x0F0F0F0F0F0F0F0Full) * 2561) >> 8;
            chiffres = ((chiffres & 0x00FF00FF00FF00FFull) * 6553601) >> 16;
            chiffres = ((chiffres & 0x0000FFFF0000FFFFull) * 42949672960001ull) >> 32;
            v = v * Puissances[k] + chiffres;
            p += k;
            if (k < 8) {
                valeur = v;
                return static_cast<int>(p - debut);
            }
        }
    }
    while (p != fin && static_cast<unsigned>(*p - '0') < 10)
        v = v * 10 + static_cast<std::uint64_t>(*p++ - '0');
    valeur = v;
    return static_cast<int>(p - debut);
}

// A plain decimal ("-12.375", "0,5") of at most 15 digits, p left past it: the value the general reading
// gives, one correctly rounded division of exact doubles.
inline bool DecimalSimple(const char *&p, const char *fin, Real &valeur)
{
    static constexpr double Puissances[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negatif = p != fin && *p == '-';
    p += negatif ? 1 : 0;
    std::uint64_t entiers = 0, decimales = 0;
    const int nEntiers = Chiffres(p, fin, entiers);
    int nDecimales = 0;
    if (p != fin && (*p == '.' || *p == ',')) {
        ++p;
        nDecimales = Chiffres(p, fin, decimales);
    }
    if (nEntiers + nDecimales == 0 || nEntiers + nDecimales > 15)
        return false;
    // At most 15 digits in all: the mantissa and the power of ten are exact.
    const std::uint64_t mantisse = entiers * static_cast<std::uint64_t>(Puissances[nDecimales]) + decimales;
    valeur = static_cast<double>(mantisse) / Puissances[nDecimales];
    if (negatif)
        valeur = -valeur;
    return true;
}

// A plain decimal followed by a TAB, p left past the TAB.
inline bool DecimalPuisTab(const char *&p, const char *fin, Real &valeur)
{
    if (!DecimalSimple(p, fin, valeur) || p == fin || *p != '\t')
        return false;
    ++p;
    return true;
}

// A value as LitValeur reads it, plain decimals without its detours.
Real ValeurDuChamp(std::string_view champ, char symbole)
{
    const char *p = champ.data();
    const char *const fin = p + champ.size();
    Real valeur = 0;
    if ((symbole == '.' || symbole == ',') && DecimalSimple(p, fin, valeur) && p == fin)
        return valeur;
    return LitValeur(champ, symbole);
}

// The digit at 1-based position k of the code, 0 when there is none there.
inline std::uint8_t ChiffreDuCode(std::string_view s, std::size_t k)
{
    if (k == 0 || k > s.size())
        return 0;
    const unsigned chiffre = static_cast<unsigned>(s[k - 1] - '0');
    return chiffre < 10 ? static_cast<std::uint8_t>(chiffre) : 0;
}

// A code of digits and points ("21.31"), the usual one, read as LitCodeBande reads it: no arm letter, so
// neither the arm nor the chromosome name changes. Any other code goes to LitCodeBande.
void LitCodeChiffres(std::string_view code, TBandeChrom &bande)
{
    std::size_t point = std::string_view::npos;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code[i] == '.') {
            if (point == std::string_view::npos)
                point = i;
        } else if (static_cast<unsigned>(code[i] - '0') >= 10) {
            LitCodeBande(code, bande);
            return;
        }
    }
    if (code.empty()) {
        LitCodeBande(code, bande);
        return;
    }
    const std::size_t d = point == std::string_view::npos ? 0 : point + 1;
    bande.SousBande1 = d == 0 ? 0 : ChiffreDuCode(code, d + 1);
    bande.SousBande2 = d != 0 && code.size() >= d + 2 ? ChiffreDuCode(code, d + 2) : 0;
    bande.Numero1 = ChiffreDuCode(code, 1);
    bande.Numero2 = (d > 2 || (d == 0 && code.size() >= 2)) ? ChiffreDuCode(code, 2) : 0;
}

// The usual band line read in one pass, without splitting it first: a code, a colour of at most eight
// hexadecimal digits, two plain decimals and two positions of at most nine digits, and nothing after. For
// such a line the band, given with its arm set, is the one the general reading gives; any other line gives
// false, the band untouched.
bool LitBandeCourante(std::string_view ligne, TBandeChrom &bande)
{
    const char *p = ligne.data();
    const char *const fin = p + ligne.size();
    while (p != fin && *p != '\t') {
        if (*p == '\0')
            return false;
        ++p;
    }
    if (p == fin)
        return false;
    const std::string_view code(ligne.data(), static_cast<std::size_t>(p - ligne.data()));
    ++p;
    std::uint32_t couleur = 0;
    if (fin - p > 8 && p[8] == '\t') {
        // The writer's eight digits, read without a test per digit.
        int mauvais = 0;
        for (int k = 0; k < 8; ++k) {
            const std::int8_t chiffre = ChiffresHexa[static_cast<unsigned char>(p[k])];
            mauvais |= chiffre;
            couleur = (couleur << 4) | static_cast<std::uint32_t>(chiffre & 15);
        }
        if (mauvais < 0)
            return false;
        p += 8;
    } else {
        while (p != fin && *p == '0' && p + 1 != fin && p[1] != '\t')
            ++p; // leading zeros of the colour
        const char *const debutCouleur = p;
        for (; p != fin && *p != '\t'; ++p) {
            const std::int8_t chiffre = ChiffresHexa[static_cast<unsigned char>(*p)];
            if (chiffre < 0 || p - debutCouleur >= 8)
                return false;
            couleur = (couleur << 4) | static_cast<std::uint32_t>(chiffre);
        }
        if (p == fin || p == debutCouleur)
            return false;
    }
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
    LitCodeChiffres(code, bande);
    bande.Couleur = couleur;
    bande.Debut = debut;
    bande.Fin = finBande;
    bande.DebutPB = static_cast<std::uint32_t>(debutPB);
    bande.FinPB = static_cast<std::uint32_t>(finPB);
    return true;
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
    const TexteFixe<3> nomChrom(LaStructure.Chromosome ? TrimVue(LaStructure.Chromosome->Nom)
                                                       : std::string_view());
    const char symbole = SymbDec();
    ValeursLigne valeurs;
    for (TBrasChrom bras : TousLesBras) {
        if (N >= LeFichier.size() || !LitValeursCode(codes[bras], LeFichier[N], valeurs)) {
            LaStructure.TaillesBras[bras] = 0;
            continue;
        }
        LaStructure.TaillesBras[bras] = LitValeur(TrimVue(valeurs[0]));
        ++N;
        const std::string fermeture = "</" + std::string(codes[bras]) + ">";
        auto &bandes = LaStructure.ListeBandes[bras];
        // Counting the arm's lines first spares the band list its successive reallocations.
        std::size_t fin = N;
        while (fin < LeFichier.size() && TrimVue(LeFichier[fin]) != fermeture)
            ++fin;
        bandes.reserve(bandes.size() + std::min<std::size_t>(fin - N, 4096));
        std::array<std::string_view, 7> champs;
        const bool simple = symbole == '.' || symbole == ',';
        // Every band starts as one of this arm, of this chromosome, the rest at defaults.
        TBandeChrom modele;
        modele.NomChrom = nomChrom;
        modele.Bras = bras;
        for (; N < fin; ++N) {
            TBandeChrom &bande = bandes.emplace_back(modele);
            if (simple && LitBandeCourante(LeFichier[N], bande)) {
                if (bande.NomChrom != nomChrom) // a code naming its chromosome
                    bande.NomChrom = nomChrom;
                continue;
            }
            const std::size_t n = DecoupePremieresValeurs(LeFichier[N], champs);
            if (n >= 4) {
                LitBande(std::span<const std::string_view>(champs.data(), n), bras, symbole, bande);
                bande.NomChrom = nomChrom;
            } else {
                bandes.pop_back();
            }
        }
        ++N; // past the closing line
    }
}

namespace {

// Distances separated by blanks; a word that is no number is passed over rather than read as 0.
void LitDistances(std::string_view Texte, char symbole, std::vector<Real> &Distances)
{
    std::size_t k = 0;
    while (k < Texte.size()) {
        while (k < Texte.size() && EstBlanc(Texte[k]))
            ++k;
        std::size_t fin = k;
        while (fin < Texte.size() && !EstBlanc(Texte[fin]))
            ++fin;
        if (fin == k)
            break;
        const std::string_view mot = Texte.substr(k, fin - k);
        const char *p = mot.data();
        Real valeur = 0;
        const bool simple = DecimalSimple(p, mot.data() + mot.size(), valeur) && p == mot.data() + mot.size();
        if (!simple)
            valeur = LitValeur(mot, symbole);
        if (simple || valeur != 0)
            Distances.push_back(valeur);
        k = fin;
    }
}

} // namespace

void LitStructureKyx(const LignesKyx &LeFichier, std::size_t &N, TChromosome &LeChromosome)
{
    ValeursLigne valeurs;
    if (N >= LeFichier.size() || !LitValeursCode("S", LeFichier[N], valeurs) || valeurs.size() < 3) {
        ++N;
        return;
    }
    TStructureChromosome *structure = LeChromosome.NouvelleStructure();
    structure->Nom = std::string(valeurs[0]);
    structure->Taille = LitValeur(valeurs[1]);
    structure->TypeMesure = LitUnite(valeurs[2]);
    // A rearranged chromosome's ring, joins and other centromeres; anything further is passed over.
    if (valeurs.size() > 3)
        structure->Anneau = EgauxSansCasse(TrimVue(valeurs[3]), "ANNEAU");
    const char symbole = SymbDec();
    if (valeurs.size() > 4)
        LitDistances(valeurs[4], symbole, structure->Jonctions);
    if (valeurs.size() > 5)
        LitDistances(valeurs[5], symbole, structure->AutresCentromeres);
    ++N;
    while (N < LeFichier.size() && TrimVue(LeFichier[N]).empty())
        ++N;
    LitBrasKyx(LeFichier, N, *structure);
}

void LitCarteKyx(const LignesKyx &LeFichier, std::size_t &N, TChromosome &LeChromosome)
{
    ValeursLigne valeurs;
    if (N >= LeFichier.size() || !LitValeursCode("CarteG", LeFichier[N], valeurs) || valeurs.size() < 7) {
        ++N;
        return;
    }
    TDonneesCarte *carte = LeChromosome.NouvelleCarte();
    carte->Nom = std::string(valeurs[0]);
    carte->TypeMesure = LitUnite(valeurs[1]);
    carte->Debut = LitValeur(valeurs[2]);
    carte->Fin = LitValeur(valeurs[3]);
    carte->TailleSat = LitValeur(valeurs[4]);
    carte->TailleBrasCourt = LitValeur(valeurs[5]);
    carte->TailleBrasLong = LitValeur(valeurs[6]);
    ++N;
    const char symbole = SymbDec();
    // Counting the map's lines first spares the locus list its successive reallocations.
    std::size_t fin = N;
    while (fin < LeFichier.size() && fin - N < 4096 && !EstFermeture(LeFichier[fin], "</CARTEG>"))
        ++fin;
    carte->ListeEmplacements.reserve(carte->ListeEmplacements.size() + (fin - N));
    std::array<std::string_view, 4> champs;
    while (N < LeFichier.size() && !EstFermeture(LeFichier[N], "</CARTEG>")) {
        const std::size_t n = DecoupePremieresValeurs(LeFichier[N], champs);
        if (n >= 3) {
            TEmplacementGene *locus = carte->NouvelEmplacement();
            locus->Nom.assign(champs[0]);
            locus->Synonymes.assign(champs[1]);
            LitCodeChiffres(champs[2], locus->Bande);
            locus->Position = n > 3 ? ValeurDuChamp(champs[3], symbole) : 0;
        }
        ++N;
    }
    ++N;
}

namespace {

// The species and place readers with the caller's value storage, so that reading many individuals does
// not allocate it again for every line.
TEspece LitEspece(const LignesKyx &LeFichier, std::size_t &N, ValeursLigne &v)
{
    TEspece espece;
    if (N < LeFichier.size() && LitValeursCode("Sp", LeFichier[N], v)) {
        espece.Genre = Vue(v, 0);
        espece.Espece = Vue(v, 1);
        espece.SousEspece = Vue(v, 2);
        espece.Variete = Vue(v, 3);
        espece.Auteur = Vue(v, 4);
        espece.NomCommun = Vue(v, 5);
        espece.IdNCBI = v.size() > 6 ? EntierOu(v[6], 0) : 0;
    }
    ++N;
    return espece;
}

TLocGeo LitLocalisation(const LignesKyx &LeFichier, std::size_t &N, ValeursLigne &v, char symbole)
{
    TLocGeo loc;
    if (N < LeFichier.size() && LitValeursCode("LocGeo", LeFichier[N], v) && v.size() >= 2) {
        loc.Latitude = ValeurDuChamp(v[0], symbole);
        loc.Longitude = ValeurDuChamp(v[1], symbole);
        if (v.size() > 2)
            loc.Altitude = ValeurDuChamp(v[2], symbole);
    }
    ++N;
    return loc;
}

} // namespace

TEspece LitEspeceKyx(const LignesKyx &LeFichier, std::size_t &N)
{
    ValeursLigne v;
    return LitEspece(LeFichier, N, v);
}

TLocGeo LitLocalisationKyx(const LignesKyx &LeFichier, std::size_t &N)
{
    ValeursLigne v;
    return LitLocalisation(LeFichier, N, v, SymbDec());
}

TChromosome *LitChromosomeKyx(const LignesKyx &LeFichier, std::size_t &N, DonneesKyx &Donnees,
                              TCaryotype *LeCaryotype)
{
    ValeursLigne v;
    if (N >= LeFichier.size() || !LitValeursCode("Ch", LeFichier[N], v)) {
        ++N;
        return nullptr;
    }
    TChromosome *chromosome =
        LeCaryotype ? Donnees.NouveauChromosome(LeCaryotype) : Donnees.NouveauChromosome();
    chromosome->Nom = v.empty() ? std::to_string(Donnees.NombreChromosomes() - 1) : std::string(v[0]);
    chromosome->Anomalie = Texte(v, 1);
    if (v.size() > 2) {
        std::int64_t numero = 0;
        if (!LitEntier(v[2], numero) || numero < std::numeric_limits<std::int32_t>::min() ||
            numero > std::numeric_limits<std::int32_t>::max())
            throw ErreurDocumentKyx({}, N + 1,
                                    "le numéro de chromosome « " + std::string(TrimVue(v[2])) +
                                        " » n'est pas un nombre entier valide");
        chromosome->Numero = static_cast<std::int32_t>(numero);
    }
    chromosome->Sexuel = EstNomSexuel(chromosome->Nom);
    // Which member of its pair it is in its karyotype, when the document tells it.
    if (LeCaryotype && v.size() > 3) {
        const std::string_view marque = TrimVue(v[3]);
        if (marque.size() == 1 && (MajusculeAscii(marque[0]) == 'A' || MajusculeAscii(marque[0]) == 'B')) {
            LeCaryotype->Homologues.resize(LeCaryotype->ListeChromosomes.size(), 0);
            LeCaryotype->Homologues.back() = static_cast<char>(MajusculeAscii(marque[0]) - 'A' + 'a');
        }
    }
    ++N;
    while (N < LeFichier.size()) {
        const std::string_view ligne = LeFichier[N];
        if (EstFermeture(ligne, "</CH>"))
            break;
        if (OuvreElement("S", ligne))
            LitStructureKyx(LeFichier, N, *chromosome);
        else if (OuvreElement("CARTEG", ligne))
            LitCarteKyx(LeFichier, N, *chromosome);
        else if (OuvreElement("SP", ligne))
            chromosome->Espece = LitEspeceKyx(LeFichier, N);
        else
            ++N;
    }
    ++N;
    return chromosome;
}

TCaryotype *LitCaryotypeKyx(const LignesKyx &LeFichier, std::size_t &N, DonneesKyx &Donnees)
{
    ValeursLigne v;
    if (N >= LeFichier.size() || !LitValeursCode("Caryo", LeFichier[N], v)) {
        ++N;
        return nullptr;
    }
    TCaryotype *k = Donnees.NouveauCaryotype();
    k->Comparaison = false;
    k->Nom = Texte(v, 0);
    k->FormuleChrom = Texte(v, 1);
    k->CaryoEspece = v.size() > 2 && EgauxSansCasse(TrimVue(v[2]), "ESPECE");
    k->EspeceDiploide = v.size() <= 3 || EgauxSansCasse(TrimVue(v[3]), "ESPECEDIPLOIDE");
    k->TypeDetSexe = v.size() > 4 ? LitTypeDetSexe(v[4]) : ts00;
    const std::string_view lettre = v.size() > 5 ? TrimVue(v[5]) : std::string_view();
    k->ChromSexDet = lettre.empty() ? ' ' : MajusculeAscii(lettre[0]);
    ++N;
    while (N < LeFichier.size()) {
        const std::string_view ligne = LeFichier[N];
        if (EstFermeture(TrimVue(ligne), "</CARYO>"))
            break;
        if (OuvreElement("SP", ligne))
            k->Espece = LitEspeceKyx(LeFichier, N);
        else if (OuvreElement("CH", ligne))
            LitChromosomeKyx(LeFichier, N, Donnees, k);
        else
            ++N;
    }
    ++N;
    DeduitDetSexe(*k);
    return k;
}

TCaryotype *LireCaryotypeKyx(const LignesKyx &LeFichier, std::size_t &N, DonneesKyx &Donnees,
                             OuvreurFeuilles *Ouvreur)
{
    TCaryotype *k = LitCaryotypeKyx(LeFichier, N, Donnees);
    if (!k || !Ouvreur)
        return k;
    const FeuilleKyx feuille = FeuilleDuCaryotype(*k);
    if (feuille.Sorte == SorteFeuilleKyx::Aucune)
        return k;
    k->Nom = feuille.Titre;
    if (feuille.Sorte == SorteFeuilleKyx::Schemas)
        Ouvreur->OuvreSchemas(*k, feuille.AvecCartes, feuille.Titre);
    else
        Ouvreur->OuvreCartes(*k, feuille.Titre);
    return k;
}

void LitIndividuKyx(const LignesKyx &LeFichier, std::size_t &N, DonneesKyx &Donnees)
{
    ValeursLigne v;
    if (N >= LeFichier.size() || !LitValeursCode("Indiv", LeFichier[N], v)) {
        ++N;
        return;
    }
    TIndividu *individu = Donnees.NouvelIndividu();
    individu->Nom = Texte(v, 0);
    individu->Sexe = v.size() > 1 ? LeSexe(v[1]) : smIndet;
    const std::int32_t age = v.size() > 2 ? EntierOu(v[2], 0) : 0;
    individu->Age =
        (age >= 0 && age <= std::numeric_limits<std::uint16_t>::max()) ? static_cast<std::uint16_t>(age) : 0;
    ++N;
    const char symbole = SymbDec();
    while (N < LeFichier.size()) {
        const std::string_view ligne = LeFichier[N];
        if (EstFermeture(TrimVue(ligne), "</INDIV>"))
            break;
        if (OuvreElement("NOMBRE", ligne)) {
            individu->Nombre = LitValeursCode("Nombre", ligne, v) ? EntierOu(v[0], 1) : 1;
            ++N;
        } else if (OuvreElement("DESCRIPTION", ligne)) {
            individu->Description =
                LitValeursCode("Description", ligne, v) ? std::string(v[0]) : std::string();
            ++N;
        } else if (OuvreElement("SP", ligne)) {
            individu->Espece = LitEspece(LeFichier, N, v);
        } else if (OuvreElement("LOCGEO", ligne)) {
            individu->LocalisationGeo = LitLocalisation(LeFichier, N, v, symbole);
        } else if (OuvreElement("CARYO", ligne)) {
            if (TCaryotype *k = LitCaryotypeKyx(LeFichier, N, Donnees))
                individu->Caryotype = k;
        } else {
            ++N;
        }
    }
}

DocumentKyxLu LitDocumentKyx(const LignesKyx &LeFichier, DonneesKyx &Donnees, OuvreurFeuilles *Ouvreur,
                             const std::string &NomDocument)
{
    DocumentKyxLu lu;
    // The declaration line is never read, but a document written without it starts with its root.
    lu.ElementDocument = !LeFichier.empty() && EstRacine(LeFichier[0]);
    try {
        std::size_t N = 1;
        while (N < LeFichier.size()) {
            const std::string_view ligne = LeFichier[N];
            if (EstFermeture(TrimVue(ligne), "</XKYX>"))
                break;
            if (OuvreElement("INDIV", ligne)) {
                lu.ElementDocument = true;
                LitIndividuKyx(LeFichier, N, Donnees);
            } else if (OuvreElement("CARYO", ligne)) {
                lu.ElementDocument = true;
                if (TCaryotype *k = LireCaryotypeKyx(LeFichier, N, Donnees, Ouvreur))
                    lu.CaryotypesPrincipaux.push_back(k);
            } else if (OuvreElement("CH", ligne)) {
                lu.ElementDocument = true;
                LitChromosomeKyx(LeFichier, N, Donnees, nullptr);
            } else {
                lu.ElementDocument = lu.ElementDocument || EstRacine(ligne);
                ++N;
            }
        }
    } catch (const ErreurDocumentKyx &e) {
        if (!e.Fichier().empty() || NomDocument.empty())
            throw;
        throw ErreurDocumentKyx(NomDocument, e.Ligne(), e.Detail());
    }
    return lu;
}

DocumentKyxLu OuvreFichierKyx(const std::string &NomFichier, DonneesKyx &Donnees, OuvreurFeuilles *Ouvreur)
{
    const LignesKyx lignes = ChargeLignesKyx(NomFichier);
    DocumentKyxLu lu = LitDocumentKyx(lignes, Donnees, Ouvreur, NomFichier);
    // Without a single element nothing was read: saying so beats an empty result that looks like success.
    if (!lu.ElementDocument)
        throw ErreurPasUnDocumentKyx(NomFichier);
    return lu;
}

} // namespace caryo
