#include "dialog_helpers.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <array>
#include <functional>
#include <memory>

namespace caryo {
namespace {

using test::Controle;
using test::SurProchainModal;
using test::Tape;
using test::Uni;

class DialogueImpression : public test::TestGraphique
{
protected:
    void SetUp() override
    {
        TestGraphique::SetUp();
        Dialogue = std::make_unique<TFgestimp>();
        ASSERT_TRUE(Dialogue->ChargeImage(Uni(100, 100)));
        Dialogue->show();
        ASSERT_TRUE(Dir.isValid());
    }

    QSpinBox *Spin(const char *Nom) { return Controle<QSpinBox>(*Dialogue, Nom); }
    QPushButton *Bouton(const char *Nom) { return Controle<QPushButton>(*Dialogue, Nom); }
    QString Taille() { return Controle<QLabel>(*Dialogue, "TailLim")->text(); }
    bool Verifier() { return Bouton("BVerifier")->isVisible(); }
    bool Avertis() { return Controle<QWidget>(*Dialogue, "Avertis")->isVisible(); }
    void Clique(const char *Nom)
    {
        QTest::mouseClick(Controle<QAbstractButton>(*Dialogue, Nom), Qt::LeftButton);
    }
    // The four margins: left, right, top, bottom.
    std::array<int, 4> Marges()
    {
        return {Spin("MargeGauche")->value(), Spin("MargeDroite")->value(), Spin("MargeHaut")->value(),
                Spin("MargeBas")->value()};
    }

