// What a teacher does from the menu bar: the human male karyogram "en rangées", by the groups of the
// standard karyogram, its chromosomes still dragged about; the "Légende des bandes" in the saved picture;
// the empty window saying what to do, and "Fichier > Exemples" opening a sample as "Ouvrir" does.
#include "drawing/band_legend.h"
#include "drawing/chromosome_ideogram.h"
#include "drawing/karyogram_label.h"
#include "file_dialog_typing.h"
#include "modal_steps.h"
#include "next_modal.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/layered_image_widget.h"
#include "sheets/scroll_support.h"
#include "shell/form_message.h"
#include "shell/main_window.h"
#include "window_fixture.h"
#include "window_test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <map>

using namespace caryo;
using caryo::test::ChoisitDansLeMenu;
using caryo::test::ChoisitDansLeSousMenu;

namespace {

const QString Exemples = QStringLiteral(CARYO_SOURCE_DIR "/samples/");
const QString Humain850 = Exemples + QStringLiteral("homo-sapiens-850.XKyx");

// The group of the standard karyogram a human chromosome belongs to.
char GroupeAttendu(const std::string &Nom)
{
    if (Nom == "X")
        return 'C';
    if (Nom == "Y")
        return 'G';
    const int n = std::stoi(Nom);
    for (const auto &[fin, groupe] :
         {std::pair{3, 'A'}, {5, 'B'}, {12, 'C'}, {15, 'D'}, {18, 'E'}, {20, 'F'}})
        if (n <= fin)
            return groupe;
    return 'G';
}

class VuesDeClasse : public caryo::test::FenetreMontree
{
protected:
    TScrollSupport &Support() { return *fenetre.Etat.MonScrollSupport; }
    TFeuilleCaryotype *Active() { return dynamic_cast<TFeuilleCaryotype *>(Support().LaFeuilleActive()); }

    // The human species sample, then "Mâle" and "Classer" clicked, then "en rangées" chosen in the menu bar.
    TFeuilleCaryotype *MaleHumainEnRangees()
    {
        fenetre.OuvreDocument(Humain850);
        TFeuilleCaryotype *espece = Active();
        EXPECT_NE(espece, nullptr);
        QTest::mouseClick(fenetre.Bmale, Qt::LeftButton);
        TFeuilleCaryotype *male = Active();
        EXPECT_NE(male, espece);
        QTest::mouseClick(fenetre.BClasser, Qt::LeftButton);
        ChoisitDansLeSousMenu(fenetre, QStringLiteral("Affichage"), QStringLiteral("Disposition"),
                              QStringLiteral("en rangées"));
        QApplication::processEvents();
        EXPECT_TRUE(male && male->MRangees->isChecked());
        return male;
    }

    template <typename T> static std::vector<TDessinIndep *> Mobiles(const TScrollFeuille *f)
    {
        std::vector<TDessinIndep *> mobiles;
        for (const auto &m : f->LesMobiles)
            if (dynamic_cast<T *>(m->ObjetRep))
                mobiles.push_back(m.get());
        return mobiles;
    }
    static TFloatRect Cadre(const TDessinIndep *m) { return m->Cadre->Location(); }

    // The letter under a chromosome: the nearest label below it whose line spans its middle; 0 for none.
    static char LettreSous(const TDessinIndep *Chromosome, const std::vector<TDessinIndep *> &Etiquettes)
    {
        const TFloatRect r = Cadre(Chromosome);
        const float milieu = (r.Left + r.Right) / 2;
        const TDessinIndep *sous = nullptr;
        for (const TDessinIndep *e : Etiquettes) {
            const TFloatRect l = Cadre(e);
            if (l.Top >= r.Bottom && l.Left <= milieu && milieu <= l.Right &&
                (!sous || l.Top < Cadre(sous).Top))
                sous = e;
        }
        return sous ? sous->Nom[0] : 0;
    }

