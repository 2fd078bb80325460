// libFuzzer target: any text read as a band table. The import may refuse a stalk row with its conversion
// error, but must never crash, hang or read out of bounds; the ideograms it builds are sized and drawn.
#include "biology/numbers.h"
#include "biology/store.h"
#include "drawing/bitmap32.h"
#include "drawing/karyotype_ideogram.h"
#include "files/imports/band_table.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    using namespace caryo;
    DonneesKyx donnees;
    std::unique_ptr<TSchCaryotype> schema;
    try {
        ChargeTexteCaryotype2(std::string_view(reinterpret_cast<const char *>(Data), Size), schema, donnees);
    } catch (const ErreurConversion &) {
    }
    if (!schema)
        return 0;
    // Geometry only: the polygons of every ideogram at a common scale (no fonts are needed).
    schema->HauteurMaxChromatide = 400;
    schema->DeuxChromatides = Size % 2 == 0;
    schema->SetClasses(true);
    schema->RepartitDimensionsChromosomes();
    for (const auto &s : schema->ListeSchemasChromosomes())
        s->ConstruitPolygones();
    return 0;
}
