#pragma once
// Choosing a file in a real file dialog as a user does: the name typed into its name field, then Enter.
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace caryo::test {

inline void TapeEtValide(QFileDialog *dialogue, const QString &nom)
{
    // Keys typed into a dialog that is not yet the active window go astray (the completer, Enter).
    dialogue->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([dialogue] { return QApplication::activeWindow() == dialogue; }));
    auto *edition = dialogue->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edition, nullptr);
    QTest::mouseClick(edition, Qt::LeftButton);
    QTest::keyClick(edition, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edition, nom);
    if (edition->completer() && edition->completer()->popup()->isVisible())
        QTest::keyClick(edition->completer()->popup(), Qt::Key_Escape);
    QTest::keyClick(edition, Qt::Key_Return);
}

} // namespace caryo::test
