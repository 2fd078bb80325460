#pragma once
// Occurrence files read into individuals, in standard C++: Caryo's own geographic table and the files the
// field publishes (GBIF simple download, Darwin Core occurrence core, CSV or TSV with latitude, longitude and
// species columns). Observations of one taxon at exactly one place are one individual, counted as often; the
// files stream, so that a million rows cost memory for the individuals only. The individuals are grouped
// apart from any store first, then given to the store as the observations would have come one by one.
#include "biology/individual.h"
#include "biology/taxon.h"
#include "files/tables/table_formats.h"
#include "files/tables/text_source.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace caryo {

class DonneesKyx;

// What the workspace does as the individuals arrive (the geographic sheet adds species to its map and menus).
class RecepteurImportGeo
{
public:
    virtual ~RecepteurImportGeo() = default;
    // A species that no individual of the store had before this line; called before IndividuNouveau.
    virtual void EspeceNouvelle(const TEspece &) {}
    // An individual created for this line, already in the store.
    virtual void IndividuNouveau(TIndividu &) {}
};

// Groups observations into the individuals of a store: the first individual of the same species at the
// same position takes the observation. Indexes the store's individuals once, so each observation costs one
// look-up; only the grouping may add individuals to the store while it lives.
class GroupementGeo
{
public:
    // Attendues: how many observations are coming, when it is known (a table's lines), 0 otherwise.
    explicit GroupementGeo(DonneesKyx &Donnees, std::size_t Attendues = 0);

    struct Resultat
    {
        TIndividu *Individu = nullptr; // the individual that took the observation
        bool Nouveau = false;          // created for it
        bool EspeceNouvelle = false;   // no individual had its species before
    };
    // Nombre observations at once (1 for a line of a table).
    Resultat Ajoute(const TEspece &Espece, const TLocGeo &Lieu, std::string_view Description,
                    RecepteurImportGeo *Recepteur = nullptr, std::int32_t Nombre = 1);
    // An individual made apart, counting its observations: it joins the individual of its species and place
    // that the store had when the grouping began, or the store itself. Distinct is for individuals that
    // match none of those given before (those of one reading): they are not indexed for the next ones.
    Resultat Prend(std::unique_ptr<TIndividu> Individu, RecepteurImportGeo *Recepteur, bool Distinct);

private:
    // The individuals by the hash of their species and place, open addressed: a look-up reads one hash
    // after another and the individual only when the hashes agree, and indexing allocates nothing.
    struct Case
    {
        std::size_t Hache = 0;
        TIndividu *Individu = nullptr; // null: free
    };
    struct HachageTexte
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Fills cle_ with the species key; true, with the hash of species and place, when the place can group.
    bool Cle(const TEspece &Espece, const TLocGeo &Lieu, std::size_t &Hache, std::size_t &LongueurEspece);
    TIndividu *Trouve(const TEspece &Espece, const TLocGeo &Lieu, std::size_t Hache) const;
    void Range(TIndividu *Individu, std::size_t Hache);
    void Indexe(TIndividu *Individu);

    DonneesKyx &donnees_;
    std::unordered_set<std::string, HachageTexte, std::equal_to<>> especes_;
    std::vector<Case> cases_; // the first individual of each species and place
    std::size_t occupees_ = 0;
    std::string cle_; // reused from one individual to the next
};

// The species and place of one line of Caryo's own table, as the import stores them (names trimmed and cut to
// 30 bytes).
struct ObservationGeo
{
    TEspece Espece;
    TLocGeo Lieu;
    std::string_view Description;
};
// Throws ErreurDocumentKyx naming NomFichier and NumLigne when the line has fewer than seven fields.
ObservationGeo LitObservationGeo(std::string_view Ligne, const std::string &NomFichier, std::size_t NumLigne);

struct IndividusLus
{
    DispositionTable Disposition = DispositionTable::TableGeo;
    // Grouped, in order of first observation, each counting its observations; in no store yet.
    std::vector<std::unique_ptr<TIndividu>> Individus;
    std::size_t Observations = 0; // rows that went into the individuals
    // Rows left out for want of a latitude or a longitude, or for a place that is on no Earth (latitude
    // beyond 90 degrees, longitude beyond 180).
    std::size_t SansCoordonnees = 0;
    // A line of Caryo's own table that stopped the reading; the individuals above came before it.
    std::exception_ptr Erreur;
    RemarquesLecture Remarques; // lines read as Windows-1252
};

// Caryo's own table: a title line, then genus, species, subspecies, variety, description, latitude,
// longitude (TAB-separated; numbers that do not convert read as 0; a row whose place is on no Earth is left
// out and counted).
IndividusLus LitTableGeo(SourceLignes &Source);
// A file of that layout. For the layouts of the field the columns are found by their names in the header
// line; a row without a latitude or a longitude is left out and counted.
IndividusLus LitOccurrences(SourceLignes &Source, DispositionTable Disposition);
// An occurrence file whose layout is recognised from its first lines, unless Disposition forces one; a file
// of no recognised layout is read as Caryo's own table. Throws ErreurFormatTable for a file of another kind
// or a header lacking the columns needed, ErreurDocumentKyx when it cannot be read, ErreurFichierTable when
// it gives no individual (empty, a header alone, rows without coordinates only), LectureAnnulee when Suivi
// cancels.
IndividusLus LitFichierOccurrences(const std::string &NomFichier,
                                   std::optional<DispositionTable> Disposition = {},
                                   SuiviLecture *Suivi = nullptr);
// The same from a source of a file; its first lines may have been read to recognise it (ReconnaitSource).
IndividusLus LitFichierOccurrences(SourceLignes &Source, std::optional<DispositionTable> Disposition = {});

// Gives the individuals read to the store as their observations, taken one by one, would have gone: to the
// individual of the same species and place when the store has one, else to the store itself (Lus is left
// without individuals); Recepteur hears of each new species and individual.
void AppliqueIndividus(IndividusLus &Lus, DonneesKyx &Donnees, RecepteurImportGeo *Recepteur);

} // namespace caryo
