// caryo-cli render --dotplot run as a program: the picture, its size, the count of cells, the errors.
#include "cli_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

using caryo::test::Contenu;
using caryo::test::Execute;
using caryo::test::Sortie;
using caryo::test::Temporaire;

// Width and height from a PNG's header, or 0 × 0 when the file is not a PNG.
std::pair<std::uint32_t, std::uint32_t> TaillePng(const fs::path &p)
{
    const std::string octets = Contenu(p);
    if (octets.size() < 24 || octets.compare(1, 3, "PNG") != 0)
        return {0, 0};
    const auto mot = [&](std::size_t i) {
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k)
            v = (v << 8) | static_cast<unsigned char>(octets[i + k]);
        return v;
    };
    return {mot(16), mot(20)};
}

class CliDotPlot : public ::testing::Test
{
protected:
    // The two maps of Arabidopsis chromosome 1 as chromosomes G1 and M1 of one karyotype.
    static void SetUpTestSuite()
    {
        const Sortie r =
            Execute({"import-map", CARYO_SOURCE_DIR "/samples/arabidopsis-chromosome-1-pair.tsv", "-o",
                     Document().string(), "--genus", "Arabidopsis", "--species", "thaliana"});
        ASSERT_EQ(r.Statut, 0) << r.Erreurs;
    }
    static fs::path Document() { return caryo::test::DossierDuProgramme() / "dotplot_pair.XKyx"; }
    static fs::path Image(const char *nom) { return Temporaire(nom); }
};

TEST_F(CliDotPlot, DessineLesDeuxCartes)
{
    const fs::path png = Image("dotplot.png");
    fs::remove(png);
    Sortie r = Execute({"render", Document().string(), "--dotplot", "G1", "M1", "-o", png.string()});
    ASSERT_EQ(r.Statut, 0) << r.Erreurs;
    EXPECT_EQ(r.Texte, "26 x 28 positions, 24 cellules homologues\n");
    EXPECT_EQ(TaillePng(png), (std::pair<std::uint32_t, std::uint32_t>{900, 700}));

    r = Execute({"render", Document().string(), "--dotplot", "M1", "M1", "--size", "400x300", "--white", "-o",
                 png.string()});
    ASSERT_EQ(r.Statut, 0) << r.Erreurs;
    EXPECT_EQ(r.Texte, "28 x 28 positions, 28 cellules homologues\n");
    EXPECT_EQ(TaillePng(png), (std::pair<std::uint32_t, std::uint32_t>{400, 300}));
}

TEST_F(CliDotPlot, ErreursNommees)
{
    const std::string png = Image("dotplot_err.png").string();
    struct Cas
    {
        std::vector<std::string> Args;
        std::string Message;
        int Statut; // 2 for a wrong command line, 1 for a document that cannot serve
    };
    const std::vector<Cas> cas{
        {{"render", Document().string(), "--dotplot", "G1", "X", "-o", png}, "(cartes : G1, M1)", 1},
        {{"render", Document().string(), "-o", png, "--dotplot", "G1"},
         "--dotplot attend deux noms de cartes",
         2},
        {{"render", Document().string(), "--dotplot", "G1", "M1"}, "il manque -o OUT", 2},
        {{"render", Document().string(), "--dotplot", "G1", "M1", "--size", "10x10", "-o", png},
         "--size attend WxH",
         2},
        {{"render", "/nonexistent/doc.XKyx", "--dotplot", "G1", "M1", "-o", png}, "doc.XKyx", 1},
    };
    for (const Cas &c : cas) {
        const Sortie r = Execute(c.Args);
        EXPECT_EQ(r.Statut, c.Statut) << c.Message;
        EXPECT_NE(r.Erreurs.find(c.Message), std::string::npos) << r.Erreurs;
    }
    // The other forms of render still answer, and the help tells of the dot plot.
    const Sortie aide = Execute({"render", "--help"});
    EXPECT_EQ(aide.Statut, 0);
    EXPECT_NE(aide.Texte.find("--dotplot A B"), std::string::npos);
    EXPECT_NE(aide.Texte.find("--maps"), std::string::npos);
}

} // namespace
