// Band, map and occurrence files opened from the window as its users do: through "Ouvrir" and its file
// dialog, and dropped on the window. Each opens as its import opens it; a long reading can be cancelled and
// leaves nothing; a faulty file opens nothing and says why.
#include "biology/store.h"
#include "drawing/karyotype_ideogram.h"
#include "drawing/karyotype_maps.h"
#include "file_dialog_typing.h"
#include "modal_steps.h"
#include "sheets/feuille_carte_geo.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/scroll_support.h"
#include "shell/main_window.h"
#include "window_fixture.h"
#include "window_test_support.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <zlib.h>

using namespace caryo;

namespace {

QString Donnee(const char *Chemin)
{
    return QStringLiteral(CARYO_TEST_DATA "/") + QString::fromUtf8(Chemin);
}

// The individuals of the oak records: one per taxon (first four fields) and place (last two) of Caryo's
// geographic table of them, which the GBIF download repeats.
int IndividusDesChenes()
{
    std::ifstream f(CARYO_TEST_DATA "/geo/geo-quercus-conabio.tsv");
    std::set<std::vector<std::string>> differents;
    std::string l;
    std::getline(f, l);
    while (std::getline(f, l)) {
        std::vector<std::string> champs;
        std::istringstream s(l);
        for (std::string c; std::getline(s, c, '\t');)
            champs.push_back(c);
        differents.insert({champs[0], champs[1], champs[2], champs[3], champs[5], champs[6]});
    }
    return static_cast<int>(differents.size());
}

enum class Feuille { Schema, Cartes, Geo };

struct Ouverture
{
    const char *fichier;
    Feuille feuille;
    int nombre; // chromosomes drawn, maps, or individuals
};

// The counts are those of the data: 21 mouse and rat chromosome types (19 or 20 autosomes, X, Y), 24 human
// ones, 20 maps of the hyper cross (19 autosomes and X).
std::vector<Ouverture> Ouvertures()
{
    return {
        {"bands/ncbi-ideogram-mouse-GRCm39.tsv", Feuille::Schema, 21},
        {"bands/ucsc-cytoband-human-hg38.txt.gz", Feuille::Schema, 24},
        {"bands/circos-karyotype-rat-rn4.txt", Feuille::Schema, 21},
        // Debian's Circos karyotypes: the chimpanzee's 25 (2a and 2b), Drosophila's 7, no mitochondrion.
        {"bands/circos-karyotype-chimp-pt4.txt", Feuille::Schema, 25},
        {"bands/circos-karyotype-drosophila-dm6-extrait.txt", Feuille::Schema, 7},
        {"bands/bands-human-400.tsv", Feuille::Schema, 24},
        {"maps/rqtl-hyper.csv", Feuille::Cartes, 20},
        {"maps/rqtl-hyper-rotated.csv", Feuille::Cartes, 20},
        {"maps/qtl2-hyper-gmap.csv", Feuille::Cartes, 20},
        {"maps/gmap-mouse-rqtlhyper.tsv", Feuille::Cartes, 20},
        {"geo/gbif-quercus-mexico.csv", Feuille::Geo, IndividusDesChenes()},
    };
}

class OuvertureDeTables : public caryo::test::FenetreMontree
{
protected:
    TScrollSupport &Support() { return *fenetre.Etat.MonScrollSupport; }

    // What the window shows after opening O, as a new active sheet.
    void VerifieOuverture(const Ouverture &O, int FeuillesAvant)
    {
        const std::string quoi = O.fichier;
        TScrollFeuille *active = Support().LaFeuilleActive();
        ASSERT_NE(active, nullptr) << quoi;
        EXPECT_TRUE(fenetre.MFermerP->isVisible()) << quoi;
        if (O.feuille == Feuille::Geo) {
            EXPECT_EQ(active, fenetre.Etat.LaCarteGeo) << quoi;
            EXPECT_EQ(fenetre.Etat.Donnees.NombreIndividus(), O.nombre) << quoi;
            return;
        }
        EXPECT_EQ(Support().NombreFeuilles(), FeuillesAvant + 1) << quoi;
        auto *caryo = dynamic_cast<TFeuilleCaryotype *>(active);
        ASSERT_NE(caryo, nullptr) << quoi;
        if (O.feuille == Feuille::Schema) {
            EXPECT_EQ(caryo->TypeRep(), rcSchema) << quoi;
            ASSERT_TRUE(caryo->SchemaCaryotype) << quoi;
            EXPECT_EQ(caryo->SchemaCaryotype->NombreChromosomes(), O.nombre) << quoi;
            EXPECT_EQ(caryo->NombreMobiles(), O.nombre) << quoi;
        } else {
            EXPECT_EQ(caryo->TypeRep(), rcCarte) << quoi;
            ASSERT_TRUE(caryo->CarteCaryotype) << quoi;
            EXPECT_EQ(caryo->CarteCaryotype->NombreChromosomes(), O.nombre) << quoi;
            EXPECT_TRUE(caryo->Titre.startsWith(QStringLiteral("Cartes génétiques des chromosomes"))) << quoi;
        }
    }

