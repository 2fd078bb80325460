// caryo-cli render --exercise: the worksheet, the same for the same seed byte for byte, and beside it the
// answer key, the very file --classify writes with the same drawing options.
#include "cli_run.h"

#include <QImage>
#include <QString>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using caryo::test::Contenu;
using caryo::test::Execute;
using caryo::test::Sortie;
using caryo::test::Temporaire;

const std::string Homme = CARYO_SOURCE_DIR "/samples/homo-sapiens-400.XKyx";

std::vector<std::string> Avec(std::vector<std::string> Args, const std::vector<std::string> &Plus)
{
    Args.insert(Args.end(), Plus.begin(), Plus.end());
    return Args;
}

} // namespace

TEST(CliExercise, TheSeedGivesTheWorksheetAndTheKeyIsTheClassifiedPicture)
{
    // The drawing options, which the worksheet and its key share.
    const std::vector<std::vector<std::string>> choix{
        {}, {"--rows"}, {"--chromatids", "2", "--width", "9", "--length", "250"}};
    for (std::size_t k = 0; k < choix.size(); ++k) {
        const std::string cas = std::to_string(k);
        const fs::path a = Temporaire(cas + "a.png"), b = Temporaire(cas + "b.png"),
                       autre = Temporaire(cas + "autre.png"), classe = Temporaire(cas + "classe.png");
        const std::vector<std::string> render = Avec({"render", Homme}, choix[k]);
        for (const fs::path &p : {a, b})
            ASSERT_EQ(Execute(Avec(render, {"--exercise", "--seed", "17", "-o", p.string()})).Statut, 0)
                << cas;
        ASSERT_EQ(Execute(Avec(render, {"--exercise", "--seed", "18", "-o", autre.string()})).Statut, 0);
        ASSERT_EQ(Execute(Avec(render, {"--classify", "-o", classe.string()})).Statut, 0);

        const std::string feuille = Contenu(a);
        ASSERT_GT(feuille.size(), 1000u) << cas;
        EXPECT_EQ(Contenu(b), feuille) << cas;
        EXPECT_NE(Contenu(autre), feuille) << cas;
        const fs::path correction = Temporaire(cas + "a-correction.png");
        EXPECT_EQ(Contenu(correction), Contenu(classe)) << cas;
        EXPECT_EQ(Contenu(Temporaire(cas + "b-correction.png")), Contenu(classe)) << cas;
        EXPECT_NE(Contenu(correction), feuille) << cas;
    }
}

TEST(CliExercise, InRowsTheWorksheetHasThePlacesOfTheKaryogram)
{
    // The 24 chromosomes of the species fit one row; the places of the classified human karyotype are the
    // four rows of its groups.
    const fs::path ligne = Temporaire("ligne.png"), rangees = Temporaire("rangees.png");
    ASSERT_EQ(Execute({"render", Homme, "--exercise", "--seed", "4", "-o", ligne.string()}).Statut, 0);
    ASSERT_EQ(
        Execute({"render", Homme, "--exercise", "--seed", "4", "--rows", "-o", rangees.string()}).Statut, 0);
    const QImage uneLigne(QString::fromStdString(ligne.string()));
    const QImage enRangees(QString::fromStdString(rangees.string()));
    const QImage cle(QString::fromStdString(Temporaire("rangees-correction.png").string()));
    ASSERT_FALSE(uneLigne.isNull());
    ASSERT_FALSE(enRangees.isNull());
    EXPECT_GT(enRangees.height(), 2 * uneLigne.height());
    EXPECT_LT(enRangees.width(), uneLigne.width() / 2);
    // The slots of the key; a row grows with a tall chromosome standing in it.
    EXPECT_EQ(enRangees.width(), cle.width());
    EXPECT_GE(enRangees.height(), cle.height());
}

TEST(CliExercise, TheExerciseOptionsAreChecked)
{
    const std::string out = Temporaire("refus.png").string();
    struct Cas
    {
        std::vector<std::string> args;
        std::string message;
    };
    for (const Cas &c : {Cas{{"--exercise", "--classify"}, "--exercise et --classify s'excluent"},
                         Cas{{"--seed", "3"}, "--seed ne va qu'avec --exercise"},
                         Cas{{"--exercise", "--seed", "trois"}, "--seed attend un nombre"},
                         Cas{{"--exercise", "--maps"}, "ne va pas avec"}}) {
        const Sortie s = Execute(Avec(Avec({"render", Homme}, c.args), {"-o", out}));
        EXPECT_EQ(s.Statut, 2) << c.message;
        EXPECT_NE(s.Erreurs.find(c.message), std::string::npos) << s.Erreurs;
        EXPECT_FALSE(fs::exists(out));
    }
}
