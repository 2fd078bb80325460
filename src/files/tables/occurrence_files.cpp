/*
 * Reads observations of species at places and gathers those of the same species at the same
 * latitude and longitude into one individual with a count. LitFichierOccurrences settles the
 * layout, and the reader chosen hands each usable line to Regroupement, which builds the
 * individuals of an IndividusLus without touching any store. AppliqueIndividus then moves them
 * into a DonneesKyx through GroupementGeo, which merges them with the individuals already there.
 * Both groupers use a hash table with open addressing whose size is a power of two and which is
 * kept at most half full: the masks and the end of every search depend on it.
 */
#include "files/tables/occurrence_files.h"

#include "biology/naming.h"
#include "biology/numbers.h"
#include "biology/store.h"
#include "biology/text_utils.h"
#include "files/document/document_error.h"
#include "files/tables/fields.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace caryo {

namespace {

// Each name is preceded by its length, so that no two different species give the same key.
void AjouteNomACle(std::string &Cle, std::string_view Nom)
{
    // Without the length, "ab" then "c" would give the same bytes as "a" then "bc".
    const auto taille = static_cast<std::uint32_t>(Nom.size());
    Cle.append(reinterpret_cast<const char *>(&taille), sizeof taille);
    Cle.append(Nom);
}

// Positions are compared exactly: the key holds their bits, with -0 made 0 (they are equal). NaN equals
// nothing and has no key.
bool AjouteLieuACle(std::string &Cle, const TLocGeo &Lieu)
{
    // Refused before a byte is added, so the key still holds the species alone. The altitude takes
    // no part in the comparison.
    if (std::isnan(Lieu.Latitude) || std::isnan(Lieu.Longitude))
        return false;
    for (Real v : {Lieu.Latitude, Lieu.Longitude}) {
        if (v == 0)
            v = 0;
        char octets[sizeof v];
        std::memcpy(octets, &v, sizeof v);
        Cle.append(octets, sizeof v);
    }
    return true;
}

// The species comes first in the key, so that its leading bytes can serve by themselves as the key
// of the species.
void AjouteCleEspece(std::string &Cle, const TEspece &Espece)
{
    for (const std::string *nom :
         {&Espece.Genre.str(), &Espece.Espece.str(), &Espece.SousEspece.str(), &Espece.Variete.str()})
        AjouteNomACle(Cle, *nom);
}

} // namespace

GroupementGeo::GroupementGeo(DonneesKyx &Donnees, std::size_t Attendues) : donnees_(Donnees)
{
    // Room for the individuals there and for as many new ones as observations announced, at most half full:
    // the table is not laid out again as it fills.
    std::size_t taille = 1024;
    // Doubling from 1024 keeps a power of two: 3000 individuals with none announced need 6000
    // cases and get 8192.
    while (taille < 2 * (Donnees.LesIndividus.size() + Attendues))
        taille *= 2;
    cases_.resize(taille);
    for (const auto &individu : Donnees.LesIndividus)
        if (individu)
            Indexe(individu.get());
}

// Leaves the key in cle_, where the callers read its first LongueurEspece bytes after this
// returns; another call in between would overwrite them. LongueurEspece is set even when the
// result is false, but Hache is not.
bool GroupementGeo::Cle(const TEspece &Espece, const TLocGeo &Lieu, std::size_t &Hache,
                        std::size_t &LongueurEspece)
{
    cle_.clear();
    AjouteCleEspece(cle_, Espece);
    LongueurEspece = cle_.size();
    if (!AjouteLieuACle(cle_, Lieu))
        return false;
    Hache = std::hash<std::string_view>{}(cle_);
    return true;
}

TIndividu *GroupementGeo::Trouve(const TEspece &Espece, const TLocGeo &Lieu, std::size_t Hache) const
{
    const std::size_t masque = cases_.size() - 1;
    // The search starts at the case the hash points to and goes on, wrapping round, until an empty
    // one, which proves that the individual is not there. That holds because cases are never
    // emptied one by one. The stored hash spares most full comparisons, and the names and position
    // still decide, since different keys may share a hash.
    for (std::size_t k = Hache & masque; cases_[k].Individu; k = (k + 1) & masque)
        if (cases_[k].Hache == Hache && EstLaMemeEspece(cases_[k].Individu->Espece, Espece) &&
            EstALaMemePosition(cases_[k].Individu->LocalisationGeo, Lieu))
            return cases_[k].Individu;
    return nullptr;
}

