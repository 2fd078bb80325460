#include "biology/chromosome.h"
#include "biology/karyotype.h"
#include "drag_support.h"
#include "drawing/bitmap32.h"
#include "drawing/chromosome_ideogram.h"
#include "drawing/karyotype_ideogram.h"
#include "drawing/karyotype_maps.h"
#include "next_modal.h"
#include "printing/print_dialog.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/feuille_dessin.h"
#include "sheets/feuille_dotplot.h"
#include "sheets/layered_image_widget.h"
#include "sheets/scroll_support.h"
#include "shell/form_message.h"
#include "shell/main_window.h"
#include "window_fixture.h"
#include "window_test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace caryo;

namespace {

const QString DocumentEspece = QStringLiteral(CARYO_TEST_DATA "/shell/karyotype_xy.XKyx");

class FenetrePrincipale : public caryo::test::FenetreMontree
{
protected:
    TFeuilleCaryotype *Caryo(int i) { return dynamic_cast<TFeuilleCaryotype *>(Support().Feuille(i)); }

    // The visible buttons from top to bottom, with their tops.
    std::vector<std::pair<QString, int>> BoutonsVisibles() const
    {
        std::vector<std::pair<QString, int>> visibles;
        for (QAbstractButton *b : fenetre.Etat.LesBoutons)
            if (!b->isHidden())
                visibles.emplace_back(b->objectName(), b->y());
        return visibles;
    }

    QStringList MenusDeLaBarre() const
    {
        QStringList titres;
        for (QAction *a : fenetre.menuBar()->actions())
            if (a->isVisible())
                titres << test::Legende(a);
        return titres;
    }

    void ChoisitDansLeMenu(const QString &titre, const QString &entree)
    {
        caryo::test::ChoisitDansLeMenu(fenetre, titre, entree);
    }

    static TDessinIndep *MobileChromosome(TScrollFeuille *feuille, int i)
    {
        return feuille->LesMobiles[static_cast<std::size_t>(i)].get();
    }
    // The mobile lying furthest left on its sheet (unclassified karyotypes come in a random order).
    static TDessinIndep *MobileLePlusAGauche(TScrollFeuille *feuille)
    {
        TDessinIndep *gauche = nullptr;
        for (const auto &m : feuille->LesMobiles)
            if (!gauche || m->GetPosition().X < gauche->GetPosition().X)
                gauche = m.get();
        return gauche;
    }
    // The names of the chromosomes a sheet shows, from left to right.
    static std::vector<std::string> NomsDeGaucheADroite(const TScrollFeuille *feuille)
    {
        std::vector<std::pair<Real, std::string>> places;
        for (const auto &m : feuille->LesMobiles)
            places.emplace_back(m->GetPosition().X, test::ChromosomeDe(m.get())->Nom);
        std::sort(places.begin(), places.end());
        std::vector<std::string> noms;
        for (const auto &[x, nom] : places)
            noms.push_back(nom);
        return noms;
    }
    // The names of a karyotype's chromosomes, sorted.
    static std::vector<std::string> NomsTries(const TCaryotype &k)
    {
        std::vector<std::string> noms;
        for (const TChromosome *c : k.ListeChromosomes)
            noms.push_back(c->Nom);
        std::sort(noms.begin(), noms.end());
        return noms;
    }

    void CliqueOnglet(int i) { caryo::test::CliqueOnglet(Support().Header, i); }
    void Clique(QToolButton *bouton) { QTest::mouseClick(bouton, Qt::LeftButton); }

    // Closes the active page with the dustbin, the question answered "Oui".
    void FermeLaPageActive()
    {
        const test::SurProchainModal<TFMessage> oui(
            [](TFMessage *d) { QTest::mouseClick(d->BOui, Qt::LeftButton); });
        Clique(fenetre.BPoubelle);
    }

    // An entry of the "Fusionner" pop-up, chosen with the mouse after a click on the button.
    void FusionneParLeBouton(int Page)
    {
        Clique(fenetre.Bfusionner);
        QMenu *popup = fenetre.PopupMFusionner;
        ASSERT_TRUE(popup->isVisible());
        for (QAction *entree : popup->actions())
            if (entree->data().toInt() == Page) {
                QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(entree).center());
                return;
            }
        popup->close();
        FAIL() << "pas d'entrée pour la page " << Page;
    }

    // The left edge of the sheet area in the window's client area, and its width.
    int GaucheDesFeuilles() const
    {
        return Support().PanelFond->mapTo(fenetre.centralWidget(), QPoint(0, 0)).x();
    }
    int LargeurDesFeuilles() const { return Support().PanelFond->width(); }
    TScrollSupport &Support() const { return *fenetre.Etat.MonScrollSupport; }
};

} // namespace

TEST_F(FenetrePrincipale, SansFeuilleAucunBouton)
{
    EXPECT_EQ(fenetre.windowTitle(), QStringLiteral("Schéma de caryotype"));
    EXPECT_TRUE(BoutonsVisibles().empty());
    EXPECT_FALSE(fenetre.MFermerP->isVisible());
    EXPECT_EQ(MenusDeLaBarre(), (QStringList{"Fichier", "Edition"}));
    EXPECT_FALSE(fenetre.MEnregistrer->menuAction()->isVisible());
    EXPECT_FALSE(fenetre.MImporter->menuAction()->isVisible());
}

