// Band, map and occurrence files opened from the window as its users do: through "Ouvrir" and its file
// dialog, and dropped on the window. Each opens as its import opens it; a long reading can be cancelled and
// leaves nothing; a faulty file opens nothing and says why.
#include "biology/store.h"
#include "drawing/karyogram_label.h"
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

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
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
        EXPECT_EQ(filtres, (QStringList{QStringLiteral("Fichiers lisibles (*.XKyx *.tsv *.txt *.csv *.gz)"),
                                        QStringLiteral("Fichier .XKyx (*.XKyx)"),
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
    EXPECT_EQ(fenetre.PInfos->text(),
              QStringLiteral("1 individu ajouté à la carte ; 2 lignes sans coordonnées ont été ignorées"));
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

// The chimpanzee and Drosophila karyotypes of Debian's Circos package open on a karyotype sheet: the
// chimpanzee's 25 chromosome types (2a and 2b), Drosophila's 7, without the mitochondrion.
TEST_F(OuvertureDeTables, LesCaryotypesCircosDeDebianSOuvrent)
{
    for (const auto &[fichier, nombre] :
         {std::pair{"bands/circos-karyotype-chimp-pt4.txt", 25},
          std::pair{"bands/circos-karyotype-drosophila-dm6-extrait.txt", 7}}) {
        // They do not say their species: the question is left unanswered.
        caryo::test::Dialogues dialogues;
        dialogues.Puis<QInputDialog>([](QInputDialog *d) { d->reject(); });
        dialogues.Demarre();
        const int avant = Support().NombreFeuilles();
        Depose({Donnee(fichier)});
        dialogues.Attend();
        VerifieOuverture({fichier, Feuille::Schema, nombre}, avant);
        EXPECT_EQ(fenetre.PInfos->text().indexOf(QStringLiteral("ignorée")), -1) << fichier;
    }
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
             "1 individu ajouté à la carte ; 1 ligne sans coordonnées a été ignorée ; fichier lu en "
             "Windows-1252 (Latin-1) : il n'est pas en UTF-8")},
    };
    for (const Cas &c : cas) {
        // The band files name no species: the question it asks is left unanswered.
        caryo::test::Dialogues dialogues;
        if (c.nom.endsWith(QStringLiteral(".txt")))
            dialogues.Puis<QInputDialog>([](QInputDialog *d) { d->reject(); });
        dialogues.Demarre();
        const int avant = Support().NombreFeuilles();
        Depose({Fichier(c.nom, c.contenu)});
        dialogues.Attend();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Support().NombreFeuilles() > avant; }))
            << c.nom.toStdString();
        EXPECT_EQ(fenetre.PInfos->text(), c.etat);
    }
    ASSERT_EQ(fenetre.Etat.Donnees.NombreIndividus(), 1);
    EXPECT_EQ(fenetre.Etat.Donnees.LesIndividus[0]->Description, "Cerro del Ajúsco");
}

namespace {

// The names the file dialog lists in the folder it shows, once it has listed them.
QStringList NomsListes(QFileDialog *Dialogue)
{
    auto *liste = Dialogue->findChild<QListView *>(QStringLiteral("listView"));
    if (!liste)
        return {};
    QStringList noms;
    const QModelIndex racine = liste->rootIndex();
    for (int i = 0; i < liste->model()->rowCount(racine); ++i)
        noms << liste->model()->index(i, 0, racine).data().toString();
    return noms;
}

} // namespace

