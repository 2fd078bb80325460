/*
 * Brings observations into the store by two paths: table lines parsed and grouped one at a time,
 * or a whole occurrence file read first and then applied.
 */
#include "files/imports/geographic_import.h"

#include "biology/store.h"

namespace caryo {

std::size_t ImporteTableGeo(const LignesKyx &Lignes, DonneesKyx &Donnees, RecepteurImportGeo *Recepteur,
                            const std::string &NomFichier)
{
    GroupementGeo groupement(Donnees, Lignes.size());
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

IndividusLus ImporteFichierOccurrences(const std::string &NomFichier,
                                       std::optional<DispositionTable> Disposition, DonneesKyx &Donnees,
                                       RecepteurImportGeo *Recepteur)
{
    IndividusLus lus = LitFichierOccurrences(NomFichier, Disposition);
    AppliqueIndividus(lus, Donnees, Recepteur);
    // Thrown only after AppliqueIndividus has run; the caller then gets the exception in place of
    // the counts.
    if (lus.Erreur)
        std::rethrow_exception(lus.Erreur);
    return lus;
}

} // namespace caryo
