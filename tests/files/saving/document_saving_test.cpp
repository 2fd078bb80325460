// Documents saved to disk: the writer's text, byte for byte, replacing the previous file only when the
// whole text is written.
#include "biology/store.h"
#include "drawing/file_saving.h"
#include "files/document/document_reader.h"
#include "files/saving/document_saving.h"

#include "file_contents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace caryo {
namespace {

namespace fs = std::filesystem;

const std::string Decl = R"(<?xml version="1.0" encoding="UTF-8" standalone="no"?>)";
const fs::path Donnees = fs::path(CARYO_TEST_DATA) / "documents";

class Enregistrement : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dossier_ = fs::path(::testing::TempDir()) /
                   ("caryo_ecriture_" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dossier_);
        fs::create_directories(dossier_);
    }
    void TearDown() override { fs::remove_all(dossier_); }
    std::size_t NombreFichiers() const
    {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(dossier_), fs::directory_iterator()));
    }
    fs::path dossier_;
};

TEST_F(Enregistrement, ReplacesTheFileAndKeepsItsPermissions)
{
    const fs::path cible = dossier_ / "indiv.XKyx";
    std::ofstream(cible) << "ancien";
    fs::permissions(cible, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    DonneesKyx d;
    EnregistreIndividus(d, cible.string());
    EXPECT_EQ(test::ContenuFichier(cible), Decl + "\r\n<XKyx>\r\n</XKyx>\r\n");
    EXPECT_EQ(fs::status(cible).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(NombreFichiers(), 1u); // no temporary file left behind
}

TEST_F(Enregistrement, FailureLeavesThePreviousFileAndNamesTheFile)
{
    // The target is a folder holding a file: it is refused, and what it holds stays.
    const fs::path cible = dossier_ / "dossier.XKyx";
    fs::create_directories(cible);
    std::ofstream(cible / "garde") << "ancien";
    TCaryotype k;
    try {
        EnregistreCaryotype(k, cible.string());
        FAIL() << "no error";
    } catch (const ErreurEnregistrement &e) {
        EXPECT_EQ(e.Fichier().toStdString(), cible.string());
        EXPECT_NE(std::string(e.what()).find(cible.string()), std::string::npos);
    }
    EXPECT_EQ(test::ContenuFichier(cible / "garde"), "ancien");
    EXPECT_EQ(NombreFichiers(), 1u);
    // A folder that does not exist: nothing can be created.
    EXPECT_THROW(EnregistreCaryotype(k, (dossier_ / "absent" / "k.XKyx").string()), ErreurEnregistrement);
}

// A document read and saved again is the file it was read from, byte for byte.
TEST_F(Enregistrement, SavedFileIsTheSameAsTheSource)
{
    for (const auto &[fichier, individus] :
         {std::pair{"karyotype_complete.XKyx", false}, std::pair{"individuals_complete.XKyx", true}}) {
        DonneesKyx d;
        const fs::path source = Donnees / fichier;
        const DocumentKyxLu lu = OuvreFichierKyx(source.string(), d, nullptr);
        const fs::path cible = dossier_ / fichier;
        if (individus)
            EnregistreIndividus(d, cible.string());
        else
            EnregistreCaryotype(*lu.CaryotypesPrincipaux.at(0), cible.string());
        EXPECT_EQ(test::ContenuFichier(cible), test::ContenuFichier(source)) << fichier;
    }
}

} // namespace
} // namespace caryo
