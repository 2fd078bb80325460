// The human 850-band male karyotype, classified, in the real main window (offscreen, 1024 × 768): one
// frame of a chromosome dragged, one zoom step of the whole karyotype painted again, and the pointer text
// over a band.
#include "drawing/independent_drawing.h"
#include "drawing/karyotype_ideogram.h"
#include "gui_application.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/layered_image_widget.h"
#include "sheets/scroll_support.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace caryo;

// The window with the male karyotype classified, made once for every benchmark of this file.
struct Classe
{
    std::unique_ptr<TFPrinc> fenetre;
    TFeuilleCaryotype *male = nullptr;

    Classe()
    {
        bench::AssureApplicationGui();
        fenetre = std::make_unique<TFPrinc>();
        fenetre->resize(1024, 768);
        fenetre->show();
        fenetre->OuvreDocument(QStringLiteral(CARYO_SOURCE_DIR "/samples/homo-sapiens-850.XKyx"));
        fenetre->Bmale->click();
        male = dynamic_cast<TFeuilleCaryotype *>(fenetre->Etat.MonScrollSupport->LaFeuilleActive());
        if (male && !male->SchemaCaryotype->Classes())
            fenetre->BClasser->click();
        QApplication::processEvents();
    }
    void Souris(QEvent::Type Type, QPoint Point, Qt::MouseButton Bouton, Qt::MouseButtons Boutons) const
    {
        QMouseEvent e(Type, QPointF(Point), male->Dessin->mapToGlobal(QPointF(Point)), Bouton, Boutons,
                      Qt::NoModifier);
        QApplication::sendEvent(male->Dessin, &e);
    }
    // A point inside the first chromosome, on the screen.
    QPoint DansLePremier() const
    {
        const TFloatPoint p = male->LesMobiles.front()->GetPosition();
        return male->Dessin->VersEcran(QPoint(static_cast<int>(p.X) + 6, static_cast<int>(p.Y) + 30));
    }
};

Classe &LeCaryotype()
{
    return bench::Partage<Classe>();
}

// The pointer moves one pixel with chromosome 1 held, and the window paints what changed.
void BM_ImageDUnChromosomeGlisse(benchmark::State &state)
{
    Classe &c = LeCaryotype();
    if (!c.male) {
        state.SkipWithError("pas de caryotype");
        return;
    }
    const QPoint depart = c.DansLePremier();
    c.Souris(QEvent::MouseButtonPress, depart, Qt::LeftButton, Qt::LeftButton);
    int pas = 0;
    for (auto _ : state) {
        const QPoint ici(depart.x() + 20 + (pas++ % 2), depart.y() + 10);
        c.Souris(QEvent::MouseMove, ici, Qt::NoButton, Qt::LeftButton);
        QApplication::processEvents();
    }
    c.Souris(QEvent::MouseButtonRelease, depart, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
}
BENCHMARK(BM_ImageDUnChromosomeGlisse)->Unit(benchmark::kMillisecond);

// One step of zoom, in or out by turns, and the visible area painted at the new size.
void BM_PasDeZoomDuCaryotype(benchmark::State &state)
{
    Classe &c = LeCaryotype();
    if (!c.male) {
        state.SkipWithError("pas de caryotype");
        return;
    }
    c.male->SetZoom(1);
    bool agrandir = true;
    for (auto _ : state) {
        if (agrandir)
            c.male->Agrandit();
        else
            c.male->Reduit();
        agrandir = !agrandir;
        c.fenetre->Etat.MonScrollSupport->PanelFond->repaint();
    }
    c.male->SetZoom(1);
}
BENCHMARK(BM_PasDeZoomDuCaryotype)->Unit(benchmark::kMillisecond);

// The pointer over a band of chromosome 1: the status text found and shown.
void BM_TexteDuPointeur(benchmark::State &state)
{
    Classe &c = LeCaryotype();
    if (!c.male) {
        state.SkipWithError("pas de caryotype");
        return;
    }
    const QPoint sur = c.DansLePremier();
    for (auto _ : state)
        c.Souris(QEvent::MouseMove, sur, Qt::NoButton, Qt::NoButton);
    benchmark::DoNotOptimize(c.male->Message);
}
BENCHMARK(BM_TexteDuPointeur)->Unit(benchmark::kMicrosecond);

} // namespace