TEST_F(FenetrePrincipale, UnCaryotypeDEspeceOffreSesBoutonsEmpiles)
{
    fenetre.OuvreDocument(DocumentEspece);
    ASSERT_EQ(Support().NombreFeuilles(), 1);
    const std::vector<std::pair<QString, int>> attendus{
        {"BComp", 4},   {"BPoubelle", 46},  {"BClasser", 88}, {"Bfemelle", 130},
        {"Bmale", 172}, {"BIndividu", 214}, {"Bgametes", 256}};
    EXPECT_EQ(BoutonsVisibles(), attendus);
    EXPECT_TRUE(fenetre.MFermerP->isVisible());
    EXPECT_EQ(fenetre.windowTitle(), QStringLiteral("Chromosomes de souris (Mus musculus)"));
    EXPECT_EQ(fenetre.PInfos->text(), fenetre.windowTitle());
    EXPECT_EQ(MenusDeLaBarre(),
              (QStringList{"Fichier", "Edition", "Fermer la page", "Affichage", "Gamètes"}));
    EXPECT_EQ(Caryo(0)->NombreMobiles(), 5);

    // The map representation, chosen in the menu, leaves only the dustbin at once, and the sheet's tools
    // menu comes in; back to the schema, its buttons come back.
    ChoisitDansLeMenu(QStringLiteral("Affichage"), QStringLiteral("Carte"));
    ASSERT_EQ(Caryo(0)->TypeRep(), rcCarte);
    EXPECT_EQ(BoutonsVisibles(), (std::vector<std::pair<QString, int>>{{"BPoubelle", 4}}));
    EXPECT_TRUE(MenusDeLaBarre().contains(QStringLiteral("Outils")));
    ChoisitDansLeMenu(QStringLiteral("Affichage"), QStringLiteral("Schéma"));
    ASSERT_EQ(Caryo(0)->TypeRep(), rcSchema);
    EXPECT_EQ(BoutonsVisibles(), attendus);
    EXPECT_FALSE(MenusDeLaBarre().contains(QStringLiteral("Outils")));
}

TEST_F(FenetrePrincipale, LeMenuDeFusionNommeLesAutresPages)
{
    fenetre.OuvreDocument(DocumentEspece);
    fenetre.OuvreDocument(DocumentEspece);
    Caryo(0)->Titre.clear();
    Caryo(1)->Titre = QStringLiteral("T");
    CliqueOnglet(0);
    ASSERT_EQ(Support().LaFeuilleActive(), Caryo(0));
    ASSERT_EQ(fenetre.MFusionnerPages->actions().size(), 1);
    EXPECT_EQ(test::Legende(fenetre.MFusionnerPages->actions()[0]), QStringLiteral("T"));
    EXPECT_EQ(fenetre.PopupMFusionner->actions().size(), 1);
    EXPECT_FALSE(fenetre.Bfusionner->isHidden());
    CliqueOnglet(1);
    ASSERT_EQ(Support().LaFeuilleActive(), Caryo(1));
    ASSERT_EQ(fenetre.MFusionnerPages->actions().size(), 1);
    EXPECT_EQ(test::Legende(fenetre.MFusionnerPages->actions()[0]), QStringLiteral("1"));

    // Fusing the two species pages from the menu opens their comparison.
    caryo::test::ChoisitDansLeSousMenu(fenetre, QStringLiteral("Edition"),
                                       QStringLiteral("Fusionner avec la page..."), QStringLiteral("1"));
    ASSERT_EQ(Support().NombreFeuilles(), 3);
    TFeuilleCaryotype *fusion = Caryo(2);
    EXPECT_EQ(Support().LaFeuilleActive(), fusion);
    ASSERT_NE(fusion->Caryotype, nullptr);
    EXPECT_TRUE(fusion->Caryotype->Comparaison);
    EXPECT_EQ(fusion->Caryotype->ListeChromosomes.size(), 10u);
    EXPECT_EQ(fusion->Titre.toStdString(), fusion->Caryotype->Nom);

    // The same through the pop-up of "Fusionner", from the first page with the second.
    CliqueOnglet(0);
    FusionneParLeBouton(1);
    ASSERT_EQ(Support().NombreFeuilles(), 4);
    ASSERT_NE(Caryo(3)->Caryotype, nullptr);
    EXPECT_TRUE(Caryo(3)->Caryotype->Comparaison);
    EXPECT_EQ(NomsTries(*Caryo(3)->Caryotype), NomsTries(*fusion->Caryotype));
}

