// caryo-cli run as a program: the JSON of info, the save commands, exit statuses and error messages.
#include "temporary_folder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

const fs::path Documents = fs::path(CARYO_TEST_DATA) / "documents";

// Binary mode keeps the carriage returns, which the byte for byte comparisons need. A file that
// cannot be opened gives an empty string, not an error.
std::string Lit(const fs::path &p)
{
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// statut is the exit status reported by the shell, or -1 when it did not exit normally. The two
// texts hold the whole of standard output and standard error.
struct Resultat
{
    int statut;
    std::string sortie;
    std::string erreurs;
};

// Single quotes keep the shell from splitting a path at a space or reading its special characters.
// The text must hold no single quote of its own, since that would close the quoting.
std::string Cite(const std::string &a)
{
    return "'" + a + "'";
}

// Runs the program through the shell and waits for it, each stream going to its own file.
// Arguments info and a.XKyx give LC_ALL=C 'program' 'info' 'a.XKyx', followed by the two
// redirections. The locale is set for that one command and leaves the test process alone.
Resultat Lance(const std::vector<std::string> &args, const char *locale = "C")
{
    const fs::path out = caryo::test::Temporaire("sortie.out"), err = caryo::test::Temporaire("sortie.err");
    std::string commande = std::string("LC_ALL=") + locale + " " + Cite(CARYO_CLI);
    for (const std::string &a : args)
        commande += " " + Cite(a);
    commande += " >" + Cite(out.string()) + " 2>" + Cite(err.string());
    // system gives a wait status and not the exit code itself, hence the macros: on Linux an exit
    // with 2 arrives as 512.
    const int brut = std::system(commande.c_str());
    return {WIFEXITED(brut) ? WEXITSTATUS(brut) : -1, Lit(out), Lit(err)};
}

// Key names alone, sorted, so that a comparison finds a missing or extra key but says nothing of
// their order.
std::vector<std::string> Cles(const nlohmann::json &objet)
{
    std::vector<std::string> cles;
    for (auto it = objet.begin(); it != objet.end(); ++it)
        cles.push_back(it.key());
    std::sort(cles.begin(), cles.end());
    return cles;
}

TEST(CliInfo, JsonHasExactlyTheDocumentedKeys)
{
    // The first document has a karyotype and no individual, the second has both, so between them
    // both loops below have something to go through.
    for (const char *doc : {"karyotype_complete.XKyx", "individuals_complete.XKyx"}) {
        const Resultat r = Lance({"info", (Documents / doc).string(), "--json"});
        ASSERT_EQ(r.statut, 0) << r.erreurs;
        const nlohmann::json j = nlohmann::json::parse(r.sortie);
        EXPECT_EQ(Cles(j), (std::vector<std::string>{"caryotypes", "individus"}));
        for (const auto &k : j["caryotypes"]) {
            // The sort compares bytes, where capitals come before small letters, so formule ends
            // the list.
            EXPECT_EQ(Cles(k), (std::vector<std::string>{"CaryoEspece", "ChromSexDet", "Chromosomes",
                                                         "Diploide", "EspeceDiploide", "Nom", "Sexe", "Titre",
                                                         "TypeDetSexe", "formule"}));
            for (const auto &c : k["Chromosomes"])
                EXPECT_EQ(Cles(c),
                          (std::vector<std::string>{"Bandes", "Cartes", "Loci", "Nom", "Structures"}));
        }
        for (const auto &i : j["individus"])
            EXPECT_EQ(Cles(i),
                      (std::vector<std::string>{"Espece", "Latitude", "Longitude", "Nom", "Nombre", "Sexe"}));
        // The formula comes next to the name; the other keys keep their order.
        const nlohmann::ordered_json ordonne = nlohmann::ordered_json::parse(r.sortie);
        // A plain json object sorts its keys, so the text is parsed again as ordered_json, which
        // keeps them as written.
        for (const auto &k : ordonne["caryotypes"]) {
            std::vector<std::string> ordre;
            for (auto it = k.begin(); it != k.end(); ++it)
                ordre.push_back(it.key());
            EXPECT_EQ(ordre, (std::vector<std::string>{"Nom", "formule", "Titre", "CaryoEspece",
                                                       "EspeceDiploide", "TypeDetSexe", "ChromSexDet", "Sexe",
                                                       "Diploide", "Chromosomes"}));
        }
    }
}

TEST(CliInfo, JsonValues)
{
    Resultat r = Lance({"info", (Documents / "karyotype_complete.XKyx").string(), "--json"});
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    nlohmann::json j = nlohmann::json::parse(r.sortie);
    ASSERT_EQ(j["caryotypes"].size(), 1u);
    const auto &k = j["caryotypes"][0];
    EXPECT_EQ(k["Nom"], "Souris de laboratoire");
    // Two copies of the autosome and two sex chromosomes make 4; both sexes are given, as the
    // karyotype stands for the whole species.
    EXPECT_EQ(k["formule"], "4,XX ou 4,XY"); // a species karyotype of one autosome, X and Y
    EXPECT_EQ(k["Titre"], "Chromosomes de souris (Mus musculus)");
    EXPECT_EQ(k["CaryoEspece"], true);
    EXPECT_EQ(k["TypeDetSexe"], "XY");
    EXPECT_EQ(k["ChromSexDet"], "Y");
    EXPECT_EQ(k["Sexe"], "indet");
    EXPECT_EQ(k["Diploide"], false);
    ASSERT_EQ(k["Chromosomes"].size(), 3u);
    // Whole objects are compared, so a key too many fails as well as a wrong count.
    EXPECT_EQ(k["Chromosomes"][0],
              (nlohmann::json{{"Nom", "1"}, {"Structures", 2}, {"Bandes", 6}, {"Cartes", 2}, {"Loci", 3}}));
    EXPECT_TRUE(j["individus"].empty());

    // Even under a French locale the JSON needs a point in its numbers: 48,85 would not parse as
    // one value.
    r = Lance({"info", (Documents / "individuals_complete.XKyx").string(), "--json"}, "fr_FR.UTF-8");
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    j = nlohmann::json::parse(r.sortie);
    ASSERT_EQ(j["caryotypes"].size(), 1u);
    EXPECT_TRUE(j["caryotypes"][0]["Titre"].is_null()); // read inside an individual: no sheet
    EXPECT_EQ(j["caryotypes"][0]["Sexe"], "femelle");
    EXPECT_EQ(j["caryotypes"][0]["formule"], "4,XX");
    ASSERT_EQ(j["individus"].size(), 3u);
    EXPECT_EQ(j["individus"][0]["Latitude"], 48.85);
    EXPECT_EQ(j["individus"][0]["Espece"], "Mus musculus Linnaeus");
    EXPECT_EQ(j["individus"][1]["Sexe"], "male");
    // An individual without a location gives null, not a number out of range.
    EXPECT_TRUE(j["individus"][2]["Latitude"].is_null());
    EXPECT_TRUE(j["individus"][2]["Longitude"].is_null());
    EXPECT_EQ(j["individus"][2]["Nombre"], 12);
}

// A karyotype of three autosomes with a deletion, a ring and a marker, its rearranged chromosomes as a
// formula's builder saves them.
const std::string DocumentRemanie =
    "<XKyx>\r\n"
    "<Caryo Patient\t9,XY,r(1)(p11q21),del(2)(q21),+mar\tIndividu\tEspeceDiploide\tXY\tY >\r\n"
    "<Ch 1\t\t1 >\r\n</Ch>\r\n"
    "<Ch r(1)\tr(1)(p11q21)\t1 >\r\n"
    "<S ideogramme\t5\tUcmm\tAnneau\t0 2.5\t >\r\n</S>\r\n</Ch>\r\n"
    "<Ch Y\t\t0 >\r\n</Ch>\r\n"
    "<Ch 2\t\t2 >\r\n</Ch>\r\n"
    "<Ch del(2)\tdel(2)(q21)\t2 >\r\n"
    "<S ideogramme\t8\tUcmm\t\t6.5\t >\r\n</S>\r\n</Ch>\r\n"
    "<Ch mar\tmar\t0 >\r\n</Ch>\r\n"
    "<Ch X\t\t0 >\r\n</Ch>\r\n"
    "<Ch 3\t\t3 >\r\n</Ch>\r\n<Ch 3\t\t3 >\r\n</Ch>\r\n"
    "</Caryo>\r\n</XKyx>\r\n";

TEST(CliInfo, FormulaOfARearrangedKaryotype)
{
    const fs::path document = caryo::test::Temporaire("remanie.XKyx");
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // program opens it.
    std::ofstream(document, std::ios::binary) << DocumentRemanie;
    Resultat r = Lance({"info", document.string(), "--json"});
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    const nlohmann::json j = nlohmann::json::parse(r.sortie);
    ASSERT_EQ(j["caryotypes"].size(), 1u);
    // The 9 agrees with the nine Ch records: 1, r(1), Y, 2, del(2), mar, X, 3 and 3. Y comes
    // before X in the document but XY is expected, and normal autosomes go unnamed. The Caryo
    // record carries the same text in its second field.
    EXPECT_EQ(j["caryotypes"][0]["formule"], "9,XY,r(1)(p11q21),del(2)(q21),+mar");
    r = Lance({"info", document.string()});
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    // One search across both lines also checks that the formula comes straight after the name.
    EXPECT_NE(r.sortie.find("caryotype 0: \"Patient\"\n  formule: \"9,XY,r(1)(p11q21),del(2)(q21),+mar\"\n"),
              std::string::npos)
        << r.sortie;
}

TEST(CliInfo, TextFormAndHelp)
{
    Resultat r = Lance({"info", (Documents / "karyotype_complete.XKyx").string()});
    ASSERT_EQ(r.statut, 0);
    EXPECT_NE(r.sortie.find("Chromosomes de souris (Mus musculus)"), std::string::npos) << r.sortie;
    EXPECT_NE(r.sortie.find("  formule: \"4,XX ou 4,XY\"\n"), std::string::npos) << r.sortie;
    EXPECT_NE(Lance({"info", "--help"}).sortie.find("formule"), std::string::npos);
    for (const char *commande : {"info", "save-karyotype", "save-individuals"}) {
        r = Lance({commande, "--help"});
        EXPECT_EQ(r.statut, 0) << commande;
        EXPECT_NE(r.sortie.find(std::string("caryo-cli ") + commande), std::string::npos) << commande;
    }
    EXPECT_EQ(Lance({"--help"}).statut, 0);
    // No command and an unknown command both end with 1; a malformed karyotype index, tested
    // further down, gives 2.
    EXPECT_EQ(Lance({}).statut, 1);
    EXPECT_EQ(Lance({"inconnue"}).statut, 1);
}

TEST(CliErreurs, NameTheFileAndTheLine)
{
    const fs::path mauvais = caryo::test::Temporaire("mauvais.XKyx"),
                   jamais = caryo::test::Temporaire("jamais.XKyx");
    std::ofstream(mauvais, std::ios::binary) << "<?xml?>\r\n<XKyx>\r\n<Ch 1\t\t7>\r\n</Ch>\r\n</XKyx>\r\n";
    Resultat r = Lance({"info", mauvais.string(), "--json"});
    EXPECT_EQ(r.statut, 1);
    EXPECT_TRUE(r.sortie.empty());
    EXPECT_NE(r.erreurs.find(mauvais.string()), std::string::npos) << r.erreurs;
    EXPECT_NE(r.erreurs.find("ligne 3"), std::string::npos) << r.erreurs;

    r = Lance({"info", "/absent/doc.XKyx"});
    EXPECT_EQ(r.statut, 1);
    EXPECT_NE(r.erreurs.find("/absent/doc.XKyx"), std::string::npos) << r.erreurs;

    const std::string source = (Documents / "karyotype_complete.XKyx").string();
    // Indexes start at 0, so 1 is the first one out of range, while x is no index at all.
    EXPECT_EQ(Lance({"save-karyotype", source, "1", jamais.string()}).statut, 1); // one karyotype only
    EXPECT_EQ(Lance({"save-karyotype", source, "x", jamais.string()}).statut, 2); // a usage error
    EXPECT_FALSE(fs::exists(jamais));
    // The document itself can be read, so the message has to name the output path, whose folder
    // does not exist.
    r = Lance({"save-individuals", source, "/absent/out.XKyx"});
    EXPECT_EQ(r.statut, 1);
    EXPECT_NE(r.erreurs.find("/absent/out.XKyx"), std::string::npos) << r.erreurs;
}

// A picture of 2 x 2 pixels.
const std::string
    ImagePng("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02"
             "\x00\x00\x00\x02\x08\x06\x00\x00\x00\x72\xb6\x0d\x24\x00\x00\x00\x11\x49\x44\x41\x54"
             "\x78\x9c\x63\xf8\xcf\xc0\x00\x41\x0c\x70\xd6\x7f\x00\x48\xcc\x06\xfa\x49\x81\xaf\x0d\x00"
             "\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
             74);

TEST(CliErreurs, AFileThatIsNotADocumentIsRefused)
{
    const fs::path dossier = caryo::test::DossierDuTest();
    // A picture, a text with no extension and the same text under a document's extension: the
    // content decides, not the name.
    const fs::path image = dossier / "photo.png", texte = dossier / "hostname",
                   deguise = dossier / "nom.XKyx";
    // The picture contains zero bytes, which is why ImagePng is built with its length of 74;
    // without it the string would stop after the 8 bytes of the signature.
    std::ofstream(image, std::ios::binary) << ImagePng;
    std::ofstream(texte, std::ios::binary) << "poste-12\n";
    std::ofstream(deguise, std::ios::binary) << "poste-12\n";
    const fs::path sortie = dossier / "sortie.XKyx", rendu = dossier / "rendu.png";
    for (const fs::path &f : {image, texte, deguise}) {
        const std::string attendu = "caryo-cli: « " + f.string() + " » n'est pas un document Caryo\n";
        // The first list names its type and the loop takes the others to be the same; with bare
        // braces throughout, this would not compile.
        for (const std::vector<std::string> &args : {std::vector<std::string>{"info", f.string()},
                                                     {"info", f.string(), "--json"},
                                                     {"save-karyotype", f.string(), "0", sortie.string()},
                                                     {"save-individuals", f.string(), sortie.string()}}) {
            const Resultat r = Lance(args);
            EXPECT_EQ(r.statut, 1) << args[0] << " " << f;
            EXPECT_TRUE(r.sortie.empty()) << args[0] << " " << f << ": " << r.sortie;
            EXPECT_EQ(r.erreurs, attendu) << args[0];
            // The same path serves all the runs, so a file left by one would fail the following
            // ones too.
            EXPECT_FALSE(fs::exists(sortie)) << args[0] << " " << f;
        }
    }
    // A document name: the pictures of the sheets that opening it would give.
    const Resultat r = Lance({"render", deguise.string(), "-o", rendu.string()});
    EXPECT_EQ(r.statut, 1);
    EXPECT_NE(r.erreurs.find("« " + deguise.string() + " » n'est pas un document Caryo"), std::string::npos)
        << r.erreurs;
    EXPECT_FALSE(fs::exists(rendu));
}

TEST(CliEnregistre, WritesBackWhatWasRead)
{
    const fs::path k = caryo::test::Temporaire("k.XKyx"), i = caryo::test::Temporaire("i.XKyx");
    ASSERT_EQ(
        Lance({"save-karyotype", (Documents / "karyotype_complete.XKyx").string(), "0", k.string()}).statut,
        0);
    // Byte for byte, line ends included: reading and saving must lose nothing and reformat
    // nothing.
    EXPECT_EQ(Lit(k), Lit(Documents / "karyotype_complete.XKyx"));
    ASSERT_EQ(
        Lance({"save-individuals", (Documents / "individuals_complete.XKyx").string(), i.string()}).statut,
        0);
    EXPECT_EQ(Lit(i), Lit(Documents / "individuals_complete.XKyx"));
    // The karyotype of an individual has its own index in the store.
    ASSERT_EQ(
        Lance({"save-karyotype", (Documents / "individuals_complete.XKyx").string(), "0", k.string()}).statut,
        0);
    EXPECT_NE(Lit(k).find("<Caryo Caryotype de F1\t2n=4\tIndividu"), std::string::npos);
    // Under a French locale the reals are written with a comma.
    ASSERT_EQ(Lance({"save-individuals", (Documents / "individuals_complete.XKyx").string(), i.string()},
                    "fr_FR.UTF-8")
                  .statut,
              0);
    // Tabs separate the fields, so the decimal comma is not mistaken for one; 35 is whole and
    // takes no separator.
    EXPECT_NE(Lit(i).find("<LocGeo 48,85\t2,35\t35 />"), std::string::npos);
}

} // namespace

