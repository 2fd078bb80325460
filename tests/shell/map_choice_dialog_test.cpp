// The dialog "Choix pour la carte" on the oak sample (382 species): it fits the screen, OK and Annuler in
// sight, and its colour list scrolls to the last species.
#include "biology/taxon.h"
#include "drawing/geographic_map.h"
#include "modal_steps.h"
#include "sheets/choix_carte_dialog.h"
#include "sheets/feuille_carte_geo.h"
#include "sheets/scroll_support.h"
#include "shell/main_window.h"
#include "window_fixture.h"
#include "window_test_support.h"

#include <QColorDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace caryo;

namespace {

class ChoixPourLaCarte : public caryo::test::FenetreMontree
{
};

// The rectangle of a widget on the screen.
QRect SurLEcran(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

} // namespace

TEST_F(ChoixPourLaCarte, UneLongueListeDefileDansUnDialogueALaTailleDeLEcran)
{
    fenetre.OuvreDocument(QStringLiteral(CARYO_SOURCE_DIR "/samples/quercus-mexique.XKyx"));
    TFeuilleCarteGeo *feuille = fenetre.Etat.LaCarteGeo;
    ASSERT_NE(feuille, nullptr);
    ASSERT_EQ(feuille->Carte->NombreEspeces, 382);

    const QColor choisie(0x12, 0x34, 0x56);
    int derniere = -1;
    caryo::test::Dialogues dialogues;
    dialogues.Puis<TFChoixCarte>([&](TFChoixCarte *choix) {
        ASSERT_EQ(choix->PCouleurs.size(), 382u);
        const QRect ecran = choix->screen()->availableGeometry();
        EXPECT_TRUE(ecran.contains(choix->frameGeometry())) << choix->height() << " > " << ecran.height();
        for (const QPushButton *bouton : {choix->BitBtn1, choix->BitBtn2}) {
            EXPECT_TRUE(bouton->isVisible());
            EXPECT_TRUE(choix->rect().contains(QRect(bouton->mapTo(choix, QPoint(0, 0)), bouton->size())));
            EXPECT_TRUE(ecran.contains(SurLEcran(bouton)));
        }
        // Each name shows whole beside its colour panel, the longest ones included.
        for (const QLabel *nom : choix->Panel6->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            for (const PanneauCouleur *p : choix->PCouleurs)
                EXPECT_FALSE(nom->geometry().intersects(p->geometry())) << nom->text().toStdString();
        // The last species comes into sight by the scroll bar, and its colour panel answers a click.
        QScrollBar *barre = choix->DefilementCouleurs->verticalScrollBar();
        ASSERT_TRUE(barre->isVisible());
        barre->triggerAction(QAbstractSlider::SliderToMaximum);
        PanneauCouleur *panneau = choix->PCouleurs.back();
        const QRect vue = SurLEcran(choix->DefilementCouleurs->viewport());
        ASSERT_TRUE(vue.contains(SurLEcran(panneau)));
        // The colour line keeps its design width beside the scroll bar.
        EXPECT_GE(choix->DefilementCouleurs->viewport()->width(), panneau->geometry().right() + 1);
        derniere = choix->NumEspeces.back();
        QTimer::singleShot(0, [choix, choisie] {
            choix->ColorDialog->setCurrentColor(choisie);
            choix->ColorDialog->accept();
        });
        QTest::mouseClick(panneau, Qt::LeftButton);
        EXPECT_EQ(panneau->Couleur(), choisie);
        QTest::mouseClick(choix->BitBtn1, Qt::LeftButton);
    });
    dialogues.Demarre();
    caryo::test::ChoisitDansLeMenu(fenetre, QStringLiteral("Affichage"), QStringLiteral("Choix généraux"));
    dialogues.Attend();
    ASSERT_GE(derniere, 0);
    EXPECT_EQ(feuille->Carte->MesEspeces[static_cast<std::size_t>(derniere)].Couleur,
              0xFF000000u | choisie.rgb());
}