// "Comp" shows the comparison page: the one made by drops, or else the next page holding a comparison.
TEST_F(FenetrePrincipale, CompSeulMontreLaPageDeComparaison)
{
    fenetre.OuvreDocument(DocumentEspece);
    fenetre.OuvreDocument(DocumentEspece);
    // No comparison page at all: the click changes nothing.
    Clique(fenetre.BComp);
    EXPECT_EQ(Support().LaFeuilleActive(), Caryo(1));
    FusionneParLeBouton(0);
    ASSERT_EQ(Support().NombreFeuilles(), 3);
    ASSERT_TRUE(Caryo(2)->Comparaison);
    CliqueOnglet(0);
    Clique(fenetre.BComp);
    EXPECT_EQ(Support().LaFeuilleActive(), Caryo(2));
    EXPECT_EQ(Support().Header->currentIndex(), 2);

    // Once drops made the comparison page, "Comp" shows that one, wherever the others lie.
    CliqueOnglet(1);
    test::GlisseSurBouton(fenetre, Caryo(1), MobileChromosome(Caryo(1), 0), fenetre.BComp);
    TFeuilleCaryotype *comp = fenetre.Etat.LaFeuilleComp;
    ASSERT_NE(comp, nullptr);
    ASSERT_EQ(Support().NombreFeuilles(), 4);
    CliqueOnglet(1);
    Clique(fenetre.BComp);
    EXPECT_EQ(Support().LaFeuilleActive(), comp);
    EXPECT_EQ(fenetre.windowTitle(), QStringLiteral("Page de comparaison de chromosomes"));
}

TEST_F(FenetrePrincipale, LaPageDeComparaisonRecoitLesChromosomes)
{
    fenetre.OuvreDocument(DocumentEspece);
    fenetre.OuvreDocument(DocumentEspece);
    TFeuilleCaryotype *premiere = Caryo(0), *source = Caryo(1);
    const QRect bComp = fenetre.BComp->geometry();
    // The exact right and bottom edges count as on the button.
    const TChromosome *premier = test::ChromosomeDe(MobileChromosome(source, 0));
    test::GlisseMobile(fenetre, source, MobileChromosome(source, 0),
                       QPoint(bComp.left() + bComp.width(), bComp.top() + bComp.height()));
    ASSERT_NE(fenetre.Etat.LaFeuilleComp, nullptr);
    TFeuilleCaryotype *comp = fenetre.Etat.LaFeuilleComp;
    EXPECT_EQ(Support().LaFeuilleActive(), comp);
    CliqueOnglet(1);
    const TChromosome *deuxieme = test::ChromosomeDe(MobileChromosome(source, 3));
    test::GlisseSurBouton(fenetre, source, MobileChromosome(source, 3), fenetre.BComp);
    EXPECT_EQ(fenetre.Etat.LaFeuilleComp, comp);
    EXPECT_EQ(Support().NombreFeuilles(), 3);
    EXPECT_TRUE(comp->Comparaison);
    EXPECT_EQ(comp->Titre, QStringLiteral("Page de comparaison de chromosomes"));
    ASSERT_NE(comp->Caryotype, nullptr);
    ASSERT_EQ(comp->Caryotype->ListeChromosomes.size(), 2u);
    EXPECT_EQ(comp->Caryotype->ListeChromosomes[0], premier);
    EXPECT_EQ(comp->Caryotype->ListeChromosomes[1], deuxieme);
    EXPECT_EQ(comp->NombreMobiles(), 2);

    // Over a sheet that is not the comparison page, nothing happens: the strip panned so that the first
    // page shows beside the second, a chromosome of the second dropped over the first.
    CliqueOnglet(1);
    const int moitie = LargeurDesFeuilles() / 2;
    test::GlisseLeFond(source, QPoint(20, source->Dessin->height() - 10), moitie);
    const QPoint surLaPremiere(GaucheDesFeuilles() + moitie / 2, 150);
    ASSERT_EQ(Support().LaFeuilleAX(surLaPremiere.x() - GaucheDesFeuilles()), premiere);
    TDessinIndep *mobile = MobileLePlusAGauche(source);
    const TFloatPoint depart = mobile->GetPosition();
    test::GlisseMobile(fenetre, source, mobile, surLaPremiere);
    EXPECT_EQ(comp->NombreMobiles(), 2);
    EXPECT_EQ(comp->Caryotype->ListeChromosomes.size(), 2u);
    EXPECT_EQ(premiere->NombreMobiles(), 5);
    EXPECT_EQ(Support().NombreFeuilles(), 3);
    EXPECT_EQ(mobile->GetPosition(), depart); // back in its place

    // Over the comparison page lying to the left in the strip, the chromosome joins it as on "Comp".
    fenetre.OuvreDocument(DocumentEspece);
    TFeuilleCaryotype *derniere = Caryo(3);
    ASSERT_EQ(Support().LaFeuilleActive(), derniere);
    test::GlisseLeFond(derniere, QPoint(20, derniere->Dessin->height() - 10), moitie);
    const QPoint surLaComparaison(GaucheDesFeuilles() + moitie / 2, 150);
    ASSERT_EQ(Support().LaFeuilleAX(surLaComparaison.x() - GaucheDesFeuilles()), comp);
    mobile = MobileLePlusAGauche(derniere);
    const TChromosome *troisieme = test::ChromosomeDe(mobile);
    test::GlisseMobile(fenetre, derniere, mobile, surLaComparaison);
    ASSERT_EQ(comp->Caryotype->ListeChromosomes.size(), 3u);
    EXPECT_EQ(comp->Caryotype->ListeChromosomes[2], troisieme);
    EXPECT_EQ(comp->NombreMobiles(), 3);
    EXPECT_EQ(Support().NombreFeuilles(), 4);

    // On the dustbin, from the comparison page: removed while two remain, then the page closes unasked.
    CliqueOnglet(2);
    ASSERT_EQ(Support().LaFeuilleActive(), comp);
    const std::vector<TChromosome *> &liste = comp->Caryotype->ListeChromosomes;
    const TChromosome *retire = test::ChromosomeDe(MobileChromosome(comp, 0));
    const auto fois = std::count(liste.begin(), liste.end(), retire);
    test::GlisseSurBouton(fenetre, comp, MobileChromosome(comp, 0), fenetre.BPoubelle);
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(std::count(liste.begin(), liste.end(), retire), fois - 1);
    ASSERT_EQ(comp->NombreMobiles(), 2);
    test::GlisseSurBouton(fenetre, comp, MobileChromosome(comp, 0), fenetre.BPoubelle);
    ASSERT_EQ(comp->NombreMobiles(), 1);
    test::GlisseSurBouton(fenetre, comp, MobileChromosome(comp, 0), fenetre.BPoubelle);
    EXPECT_EQ(fenetre.Etat.LaFeuilleComp, nullptr);
    EXPECT_EQ(Support().NombreFeuilles(), 3);
    QApplication::processEvents();

    // The next drop on the button makes a fresh page.
    CliqueOnglet(0);
    test::GlisseSurBouton(fenetre, Caryo(0), MobileChromosome(Caryo(0), 2), fenetre.BComp);
    ASSERT_NE(fenetre.Etat.LaFeuilleComp, nullptr);
    EXPECT_EQ(fenetre.Etat.LaFeuilleComp->Caryotype->ListeChromosomes.size(), 1u);
    EXPECT_EQ(Support().NombreFeuilles(), 4);
}

