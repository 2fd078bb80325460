/*
 * Builds karyotypes, chromosomes and individuals in the store from a document's lines, in one
 * forward pass over a shared index N. The document loop looks at the name a line opens and hands N
 * to the reader of that element, which reads its opening values, creates its object and then loops
 * over its child lines until its closing line. Lines that no loop recognises are stepped over, so
 * damage costs a line or an element, except for a bad chromosome number, which throws. The nested
 * readers share one buffer of values, so a reader must take what it needs from its own line before
 * it reads a child. The public functions at the end wrap the internal readers with a buffer of
 * their own.
 */
#include "files/document/document_reader.h"

#include "biology/chromosome.h"
#include "biology/karyotype.h"
#include "biology/naming.h"
#include "biology/numbers.h"
#include "biology/store.h"
#include "biology/text_utils.h"

#include "files/document/document_fields.h"
#include "files/document/document_origins.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace caryo {

namespace {

bool EstFermeture(std::string_view ligne, std::string_view fermeture)
{
    return EgauxSansCasse(ligne, fermeture);
}

// Lets a line give fewer values than the format has: a missing one reads as empty instead of
// indexing past the end.
std::string_view Vue(const ValeursLigne &v, std::size_t i)
{
    return i < v.size() ? v[i] : std::string_view();
}

// What the readers of one document share: a line's values, their storage reused from line to line, and the
// locale's decimal separator, asked once.
struct LectureKyx
{
    // Overwritten by nested S, Sp and Ch lines, so values of an outer element must not be used
    // after its child loop has begun.
    ValeursLigne Valeurs;
    char Symbole = SymbDec();
};

// The name of the element a trimmed line opens, as OuvreElement compares it: the text after "<" up to the
// first space; empty when the line opens none. One look at a line then tells which of several elements it
// opens.
std::string_view NomElement(std::string_view t)
{
    // Longer than every element name of the documents: a line without a space that early opens none of them.
    constexpr std::size_t PlusLongNom = 16;
    // The shortest opening has three characters, such as "<S ".
    if (t.size() < 3 || t[0] != '<')
        return {};
    // A name of 16 characters after "<" has its space at index 17, the last one looked at when the
    // bound is 18.
    const std::size_t borne = std::min(t.size(), PlusLongNom + 2);
    for (std::size_t i = 1; i < borne; ++i)
        if (t[i] == ' ')
            return t.substr(1, i - 1);
    return {};
}

// The root line "<XKyx>", or "<XKyx " with values.
bool EstRacine(std::string_view ligne)
{
    return EgauxSansCasse(TrimVue(ligne), "<XKYX>") || OuvreElement("XKYX", ligne);
}

// Case counts and the whole name must match: "X" is a sex chromosome here, "x" and "X1" are not.
bool EstNomSexuel(std::string_view nom)
{
    return nom == "X" || nom == "Y" || nom == "Z" || nom == "W";
}

// When the document leaves the sex system open, the sex chromosomes' letters decide it.
void DeduitDetSexe(TCaryotype &k)
{
    // The document's choice stands only when it gives both the system and the letter; if either is
    // missing, both are set anew below.
    if ((k.TypeDetSexe != ts00 && k.ChromSexDet != ' ') || !k.XYZW())
        return;
    const std::string lettres = k.ChromSexuels();
    // One X or Y is enough for XY, even beside a Z or W; ZW is what remains.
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

// Distances separated by blanks; a word that is no number is passed over rather than read as 0.
void LitDistances(std::string_view Texte, char symbole, std::vector<Real> &Distances)
{
    // Appends in the order of the text: "12 abc 30" adds 12 and 30, and nothing marks the word
    // left out.
    PourChaqueMot(Texte, [&](std::string_view Mot) {
        Real valeur = 0;
        if (NombreDuMot(Mot, symbole, valeur))
            Distances.push_back(valeur);
    });
}

} // namespace

namespace {

// The species of the values of a line "<Sp …>", in place: every field is set, empty when the line gives none.
void PoseEspece(const ValeursLigne &v, TEspece &espece)
{
    espece.Genre = Vue(v, 0);
    espece.Espece = Vue(v, 1);
    espece.SousEspece = Vue(v, 2);
    espece.Variete = Vue(v, 3);
    espece.Auteur = Vue(v, 4);
    espece.NomCommun = Vue(v, 5);
    espece.IdNCBI = v.size() > 6 ? EntierOu(v[6], 0) : 0;
    // These two do not come from the line; they are reset so that an object already filled keeps
    // no old setting.
    espece.Afficher = false;
    espece.Couleur = 0;
}

// The place of the values of a line "<LocGeo …>"; none without two values.
TLocGeo Localisation(const ValeursLigne &v, char symbole)
{
    TLocGeo loc;
    if (v.size() >= 2) {
        loc.Latitude = ValeurDuChamp(v[0], symbole);
        loc.Longitude = ValeurDuChamp(v[1], symbole);
        if (v.size() > 2)
            loc.Altitude = ValeurDuChamp(v[2], symbole);
    }
    return loc;
}

// Reads the opening line into a new structure, then lets LitBrasKyx read the arms from the lines
// that follow. The structure is created only once the line has its three required values, so a
// damaged line adds none to the chromosome.
void LitStructure(const LignesKyx &LeFichier, std::size_t &N, TChromosome &LeChromosome, LectureKyx &lecture)
{
    ValeursLigne &valeurs = lecture.Valeurs;
    if (N >= LeFichier.size() || !LitValeursCode("S", LeFichier[N], valeurs) || valeurs.size() < 3) {
        // N moves on even when the line is refused; otherwise the chromosome's loop would meet the
        // same line forever.
        ++N;
        return;
    }
    TStructureChromosome *structure = LeChromosome.NouvelleStructure();
    structure->Nom.assign(valeurs[0]);
    structure->Taille = LitValeur(valeurs[1], lecture.Symbole);
    structure->TypeMesure = LitUnite(valeurs[2]);
    // A rearranged chromosome's ring, joins and other centromeres, a recombinant chromatid's stretches on
    // it; anything further is passed over.
    if (valeurs.size() > 3)
        structure->Anneau = EgauxSansCasse(TrimVue(valeurs[3]), "ANNEAU");
    if (valeurs.size() > 4)
        LitDistances(valeurs[4], lecture.Symbole, structure->Jonctions);
    if (valeurs.size() > 5)
        LitDistances(valeurs[5], lecture.Symbole, structure->AutresCentromeres);
    // The size bounds the runs, so it must be read before them: with a size of 100, "a0 b40 a120"
    // keeps a0 and b40.
    if (valeurs.size() > 6)
        LitOrigines(valeurs[6], lecture.Symbole, 0, structure->Taille, structure->Origines);
    ++N;
    // Blank lines are passed here so that the arm reader starts on a line with content, or at the
    // end of the document.
    while (N < LeFichier.size() && TrimVue(LeFichier[N]).empty())
        ++N;
    LitBrasKyx(LeFichier, N, *structure);
}

// Reads one chromosome with its structures, maps and species. It returns null, with nothing
// created, when the line at N is no chromosome; with a null karyotype the chromosome is created in
// the store alone.
TChromosome *LitChromosome(const LignesKyx &LeFichier, std::size_t &N, DonneesKyx &Donnees,
                           TCaryotype *LeCaryotype, LectureKyx &lecture)
{
    ValeursLigne &v = lecture.Valeurs;
    if (N >= LeFichier.size() || !LitValeursCode("Ch", LeFichier[N], v)) {
        ++N;
        return nullptr;
    }
    TChromosome *chromosome =
        LeCaryotype ? Donnees.NouveauChromosome(LeCaryotype) : Donnees.NouveauChromosome();
    // The store is counted after the chromosome is created, so a count of 3 gives the name "2".
    if (v.empty())
        chromosome->Nom = std::to_string(Donnees.NombreChromosomes() - 1);
    else
        chromosome->Nom.assign(v[0]);
    chromosome->Anomalie.assign(Vue(v, 1));
    if (v.size() > 2) {
        // Read in 64 bits so that a number too large for the 32-bit field, such as 3000000000, is
        // refused below rather than wrapped.
        std::int64_t numero = 0;
        // The error has no file name, as this reader doesn't know it; LitDocumentKyx adds it. N
        // counts from 0, hence N + 1 for the line. The chromosome is already in the store when
        // this throws.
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
            // The mark goes into the last place, so the new chromosome must be the last of its
            // karyotype's list. Earlier chromosomes without a mark get 0: a third one marked "b"
            // after two unmarked gives 0, 0, 'b'. Nothing is added for an unmarked chromosome, so
            // this list can be shorter than the list of chromosomes.
            LeCaryotype->Homologues.resize(LeCaryotype->ListeChromosomes.size(), 0);
            LeCaryotype->Homologues.back() = static_cast<char>(MajusculeAscii(marque[0]) - 'A' + 'a');
        }
    }
    ++N;
    while (N < LeFichier.size()) {
        const std::string_view ligne = LeFichier[N];
        if (EstFermeture(ligne, "</CH>"))
            break;
        const std::string_view t = TrimVue(ligne);
        const std::string_view nom = NomElement(t);
        if (EgauxSansCasse(nom, "S")) {
            LitStructure(LeFichier, N, *chromosome, lecture);
        } else if (EgauxSansCasse(nom, "CARTEG")) {
            // The map reader uses its own values and moves past its own closing line.
            LitCarteKyx(LeFichier, N, *chromosome);
        } else if (EgauxSansCasse(nom, "SP")) {
            LitValeursOuverture(t, nom.size(), v);
            PoseEspece(v, chromosome->Espece);
            ++N;
        } else {
            // Also steps over the "</S>" that the structure reader leaves behind, since a closing
            // line opens no element.
            ++N;
        }
    }
    // Passes the closing line. If the document ended without one, N becomes one more than the
    // number of lines, which the readers' bounds tests allow for.
    ++N;
    return chromosome;
}

// Reads a karyotype and its chromosomes without opening a sheet, so it also serves for the
// karyotype inside an individual.
TCaryotype *LitCaryotype(const LignesKyx &LeFichier, std::size_t &N, DonneesKyx &Donnees, LectureKyx &lecture)
{
    ValeursLigne &v = lecture.Valeurs;
    if (N >= LeFichier.size() || !LitValeursCode("Caryo", LeFichier[N], v)) {
        ++N;
        return nullptr;
    }
    TCaryotype *k = Donnees.NouveauCaryotype();
    k->Comparaison = false;
    k->Nom.assign(Vue(v, 0));
    k->FormuleChrom.assign(Vue(v, 1));
    k->CaryoEspece = v.size() > 2 && EgauxSansCasse(TrimVue(v[2]), "ESPECE");
    // A missing fourth value means true, unlike the third, whose absence means false; a fourth
    // value that is present but different gives false.
    k->EspeceDiploide = v.size() <= 3 || EgauxSansCasse(TrimVue(v[3]), "ESPECEDIPLOIDE");
    k->TypeDetSexe = v.size() > 4 ? LitTypeDetSexe(v[4]) : ts00;
    const std::string_view lettre = v.size() > 5 ? TrimVue(v[5]) : std::string_view();
    // A space stands for a letter not given, and DeduitDetSexe tests for it.
    k->ChromSexDet = lettre.empty() ? ' ' : MajusculeAscii(lettre[0]);
    ++N;
    while (N < LeFichier.size()) {
        const std::string_view ligne = LeFichier[N];
        const std::string_view t = TrimVue(ligne);
        if (EstFermeture(t, "</CARYO>"))
            break;
        const std::string_view nom = NomElement(t);
        if (EgauxSansCasse(nom, "SP")) {
            LitValeursOuverture(t, nom.size(), v);
            PoseEspece(v, k->Espece);
            ++N;
        } else if (EgauxSansCasse(nom, "CH")) {
            LitChromosome(LeFichier, N, Donnees, k, lecture);
        } else {
            ++N;
        }
    }
    ++N;
    // Must wait until the chromosomes are read, as their letters decide the sex system.
    DeduitDetSexe(*k);
    return k;
}

// Adds the sheet to LitCaryotype. Without an opener, or when the karyotype calls for no sheet, the
// name read from the document is kept.
TCaryotype *LireCaryotype(const LignesKyx &LeFichier, std::size_t &N, DonneesKyx &Donnees,
                          OuvreurFeuilles *Ouvreur, LectureKyx &lecture)
{
    TCaryotype *k = LitCaryotype(LeFichier, N, Donnees, lecture);
    if (!k || !Ouvreur)
        return k;
    const FeuilleKyx feuille = FeuilleDuCaryotype(*k);
    if (feuille.Sorte == SorteFeuilleKyx::Aucune)
        return k;
    // Set before the sheet opens, so the opener receives a karyotype that already bears its title.
    k->Nom = feuille.Titre;
    if (feuille.Sorte == SorteFeuilleKyx::Schemas)
        Ouvreur->OuvreSchemas(*k, feuille.AvecCartes, feuille.Titre);
    else
        Ouvreur->OuvreCartes(*k, feuille.Titre);
    return k;
}

// Reads an individual and its child lines, and stops on the closing line without passing it; the
// document loop then steps over it as an unrecognised line.
void LitIndividu(const LignesKyx &LeFichier, std::size_t &N, DonneesKyx &Donnees, LectureKyx &lecture)
{
    ValeursLigne &v = lecture.Valeurs;
    if (N >= LeFichier.size() || !LitValeursCode("Indiv", LeFichier[N], v)) {
        ++N;
        return;
    }
    TIndividu *individu = Donnees.NouvelIndividu();
    individu->Nom.assign(Vue(v, 0));
    individu->Sexe = v.size() > 1 ? LeSexe(v[1]) : smIndet;
    const std::int32_t age = v.size() > 2 ? EntierOu(v[2], 0) : 0;
    // An age outside 0 to 65535 becomes 0; a plain cast would turn 70000 into 4464.
    individu->Age =
        (age >= 0 && age <= std::numeric_limits<std::uint16_t>::max()) ? static_cast<std::uint16_t>(age) : 0;
    ++N;
    while (N < LeFichier.size()) {
        const std::string_view ligne = LeFichier[N];
        const std::string_view t = TrimVue(ligne);
        if (EstFermeture(t, "</INDIV>"))
            break;
        const std::string_view nom = NomElement(t);
        if (EgauxSansCasse(nom, "NOMBRE")) {
            // A line without a readable value counts as one individual, not none.
            individu->Nombre = LitValeursOuverture(t, nom.size(), v) ? EntierOu(v[0], 1) : 1;
            ++N;
        } else if (EgauxSansCasse(nom, "DESCRIPTION")) {
            individu->Description.assign(LitValeursOuverture(t, nom.size(), v) ? v[0] : std::string_view());
            ++N;
        } else if (EgauxSansCasse(nom, "SP")) {
            LitValeursOuverture(t, nom.size(), v);
            PoseEspece(v, individu->Espece);
            ++N;
        } else if (EgauxSansCasse(nom, "LOCGEO")) {
            LitValeursOuverture(t, nom.size(), v);
            individu->LocalisationGeo = Localisation(v, lecture.Symbole);
            ++N;
        } else if (EgauxSansCasse(nom, "CARYO")) {
            // A karyotype that can't be read leaves the field alone. With several, the last one
            // read is kept here, and the earlier ones stay in the store.
            if (TCaryotype *k = LitCaryotype(LeFichier, N, Donnees, lecture))
                individu->Caryotype = k;
        } else {
            ++N;
        }
    }
}

} // namespace

