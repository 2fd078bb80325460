#pragma once
// The files a test writes go to a folder made fresh for this run of the program, one sub-folder a test: a
// file left by an earlier run, or by another test, can never stand in for one the command failed to write.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace caryo::test {

// The folder of this run, removed when the program ends; for what a whole suite of tests shares.
inline std::filesystem::path DossierDuProgramme()
{
    static const QTemporaryDir dossier;
    return dossier.path().toStdString();
}

inline std::filesystem::path DossierDuTest()
{
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path chemin = DossierDuProgramme();
    if (test)
        chemin /= std::string(test->test_suite_name()) + "." + test->name();
    std::filesystem::create_directories(chemin);
    return chemin;
}

// A file named Nom in the current test's own folder, which exists and is empty at the test's start.
inline std::filesystem::path Temporaire(const std::string &Nom)
{
    return DossierDuTest() / Nom;
}

} // namespace caryo::test