// Nothing in the window shows the drawing button yet; shown during the drag, as a window offering it would,
// a drop on it makes the drawing sheet and puts a copy there; the dustbin takes copies back one by one.
TEST_F(FenetrePrincipale, LaFeuilleDeDessinRecoitDesCopies)
{
    fenetre.OuvreDocument(DocumentEspece);
    TFeuilleCaryotype *source = Caryo(0);
    const auto offreLeDessin = [this] {
        fenetre.BDessin->show();
        ReajusteBoutons(fenetre.Etat.LesBoutons);
    };
    TDessinIndep *mobile = MobileChromosome(source, 1);
    const TFloatPoint depart = mobile->GetPosition();
    test::GlisseSurBouton(fenetre, source, mobile, fenetre.BDessin, offreLeDessin);
    TFeuilleDessin *dessin = fenetre.Etat.LaFeuilleDessin;
    ASSERT_NE(dessin, nullptr);
    EXPECT_EQ(Support().NombreFeuilles(), 2);
    EXPECT_EQ(Support().LaFeuilleActive(), dessin);
    EXPECT_EQ(dessin->Titre, QStringLiteral("Feuille de Dessin"));
    ASSERT_EQ(dessin->NombreMobiles(), 1);
    EXPECT_EQ(test::ChromosomeDe(MobileChromosome(dessin, 0)), test::ChromosomeDe(mobile));
    EXPECT_NE(MobileChromosome(dessin, 0)->ObjetRep, mobile->ObjetRep); // a copy
    EXPECT_EQ(mobile->GetPosition(), depart);
    EXPECT_EQ(source->NombreMobiles(), 5);
    // On the drawing sheet, "Comp" and the dustbin are offered; "Classer" is not.
    EXPECT_FALSE(fenetre.BComp->isHidden());
    EXPECT_FALSE(fenetre.BPoubelle->isHidden());
    EXPECT_TRUE(fenetre.BClasser->isHidden());

    // The same drawing again: a second, independent copy on the same sheet.
    CliqueOnglet(0);
    test::GlisseSurBouton(fenetre, source, mobile, fenetre.BDessin, offreLeDessin);
    EXPECT_EQ(fenetre.Etat.LaFeuilleDessin, dessin);
    ASSERT_EQ(dessin->NombreMobiles(), 2);
    EXPECT_EQ(Support().NombreFeuilles(), 2);

    // The second copy dragged away from the first within the sheet stays where it was dropped.
    CliqueOnglet(1);
    ASSERT_EQ(Support().LaFeuilleActive(), dessin);
    TDessinIndep *reste = MobileChromosome(dessin, 1);
    // (Framing may shift every drawing alike: the distance to the other copy tells the move.)
    const auto ecart = [&] {
        const TFloatPoint a = reste->GetPosition(), b = MobileChromosome(dessin, 0)->GetPosition();
        return QPointF(a.X - b.X, a.Y - b.Y);
    };
    const QPointF avant = ecart();
    test::DeplaceDansLaFeuille(dessin, reste, QPoint(150, 40));
    EXPECT_EQ(ecart() - avant, QPointF(150, 40));

    // From the drawing sheet to the dustbin: that copy goes, the other stays, the sheet too, unasked.
    test::GlisseSurBouton(fenetre, dessin, MobileChromosome(dessin, 0), fenetre.BPoubelle);
    ASSERT_EQ(dessin->NombreMobiles(), 1);
    EXPECT_EQ(MobileChromosome(dessin, 0), reste);
    EXPECT_EQ(fenetre.Etat.LaFeuilleDessin, dessin);
    EXPECT_EQ(Support().NombreFeuilles(), 2);
    EXPECT_EQ(test::ChromosomeDe(reste), test::ChromosomeDe(mobile));

    // Hidden again, as every change of page leaves it, the button takes no drop.
    CliqueOnglet(0);
    ASSERT_TRUE(fenetre.BDessin->isHidden());
    test::GlisseSurBouton(fenetre, source, MobileChromosome(source, 0), fenetre.BDessin);
    EXPECT_EQ(dessin->NombreMobiles(), 1);
}

