// caryo-cli formula run as a program on the human 400-band sample: the formula written back in ISCN order,
// its karyotypes as JSON (names, rings, bands top to bottom, cell lines), the refusals told with the place
// of the fault, and the karyotypes saved as a document or drawn.
#include "cli_run.h"

#include <QImage>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using caryo::test::Contenu;
using caryo::test::Execute;
using caryo::test::Sortie;
using caryo::test::Temporaire;
using Json = nlohmann::ordered_json;
using Textes = std::vector<std::string>;

// CARYO_SOURCE_DIR has to be a string literal, since it is joined to the path at compile time. The
// sample is then found whatever directory the tests are started from.
const std::string Humain = CARYO_SOURCE_DIR "/samples/homo-sapiens-400.XKyx";

// The formula's JSON, the command having succeeded.
Json JsonDe(const std::string &Formule)
{
    // EXPECT_ rather than ASSERT_: a fatal assertion returns without a value, which a function
    // returning Json does not allow. A failed command is therefore recorded here with its standard
    // error, and an empty object is handed back instead of parsing the text.
    const Sortie r = Execute({"formula", Formule, "--on", Humain, "--json"});
    EXPECT_EQ(r.Statut, 0) << r.Erreurs;
    return r.Statut == 0 ? Json::parse(r.Texte) : Json::object();
}

// The keys come in the order the program wrote them because Json is ordered_json. With plain
// nlohmann::json they would come out sorted, and the tests on key order would mean nothing.
Textes Cles(const Json &Objet)
{
    Textes cles;
    for (auto it = Objet.begin(); it != Objet.end(); ++it)
        cles.push_back(it.key());
    return cles;
}

// Keeps the order of the line and its duplicates, so that a comparison checks the sorting and the
// number of copies at once.
Textes Noms(const Json &Ligne)
{
    Textes noms;
    for (const Json &c : Ligne["chromosomes"])
        noms.push_back(c["nom"].get<std::string>());
    return noms;
}

// The chromosomes of a line that bear that name.
std::vector<Json> Nommes(const Json &Ligne, const std::string &Nom)
{
    // The name must match in full: asking for "9" does not return "der(9)", which lets a test
    // count the normal homologue and the derivative apart.
    std::vector<Json> trouves;
    for (const Json &c : Ligne["chromosomes"])
        if (c["nom"] == Nom)
            trouves.push_back(c);
    return trouves;
}

// The bands of chromosomes 7, 9, 21 and 22 as the 400-band sample lists them, top to bottom (satellite and
// stalk on the short arm).
const Textes Bandes7{"7p22",   "7p21", "7p15", "7p14", "7p13", "7p12", "7p11.2", "7p11.1", "7q11.1",
                     "7q11.2", "7q21", "7q22", "7q31", "7q32", "7q33", "7q34",   "7q35",   "7q36"};
const Textes Bandes21{"21p13", "21p12", "21p11.2", "21p11.1", "21q11.1", "21q11.2", "21q21", "21q22"};

TEST(CliFormule, WritesTheFormulaBackInIscnOrder)
{
    // Three kinds of reordering: a derivative of 14 goes before a gained 21; a translocation puts
    // its lower chromosome first and its breakpoints follow, so (q11.2;q34) becomes (q34;q11.2);
    // and gains are sorted by number.
    for (const auto &[ecrite, normalisee] :
         {std::pair{"46,XY,+21,der(14;21)(q10;q10)", "46,XY,der(14;21)(q10;q10),+21"},
          std::pair{"46,XY,t(22;9)(q11.2;q34)", "46,XY,t(9;22)(q34;q11.2)"},
          std::pair{"48,XY,+21,+13", "48,XY,+13,+21"}}) {
        const Sortie r = Execute({"formula", ecrite, "--on", Humain});
        EXPECT_EQ(r.Statut, 0) << r.Erreurs;
        EXPECT_EQ(r.Texte, std::string(normalisee) + "\n");
        EXPECT_EQ(r.Erreurs, "");
    }
}