// Adds without looking for an equal individual: the caller must have searched first.
void GroupementGeo::Range(TIndividu *Individu, std::size_t Hache)
{
    // The new entry is counted in advance: a table of 1024 cases takes 512 individuals and doubles
    // for the 513th.
    if (2 * (occupees_ + 1) > cases_.size()) {
        std::vector<Case> anciennes(2 * cases_.size());
        anciennes.swap(cases_);
        const std::size_t masque = cases_.size() - 1;
        for (const Case &c : anciennes)
            if (c.Individu) {
                // Each case is placed again from its stored hash, because the wider mask can send
                // it elsewhere; no key is rebuilt.
                std::size_t k = c.Hache & masque;
                while (cases_[k].Individu)
                    k = (k + 1) & masque;
                cases_[k] = c;
            }
    }
    const std::size_t masque = cases_.size() - 1;
    std::size_t k = Hache & masque;
    while (cases_[k].Individu)
        k = (k + 1) & masque;
    cases_[k] = {Hache, Individu};
    ++occupees_;
}

// Records an individual the store already has. If the store holds several equal ones, they all
// stay in it, but later observations are added to the first.
void GroupementGeo::Indexe(TIndividu *Individu)
{
    std::size_t hache = 0, espece = 0;
    const bool groupable = Cle(Individu->Espece, Individu->LocalisationGeo, hache, espece);
    if (groupable && !Trouve(Individu->Espece, Individu->LocalisationGeo, hache))
        Range(Individu, hache); // keeps the first
    // The species is recorded even when the position is NaN and the individual itself cannot be
    // indexed.
    const std::string_view cleEspece(cle_.data(), espece);
    if (especes_.find(cleEspece) == especes_.end())
        especes_.emplace(cleEspece);
}

// Adds Nombre to the equal individual if there is one, which keeps its own description and
// altitude; otherwise creates an individual in the store. The receiver hears of a new species
// before its first individual, and of an individual once it is filled in. Merging into an existing
// one sends no notice.
GroupementGeo::Resultat GroupementGeo::Ajoute(const TEspece &Espece, const TLocGeo &Lieu,
                                              std::string_view Description, RecepteurImportGeo *Recepteur,
                                              std::int32_t Nombre)
{
    Resultat r;
    std::size_t hache = 0, espece = 0;
    const bool groupable = Cle(Espece, Lieu, hache, espece);
    // Decided before anything is added. A new species cannot have an indexed individual, so the
    // search below is skipped for it.
    r.EspeceNouvelle = especes_.find(std::string_view(cle_.data(), espece)) == especes_.end();
    if (groupable && !r.EspeceNouvelle)
        if (TIndividu *trouve = Trouve(Espece, Lieu, hache)) {
            trouve->Nombre += Nombre;
            r.Individu = trouve;
            return r;
        }
    if (r.EspeceNouvelle && Recepteur)
        Recepteur->EspeceNouvelle(Espece);
    TIndividu *individu = donnees_.NouvelIndividu();
    individu->Espece = Espece;
    individu->LocalisationGeo = Lieu;
    individu->Description = std::string(Description);
    individu->Nombre = Nombre;
    if (groupable)
        Range(individu, hache); // nothing equal is indexed: the look-up above found none
    if (r.EspeceNouvelle)
        especes_.emplace(std::string_view(cle_.data(), espece));
    r.Individu = individu;
    r.Nouveau = true;
    if (Recepteur)
        Recepteur->IndividuNouveau(*individu);
    return r;
}