    // Files dropped on the sheet area, as a file manager drops them: the drag enters, then drops.
    void Depose(const QStringList &Fichiers)
    {
        QMimeData donnees;
        QList<QUrl> urls;
        for (const QString &f : Fichiers)
            urls << QUrl::fromLocalFile(f);
        donnees.setUrls(urls);
        QWidget *cible = Support().PanelFond;
        const QPoint point = cible->rect().center();
        QDragEnterEvent entree(point, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(cible, &entree);
        ASSERT_TRUE(entree.isAccepted());
        QDropEvent depot(QPointF(point), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(cible, &depot);
        ASSERT_TRUE(depot.isAccepted());
    }

    QString Fichier(const QString &Nom, const QByteArray &Contenu)
    {
        const QString chemin = dossier.filePath(Nom);
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Contenu);
        return chemin;
    }

    QTemporaryDir dossier;
};

} // namespace

TEST_F(OuvertureDeTables, OuvrirOuvreChaqueDisposition)
{
    for (const Ouverture &o : Ouvertures()) {
        const int avant = Support().NombreFeuilles();
        QStringList filtres;
        caryo::test::Dialogues dialogues;
        dialogues.Puis<QFileDialog>([&](QFileDialog *d) {
            filtres = d->nameFilters();
            caryo::test::TapeEtValide(d, Donnee(o.fichier));
        });
        dialogues.Demarre();
        caryo::test::ChoisitDansLeMenu(fenetre, QStringLiteral("Fichier"), QStringLiteral("Ouvrir"));
        dialogues.Attend();
        EXPECT_EQ(filtres, (QStringList{QStringLiteral("Fichier .XKyx (*.XKyx)"),
                                        QStringLiteral("Tables de données (*.tsv *.txt *.csv *.gz)"),
                                        QStringLiteral("Tous (*)")}));
        VerifieOuverture(o, avant);
    }
}

TEST_F(OuvertureDeTables, UnFichierDeposeSOuvreCommeParOuvrir)
{
    for (const Ouverture &o : Ouvertures()) {
        const int avant = Support().NombreFeuilles();
        const int individus = fenetre.Etat.Donnees.NombreIndividus();
        Depose({Donnee(o.fichier)});
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return Support().NombreFeuilles() > avant || fenetre.Etat.Donnees.NombreIndividus() > individus;
        })) << o.fichier;
        VerifieOuverture(o, avant);
    }
    // A document dropped opens as a document.
    const int avant = Support().NombreFeuilles();
    Depose({QStringLiteral(CARYO_TEST_DATA "/shell/karyotype_xy.XKyx")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return Support().NombreFeuilles() == avant + 1; }));
}

namespace {

// A GBIF download of many rows, compressed (so that it is quick to write), long to read.
void EcritGrosGbif(const QString &Chemin, int Lignes)
{
    gzFile f = gzopen(QFile::encodeName(Chemin).constData(), "wb1");
    ASSERT_NE(f, nullptr);
    gzputs(f, "gbifID\tspecies\tdecimalLatitude\tdecimalLongitude\tlocality\n");
    std::string bloc;
    for (int i = 0; i < 1000; ++i)
        bloc +=
            std::to_string(i) + "\tQuercus rugosa\t" + std::to_string(19 + i % 7) + ".5\t-99.25\tMexico\n";
    for (int i = 0; i < Lignes / 1000; ++i)
        gzwrite(f, bloc.data(), static_cast<unsigned>(bloc.size()));
    gzclose(f);
}

} // namespace