    // A press, moves and a release of the left button on the sheet's image, as the mouse gives them.
    static void Glisse(ImageCalques *Image, QPoint De, const std::vector<QPoint> &Par)
    {
        auto souris = [&](QEvent::Type type, QPoint point, Qt::MouseButton bouton, Qt::MouseButtons boutons) {
            QMouseEvent e(type, QPointF(point), Image->mapToGlobal(QPointF(point)), bouton, boutons,
                          Qt::NoModifier);
            QApplication::sendEvent(Image, &e);
        };
        souris(QEvent::MouseButtonPress, De, Qt::LeftButton, Qt::LeftButton);
        for (const QPoint &p : Par)
            souris(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
        souris(QEvent::MouseButtonRelease, Par.back(), Qt::LeftButton, Qt::NoButton);
    }

    static TDessinIndep *LeChromosome(const TScrollFeuille *f, const char *Nom)
    {
        for (TDessinIndep *m : Mobiles<TSchChromosome>(f))
            if (m->Nom == Nom)
                return m;
        return nullptr;
    }
};

} // namespace

TEST_F(VuesDeClasse, EnRangeesLeCaryogrammeHumainMaleSeRangeParGroupesDansLaLargeurVisible)
{
    // The windows of a classroom projector.
    for (const QSize taille : {QSize(1024, 768), QSize(1400, 900)}) {
        SCOPED_TRACE(taille.width());
        fenetre.resize(taille);
        QApplication::processEvents();
        TFeuilleCaryotype *male = MaleHumainEnRangees();
        ASSERT_NE(male, nullptr);
        const std::vector<TDessinIndep *> chromosomes = Mobiles<TSchChromosome>(male);
        const std::vector<TDessinIndep *> etiquettes = Mobiles<TEtiquetteRangee>(male);
        ASSERT_EQ(chromosomes.size(), 46u);
        for (const TDessinIndep *m : chromosomes) {
            EXPECT_LE(Cadre(m).Right, static_cast<float>(Support().LargeurDispo())) << m->Nom;
            EXPECT_EQ(LettreSous(m, etiquettes), GroupeAttendu(m->Nom)) << m->Nom;
        }
        EXPECT_EQ(LettreSous(LeChromosome(male, "X"), etiquettes), 'C');
        EXPECT_EQ(LettreSous(LeChromosome(male, "Y"), etiquettes), 'G');

        // The rows of the standard karyogram, top to bottom: A and B, C, D and E, F and G; a group that
        // does not fit beside the one before it starts the next row.
        std::map<char, float> hauts;
        for (const TDessinIndep *e : etiquettes)
            hauts.try_emplace(e->Nom[0], Cadre(e).Top);
        ASSERT_EQ(hauts.size(), 7u);
        EXPECT_LE(hauts['A'], hauts['B']);
        EXPECT_LT(hauts['B'], hauts['C']);
        EXPECT_LT(hauts['C'], hauts['D']);
        EXPECT_LE(hauts['D'], hauts['E']);
        EXPECT_LT(hauts['E'], hauts['F']);
        EXPECT_LE(hauts['F'], hauts['G']);
        if (taille.width() >= 1400) {
            EXPECT_EQ(hauts['A'], hauts['B']);
            EXPECT_EQ(hauts['D'], hauts['E']);
            EXPECT_EQ(hauts['F'], hauts['G']);
        }
        // The whole karyogram within the sheet, and its copy as the sheet shows it.
        for (const auto &m : male->LesMobiles)
            EXPECT_LE(Cadre(m.get()).Bottom, static_cast<float>(male->Dessin->height())) << m->Nom;
        QGuiApplication::clipboard()->clear();
        ChoisitDansLeMenu(fenetre, QStringLiteral("Edition"), QStringLiteral("Copier"));
        const QImage copie = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(copie == male->Dessin->grab().toImage().convertToFormat(QImage::Format_RGB32));

        while (Support().NombreFeuilles() > 0)
            fenetre.FermerP();
        QApplication::processEvents();
    }
}

TEST_F(VuesDeClasse, EnRangeesUnChromosomeSeDeplaceEtSeDeposeSurComp)
{
    TFeuilleCaryotype *male = MaleHumainEnRangees();
    ASSERT_NE(male, nullptr);
    const std::vector<TDessinIndep *> chromosomes = Mobiles<TSchChromosome>(male);
    std::vector<TFloatPoint> avant;
    for (const TDessinIndep *m : chromosomes)
        avant.push_back(m->GetPosition());

    // Chromosome 7 taken by its middle and put down 25 px right and 37 px lower, within the sheet.
    TDessinIndep *sept = LeChromosome(male, "7");
    ASSERT_NE(sept, nullptr);
    const TFloatPoint p7 = sept->GetPosition();
    const TFloatRect r = Cadre(sept);
    const QPoint depart(rnd((r.Left + r.Right) / 2), rnd((r.Top + r.Bottom) / 2));
    Glisse(male->Dessin, depart, {depart + QPoint(5, 7), depart + QPoint(15, 20), depart + QPoint(25, 37)});
    EXPECT_EQ(sept->GetPosition(), (TFloatPoint{p7.X + 25, p7.Y + 37}));
    for (std::size_t i = 0; i < chromosomes.size(); ++i)
        if (chromosomes[i] != sept) {
            EXPECT_EQ(chromosomes[i]->GetPosition(), avant[i]) << chromosomes[i]->Nom;
        }

    // The Y of the last row dropped on "Comp": the comparison page holds that chromosome.
    TDessinIndep *y = LeChromosome(male, "Y");
    ASSERT_NE(y, nullptr);
    const auto *dessinY = dynamic_cast<const TSchChromosome *>(y->ObjetRep);
    const TFloatRect ry = Cadre(y);
    const QPoint dans(rnd((ry.Left + ry.Right) / 2), rnd(ry.Top) + 10);
    const QPoint cible = male->Dessin->mapFrom(fenetre.centralWidget(), fenetre.BComp->geometry().center());
    Glisse(male->Dessin, dans, {dans + QPoint(-10, 0), cible});
    ASSERT_NE(fenetre.Etat.LaFeuilleComp, nullptr);
    ASSERT_EQ(fenetre.Etat.LaFeuilleComp->Caryotype->ListeChromosomes.size(), 1u);
    EXPECT_EQ(fenetre.Etat.LaFeuilleComp->Caryotype->ListeChromosomes[0], dessinY->Chromosome);
}

TEST_F(VuesDeClasse, LaLegendeDesBandesEstDansLImageEnregistree)
{
    fenetre.OuvreDocument(QStringLiteral(CARYO_TEST_DATA "/shell/karyotype_xy.XKyx"));
    TFeuilleCaryotype *f = Active();
    ASSERT_NE(f, nullptr);
    QTemporaryDir dossier;
    // The picture saved by "Enregistrer l'image sous...", the name typed in its dialog.
    auto enregistre = [&](const QString &nom) {
        const QString fichier = dossier.filePath(nom);
        caryo::test::Dialogues dialogues;
        dialogues.Puis<QFileDialog>([&](QFileDialog *d) { caryo::test::TapeEtValide(d, fichier); });
        dialogues.Demarre();
        ChoisitDansLeMenu(fenetre, QStringLiteral("Fichier"), QStringLiteral("Enregistrer l'image sous..."));
        dialogues.Attend();
        return QImage(fichier).convertToFormat(QImage::Format_RGB32);
    };
    auto aDuCyan = [](const QImage &image) { // the colour of gvar in the key, in no band of this karyotype
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == qRgb(0, 255, 255))
                    return true;
        return false;
    };