    QTemporaryDir Dir;
    std::unique_ptr<TFgestimp> Dialogue;
};

TEST_F(DialogueImpression, ControlsCaptionsAndRanges)
{
    EXPECT_EQ(Dialogue->windowTitle(), "Choix de l'impression");
    EXPECT_EQ(Dialogue->size(), QSize(590, 317));
    const std::pair<const char *, const char *> Boutons[] = {
        {"BConfig", "Configuration de l'imprimante"},
        {"portrait", "portrait"},
        {"paysage", "paysage"},
        {"ImprimGris", "imprimer en niveaux de gris"},
        {"CentreVert", "Centrer verticalement"},
        {"CentreHrz", "Centrer horizontalement"},
        {"RAZ", "RAZ"},
        {"OK", "OK"},
        {"BVerifier", "Vérifier"},
        {"BAnnuler", "Annuler"},
    };
    for (const auto &[Nom, Texte] : Boutons) {
        EXPECT_EQ(Controle<QAbstractButton>(*Dialogue, Nom)->text(), QString::fromUtf8(Texte)) << Nom;
    }
    EXPECT_EQ(Controle<QLabel>(*Dialogue, "LabImprimante")->text(), "Imprimante par défaut");
    EXPECT_EQ(Controle<QGroupBox>(*Dialogue, "Orientation")->title(), " orientation de la page ");
    EXPECT_EQ(Controle<QGroupBox>(*Dialogue, "GroupBox1")->title(), " Alignement ");
    EXPECT_EQ(Controle<QGroupBox>(*Dialogue, "FormatPage")->title(), " Format de la page ");
    EXPECT_TRUE(Controle<QGroupBox>(*Dialogue, "FormatPage")->isHidden());
    EXPECT_TRUE(Controle<QRadioButton>(*Dialogue, "portrait")->isChecked());
    EXPECT_TRUE(Controle<QRadioButton>(*Dialogue, "A4")->isChecked());
    EXPECT_FALSE(Controle<QCheckBox>(*Dialogue, "ImprimGris")->isChecked());

    QStringList Textes;
    for (const QLabel *L : Dialogue->findChildren<QLabel *>()) {
        Textes << L->text();
    }
    for (const char *Texte : {"nombre de\nlignes", "nombre de\ncolonnes", "espaces", "mm", "marge du haut",
                              "marge du bas", "marge gauche", "marge droite", "taille de l'image (mm) :",
                              "Image trop petite.", "Ajustez les valeurs", "nombre de copies"}) {
        EXPECT_TRUE(Textes.contains(QString::fromUtf8(Texte))) << Texte;
    }
    EXPECT_EQ(Textes.count("mm"), 5);

    struct Plage
    {
        const char *Nom;
        int Mini, Maxi, Valeur;
    };
    for (const Plage &P : {Plage{"NbLig", 1, 10, 1}, Plage{"NbCol", 1, 10, 1}, Plage{"Espaces", 0, 200, 5},
                           Plage{"NombreCopies", 1, 999, 1}}) {
        EXPECT_EQ(Spin(P.Nom)->minimum(), P.Mini) << P.Nom;
        EXPECT_EQ(Spin(P.Nom)->maximum(), P.Maxi) << P.Nom;
        EXPECT_EQ(Spin(P.Nom)->value(), P.Valeur) << P.Nom;
    }
    // "Vérifier" lies exactly over "OK".
    EXPECT_EQ(Bouton("BVerifier")->geometry(), QRect(376, 280, 75, 25));
    EXPECT_EQ(Bouton("OK")->geometry(), QRect(376, 280, 75, 25));
    EXPECT_EQ(Controle<QLabel>(*Dialogue, "ImagePage")->geometry(), QRect(392, 16, 130, 183));
}

TEST_F(DialogueImpression, FirstCheckSizesCentresAndPreviews)
{
    EXPECT_EQ(Taille(), "190 x 190");
    EXPECT_EQ(Marges(), (std::array{10, 10, 53, 53}));
    EXPECT_FALSE(Verifier());
    EXPECT_TRUE(Bouton("OK")->isVisible());
    EXPECT_FALSE(Avertis());
    const QImage &A = Dialogue->ImageApercu();
    EXPECT_EQ(A.size(), QSize(130, 183));
    EXPECT_EQ(A.pixel(6, 33), 0xFFBFBFBFu);
    EXPECT_EQ(A.pixel(5, 33), 0xFFFFFFFFu);
    // The label shows the very picture of the preview.
    EXPECT_EQ(
        Controle<QLabel>(*Dialogue, "ImagePage")->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
        A);
}

TEST_F(DialogueImpression, RowsAndColumnsResetMarginsAndCheckAtOnce)
{
    Tape(Spin("MargeHaut"), 30);
    QTest::keyClick(Spin("NbLig"), Qt::Key_Up);
    EXPECT_EQ(Dialogue->Page().NbrLig, 2);
    EXPECT_EQ(Taille(), "136 x 136");
    EXPECT_EQ(Marges(), (std::array{37, 37, 10, 10}));
    EXPECT_FALSE(Verifier());

    QTest::keyClick(Spin("NbCol"), Qt::Key_Up);
    // (190 - 5) div 2 = 92 wide; the spare height 297 - 20 - 2 x 92 - 5 = 88 is shared.
    EXPECT_EQ(Taille(), "92 x 92");
    EXPECT_EQ(Marges(), (std::array{10, 10, 54, 54}));
    // Each of the four cells shows the picture.
    const QImage &A = Dialogue->ImageApercu();
    int Montrees = 0;
    for (const QPoint P : {QPoint(40, 60), QPoint(100, 60), QPoint(40, 120), QPoint(100, 120)}) {
        Montrees += A.pixel(P) == Uni(1, 1).pixel(0, 0);
    }
    EXPECT_EQ(Montrees, 4);
    // Between the columns: 10 + 92 mm -> 62.8 px, the spacing up to 107 mm -> 65.9 px.
    EXPECT_EQ(A.pixel(64, 60), 0xFFFFFFFFu);
}

TEST_F(DialogueImpression, MarginChangesWaitForVerifier)
{
    Tape(Spin("MargeGauche"), 100);
    EXPECT_TRUE(Verifier());
    EXPECT_FALSE(Bouton("OK")->isVisible());
    EXPECT_EQ(Taille(), "190 x 190");
    Clique("BVerifier");
    // 100 mm wide; the top and bottom margins of the last check stay and take the spare height.
    EXPECT_EQ(Taille(), "100 x 100");
    EXPECT_EQ(Marges(), (std::array{100, 10, 98, 98}));
    EXPECT_FALSE(Verifier());
    EXPECT_EQ(Dialogue->Page().MargeHautMM, 98);

    Tape(Spin("Espaces"), 0);
    EXPECT_TRUE(Verifier());
    EXPECT_EQ(Dialogue->Page().EspaceMM, 0);
}

TEST_F(DialogueImpression, TooSmallShowsTheWarningAndChangesNothingElse)
{
    const QImage Avant = Dialogue->ImageApercu();
    Tape(Spin("MargeGauche"), 100);
    Tape(Spin("MargeDroite"), 105);
    Clique("BVerifier");
    EXPECT_TRUE(Avertis());
    EXPECT_TRUE(Verifier());
    EXPECT_FALSE(Bouton("OK")->isVisible());
    EXPECT_EQ(Taille(), "190 x 190");
    EXPECT_EQ(Marges(), (std::array{100, 105, 53, 53}));
    EXPECT_EQ(Dialogue->ImageApercu(), Avant);
    // The warning covers the size display.
    const QWidget *Alerte = Controle<QWidget>(*Dialogue, "Avertis");
    const QRect Panel4 = Controle<QWidget>(*Dialogue, "Panel4")->geometry();
    EXPECT_TRUE(Alerte->geometry().contains(Panel4));
    QWidget *Dessus = Dialogue->childAt(Panel4.center());
    EXPECT_TRUE(Dessus == Alerte || Alerte->isAncestorOf(Dessus));

    Clique("RAZ");
    EXPECT_FALSE(Avertis());
    EXPECT_FALSE(Verifier());
    EXPECT_EQ(Taille(), "190 x 190");
    EXPECT_EQ(Marges(), (std::array{10, 10, 53, 53}));
}

TEST_F(DialogueImpression, LandscapeSwapsThePageAndResetsTheMargins)
{
    Tape(Spin("MargeGauche"), 30);
    Clique("paysage");
    EXPECT_EQ(Dialogue->Page().LargeurPage, 297);
    EXPECT_EQ(Dialogue->Page().HauteurPage, 210);
    EXPECT_EQ(Taille(), "190 x 190");
    EXPECT_EQ(Marges(), (std::array{53, 53, 10, 10}));
    EXPECT_EQ(Controle<QLabel>(*Dialogue, "ImagePage")->geometry(), QRect(368, 40, 183, 130));
    EXPECT_EQ(Dialogue->ImageApercu().size(), QSize(183, 130));
    EXPECT_EQ(Dialogue->Imprimante().pageLayout().orientation(), QPageLayout::Landscape);

    Clique("portrait");
    EXPECT_EQ(Dialogue->Page().LargeurPage, 210);
    EXPECT_EQ(Marges(), (std::array{10, 10, 53, 53}));
    EXPECT_EQ(Controle<QLabel>(*Dialogue, "ImagePage")->geometry(), QRect(392, 16, 130, 183));
    EXPECT_EQ(Dialogue->Imprimante().pageLayout().orientation(), QPageLayout::Portrait);
}

TEST_F(DialogueImpression, CentringAveragesTwoMarginsWithoutChecking)
{
    Tape(Spin("MargeHaut"), 30);
    Clique("BVerifier");
    ASSERT_FALSE(Verifier());
    // The bottom margin kept the 53 of the first check: the spare 297 - 83 - 190 = 24 adds 12 to each.
    ASSERT_EQ(Marges(), (std::array{10, 10, 42, 65}));
    Clique("CentreVert");
    EXPECT_EQ(Marges(), (std::array{10, 10, 53, 53}));
    EXPECT_EQ(Dialogue->Page().MargeHautMM, 53);
    EXPECT_EQ(Dialogue->Page().MargeBasMM, 53);
    EXPECT_TRUE(Verifier());

    Tape(Spin("MargeGauche"), 31);
    Clique("CentreHrz");
    EXPECT_EQ(Marges(), (std::array{20, 20, 53, 53}));
    EXPECT_EQ(Dialogue->Page().MargeGaucheMM, 20);
    EXPECT_EQ(Dialogue->Page().MargeDroiteMM, 20);
    EXPECT_TRUE(Verifier());
}

TEST_F(DialogueImpression, SettingsPersistForTheNextPicture)
{
    QTest::keyClick(Spin("NbLig"), Qt::Key_Up);
    Controle<QCheckBox>(*Dialogue, "ImprimGris")->setChecked(true);
    ASSERT_EQ(Marges(), (std::array{37, 37, 10, 10}));
    // A picture twice as wide as high: the margins shown are kept, so it is 136 mm wide, and the spare
    // height 297 - 20 - 2 x 68 - 5 = 136 is shared.
    ASSERT_TRUE(Dialogue->ChargeImage(Uni(200, 100)));
    EXPECT_EQ(Spin("NbLig")->value(), 2);
    EXPECT_TRUE(Controle<QCheckBox>(*Dialogue, "ImprimGris")->isChecked());
    EXPECT_EQ(Taille(), "136 x 68");
    EXPECT_EQ(Marges(), (std::array{37, 37, 78, 78}));
    // "RAZ" gives the whole width back.
    Clique("RAZ");
    EXPECT_EQ(Taille(), "190 x 95");
    EXPECT_DOUBLE_EQ(Dialogue->Page().CoefHautSLarg, 0.5);
    EXPECT_EQ(Dialogue->MonBitmap().size(), QSize(200, 100));
}

// Kept margins shrink the next picture: the dialog says what it prints in centimetres, and what "RAZ" gives.
TEST_F(DialogueImpression, ThePrintedSizeShowsInCentimetresWithWhatRAZGives)
{
    QLabel *Texte = Controle<QLabel>(*Dialogue, "TailleImprimee");
    ASSERT_NE(Texte, nullptr);
    EXPECT_TRUE(Texte->isVisible());
    EXPECT_EQ(Texte->text(), "Image imprimée :\n19 x 19 cm");

    QTest::keyClick(Spin("NbLig"), Qt::Key_Up);
    EXPECT_EQ(Texte->text(), "Chaque image imprimée :\n13,6 x 13,6 cm");
    // The next print, twice as wide as high: the kept sides of 37 mm shrink it.
    ASSERT_TRUE(Dialogue->ChargeImage(Uni(200, 100)));
    ASSERT_EQ(Taille(), "136 x 68");
    EXPECT_EQ(Texte->text(), "Chaque image imprimée :\n13,6 x 6,8 cm\nAvec « RAZ » : 19 x 9,5 cm");
    // The preview shows the picture in its two cells at that size: 136 mm -> 84 px.
    const QImage &A = Dialogue->ImageApercu();
    const QRgb Couleur = Uni(1, 1).pixel(0, 0);
    for (const int y : {60, 120}) {
        int Largeur = 0;
        for (int x = 0; x < A.width(); ++x) {
            Largeur += A.pixel(x, y) == Couleur;
        }
        // Less the grey edge on either side.
        EXPECT_EQ(Largeur, 84 - 2) << y;
    }

    Clique("RAZ");
    EXPECT_EQ(Taille(), "190 x 95");
    EXPECT_EQ(Texte->text(), "Chaque image imprimée :\n19 x 9,5 cm");
    // Margins typed by the user shrink it as well, and the text says so.
    Tape(Spin("MargeGauche"), 50);
    Clique("BVerifier");
    EXPECT_EQ(Taille(), "150 x 75");
    EXPECT_EQ(Texte->text(), "Chaque image imprimée :\n15 x 7,5 cm\nAvec « RAZ » : 19 x 9,5 cm");
}

// The margins that centred a very tall picture leave a very wide one no room; whether the next picture or
// another paper format brings that about, those margins go back to 10 mm and the others stay.
TEST_F(DialogueImpression, KeptMarginsThatLeaveNoRoomArePutBack)
{
    struct Cas
    {
        const char *Nom;
        std::function<void()> Avant, Change;
        std::array<int, 4> Marges;
        const char *Taille;
        bool Verifier; // a change of paper asks for a check, as it always did
    };
    const Cas Table[] = {
        {"nouvelle image",
         [&] { ASSERT_TRUE(Dialogue->ChargeImage(Uni(10, 100))); },
         [&] { ASSERT_TRUE(Dialogue->ChargeImage(Uni(100, 10))); },
         {10, 10, 139, 139},
         "190 x 19",
         false},
        // A3 centres the tall picture with sides of 128 mm, wider than A4 together; back on A4 they are put
        // back, then the check centres the picture again.
        {"format de page",
         [&] {
             ASSERT_TRUE(Dialogue->ChargeImage(Uni(10, 100)));
             Controle<QRadioButton>(*Dialogue, "A3")->click();
             ASSERT_EQ(Marges(), (std::array{128, 128, 10, 10}));
         },
         [&] { Controle<QRadioButton>(*Dialogue, "A4")->click(); },
         {91, 91, 10, 10},
         "28 x 277",
         true},
    };
    for (const Cas &C : Table) {
        SCOPED_TRACE(C.Nom);
        Clique("RAZ");
        C.Avant();
        C.Change();
        EXPECT_FALSE(Avertis());
        EXPECT_EQ(Verifier(), C.Verifier);
        EXPECT_EQ(Marges(), C.Marges);
        EXPECT_EQ(Taille(), C.Taille);
    }
    // Margins that still fit the new picture are kept, as they always were.
    ASSERT_TRUE(Dialogue->ChargeImage(Uni(100, 100)));
    Clique("RAZ");
    Tape(Spin("MargeGauche"), 30);
    Clique("BVerifier");
    ASSERT_TRUE(Dialogue->ChargeImage(Uni(100, 100)));
    EXPECT_EQ(Marges()[0], 30);
    EXPECT_EQ(Taille(), "170 x 170");
}

// A print into a file that exists asks first; "Non" keeps the file and the dialog, "Oui" replaces it.
TEST_F(DialogueImpression, PrintingOverAnExistingFileAsksFirst)
{
    for (const bool Remplace : {false, true}) {
        SCOPED_TRACE(Remplace ? "Oui" : "Non");
        const QString Fichier = Dir.filePath(Remplace ? "remplace.pdf" : "garde.pdf");
        {
            QFile Ancien(Fichier);
            ASSERT_TRUE(Ancien.open(QIODevice::WriteOnly));
            Ancien.write("ancien");
        }
        Dialogue->ChoisitFichierPdf(Fichier);
        QString Question;
        const SurProchainModal<QMessageBox> Reponse([&](QMessageBox *M) {
            Question = M->text();
            for (QAbstractButton *B : M->buttons()) {
                if (M->buttonRole(B) == (Remplace ? QMessageBox::YesRole : QMessageBox::NoRole)) {
                    QTest::mouseClick(B, Qt::LeftButton);
                    return;
                }
            }
            ADD_FAILURE() << "no such button";
            M->reject();
        });
        Clique("OK");
        EXPECT_EQ(Question, QStringLiteral("Le fichier « %1 » existe déjà. Le remplacer ?")
                                .arg(QFileInfo(Fichier).fileName()));
        QFile Pdf(Fichier);
        ASSERT_TRUE(Pdf.open(QIODevice::ReadOnly));
        const QByteArray Contenu = Pdf.readAll();
        EXPECT_EQ(Remplace ? Contenu.left(5) : Contenu, Remplace ? "%PDF-" : "ancien");
        EXPECT_EQ(Dialogue->isVisible(), !Remplace);
    }
}

// The question's buttons read "Oui" and "Non", and Escape or Enter keep the file.
TEST_F(DialogueImpression, TheReplaceQuestionDefaultsToKeepingTheFile)
{
    const QString Fichier = Dir.filePath("existe.pdf");
    {
        QFile Ancien(Fichier);
        ASSERT_TRUE(Ancien.open(QIODevice::WriteOnly));
        Ancien.write("ancien");
    }
    Dialogue->ChoisitFichierPdf(Fichier);
    for (const Qt::Key Touche : {Qt::Key_Escape, Qt::Key_Return}) {
        QStringList Boutons;
        const SurProchainModal<QMessageBox> Reponse([&](QMessageBox *M) {
            for (QAbstractButton *B : M->buttons()) {
                Boutons << B->text();
            }
            QTest::keyClick(M, Touche);
        });
        Clique("OK");
        Boutons.sort();
        EXPECT_EQ(Boutons, (QStringList{"&Non", "&Oui"}));
        QFile Pdf(Fichier);
        ASSERT_TRUE(Pdf.open(QIODevice::ReadOnly));
        EXPECT_EQ(Pdf.readAll(), "ancien") << Touche;
        EXPECT_TRUE(Dialogue->isVisible());
    }
}

// A print of another name does not go into the file chosen for the previous one: the new name takes its
// place in the same folder; the same name again keeps the user's choice.
TEST_F(DialogueImpression, ANewProposedNameLeavesTheFileOfTheLastPrint)
{
    QString Choix = Dir.filePath("fiche.pdf");
    QStringList Actuels;
    Dialogue->SetDemandeFichierPdf([&](QWidget *, const QString &Actuel) {
        Actuels << Actuel;
        return Choix;
    });
    ASSERT_TRUE(Dialogue->ChargeImage(Uni(100, 100), QStringLiteral("Homme.pdf")));
    Clique("BFichierPdf");
    ASSERT_EQ(Actuels, QStringList{"Homme.pdf"}); // the file dialog starts on the proposed name
    ASSERT_EQ(Dialogue->Imprimante().outputFileName(), Choix);

    ASSERT_TRUE(Dialogue->ChargeImage(Uni(100, 50), QStringLiteral("Homme-correction.pdf")));
    EXPECT_EQ(Dialogue->Imprimante().outputFileName(), Dir.filePath("Homme-correction.pdf"));
    EXPECT_EQ(Controle<QLabel>(*Dialogue, "LabImprimante")->text(), "Fichier PDF : Homme-correction.pdf");

    Choix = Dir.filePath("autre.pdf");
    Clique("BFichierPdf");
    ASSERT_EQ(Dialogue->Imprimante().outputFileName(), Choix);
    ASSERT_TRUE(Dialogue->ChargeImage(Uni(100, 50), QStringLiteral("Homme-correction.pdf")));
    EXPECT_EQ(Dialogue->Imprimante().outputFileName(), Choix);
    // Without a name, as before.
    ASSERT_TRUE(Dialogue->ChargeImage(Uni(100, 50)));
    EXPECT_EQ(Dialogue->Imprimante().outputFileName(), Choix);

    // A name too long for the label loses its beginning, so that the end telling the answer key shows.
    const QString Long =
        Dir.filePath(QStringLiteral("Caryotype d'homme (Homo sapiens), classe de seconde-correction.pdf"));
    Dialogue->ChoisitFichierPdf(Long);
    const QLabel *Lab = Controle<QLabel>(*Dialogue, "LabImprimante");
    EXPECT_TRUE(Lab->text().startsWith("Fichier PDF : …")) << Lab->text().toStdString();
    EXPECT_TRUE(Lab->text().endsWith("-correction.pdf")) << Lab->text().toStdString();
    EXPECT_LE(QFontMetrics(Lab->font()).horizontalAdvance(Lab->text()), Lab->width());
    EXPECT_EQ(Lab->toolTip(), Long);
}

TEST_F(DialogueImpression, APictureWithoutPixelsShowsNoDialog)
{
    TFgestimp Autre;
    // Should a dialog show, close it so that the test ends and fails.
    bool Montre = false;
    QTimer::singleShot(200, [&Montre] {
        if (auto *D = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            Montre = true;
            D->reject();
        }
    });
    EXPECT_EQ(Autre.Imprime(QImage()), QDialog::Rejected);
    EXPECT_EQ(Autre.Imprime(QImage(0, 10, QImage::Format_ARGB32)), QDialog::Rejected);
    EXPECT_FALSE(Autre.isVisible());
    QTest::qWait(300);
    EXPECT_FALSE(Montre);
}

TEST_F(DialogueImpression, ImprimeShowsTheDialogAndOKPrints)
{
    Dialogue->hide();
    const QString Fichier = Dir.filePath("modal.pdf");
    Dialogue->SetDemandeFichierPdf([](QWidget *, const QString &) {
        ADD_FAILURE() << "a file name was asked although one was chosen";
        return QString();
    });
    const SurProchainModal<TFgestimp> Reponse([&](TFgestimp *D) {
        EXPECT_EQ(D, Dialogue.get());
        D->ChoisitFichierPdf(Fichier);
        EXPECT_TRUE(Controle<QPushButton>(*D, "OK")->isVisible());
        QTest::mouseClick(Controle<QPushButton>(*D, "OK"), Qt::LeftButton);
    });
    EXPECT_EQ(Dialogue->Imprime(Uni(50, 80)), QDialog::Accepted);
    EXPECT_FALSE(Dialogue->isVisible());
    QFile Pdf(Fichier);
    ASSERT_TRUE(Pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(Pdf.read(5) == "%PDF-");
}

TEST_F(DialogueImpression, AnnulerClosesWithoutPrinting)
{
    Dialogue->hide();
    const QString Fichier = Dir.filePath("annule.pdf");
    Dialogue->ChoisitFichierPdf(Fichier);
    const SurProchainModal<TFgestimp> Reponse(
        [](TFgestimp *D) { QTest::mouseClick(Controle<QPushButton>(*D, "BAnnuler"), Qt::LeftButton); });
    EXPECT_EQ(Dialogue->Imprime(Uni(50, 80)), QDialog::Rejected);
    EXPECT_FALSE(QFile::exists(Fichier));
}

TEST_F(DialogueImpression, PdfButtonAsksForTheFile)
{
    QString Nom = Dir.filePath("choisi.pdf");
    QStringList Actuels;
    Dialogue->SetDemandeFichierPdf([&](QWidget *Parent, const QString &Actuel) {
        EXPECT_EQ(Parent, Dialogue.get());
        Actuels << Actuel;
        return Nom;
    });
    Clique("BFichierPdf");
    EXPECT_EQ(Dialogue->Imprimante().outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(Dialogue->Imprimante().outputFileName(), Nom);
    EXPECT_EQ(Controle<QLabel>(*Dialogue, "LabImprimante")->text(), "Fichier PDF : choisi.pdf");

    // Asked again, with the chosen name; cancelled, the name stays.
    const QString Choisi = Nom;
    Nom.clear();
    Clique("BFichierPdf");
    ASSERT_EQ(Actuels.size(), 2);
    EXPECT_EQ(Actuels[1], Choisi);
    EXPECT_EQ(Dialogue->Imprimante().outputFileName(), Choisi);
    EXPECT_EQ(Controle<QLabel>(*Dialogue, "LabImprimante")->text(), "Fichier PDF : choisi.pdf");
}

// The one test of the real file dialog, used as a user does: the name typed into its box, then Enter.
TEST_F(DialogueImpression, TheFileDialogTakesATypedName)
{
    const QString Tape = Dir.filePath("tape");
    const SurProchainModal<QFileDialog> Reponse([&](QFileDialog *F) {
        EXPECT_EQ(F->windowTitle(), "Imprimer dans un fichier PDF");
        EXPECT_EQ(F->acceptMode(), QFileDialog::AcceptSave);
        // Once the dialog is active its box has the keyboard focus and nothing more changes its text.
        ASSERT_TRUE(QTest::qWaitForWindowActive(F));
        auto *Boite = F->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(Boite, nullptr);
        QTest::keyClick(Boite, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(Boite, Tape);
        QTest::keyClick(Boite, Qt::Key_Return);
    });
    Clique("BFichierPdf");
    // The dialog adds the suffix.
    EXPECT_EQ(Dialogue->Imprimante().outputFileName(), Tape + ".pdf");
    EXPECT_EQ(Controle<QLabel>(*Dialogue, "LabImprimante")->text(), "Fichier PDF : tape.pdf");
}

TEST_F(DialogueImpression, OKWithoutAFileNameAsksForOne)
{
    Dialogue->Imprimante().setOutputFormat(QPrinter::PdfFormat);
    Dialogue->Imprimante().setOutputFileName(QString());
    QString Nom;
    int Demandes = 0;
    Dialogue->SetDemandeFichierPdf([&](QWidget *, const QString &) {
        ++Demandes;
        return Nom;
    });
    // Cancelled: nothing printed, the dialog stays.
    Clique("OK");
    EXPECT_EQ(Demandes, 1);
    EXPECT_TRUE(Dialogue->isVisible());
    EXPECT_TRUE(Dialogue->Imprimante().outputFileName().isEmpty());

    Nom = Dir.filePath("demande.pdf");
    Clique("OK");
    EXPECT_EQ(Demandes, 2);
    EXPECT_TRUE(QFile::exists(Nom));
    EXPECT_FALSE(Dialogue->isVisible());
    EXPECT_EQ(Dialogue->result(), QDialog::Accepted);
}

TEST_F(DialogueImpression, AFailedPrintIsReportedAndTheDialogStays)
{
    const QString Fichier = Dir.filePath("absent/sous/dossier.pdf");
    Dialogue->ChoisitFichierPdf(Fichier);
    QString Erreur;
    EXPECT_FALSE(Dialogue->LanceImpression(&Erreur));
    EXPECT_TRUE(Erreur.contains(Fichier)) << Erreur.toStdString();

    QString Message;
    const SurProchainModal<QMessageBox> Reponse([&](QMessageBox *M) {
        Message = M->text();
        M->accept();
    });
    Clique("OK");
    EXPECT_TRUE(Message.contains(Fichier)) << Message.toStdString();
    EXPECT_TRUE(Dialogue->isVisible());
}

TEST_F(DialogueImpression, PrinterSetupFollowsThePrinterOrientation)
{
    const QString Fichier = Dir.filePath("config.pdf");
    Dialogue->ChoisitFichierPdf(Fichier);
    Dialogue->Imprimante().setPageOrientation(QPageLayout::Landscape);
    const SurProchainModal<QPrintDialog> Reponse([](QPrintDialog *P) { P->accept(); });
    Clique("BConfig");
    EXPECT_TRUE(Controle<QRadioButton>(*Dialogue, "paysage")->isChecked());
    EXPECT_EQ(Dialogue->Page().LargeurPage, 297);
    EXPECT_EQ(Taille(), "190 x 190");
    EXPECT_EQ(Controle<QLabel>(*Dialogue, "LabImprimante")->text(), "Fichier PDF : config.pdf");
}

} // namespace
} // namespace caryo
