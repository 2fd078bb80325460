// The formula exercise on karyotype pages, driven as a student does: « Affichage > Exercice : écrire la
// formule », the formula typed in the line over the sheet and checked with Enter, the button or the menu,
// the verdict read in its colour with the part at fault selected, « Solution », « Recommencer » and
// « Terminer »; the formula gone from the screen and from every picture while the student writes it. With
// CARYO_CAPTURES naming a folder, the test of the small window saves it there, to be looked at under Xvfb:
//   CARYO_CAPTURES=/tmp QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" \
//     build/bin/test_shell --gtest_filter='ExerciceDeFormule.LaLigneTient*'
#include "biology/iscn/iscn_karyotype.h"
#include "biology/karyotype.h"
#include "biology/store.h"
#include "drag_support.h"
#include "drawing/bitmap32.h"
#include "drawing/classing_exercise.h"
#include "drawing/picture_files.h"
#include "modal_steps.h"
#include "next_modal.h"
#include "picture_fidelity.h"
#include "printing/print_dialog.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/formula_exercise.h"
#include "sheets/formula_exercise_line.h"
#include "sheets/layered_image_widget.h"
#include "sheets/scroll_support.h"
#include "shell/main_window.h"
#include "window_fixture.h"
#include "window_test_support.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace caryo;
using namespace caryo::test;

namespace {

const QString EntreeExercice = QStringLiteral("Exercice : écrire la formule");

class ExerciceDeFormule : public FenetreMontree
{
protected:
    TScrollSupport &Support() { return *fenetre.Etat.MonScrollSupport; }
    TFeuilleCaryotype *Page(int I) { return dynamic_cast<TFeuilleCaryotype *>(Support().Feuille(I)); }
    TFeuilleCaryotype *Active() { return dynamic_cast<TFeuilleCaryotype *>(Support().LaFeuilleActive()); }

    TFeuilleCaryotype *Ouvre(const char *Nom)
    {
        fenetre.OuvreDocument(QStringLiteral(CARYO_SOURCE_DIR "/samples/") + QString::fromUtf8(Nom));
        QApplication::processEvents();
        return Active();
    }
    // The karyotype of a formula on the human sample, on a page of its own as the species page opens its
    // derived pages; its rearranged chromosomes kept by the window's store.
    TFeuilleCaryotype *DeFormule(const std::string &Formule)
    {
        TFeuilleCaryotype *espece = Ouvre("homo-sapiens-400.XKyx");
        EXPECT_NE(espece, nullptr);
        if (!espece)
            return nullptr;
        iscn::CaryotypesFormule faits = iscn::CaryotypesDeFormule(Formule, *espece->Caryotype);
        EXPECT_TRUE(faits.Valide()) << Formule;
        if (!faits.Valide())
            return nullptr;
        iscn::LigneDeFormule &ligne = faits.Lignes.front();
        for (auto &chromosome : ligne.Chromosomes)
            fenetre.Etat.Donnees.Conserve(std::move(chromosome));
        TFeuilleCaryotype *page = espece->NouvelleFeuille(std::move(ligne.Caryotype));
        QApplication::processEvents();
        return page;
    }
    void Montre(const TScrollFeuille *Feuille)
    {
        CliqueOnglet(Support().Header, Feuille->Numero);
        QApplication::processEvents();
    }
    void Affichage(const QString &Entree)
    {
        ChoisitDansLeMenu(fenetre, QStringLiteral("Affichage"), Entree);
        QApplication::processEvents();
    }

