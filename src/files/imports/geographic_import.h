#pragma once
// The geographic table import: a title line, then one observation a line (genus, species, subspecies,
// variety, description, latitude, longitude, tab-separated). Observations of the same species at exactly
// the same place are one individual counted several times.
#include "biology/taxon.h"
#include "files/document/document_error.h"
#include "files/document/document_lines.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace caryo {

class DonneesKyx;
class TIndividu;

// What the workspace does as the lines arrive (the geographic sheet adds species to its map and menus).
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
    explicit GroupementGeo(DonneesKyx &Donnees);

    struct Resultat
    {
        TIndividu *Individu = nullptr; // the individual that took the observation
        bool Nouveau = false;          // created for it
        bool EspeceNouvelle = false;   // no individual had its species before
    };
    Resultat Ajoute(const TEspece &Espece, const TLocGeo &Lieu, std::string_view Description,
                    RecepteurImportGeo *Recepteur = nullptr);

private:
    void Indexe(TIndividu *Individu);
    static std::string Cle(const std::string &CleEspece, const TLocGeo &Lieu);

    DonneesKyx &donnees_;
    std::unordered_set<std::string> especes_;
    std::unordered_map<std::string, TIndividu *> parLieu_; // the first individual of each species and place
};

// The species and place of one table line, as the import stores them (names trimmed and cut to 30 bytes).
struct ObservationGeo
{
    TEspece Espece;
    TLocGeo Lieu;
    std::string_view Description;
};
// Throws ErreurDocumentKyx naming NomFichier and NumLigne when the line has fewer than seven fields.
ObservationGeo LitObservationGeo(std::string_view Ligne, const std::string &NomFichier, std::size_t NumLigne);

// Imports every line after the first into Donnees; returns the number of lines read. A bad line stops the
// import with ErreurDocumentKyx; the individuals of the lines before it stay.
std::size_t ImporteTableGeo(const LignesKyx &Lignes, DonneesKyx &Donnees, RecepteurImportGeo *Recepteur,
                            const std::string &NomFichier = {});
// The lines of a geographic table file; throws ErreurDocumentKyx when it cannot be read.
LignesKyx LitFichierGeo(const std::string &NomFichier);

} // namespace caryo