// Same course as Ajoute for an individual already built, which must not be null. If it is merged,
// its count is passed on and the object is destroyed on return; otherwise the store becomes its
// owner. With Distinct the individual is not indexed, so a later equal one would not find it: the
// caller vouches that none will come.
GroupementGeo::Resultat GroupementGeo::Prend(std::unique_ptr<TIndividu> Individu,
                                             RecepteurImportGeo *Recepteur, bool Distinct)
{
    Resultat r;
    std::size_t hache = 0, espece = 0;
    const bool groupable = Cle(Individu->Espece, Individu->LocalisationGeo, hache, espece);
    r.EspeceNouvelle = especes_.find(std::string_view(cle_.data(), espece)) == especes_.end();
    if (groupable && !r.EspeceNouvelle && occupees_ > 0)
        if (TIndividu *trouve = Trouve(Individu->Espece, Individu->LocalisationGeo, hache)) {
            trouve->Nombre += Individu->Nombre;
            r.Individu = trouve;
            return r;
        }
    if (r.EspeceNouvelle && Recepteur)
        Recepteur->EspeceNouvelle(Individu->Espece);
    // The plain pointer is taken before the move below leaves Individu null.
    r.Individu = Individu.get();
    r.Nouveau = true;
    donnees_.LesIndividus.push_back(std::move(Individu));
    if (!Distinct && groupable)
        Range(r.Individu, hache);
    if (r.EspeceNouvelle)
        especes_.emplace(std::string_view(cle_.data(), espece));
    if (Recepteur)
        Recepteur->IndividuNouveau(*r.Individu);
    return r;
}

// The fields are, in order, genus, species, subspecies, variety, description, latitude and
// longitude; further ones are ignored. The names are trimmed, the description is kept as it
// stands. An empty line has no field and is refused like a short one.
ObservationGeo LitObservationGeo(std::string_view Ligne, const std::string &NomFichier, std::size_t NumLigne)
{
    std::vector<std::string_view> champs;
    DecrypteLigne2(Ligne, "\t", champs);
    if (champs.size() < 7)
        throw ErreurDocumentKyx(NomFichier, NumLigne,
                                "il faut sept champs séparés par des tabulations, la ligne en a " +
                                    std::to_string(champs.size()));
    ObservationGeo o;
    o.Espece.Genre = TrimVue(champs[0]);
    o.Espece.Espece = TrimVue(champs[1]);
    o.Espece.SousEspece = TrimVue(champs[2]);
    o.Espece.Variete = TrimVue(champs[3]);
    o.Description = champs[4];
    o.Lieu.Latitude = StrToReel(champs[5]);
    o.Lieu.Longitude = StrToReel(champs[6]);
    o.Lieu.Altitude = 0;
    return o;
}

namespace {

// The names as the species record stores them: trimmed, and cut to its 30 bytes.
std::string_view NomStocke(std::string_view Nom)
{
    Nom = TrimVue(Nom);
    // Trimming comes first, so that leading blanks do not use up the 30 bytes. The cut must be
    // made before grouping: Ajoute compares these names with those stored in the individuals, and
    // a longer name would never equal its stored form.
    return Nom.substr(0, LongueurCoupee(Nom, 30));
}

// The observations of a file grouped among themselves, before any store sees them. The index holds only a
// hash and a number per individual: a million different places cost no more than their individuals.
class Regroupement
{
public:
    explicit Regroupement(IndividusLus &Lus) : lus_(Lus), cases_(1024) {}

