// What the tool bar offers: whatever way the user goes from page to page (a new page, a tab click, a
// change of representation, a closed page), exactly the buttons of the shown page's kind, stacked from the
// top, none of them under another.
#include "drag_support.h"
#include "drawing/layers.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/layered_image_widget.h"
#include "sheets/scroll_support.h"
#include "shell/form_message.h"
#include "shell/main_window.h"
#include "window_fixture.h"
#include "window_test_support.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <map>

using namespace caryo;

namespace {

enum class Sorte { Schema, SchemaDerive, Comparaison, Cartes, Dessin, DotPlot, CarteGeo };

struct Offre
{
    std::string Nom;
    QStringList Boutons;  // top to bottom
    bool PageDeCaryotype; // the fusion button comes in addition when another karyotype page is open
};

const std::map<Sorte, Offre> &Offres()
{
    static const std::map<Sorte, Offre> offres{
        {Sorte::Schema,
         {"caryotype d'espèce XY en schéma",
          {"BComp", "BPoubelle", "BClasser", "Bfemelle", "Bmale", "BIndividu", "Bgametes"},
          true}},
        {Sorte::SchemaDerive,
         {"caryotype mâle en schéma", {"BComp", "BPoubelle", "BClasser", "Bgametes"}, true}},
        {Sorte::Comparaison, {"page de comparaison", {"BComp", "BPoubelle", "BClasser"}, true}},
        {Sorte::Cartes, {"caryotype d'espèce en cartes", {"BPoubelle"}, true}},
        {Sorte::Dessin, {"feuille de dessin", {"BComp", "BPoubelle"}, false}},
        {Sorte::DotPlot, {"dot plot", {"BPoubelle"}, false}},
        {Sorte::CarteGeo, {"carte géographique", {"BPoubelle"}, false}},
    };
    return offres;
}

class OffreDesBoutons : public caryo::test::FenetreMontree
{
protected:
    TScrollSupport &Support() { return *fenetre.Etat.MonScrollSupport; }

    // The page just opened is the active one.
    void NotePageOuverte(Sorte sorte)
    {
        ASSERT_NE(Support().LaFeuilleActive(), nullptr);
        EXPECT_EQ(sortes.count(Support().LaFeuilleActive()), 0u);
        sortes[Support().LaFeuilleActive()] = sorte;
    }
    std::string NomDeLaPage(int i) { return Offres().at(sortes.at(Support().Feuille(i))).Nom; }

    void CliqueOnglet(int i) { caryo::test::CliqueOnglet(Support().Header, i); }

    // Drags chromosome 0 of the active page onto "Comp", as the user does.
    void GlisseSurComp()
    {
        TScrollFeuille *feuille = Support().LaFeuilleActive();
        ASSERT_NE(feuille, nullptr);
        test::GlisseSurBouton(fenetre, feuille, feuille->LesMobiles.front().get(), fenetre.BComp);
    }

    // The dustbin, and "Oui" to its question.
    void FermeLaPageAffichee()
    {
        sortes.erase(Support().LaFeuilleActive());
        QTimer::singleShot(0, [] {
            if (auto *dialogue = qobject_cast<TFMessage *>(QApplication::activeModalWidget()))
                dialogue->BOui->click();
        });
        QTest::mouseClick(fenetre.BPoubelle, Qt::LeftButton);
    }

    // The tool bar offers what the table gives for the shown page, and the tab of that page is the
    // highlighted one.
    void VerifieLOffre(const std::string &etape)
    {
        const TScrollFeuille *active = Support().LaFeuilleActive();
        QStringList attendus;
        if (active) {
            ASSERT_EQ(sortes.count(active), 1u) << etape;
            const Offre &offre = Offres().at(sortes.at(active));
            attendus = offre.Boutons;
            bool autreCaryotype = false;
            for (int i = 0; i < Support().NombreFeuilles(); ++i)
                autreCaryotype |= Support().Feuille(i) != active &&
                                  Offres().at(sortes.at(Support().Feuille(i))).PageDeCaryotype;
            if (offre.PageDeCaryotype && autreCaryotype)
                attendus << QStringLiteral("Bfusionner");
            EXPECT_EQ(Support().Header->currentIndex(), active->Numero) << etape;
        }
        QStringList montres;
        int haut = 4;
        for (QAbstractButton *bouton : fenetre.Etat.LesBoutons) {
            if (bouton->isHidden())
                continue;
            montres << bouton->objectName();
            EXPECT_EQ(bouton->y(), haut) << etape << " : " << bouton->objectName().toStdString();
            // The pointer finds the button itself at its centre: no other lies over it.
            EXPECT_EQ(fenetre.ScrollBoxMenu->childAt(bouton->geometry().center()), bouton)
                << etape << " : " << bouton->objectName().toStdString();
            haut += bouton->height() + 2;
        }
        EXPECT_EQ(montres.join(' ').toStdString(), attendus.join(' ').toStdString()) << etape;
        EXPECT_EQ(fenetre.MFermerP->isVisible(), active != nullptr) << etape;
    }

