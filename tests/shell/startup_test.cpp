// The start-up of the window program: Qt's own dialogs speak French.
#include "shell/startup.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace caryo;

// Compares the labels of Qt's standard widgets before and after the French translator is installed
// on the running application, first on plain buttons, then on whole dialogs.
TEST(Demarrage, LesDialoguesDeQtParlentFrancais)
{
    QDialogButtonBox avant(QDialogButtonBox::Cancel);
    // English first: without this check, a French label further down could come from something
    // other than the translator installed next.
    ASSERT_EQ(avant.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));

    QTranslator *traducteur = TraduitQtEnFrancais(*QCoreApplication::instance());
    // Fatal, since without a translator every label below would fail for the same reason.
    ASSERT_NE(traducteur, nullptr) << "Qt's French translations (qtbase_fr.qm) are not installed";

    // A new box, because the texts are looked up when the buttons are made.
    QDialogButtonBox boutons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Open |
                             QDialogButtonBox::Save);
    EXPECT_EQ(boutons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annuler"));
    EXPECT_EQ(boutons.button(QDialogButtonBox::Open)->text(), QStringLiteral("Ouvrir"));
    EXPECT_EQ(boutons.button(QDialogButtonBox::Save)->text(), QStringLiteral("Enregistrer"));
    QMessageBox question(QMessageBox::Question, QStringLiteral("Attention !"), QStringLiteral("?"),
                         QMessageBox::Yes | QMessageBox::No);
    // The ampersand marks the keyboard mnemonic and is part of text().
    EXPECT_EQ(question.button(QMessageBox::Yes)->text(), QStringLiteral("&Oui"));
    EXPECT_EQ(question.button(QMessageBox::No)->text(), QStringLiteral("&Non"));

    // The dialogs the program opens: files, colours, printer.
    QFileDialog fichiers;
    // A native dialog would take its labels from the platform, not from Qt's translations.
    fichiers.setOption(QFileDialog::DontUseNativeDialog);
    EXPECT_EQ(fichiers.labelText(QFileDialog::FileName), QStringLiteral("&Nom de fichier :"));
    EXPECT_EQ(fichiers.labelText(QFileDialog::Reject), QStringLiteral("Annuler"));
    QColorDialog couleurs;
    couleurs.setOption(QColorDialog::DontUseNativeDialog);
    EXPECT_EQ(couleurs.windowTitle(), QStringLiteral("Sélectionner une couleur"));
    QPrinter imprimante;
    QPrintDialog impression(&imprimante);
    EXPECT_EQ(impression.windowTitle(), QStringLiteral("Imprimer"));

    // EXPECT failures above still reach this cleanup, so later tests in the process find Qt
    // untranslated.
    QCoreApplication::removeTranslator(traducteur);
    delete traducteur;
}
