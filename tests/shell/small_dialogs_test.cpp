/*
 * Checks two small dialogs without running their event loops: a yes/no message box whose width
 * follows its text, and a chooser of chromosome sizes. Each test builds its dialog on the stack,
 * sets its fields directly, then reads back geometry, values or the result left by a key or click.
 */
#include "modal_watchdog.h"
#include "sheets/choix_chromosomes_dialog.h"
#include "shell/form_message.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace caryo;

namespace {

// The dialogs are modal: the watchdog keeps an unanswered one from hanging the test.
using DialogueMessage = caryo::test::TestGraphique;
using DialogueChoixChrom = caryo::test::TestGraphique;

} // namespace

TEST_F(DialogueMessage, LaLargeurSuitLeMessage)
{
    TFMessage court;
    court.MonMessage->setText(QStringLiteral("Non"));
    // The width changes only with this call, so the text must be set first; "Non" is short enough
    // to stay at 208.
    court.Ajuster();
    EXPECT_EQ(court.width(), 208);

    TFMessage long_;
    const QString texte = QStringLiteral("Supprimer la page affichée (et perdre ses informations)");
    long_.MonMessage->setText(texte);
    long_.Ajuster();
    // Measured in the label's own font, so the expectation holds whichever font the platform
    // supplies.
    const int attendu = 32 + QFontMetrics(long_.MonMessage->font()).horizontalAdvance(texte);
    ASSERT_GT(attendu, 208);
    EXPECT_EQ(long_.width(), attendu);
    // Anchored right and bottom: the buttons keep their distance to the right edge.
    EXPECT_EQ(long_.width() - long_.BNon->x(), 208 - 129);
    EXPECT_EQ(long_.BOui->text(), QStringLiteral("&Oui"));
    EXPECT_EQ(long_.BNon->text(), QStringLiteral("&Non"));
}

TEST_F(DialogueMessage, EntreeRepondOuiEchapRepondNon)
{
    struct Cas
    {
        Qt::Key touche;
        int resultat;
    };
    for (const Cas &cas : {Cas{Qt::Key_Return, QDialog::Accepted}, Cas{Qt::Key_Escape, QDialog::Rejected}}) {
        TFMessage dialogue;
        dialogue.MonMessage->setText(QStringLiteral("Supprimer ?"));
        dialogue.show();
        QTest::keyClick(&dialogue, cas.touche);
        EXPECT_EQ(dialogue.result(), cas.resultat) << "touche " << cas.touche;
        // Rejected is also the result of a QDialog not yet answered, so the closed window is what
        // shows that Escape was handled.
        EXPECT_FALSE(dialogue.isVisible());
    }
}

TEST_F(DialogueChoixChrom, LesValeursRestentDansLeursBornes)
{
    TFChoixChrom choix;
    EXPECT_EQ(choix.windowTitle(), QStringLiteral("Choix d'affichage des chromosomes"));
    EXPECT_EQ(choix.LargeurChromatide->value(), 15);
    EXPECT_EQ(choix.LongueurChromatideMax->value(), 300);
    // QSpinBox clamps out-of-range values: 99 falls to the maximum 50, and 1 rises to the minimum
    // 50.
    choix.LargeurChromatide->setValue(99);
    choix.LongueurChromatideMax->setValue(1);
    EXPECT_EQ(choix.LargeurChromatide->value(), 50);
    EXPECT_EQ(choix.LongueurChromatideMax->value(), 50);
    choix.SetItemIndex(1);
    EXPECT_EQ(choix.ItemIndex(), 1);

    choix.show();
    QTest::keyClick(&choix, Qt::Key_Escape);
    EXPECT_EQ(choix.result(), QDialog::Rejected);
    choix.show();
    QTest::mouseClick(choix.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(choix.result(), QDialog::Accepted);
}