TEST(CliFormule, JsonOfATrisomy)
{
    const Json j = JsonDe("47,XY,+21");
    // The order of the keys is part of what is checked, not only their presence.
    EXPECT_EQ(Cles(j), (Textes{"formule", "lignes"}));
    EXPECT_EQ(j["formule"], "47,XY,+21");
    // Fatal, because the next line takes element 0.
    ASSERT_EQ(j["lignes"].size(), 1u);
    const Json &ligne = j["lignes"][0];
    EXPECT_EQ(Cles(ligne), (Textes{"cellules", "nombre", "chromosomes"}));
    // Without a count in brackets the key is still written, with null as its value.
    EXPECT_TRUE(ligne["cellules"].is_null());
    EXPECT_EQ(ligne["nombre"], 47);

    // Classified: the pairs 1 to 22 in order, the third 21 with its pair, then X and Y.
    Textes attendus;
    // Inserts n as many times as it is expected: 21 pairs of two and one group of three make 45
    // names, and X and Y bring them to the 47 of "nombre".
    for (int n = 1; n <= 22; ++n)
        attendus.insert(attendus.end(), n == 21 ? 3 : 2, std::to_string(n));
    attendus.insert(attendus.end(), {"X", "Y"});
    EXPECT_EQ(Noms(ligne), attendus);

    for (const Json &c : ligne["chromosomes"]) {
        EXPECT_EQ(Cles(c), (Textes{"nom", "anneau", "bandes"}));
        EXPECT_EQ(c["anneau"], false);
    }
    // Cannot pass by finding nothing: the comparison of names above has already required three
    // chromosomes named 21.
    for (const Json &c : Nommes(ligne, "21"))
        EXPECT_EQ(c["bandes"].get<Textes>(), Bandes21);
    const Textes un = ligne["chromosomes"][0]["bandes"].get<Textes>();
    // Fixes the length before the indexed reads. Of the 28 bands, 0 to 14 are the short arm and 15
    // to 27 the long arm, so the centromere lies between un[14] and un[15].
    ASSERT_EQ(un.size(), 28u);
    EXPECT_EQ(un.front(), "1p36.3");
    EXPECT_EQ(un[14], "1p11");
    EXPECT_EQ(un[15], "1q11");
    EXPECT_EQ(un.back(), "1q44");
}

TEST(CliFormule, JsonOnOneLineASpaceAfterEachColonAndComma)
{
    const Sortie r = Execute({"formula", "47,XY,+21", "--on", Humain, "--json"});
    ASSERT_EQ(r.Statut, 0) << r.Erreurs;
    // Needed for the next check: on empty output find gives npos and size() - 1 wraps round to the
    // same value, so the comparison would pass.
    ASSERT_FALSE(r.Texte.empty());
    // The first newline is also the last character, so the whole JSON stands on one line and that
    // line is ended.
    EXPECT_EQ(r.Texte.find('\n'), r.Texte.size() - 1);
    // The raw text is compared, since parsing would drop the very spaces this test is about.
    const std::string debut =
        R"({"formule": "47,XY,+21", "lignes": [{"cellules": null, "nombre": 47, )"
        R"("chromosomes": [{"nom": "1", "anneau": false, "bandes": ["1p36.3", "1p36.2", )";
    EXPECT_EQ(r.Texte.substr(0, debut.size()), debut);
    // The newline is a separate ordinary literal: inside the raw one, \n would stay a backslash
    // and an n.
    const std::string fin = R"(, "Yq11.2", "Yq12"]}]}]})"
                            "\n";
    // Guards the subtraction below, which would wrap round on a shorter text and make substr
    // throw.
    ASSERT_GT(r.Texte.size(), fin.size());
    EXPECT_EQ(r.Texte.substr(r.Texte.size() - fin.size()), fin);
}