    // The formula typed over whatever the field holds or selects, as the student types it.
    static void Tape(LigneExerciceFormule *Ligne, const QString &Texte)
    {
        QTest::keyClick(Ligne->Champ, Qt::Key_A, Qt::ControlModifier);
        if (Texte.isEmpty())
            QTest::keyClick(Ligne->Champ, Qt::Key_Delete);
        else
            QTest::keyClicks(Ligne->Champ, Texte);
        ASSERT_EQ(Ligne->Champ->text(), Texte);
    }
    // Typed, then Enter in the field.
    static void TapeEtValide(LigneExerciceFormule *Ligne, const QString &Texte)
    {
        Tape(Ligne, Texte);
        QTest::keyClick(Ligne->Champ, Qt::Key_Return);
    }
    // What the line says after a check: right or wrong, in green with ✓ or in red with ✗.
    static void VerifieVerdict(const LigneExerciceFormule *Ligne, bool Juste, const QString &Texte)
    {
        EXPECT_EQ(Ligne->Verdict->text(), Texte);
        EXPECT_EQ(Ligne->Marque->text(), Juste ? QStringLiteral("✓") : QStringLiteral("✗"));
        const QColor couleur =
            QColor::fromRgba(Juste ? ExerciceClassement::VertJuste : ExerciceClassement::RougeFaux);
        EXPECT_EQ(Ligne->Verdict->palette().color(QPalette::WindowText), couleur);
        EXPECT_EQ(Ligne->Marque->palette().color(QPalette::WindowText), couleur);
        EXPECT_TRUE(Ligne->Verdict->isVisible());
    }

    static bool Ecrit(const ImageFeuille &Image, const QString &Morceau)
    {
        for (const TexteEcrit &t : TextesDe(Image))
            if (t.Texte.contains(Morceau))
                return true;
        return false;
    }
    static int PixelsSombres(const QImage &Image, const QRect &Zone)
    {
        int n = 0;
        for (int y = Zone.top(); y <= Zone.bottom(); ++y)
            for (int x = Zone.left(); x <= Zone.right(); ++x)
                n += Image.valid(x, y) && qGray(Image.pixel(x, y)) < 128;
        return n;
    }

    // The window, and the sheet's picture, the worksheet during the exercise.
    void Capture(const QString &Nom, const TScrollFeuille &Feuille)
    {
        const QString dossier = qEnvironmentVariable("CARYO_CAPTURES");
        if (dossier.isEmpty())
            return;
        QApplication::processEvents();
        EXPECT_TRUE(fenetre.grab().save(QDir(dossier).filePath(Nom + QStringLiteral(".png"))));
        EXPECT_TRUE(Feuille.BitmapCopie32()->Image().save(
            QDir(dossier).filePath(Nom + QStringLiteral("-image.png"))));
    }

    // The exercise's entries of « Affichage » offered now, by their captions.
    static QStringList Entrees(const TFeuilleCaryotype *F)
    {
        QStringList offertes;
        for (const QAction *a :
             {F->MExercice, F->MExerciceFormule, F->MVerifier, F->MSolution, F->MRecommencer, F->MTerminer})
            if (a->isVisible())
                offertes << Legende(a);
        return offertes;
    }
};

} // namespace

