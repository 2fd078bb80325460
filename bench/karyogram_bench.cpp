// The male karyotype of the human 850-band sample derived and shown classified, as the buttons "Mâle" and
// "Classer" of a window shown offscreen give it: in one row, and in the rows of the human karyogram with the
// key of the bands.
#include "gui_application.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/scroll_support.h"
#include "shell/main_window.h"

#include <QAction>
#include <QToolButton>
#include <benchmark/benchmark.h>

namespace {

void BM_MaleHumainClasse(benchmark::State &state)
{
    caryo::bench::AssureApplicationGui();
    caryo::TFPrinc fenetre;
    fenetre.resize(1400, 900);
    fenetre.show();
    QApplication::processEvents();
    fenetre.OuvreDocument(QStringLiteral(CARYO_SOURCE_DIR "/samples/homo-sapiens-850.XKyx"));
    caryo::TScrollSupport *support = fenetre.Etat.MonScrollSupport;
    auto *espece = dynamic_cast<caryo::TFeuilleCaryotype *>(support->LaFeuilleActive());
    if (!espece) {
        state.SkipWithError("l'exemple humain ne s'ouvre pas");
        return;
    }
    const bool rangees = state.range(0) != 0;
    (rangees ? espece->MRangees : espece->MUneLigne)->trigger();
    espece->MLegende->setChecked(rangees);
    int chromosomes = 0;
    for (auto _ : state) {
        fenetre.Bmale->click();
        fenetre.BClasser->click();
        state.PauseTiming();
        chromosomes = support->LaFeuilleActive()->NombreMobiles();
        fenetre.FermerP();
        QApplication::processEvents(); // frees the closed sheet
        support->Affiche(espece);
        state.ResumeTiming();
    }
    state.counters["mobiles"] = chromosomes;
    state.SetLabel(rangees ? "en rangées, avec la légende" : "en une ligne");
}
BENCHMARK(BM_MaleHumainClasse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
