// A lesson that left many pages open: going from one tab to another names the tabs and shows the page,
// which must not grow with the square of the pages open.
#include "bench_sizes.h"
#include "gui_application.h"
#include "sheets/scroll_support.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QTabBar>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace caryo;

// The human 400-band document and N male karyotypes derived from it, each on its own page.
struct BeaucoupDePages
{
    std::unique_ptr<TFPrinc> fenetre;

    BeaucoupDePages()
    {
        bench::AssureApplicationGui();
        fenetre = std::make_unique<TFPrinc>();
        fenetre->resize(1024, 768);
        fenetre->show();
        fenetre->OuvreDocument(QStringLiteral(CARYO_SOURCE_DIR "/samples/homo-sapiens-400.XKyx"));
        for (int i = 0; i < bench::Taille(250, 10); ++i) {
            fenetre->Etat.MonScrollSupport->Header->setCurrentIndex(0);
            fenetre->Bmale->click();
        }
        QApplication::processEvents();
    }
};

void BM_ChangeDOngletParmiBeaucoupDePages(benchmark::State &state)
{
    BeaucoupDePages &p = bench::Partage<BeaucoupDePages>();
    QTabBar *onglets = p.fenetre->Etat.MonScrollSupport->Header;
    int pas = 0;
    for (auto _ : state) {
        onglets->setCurrentIndex(1 + (pas++ % 2) * (onglets->count() - 2));
        QApplication::processEvents();
    }
    state.counters["pages"] = onglets->count();
}
BENCHMARK(BM_ChangeDOngletParmiBeaucoupDePages)->Unit(benchmark::kMillisecond);

} // namespace