// "Annuler" in the progress dialog of a long reading opens nothing and adds no individual.
TEST_F(OuvertureDeTables, AnnulerUneLongueLectureNeLaisseRien)
{
    const QString gros = dossier.filePath(QStringLiteral("gros.csv.gz"));
    EcritGrosGbif(gros, 6000000);
    bool annule = false;
    caryo::test::Dialogues dialogues;
    dialogues.Puis<QProgressDialog>([&](QProgressDialog *d) {
        for (QPushButton *b : d->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Annuler")) {
                QTest::mouseClick(b, Qt::LeftButton);
                annule = true;
            }
    });
    dialogues.Demarre();
    Depose({gros});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return fenetre.PInfos->text().contains(QStringLiteral("annulée")); }, 30000));
    dialogues.Attend();
    EXPECT_TRUE(annule);
    EXPECT_EQ(fenetre.PInfos->text(),
              QStringLiteral("Importation annulée : « ") + gros + QStringLiteral(" » n'a pas été ouvert"));
    EXPECT_EQ(Support().NombreFeuilles(), 0);
    EXPECT_EQ(fenetre.Etat.LaCarteGeo, nullptr);
    EXPECT_TRUE(fenetre.Etat.Donnees.LesIndividus.empty());
    EXPECT_FALSE(fenetre.MFermerP->isVisible());
}

// Rows without coordinates are counted on the status line.
TEST_F(OuvertureDeTables, LesLignesSansCoordonneesSontComptees)
{
    const QString gbif =
        Fichier(QStringLiteral("peu.csv"), "gbifID\tspecies\tdecimalLatitude\tdecimalLongitude\n"
                                           "1\tMus musculus\t43.6\t3.9\n"
                                           "2\tMus musculus\t\t\n"
                                           "3\tMus spretus\tNA\t3\n");
    Depose({gbif});
    ASSERT_TRUE(QTest::qWaitFor([&] { return fenetre.Etat.LaCarteGeo != nullptr; }));
    EXPECT_EQ(fenetre.Etat.Donnees.NombreIndividus(), 1);
    EXPECT_EQ(fenetre.PInfos->text(), QStringLiteral("2 lignes sans coordonnées ont été ignorées"));
}

// A file of a known layout with a faulty row opens nothing; the message names the file, the line and what was
// expected.
TEST_F(OuvertureDeTables, UneLigneFautiveNOuvreRien)
{
    const QString faute = Fichier(QStringLiteral("faute.txt"), "chr1\t0\t100\tp36\tgneg\n"
                                                               "chr1\t100\tcent\tp35\tgpos50\n"
                                                               "chr1\t200\t300\tp34\tgneg\n");
    QString message;
    caryo::test::Dialogues dialogues;
    dialogues.Puis<QMessageBox>([&](QMessageBox *m) {
        message = m->text();
        m->accept();
    });
    dialogues.Demarre();
    Depose({faute});
    dialogues.Attend();
    EXPECT_EQ(message,
              QStringLiteral("« ") + faute +
                  QStringLiteral(" », ligne 2 : « cent » n'est pas une position en paires de bases"));
    EXPECT_EQ(Support().NombreFeuilles(), 0);
    EXPECT_FALSE(fenetre.MFermerP->isVisible());
}

// What a reading met without refusing the file is said on the status line: the lines of a Circos karyotype
// left out, rows without coordinates, a table read as Windows-1252.
TEST_F(OuvertureDeTables, LaLigneDEtatDitCeQueLaLectureARencontre)
{
    struct Cas
    {
        QString nom;
        QByteArray contenu;
        QString etat;
    };
    const std::vector<Cas> cas{
        {QStringLiteral("circos.txt"),
         "chr - a 1 0 100 red\nkaryotype\nband a q1 q1 0 100 gneg\nband b q1 q1 0 100 gneg\n",
         QStringLiteral(
             "2 lignes ignorées (première : ligne 2 : une ligne « chr » ou « band » est attendue)")},
        {QStringLiteral("circos1.txt"), "chr - a 1 0 100 red\nband a q1 q1 0 100 gneg\nband a q1 q1 0 x\n",
         QStringLiteral("1 ligne ignorée (ligne 3 : « x » n'est pas une position en paires de bases)")},
        {QStringLiteral("latin1.csv"),
         "species,latitude,longitude,locality\nQuercus rugosa,19.5,-99.2,Cerro del Aj\xFAsco\n"
         "Quercus rugosa,-91,-99.2,Nulle part\n",
         QStringLiteral(
             "1 ligne sans coordonnées a été ignorée — Le fichier n'est pas en UTF-8 : il a été lu "
             "comme du texte Windows-1252 (Latin-1)")},
    };
    for (const Cas &c : cas) {
        const int avant = Support().NombreFeuilles();
        Depose({Fichier(c.nom, c.contenu)});
        ASSERT_TRUE(QTest::qWaitFor([&] { return Support().NombreFeuilles() > avant; }))
            << c.nom.toStdString();
        EXPECT_EQ(fenetre.PInfos->text(), c.etat);
    }
    ASSERT_EQ(fenetre.Etat.Donnees.NombreIndividus(), 1);
    EXPECT_EQ(fenetre.Etat.Donnees.LesIndividus[0]->Description, "Cerro del Ajúsco");
}
