// Drawing the human karyotype at 850-band resolution: the 46 chromosomes of a male, laid out and painted
// as on a karyotype sheet, and painted straight into one bitmap.
#include "biology/karyotype.h"
#include "biology/store.h"
#include "drawing/bitmap32.h"
#include "drawing/karyotype_ideogram.h"
#include "drawing/karyotype_picture.h"
#include "files/imports/band_table.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace {

using namespace caryo;

void ApplicationGraphique()
{
    static int argc = 1;
    static char nom[] = "caryo-bench";
    static char *argv[] = {nom, nullptr};
    if (!QCoreApplication::instance()) {
        if (!std::getenv("QT_QPA_PLATFORM"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static QGuiApplication application(argc, argv);
    }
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
        const QImage image = ImageCaryotype(*homme.schema, options);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["chromosomes"] = homme.schema->NombreChromosomes();
}
BENCHMARK(BM_HumanKaryotype46AsOnItsSheet)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_HumanKaryotype46IntoOneBitmap(benchmark::State &state)
{
    Homme homme;
    TSchCaryotype &schema = *homme.schema;
    schema.LargeurChromatide = 18;
    schema.HauteurMaxChromatide = 400;
    schema.RepartitDimensionsChromosomes();
    Real lg = 0, ht = 0;
    for (const auto &s : schema.ListeSchemasChromosomes())
        s->EvalueFixeTaille(lg, ht);
    schema.EvalueFixeTaille(lg, ht);
    TBitmap32 bitmap(rnd(lg), rnd(ht));
    for (auto _ : state) {
        bitmap.Clear();
        schema.Dessines(bitmap, {0, 0});
        benchmark::DoNotOptimize(bitmap.Image().constBits());
    }
}
BENCHMARK(BM_HumanKaryotype46IntoOneBitmap)->Unit(benchmark::kMillisecond);

} // namespace