TEST_F(FenetrePrincipale, GlisserUnChromosomeSurLeBoutonComp)
{
    fenetre.OuvreDocument(DocumentEspece);
    TFeuilleCaryotype *source = Caryo(0);
    TDessinIndep *mobile = MobileChromosome(source, 1);
    const TFloatPoint p = mobile->GetPosition();
    bool vignetteVisible = false;
    test::GlisseSurBouton(fenetre, source, mobile, fenetre.BComp,
                          [&] { vignetteVisible = !source->DessinMobile->isHidden(); });
    EXPECT_TRUE(vignetteVisible);
    ASSERT_NE(fenetre.Etat.LaFeuilleComp, nullptr);
    ASSERT_EQ(fenetre.Etat.LaFeuilleComp->Caryotype->ListeChromosomes.size(), 1u);
    EXPECT_EQ(fenetre.Etat.LaFeuilleComp->Caryotype->ListeChromosomes[0], test::ChromosomeDe(mobile));
    EXPECT_EQ(mobile->GetPosition(), p); // back in its place on the source sheet
    EXPECT_TRUE(source->DessinMobile->isHidden());
}

TEST_F(FenetrePrincipale, FermerLaPageDemandeConfirmation)
{
    fenetre.OuvreDocument(DocumentEspece);
    const QString titre = fenetre.windowTitle();
    {
        const test::SurProchainModal<TFMessage> reponse(
            [](TFMessage *dialogue) { QTest::mouseClick(dialogue->BNon, Qt::LeftButton); });
        caryo::test::CliqueDansLaBarre(fenetre, QStringLiteral("Fermer la page"));
    }
    EXPECT_EQ(Support().NombreFeuilles(), 1);
    {
        const test::SurProchainModal<TFMessage> reponse(
            [](TFMessage *dialogue) { QTest::keyClick(dialogue, Qt::Key_Escape); });
        caryo::test::CliqueDansLaBarre(fenetre, QStringLiteral("Fermer la page"));
    }
    EXPECT_EQ(Support().NombreFeuilles(), 1);

    FermeLaPageActive();
    EXPECT_EQ(Support().NombreFeuilles(), 0);
    EXPECT_TRUE(BoutonsVisibles().empty());
    EXPECT_FALSE(fenetre.MFermerP->isVisible());
    EXPECT_EQ(fenetre.windowTitle(), titre);
    QApplication::processEvents(); // the sheet is freed by the event loop
    EXPECT_EQ(MenusDeLaBarre(), (QStringList{"Fichier", "Edition"}));
}

TEST_F(FenetrePrincipale, LesBoutonsDeriventLesCaryotypes)
{
    fenetre.OuvreDocument(DocumentEspece);
    Clique(fenetre.Bmale);
    ASSERT_EQ(Support().NombreFeuilles(), 2);
    TFeuilleCaryotype *male = Caryo(1);
    EXPECT_EQ(Support().LaFeuilleActive(), male);
    EXPECT_EQ(male->Titre, QStringLiteral("Caryotype de souris (Mus musculus) mâle"));
    ASSERT_NE(male->Caryotype, nullptr);
    // A male has each autosome twice, one X and one Y.
    EXPECT_EQ(NomsTries(*male->Caryotype),
              (std::vector<std::string>{"1", "1", "2", "2", "3", "3", "X", "Y"}));
    EXPECT_EQ(male->Caryotype->Sexe(), smMale);
    // A male's sheet offers gametes, and gives two of them (X and Y).
    EXPECT_FALSE(fenetre.Bgametes->isHidden());
    Clique(fenetre.Bgametes);
    EXPECT_EQ(Support().NombreFeuilles(), 4);

    CliqueOnglet(0);
    Clique(fenetre.Bfemelle);
    ASSERT_EQ(Support().NombreFeuilles(), 5);
    EXPECT_EQ(Caryo(4)->Caryotype->Sexe(), smFemelle);
    EXPECT_EQ(NomsTries(*Caryo(4)->Caryotype),
              (std::vector<std::string>{"1", "1", "2", "2", "3", "3", "X", "X"}));
    CliqueOnglet(0);
    Clique(fenetre.BIndividu);
    ASSERT_EQ(Support().NombreFeuilles(), 6);
    EXPECT_NE(Caryo(5)->Caryotype->Sexe(), smIndet);
    // An individual drawn at random is a male or a female, with the chromosomes of that sex.
    const std::vector<std::string> sexeMale{"1", "1", "2", "2", "3", "3", "X", "Y"},
        sexeFemelle{"1", "1", "2", "2", "3", "3", "X", "X"};
    EXPECT_EQ(NomsTries(*Caryo(5)->Caryotype),
              Caryo(5)->Caryotype->Sexe() == smMale ? sexeMale : sexeFemelle);
}