// The open dialog starts on every file Caryo reads, so that a folder of downloaded tables shows them; it
// opens again in the folder and on the filter chosen last, for "Ouvrir" as for the imports.
TEST_F(OuvertureDeTables, LeDialogueMontreCeQuiSOuvreEtSeSouvientDuDossierEtDuFiltre)
{
    QFile::copy(Donnee("bands/ncbi-ideogram-human-400-GRCh38.tsv"),
                dossier.filePath(QStringLiteral("bandes.tsv")));
    QFile::copy(Donnee("bands/ucsc-cytoband-human-hg38.txt.gz"),
                dossier.filePath(QStringLiteral("cyto.txt.gz")));
    Fichier(QStringLiteral("notes.odt"), "pas une table");
    Fichier(QStringLiteral("occurrences.csv"), "gbifID\tspecies\tdecimalLatitude\tdecimalLongitude\n"
                                               "1\tMus musculus\t43.6\t3.9\n");
    const QString lisibles = QStringLiteral("Fichiers lisibles (*.XKyx *.tsv *.txt *.csv *.gz)");

    QString filtreAuDepart;
    QStringList listes;
    caryo::test::Dialogues dialogues;
    dialogues.Puis<QFileDialog>([&](QFileDialog *d) {
        filtreAuDepart = d->selectedNameFilter();
        // The folder typed, then Enter: the dialog goes into it.
        caryo::test::TapeEtValide(d, dossier.path());
        QTest::qWaitFor([&] {
            listes = NomsListes(d);
            return listes.contains(QStringLiteral("bandes.tsv")) &&
                   listes.contains(QStringLiteral("cyto.txt.gz"));
        });
        // "Tous (*)", the last filter, chosen from the keyboard; then a file of the folder, by its name.
        auto *types = d->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        QTest::keyClick(types, Qt::Key_End);
        EXPECT_EQ(d->selectedNameFilter(), QStringLiteral("Tous (*)"));
        caryo::test::TapeEtValide(d, QStringLiteral("bandes.tsv"));
    });
    dialogues.Demarre();
    caryo::test::ChoisitDansLeMenu(fenetre, QStringLiteral("Fichier"), QStringLiteral("Ouvrir"));
    dialogues.Attend();
    EXPECT_EQ(filtreAuDepart, lisibles);
    EXPECT_TRUE(listes.contains(QStringLiteral("bandes.tsv"))) << listes.join(' ').toStdString();
    EXPECT_TRUE(listes.contains(QStringLiteral("cyto.txt.gz"))) << listes.join(' ').toStdString();
    EXPECT_FALSE(listes.contains(QStringLiteral("notes.odt")));
    ASSERT_EQ(Support().NombreFeuilles(), 1);

    // Opened again, by "Ouvrir" and by the geographic import: the same folder and filter; a bare name is
    // that folder's file.
    QString dossierVu, filtreVu, dossierGeo, filtreGeo;
    caryo::test::Dialogues encore;
    encore.Puis<QFileDialog>([&](QFileDialog *d) {
        dossierVu = d->directory().absolutePath();
        filtreVu = d->selectedNameFilter();
        d->reject();
    });
    encore.Puis<QFileDialog>([&](QFileDialog *d) {
        dossierGeo = d->directory().absolutePath();
        filtreGeo = d->selectedNameFilter();
        caryo::test::TapeEtValide(d, QStringLiteral("occurrences.csv"));
    });
    encore.Demarre();
    caryo::test::ChoisitDansLeMenu(fenetre, QStringLiteral("Fichier"), QStringLiteral("Ouvrir"));
    fenetre.MOvrirGeo->trigger();
    encore.Attend();
    const QString attendu = QDir(dossier.path()).absolutePath();
    EXPECT_EQ(dossierVu, attendu);
    EXPECT_EQ(filtreVu, QStringLiteral("Tous (*)"));
    EXPECT_EQ(dossierGeo, attendu);
    EXPECT_EQ(filtreGeo, QStringLiteral("Tous (*)"));
    EXPECT_EQ(fenetre.Etat.Donnees.NombreIndividus(), 1);
}

// Occurrences opened while the world map is behind another page go onto that map, which comes to the
// front; the status line says how many individuals they added (0 and 1 in the singular).
TEST_F(OuvertureDeTables, DesOccurrencesPassentLaCarteDevantEtSontComptees)
{
    const QByteArray entete = "gbifID\tspecies\tdecimalLatitude\tdecimalLongitude\n";
    Depose({Fichier(QStringLiteral("deux.csv"), entete + "1\tMus musculus\t43.6\t3.9\n"
                                                         "2\tMus spretus\t37.2\t-3.6\n")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return fenetre.Etat.LaCarteGeo != nullptr; }));
    EXPECT_EQ(fenetre.PInfos->text(), QStringLiteral("2 individus ajoutés à la carte"));

    struct Cas
    {
        QByteArray lignes;
        QString message;
    };
    const std::vector<Cas> cas{
        {"3\tMus musculus\t43.6\t3.9\n4\tMus musculus\t48.8\t2.3\n",
         QStringLiteral("1 individu ajouté à la carte")},
        {"5\tMus musculus\t43.6\t3.9\n", QStringLiteral("0 individu ajouté à la carte")},
    };
    int n = 0;
    for (const Cas &c : cas) {
        // Another page in front: a band file opened.
        Depose({Donnee("bands/bands-human-400.tsv")});
        ASSERT_TRUE(QTest::qWaitFor([&] { return Support().LaFeuilleActive() != fenetre.Etat.LaCarteGeo; }));
        const int feuilles = Support().NombreFeuilles();
        Depose({Fichier(QStringLiteral("plus%1.csv").arg(++n), entete + c.lignes)});
        ASSERT_TRUE(QTest::qWaitFor([&] { return fenetre.PInfos->text() == c.message; }))
            << fenetre.PInfos->text().toStdString();
        EXPECT_EQ(Support().LaFeuilleActive(), fenetre.Etat.LaCarteGeo);
        EXPECT_EQ(fenetre.Etat.MaScrollFeuille, fenetre.Etat.LaCarteGeo);
        EXPECT_EQ(Support().Header->currentIndex(), fenetre.Etat.LaCarteGeo->Numero);
        EXPECT_EQ(Support().NombreFeuilles(), feuilles); // no second map
    }
    EXPECT_EQ(fenetre.Etat.Donnees.NombreIndividus(), 3);
}