    // The names as they stand in the file: they are trimmed and cut as the species record cuts them.
    void Ajoute(std::string_view Genre, std::string_view Espece, std::string_view SousEspece,
                std::string_view Variete, const TLocGeo &Lieu, std::string_view Description,
                std::int32_t Nombre)
    {
        // Counts every observation handed over, including those that join an existing individual.
        ++lus_.Observations;
        const std::string_view noms[] = {NomStocke(Genre), NomStocke(Espece), NomStocke(SousEspece),
                                         NomStocke(Variete)};
        cle_.clear();
        for (std::string_view nom : noms)
            AjouteNomACle(cle_, nom);
        // NaN equals nothing: such an observation is an individual of its own.
        const bool groupable = AjouteLieuACle(cle_, Lieu);
        const std::size_t hache = std::hash<std::string_view>{}(cle_);
        if (groupable)
            for (std::size_t k = hache & (cases_.size() - 1); cases_[k].Numero;
                 k = (k + 1) & (cases_.size() - 1))
                if (cases_[k].Hache == hache) {
                    // Numero counts from 1, hence the subtraction. An equal hash is not enough:
                    // the four names and both coordinates are compared before the counts are
                    // added.
                    TIndividu &individu = *lus_.Individus[cases_[k].Numero - 1];
                    if (individu.Espece.Genre == noms[0] && individu.Espece.Espece == noms[1] &&
                        individu.Espece.SousEspece == noms[2] && individu.Espece.Variete == noms[3] &&
                        individu.LocalisationGeo.Latitude == Lieu.Latitude &&
                        individu.LocalisationGeo.Longitude == Lieu.Longitude) {
                        // Counts beyond what the record holds stay at its largest value.
                        individu.Nombre = static_cast<std::int32_t>(
                            std::min<std::int64_t>(std::int64_t{individu.Nombre} + Nombre, INT32_MAX));
                        return;
                    }
                }
        // The first observation of a group gives the individual its description and altitude.
        auto individu = std::make_unique<TIndividu>();
        individu->Espece.Genre = noms[0];
        individu->Espece.Espece = noms[1];
        individu->Espece.SousEspece = noms[2];
        individu->Espece.Variete = noms[3];
        individu->LocalisationGeo = Lieu;
        individu->Description = std::string(Description);
        individu->Nombre = Nombre;
        // Added to the list before it is indexed, so that the size of the list is its number
        // counted from 1.
        lus_.Individus.push_back(std::move(individu));
        if (groupable)
            Indexe(hache, lus_.Individus.size());
    }

private:
    struct Case
    {
        std::size_t Hache = 0;
        std::size_t Numero = 0; // of the individual, from 1; 0 for an empty case
    };

    void Indexe(std::size_t Hache, std::size_t Numero)
    {
        // The new individual is counted before the test, and the older ones are placed again
        // before it; the table thus keeps the empty cases that end a search.
        if (2 * ++occupees_ > cases_.size()) {
            std::vector<Case> anciennes(cases_.size() * 2);
            anciennes.swap(cases_);
            for (const Case &c : anciennes)
                if (c.Numero)
                    Place(c);
        }
        Place({Hache, Numero});
    }
    // Takes the first empty case from the one the hash points to, with no check for an equal
    // entry.
    void Place(const Case &C)
    {
        std::size_t k = C.Hache & (cases_.size() - 1);
        while (cases_[k].Numero)
            k = (k + 1) & (cases_.size() - 1);
        cases_[k] = C;
    }

    // Held by reference: the result must outlive this object.
    IndividusLus &lus_;
    std::string cle_;         // reused from row to row
    std::vector<Case> cases_; // open addressing, a power of two
    std::size_t occupees_ = 0;
};

// The columns of a header, found by their names.
struct Colonnes
{
    // The largest possible index lies beyond any row, so asking for the field of an absent column
    // gives an empty text without a separate test.
    static constexpr std::size_t Aucune = static_cast<std::size_t>(-1);
    std::size_t Latitude = Aucune, Longitude = Aucune;
    std::size_t Espece = Aucune, Genre = Aucune, Epithete = Aucune, NomScientifique = Aucune;
    std::size_t Infraspecifique = Aucune, Rang = Aucune, SousEspece = Aucune, Variete = Aucune;
    std::size_t Localite = Aucune, Nombre = Aucune;

