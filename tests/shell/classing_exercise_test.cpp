// The classification exercise on a karyotype sheet, driven as a student and a teacher do: the menu entry,
// chromosomes dragged to their places in the row or in the rows, upside-down ones turned back by a double
// click, "Vérifier" read on the status line and in the frames the sheet paints, "Solution", "Recommencer",
// and the worksheet and answer key printed.
#include "biology/iscn/iscn_karyotype.h"
#include "biology/karyotype.h"
#include "biology/store.h"
#include "drawing/bitmap32.h"
#include "drawing/chromosome_ideogram.h"
#include "drawing/classing_exercise.h"
#include "drawing/karyogram_label.h"
#include "drawing/karyotype_ideogram.h"
#include "drawing/picture_files.h"
#include "file_dialog_typing.h"
#include "modal_steps.h"
#include "next_modal.h"
#include "picture_fidelity.h"
#include "printing/print_dialog.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/layered_image_widget.h"
#include "sheets/scroll_support.h"
#include "shell/main_window.h"
#include "window_fixture.h"
#include "window_test_support.h"

#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>

using namespace caryo;
using namespace caryo::test;

namespace {

constexpr TColor32 Blanc = 0xFFFFFFFF;

class ExerciceDeClassement : public FenetreMontree
{
protected:
    TFeuilleCaryotype *Active() const
    {
        return dynamic_cast<TFeuilleCaryotype *>(fenetre.Etat.MonScrollSupport->LaFeuilleActive());
    }

    // The male karyotype of the human sample, on its own sheet: 22 pairs, X and Y.
    TFeuilleCaryotype *Male()
    {
        fenetre.OuvreDocument(QStringLiteral(CARYO_SOURCE_DIR "/samples/homo-sapiens-400.XKyx"));
        QTest::mouseClick(fenetre.Bmale, Qt::LeftButton);
        TFeuilleCaryotype *f = Active();
        EXPECT_NE(f, nullptr);
        if (f) {
            EXPECT_EQ(f->SchemaCaryotype->NombreChromosomes(), 46);
        }
        return f;
    }

    // The window then lays itself out (scroll bars shown or hidden), as it does before the user's next
    // action.
    void Affichage(const char *entree)
    {
        ChoisitDansLeMenu(fenetre, QStringLiteral("Affichage"), entree);
        QCoreApplication::processEvents();
    }
    QString Statut() const { return fenetre.PInfos->text(); }
    static QString Bilan(int justes, int places = 46)
    {
        return QStringLiteral("%1 chromosomes bien placés sur %2").arg(justes).arg(places);
    }
    // What "Vérifier" says once every place is right.
    static QString Bravo(int places = 46)
    {
        return QStringLiteral("Bravo : les %1 chromosomes sont bien placés").arg(places);
    }

