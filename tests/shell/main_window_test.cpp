#include "biology/chromosome.h"
#include "biology/karyotype.h"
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
    TScrollSupport &Support() { return *fenetre.Etat.MonScrollSupport; }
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
                titres << a->text();
        return titres;
    }

    void ChoisitDansLeMenu(const QString &titre, const QString &entree)
    {
        caryo::test::ChoisitDansLeMenu(fenetre, titre, entree);
    }

    TDessinIndep *MobileChromosome(TFeuilleCaryotype *feuille, int i)
    {
        return feuille->LesMobiles[static_cast<std::size_t>(i)].get();
    }
    // The chromosome that a mobile shows (unclassified karyotypes come in a random order).
    static const TChromosome *ChromosomeDe(const TDessinIndep *mobile)
    {
        return dynamic_cast<const TSchChromosome *>(mobile->ObjetRep)->Chromosome;
    }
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
    EXPECT_EQ(MenusDeLaBarre(), (QStringList{"Fichier", "Edition", "Fermer la page", "Affichage"}));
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
    Support().Affiche(Caryo(0));
    ASSERT_EQ(fenetre.MFusionnerPages->actions().size(), 1);
    EXPECT_EQ(fenetre.MFusionnerPages->actions()[0]->text(), QStringLiteral("T"));
    EXPECT_EQ(fenetre.PopupMFusionner->actions().size(), 1);
    EXPECT_FALSE(fenetre.Bfusionner->isHidden());
    Support().Affiche(Caryo(1));
    ASSERT_EQ(fenetre.MFusionnerPages->actions().size(), 1);
    EXPECT_EQ(fenetre.MFusionnerPages->actions()[0]->text(), QStringLiteral("1"));

    // Fusing the two species pages opens their comparison.
    fenetre.MFusionnerPages->actions()[0]->trigger();
    ASSERT_EQ(Support().NombreFeuilles(), 3);
    TFeuilleCaryotype *fusion = Caryo(2);
    ASSERT_NE(fusion->Caryotype, nullptr);
    EXPECT_TRUE(fusion->Caryotype->Comparaison);
    EXPECT_EQ(fusion->Caryotype->ListeChromosomes.size(), 10u);
    EXPECT_EQ(fusion->Titre.toStdString(), fusion->Caryotype->Nom);
}

TEST_F(FenetrePrincipale, LaPageDeComparaisonRecoitLesChromosomes)
{
    fenetre.OuvreDocument(DocumentEspece);
    TFeuilleCaryotype *source = Caryo(0);
    const QRect bComp = fenetre.BComp->geometry();
    // The exact right and bottom edges count as on the button.
    fenetre.RecoitMobile(bComp.left() + bComp.width(), bComp.top() + bComp.height(),
                         MobileChromosome(source, 0));
    ASSERT_NE(fenetre.Etat.LaFeuilleComp, nullptr);
    TFeuilleCaryotype *comp = fenetre.Etat.LaFeuilleComp;
    Support().Affiche(source);
    const TChromosome *deuxieme = ChromosomeDe(MobileChromosome(source, 3));
    fenetre.RecoitMobile(bComp.center().x(), bComp.center().y(), MobileChromosome(source, 3));
    EXPECT_EQ(fenetre.Etat.LaFeuilleComp, comp);
    EXPECT_EQ(Support().NombreFeuilles(), 2);
    EXPECT_TRUE(comp->Comparaison);
    EXPECT_EQ(comp->Titre, QStringLiteral("Page de comparaison de chromosomes"));
    ASSERT_NE(comp->Caryotype, nullptr);
    ASSERT_EQ(comp->Caryotype->ListeChromosomes.size(), 2u);
    EXPECT_EQ(comp->Caryotype->ListeChromosomes[1], deuxieme);
    EXPECT_EQ(comp->NombreMobiles(), 2);

    // Over a sheet that is not the comparison page, nothing happens.
    const int x = 56 + 5 + source->FLeft + Support().PanelMobile->x() + 20;
    fenetre.RecoitMobile(x, 100, MobileChromosome(source, 1));
    EXPECT_EQ(comp->NombreMobiles(), 2);

    // On the dustbin, from the comparison page: removed while two remain, then the page closes unasked.
    Support().Affiche(comp);
    const QRect poubelle = fenetre.BPoubelle->geometry();
    fenetre.RecoitMobile(poubelle.center().x(), poubelle.center().y(), MobileChromosome(comp, 0));
    EXPECT_EQ(comp->Caryotype->ListeChromosomes.size(), 1u);
    ASSERT_EQ(comp->NombreMobiles(), 1);
    fenetre.RecoitMobile(poubelle.center().x(), poubelle.center().y(), MobileChromosome(comp, 0));
    EXPECT_EQ(fenetre.Etat.LaFeuilleComp, nullptr);
    EXPECT_EQ(Support().NombreFeuilles(), 1);
    QApplication::processEvents();

    // The next drop on the button makes a fresh page.
    fenetre.RecoitMobile(bComp.center().x(), bComp.center().y(), MobileChromosome(Caryo(0), 2));
    ASSERT_NE(fenetre.Etat.LaFeuilleComp, nullptr);
    EXPECT_EQ(fenetre.Etat.LaFeuilleComp->Caryotype->ListeChromosomes.size(), 1u);
}