TEST_F(ExerciceDeFormule, SurUneTrisomieLueLaFormuleDisparaitPuisSeVerifie)
{
    TFeuilleCaryotype *f = Ouvre("anomalies/trisomie-21.XKyx");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Formule().Texte, "47,XY,+21");
    const QRect place = f->Formule().Cadre();
    ASSERT_GT(PixelsSombres(Rendu(f->Dessin), place), 20);
    ASSERT_TRUE(Ecrit(f->Image(), QStringLiteral("47,XY,+21")));
    EXPECT_EQ(Entrees(f), (QStringList{QStringLiteral("Exercice de classement"), EntreeExercice}));

    Affichage(EntreeExercice);
    ASSERT_NE(f->ExerciceDeFormule(), nullptr);
    LigneExerciceFormule *ligne = f->LigneDeFormule();
    ASSERT_NE(ligne, nullptr);
    EXPECT_TRUE(ligne->isVisible());
    EXPECT_EQ(ligne->Consigne->text(),
              QStringLiteral("Écrivez la formule ISCN de ce caryotype, puis Vérifier"));
    EXPECT_TRUE(ligne->Champ->text().isEmpty());
    EXPECT_GE(f->Dessin->y(), ligne->geometry().bottom() + 1) << "the sheet stands under the line";
    EXPECT_EQ(Entrees(f), (QStringList{QStringLiteral("Vérifier"), QStringLiteral("Solution"),
                                       QStringLiteral("Recommencer"), QStringLiteral("Terminer")}));

    // Gone from the screen and from the picture, which is a worksheet: a head, a line to write it on.
    EXPECT_TRUE(f->Formule().Texte.empty());
    EXPECT_EQ(PixelsSombres(Rendu(f->Dessin), place), 0);
    const ImageFeuille fiche = f->Image();
    EXPECT_FALSE(Ecrit(fiche, QStringLiteral("+21")));
    EXPECT_FALSE(Ecrit(fiche, QStringLiteral("47,")));
    EXPECT_TRUE(Ecrit(fiche, QStringLiteral("Exercice : écrire la formule")));
    EXPECT_TRUE(Ecrit(fiche, QStringLiteral("Formule : ...")));
    EXPECT_TRUE(Ecrit(fiche, QStringLiteral("Nom : ")));
    EXPECT_EQ(f->BitmapCopie32()->Image(), PeintBitmap(fiche)->Image());
    // What is printed is that worksheet.
    {
        const SurProchainModal<TFgestimp> reponse([](TFgestimp *dialogue) { dialogue->reject(); });
        ChoisitDansLeMenu(fenetre, QStringLiteral("Fichier"), QStringLiteral("Imprimer"));
    }
    ASSERT_NE(fenetre.DialogueImpression(), nullptr);
    EXPECT_EQ(fenetre.DialogueImpression()->MonBitmap(), f->BitmapCopie32()->Image());

    struct Cas
    {
        QString Ecrite;
        bool Juste;
        QString Texte;
        QString Selection;
    };
    const Cas cas[] = {
        {QStringLiteral("46,XY"), false,
         QStringLiteral("le nombre de chromosomes est 47 ; il manque le gain d'un chromosome 21"),
         QStringLiteral("46")},
        {QStringLiteral("47,XY,+18"), false,
         QStringLiteral("le chromosome 18 n'est pas en trop : +21 et non +18"), QStringLiteral("+18")},
        // A typing slip: the reader's message and its proposal.
        {QStringLiteral("47,XY+21"), false,
         QStringLiteral("il manque une virgule avant ce remaniement ; proposition : 47,XY,+21"),
         QStringLiteral("+")},
        {QStringLiteral("47,XY,+21"), true, QStringLiteral("Juste : 47,XY,+21"), QString()},
        {QStringLiteral("47,XY,+21 "), true, QStringLiteral("Juste : 47,XY,+21"), QString()},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.Ecrite.toStdString());
        TapeEtValide(ligne, c.Ecrite);
        VerifieVerdict(ligne, c.Juste, c.Texte);
        if (!c.Juste) {
            EXPECT_EQ(ligne->Champ->selectedText(), c.Selection);
        }
        EXPECT_TRUE(f->Formule().Texte.empty()) << "checking shows no formula";
    }
    // The button and the menu check as Enter does.
    Tape(ligne, QStringLiteral("47,XY,+18"));
    QTest::mouseClick(ligne->BVerifier, Qt::LeftButton);
    VerifieVerdict(ligne, false, QStringLiteral("le chromosome 18 n'est pas en trop : +21 et non +18"));
    Tape(ligne, QStringLiteral("47,XY,+21"));
    Affichage(QStringLiteral("Vérifier"));
    VerifieVerdict(ligne, true, QStringLiteral("Juste : 47,XY,+21"));

    // « Solution »: the right formula in the line and under the drawings again; the checking is over.
    Tape(ligne, QStringLiteral("46,XY"));
    QTest::mouseClick(ligne->BSolution, Qt::LeftButton);
    EXPECT_EQ(ligne->Verdict->text(), QStringLiteral("Solution : 47,XY,+21"));
    EXPECT_TRUE(ligne->Marque->text().isEmpty());
    EXPECT_EQ(f->Formule().Texte, "47,XY,+21");
    EXPECT_GT(PixelsSombres(Rendu(f->Dessin), place), 20);
    EXPECT_TRUE(Ecrit(f->Image(), QStringLiteral("47,XY,+21")));
    EXPECT_FALSE(ligne->BVerifier->isEnabled());
    EXPECT_FALSE(ligne->BSolution->isEnabled());
    EXPECT_TRUE(ligne->Champ->isReadOnly());
    EXPECT_EQ(Entrees(f), (QStringList{QStringLiteral("Recommencer"), QStringLiteral("Terminer")}));
    QTest::keyClick(ligne->Champ, Qt::Key_Return);
    EXPECT_EQ(ligne->Verdict->text(), QStringLiteral("Solution : 47,XY,+21"));

    // « Recommencer »: an empty field, the formula hidden again.
    Affichage(QStringLiteral("Recommencer"));
    EXPECT_TRUE(ligne->Champ->text().isEmpty());
    EXPECT_FALSE(ligne->Champ->isReadOnly());
    EXPECT_TRUE(ligne->Verdict->text().isEmpty());
    EXPECT_TRUE(f->Formule().Texte.empty());
    EXPECT_FALSE(Ecrit(f->Image(), QStringLiteral("+21")));
    EXPECT_EQ(Entrees(f), (QStringList{QStringLiteral("Vérifier"), QStringLiteral("Solution"),
                                       QStringLiteral("Recommencer"), QStringLiteral("Terminer")}));

    // « Terminer »: the line goes, the sheet comes back to the top, the formula under the drawings.
    Affichage(QStringLiteral("Terminer"));
    EXPECT_EQ(f->ExerciceDeFormule(), nullptr);
    EXPECT_TRUE(ligne->isHidden());
    EXPECT_EQ(f->Dessin->y(), 0);
    EXPECT_EQ(f->Formule().Texte, "47,XY,+21");
    EXPECT_EQ(Entrees(f), (QStringList{QStringLiteral("Exercice de classement"), EntreeExercice}));
}

