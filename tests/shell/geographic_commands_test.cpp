#include "biology/individual.h"
#include "drawing/bitmap32.h"
#include "drawing/geographic_legend.h"
#include "drawing/geographic_map.h"
#include "files/document/document_error.h"
#include "files/tables/table_formats.h"
#include "next_modal.h"
#include "sheets/feuille_carte_geo.h"
#include "sheets/layered_image_widget.h"
#include "sheets/scroll_support.h"
#include "shell/form_message.h"
#include "shell/geographic_commands.h"
#include "shell/main_window.h"
#include "window_fixture.h"
#include "window_test_support.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace caryo;

namespace {

constexpr const char *Titre = "genre\tespece\tsous-espece\tvariete\tdescription\tlatitude\tlongitude\n";

class CommandesGeo : public caryo::test::FenetreMontree
{
protected:
    std::string Fichier(const QString &nom, const QByteArray &contenu)
    {
        const QString chemin = dossier.filePath(nom);
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
        return chemin.toStdString();
    }
    // The display menu: each genus with its species entries and their check marks (the window's zoom menu
    // standing among them is not a genus).
    std::vector<std::pair<QString, QStringList>> Especes() const
    {
        std::vector<std::pair<QString, QStringList>> genres;
        for (QAction *a : fenetre.Etat.LaCarteGeo->MAffichage->actions())
            if (QMenu *m = a->menu(); m && m != fenetre.MZoom) {
                QStringList especes;
                for (QAction *e : m->actions())
                    especes << test::Legende(e) +
                                   (e->isChecked() ? QStringLiteral("+") : QStringLiteral("-"));
                genres.emplace_back(test::Legende(a), especes);
            }
        return genres;
    }
    TCarteGeo &Carte() { return *fenetre.Etat.LaCarteGeo->Carte; }

    QTemporaryDir dossier;
};

TEST_F(CommandesGeo, DeuxFichiersSAjoutent)
{
    const std::string premier =
        Fichier("a.tsv", QByteArray(Titre) + "Mus\tmusculus\tdomesticus\t\tMontpellier\t43,61\t3,87\n"
                                             "Mus\tmusculus\tdomesticus\t\tMontpellier\t43,61\t3,87\n"
                                             "Mus\tspretus\t\t\tGrenade\t37.18\t-3.6\n");
    const std::string second =
        Fichier("b.tsv", QByteArray(Titre) + "Quercus\trobur\t\t\tLyon\t45.76\t4.84\n"
                                             "Mus\tmusculus\tdomesticus\t\tautre\t43,61\t3,87\n"
                                             "Mus\tmusculus\tdomesticus\t\tpres\t43.610001\t3.87\n");
    ImporteDonneesGeo(fenetre.Etat, premier);
    ASSERT_NE(fenetre.Etat.LaCarteGeo, nullptr);
    TFeuilleCarteGeo *carte = fenetre.Etat.LaCarteGeo;
    ASSERT_EQ(fenetre.Etat.Donnees.NombreIndividus(), 2);
    EXPECT_EQ(fenetre.Etat.Donnees.LesIndividus[0]->Nombre, 2);
    EXPECT_EQ(fenetre.Etat.Donnees.LesIndividus[0]->Description, "Montpellier");

    // The second through "Ouvrir", as a user opens it.
    fenetre.OuvreDocument(QString::fromStdString(second));
    EXPECT_EQ(fenetre.Etat.LaCarteGeo, carte); // one sheet for the run
    EXPECT_EQ(fenetre.Etat.MonScrollSupport->NombreFeuilles(), 1);
    ASSERT_EQ(fenetre.Etat.Donnees.NombreIndividus(), 4);
    EXPECT_EQ(fenetre.Etat.Donnees.LesIndividus[0]->Nombre, 3); // the identical line of the second file
    EXPECT_EQ(Carte().MesIndividus.size(), 4u);
    EXPECT_EQ(Especes(), (std::vector<std::pair<QString, QStringList>>{{"Mus", {"musculus+", "spretus+"}},
                                                                       {"Quercus", {"robur+"}}}));
    // Colours by rank among all species, the legend and the frame follow.
    ASSERT_EQ(Carte().NombreEspeces, 3);
    EXPECT_EQ(Carte().MesEspeces[0].Couleur, 0xFFFF0000u);
    EXPECT_EQ(carte->Legende->Etiquettes.size(), 3u);
    EXPECT_DOUBLE_EQ(Carte().LatMax, 45.76);
    EXPECT_DOUBLE_EQ(Carte().LongMin, -3.6);

    // "Tout Désélectionner" from the window's menu bar, where opening the file put the sheet's menus.
    caryo::test::ChoisitDansLeMenu(fenetre, QStringLiteral("Affichage"),
                                   QStringLiteral("Tout Désélectionner"));
    EXPECT_EQ(Especes(), (std::vector<std::pair<QString, QStringList>>{{"Mus", {"musculus-", "spretus-"}},
                                                                       {"Quercus", {"robur-"}}}));
    EXPECT_TRUE(carte->Legende->Etiquettes.empty());
}

// A short line stops the import with the file and the line named; what came before is shown whole.
TEST_F(CommandesGeo, LigneTropCourteArreteLImport)
{
    const std::string nom = Fichier("c.tsv", QByteArray(Titre) + "Mus\tmusculus\t\t\ta\t10\t20\n"
                                                                 "Rattus\trattus\t\t\tb\t30\t40\n"
                                                                 "Mus\tspretus\t\t\tc\t50\n"
                                                                 "Apodemus\tsylvaticus\t\t\td\t0\t0\n");
    try {
        ImporteDonneesGeo(fenetre.Etat, nom);
        FAIL() << "no error";
    } catch (const ErreurDocumentKyx &e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("c.tsv"), std::string::npos) << message;
        EXPECT_NE(message.find('4'), std::string::npos) << message;
    }
    ASSERT_NE(fenetre.Etat.LaCarteGeo, nullptr);
    EXPECT_EQ(fenetre.Etat.Donnees.NombreIndividus(), 2);
    ASSERT_EQ(Carte().NombreEspeces, 2);
    EXPECT_EQ(Carte().MesEspeces[1].Couleur, 0xFF00FFFFu); // recoloured for two species
    EXPECT_EQ(fenetre.Etat.LaCarteGeo->Legende->Etiquettes,
              (std::vector<std::string>{"Mus musculus", "Rattus rattus"}));
    EXPECT_DOUBLE_EQ(Carte().LatMin, 10);
    EXPECT_DOUBLE_EQ(Carte().LongMax, 40);
}

