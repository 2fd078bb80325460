// Drawing the human karyotype at 850-band resolution: the 46 chromosomes of a male, classified, laid out
// and painted as on a karyotype sheet, painted straight into one bitmap, written as SVG and PDF, and as a
// PNG four times as large.
#include "biology/karyotype.h"
#include "biology/store.h"
#include "drawing/bitmap32.h"
#include "drawing/karyotype_ideogram.h"
#include "drawing/karyotype_picture.h"
#include "drawing/picture_files.h"
#include "files/imports/band_table.h"
#include "gui_application.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace {

using namespace caryo;

void ApplicationGraphique()
{
    caryo::bench::AssureApplicationGui();
}

// The species karyotype read from the band table, and the male karyotype drawn from it.
struct Homme
{
    DonneesKyx donnees;
    std::unique_ptr<TSchCaryotype> espece;
    std::unique_ptr<TCaryotype> male;
    std::unique_ptr<TSchCaryotype> schema;

    Homme()
    {
        ApplicationGraphique();
        ChargeFichierCaryotype2(CARYO_TEST_DATA "/bands/bands-human-850.tsv", espece, donnees);
        male = espece->Caryotype->CaryoMale();
        schema = TSchCaryotype::CreeAvec(male.get());
        schema->SetClasses(true);
    }
};

void BM_HumanKaryotype46AsOnItsSheet(benchmark::State &state)
{
    Homme homme;
    TOptionsImageCaryotype options;
    options.DeuxChromatides = state.range(0) == 2;
    for (auto _ : state) {
        const auto image = PeintBitmap(ImageCaryotype(*homme.schema, options));
        benchmark::DoNotOptimize(image->Image().constBits());
    }
    state.counters["chromosomes"] = homme.schema->NombreChromosomes();
}
BENCHMARK(BM_HumanKaryotype46AsOnItsSheet)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The picture of the sheet written whole into memory, as saving it writes it to a file: SVG, PDF, or a
// PNG at scale 4 (arg: 1 SVG, 2 PDF, 3 PNG at scale 4), two chromatids.
void BM_HumanKaryotype46Written(benchmark::State &state)
{
    Homme homme;
    TOptionsImageCaryotype options;
    options.DeuxChromatides = true;
    const ImageFeuille image = ImageCaryotype(*homme.schema, options);
    std::size_t octets = 0;
    for (auto _ : state) {
        QByteArray fichier;
        switch (state.range(0)) {
        case 1:
            fichier = EnSvg(image);
            break;
        case 2:
            fichier = EnPdf(image);
            break;
        default:
            fichier = EnPng(image, 4);
        }
        octets = static_cast<std::size_t>(fichier.size());
        benchmark::DoNotOptimize(fichier.constData());
    }
    state.counters["kB"] = static_cast<double>(octets) / 1000;
    state.SetLabel(state.range(0) == 1 ? "SVG" : state.range(0) == 2 ? "PDF" : "PNG x4");
}
BENCHMARK(BM_HumanKaryotype46Written)->Arg(1)->Arg(2)->Arg(3)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
