// A 47-chromosome abnormal formula on the 850-band human document, from its text to its picture: read,
// checked, built, its chromosomes classified, laid out and painted as its sheet paints them (goal: under
// 10 ms); and the same as caryo-cli formula -o draws it, shown on a karyotype page of a window offscreen and
// the page's picture painted into a bitmap. In one row that page is about 3400 x 740 pixels, and much of its
// time goes to its background bitmap, made anew and cleared at each framing of the page, where fresh memory
// is touched page by page.
#include "biology/iscn/iscn_karyotype.h"
#include "biology/karyotype.h"
#include "biology/store.h"
#include "drawing/bitmap32.h"
#include "drawing/karyotype_ideogram.h"
#include "drawing/karyotype_picture.h"
#include "drawing/picture_files.h"
#include "files/document/document_reader.h"
#include "gui_application.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/scroll_support.h"
#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

using namespace caryo;

constexpr const char *Formule47 = "47,XY,t(5;9)(p14;q22),del(5)(q13q33),r(7)(p21q35),inv(9)(p13q22),"
                                  "der(14;21)(q10;q10),+21,+der(22)t(9;22)(q34;q11.2)";

// The species document, then the window of the command line's size; the window goes first.
struct FenetreFormule
{
    DonneesKyx donnees;
    const TCaryotype *espece = nullptr;
    std::unique_ptr<TFPrinc> fenetre;

    FenetreFormule()
    {
        bench::AssureApplicationGui();
        espece = OuvreFichierKyx(std::string(CARYO_SOURCE_DIR) + "/samples/homo-sapiens-850.XKyx", donnees,
                                 nullptr)
                     .CaryotypesPrincipaux.at(0);
        fenetre = std::make_unique<TFPrinc>();
        fenetre->resize(1280, 800);
        fenetre->show();
        QApplication::processEvents();
    }
};

// Text to picture in the drawing layer alone (arg: in rows).
void BM_IscnFormuleLueConstruiteEtPeinte(benchmark::State &state)
{
    FenetreFormule &f = bench::Partage<FenetreFormule>();
    TOptionsImageCaryotype options;
    options.Rangees = state.range(0) != 0;
    for (auto _ : state) {
        const iscn::CaryotypesFormule faits = iscn::CaryotypesDeFormule(Formule47, *f.espece);
        if (!faits.Valide()) {
            state.SkipWithError("formula refused");
            break;
        }
        const auto schema = TSchCaryotype::CreeAvec(faits.Lignes.front().Caryotype.get());
        schema->SetClasses(true);
        const auto image = PeintBitmap(ImageCaryotype(*schema, options));
        benchmark::DoNotOptimize(image->Image().constBits());
    }
    state.SetLabel(options.Rangees ? "en rangées" : "en une ligne");
}
BENCHMARK(BM_IscnFormuleLueConstruiteEtPeinte)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_IscnFormuleDessinee(benchmark::State &state)
{
    FenetreFormule &f = bench::Partage<FenetreFormule>();
    TScrollSupport &support = *f.fenetre->Etat.MonScrollSupport;
    const bool rangees = state.range(0) != 0;
    int chromosomes = 0;
    for (auto _ : state) {
        const iscn::CaryotypesFormule faits = iscn::CaryotypesDeFormule(Formule47, *f.espece);
        if (!faits.Valide()) {
            state.SkipWithError("formula refused");
            break;
        }
        TCaryotype &k = *faits.Lignes.front().Caryotype;
        TFeuilleCaryotype *feuille = support.NvFSchemaCaryo();
        feuille->Caryotype = &k;
        feuille->Titre = QString::fromStdString(k.Nom);
        feuille->SchemaCaryotype->AjusteSur(&k);
        feuille->SchemaCaryotype->SetClasses(true);
        feuille->SchemaCaryotype->ConserverChromosomesXY = true;
        (rangees ? feuille->MRangees : feuille->MUneLigne)->setChecked(true);
        feuille->AjusteMenus();
        feuille->Afficher();
        support.Affiche(feuille);
        QApplication::processEvents();
        const std::unique_ptr<TBitmap32> image = PeintBitmap(feuille->Image());
        benchmark::DoNotOptimize(image.get());

        state.PauseTiming();
        chromosomes = feuille->NombreMobiles();
        // The page goes before the karyotype it shows.
        f.fenetre->FermerP();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["chromosomes"] = chromosomes;
    state.SetLabel(rangees ? "en rangées" : "en une ligne");
}
BENCHMARK(BM_IscnFormuleDessinee)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