TEST_F(ExerciceDeFormule, ToutesLesEcrituresDUneTranslocationSontJustes)
{
    TFeuilleCaryotype *f = DeFormule("46,XY,t(9;22)(q34;q11.2)");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(Active(), f);
    ASSERT_EQ(f->Formule().Texte, "46,XY,t(9;22)(q34;q11.2)");
    Affichage(EntreeExercice);
    LigneExerciceFormule *ligne = f->LigneDeFormule();
    ASSERT_NE(ligne, nullptr);

    TapeEtValide(ligne, QStringLiteral("46,XY,t(22;9)(q11.2;q34)"));
    VerifieVerdict(ligne, true, QStringLiteral("Juste : 46,XY,t(9;22)(q34;q11.2)"));
    TapeEtValide(ligne, QStringLiteral("46,XY,t(9;22)(q34;q12)"));
    VerifieVerdict(ligne, false, QStringLiteral("point de cassure : 22q11.2 et non 22q12"));
    EXPECT_EQ(ligne->Champ->selectedText(), QStringLiteral("q12"));
    // Corrected where it is selected.
    QTest::keyClicks(ligne->Champ, QStringLiteral("q11.2"));
    QTest::keyClick(ligne->Champ, Qt::Key_Return);
    VerifieVerdict(ligne, true, QStringLiteral("Juste : 46,XY,t(9;22)(q34;q11.2)"));
    TapeEtValide(ligne, QStringLiteral("46,XY"));
    VerifieVerdict(ligne, false, QStringLiteral("il manque un remaniement du chromosome 9"));
    EXPECT_EQ(ligne->Champ->cursorPosition(), 5);
}