    std::map<const TScrollFeuille *, Sorte> sortes;
};

TEST_F(OffreDesBoutons, ToujoursCelleDeLaPageAffichee)
{
    VerifieLOffre("aucune page");

    // Every kind of page, each one new.
    fenetre.OuvreDocument(QStringLiteral(CARYO_SOURCE_DIR "/samples/mus-musculus-cartes.XKyx"));
    NotePageOuverte(Sorte::Schema);
    VerifieLOffre("nouvelle page : le document");
    const int espece = Support().LaFeuilleActive()->Numero;
    QTest::mouseClick(fenetre.Bmale, Qt::LeftButton);
    NotePageOuverte(Sorte::SchemaDerive);
    VerifieLOffre("nouvelle page : le caryotype mâle");
    GlisseSurComp();
    NotePageOuverte(Sorte::Comparaison);
    VerifieLOffre("nouvelle page : la comparaison");
    CliqueOnglet(espece);
    caryo::test::ChoisitDansLeMenu(fenetre, QStringLiteral("Affichage"), QStringLiteral("Carte"));
    sortes[Support().LaFeuilleActive()] = Sorte::Cartes;
    VerifieLOffre("représentation : cartes");
    caryo::test::ChoisitDansLeMenu(fenetre, QStringLiteral("Outils"), QStringLiteral("DotPlot"));
    NotePageOuverte(Sorte::DotPlot);
    VerifieLOffre("nouvelle page : le dot plot");
    fenetre.OuvreDocument(QStringLiteral(CARYO_TEST_DATA "/shell/individus.XKyx"));
    NotePageOuverte(Sorte::CarteGeo);
    VerifieLOffre("nouvelle page : la carte géographique");
    // Nothing shows the drawing button by itself: shown while a chromosome of the male's page is dragged,
    // the drop on it makes the drawing sheet.
    CliqueOnglet(espece + 1);
    ASSERT_EQ(sortes.at(Support().LaFeuilleActive()), Sorte::SchemaDerive);
    test::GlisseSurBouton(fenetre, Support().LaFeuilleActive(),
                          Support().LaFeuilleActive()->LesMobiles.front().get(), fenetre.BDessin, [this] {
                              fenetre.BDessin->show();
                              ReajusteBoutons(fenetre.Etat.LesBoutons);
                          });
    NotePageOuverte(Sorte::Dessin);
    VerifieLOffre("nouvelle page : la feuille de dessin");

    // A tab click from every page to every other.
    const int n = Support().NombreFeuilles();
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            if (i == j)
                continue;
            CliqueOnglet(i);
            CliqueOnglet(j);
            VerifieLOffre("onglet de " + NomDeLaPage(i) + " puis de " + NomDeLaPage(j));
        }

    // A change of representation after a visit to every other page.
    for (int k = 0; k < n; ++k) {
        if (k == espece)
            continue;
        CliqueOnglet(k);
        CliqueOnglet(espece);
        const bool versSchema = sortes.at(Support().LaFeuilleActive()) == Sorte::Cartes;
        caryo::test::ChoisitDansLeMenu(fenetre, QStringLiteral("Affichage"),
                                       versSchema ? QStringLiteral("Schéma") : QStringLiteral("Carte"));
        sortes[Support().LaFeuilleActive()] = versSchema ? Sorte::Schema : Sorte::Cartes;
        VerifieLOffre("après " + NomDeLaPage(k) + ", représentation : " + (versSchema ? "schéma" : "cartes"));
    }

    // Pages closed one after the other, from the middle: each time a neighbour of another kind is shown.
    while (Support().NombreFeuilles() > 0) {
        const int i = Support().NombreFeuilles() / 2;
        CliqueOnglet(i);
        const std::string fermee = NomDeLaPage(i);
        FermeLaPageAffichee();
        VerifieLOffre("page fermée : " + fermee);
        QApplication::processEvents();
    }
}

} // namespace