    // Absent columns are skipped, as Aucune would otherwise be the maximum. The result, plus one,
    // is the number of fields a row needs to be cut into.
    std::size_t Derniere() const
    {
        std::size_t d = 0;
        for (std::size_t c : {Latitude, Longitude, Espece, Genre, Epithete, NomScientifique, Infraspecifique,
                              Rang, SousEspece, Variete, Localite, Nombre})
            if (c != Aucune)
                d = std::max(d, c);
        return d;
    }
};

// Candidates are tried in order and the first found wins, wherever it stands: a header with "lat"
// in column 0 and "decimalLatitude" in column 5 gives 5. A column with no match stays at Aucune.
Colonnes TrouveColonnes(const std::vector<std::string> &Noms)
{
    Colonnes c;
    const auto cherche = [&Noms](std::size_t &Colonne, std::initializer_list<std::string_view> Candidats) {
        for (std::string_view candidat : Candidats)
            for (std::size_t j = 0; j < Noms.size(); ++j)
                if (EgauxSansCasse(Noms[j], candidat)) {
                    Colonne = j;
                    return;
                }
    };
    cherche(c.Latitude, {"decimalLatitude", "latitude", "lat"});
    cherche(c.Longitude, {"decimalLongitude", "longitude", "lon", "lng", "long"});
    cherche(c.Espece, {"species", "espece", "espèce", "taxon"});
    cherche(c.Genre, {"genus", "genre"});
    cherche(c.Epithete, {"specificEpithet"});
    cherche(c.NomScientifique, {"scientificName"});
    cherche(c.Infraspecifique, {"infraspecificEpithet"});
    cherche(c.Rang, {"taxonRank"});
    cherche(c.SousEspece, {"subspecies", "sousespece", "sous-espèce"});
    cherche(c.Variete, {"variety", "variete", "variété"});
    cherche(c.Localite, {"locality", "localite", "localité", "description"});
    cherche(c.Nombre, {"individualCount"});
    return c;
}

// "Quercus laurina" or "Quercus laurina Trel.": the genus and, when the second word is not an author's
// name, the epithet; a hybrid's epithet keeps its sign ("Quercus x undulata" or "Quercus × undulata").
void CoupeBinome(std::string_view Nom, std::string_view &Genre, std::string_view &Epithete)
{
    Nom = TrimVue(Nom);
    const std::size_t espace = Nom.find(' ');
    // With no space, espace is npos and the whole name becomes the genus.
    Genre = Nom.substr(0, espace);
    Epithete = {};
    if (espace == std::string_view::npos)
        return;
    const std::string_view reste = TrimVue(Nom.substr(espace + 1));
    std::size_t fin = reste.find(' ');
    const std::string_view mot = reste.substr(0, fin);
    if ((mot == "x" || mot == "\u00d7") && fin != std::string_view::npos) {
        // The epithet runs from the sign to the end of the next word: in "x undulata Torr." that
        // word starts at 2 and ends at 10, which gives "x undulata". Since reste is trimmed, a
        // word does follow the blank.
        const std::size_t suite = reste.find_first_not_of(' ', fin);
        fin = reste.find(' ', suite);
        Epithete = reste.substr(0, fin);
        return;
    }
    // An initial from a to z marks an epithet: "Quercus Trel." leaves it empty.
    if (!mot.empty() && mot[0] >= 'a' && mot[0] <= 'z')
        Epithete = mot;
}

// A place on the Earth: latitude within -90 to 90, longitude within -180 to 180.
bool LieuPossible(const TLocGeo &Lieu)
{
    // A NaN fails both comparisons and is refused too.
    return std::fabs(Lieu.Latitude) <= 90 && std::fabs(Lieu.Longitude) <= 180;
}

// Reads a table whose header names its columns, in any order. A row without usable coordinates is
// counted and skipped rather than stopping the reading; a header lacking the latitude, the
// longitude or every species column refuses the file.
IndividusLus LitOccurrencesNommees(SourceLignes &Source, DispositionTable Disposition)
{
    IndividusLus lus;
    lus.Disposition = Disposition;
    std::string_view ligne;
    if (!Source.Suivante(ligne))
        return lus;
    const char separateur = SeparateurProbable(ligne);
    std::vector<std::string> noms;
    DecoupeCsv(ligne, separateur, noms);
    const Colonnes c = TrouveColonnes(noms);
    if (c.Latitude == Colonnes::Aucune || c.Longitude == Colonnes::Aucune ||
        (c.Espece == Colonnes::Aucune && c.Genre == Colonnes::Aucune &&
         c.NomScientifique == Colonnes::Aucune))
        throw ErreurFormatTable(
            Source.NomFichier(), 1,
            "l'en-tête doit nommer les colonnes de la latitude (decimalLatitude ou latitude), "
            "de la longitude (decimalLongitude ou longitude) et de l'espèce (species, genus "
            "ou scientificName)");
    const std::size_t utiles = c.Derniere() + 1;
    Regroupement groupes(lus);
    std::vector<std::string_view> champs;
    std::vector<std::string> champsCsv;
    // A row shorter than the header gives empty fields instead of an error.
    const auto champ = [&champs](std::size_t Colonne) {
        return Colonne < champs.size() ? champs[Colonne] : std::string_view();
    };
    while (Source.Suivante(ligne)) {
        if (TrimVue(ligne).empty())
            continue;
        // These are views, into ligne for TABs and into champsCsv otherwise; neither may change
        // until Ajoute has used them at the end of the turn.
        champs.clear();
        if (separateur == '\t') {
            // Only the fields up to the last column used are cut.
            std::size_t debut = 0;
            while (champs.size() < utiles) {
                const std::size_t fin = ligne.find('\t', debut);
                // The last field cut stops at the next TAB, not at the end of the line. Quotes
                // have no special meaning in these rows.
                champs.push_back(ligne.substr(debut, fin == std::string_view::npos ? fin : fin - debut));
                if (fin == std::string_view::npos)
                    break;
                debut = fin + 1;
            }
        } else {
            DecoupeCsv(ligne, separateur, champsCsv);
            for (const std::string &s : champsCsv)
                champs.push_back(s);
        }
        const std::string_view latitude = TrimVue(champ(c.Latitude)), longitude = TrimVue(champ(c.Longitude));
        // Checked as numbers before conversion, so a blank or wordy coordinate counts as missing.
        if (!EstNombre(latitude) || !EstNombre(longitude)) {
            ++lus.SansCoordonnees;
            continue;
        }
        TLocGeo lieu;
        lieu.Latitude = StrToReel(latitude);
        lieu.Longitude = StrToReel(longitude);
        lieu.Altitude = 0;
        if (!LieuPossible(lieu)) {
            ++lus.SansCoordonnees;
            continue;
        }

        std::string_view genre, epithete, sousEspece, variete;
        if (const std::string_view espece = TrimVue(champ(c.Espece)); !espece.empty()) {
            // A species column holds the binomial, or the epithet alone beside a genus column.
            if (espece.find(' ') == std::string_view::npos && !TrimVue(champ(c.Genre)).empty()) {
                // With "laurina" beside a genus "Quercus", the two columns are joined; "Quercus
                // laurina" in the species column is cut by CoupeBinome even if a genus column
                // exists.
                genre = champ(c.Genre);
                epithete = espece;
            } else {
                CoupeBinome(espece, genre, epithete);
            }
        } else if (!TrimVue(champ(c.Genre)).empty()) {
            genre = champ(c.Genre);
            epithete = champ(c.Epithete);
        } else {
            // The scientific name is the last resort, used when both the species and the genus are
            // blank in this row.
            CoupeBinome(champ(c.NomScientifique), genre, epithete);
        }
        if (const std::string_view infra = TrimVue(champ(c.Infraspecifique)); !infra.empty()) {
            // The rank says where the name goes: a variety rank to variete, a form rank nowhere,
            // so that the row joins its species, and any other rank, even a blank one, to
            // sousEspece. The subspecies and variety columns are read when this epithet is blank.
            const std::string rang = Majuscules(TrimVue(champ(c.Rang)));
            if (rang == "VARIETY" || rang == "VAR." || rang == "VAR" || rang == "VARIETAS")
                variete = infra;
            else if (rang != "FORM" && rang != "FORMA" && rang != "F.")
                sousEspece = infra;
        } else {
            sousEspece = champ(c.SousEspece);
            variete = champ(c.Variete);
        }
        std::int32_t nombre = 1;
        if (const std::string_view n = TrimVue(champ(c.Nombre)); !n.empty()) {
            std::int32_t v = 0;
            const auto [fin, erreur] = std::from_chars(n.data(), n.data() + n.size(), v);
            // The whole field must be a positive integer that fits: "3" counts 3, while "0", "3.5"
            // or a number too large leaves the count at 1.
            if (erreur == std::errc() && fin == n.data() + n.size() && v > 0)
                nombre = v;
        }
        groupes.Ajoute(genre, epithete, sousEspece, variete, lieu, champ(c.Localite), nombre);
    }
    return lus;
}

} // namespace