// A human band file of the field opens as the human species karyotype: its title names the species, in
// the window's title and the tab's label, and classified in rows it stands in the groups A to G. A mouse
// file is titled by its species.
TEST_F(OuvertureDeTables, UnFichierHumainDuDomaineSOuvreEnHumain)
{
    // The second human page takes a number, as every page whose title an open page already has.
    for (const auto &[fichier, titre] : std::initializer_list<std::pair<const char *, QString>>{
             {"bands/ncbi-ideogram-human-400-GRCh38.tsv",
              QStringLiteral("Chromosomes d'être humain (Homo sapiens)")},
             {"bands/ucsc-cytoband-human-hg38.txt",
              QStringLiteral("Chromosomes d'être humain 2 (Homo sapiens)")},
             {"bands/ncbi-ideogram-mouse-GRCm39.tsv",
              QStringLiteral("Chromosomes de souris (Mus musculus)")}}) {
        SCOPED_TRACE(fichier);
        const bool humain = QString::fromUtf8(fichier).contains(QStringLiteral("human"));
        const int avant = Support().NombreFeuilles();
        Depose({Donnee(fichier)});
        ASSERT_TRUE(QTest::qWaitFor([&] { return Support().NombreFeuilles() == avant + 1; }));
        auto *feuille = dynamic_cast<TFeuilleCaryotype *>(Support().LaFeuilleActive());
        ASSERT_NE(feuille, nullptr);
        EXPECT_EQ(feuille->Titre, titre);
        EXPECT_EQ(fenetre.windowTitle(), titre);
        // The label the pointer shows over the sheet's tab.
        const QPoint onglet = Support().Header->tabRect(feuille->Numero).center();
        QMouseEvent survol(QEvent::MouseMove, QPointF(onglet), Support().Header->mapToGlobal(QPointF(onglet)),
                           Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Support().Header, &survol);
        EXPECT_EQ(Support().Etiquette->text(), titre);
        if (!humain)
            continue;
        QTest::mouseClick(fenetre.BClasser, Qt::LeftButton);
        caryo::test::ChoisitDansLeSousMenu(fenetre, QStringLiteral("Affichage"),
                                           QStringLiteral("Disposition"), QStringLiteral("en rangées"));
        QApplication::processEvents();
        QStringList groupes;
        for (const auto &m : feuille->LesMobiles)
            if (dynamic_cast<TEtiquetteRangee *>(m->ObjetRep))
                groupes << QString::fromStdString(m->Nom);
        groupes.sort();
        EXPECT_EQ(groupes, (QStringList{"A", "B", "C", "D", "E", "F", "G"}));
    }
}

// A band file that does not say its species asks for it, man offered first; the named species titles the
// sheet, and no answer leaves the karyotype without one.
TEST_F(OuvertureDeTables, UnFichierQuiNeDitPasSonEspeceLaDemande)
{
    struct Cas
    {
        QString tape; // empty: Enter alone; "-": "Annuler"
        QString titre;
    };
    // Enter alone names no species: man is first in the list, not chosen.
    for (const Cas &c : {Cas{QString(), QStringLiteral("Chromosomes")},
                         Cas{QStringLiteral("Homo sapiens (homme)"),
                             QStringLiteral("Chromosomes d'être humain (Homo sapiens)")},
                         Cas{QStringLiteral("Mus musculus (souris)"),
                             QStringLiteral("Chromosomes de souris (Mus musculus)")},
                         // The second page without species takes a number.
                         Cas{QStringLiteral("-"), QStringLiteral("Chromosomes 2")}}) {
        SCOPED_TRACE(c.tape.toStdString());
        QString proposee, question, premiere;
        caryo::test::Dialogues dialogues;
        dialogues.Puis<QInputDialog>([&](QInputDialog *d) {
            proposee = d->textValue();
            premiere = d->comboBoxItems().value(1);
            question = d->labelText();
            if (c.tape == QStringLiteral("-")) {
                d->reject();
                return;
            }
            if (!c.tape.isEmpty()) {
                auto *liste = d->findChild<QComboBox *>();
                ASSERT_NE(liste, nullptr);
                liste->lineEdit()->selectAll();
                QTest::keyClicks(liste->lineEdit(), c.tape);
            }
            d->accept();
        });
        dialogues.Demarre();
        const int avant = Support().NombreFeuilles();
        Depose({Donnee("bands/bands-mouse.tsv")});
        dialogues.Attend();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Support().NombreFeuilles() == avant + 1; }));
        EXPECT_EQ(proposee, QString());
        EXPECT_EQ(premiere, QStringLiteral("Homo sapiens (homme)"));
        EXPECT_EQ(question, QStringLiteral("« bands-mouse.tsv » ne dit pas son espèce.\nEspèce :"));
        auto *feuille = dynamic_cast<TFeuilleCaryotype *>(Support().LaFeuilleActive());
        ASSERT_NE(feuille, nullptr);
        EXPECT_EQ(feuille->Titre, c.titre);
        EXPECT_EQ(fenetre.windowTitle(), c.titre);
    }
    // A file that names its species asks nothing (a question left unanswered would fail the test).
    const int avant = Support().NombreFeuilles();
    Depose({Donnee("bands/ncbi-ideogram-mouse-GRCm39.tsv")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Support().NombreFeuilles() == avant + 1; }));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
