// Captions show whole in the font at hand: the chromosome display dialog and the choice bar of the dot
// plot, whose designs were made for a smaller font.
#include "sheet_fixture.h"
#include "sheets/choix_chromosomes_dialog.h"
#include "sheets/feuille_dotplot.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <gtest/gtest.h>

using namespace caryo;

namespace {

// The width a control needs to show its whole caption (for a list, its placeholder and its items).
int Besoin(const QWidget *w)
{
    if (const auto *b = qobject_cast<const QPushButton *>(w))
        return b->fontMetrics().horizontalAdvance(b->text()) +
               2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
    if (const auto *g = qobject_cast<const QGroupBox *>(w))
        return g->minimumSizeHint().width();
    return w->sizeHint().width();
}

// Every captioned control under Racine is wide enough, stays within its parent's width and covers none of
// its neighbours.
void LegendesEntieres(const QWidget *Racine)
{
    const QList<QWidget *> controles = Racine->findChildren<QWidget *>();
    for (const QWidget *w : controles) {
        if (!qobject_cast<const QLabel *>(w) && !qobject_cast<const QAbstractButton *>(w) &&
            !qobject_cast<const QComboBox *>(w) && !qobject_cast<const QGroupBox *>(w) &&
            !qobject_cast<const QAbstractSpinBox *>(w))
            continue;
        const QString nom = w->property("text").toString() + w->property("title").toString();
        EXPECT_GE(w->width(), Besoin(w)) << nom.toStdString();
        EXPECT_LE(w->x() + w->width(), w->parentWidget()->width()) << nom.toStdString();
        for (const QWidget *voisin : controles)
            if (voisin != w && voisin->parentWidget() == w->parentWidget() && voisin->isVisibleTo(Racine))
                EXPECT_FALSE(w->geometry().intersects(voisin->geometry()))
                    << nom.toStdString() << " covers " << voisin->metaObject()->className() << " "
                    << voisin->property("text").toString().toStdString();
    }
}

} // namespace

TEST(LegendesEntieres, ChoixDAffichageDesChromosomes)
{
    TFChoixChrom choix;
    choix.show();
    LegendesEntieres(&choix);
    // The design's places stay where nothing needs more room.
    EXPECT_EQ(choix.BoxChromatide->pos(), QPoint(8, 8));
    EXPECT_GE(choix.width(), 332);
    EXPECT_EQ(choix.height(), 108);
}

class BarreDuDotPlot : public caryo::test::EspaceDeTravail
{
};

TEST_F(BarreDuDotPlot, LesListesMontrentChoisirLeChromosome)
{
    TFeuilleDotPlotCarte *feuille = support->NvFDotPlotCarte();
    LegendesEntieres(feuille->PanelChoix);
    EXPECT_EQ(feuille->Label1->pos(), QPoint(50, 1));
    EXPECT_EQ(feuille->ChoixChrom1->pos(), QPoint(168, 0));
}