TEST_F(CommandesGeo, FichierIlliSibleAvantToutEtTitreSeul)
{
    EXPECT_THROW(ImporteDonneesGeo(fenetre.Etat, dossier.filePath("absent.tsv").toStdString()),
                 std::exception);
    EXPECT_EQ(fenetre.Etat.LaCarteGeo, nullptr);
    EXPECT_EQ(fenetre.Etat.MonScrollSupport->NombreFeuilles(), 0);
    // A title line alone gives no individual: refused as an empty band file is, before any sheet is made.
    EXPECT_THROW(ImporteDonneesGeo(fenetre.Etat, Fichier("t.tsv", Titre)), ErreurFichierTable);
    EXPECT_EQ(fenetre.Etat.LaCarteGeo, nullptr);
    EXPECT_EQ(fenetre.Etat.MonScrollSupport->NombreFeuilles(), 0);
}

// A species the store knew only from an individual without location still joins the map when imported.
TEST_F(CommandesGeo, EspeceDejaConnueSansLieuEstAffichee)
{
    TIndividu *sansLieu = fenetre.Etat.Donnees.NouvelIndividu();
    sansLieu->Espece.Genre = "Mus";
    sansLieu->Espece.Espece = "musculus";
    ImporteDonneesGeo(fenetre.Etat, Fichier("d.tsv", QByteArray(Titre) + "Mus\tmusculus\t\t\tx\t43\t3\n"));
    ASSERT_EQ(Carte().NombreEspeces, 1);
    EXPECT_TRUE(fenetre.Etat.Donnees.LesIndividus[1]->Espece.Afficher);
    EXPECT_DOUBLE_EQ(Carte().LatMax, 43);
}