namespace {

// A species karyotype document of one chromosome a name, the system of sex determination and the sex
// chromosome named last on the karyotype line (as "XY" and "Y", or "X0" and "X").
QString DocumentEspeceDe(const QTemporaryDir &dossier, const char *fichier, std::vector<const char *> noms,
                         const char *systeme, const char *determinant)
{
    const QString nom = dossier.filePath(QString::fromLatin1(fichier));
    QFile document(nom);
    document.open(QIODevice::WriteOnly);
    QByteArray texte = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\r\n<XKyx>\r\n"
                       "<Caryo criquet\t\tEspece\tEspeceDiploide\t";
    texte +=
        QByteArray(systeme) + "\t" + determinant + " >\r\n<Sp Locusta\tmigratoria\t\t\t\tcriquet\t0 />\r\n";
    for (const char *nomChromosome : noms)
        texte += QByteArray("<Ch ") + nomChromosome +
                 "\t\t0 >\r\n<S s\t10\tUcmm >\r\n<p 4 >\r\n1\tFFFFFFFF\t0\t4\t0\t0\r\n</p>\r\n<q 6 >\r\n"
                 "1\tFF000000\t4\t10\t0\t0\r\n</q>\r\n</S>\r\n</Ch>\r\n";
    texte += "</Caryo>\r\n</XKyx>\r\n";
    document.write(texte);
    return nom;
}

// The X0 system: 1, 2, X.
QString DocumentX0(const QTemporaryDir &dossier)
{
    return DocumentEspeceDe(dossier, "criquet x0.XKyx", {"1", "2", "X"}, "X0", "X");
}

} // namespace

// "Classer" puts the chromosomes in the order of their numbers (10 after 2, not after 1), the sex
// chromosomes last, X before Y, whatever order the document gave them in; a second click keeps that order
// on the screen.
TEST_F(FenetrePrincipale, ClasserRangeLesChromosomesXEtYALaFin)
{
    QTemporaryDir dossier;
    fenetre.OuvreDocument(
        DocumentEspeceDe(dossier, "melange.XKyx",
                         {"Y", "7", "2", "X", "10", "1", "11", "3", "9", "4", "8", "5", "6"}, "XY", "Y"));
    TFeuilleCaryotype *feuille = Caryo(0);
    ASSERT_EQ(feuille->NombreMobiles(), 13);
    const bool avant = feuille->SchemaCaryotype->Classes();
    ASSERT_FALSE(avant);
    Clique(fenetre.BClasser);
    EXPECT_EQ(feuille->SchemaCaryotype->Classes(), !avant);
    EXPECT_TRUE(feuille->SchemaCaryotype->ConserverChromosomesXY);
    const std::vector<std::string> classes{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "X", "Y"};
    EXPECT_EQ(NomsDeGaucheADroite(feuille), classes);
    Clique(fenetre.BClasser);
    EXPECT_EQ(feuille->SchemaCaryotype->Classes(), avant);
    EXPECT_EQ(NomsDeGaucheADroite(feuille), classes);
}

TEST_F(FenetrePrincipale, EnregistrerLImageSelonLeType)
{
    fenetre.OuvreDocument(DocumentEspece);
    QTemporaryDir dossier;
    for (const auto &[type, signature] : {std::pair{QStringLiteral("png"), QByteArray("\x89PNG")},
                                          std::pair{QStringLiteral("jpeg"), QByteArray("\xFF\xD8")},
                                          std::pair{QStringLiteral("svg"), QByteArray("<?xm")},
                                          std::pair{QStringLiteral("pdf"), QByteArray("%PDF")}}) {
        // The type chosen decides the format for an extension that names none.
        const QString nom = dossier.filePath(QStringLiteral("image.") + type + QStringLiteral(".img"));
        ASSERT_TRUE(fenetre.EnregistreImage(nom, type));
        QFile fichier(nom);
        ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
        EXPECT_TRUE(fichier.read(4).startsWith(signature)) << type.toStdString();
    }
}

TEST_F(FenetrePrincipale, UnDocumentIlliSibleEstSignale)
{
    EXPECT_THROW(fenetre.OuvreDocument(QStringLiteral("/nonexistent/absent.XKyx")), std::exception);
    EXPECT_EQ(Support().NombreFeuilles(), 0);
}

TEST_F(FenetrePrincipale, ImporterUneTableDeBandesOuDeCartes)
{
    fenetre.ImporteSchema(QStringLiteral(CARYO_TEST_DATA "/bands/bands-mouse.tsv"));
    ASSERT_EQ(Support().NombreFeuilles(), 1);
    TFeuilleCaryotype *bandes = Caryo(0);
    ASSERT_NE(bandes->SchemaCaryotype, nullptr);
    EXPECT_EQ(bandes->SchemaCaryotype->NombreChromosomes(), 21);
    EXPECT_EQ(bandes->NombreMobiles(), 21);
    EXPECT_FALSE(fenetre.BClasser->isHidden());

    QTemporaryDir dossier;
    const QString table = dossier.filePath(QStringLiteral("carte.tsv"));
    QFile fichier(table);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write(";>/ColNomChrom/1/ColNomMarqueur/2/ColPos/3/ColSynonymes/4\n"
                  "1\tADH-1\t0\t\n1\tPGM-1\t12.5\t\n2\tADH-2\t3\t\n2\tGOT-2\t40\t\n");
    fichier.close();
    fenetre.ImporteCarte(table);
    ASSERT_EQ(Support().NombreFeuilles(), 2);
    TFeuilleCaryotype *cartes = Caryo(1);
    EXPECT_EQ(cartes->TypeRep(), rcCarte);
    EXPECT_EQ(cartes->CarteCaryotype->NombreChromosomes(), 2);
    EXPECT_EQ(cartes->Titre, QStringLiteral("Cartes génétiques des chromosomes "));
    EXPECT_EQ(BoutonsVisibles(),
              (std::vector<std::pair<QString, int>>{{"BPoubelle", 4}, {"Bfusionner", 46}}));
    // The maps are painted on the background.
    const auto image = cartes->BitmapCopie32();
    int fonces = 0;
    for (int y = 0; y < image->Height(); y += 3)
        for (int x = 0; x < image->Width(); x += 3)
            fonces += (image->Pixel(x, y) & 0xFF) < 100;
    EXPECT_GT(fonces, 20);
}

