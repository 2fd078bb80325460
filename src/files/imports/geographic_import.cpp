#include "files/imports/geographic_import.h"

#include "biology/individual.h"
#include "biology/numbers.h"
#include "biology/store.h"
#include "biology/text_utils.h"
#include "drawing/taxon_key.h"
#include "files/imports/genetic_map_import.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace caryo {

GroupementGeo::GroupementGeo(DonneesKyx &Donnees) : donnees_(Donnees)
{
    especes_.reserve(Donnees.LesIndividus.size() / 4 + 16);
    parLieu_.reserve(Donnees.LesIndividus.size());
    for (const auto &individu : Donnees.LesIndividus)
        if (individu)
            Indexe(individu.get());
}

// Positions are compared exactly: the key holds their bits, with -0 made 0 (they are equal) and NaN left
// out of the index (it equals nothing).
std::string GroupementGeo::Cle(const std::string &CleEspece, const TLocGeo &Lieu)
{
    std::string cle = CleEspece;
    for (Real v : {Lieu.Latitude, Lieu.Longitude}) {
        if (v == 0)
            v = 0;
        char octets[sizeof v];
        std::memcpy(octets, &v, sizeof v);
        cle.append(octets, sizeof v);
    }
    return cle;
}

void GroupementGeo::Indexe(TIndividu *Individu)
{
    std::string espece = CleEspece(Individu->Espece);
    if (!std::isnan(Individu->LocalisationGeo.Latitude) && !std::isnan(Individu->LocalisationGeo.Longitude))
        parLieu_.emplace(Cle(espece, Individu->LocalisationGeo), Individu); // keeps the first
    especes_.insert(std::move(espece));
}

GroupementGeo::Resultat GroupementGeo::Ajoute(const TEspece &Espece, const TLocGeo &Lieu,
                                              std::string_view Description, RecepteurImportGeo *Recepteur)
{
    Resultat r;
    const std::string espece = CleEspece(Espece);
    r.EspeceNouvelle = especes_.find(espece) == especes_.end();
    if (!std::isnan(Lieu.Latitude) && !std::isnan(Lieu.Longitude))
        if (const auto it = parLieu_.find(Cle(espece, Lieu)); it != parLieu_.end()) {
            ++it->second->Nombre;
            r.Individu = it->second;
            return r;
        }
    if (r.EspeceNouvelle && Recepteur)
        Recepteur->EspeceNouvelle(Espece);
    TIndividu *individu = donnees_.NouvelIndividu();
    individu->Espece = Espece;
    individu->LocalisationGeo = Lieu;
    individu->Description = std::string(Description);
    Indexe(individu);
    r.Individu = individu;
    r.Nouveau = true;
    if (Recepteur)
        Recepteur->IndividuNouveau(*individu);
    return r;
}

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

std::size_t ImporteTableGeo(const LignesKyx &Lignes, DonneesKyx &Donnees, RecepteurImportGeo *Recepteur,
                            const std::string &NomFichier)
{
    GroupementGeo groupement(Donnees);
    std::size_t lues = 0;
    for (std::size_t i = 1; i < Lignes.size(); ++i) {
        const ObservationGeo o = LitObservationGeo(Lignes[i], NomFichier, i + 1);
        groupement.Ajoute(o.Espece, o.Lieu, o.Description, Recepteur);
        ++lues;
    }
    return lues;
}

LignesKyx LitFichierGeo(const std::string &NomFichier)
{
    return ChargeLignesKyx(NomFichier);
}

} // namespace caryo