TEST(CliFormule, JsonOfAReciprocalTranslocation)
{
    const Json j = JsonDe("46,XY,t(9;22)(q34;q11.2)");
    ASSERT_EQ(j["lignes"].size(), 1u);
    const Json &ligne = j["lignes"][0];
    EXPECT_EQ(ligne["nombre"], 46);
    EXPECT_EQ(ligne["chromosomes"].size(), 46u);
    // Each derivative stands in for one normal homologue.
    EXPECT_EQ(Nommes(ligne, "9").size(), 1u);
    EXPECT_EQ(Nommes(ligne, "22").size(), 1u);
    // Each derivative is named after the chromosome whose centromere it keeps: der(9) runs through
    // 9p11 and 9q11, der(22) through 22p11.1 and 22q11.1.
    const std::vector<Json> der9 = Nommes(ligne, "der(9)"), der22 = Nommes(ligne, "der(22)");
    ASSERT_EQ(der9.size(), 1u);
    ASSERT_EQ(der22.size(), 1u);
    // 9pter→9q34::22q11.2→22qter and 22pter→22q11.2::9q34→9qter, the break bands on both sides.
    EXPECT_EQ(der9[0]["bandes"].get<Textes>(),
              (Textes{"9p24", "9p23", "9p22", "9p21", "9p13", "9p12", "9p11", "9q11", "9q12", "9q13", "9q21",
                      "9q22", "9q31", "9q32", "9q33", "9q34", "22q11.2", "22q12", "22q13"}));
    EXPECT_EQ(der22[0]["bandes"].get<Textes>(),
              (Textes{"22p13", "22p12", "22p11.2", "22p11.1", "22q11.1", "22q11.2", "9q34"}));
    EXPECT_EQ(der9[0]["anneau"], false);
}

TEST(CliFormule, JsonOfAMosaicAndOfARing)
{
    // The slash separates the cell lines, and each bracketed number becomes that line's
    // "cellules": 6, then 14.
    const Json mosaique = JsonDe("mos 45,X[6]/46,XX[14]");
    EXPECT_EQ(mosaique["formule"], "mos 45,X[6]/46,XX[14]");
    ASSERT_EQ(mosaique["lignes"].size(), 2u);
    EXPECT_EQ(mosaique["lignes"][0]["cellules"], 6);
    EXPECT_EQ(mosaique["lignes"][0]["nombre"], 45);
    EXPECT_EQ(mosaique["lignes"][0]["chromosomes"].size(), 45u);
    EXPECT_EQ(Nommes(mosaique["lignes"][0], "X").size(), 1u);
    EXPECT_EQ(mosaique["lignes"][1]["cellules"], 14);
    EXPECT_EQ(mosaique["lignes"][1]["nombre"], 46);
    EXPECT_EQ(Nommes(mosaique["lignes"][1], "X").size(), 2u);

    const Json anneau = JsonDe("46,XX,r(7)(p22q36)");
    const Json &ligne = anneau["lignes"][0];
    EXPECT_EQ(ligne["nombre"], 46);
    std::vector<Json> anneaux;
    // Rings are picked by their flag and not by their name, so that the test also shows that no
    // other chromosome is marked as a ring.
    std::copy_if(ligne["chromosomes"].begin(), ligne["chromosomes"].end(), std::back_inserter(anneaux),
                 [](const Json &c) { return c["anneau"] == true; });
    ASSERT_EQ(anneaux.size(), 1u);
    EXPECT_EQ(anneaux[0]["nom"], "r(7)");
    // The breaks fall in the two end bands, 7p22 and 7q36, and a broken band is still listed, so
    // the ring has the same 18 bands as the normal 7.
    EXPECT_EQ(anneaux[0]["bandes"].get<Textes>(), Bandes7);
    const std::vector<Json> sept = Nommes(ligne, "7");
    ASSERT_EQ(sept.size(), 1u);
    EXPECT_EQ(sept[0]["bandes"].get<Textes>(), Bandes7);
}

struct CasRefus
{
    const char *Formule;
    std::string Erreurs; // all of standard error
};

// GoogleTest uses this to show the parameter when a case fails. It must stay in the namespace of
// CasRefus to be found.
std::ostream &operator<<(std::ostream &os, const CasRefus &c)
{
    return os << c.Formule;
}

class CliFormuleRefusee : public ::testing::TestWithParam<CasRefus>
{
};

// Refused by the reader, by the check against the species, by the building of the chromosomes: the rule in
// French, the correction when there is one, the formula underlined where the fault lies; exit 1, and neither
// a formula on standard output nor a file.
TEST_P(CliFormuleRefusee, SaysWhyAndWhereAndWritesNothing)
{
    const CasRefus &cas = GetParam();
    // Both kinds of output are tried, the document and the picture, as neither may be started for
    // a refused formula.
    for (const char *extension : {".XKyx", ".png"}) {
        const fs::path sortie = Temporaire(std::string("refus") + extension);
        // A file left by an earlier run would make the last check fail. Removing a file that does
        // not exist is not an error.
        fs::remove(sortie);
        const Sortie r = Execute({"formula", cas.Formule, "--on", Humain, "-o", sortie.string()});
        EXPECT_EQ(r.Statut, 1);
        EXPECT_EQ(r.Erreurs, cas.Erreurs);
        EXPECT_EQ(r.Texte, "");
        EXPECT_FALSE(fs::exists(sortie)) << sortie;
    }
}