// Resizing the window draws the world map again, at the size of the new window, and shows it.
TEST_F(CommandesGeo, LaCarteSeRedessineQuandLaFenetreChangeDeTaille)
{
    fenetre.OuvreDocument(
        QString::fromStdString(Fichier("e.tsv", QByteArray(Titre) + "Mus\tmusculus\t\t\tx\t43\t3\n")));
    TFeuilleCarteGeo *carte = fenetre.Etat.LaCarteGeo;
    ASSERT_NE(carte, nullptr);
    for (const QSize taille : {QSize(900, 600), QSize(1300, 850)}) {
        fenetre.resize(taille);
        QApplication::processEvents();
        const TBitmap32 &fond = carte->Bitmap();
        EXPECT_EQ(fond.Width(), fenetre.Etat.MonScrollSupport->LargeurDispo() - 1) << taille.width();
        // The world picture covers the map: sampled on a grid, the background is mostly not white.
        int points = 0, peints = 0;
        for (int y = 20; y < fond.Height() - 20; y += 15)
            for (int x = 20; x < fond.Width() - 20; x += 15, ++points)
                peints += fond.Pixel(x, y) != 0xFFFFFFFFu;
        EXPECT_GT(peints, points / 2) << taille.width();
        // The map takes the new size: it reaches the right and bottom margins of the sheet.
        EXPECT_NE(fond.Pixel(fond.Width() - 15, fond.Height() / 2), 0xFFFFFFFFu) << taille.width();
        EXPECT_NE(fond.Pixel(fond.Width() / 2, fond.Height() - 15), 0xFFFFFFFFu) << taille.width();
        // What the screen shows of the sheet is that picture.
        EXPECT_TRUE(caryo::test::AlEcran(carte->Dessin) == caryo::test::Rendu(carte->Dessin))
            << taille.width();
    }
}

class OuvrirIndividus : public CommandesGeo
{
protected:
    std::string Document(const QString &nom, const std::vector<std::pair<Real, Real>> &lieux)
    {
        QByteArray texte = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<XKyx>\n";
        int n = 0;
        for (const auto &[lat, lon] : lieux) {
            texte += "<Indiv individu " + QByteArray::number(n++) + "\tmale\t2 >\n";
            texte += "<Sp Quercus\trobur\t\t\t\tchene\t0 />\n<Nombre 1 />\n";
            texte += "<LocGeo " + QByteArray::number(lat) + "\t" + QByteArray::number(lon) + "\t0 />\n";
            texte += "</Indiv>\n";
        }
        texte += "</XKyx>\n";
        return Fichier(nom, texte);
    }
};

TEST_F(OuvrirIndividus, SansLieuAucuneCarte)
{
    fenetre.OuvreDocument(QString::fromStdString(Document("sans.XKyx", {{999, 0}, {999, 10}})));
    EXPECT_EQ(fenetre.Etat.Donnees.NombreIndividus(), 2);
    EXPECT_EQ(fenetre.Etat.LaCarteGeo, nullptr);
    EXPECT_EQ(fenetre.Etat.MonScrollSupport->NombreFeuilles(), 0);
}

TEST_F(OuvrirIndividus, LesIndividusLocalisesVontSurLaCarte)
{
    fenetre.OuvreDocument(QString::fromStdString(Document("un.XKyx", {{90, 0}, {999, 0}, {45.5, 4.8}})));
    ASSERT_NE(fenetre.Etat.LaCarteGeo, nullptr);
    EXPECT_EQ(Carte().MesIndividus.size(), 2u);
    EXPECT_EQ(Especes(), (std::vector<std::pair<QString, QStringList>>{{"Quercus", {"robur+"}}}));
    EXPECT_DOUBLE_EQ(Carte().LatMax, 90);
    EXPECT_EQ(fenetre.Etat.LaCarteGeo->Legende->Etiquettes, (std::vector<std::string>{"Quercus robur"}));
    EXPECT_TRUE(fenetre.MFermerP->isVisible());

    // A second document brings every located individual of the store again, the earlier ones included.
    fenetre.OuvreDocument(QString::fromStdString(Document("deux.XKyx", {{-10, -20}})));
    EXPECT_EQ(fenetre.Etat.MonScrollSupport->NombreFeuilles(), 1);
    EXPECT_EQ(Carte().MesIndividus.size(), 5u);
    EXPECT_EQ(Carte().NombreEspeces, 1);

    // Closing the sheet with the dustbin forgets it and every individual.
    ASSERT_EQ(fenetre.Etat.MonScrollSupport->LaFeuilleActive(), fenetre.Etat.LaCarteGeo);
    {
        const test::SurProchainModal<TFMessage> oui(
            [](TFMessage *d) { QTest::mouseClick(d->BOui, Qt::LeftButton); });
        QTest::mouseClick(fenetre.BPoubelle, Qt::LeftButton);
    }
    EXPECT_EQ(fenetre.Etat.LaCarteGeo, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(fenetre.Etat.Donnees.NombreIndividus(), 0);
}

} // namespace