TEST_F(FenetrePrincipale, ImprimerReutiliseLeMemeDialogue)
{
    caryo::test::ChoisitDansLeMenu(fenetre, QStringLiteral("Fichier"), QStringLiteral("Imprimer"));
    EXPECT_EQ(fenetre.DialogueImpression(), nullptr); // no sheet: nothing
    fenetre.OuvreDocument(DocumentEspece);
    const auto annule = [](TFgestimp *dialogue) { QTest::keyClick(dialogue, Qt::Key_Escape); };
    {
        const test::SurProchainModal<TFgestimp> reponse(annule);
        caryo::test::ChoisitDansLeMenu(fenetre, QStringLiteral("Fichier"), QStringLiteral("Imprimer"));
    }
    TFgestimp *premier = fenetre.DialogueImpression();
    ASSERT_NE(premier, nullptr);
    EXPECT_EQ(premier->MonBitmap().size(), Caryo(0)->BitmapCopie32()->Image().size());
    {
        const test::SurProchainModal<TFgestimp> reponse(annule);
        caryo::test::ChoisitDansLeMenu(fenetre, QStringLiteral("Fichier"), QStringLiteral("Imprimer"));
    }
    EXPECT_EQ(fenetre.DialogueImpression(), premier);
}

// Each gamete holds one chromosome of each pair and one of the sex chromosomes: an XY male gives one
// gamete with X and one with Y, an XX female one gamete with X, an X0 male one with X and one without.
TEST_F(FenetrePrincipale, GametesSelonLesChromosomesSexuels)
{
    QTemporaryDir dossier;
    using Gametes = std::vector<std::vector<std::string>>;
    for (const auto &[document, bouton, attendus] :
         {std::tuple{DocumentEspece, QStringLiteral("Bmale"),
                     Gametes{{"1", "2", "3", "X"}, {"1", "2", "3", "Y"}}},
          std::tuple{DocumentEspece, QStringLiteral("Bfemelle"), Gametes{{"1", "2", "3", "X"}}},
          std::tuple{DocumentX0(dossier), QStringLiteral("Bmale"), Gametes{{"1", "2"}, {"1", "2", "X"}}}}) {
        while (Support().NombreFeuilles() > 0)
            FermeLaPageActive();
        fenetre.OuvreDocument(document);
        Clique(fenetre.findChild<QToolButton *>(bouton));
        const int avant = Support().NombreFeuilles();
        ASSERT_FALSE(fenetre.Bgametes->isHidden()) << bouton.toStdString();
        Clique(fenetre.Bgametes);
        Gametes gametes;
        for (int i = avant; i < Support().NombreFeuilles(); ++i) {
            ASSERT_NE(Caryo(i), nullptr);
            gametes.push_back(NomsTries(*Caryo(i)->Caryotype));
        }
        std::sort(gametes.begin(), gametes.end());
        EXPECT_EQ(gametes, attendus) << document.toStdString() << " " << bouton.toStdString();
    }
}

TEST_F(FenetrePrincipale, LaFusionDeDeuxGametesDonneUnZygote)
{
    fenetre.OuvreDocument(DocumentEspece);
    Clique(fenetre.Bgametes); // species gametes: one with X, one with Y
    ASSERT_EQ(Support().NombreFeuilles(), 3);
    const std::vector<std::string> avecX{"1", "2", "3", "X"}, avecY{"1", "2", "3", "Y"};
    const int pageX = NomsTries(*Caryo(1)->Caryotype) == avecX ? 1 : 2;
    const int pageY = 3 - pageX;
    ASSERT_EQ(NomsTries(*Caryo(pageY)->Caryotype), avecY);
    CliqueOnglet(pageX);
    FusionneParLeBouton(pageY);
    ASSERT_EQ(Support().NombreFeuilles(), 4);
    // Species gametes carry no sex word: their union is a zygote, named after its own sex.
    EXPECT_EQ(Caryo(3)->Titre, QStringLiteral("Caryotype de souris (Mus musculus) mâle"));
    EXPECT_FALSE(Caryo(3)->Caryotype->Comparaison);
    EXPECT_EQ(NomsTries(*Caryo(3)->Caryotype),
              (std::vector<std::string>{"1", "1", "2", "2", "3", "3", "X", "Y"}));
}