    static void Souris(QWidget *cible, QEvent::Type type, QPoint point, Qt::MouseButton bouton,
                       Qt::MouseButtons boutons)
    {
        QMouseEvent e(type, QPointF(point), cible->mapToGlobal(QPointF(point)), bouton, boutons,
                      Qt::NoModifier);
        QApplication::sendEvent(cible, &e);
    }
    static QPoint Milieu(const TFeuilleCaryotype *f, int i)
    {
        const TFloatRect r = f->LesMobiles[static_cast<std::size_t>(i)]->Cadre->Location();
        return QPoint(rnd((r.Left + r.Right) / 2), rnd((r.Top + r.Bottom) / 2));
    }
    // The chromosome at place De taken by its middle and let go on the middle of the one at place A.
    static void Glisse(TFeuilleCaryotype *f, int De, int A)
    {
        const QPoint depart = Milieu(f, De), arrivee = Milieu(f, A);
        Souris(f->Dessin, QEvent::MouseButtonPress, depart, Qt::LeftButton, Qt::LeftButton);
        for (int pas = 1; pas <= 4; ++pas)
            Souris(f->Dessin, QEvent::MouseMove,
                   depart + (arrivee - depart) * pas / 4 + QPoint(0, pas < 4 ? 3 : 0), Qt::NoButton,
                   Qt::LeftButton);
        Souris(f->Dessin, QEvent::MouseButtonRelease, arrivee, Qt::LeftButton, Qt::NoButton);
    }
    // A double click on the chromosome at place I, the pointer brought over it first.
    static void DoubleClic(TFeuilleCaryotype *f, int I)
    {
        const QPoint p = Milieu(f, I);
        Souris(f->Dessin, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
        Souris(f->Dessin, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
        Souris(f->Dessin, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
        Souris(f->Dessin, QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton);
        Souris(f->Dessin, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    }

    static const TSchChromosome *Chromosome(const TFeuilleCaryotype *f, int i)
    {
        return dynamic_cast<const TSchChromosome *>(f->LesMobiles[static_cast<std::size_t>(i)]->ObjetRep);
    }
    // The chromosomes of the sheet: 46 for the human male.
    static int Places(const TFeuilleCaryotype *f) { return f->SchemaCaryotype->NombreChromosomes(); }
    static std::vector<std::string> Noms(const TFeuilleCaryotype *f)
    {
        std::vector<std::string> noms;
        for (int i = 0; i < Places(f); ++i)
            noms.push_back(Chromosome(f, i)->Nom);
        return noms;
    }

    // The student's moves: each place in turn receives, by a drag, a chromosome of the name the classified
    // karyotype puts there.
    static void ClasseParGlissements(TFeuilleCaryotype *f)
    {
        const std::vector<std::string> &classes = f->Exercice()->NomsClasses();
        const int n = Places(f);
        for (int i = 0; i < n; ++i) {
            if (Chromosome(f, i)->Nom == classes[static_cast<std::size_t>(i)])
                continue;
            for (int j = i + 1; j < n; ++j)
                if (Chromosome(f, j)->Nom == classes[static_cast<std::size_t>(i)]) {
                    Glisse(f, j, i);
                    break;
                }
        }
    }

    static QRect Place(const TFeuilleCaryotype *f, int i)
    {
        const TDessinIndep *m = f->LesMobiles[static_cast<std::size_t>(i)].get();
        const TFloatPoint p = m->GetPosition();
        return QRect(rnd(p.X), rnd(p.Y), m->Bitmap->Width(), m->Bitmap->Height());
    }
    // The colour of the frame of place I where a picture of the sheet shows it: just left of the drawing
    // (the worksheet has its head over the sheet).
    static TColor32 Cadre(const TBitmap32 &image, const TFeuilleCaryotype *f, int i)
    {
        const QRect r = Place(f, i).translated(f->DecalageFiche());
        return image.Pixel(r.left() - 1, r.top() + r.height() / 2);
    }
    // The same on the screen, where the frame's mark, tick or cross, shows its colour in its corner.
    static TColor32 CadreAlEcran(const TFeuilleCaryotype *f, int i)
    {
        const QImage ecran = f->Dessin->Image.Render();
        const QRect r = Place(f, i);
        const TColor32 cadre = ecran.pixel(r.left() - 1, r.top() + r.height() / 2);
        EXPECT_EQ(ecran.pixel(ExerciceClassement::Marque(r).topLeft()), cadre) << "mark";
        return cadre;
    }
    // Place by place, the frames the sheet's picture and the screen show: green, red or none (white).
    static std::vector<TColor32> Cadres(const TFeuilleCaryotype *f)
    {
        const auto image = f->BitmapCopie32();
        std::vector<TColor32> cadres;
        for (int i = 0; i < 46; ++i) {
            cadres.push_back(Cadre(*image, f, i));
            EXPECT_EQ(CadreAlEcran(f, i), cadres.back()) << i;
        }
        return cadres;
    }
    static std::vector<TColor32> Partout(TColor32 couleur, std::initializer_list<int> sauf = {},
                                         TColor32 ailleurs = 0)
    {
        std::vector<TColor32> v(46, couleur);
        for (int i : sauf)
            v[static_cast<std::size_t>(i)] = ailleurs;
        return v;
    }

    // The line of the name over the bands, in the drawing each mobile shows: blank when names are hidden.
    static int NomsEcrits(const TFeuilleCaryotype *f)
    {
        int ecrits = 0;
        for (int i = 0; i < 46; ++i) {
            const TBitmap32 &b = *f->LesMobiles[static_cast<std::size_t>(i)]->Bitmap;
            bool encre = false;
            for (int y = 0; y < 10 && !encre; ++y)
                for (int x = 0; x < b.Width() && !encre; ++x)
                    encre = b.Pixel(x, y) != Blanc;
            ecrits += encre;
        }
        return ecrits;
    }
};

} // namespace

TEST_F(ExerciceDeClassement, LeMaleClasseParGlissementsPuisVerifie)
{
    TFeuilleCaryotype *f = Male();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(NomsEcrits(f), 46);
    EXPECT_TRUE(fenetre.BClasser->isVisible());
    Affichage("Exercice de classement");
    ASSERT_NE(f->Exercice(), nullptr);
    EXPECT_EQ(Active(), f);
    // Names hidden, "Classer" (and the comparison page, which names what it shows) out of reach.
    EXPECT_EQ(NomsEcrits(f), 0);
    EXPECT_TRUE(fenetre.BClasser->isHidden());
    EXPECT_TRUE(fenetre.BComp->isHidden());
    EXPECT_FALSE(f->MExercice->isVisible());
    const std::vector<std::string> classes = f->Exercice()->NomsClasses();
    EXPECT_NE(Noms(f), classes);
    EXPECT_EQ(classes.back(), "Y");
    EXPECT_EQ(classes[44], "X");

    ClasseParGlissements(f);
    ASSERT_EQ(Noms(f), classes);
    std::vector<int> tournes;
    for (int i = 0; i < 46; ++i)
        if (Chromosome(f, i)->Rotation() == 180)
            tournes.push_back(i);
    ASSERT_FALSE(tournes.empty());

    // The chromosomes upside down are wrong until turned back.
    Affichage("Vérifier");
    EXPECT_EQ(Statut(), Bilan(46 - static_cast<int>(tournes.size())));
    std::vector<TColor32> attendu = Partout(ExerciceClassement::VertJuste);
    for (int i : tournes)
        attendu[static_cast<std::size_t>(i)] = ExerciceClassement::RougeFaux;
    EXPECT_EQ(Cadres(f), attendu);
    for (int i : tournes)
        DoubleClic(f, i);
    Affichage("Vérifier");
    EXPECT_EQ(Statut(), Bravo());
    EXPECT_EQ(Cadres(f), Partout(ExerciceClassement::VertJuste));
    // A click moves nothing: the frames stay.
    Souris(f->Dessin, QEvent::MouseButtonPress, Milieu(f, 5), Qt::LeftButton, Qt::LeftButton);
    Souris(f->Dessin, QEvent::MouseButtonRelease, Milieu(f, 5), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Cadres(f), Partout(ExerciceClassement::VertJuste));

    // Chromosomes 1 and 6 exchanged: those two are red, the others green.
    ASSERT_EQ(Chromosome(f, 0)->Nom, "1");
    ASSERT_EQ(Chromosome(f, 10)->Nom, "6");
    Glisse(f, 10, 0);
    EXPECT_EQ(Cadres(f), Partout(Blanc)) << "a move takes the frames away";
    Affichage("Vérifier");
    EXPECT_EQ(Statut(), Bilan(44));
    EXPECT_EQ(Chromosome(f, 0)->Nom, "6");
    EXPECT_EQ(Cadres(f), Partout(ExerciceClassement::VertJuste, {0, 10}, ExerciceClassement::RougeFaux));

    // Back, then the two homologues of chromosome 1 exchanged: still all right.
    Glisse(f, 0, 10);
    Glisse(f, 1, 0);
    Affichage("Vérifier");
    EXPECT_EQ(Statut(), Bravo());
}

TEST_F(ExerciceDeClassement, LaSolutionEstLeClassementEtLaCorrectionSImprime)
{
    TFeuilleCaryotype *f = Male();
    ASSERT_NE(f, nullptr);
    Affichage("Exercice de classement");
    ASSERT_NE(f->Exercice(), nullptr);

    // The worksheet printed is the sheet as it stands: shuffled, unnamed.
    const auto refuse = [](TFgestimp *dialogue) { dialogue->reject(); };
    {
        const SurProchainModal<TFgestimp> reponse(refuse);
        ChoisitDansLeMenu(fenetre, QStringLiteral("Fichier"), QStringLiteral("Imprimer"));
    }
    ASSERT_NE(fenetre.DialogueImpression(), nullptr);
    EXPECT_EQ(fenetre.DialogueImpression()->MonBitmap(), f->BitmapCopie32()->Image());
    {
        const SurProchainModal<TFgestimp> reponse(refuse);
        ChoisitDansLeMenu(fenetre, QStringLiteral("Fichier"), QStringLiteral("Imprimer la correction"));
    }
    const QImage correction = fenetre.DialogueImpression()->MonBitmap();

    Affichage("Solution");
    EXPECT_EQ(f->Exercice(), nullptr);
    EXPECT_EQ(NomsEcrits(f), 46);
    for (int i = 0; i < 46; ++i)
        EXPECT_EQ(Chromosome(f, i)->Rotation(), 0) << i;
    EXPECT_TRUE(fenetre.BClasser->isVisible());
    EXPECT_TRUE(f->MExercice->isVisible());
    EXPECT_FALSE(fenetre.MImprimerCorrection->isVisible());

    // What "Classer" makes of another male of the species.
    CliqueOnglet(fenetre.Etat.MonScrollSupport->Header, 0);
    QTest::mouseClick(fenetre.Bmale, Qt::LeftButton);
    TFeuilleCaryotype *g = Active();
    ASSERT_NE(g, f);
    QTest::mouseClick(fenetre.BClasser, Qt::LeftButton);
    EXPECT_EQ(Noms(f), Noms(g));
    for (int i = 0; i < 46; ++i)
        EXPECT_EQ(f->LesMobiles[static_cast<std::size_t>(i)]->GetPosition(),
                  g->LesMobiles[static_cast<std::size_t>(i)]->GetPosition())
            << i;

    // The answer key is the classified karyotype as the sheet now shows it, to the sheet's own right margin.
    const QImage solution = f->BitmapCopie32()->Image();
    ASSERT_FALSE(correction.isNull());
    const QRect commun = correction.rect() & solution.rect();
    EXPECT_GE(commun.width(), correction.width() - f->FMargeDroite);
    EXPECT_EQ(commun.height(), correction.height());
    EXPECT_EQ(correction.copy(commun), solution.copy(commun));
}

// The picture saved during an exercise is the worksheet, shuffled and unnamed, as the sheet shows it; saved
// again after "Solution", it is the classified karyotype.
TEST_F(ExerciceDeClassement, LImageEnregistreePendantLExerciceEstLaFiche)
{
    TFeuilleCaryotype *f = Male();
    ASSERT_NE(f, nullptr);
    Affichage("Exercice de classement");
    ASSERT_NE(f->Exercice(), nullptr);
    QTemporaryDir dossier;
    auto enregistre = [&](const QString &nom) {
        const QString fichier = dossier.filePath(nom);
        Dialogues dialogues;
        dialogues.Puis<QFileDialog>([&](QFileDialog *d) { TapeEtValide(d, fichier); });
        dialogues.Demarre();
        ChoisitDansLeMenu(fenetre, QStringLiteral("Fichier"), QStringLiteral("Enregistrer l'image sous..."));
        dialogues.Attend();
        return QImage(fichier).convertToFormat(QImage::Format_RGB32);
    };

    const QImage fiche = enregistre(QStringLiteral("fiche.png"));
    ASSERT_FALSE(fiche.isNull());
    EXPECT_EQ(fiche, f->BitmapCopie32()->Image().convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(NomsEcrits(f), 0);

    Affichage("Solution");
    ASSERT_EQ(f->Exercice(), nullptr);
    const QImage solution = enregistre(QStringLiteral("solution.png"));
    EXPECT_EQ(solution, f->BitmapCopie32()->Image().convertToFormat(QImage::Format_RGB32));
    EXPECT_NE(solution, fiche);
}

TEST_F(ExerciceDeClassement, EnRangeesLesPlacesSontCellesDuCaryogramme)
{
    TFeuilleCaryotype *f = Male();
    ASSERT_NE(f, nullptr);
    f->MRangees->trigger();
    Affichage("Exercice de classement");
    ASSERT_NE(f->Exercice(), nullptr);
    // The rows of the human groups, labelled, await the chromosomes.
    std::string groupes;
    for (const auto &m : f->LesMobiles)
        if (dynamic_cast<TEtiquetteRangee *>(m->ObjetRep))
            groupes += m->ObjetRep->Nom;
    std::sort(groupes.begin(), groupes.end());
    EXPECT_EQ(groupes, "ABCDEFG");

    ClasseParGlissements(f);
    ASSERT_EQ(Noms(f), f->Exercice()->NomsClasses());
    for (int i = 0; i < 46; ++i)
        if (Chromosome(f, i)->Rotation() == 180)
            DoubleClic(f, i);
    Affichage("Vérifier");
    EXPECT_EQ(Statut(), Bravo());
    // Chromosome 1, first of the first row, and Y, last of the last.
    Glisse(f, 0, 45);
    Affichage("Vérifier");
    EXPECT_EQ(Statut(), Bilan(44));
    EXPECT_EQ(Cadres(f), Partout(ExerciceClassement::VertJuste, {0, 45}, ExerciceClassement::RougeFaux));

    // Shuffled again: the checks go with the old order, names stay hidden.
    Affichage("Recommencer");
    EXPECT_NE(Noms(f), f->Exercice()->NomsClasses());
    EXPECT_EQ(Cadres(f), Partout(Blanc));
    EXPECT_EQ(NomsEcrits(f), 0);
}

TEST_F(ExerciceDeClassement, UneTrisomieFaiteParFusionAvecSesChromosomesSexuels)
{
    // The male of a small species (1, 2, 3, X, Y) fused with the species' gamete carrying X: three of each
    // autosome, two X and a Y.
    fenetre.OuvreDocument(QStringLiteral(CARYO_TEST_DATA "/shell/karyotype_xy.XKyx"));
    QTest::mouseClick(fenetre.Bmale, Qt::LeftButton);
    CliqueOnglet(fenetre.Etat.MonScrollSupport->Header, 0);
    QTest::mouseClick(fenetre.Bgametes, Qt::LeftButton);
    ASSERT_EQ(fenetre.Etat.MonScrollSupport->NombreFeuilles(), 4);
    CliqueOnglet(fenetre.Etat.MonScrollSupport->Header, 1);
    QAction *avecX = nullptr;
    for (QAction *a : fenetre.MFusionnerPages->actions())
        if (a->data().toInt() == 2)
            avecX = a;
    ASSERT_NE(avecX, nullptr);
    avecX->trigger();
    TFeuilleCaryotype *f = Active();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(Places(f), 12);

    Affichage("Exercice de classement");
    ASSERT_NE(f->Exercice(), nullptr);
    EXPECT_EQ(f->Exercice()->NomsClasses(),
              (std::vector<std::string>{"1", "1", "1", "2", "2", "2", "3", "3", "3", "X", "X", "Y"}));
    EXPECT_TRUE(fenetre.BClasser->isHidden());
    ClasseParGlissements(f);
    for (int i = 0; i < 12; ++i)
        if (Chromosome(f, i)->Rotation() == 180)
            DoubleClic(f, i);
    Affichage("Vérifier");
    EXPECT_EQ(Statut(), Bravo(12));
    // Any of the three 2 goes at any of their places; an X is no Y.
    Glisse(f, 3, 5);
    Glisse(f, 10, 11);
    Affichage("Vérifier");
    EXPECT_EQ(Statut(), Bilan(10, 12));
}

// The classification keeps working on an abnormal karyotype: on a page made from its formula, each
// derivative of a translocation has its own place, right after the normal homologue of its pair.
TEST_F(ExerciceDeClassement, UneTranslocationFaiteDeSaFormuleSeClasseEtSeVerifie)
{
    fenetre.OuvreDocument(QStringLiteral(CARYO_SOURCE_DIR "/samples/homo-sapiens-400.XKyx"));
    TFeuilleCaryotype *espece = Active();
    ASSERT_NE(espece, nullptr);
    iscn::CaryotypesFormule faits = iscn::CaryotypesDeFormule("46,XY,t(9;22)(q34;q11.2)", *espece->Caryotype);
    ASSERT_TRUE(faits.Valide());
    for (auto &chromosome : faits.Lignes.front().Chromosomes)
        fenetre.Etat.Donnees.Conserve(std::move(chromosome));
    TFeuilleCaryotype *f = espece->NouvelleFeuille(std::move(faits.Lignes.front().Caryotype));
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(Places(f), 46);

    Affichage("Exercice de classement");
    ASSERT_NE(f->Exercice(), nullptr);
    const std::vector<std::string> classes = f->Exercice()->NomsClasses();
    const auto place = [&classes](const char *nom) {
        return static_cast<int>(std::find(classes.begin(), classes.end(), nom) - classes.begin());
    };
    const int neuf = place("9"), derive9 = place("der(9)"), derive22 = place("der(22)");
    ASSERT_LT(derive9, 46);
    ASSERT_LT(derive22, 46);
    EXPECT_EQ(derive9, neuf + 1);
    EXPECT_EQ(derive22, place("22") + 1);
    EXPECT_EQ(NomsEcrits(f), 0);

    ClasseParGlissements(f);
    ASSERT_EQ(Noms(f), classes);
    for (int i = 0; i < 46; ++i)
        if (Chromosome(f, i)->Rotation() == 180)
            DoubleClic(f, i);
    Affichage("Vérifier");
    EXPECT_EQ(Statut(), Bravo());
    // The derivative of 9 is no normal 9: exchanged, both are wrong.
    Glisse(f, derive9, neuf);
    Affichage("Vérifier");
    EXPECT_EQ(Statut(), Bilan(44));
    EXPECT_EQ(Cadres(f),
              Partout(ExerciceClassement::VertJuste, {neuf, derive9}, ExerciceClassement::RougeFaux));
}

// While the names are hidden, the pointer names no chromosome nor band of one, in one row or in rows: the
// status line would give the answer.
TEST_F(ExerciceDeClassement, LePointeurNeNommePasLesChromosomesAClasser)
{
    TFeuilleCaryotype *f = Male();
    ASSERT_NE(f, nullptr);
    const auto pointe = [&](int i) {
        Souris(f->Dessin, QEvent::MouseMove, Milieu(f, i), Qt::NoButton, Qt::NoButton);
        return fenetre.PanelPos->text();
    };
    const QString nomme = pointe(0);
    const QString nom = QStringLiteral("Chromosome %1 : ").arg(QString::fromStdString(Chromosome(f, 0)->Nom));
    ASSERT_TRUE(nomme.startsWith(nom)) << nomme.toStdString();

    Affichage("Exercice de classement");
    ASSERT_NE(f->Exercice(), nullptr);
    for (QAction *disposition : {f->MUneLigne, f->MRangees}) {
        disposition->trigger();
        QCoreApplication::processEvents();
        for (int i = 0; i < 46; ++i)
            EXPECT_EQ(pointe(i), QStringLiteral("Chromosome à classer")) << i;
    }

    // The names shown again, the pointer names the chromosomes again.
    Affichage("Solution");
    EXPECT_TRUE(pointe(0).startsWith(QStringLiteral("Chromosome 1 : "))) << pointe(0).toStdString();
}

// During the exercise alone, a line over the sheet says what to do; the sheet's image stands under it,
// the chromosomes still whole in the window.
TEST_F(ExerciceDeClassement, UneLigneAuDessusDeLaFeuilleDitQuoiFaire)
{
    TFeuilleCaryotype *f = Male();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(!f->Consigne() || f->Consigne()->isHidden());
    EXPECT_EQ(f->Dessin->y(), 0);

    Affichage("Exercice de classement");
    const QLabel *consigne = f->Consigne();
    ASSERT_NE(consigne, nullptr);
    EXPECT_TRUE(consigne->isVisible());
    for (const char *mot : {"Glissez", "double-cliquez", "retourner", "« Vérifier »"})
        EXPECT_TRUE(consigne->text().contains(QString::fromUtf8(mot))) << mot;
    EXPECT_EQ(consigne->y(), 0);
    EXPECT_GE(consigne->width(), consigne->sizeHint().width());
    EXPECT_GE(f->Dessin->y(), consigne->geometry().bottom() + 1);
    int bas = 0;
    for (const auto &m : f->LesMobiles)
        bas = std::max(bas, rnd(m->Cadre->Location().Bottom));
    EXPECT_LE(f->Dessin->y() + bas, f->Support->height());
    // The sheet of 46 chromosomes in a row is wider than the window: scrolled along, the line stays in
    // sight, at the sheet's left or, once that is out of sight, at the left of what the window shows.
    const auto feuilleALEcran = [&] { return f->Fond->x() + f->Support->x(); };
    const auto consigneALEcran = [&] { return consigne->x() + feuilleALEcran(); };
    EXPECT_EQ(consigneALEcran(), std::max(0, feuilleALEcran()));
    f->Defile(-feuilleALEcran() - 400, 0);
    ASSERT_LT(feuilleALEcran(), -100);
    EXPECT_EQ(consigneALEcran(), 0);
    EXPECT_TRUE(consigne->isVisible());
    f->Defile(400, 0);
    EXPECT_EQ(consigneALEcran(), std::max(0, feuilleALEcran()));

    // A page with no exercise shows none.
    CliqueOnglet(fenetre.Etat.MonScrollSupport->Header, 0);
    auto *espece = Active();
    ASSERT_NE(espece, f);
    EXPECT_TRUE(!espece->Consigne() || espece->Consigne()->isHidden());
    CliqueOnglet(fenetre.Etat.MonScrollSupport->Header, 1);
    ASSERT_EQ(Active(), f);
    EXPECT_TRUE(consigne->isVisible());

    Affichage("Solution");
    EXPECT_TRUE(consigne->isHidden());
    EXPECT_EQ(f->Dessin->y(), 0);
}

// The worksheet, what is printed, saved and copied during the exercise: a title and a line for the name
// and the date over the chromosomes to cut out, no group letter (the screen shows them in rows), and in
// rows, under the chromosomes, the empty places of the karyogram, each pair numbered.
TEST_F(ExerciceDeClassement, LaFicheATitreNomDateEtEnRangeesSesPlacesVidesNumerotees)
{
    TFeuilleCaryotype *f = Male();
    ASSERT_NE(f, nullptr);
    Affichage("Exercice de classement");
    ASSERT_NE(f->Exercice(), nullptr);
    const QString titre = QStringLiteral("Exercice de classement : ") + f->Titre;
    QStringList paires;
    for (int i = 1; i <= 22; ++i)
        paires << QString::number(i);
    paires << QStringLiteral("X") << QStringLiteral("Y");

    for (QAction *disposition : {f->MUneLigne, f->MRangees}) {
        disposition->trigger();
        QCoreApplication::processEvents();
        const bool rangees = disposition == f->MRangees;
        SCOPED_TRACE(rangees ? "en rangées" : "en une ligne");
        const ImageFeuille fiche = f->Image();
        const std::unique_ptr<TBitmap32> pixels = PeintBitmap(fiche);
        EXPECT_EQ(f->BitmapCopie32()->Image(), pixels->Image());
        const QPoint d = f->DecalageFiche();
        ASSERT_GT(d.y(), 0);
        int basDecoupes = 0;
        for (int i = 0; i < 46; ++i)
            basDecoupes = std::max(basDecoupes, Place(f, i).translated(d).bottom());

        // The head's two lines, one under the other, over the sheet.
        const std::vector<TexteEcrit> textes = TextesDe(fiche);
        QRectF zoneTitre, zoneNom;
        QStringList numeros;
        for (const TexteEcrit &t : textes) {
            if (t.Texte == titre)
                zoneTitre = t.Zone;
            else if (t.Texte.startsWith(QStringLiteral("Nom : ")) &&
                     t.Texte.contains(QStringLiteral("Date : ")))
                zoneNom = t.Zone;
            else {
                // Nothing else but the numbers of the places, under the chromosomes.
                EXPECT_GT(t.Zone.top(), basDecoupes) << t.Texte.toStdString();
                numeros << t.Texte;
            }
        }
        ASSERT_FALSE(zoneTitre.isNull());
        ASSERT_FALSE(zoneNom.isNull());
        EXPECT_LE(zoneTitre.bottom(), zoneNom.top() + 1);
        EXPECT_LE(zoneNom.bottom(), d.y() + f->FMargeHaut);
        // Ink where the texts are written.
        for (const QRectF &zone : {zoneTitre, zoneNom}) {
            int encre = 0;
            const QRect z = zone.toAlignedRect();
            for (int y = z.top(); y <= z.bottom(); ++y)
                for (int x = z.left(); x <= z.right(); ++x)
                    encre += pixels->Pixel(x, y) != Blanc;
            EXPECT_GT(encre, 50);
        }
        EXPECT_EQ(numeros, rangees ? paires : QStringList());

        // Where the screen shows a group's letter, the worksheet is white.
        int lettres = 0;
        for (const auto &m : f->LesMobiles) {
            if (!dynamic_cast<TEtiquetteRangee *>(m->ObjetRep))
                continue;
            ++lettres;
            const TFloatPoint p = m->GetPosition();
            const QRect r = QRect(rnd(p.X), rnd(p.Y), m->Bitmap->Width(), m->Bitmap->Height()).translated(d);
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    ASSERT_EQ(pixels->Pixel(x, y), Blanc) << m->ObjetRep->Nom << " " << x << "," << y;
        }
        EXPECT_EQ(lettres, rangees ? 7 : 0);

        // The empty places: grey frames, white inside, as wide as a chromosome's, under the chromosomes,
        // each over its number.
        std::vector<QRect> vides;
        const auto gris = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < pixels->Width() && y < pixels->Height() &&
                   pixels->Pixel(x, y) == ExerciceClassement::GrisCase;
        };
        for (int y = 0; y < pixels->Height(); ++y)
            for (int x = 0; x < pixels->Width(); ++x)
                if (gris(x, y) && gris(x + 1, y) && gris(x, y + 1) && !gris(x - 1, y) && !gris(x, y - 1)) {
                    int droite = x, bas = y;
                    while (gris(droite + 1, y))
                        ++droite;
                    while (gris(x, bas + 1))
                        ++bas;
                    vides.emplace_back(QPoint(x, y), QPoint(droite, bas));
                }
        ASSERT_EQ(vides.size(), rangees ? 46u : 0u);
        for (const QRect &r : vides) {
            EXPECT_GT(r.top(), basDecoupes);
            EXPECT_EQ(r.width(), Place(f, 0).width());
            bool vide = true;
            for (int y = r.top() + 1; y < r.bottom() && vide; ++y)
                for (int x = r.left() + 1; x < r.right() && vide; ++x)
                    vide = pixels->Pixel(x, y) == Blanc;
            EXPECT_TRUE(vide) << r.x() << "," << r.y();
            bool numero = false;
            for (const TexteEcrit &t : textes)
                numero = numero || (t.Zone.top() > r.bottom() && t.Zone.top() < r.bottom() + 12 &&
                                    t.Zone.right() > r.left() - 15 && t.Zone.left() < r.right() + 15);
            EXPECT_TRUE(numero) << r.x() << "," << r.y();
        }
    }
}
