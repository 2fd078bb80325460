// caryo-cli render --exercise: the worksheet, the same for the same seed byte for byte, and beside it the
// answer key, the very file --classify writes with the same drawing options.
#include "cli_run.h"

#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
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
    EXPECT_LT(enRangees.width(), uneLigne.width() * 2 / 3);
    // The slots of the key (the worksheet's head may be wider), then the empty places as tall as they.
    EXPECT_GE(enRangees.width(), cle.width());
    EXPECT_GE(enRangees.height(), 2 * cle.height());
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

// The worksheet has a head, its title and the line for the student's name and the date; in rows, under the
// chromosomes, the empty places of the karyogram, grey frames with each pair's number under it; and no
// group letter, a clue, whatever the layout.
TEST(CliExercise, TheWorksheetHasAHeadAndInRowsNumberedEmptyPlaces)
{
    QStringList paires;
    for (int i = 1; i <= 22; ++i)
        paires << QString::number(i);
    paires << QStringLiteral("X") << QStringLiteral("Y");
    for (const bool rangees : {false, true}) {
        SCOPED_TRACE(rangees ? "rows" : "one row");
        const std::string nom = rangees ? "fiche-rangees" : "fiche-ligne";
        const fs::path svg = Temporaire(nom + ".svg"), png = Temporaire(nom + ".png");
        for (const fs::path &p : {svg, png}) {
            std::vector<std::string> args{"render", Homme, "--exercise", "--seed", "4", "-o", p.string()};
            if (rangees)
                args.emplace_back("--rows");
            ASSERT_EQ(Execute(args).Statut, 0);
        }
        // The texts the SVG keeps as text, in the order written: the chromosomes' names are hidden.
        QFile fichier(QString::fromStdString(svg.string()));
        ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
        QXmlStreamReader lecteur(&fichier);
        QStringList textes;
        while (!lecteur.atEnd())
            if (lecteur.readNext() == QXmlStreamReader::StartElement &&
                lecteur.name() == QLatin1String("text"))
                textes << lecteur.readElementText().trimmed();
        ASSERT_GE(textes.size(), 2);
        EXPECT_TRUE(textes[0].startsWith(QStringLiteral("Exercice de classement")))
            << textes[0].toStdString();
        EXPECT_TRUE(textes[1].startsWith(QStringLiteral("Nom : ")) &&
                    textes[1].contains(QStringLiteral("Date : ")))
            << textes[1].toStdString();
        EXPECT_EQ(textes.mid(2), rangees ? paires : QStringList());

        // The empty places: the top-left corners of the grey frames, white inside.
        const QImage image =
            QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(image.isNull());
        const auto gris = [&](int x, int y) {
            return image.rect().contains(x, y) && image.pixel(x, y) == 0xFF909090;
        };
        int coins = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                coins += gris(x, y) && gris(x + 1, y) && gris(x, y + 1) && !gris(x - 1, y) &&
                         !gris(x, y - 1) && image.pixel(x + 1, y + 1) == 0xFFFFFFFF;
        EXPECT_EQ(coins, rangees ? 24 : 0);
    }
}