TEST_F(FenetrePrincipale, GlisserUnChromosomeSurLeBoutonComp)
{
    fenetre.OuvreDocument(DocumentEspece);
    TFeuilleCaryotype *source = Caryo(0);
    TDessinIndep *mobile = MobileChromosome(source, 1);
    const TFloatPoint p = mobile->GetPosition();
    const QPoint dans(static_cast<int>(p.X) + 5, static_cast<int>(p.Y) + 20);
    ImageCalques *image = source->Dessin;
    // The button's centre, in the sheet image's coordinates.
    const QPoint cible = image->mapFrom(fenetre.centralWidget(), fenetre.BComp->geometry().center());
    auto souris = [&](QEvent::Type type, QPoint point, Qt::MouseButton bouton, Qt::MouseButtons boutons) {
        QMouseEvent e(type, QPointF(point), image->mapToGlobal(QPointF(point)), bouton, boutons,
                      Qt::NoModifier);
        QApplication::sendEvent(image, &e);
    };
    souris(QEvent::MouseButtonPress, dans, Qt::LeftButton, Qt::LeftButton);
    souris(QEvent::MouseMove, QPoint(dans.x() - 10, dans.y()), Qt::NoButton, Qt::LeftButton);
    souris(QEvent::MouseMove, cible, Qt::NoButton, Qt::LeftButton);
    EXPECT_FALSE(source->DessinMobile->isHidden());
    souris(QEvent::MouseButtonRelease, cible, Qt::LeftButton, Qt::NoButton);
    ASSERT_NE(fenetre.Etat.LaFeuilleComp, nullptr);
    ASSERT_EQ(fenetre.Etat.LaFeuilleComp->Caryotype->ListeChromosomes.size(), 1u);
    EXPECT_EQ(fenetre.Etat.LaFeuilleComp->Caryotype->ListeChromosomes[0], ChromosomeDe(mobile));
    EXPECT_EQ(mobile->GetPosition(), p); // back in its place on the source sheet
}

TEST_F(FenetrePrincipale, FermerLaPageDemandeConfirmation)
{
    fenetre.OuvreDocument(DocumentEspece);
    const QString titre = fenetre.windowTitle();
    {
        const test::SurProchainModal<TFMessage> reponse([](TFMessage *dialogue) { dialogue->BNon->click(); });
        fenetre.MFermerPClick();
    }
    EXPECT_EQ(Support().NombreFeuilles(), 1);

    {
        const test::SurProchainModal<TFMessage> reponse([](TFMessage *dialogue) { dialogue->BOui->click(); });
        fenetre.BPoubelle->click();
    }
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
    TFeuilleCaryotype *espece = Caryo(0);
    fenetre.Bmale->click();
    ASSERT_EQ(Support().NombreFeuilles(), 2);
    TFeuilleCaryotype *male = Caryo(1);
    EXPECT_EQ(Support().LaFeuilleActive(), male);
    EXPECT_EQ(male->Titre, QStringLiteral("Caryotype de souris (Mus musculus) mâle"));
    ASSERT_NE(male->Caryotype, nullptr);
    EXPECT_EQ(male->Caryotype->ListeChromosomes.size(), 8u); // 1 1 2 2 3 3 X Y
    EXPECT_EQ(male->Caryotype->Sexe(), smMale);
    // A male's sheet offers gametes, and gives two of them (X and Y).
    EXPECT_FALSE(fenetre.Bgametes->isHidden());
    fenetre.Bgametes->click();
    EXPECT_EQ(Support().NombreFeuilles(), 4);

    Support().Affiche(espece);
    fenetre.Bfemelle->click();
    EXPECT_EQ(Caryo(4)->Caryotype->Sexe(), smFemelle);
    Support().Affiche(espece);
    fenetre.BIndividu->click();
    EXPECT_NE(Caryo(5)->Caryotype->Sexe(), smIndet);
}

