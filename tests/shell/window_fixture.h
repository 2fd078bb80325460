#pragma once
// A shown main window of 1200 × 800 for the tests that drive it; events pending at the end are processed
// (sheets closed during a test are freed then). The watchdog fails a test that leaves a dialog unanswered.
#include "modal_watchdog.h"
#include "shell/main_window.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace caryo::test {

class FenetreMontree : public TestGraphique
{
protected:
    void SetUp() override
    {
        TestGraphique::SetUp();
        fenetre.resize(1200, 800);
        fenetre.show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        QApplication::processEvents();
        TestGraphique::TearDown();
    }

    TFPrinc fenetre;
};

} // namespace caryo::test
