// caryo-cli's command lines, read by one parser for every command: a wrong option or value is named with
// the command's usage and exit status 2; options may come anywhere and in either spelling.
#include "cli_run.h"

#include <gtest/gtest.h>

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

const std::string Document = std::string(CARYO_TEST_DATA) + "/documents/karyotype_complete.XKyx";
const std::string Bandes = std::string(CARYO_TEST_DATA) + "/bands/bands-human-850.tsv";

TEST(CliOptions, AWrongLineIsNamedWithTheUsageOfItsCommand)
{
    const std::string png = Temporaire("x.png").string(), kyx = Temporaire("x.XKyx").string();
    struct Cas
    {
        // Args[0] is the command itself, used again in the loop to find the matching usage line;
        // Message is what follows "caryo-cli: ".
        std::vector<std::string> Args;
        std::string Message;
    };
    // Four kinds of fault: an unknown option, an option that ends the line without its value, two
    // options that exclude each other, and a value that is not a number.
    const std::vector<Cas> cas{
        {{"info", Document, "--jsn"}, "info: option inconnue --jsn"},
        {{"info", Document, "-j"}, "info: option inconnue -j"},
        {{"save-karyotype", Document, "0", kyx, "--force"}, "save-karyotype: option inconnue --force"},
        {{"save-individuals", "--quiet", Document, kyx}, "save-individuals: option inconnue --quiet"},
        {{"import-bands", Bandes, "-o", kyx, "--genre", "Homo"}, "import-bands: option inconnue --genre"},
        {{"import-bands", Bandes, "-o", kyx, "--genus"}, "import-bands: --genus attend une valeur"},
        {{"import-map", Bandes, "--onto"}, "import-map: --onto attend une valeur"},
        {{"import-geo", Bandes, "-o", kyx, "--sort"}, "import-geo: option inconnue --sort"},
        {{"render", Document, "-o", png, "--colour"}, "render: option inconnue --colour"},
        {{"render", Document, "-o"}, "render: -o attend une valeur"},
        {{"render", Document, "-o", png, "--maps", "--classify"}, "render: --classify ne va pas avec --maps"},
        {{"render", Document, "-o", png, "--geo", "--white"}, "render: --white ne va pas avec --geo"},
        {{"render", Document, "-o", png, "--length", "long"}, "render: --length attend un nombre"},
    };
    for (const Cas &c : cas) {
        // Execute rewrites the same out.txt and err.txt on each run but returns their text by
        // value, so r holds the output of this case alone.
        const Sortie r = Execute(c.Args);
        EXPECT_EQ(r.Statut, 2) << c.Message;
        // Searching backwards from position 0 can match only at the very start, so the message
        // must open the error output; the newline in the pattern rejects a first line that goes on
        // after the message.
        EXPECT_EQ(r.Erreurs.rfind("caryo-cli: " + c.Message + "\n", 0), 0u) << r.Erreurs;
        EXPECT_NE(r.Erreurs.find("usage: caryo-cli " + c.Args[0]), std::string::npos) << r.Erreurs;
        EXPECT_TRUE(r.Texte.empty()) << c.Message;
    }
}

TEST(CliOptions, OptionsComeAnywhereInEitherSpelling)
{
    const fs::path kyx = Temporaire("humain.XKyx"), png = Temporaire("humain.png");
    // The folder lasts as long as the program, so a test repeated within one run would find its
    // earlier files here, and the checks below could pass on them. Removing a file that is absent
    // is no error.
    fs::remove(kyx);
    fs::remove(png);
    // "--output=FILE" before the table, a value glued to "-o", values of any other option after "=".
    Sortie r = Execute({"import-bands", "--output=" + kyx.string(), "--genus=Homo", Bandes, "--diploid"});
    // Fatal on failure, since the render and info commands below read the file this import writes.
    ASSERT_EQ(r.Statut, 0) << r.Erreurs;
    EXPECT_NE(Contenu(kyx).find("Homo"), std::string::npos);
    r = Execute({"render", "--classify", "-o" + png.string(), kyx.string(), "--chromatids=2"});
    ASSERT_EQ(r.Statut, 0) << r.Erreurs;
    EXPECT_TRUE(fs::exists(png));
    r = Execute({"info", "--json", kyx.string()});
    ASSERT_EQ(r.Statut, 0) << r.Erreurs;
    // The JSON must be the first thing on standard output, with no text ahead of its opening
    // brace.
    EXPECT_EQ(r.Texte.rfind("{", 0), 0u);
}

} // namespace