TEST_F(FenetrePrincipale, ClasserInverseLaClassification)
{
    fenetre.OuvreDocument(DocumentEspece);
    TFeuilleCaryotype *feuille = Caryo(0);
    const bool avant = feuille->SchemaCaryotype->Classes();
    fenetre.BClasser->click();
    EXPECT_EQ(feuille->SchemaCaryotype->Classes(), !avant);
    EXPECT_TRUE(feuille->SchemaCaryotype->ConserverChromosomesXY);
    fenetre.BClasser->click();
    EXPECT_EQ(feuille->SchemaCaryotype->Classes(), avant);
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
    fenetre.MImprimerClick(); // no sheet: nothing
    EXPECT_EQ(fenetre.DialogueImpression(), nullptr);
    fenetre.OuvreDocument(DocumentEspece);
    const auto annule = [](TFgestimp *dialogue) { dialogue->reject(); };
    {
        const test::SurProchainModal<TFgestimp> reponse(annule);
        fenetre.MImprimerClick();
    }
    TFgestimp *premier = fenetre.DialogueImpression();
    ASSERT_NE(premier, nullptr);
    EXPECT_EQ(premier->MonBitmap().size(), Caryo(0)->BitmapCopie32()->Image().size());
    {
        const test::SurProchainModal<TFgestimp> reponse(annule);
        fenetre.MImprimerClick();
    }
    EXPECT_EQ(fenetre.DialogueImpression(), premier);
}

namespace {

// A species karyotype document of the X0 system: 1, 2, X.
QString DocumentX0(const QTemporaryDir &dossier)
{
    const QString nom = dossier.filePath(QStringLiteral("criquet x0.XKyx"));
    QFile fichier(nom);
    fichier.open(QIODevice::WriteOnly);
    QByteArray texte = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\r\n<XKyx>\r\n"
                       "<Caryo criquet\t\tEspece\tEspeceDiploide\tX0\tX >\r\n"
                       "<Sp Locusta\tmigratoria\t\t\t\tcriquet\t0 />\r\n";
    for (const char *nomChromosome : {"1", "2", "X"})
        texte += QByteArray("<Ch ") + nomChromosome +
                 "\t\t0 >\r\n<S s\t10\tUcmm >\r\n<p 4 >\r\n1\tFFFFFFFF\t0\t4\t0\t0\r\n</p>\r\n<q 6 >\r\n"
                 "1\tFF000000\t4\t10\t0\t0\r\n</q>\r\n</S>\r\n</Ch>\r\n";
    texte += "</Caryo>\r\n</XKyx>\r\n";
    fichier.write(texte);
    return nom;
}

} // namespace

TEST_F(FenetrePrincipale, GametesSelonLesChromosomesSexuels)
{
    QTemporaryDir dossier;
    // XY male: X and Y gametes; XX female: one; X0 male (S = "X"): without and with X.
    for (const auto &[document, bouton, attendus] :
         {std::tuple{DocumentEspece, QStringLiteral("Bmale"), 2},
          std::tuple{DocumentEspece, QStringLiteral("Bfemelle"), 1},
          std::tuple{DocumentX0(dossier), QStringLiteral("Bmale"), 2}}) {
        while (Support().NombreFeuilles() > 0)
            fenetre.FermerP();
        fenetre.OuvreDocument(document);
        fenetre.findChild<QToolButton *>(bouton)->click();
        const int avant = Support().NombreFeuilles();
        ASSERT_FALSE(fenetre.Bgametes->isHidden()) << bouton.toStdString();
        fenetre.Bgametes->click();
        EXPECT_EQ(Support().NombreFeuilles() - avant, attendus)
            << document.toStdString() << " " << bouton.toStdString();
    }
}

TEST_F(FenetrePrincipale, LaFusionDeDeuxGametesDonneUnZygote)
{
    fenetre.OuvreDocument(DocumentEspece);
    TFeuilleCaryotype *espece = Caryo(0);
    espece->MGametes->trigger(); // species gametes: one with X, one with Y
    ASSERT_EQ(Support().NombreFeuilles(), 3);
    Support().Affiche(Caryo(1));
    fenetre.FusionPage(2);
    ASSERT_EQ(Support().NombreFeuilles(), 4);
    // Species gametes carry no sex word: their union is a zygote, named after its own sex.
    EXPECT_EQ(Caryo(3)->Titre, QStringLiteral("Caryotype de souris (Mus musculus) mâle"));
    EXPECT_FALSE(Caryo(3)->Caryotype->Comparaison);
}

TEST_F(FenetrePrincipale, CopierMetLaPageDansLePressePapiers)
{
    fenetre.MCopierClick(); // no sheet: nothing
    fenetre.OuvreDocument(DocumentEspece);
    QGuiApplication::clipboard()->clear();
    fenetre.MCopier->trigger();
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