// The species page (either sex), a male, a gamete and the zygote of two gametes each ask for their own
// formula.
TEST_F(ExerciceDeFormule, SurLesPagesDeriveesDeLEspece)
{
    TFeuilleCaryotype *espece = Ouvre("homo-sapiens-400.XKyx");
    ASSERT_NE(espece, nullptr);
    QTest::mouseClick(fenetre.Bmale, Qt::LeftButton);
    TFeuilleCaryotype *male = Active();
    Montre(espece);
    QTest::mouseClick(fenetre.Bgametes, Qt::LeftButton);
    ASSERT_EQ(Support().NombreFeuilles(), 4);
    TFeuilleCaryotype *gameteX = Page(2);
    ASSERT_EQ(gameteX->Formule().Texte, "23,X");
    Montre(gameteX);
    QAction *avecY = nullptr;
    for (QAction *a : fenetre.MFusionnerPages->actions())
        if (a->data().toInt() == 3)
            avecY = a;
    ASSERT_NE(avecY, nullptr);
    avecY->trigger();
    TFeuilleCaryotype *zygote = Active();
    ASSERT_EQ(Support().NombreFeuilles(), 5);
    ASSERT_EQ(zygote->Formule().Texte, "46,XY");

    struct Cas
    {
        TFeuilleCaryotype *Page;
        QStringList Justes;
        QString Fausse, Faute;
    };
    const Cas cas[] = {
        {espece,
         {QStringLiteral("46,XX"), QStringLiteral("46,XY")},
         QStringLiteral("45,X"),
         QStringLiteral("le nombre de chromosomes est 46 ; les chromosomes sexuels sont XX et non X")},
        {male,
         {QStringLiteral("46,XY")},
         QStringLiteral("47,XY,+21"),
         QStringLiteral("le nombre de chromosomes est 46 ; le chromosome 21 n'est pas en trop")},
        {gameteX,
         {QStringLiteral("23,X")},
         QStringLiteral("23,Y"),
         QStringLiteral("les chromosomes sexuels sont X et non Y")},
        {zygote,
         {QStringLiteral("46,XY")},
         QStringLiteral("46,XX"),
         QStringLiteral("les chromosomes sexuels sont XY et non XX")},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.Page->Titre.toStdString());
        Montre(c.Page);
        ASSERT_EQ(Active(), c.Page);
        Affichage(EntreeExercice);
        LigneExerciceFormule *ligne = c.Page->LigneDeFormule();
        ASSERT_NE(ligne, nullptr);
        for (const QString &juste : c.Justes) {
            TapeEtValide(ligne, juste);
            VerifieVerdict(ligne, true, QStringLiteral("Juste : ") + juste);
        }
        TapeEtValide(ligne, c.Fausse);
        VerifieVerdict(ligne, false, c.Faute);
        Affichage(QStringLiteral("Terminer"));
        EXPECT_TRUE(ligne->isHidden());
    }
}

