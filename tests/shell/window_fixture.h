#pragma once
// A shown main window of 1200 × 800 for the tests that drive it; events pending at the end are processed
// (sheets closed during a test are freed then).
#include "shell/main_window.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace caryo::test {

class FenetreMontree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fenetre.resize(1200, 800);
        fenetre.show();
        QApplication::processEvents();
    }
    void TearDown() override { QApplication::processEvents(); }

    TFPrinc fenetre;
};

} // namespace caryo::test
