// The world map closed and opened again during a lesson, as a teacher does between two tables of occurrences:
// the table is read again and the map painted, but the world picture is not decoded a second time.
#include "gui_application.h"
#include "sheets/scroll_support.h"
#include "shell/main_window.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RouvrirLaCarteDuMonde(benchmark::State &state)
{
    caryo::bench::AssureApplicationGui();
    caryo::TFPrinc fenetre;
    fenetre.resize(1400, 900);
    fenetre.show();
    QApplication::processEvents();
    const QString table = QStringLiteral(CARYO_SOURCE_DIR "/samples/quercus-frequent.tsv");
    fenetre.OuvreDocument(table);
    if (!fenetre.Etat.LaCarteGeo) {
        state.SkipWithError("la table des chênes n'ouvre pas la carte du monde");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        fenetre.FermerP();
        QApplication::processEvents(); // frees the closed map
        state.ResumeTiming();
        fenetre.OuvreDocument(table);
        QApplication::processEvents(); // the map painted on screen
    }
    state.counters["individus"] = static_cast<double>(fenetre.Etat.Donnees.NombreIndividus());
}
BENCHMARK(BM_RouvrirLaCarteDuMonde)->Unit(benchmark::kMillisecond);

} // namespace