// The marks line up with the formula printed above them. In 46,XX,del(5)(q99), 13 characters
// precede q99, hence 13 spaces. In 43,XX,-21,-21,-21 the count is right, but two losses use up the
// pair, so the third, after 14 characters, is the one marked. Where no correction is expected, the
// "proposition" line is absent. The last argument names the cases cas0, cas1 and so on, because a
// test name may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, CliFormuleRefusee,
    ::testing::Values(
        CasRefus{"45,XO", "caryo-cli: un chromosome sexuel absent ne s'écrit pas : « O » n'est pas un "
                          "chromosome\ncaryo-cli: proposition : 45,X\n45,XO\n   ^~\n"},
        CasRefus{"47,XY+21",
                 "caryo-cli: il manque une virgule avant ce remaniement\ncaryo-cli: proposition : "
                 "47,XY,+21\n47,XY+21\n     ^\n"},
        CasRefus{"46,XX,del(5)(q99)", "caryo-cli: la bande 5q99 n'existe pas\n46,XX,del(5)(q99)\n"
                                      "             ^~~\n"},
        CasRefus{"46,XX,+21",
                 "caryo-cli: le nombre de chromosomes est 47 et non 46\ncaryo-cli: proposition : "
                 "47,XX,+21\n46,XX,+21\n^~\n"},
        CasRefus{"43,XX,-21,-21,-21", "caryo-cli: il ne reste pas de chromosome 21 normal à perdre\n"
                                      "43,XX,-21,-21,-21\n              ^~~\n"}),
    [](const auto &info) { return "cas" + std::to_string(info.index); });

TEST(CliFormule, DocumentAndCommandLineFaults)
{
    const std::string absent = Temporaire("absent.XKyx").string();
    const std::string png = Temporaire("sortie.png").string();
    struct Cas
    {
        std::vector<std::string> Args;
        int Statut;
        std::string Message; // found in standard error
    };
    // Status 1 is for a command that reads well but cannot be carried out, status 2 for a wrong
    // command line. Karyotypes are numbered from 0, which is why number 1 is refused in a document
    // that contains one.
    for (const Cas &cas : std::vector<Cas>{
             {{"formula", "46,XX", "--on", absent}, 1, "« " + absent + " » : impossible d'ouvrir le fichier"},
             {{"formula", "46,XX", "--on", Humain, "--karyotype", "1"},
              1,
              "pas de caryotype 1 (le document en contient 1)"},
             {{"formula", "--on", Humain}, 2, "une formule et une seule est attendue"},
             {{"formula", "46,XX", "46,XY", "--on", Humain}, 2, "une formule et une seule est attendue"},
             {{"formula", "46,XX"}, 2, "il manque --on DOC.XKyx"},
             {{"formula", "46,XX", "--on", Humain, "--karyotype", "un"}, 2, "--karyotype attend un nombre"},
             {{"formula", "46,XX", "--on", Humain, "-o", Temporaire("sortie.txt").string()},
              2,
              "OUT doit finir par .XKyx"},
             {{"formula", "46,XX", "--on", Humain, "--rows"}, 2, "--rows ne va qu'avec le dessin"},
             {{"formula", "46,XX", "--on", Humain, "--classify", "-o", png}, 2, "--classify"},
         }) {
        const Sortie r = Execute(cas.Args);
        EXPECT_EQ(r.Statut, cas.Statut) << cas.Message;
        EXPECT_NE(r.Erreurs.find(cas.Message), std::string::npos) << r.Erreurs;
        EXPECT_EQ(r.Texte, "") << cas.Message;
        // A usage error shows the usage.
        EXPECT_EQ(r.Erreurs.find("usage: caryo-cli formula") != std::string::npos, cas.Statut == 2)
            << cas.Message;
    }
    // The --classify case names this path as its output, so a refused option must not leave a
    // picture behind.
    EXPECT_FALSE(fs::exists(png));
}