    ChoisitDansLeMenu(fenetre, QStringLiteral("Affichage"), QStringLiteral("Légende des bandes"));
    const std::vector<TDessinIndep *> legende = Mobiles<TLegendeBandes>(f);
    ASSERT_EQ(legende.size(), 1u);
    const TFloatRect r = Cadre(legende[0]);
    const QRect zone(rnd(r.Left), rnd(r.Top), rnd(r.Right - r.Left), rnd(r.Bottom - r.Top));
    const QImage avecCle = enregistre(QStringLiteral("avec.png"));
    ASSERT_FALSE(avecCle.isNull());
    const QImage vue = f->Dessin->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_TRUE(QRect(QPoint(0, 0), avecCle.size()).contains(zone));
    EXPECT_TRUE(avecCle.copy(zone) == vue.copy(zone));
    EXPECT_TRUE(aDuCyan(avecCle.copy(zone)));
    // A vector picture keeps its labels as text.
    enregistre(QStringLiteral("avec.svg"));
    QFile svg(dossier.filePath(QStringLiteral("avec.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString texte = QString::fromUtf8(svg.readAll());
    for (const TLegendeBandes::Entree &e : TLegendeBandes::Entrees())
        EXPECT_TRUE(texte.contains(QString::fromStdString(e.Texte).toHtmlEscaped())) << e.Texte;

    // Taken off, the key is in the picture no more.
    ChoisitDansLeMenu(fenetre, QStringLiteral("Affichage"), QStringLiteral("Légende des bandes"));
    EXPECT_TRUE(Mobiles<TLegendeBandes>(f).empty());
    const QImage sansCle = enregistre(QStringLiteral("sans.png"));
    ASSERT_FALSE(sansCle.isNull());
    EXPECT_FALSE(aDuCyan(sansCle));
}

TEST_F(VuesDeClasse, LaFenetreVideInviteAOuvrirEtExemplesOuvreUnExemple)
{
    const QString invite =
        QStringLiteral("Ouvrez un document : Fichier > Ouvrir (Ctrl+O), ou déposez un fichier ici");
    ASSERT_EQ(fenetre.Invite->text(), invite);
    EXPECT_TRUE(fenetre.Invite->isVisible());

    // "Exemples" lists the samples of the program, by name.
    QStringList attendus;
    for (const QString &nom : QDir(Exemples).entryList({QStringLiteral("*.XKyx")}, QDir::Files, QDir::Name))
        attendus << QFileInfo(nom).completeBaseName();
    ASSERT_TRUE(attendus.contains(QStringLiteral("homo-sapiens-850")));
    // Then, after a separator, the sub-menu of the abnormal karyotypes of their "anomalies" folder.
    if (!QDir(Exemples + QStringLiteral("anomalies"))
             .entryList({QStringLiteral("*.XKyx")}, QDir::Files)
             .isEmpty())
        attendus << QString() << QStringLiteral("Caryotypes anormaux");
    QStringList listes;
    for (const QAction *a : fenetre.MExemples->actions())
        listes << test::Legende(a);
    EXPECT_EQ(listes, attendus);

    ChoisitDansLeSousMenu(fenetre, QStringLiteral("Fichier"), QStringLiteral("Exemples"),
                          QStringLiteral("homo-sapiens-850"));
    QApplication::processEvents();
    EXPECT_FALSE(fenetre.Invite->isVisible());
    // What "Ouvrir" gives for the same file.
    TFPrinc autre;
    autre.OuvreDocument(Humain850);
    ASSERT_EQ(Support().NombreFeuilles(), autre.Etat.MonScrollSupport->NombreFeuilles());
    ASSERT_GT(Support().NombreFeuilles(), 0);
    for (int i = 0; i < Support().NombreFeuilles(); ++i) {
        EXPECT_EQ(Support().Feuille(i)->Titre, autre.Etat.MonScrollSupport->Feuille(i)->Titre);
        EXPECT_EQ(Support().Feuille(i)->NombreMobiles(),
                  autre.Etat.MonScrollSupport->Feuille(i)->NombreMobiles());
    }
    EXPECT_EQ(fenetre.windowTitle(), autre.windowTitle());

    // The last page closed, the hint is back.
    while (Support().NombreFeuilles() > 0) {
        const test::SurProchainModal<TFMessage> reponse([](TFMessage *dialogue) { dialogue->BOui->click(); });
        QTest::mouseClick(fenetre.BPoubelle, Qt::LeftButton);
    }
    QApplication::processEvents();
    EXPECT_TRUE(fenetre.Invite->isVisible());
}
