// What the tool bar offers: whatever way the user goes from page to page (a new page, a tab click, a
// change of representation, a closed page), exactly the buttons of the shown page's kind, each in the slot
// its kind gives it from the top, none of them under another.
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

// The slots of the buttons a kind of page can offer, top to bottom: a button not offered leaves its slot
// empty.
const QStringList &Emplacements(Sorte sorte)
{
    static const QStringList schema{"BComp", "BPoubelle", "BClasser", "Bfemelle",
                                    "Bmale", "BIndividu", "Bgametes", "Bfusionner"};
    static const QStringList cartes{"BPoubelle", "Bfusionner"};
    static const QStringList dessin{"BComp", "BPoubelle"};
    static const QStringList poubelle{"BPoubelle"};
    switch (sorte) {
    case Sorte::Schema:
    case Sorte::SchemaDerive:
    case Sorte::Comparaison:
        return schema;
    case Sorte::Cartes:
        return cartes;
    case Sorte::Dessin:
        return dessin;
    default:
        return poubelle;
    }
}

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
        QStringList places;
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
            places = Emplacements(sortes.at(active));
            EXPECT_EQ(Support().Header->currentIndex(), active->Numero) << etape;
        }
        QStringList montres;
        for (QAbstractButton *bouton : fenetre.Etat.LesBoutons) {
            if (bouton->isHidden())
                continue;
            montres << bouton->objectName();
            EXPECT_EQ(bouton->y(), 4 + 42 * places.indexOf(bouton->objectName()))
                << etape << " : " << bouton->objectName().toStdString();
            // The pointer finds the button itself at its centre: no other lies over it.
            EXPECT_EQ(fenetre.ScrollBoxMenu->childAt(bouton->geometry().center()), bouton)
                << etape << " : " << bouton->objectName().toStdString();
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

// A button keeps its place while the page's kind stays: a second quick click where the first one went, on a
// page that no longer offers that button, lands on no other button.
TEST_F(OffreDesBoutons, UnBoutonResteALaMemePlaceDansUneSorteDePage)
{
    fenetre.OuvreDocument(QStringLiteral(CARYO_TEST_DATA "/shell/karyotype_xy.XKyx"));
    ASSERT_FALSE(fenetre.Bfemelle->isHidden());
    std::map<QString, QRect> places;
    for (const QAbstractButton *b : fenetre.Etat.LesBoutons)
        if (!b->isHidden())
            places[b->objectName()] = b->geometry();
    const QPoint clic = fenetre.Bfemelle->geometry().center();

    QTest::mouseClick(fenetre.Bfemelle, Qt::LeftButton);
    ASSERT_EQ(Support().NombreFeuilles(), 2);
    // The female's page offers fewer buttons (no "Femelle", "Mâle" nor "Indiv", but "Gamètes" and the
    // fusion); those it offers stand where they stood.
    ASSERT_TRUE(fenetre.Bfemelle->isHidden());
    ASSERT_FALSE(fenetre.Bgametes->isHidden());
    for (const QAbstractButton *b : fenetre.Etat.LesBoutons)
        if (!b->isHidden() && places.count(b->objectName()))
            EXPECT_EQ(b->geometry(), places.at(b->objectName())) << b->objectName().toStdString();

    // The second click, at the same point of the tool bar, finds no button: no page is made.
    QWidget *sous = fenetre.ScrollBoxMenu->childAt(clic);
    if (sous && sous->isVisible())
        QTest::mouseClick(sous, Qt::LeftButton, {}, sous->mapFrom(fenetre.ScrollBoxMenu, clic));
    EXPECT_EQ(sous, nullptr) << sous->objectName().toStdString();
    EXPECT_EQ(Support().NombreFeuilles(), 2);

    // Back on the species page, every button is where it was.
    test::CliqueOnglet(Support().Header, 0);
    for (const auto &[nom, place] : places)
        EXPECT_EQ(fenetre.ScrollBoxMenu->findChild<QAbstractButton *>(nom)->geometry(), place)
            << nom.toStdString();
}