void LitStructureKyx(const LignesKyx &LeFichier, std::size_t &N, TChromosome &LeChromosome)
{
    LectureKyx lecture;
    LitStructure(LeFichier, N, LeChromosome, lecture);
}

// Takes exactly one line, whether or not it is a species, so the caller's index moves on in both
// cases.
TEspece LitEspeceKyx(const LignesKyx &LeFichier, std::size_t &N)
{
    TEspece espece;
    ValeursLigne v;
    if (N < LeFichier.size())
        LitValeursCode("Sp", LeFichier[N], v); // no values when the line is no species
    PoseEspece(v, espece);
    ++N;
    return espece;
}

TLocGeo LitLocalisationKyx(const LignesKyx &LeFichier, std::size_t &N)
{
    ValeursLigne v;
    if (N < LeFichier.size())
        LitValeursCode("LocGeo", LeFichier[N], v);
    ++N;
    return Localisation(v, SymbDec());
}

TChromosome *LitChromosomeKyx(const LignesKyx &LeFichier, std::size_t &N, DonneesKyx &Donnees,
                              TCaryotype *LeCaryotype)
{
    LectureKyx lecture;
    return LitChromosome(LeFichier, N, Donnees, LeCaryotype, lecture);
}

TCaryotype *LitCaryotypeKyx(const LignesKyx &LeFichier, std::size_t &N, DonneesKyx &Donnees)
{
    LectureKyx lecture;
    return LitCaryotype(LeFichier, N, Donnees, lecture);
}