TEST(CliFormule, SavedDocumentGivesTheFormulaBack)
{
    // These formulas are already in ISCN order, so the text printed and the one read back from the
    // document must both equal the input exactly. Each round writes over the same document.
    for (const char *formule : {"46,XY,t(9;22)(q34;q11.2)", "46,XX,r(7)(p22q36)", "47,XY,+21"}) {
        const fs::path doc = Temporaire("formule.XKyx");
        const Sortie r = Execute({"formula", formule, "--on", Humain, "-o", doc.string()});
        ASSERT_EQ(r.Statut, 0) << r.Erreurs;
        EXPECT_EQ(r.Texte, std::string(formule) + "\n");
        const Sortie info = Execute({"info", doc.string(), "--json"});
        ASSERT_EQ(info.Statut, 0) << info.Erreurs;
        const Json j = Json::parse(info.Texte);
        ASSERT_EQ(j["caryotypes"].size(), 1u) << formule;
        EXPECT_EQ(j["caryotypes"][0]["formule"], formule);
    }
    // A mosaic: one karyotype per cell line, each titled with its line and cell count.
    const fs::path doc = Temporaire("mosaique.XKyx");
    ASSERT_EQ(Execute({"formula", "mos 45,X[6]/46,XX[14]", "--on", Humain, "-o", doc.string()}).Statut, 0);
    const Json j = Json::parse(Execute({"info", doc.string(), "--json"}).Texte);
    ASSERT_EQ(j["caryotypes"].size(), 2u);
    // The cell count is kept out of the formula and appears only at the end of the title: "45,X"
    // here, "45,X[6]" in "Nom".
    EXPECT_EQ(j["caryotypes"][0]["formule"], "45,X");
    EXPECT_EQ(j["caryotypes"][1]["formule"], "46,XX");
    EXPECT_TRUE(j["caryotypes"][0]["Nom"].get<std::string>().ends_with("45,X[6]"));
    EXPECT_TRUE(j["caryotypes"][1]["Nom"].get<std::string>().ends_with("46,XX[14]"));
}

TEST(CliFormule, DrawsTheClassifiedKaryotype)
{
    const std::string formule = "46,XY,t(9;22)(q34;q11.2)";
    const fs::path png = Temporaire("t9-22.png"), rangees = Temporaire("t9-22-rangees.png"),
                   svg = Temporaire("t9-22.svg");
    // The extension of the output chooses the format, and --rows is the only option that differs
    // between the two PNG files compared below.
    for (const auto &[sortie, options] :
         {std::pair{png, Textes{}}, std::pair{rangees, Textes{"--rows"}}, std::pair{svg, Textes{}}}) {
        Textes args{"formula", formule, "--on", Humain, "-o", sortie.string()};
        args.insert(args.end(), options.begin(), options.end());
        const Sortie r = Execute(args);
        ASSERT_EQ(r.Statut, 0) << r.Erreurs;
        EXPECT_EQ(r.Texte, formule + "\n");
    }
    // QImage reports a file it cannot read by being null, so this is checked before the sizes are
    // compared.
    const QImage ligne(QString::fromStdString(png.string())),
        enRangees(QString::fromStdString(rangees.string()));
    ASSERT_FALSE(ligne.isNull());
    ASSERT_FALSE(enRangees.isNull());
    // 46 chromosomes in one row are much wider than tall; in rows, they wrap within the window.
    EXPECT_GT(ligne.width(), 2 * ligne.height());
    EXPECT_LT(enRangees.width(), ligne.width());
    EXPECT_GT(enRangees.height(), ligne.height() / 2);
    // The vector picture names the derivatives as text.
    const std::string texte = Contenu(svg);
    EXPECT_NE(texte.find("<svg"), std::string::npos);
    EXPECT_NE(texte.find("der(9)"), std::string::npos);
    EXPECT_NE(texte.find("der(22)"), std::string::npos);
}

TEST(CliFormule, HelpAndTheGeneralList)
{
    const Sortie aide = Execute({"formula", "--help"});
    EXPECT_EQ(aide.Statut, 0);
    EXPECT_NE(aide.Texte.find("usage: caryo-cli formula FORMULE --on DOC.XKyx"), std::string::npos);
    const Sortie liste = Execute({"--help"});
    // The spaces around the word match an entry of the command list, not a mention of "formula"
    // inside a sentence.
    EXPECT_NE(liste.Texte.find("  formula "), std::string::npos);
}

} // namespace
