// libFuzzer target: any bytes (gzip-compressed or not) read as an occurrence file in each layout, then given
// to a store that already holds individuals. The observations read all end in individuals (rows without
// coordinates apart), and giving them to the store adds no individual that the store already had at the same
// place. Nothing may crash, hang or read out of bounds.
#include "biology/store.h"
#include "files/document/document_error.h"
#include "files/tables/occurrence_files.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    using namespace caryo;
    const std::string_view octets(reinterpret_cast<const char *>(Data), Size);
    for (const DispositionTable d : {DispositionTable::TableGeo, DispositionTable::Gbif,
                                     DispositionTable::DarwinCore, DispositionTable::OccurrencesCsv}) {
        try {
            auto source = SourceLignes::DepuisOctets(octets, "fuzz.csv");
            IndividusLus lus = LitOccurrences(*source, d);
            std::int64_t total = 0;
            for (const auto &i : lus.Individus)
                total += i->Nombre;
            if (lus.Individus.size() > lus.Observations ||
                total < static_cast<std::int64_t>(lus.Individus.size()))
                std::abort();
            // Read twice, the same file adds no individual the second time.
            DonneesKyx donnees;
            AppliqueIndividus(lus, donnees, nullptr);
            const std::int32_t avant = donnees.NombreIndividus();
            std::int32_t sansLieuNet = 0; // NaN positions equal nothing: each makes one again
            for (const auto &i : donnees.LesIndividus)
                sansLieuNet += i->LocalisationGeo.Latitude != i->LocalisationGeo.Latitude ||
                               i->LocalisationGeo.Longitude != i->LocalisationGeo.Longitude;
            auto encore = SourceLignes::DepuisOctets(octets, "fuzz.csv");
            IndividusLus deux = LitOccurrences(*encore, d);
            AppliqueIndividus(deux, donnees, nullptr);
            if (donnees.NombreIndividus() != avant + sansLieuNet)
                std::abort();
        } catch (const ErreurDocumentKyx &) {
        }
    }
    return 0;
}