// Reads Caryo's own table, where each line after the title is one observation. An impossible place
// is counted and skipped, but a line that does not fit stops the reading, and the individuals
// grouped so far are returned with the error.
IndividusLus LitTableGeo(SourceLignes &Source)
{
    IndividusLus lus;
    lus.Disposition = DispositionTable::TableGeo;
    Regroupement groupes(lus);
    std::string_view ligne;
    if (!Source.Suivante(ligne))
        return lus; // the title line is not read
    try {
        while (Source.Suivante(ligne)) {
            const ObservationGeo o = LitObservationGeo(ligne, Source.NomFichier(), Source.NumeroLigne());
            if (!LieuPossible(o.Lieu)) {
                ++lus.SansCoordonnees;
                continue;
            }
            groupes.Ajoute(o.Espece.Genre.str(), o.Espece.Espece.str(), o.Espece.SousEspece.str(),
                           o.Espece.Variete.str(), o.Lieu, o.Description, 1);
        }
    } catch (const ErreurDocumentKyx &) {
        lus.Erreur = std::current_exception();
    }
    return lus;
}

IndividusLus LitOccurrences(SourceLignes &Source, DispositionTable Disposition)
{
    IndividusLus lus;
    switch (Disposition) {
    case DispositionTable::Gbif:
    case DispositionTable::DarwinCore:
    case DispositionTable::OccurrencesCsv:
        // The three layouts share one reader, which finds its way by the column names; Disposition
        // is merely recorded in the result.
        lus = LitOccurrencesNommees(Source, Disposition);
        break;
    default:
        lus = LitTableGeo(Source);
        break;
    }
    lus.Remarques = Source.Remarques();
    return lus;
}