TEST_F(FenetrePrincipale, CopierMetLaPageDansLePressePapiers)
{
    QGuiApplication::clipboard()->clear();
    caryo::test::ChoisitDansLeMenu(fenetre, QStringLiteral("Edition"), QStringLiteral("Copier"));
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull()); // no sheet: nothing
    fenetre.OuvreDocument(DocumentEspece);
    caryo::test::ChoisitDansLeMenu(fenetre, QStringLiteral("Edition"), QStringLiteral("Copier"));
    const QImage image = QGuiApplication::clipboard()->image();
    EXPECT_EQ(image.size(), Caryo(0)->BitmapCopie32()->Image().size());
    // Beside the bitmap, the same picture as SVG, of the same size.
    const QMimeData *donnees = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(donnees, nullptr);
    ASSERT_TRUE(donnees->hasFormat(QStringLiteral("image/svg+xml")));
    QSvgRenderer svg(donnees->data(QStringLiteral("image/svg+xml")));
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.defaultSize(), image.size());
}

// A new size of the window frames the active page to the new sheet area, with a white background.
TEST_F(FenetrePrincipale, LaFenetreRetailleeRecadreLaPage)
{
    fenetre.OuvreDocument(DocumentEspece);
    TFeuilleCaryotype *feuille = Caryo(0);
    for (const QSize taille : {QSize(900, 600), QSize(1300, 850), QSize(1024, 700)}) {
        fenetre.resize(taille);
        QApplication::processEvents();
        const QWidget *zone = Support().PanelFond;
        // The sheet area is what the tool bar, the tabs and the status line leave of the window.
        ASSERT_LT(zone->width(), taille.width());
        ASSERT_GT(zone->width(), taille.width() - 100);
        EXPECT_EQ(feuille->Fond->width(), zone->width()) << taille.width();
        EXPECT_EQ(feuille->Fond->height(), zone->height() - Support().Header->height()) << taille.width();
        EXPECT_EQ(feuille->Bitmap().Width(), feuille->Dessin->width()) << taille.width();
        EXPECT_EQ(feuille->Bitmap().Pixel(feuille->Bitmap().Width() - 2, feuille->Bitmap().Height() - 2),
                  0xFFFFFFFFu)
            << taille.width();
        // Every chromosome is still on the sheet.
        for (const auto &m : feuille->LesMobiles)
            EXPECT_LE(m->Cadre->Location().Right, feuille->Dessin->width()) << taille.width();
    }
}

TEST_F(FenetrePrincipale, UnNomAccentueAvecDesEspaces)
{
    QTemporaryDir dossier;
    const QString nom = dossier.filePath(QStringLiteral("Caryotype été à Paris.XKyx"));
    ASSERT_TRUE(QFile::copy(DocumentEspece, nom));
    fenetre.OuvreDocument(nom);
    ASSERT_EQ(Support().NombreFeuilles(), 1);
    const QString image = dossier.filePath(QStringLiteral("Schéma élève.png"));
    EXPECT_TRUE(fenetre.EnregistreImage(image, QStringLiteral("png")));
    EXPECT_FALSE(QImage(image).isNull());
}

// Closing a page frames the neighbour that comes to the front to the window: a neighbour painted on its
// background (the maps, the dot plot) shows its picture again at once.
TEST_F(FenetrePrincipale, FermerUnePageLaisseLaVoisineDessinee)
{
    fenetre.OuvreDocument(DocumentEspece);
    ChoisitDansLeMenu(QStringLiteral("Affichage"), QStringLiteral("Carte"));
    ChoisitDansLeMenu(QStringLiteral("Outils"), QStringLiteral("DotPlot"));
    auto *dotPlot = dynamic_cast<TFeuilleDotPlotCarte *>(Support().LaFeuilleActive());
    ASSERT_NE(dotPlot, nullptr);
    caryo::test::ChoisitDansLaListe(dotPlot->ChoixChrom1, 0);
    caryo::test::ChoisitDansLaListe(dotPlot->ChoixChrom2, 0);
    fenetre.OuvreDocument(DocumentEspece);
    // Pages: the maps, the dot plot, a schema. The last page closed, the one before it comes to the front.
    for (const auto &[nom, voisine] : {std::pair{"le dot plot", static_cast<TScrollFeuille *>(dotPlot)},
                                       std::pair{"les cartes", static_cast<TScrollFeuille *>(Caryo(0))}}) {
        caryo::test::CliqueOnglet(Support().Header, Support().NombreFeuilles() - 1);
        {
            const test::SurProchainModal<TFMessage> reponse(
                [](TFMessage *dialogue) { dialogue->BOui->click(); });
            QTest::mouseClick(fenetre.BPoubelle, Qt::LeftButton);
        }
        ASSERT_EQ(Support().LaFeuilleActive(), voisine) << nom;
        const TBitmap32 &fond = voisine->Bitmap();
        int fonces = 0;
        for (int y = 0; y < fond.Height(); y += 3)
            for (int x = 0; x < fond.Width(); x += 3)
                fonces += (fond.Pixel(x, y) & 0xFF) < 100;
        EXPECT_GT(fonces, 20) << nom;
        EXPECT_TRUE(caryo::test::AlEcran(voisine->Dessin) == caryo::test::Rendu(voisine->Dessin)) << nom;
        QApplication::processEvents();
    }
}
