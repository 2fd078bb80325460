#include "files/document/document_reader.h"

#include "biology/chromosome.h"
#include "biology/karyotype.h"
#include "biology/naming.h"
#include "biology/numbers.h"
#include "biology/store.h"
#include "biology/text_utils.h"

#include <algorithm>
#include <array>
#include <cstdint>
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
        for (; N < fin; ++N) {
            const std::size_t n = DecoupePremieresValeurs(LeFichier[N], champs);
            if (n >= 4) {
                TBandeChrom &bande = bandes.emplace_back();
                LitBande(std::span<const std::string_view>(champs.data(), n), bras, symbole, bande);
                bande.NomChrom = nomChrom;
            }
        }
        ++N; // past the closing line
    }
}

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
    std::array<std::string_view, 4> champs;
    while (N < LeFichier.size() && !EstFermeture(LeFichier[N], "</CARTEG>")) {
        const std::size_t n = DecoupePremieresValeurs(LeFichier[N], champs);
        if (n >= 3) {
            TEmplacementGene *locus = carte->NouvelEmplacement();
            locus->Nom = std::string(champs[0]);
            locus->Synonymes = std::string(champs[1]);
            LitCodeBande(champs[2], locus->Bande);
            locus->Position = n > 3 ? LitValeur(champs[3], symbole) : 0;
        }
        ++N;
    }
    ++N;
}

TEspece LitEspeceKyx(const LignesKyx &LeFichier, std::size_t &N)
{
    TEspece espece;
    ValeursLigne v;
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

TLocGeo LitLocalisationKyx(const LignesKyx &LeFichier, std::size_t &N)
{
    TLocGeo loc;
    ValeursLigne v;
    if (N < LeFichier.size() && LitValeursCode("LocGeo", LeFichier[N], v) && v.size() >= 2) {
        loc.Latitude = LitValeur(v[0]);
        loc.Longitude = LitValeur(v[1]);
        if (v.size() > 2)
            loc.Altitude = LitValeur(v[2]);
    }
    ++N;
    return loc;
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
            individu->Espece = LitEspeceKyx(LeFichier, N);
        } else if (OuvreElement("LOCGEO", ligne)) {
            individu->LocalisationGeo = LitLocalisationKyx(LeFichier, N);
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