IndividusLus LitFichierOccurrences(const std::string &NomFichier, std::optional<DispositionTable> Disposition,
                                   SuiviLecture *Suivi)
{
    const std::unique_ptr<SourceLignes> source = SourceLignes::DepuisFichier(NomFichier);
    // Attached before the first line is read, so that recognising the layout is followed too.
    source->Suivre(Suivi);
    return LitFichierOccurrences(*source, Disposition);
}

IndividusLus LitFichierOccurrences(SourceLignes &Source, std::optional<DispositionTable> Disposition)
{
    IndividusLus lus;
    try {
        lus = LitOccurrences(Source, DispositionALire(Source, SorteTable::Occurrences, Disposition));
    } catch (const std::bad_alloc &) {
        throw ErreurDocumentKyx(Source.NomFichier(), Source.NumeroLigne(),
                                "mémoire insuffisante pour le lire");
    }
    // A file without a single observation gives nothing to show: it is refused as an empty band file is.
    if (!lus.Erreur && lus.Individus.empty()) {
        // Reached when no error was kept: a table stopped by a bad line goes back to the caller
        // with its Erreur, even if empty. The rows skipped for their coordinates are added to the
        // message, as they may explain the lack.
        std::string message =
            "« " + Source.NomFichier() + " » ne contient aucune ligne d'occurrence utilisable";
        if (lus.SansCoordonnees > 0)
            message += " (" + std::to_string(lus.SansCoordonnees) +
                       (lus.SansCoordonnees == 1 ? " ligne sans coordonnées)" : " lignes sans coordonnées)");
        throw ErreurFichierTable(message);
    }
    return lus;
}

void AppliqueIndividus(IndividusLus &Lus, DonneesKyx &Donnees, RecepteurImportGeo *Recepteur)
{
    // The individuals read are distinct among themselves: each joins one the store had, or the store.
    GroupementGeo groupement(Donnees);
    // Room is made for the case where nothing merges. The index holds pointers to the individuals,
    // not places in this list, so it stays valid as the list grows.
    Donnees.LesIndividus.reserve(Donnees.LesIndividus.size() + Lus.Individus.size());
    // Passing true for Distinct leaves the new ones out of the index, which then does not grow
    // with the import.
    for (std::unique_ptr<TIndividu> &individu : Lus.Individus)
        groupement.Prend(std::move(individu), Recepteur, true);
    // The pointers left behind are null after the moves; clearing the list keeps anyone from
    // following them.
    Lus.Individus.clear();
}

} // namespace caryo