TCaryotype *LireCaryotypeKyx(const LignesKyx &LeFichier, std::size_t &N, DonneesKyx &Donnees,
                             OuvreurFeuilles *Ouvreur)
{
    LectureKyx lecture;
    return LireCaryotype(LeFichier, N, Donnees, Ouvreur, lecture);
}

void LitIndividuKyx(const LignesKyx &LeFichier, std::size_t &N, DonneesKyx &Donnees)
{
    LectureKyx lecture;
    LitIndividu(LeFichier, N, Donnees, lecture);
}

// Runs the document loop and reports the top-level karyotypes. Individuals and single chromosomes
// are found only through the store, and a karyotype inside an individual is not in the returned
// list.
DocumentKyxLu LitDocumentKyx(const LignesKyx &LeFichier, DonneesKyx &Donnees, OuvreurFeuilles *Ouvreur,
                             const std::string &NomDocument)
{
    DocumentKyxLu lu;
    // The declaration line is never read, but a document written without it starts with its root.
    lu.ElementDocument = !LeFichier.empty() && EstRacine(LeFichier[0]);
    LectureKyx lecture;
    try {
        std::size_t N = 1;
        while (N < LeFichier.size()) {
            const std::string_view ligne = LeFichier[N];
            const std::string_view t = TrimVue(ligne);
            if (EstFermeture(t, "</XKYX>"))
                break;
            const std::string_view nom = NomElement(t);
            if (EgauxSansCasse(nom, "INDIV")) {
                lu.ElementDocument = true;
                LitIndividu(LeFichier, N, Donnees, lecture);
            } else if (EgauxSansCasse(nom, "CARYO")) {
                // Set before the reading, so a karyotype line that yields nothing still marks the
                // file as a document.
                lu.ElementDocument = true;
                if (TCaryotype *k = LireCaryotype(LeFichier, N, Donnees, Ouvreur, lecture))
                    lu.CaryotypesPrincipaux.push_back(k);
            } else if (EgauxSansCasse(nom, "CH")) {
                lu.ElementDocument = true;
                LitChromosome(LeFichier, N, Donnees, nullptr, lecture);
            } else {
                // Accepts a root on a later line too, and never clears a mark already set.
                lu.ElementDocument = lu.ElementDocument || EstRacine(ligne);
                ++N;
            }
        }
    } catch (const ErreurDocumentKyx &e) {
        // An error that already names a file, or a caller that gave no name, leaves nothing to
        // add, so the error goes on unchanged.
        if (!e.Fichier().empty() || NomDocument.empty())
            throw;
        // Only the name is new; the line and the detail are those of the element reader.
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