// Never both exercises at once; none on the comparison page nor on the maps.
TEST_F(ExerciceDeFormule, UnSeulExerciceALaFois)
{
    TFeuilleCaryotype *f = Ouvre("anomalies/trisomie-21.XKyx");
    ASSERT_NE(f, nullptr);
    Affichage(QStringLiteral("Exercice de classement"));
    ASSERT_NE(f->Exercice(), nullptr);
    EXPECT_EQ(Entrees(f), (QStringList{QStringLiteral("Vérifier"), QStringLiteral("Solution"),
                                       QStringLiteral("Recommencer")}));
    f->MExerciceFormule->trigger();
    EXPECT_EQ(f->ExerciceDeFormule(), nullptr);
    // « Vérifier » is the classification's: it says how many chromosomes are in place.
    Affichage(QStringLiteral("Vérifier"));
    EXPECT_TRUE(fenetre.PInfos->text().contains(QStringLiteral("sur 47")))
        << fenetre.PInfos->text().toStdString();
    Affichage(QStringLiteral("Solution"));
    ASSERT_EQ(f->Exercice(), nullptr);

    Affichage(EntreeExercice);
    ASSERT_NE(f->ExerciceDeFormule(), nullptr);
    f->MExercice->trigger();
    EXPECT_EQ(f->Exercice(), nullptr);
    EXPECT_TRUE(f->Consigne() == nullptr || f->Consigne()->isHidden());
    EXPECT_FALSE(f->MExercice->isVisible());
    // « Solution » is the formula's: the classification does not start nor end.
    Affichage(QStringLiteral("Solution"));
    EXPECT_EQ(f->LigneDeFormule()->Verdict->text(), QStringLiteral("Solution : 47,XY,+21"));
    EXPECT_FALSE(f->MExercice->isVisible()) << "the line still shows the solution";
    Affichage(QStringLiteral("Terminer"));
    EXPECT_TRUE(f->MExercice->isVisible());
    EXPECT_TRUE(f->MExerciceFormule->isVisible());

    // The comparison page names what it shows; it has no formula to write.
    TFeuilleCaryotype *espece = Ouvre("homo-sapiens-400.XKyx");
    ASSERT_NE(espece, nullptr);
    GlisseSurBouton(fenetre, espece, espece->LesMobiles.front().get(), fenetre.BComp);
    TFeuilleCaryotype *comparaison = fenetre.Etat.LaFeuilleComp;
    ASSERT_NE(comparaison, nullptr);
    Montre(comparaison);
    EXPECT_FALSE(comparaison->MExerciceFormule->isVisible());
    comparaison->MExerciceFormule->trigger();
    EXPECT_EQ(comparaison->ExerciceDeFormule(), nullptr);

    // Nor the genetic maps.
    TFeuilleCaryotype *cartes = Ouvre("mus-musculus-cartes.XKyx");
    ASSERT_NE(cartes, nullptr);
    EXPECT_TRUE(cartes->MExerciceFormule->isVisible());
    Affichage(QStringLiteral("Carte"));
    ASSERT_EQ(cartes->TypeRep(), rcCarte);
    EXPECT_FALSE(cartes->MExerciceFormule->isVisible());
}

// In a window of 1024 × 768 the whole line shows over the sheet, its verdict of two faults wrapped.
TEST_F(ExerciceDeFormule, LaLigneTientDansUneFenetreDe1024Sur768)
{
    fenetre.resize(1024, 768);
    QApplication::processEvents();
    TFeuilleCaryotype *f = Ouvre("anomalies/trisomie-21.XKyx");
    ASSERT_NE(f, nullptr);
    Affichage(EntreeExercice);
    LigneExerciceFormule *ligne = f->LigneDeFormule();
    ASSERT_NE(ligne, nullptr);
    TapeEtValide(ligne, QStringLiteral("46,XX"));
    ASSERT_TRUE(ligne->Verdict->text().contains(QStringLiteral(" ; ")));
    QApplication::processEvents();

    EXPECT_LE(ligne->width(), f->LargeurDispo());
    const QRect visible = f->Support->parentWidget()->rect();
    for (QWidget *w : std::initializer_list<QWidget *>{ligne->Consigne, ligne->Champ, ligne->BVerifier,
                                                       ligne->BSolution, ligne->Marque, ligne->Verdict}) {
        SCOPED_TRACE(w->objectName().toStdString());
        const QRect ou(w->mapTo(f->Support->parentWidget(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(visible.contains(ou))
            << ou.x() << "," << ou.y() << " " << ou.width() << "x" << ou.height();
    }
    EXPECT_GE(ligne->Consigne->width(), ligne->Consigne->sizeHint().width()) << "the instruction whole";
    EXPECT_GE(ligne->Verdict->height(), ligne->Verdict->heightForWidth(ligne->Verdict->width()))
        << "the verdict whole";
    EXPECT_GE(f->Dessin->y(), ligne->geometry().bottom() + 1);
    Capture(QStringLiteral("exercice-formule-1024"), *f);
}
