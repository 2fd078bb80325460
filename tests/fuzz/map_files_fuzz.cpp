// libFuzzer target: any bytes (gzip-compressed or not) read as a genetic-map file in each layout. Every
// marker of the layouts of the field has a position that reads as a number; Caryo's own table may stop at a
// line lacking a field. Nothing may crash, hang or read out of bounds.
#include "files/document/document_error.h"
#include "files/tables/fields.h"
#include "files/tables/map_files.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    using namespace caryo;
    const std::string_view octets(reinterpret_cast<const char *>(Data), Size);
    for (const DispositionTable d :
         {DispositionTable::TableCartes, DispositionTable::RqtlCsv, DispositionTable::RqtlCsvr,
          DispositionTable::Qtl2, DispositionTable::CarteColonnes}) {
        try {
            auto source = SourceLignes::DepuisOctets(octets, "fuzz.csv");
            const CartesLues lues = LitCartes(*source, d);
            if (d != DispositionTable::TableCartes)
                for (const MarqueurLu &m : lues.Marqueurs)
                    if (!EstNombre(m.Position))
                        std::abort();
        } catch (const ErreurDocumentKyx &) {
        }
    }
    auto apercu = SourceLignes::DepuisOctets(octets);
    try {
        ReconnaitDisposition(PremieresLignes(*apercu));
    } catch (const ErreurDocumentKyx &) {
    }
    return 0;
}