TEST(CliRenderSheets, OnePicturePerSheetNumberedWhenSeveral)
{
    // Two top-level karyotypes with structures: two sheets.
    const std::string espece = Lit(fs::path(CARYO_TEST_DATA) / "shell" / "karyotype_xy.XKyx");
    // 10 is the 8 characters of the closing tag plus a carriage return and a line feed, so the
    // copied block keeps its own line end.
    const std::size_t debut = espece.find("<Caryo "), fin = espece.find("</Caryo>") + 10;
    std::string deux = espece;
    deux.insert(fin, espece.substr(debut, fin - debut));
    const fs::path dossier = caryo::test::DossierDuTest();
    const fs::path document = dossier / "deux.XKyx";
    std::ofstream(document, std::ios::binary) << deux;

    const Resultat r = Lance({"render", document.string(), "-o", (dossier / "page.png").string()});
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    // A PNG file starts with byte 0x89 followed by the letters PNG, hence the three characters
    // from position 1. Were a picture missing, Lit would return an empty string and substr would
    // throw.
    for (const char *nom : {"page-1.png", "page-2.png"})
        EXPECT_EQ(Lit(dossier / nom).substr(1, 3), "PNG") << nom;
    EXPECT_NE(r.sortie.find("Chromosomes de souris (Mus musculus)"), std::string::npos) << r.sortie;

    // Located individuals open the geographic sheet.
    const Resultat carte = Lance({"render", (Documents / "individuals_complete.XKyx").string(), "-o",
                                  (dossier / "carte.png").string()});
    ASSERT_EQ(carte.statut, 0) << carte.erreurs;
    // A single sheet keeps the name as given, with no number added.
    EXPECT_EQ(Lit(dossier / "carte.png").substr(1, 3), "PNG");

    // A document that opens no sheet (its only individual has no location) says so.
    const fs::path sansLieu = dossier / "sans_lieu.XKyx";
    // A latitude of 999 is out of range, so the individual counts as having no location, though
    // its longitude is 0.
    std::ofstream(sansLieu, std::ios::binary) << "<XKyx>\n<Indiv a\tmale\t2 >\n<Sp Mus\tmusculus\t\t\t\t\t0 "
                                                 "/>\n<LocGeo 999\t0\t0 />\n</Indiv>\n</XKyx>\n";
    const Resultat vide = Lance({"render", sansLieu.string(), "-o", (dossier / "rien.png").string()});
    // Having nothing to draw is a failure, not an empty success.
    EXPECT_EQ(vide.statut, 1);
    EXPECT_NE(vide.erreurs.find("sans_lieu.XKyx"), std::string::npos) << vide.erreurs;
}
