// A meiosis page built and painted, as each « Méiose… » of a lesson does: the 850-band human male without
// crossing-over (the most chromosomes and bands), and the mouse male with its maps and crossing-over
// (recombinant chromatids with their stripes). Each page is closed again so that the window does not grow.
#include "biology/karyotype.h"
#include "drawing/bitmap32.h"
#include "drawing/picture_files.h"
#include "gui_application.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/feuille_meiose.h"
#include "sheets/scroll_support.h"
#include "shell/main_window.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace caryo;

struct FenetreAvecEspece
{
    std::unique_ptr<TFPrinc> fenetre;
    explicit FenetreAvecEspece(const char *Document)
    {
        bench::AssureApplicationGui();
        fenetre = std::make_unique<TFPrinc>();
        fenetre->resize(1024, 768);
        fenetre->show();
        fenetre->OuvreDocument(QString::fromUtf8(CARYO_SOURCE_DIR "/samples/") + QString::fromUtf8(Document));
        QApplication::processEvents();
    }
    const TCaryotype &Espece() const
    {
        return *dynamic_cast<TFeuilleCaryotype *>(fenetre->Etat.MonScrollSupport->Feuille(0))->Caryotype;
    }
};

// Shared so that the window goes before the application at the end of the program.
struct FenetreHumain : FenetreAvecEspece
{
    FenetreHumain() : FenetreAvecEspece("homo-sapiens-850.XKyx") {}
};
struct FenetreSouris : FenetreAvecEspece
{
    FenetreSouris() : FenetreAvecEspece("mus-musculus-cartes.XKyx") {}
};

void PageDeMeiose(benchmark::State &state, FenetreAvecEspece &f, bool CrossingOver)
{
    const std::unique_ptr<TCaryotype> male = f.Espece().CaryoMale();
    OptionsMeiose o;
    o.CrossingOver = CrossingOver;
    for (auto _ : state) {
        TFeuilleMeiose *page = f.fenetre->OuvreMeiose(CopieCaryotype(*male), o, {});
        if (!page) {
            state.SkipWithError("meiosis refused");
            break;
        }
        const auto image = PeintBitmap(page->Image());
        benchmark::DoNotOptimize(image->Width());
        state.PauseTiming();
        f.fenetre->FermerP();
        QApplication::processEvents();
        state.ResumeTiming();
        ++o.Graine;
    }
}

void BM_PageMeioseHumain850(benchmark::State &state)
{
    PageDeMeiose(state, bench::Partage<FenetreHumain>(), false);
}
BENCHMARK(BM_PageMeioseHumain850)->Unit(benchmark::kMillisecond);

void BM_PageMeioseSourisCartes(benchmark::State &state)
{
    PageDeMeiose(state, bench::Partage<FenetreSouris>(), true);
}
BENCHMARK(BM_PageMeioseSourisCartes)->Unit(benchmark::kMillisecond);

} // namespace
