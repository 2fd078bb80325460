// "Imprimer" and "Imprimer la correction" during the classification exercise, into PDF files as a teacher
// without a printer does: the worksheet and its answer key go into two files, and a file that exists is
// replaced only when the teacher says so.
#include "file_dialog_typing.h"
#include "modal_steps.h"
#include "printing/pdf_names.h"
#include "printing/print_dialog.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/scroll_support.h"
#include "shell/main_window.h"
#include "window_fixture.h"
#include "window_test_support.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace caryo;
using namespace caryo::test;

namespace {

class ImpressionDeLExercice : public FenetreMontree
{
protected:
    // The exercise on the male karyotype of the human sample.
    TFeuilleCaryotype *Exercice()
    {
        fenetre.OuvreDocument(QStringLiteral(CARYO_SOURCE_DIR "/samples/homo-sapiens-400.XKyx"));
        QTest::mouseClick(fenetre.Bmale, Qt::LeftButton);
        auto *f = dynamic_cast<TFeuilleCaryotype *>(fenetre.Etat.MonScrollSupport->LaFeuilleActive());
        EXPECT_NE(f, nullptr);
        ChoisitDansLeMenu(fenetre, QStringLiteral("Affichage"), QStringLiteral("Exercice de classement"));
        QCoreApplication::processEvents();
        EXPECT_TRUE(f && f->Exercice());
        return f;
    }

    // A click on a button of the print dialog once the step that found it has returned, so that the
    // dialogs it opens are answered by the next steps.
    static void CliquePlusTard(TFgestimp *dialogue, const char *nom)
    {
        auto *bouton = dialogue->findChild<QPushButton *>(QString::fromLatin1(nom));
        ASSERT_NE(bouton, nullptr) << nom;
        QTimer::singleShot(0, bouton, [bouton] { QTest::mouseClick(bouton, Qt::LeftButton); });
    }

    static QByteArray Contenu(const QString &fichier)
    {
        QFile f(fichier);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(ImpressionDeLExercice, LaCorrectionNeRemplacePasLaFiche)
{
    TFeuilleCaryotype *f = Exercice();
    ASSERT_NE(f, nullptr);
    QTemporaryDir dossier;
    const QString fiche = dossier.filePath(QStringLiteral("fiche.pdf"));

    // The worksheet: the file dialog starts on a name taken from the sheet's title; the teacher types
    // another.
    QString propose;
    {
        Dialogues dialogues;
        dialogues.Puis<TFgestimp>([](TFgestimp *d) { CliquePlusTard(d, "BFichierPdf"); });
        dialogues.Puis<QFileDialog>([&](QFileDialog *d) {
            propose = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
            TapeEtValide(d, fiche);
        });
        dialogues.Puis<TFgestimp>([](TFgestimp *d) { CliquePlusTard(d, "OK"); });
        dialogues.Demarre();
        ChoisitDansLeMenu(fenetre, QStringLiteral("Fichier"), QStringLiteral("Imprimer"));
        dialogues.Attend();
    }
    EXPECT_EQ(propose, NomPdfDuTitre(f->Titre));
    const QByteArray feuilleImprimee = Contenu(fiche);
    ASSERT_TRUE(feuilleImprimee.startsWith("%PDF-"));

    // The answer key goes beside it under a name of its own, shown before OK.
    const QString nomCorrection = NomPdfCorrection(NomPdfDuTitre(f->Titre));
    const QString correction = dossier.filePath(nomCorrection);
    QString cible, libelle, bulle;
    {
        Dialogues dialogues;
        dialogues.Puis<TFgestimp>([&](TFgestimp *d) {
            cible = d->Imprimante().outputFileName();
            libelle = d->findChild<QLabel *>(QStringLiteral("LabImprimante"))->text();
            bulle = d->findChild<QLabel *>(QStringLiteral("LabImprimante"))->toolTip();
            CliquePlusTard(d, "OK");
        });
        dialogues.Demarre();
        ChoisitDansLeMenu(fenetre, QStringLiteral("Fichier"), QStringLiteral("Imprimer la correction"));
        dialogues.Attend();
    }
    EXPECT_EQ(cible, correction);
    // The long name loses its beginning: its end still tells the answer key.
    EXPECT_TRUE(libelle.startsWith(QStringLiteral("Fichier PDF : "))) << libelle.toStdString();
    EXPECT_TRUE(libelle.endsWith(QStringLiteral("-correction.pdf"))) << libelle.toStdString();
    EXPECT_EQ(bulle, correction);
    EXPECT_EQ(Contenu(fiche), feuilleImprimee);
    EXPECT_TRUE(Contenu(correction).startsWith("%PDF-"));

    // Printed again, the answer key's file exists: "Non" keeps it, and the dialog stays for another choice.
    {
        QFile f(correction);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("premiere correction");
    }
    QString question;
    {
        Dialogues dialogues;
        dialogues.Puis<TFgestimp>([](TFgestimp *d) { CliquePlusTard(d, "OK"); });
        dialogues.Puis<QMessageBox>([&](QMessageBox *m) {
            question = m->text();
            for (QAbstractButton *b : m->buttons())
                if (m->buttonRole(b) == QMessageBox::NoRole)
                    QTimer::singleShot(0, b, [b] { QTest::mouseClick(b, Qt::LeftButton); });
        });
        dialogues.Puis<TFgestimp>([](TFgestimp *d) { CliquePlusTard(d, "BAnnuler"); });
        dialogues.Demarre();
        ChoisitDansLeMenu(fenetre, QStringLiteral("Fichier"), QStringLiteral("Imprimer la correction"));
        dialogues.Attend();
    }
    EXPECT_EQ(question, QStringLiteral("Le fichier « %1 » existe déjà. Le remplacer ?").arg(nomCorrection));
    EXPECT_EQ(Contenu(correction), "premiere correction");
    EXPECT_EQ(Contenu(fiche), feuilleImprimee);
}

} // namespace
