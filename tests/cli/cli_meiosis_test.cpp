// caryo-cli meiosis and fuse run as programs on the samples: the gametes of a meiosis, one pair failing to
// part in either division, the gametes of translocation carriers with their modes, crossing-over on the
// mouse's maps; their JSON; the gametes saved as documents and fused into zygotes; the refusals.
#include "cli_run.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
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

const std::string Exemples = CARYO_SOURCE_DIR "/samples/";
const std::string Humain = Exemples + "homo-sapiens-400.XKyx";
const std::string Souris = Exemples + "mus-musculus-cartes.XKyx";
const std::string Arabette = Exemples + "arabidopsis-thaliana-cartes.XKyx";
const std::string Chenes = Exemples + "quercus-mexique.XKyx";

Textes Cles(const Json &Objet)
{
    Textes cles;
    for (auto it = Objet.begin(); it != Objet.end(); ++it)
        cles.push_back(it.key());
    return cles;
}

// The gametes of a successful meiosis command, --json added.
Json Gametes(Textes Args)
{
    Args.insert(Args.begin(), "meiosis");
    Args.push_back("--json");
    const Sortie r = Execute(Args);
    EXPECT_EQ(r.Statut, 0) << r.Erreurs;
    EXPECT_EQ(r.Erreurs, "");
    return r.Statut == 0 ? Json::parse(r.Texte)["gametes"] : Json::array();
}

Textes Formules(const Json &LesGametes)
{
    Textes f;
    for (const Json &g : LesGametes)
        f.push_back(g["formule"].get<std::string>());
    return f;
}

// The members ('a', 'b') of the gamete's chromosomes of those names, in its order.
std::string Membres(const Json &Gamete, const std::set<std::string> &Noms)
{
    std::string m;
    for (const Json &c : Gamete["chromosomes"])
        if (Noms.count(c["nom"].get<std::string>()))
            m += c["homologue"].get<std::string>();
    return m;
}

// Its sex chromosomes as a formula's sex field writes them: the X before the Y.
std::string Sexuels(const Json &Gamete)
{
    std::string s;
    for (const Json &c : Gamete["chromosomes"])
        if (c["nom"] == "X" || c["nom"] == "Y")
            s += c["nom"].get<std::string>();
    std::sort(s.begin(), s.end());
    return s;
}

// The number of the first gamete with that formula (from 1), 0 when none has it.
std::size_t NumeroDe(const Json &LesGametes, const std::string &Formule)
{
    for (std::size_t k = 0; k < LesGametes.size(); ++k)
        if (LesGametes[k]["formule"] == Formule)
            return k + 1;
    return 0;
}

// The bands of each chromosome name as caryo-cli formula lists them for the karyotype of that formula.
std::map<std::string, Json> BandesDeFormule(const std::string &Formule)
{
    const Sortie r = Execute({"formula", Formule, "--on", Humain, "--json"});
    EXPECT_EQ(r.Statut, 0) << r.Erreurs;
    std::map<std::string, Json> bandes;
    if (r.Statut != 0)
        return bandes;
    const Json j = Json::parse(r.Texte);
    for (const Json &c : j["lignes"][0]["chromosomes"])
        bandes.emplace(c["nom"].get<std::string>(), c["bandes"]);
    return bandes;
}

TEST(CliMeiose, JsonOnOneLineItsKeysInOrderItsBandsThoseOfFormula)
{
    const Sortie r = Execute({"meiosis", Humain, "--formula", "46,XY,t(9;22)(q34;q11.2)", "--json"});
    ASSERT_EQ(r.Statut, 0) << r.Erreurs;
    EXPECT_EQ(r.Texte.find('\n'), r.Texte.size() - 1);
    const std::string debut = R"({"gametes": [{"formule": ")";
    EXPECT_EQ(r.Texte.substr(0, debut.size()), debut);
    const Json j = Json::parse(r.Texte);
    EXPECT_EQ(Cles(j), Textes{"gametes"});
    const Json &gametes = j["gametes"];
    ASSERT_EQ(gametes.size(), 4u);

    const std::map<std::string, Json> bandes = BandesDeFormule("46,XY,t(9;22)(q34;q11.2)");
    std::multiset<std::string> derives;
    for (const Json &g : gametes) {
        EXPECT_EQ(Cles(g), (Textes{"formule", "mode", "nombre", "chromosomes"}));
        EXPECT_TRUE(g["mode"].is_null());
        EXPECT_EQ(g["nombre"], 23);
        ASSERT_EQ(g["chromosomes"].size(), 23u);
        for (const Json &c : g["chromosomes"]) {
            const std::string nom = c["nom"].get<std::string>();
            EXPECT_EQ(Cles(c), (Textes{"nom", "homologue", "bandes"}));
            EXPECT_TRUE(c["homologue"] == "a" || c["homologue"] == "b") << nom;
            // Normal and rearranged chromosomes alike, written as formula writes them.
            ASSERT_TRUE(bandes.count(nom)) << nom;
            EXPECT_EQ(c["bandes"], bandes.at(nom)) << nom;
            if (nom.starts_with("der("))
                derives.insert(nom);
        }
    }
    // The derivatives stand in the pairs of 9 and 22 and part with them: two gametes carry each.
    EXPECT_EQ(derives, (std::multiset<std::string>{"der(22)", "der(22)", "der(9)", "der(9)"}));
    EXPECT_NE(bandes.at("der(22)"), bandes.at("22"));

    // The plain form: the same gametes, one a line.
    const Sortie texte = Execute({"meiosis", Humain, "--formula", "46,XY,t(9;22)(q34;q11.2)"});
    ASSERT_EQ(texte.Statut, 0) << texte.Erreurs;
    std::string attendu;
    for (std::size_t k = 0; k < gametes.size(); ++k)
        attendu +=
            "Gamète " + std::to_string(k + 1) + " : " + gametes[k]["formule"].get<std::string>() + "\n";
    EXPECT_EQ(texte.Texte, attendu);
}

TEST(CliMeiose, ASpeciesKaryotypeGivesItsMale)
{
    // The human and mouse species pages: the male, whose gametes carry an X or a Y, two of each.
    for (const auto &[document, n] : {std::pair{Humain, 23}, std::pair{Souris, 20}}) {
        for (const std::string graine : {"0", "1"}) {
            Textes f = Formules(Gametes({document, "--seed", graine}));
            std::sort(f.begin(), f.end());
            const std::string x = std::to_string(n) + ",X", y = std::to_string(n) + ",Y";
            EXPECT_EQ(f, (Textes{x, x, y, y})) << document;
        }
    }
    // Every chromosome of the male's gametes marked: the Y the father's, the X the mother's.
    for (const Json &g : Gametes({Humain})) {
        EXPECT_EQ(g["chromosomes"].size(), 23u);
        const std::string s = Sexuels(g);
        EXPECT_EQ(Membres(g, {"X", "Y"}), s == "X" ? "b" : "a");
    }
}

struct CasNonDisjonction
{
    const char *Parent;
    const char *Paire;
    const char *Division;
    std::set<std::string> Noms;            // the chromosomes of the pair
    std::vector<std::size_t> Copies;       // per gamete, sorted
    std::map<std::size_t, const char *> F; // the formula for a count of copies, S for the sex field
    bool DeuxMembres; // the two copies in one gamete: one of each member, else twice the same one
};

std::ostream &operator<<(std::ostream &os, const CasNonDisjonction &c)
{
    return os << c.Parent << " " << c.Paire << " division " << c.Division;
}

class CliNonDisjonction : public ::testing::TestWithParam<CasNonDisjonction>
{
};

TEST_P(CliNonDisjonction, GametesAndTheMembersTheyCarry)
{
    const CasNonDisjonction &cas = GetParam();
    for (const std::string graine : {"0", "5", "11"}) {
        SCOPED_TRACE(graine);
        const Json gametes = Gametes({Humain, "--formula", cas.Parent, "--nondisjunction", cas.Paire,
                                      "--division", cas.Division, "--seed", graine});
        ASSERT_EQ(gametes.size(), 4u);
        std::vector<std::size_t> copies;
        for (const Json &g : gametes) {
            const std::string membres = Membres(g, cas.Noms);
            copies.push_back(membres.size());
            std::string formule = cas.F.at(membres.size());
            if (const std::size_t s = formule.find('S'); s != std::string::npos)
                formule.replace(s, 1, Sexuels(g));
            EXPECT_EQ(g["formule"], formule);
            EXPECT_EQ(g["nombre"], g["chromosomes"].size());
            if (membres.size() == 2) {
                EXPECT_EQ(membres[0] != membres[1], cas.DeuxMembres) << membres;
            }
        }
        std::sort(copies.begin(), copies.end());
        EXPECT_EQ(copies, cas.Copies);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Humain400, CliNonDisjonction,
    ::testing::Values(
        // First division: the pair goes whole to one pole, its two members together.
        CasNonDisjonction{"46,XY", "21", "1", {"21"}, {0, 0, 2, 2}, {{0, "22,S,-21"}, {2, "24,S,+21"}}, true},
        // Second division: the sister chromatids go together, twice the same member.
        CasNonDisjonction{
            "46,XY", "21", "2", {"21"}, {0, 1, 1, 2}, {{0, "22,S,-21"}, {1, "23,S"}, {2, "24,S,+21"}}, false},
        // The X and Y of a male are one pair: a gamete with both, one with none.
        CasNonDisjonction{"46,XY", "X", "1", {"X", "Y"}, {0, 0, 2, 2}, {{0, "22"}, {2, "24,XY"}}, true},
        CasNonDisjonction{
            "46,XX", "X", "2", {"X"}, {0, 1, 1, 2}, {{0, "22"}, {1, "23,X"}, {2, "24,XX"}}, false}),
    [](const auto &info) { return "cas" + std::to_string(info.index); });

struct CasPorteur
{
    const char *Porteur;
    Textes Lignes; // the plain output
};

std::ostream &operator<<(std::ostream &os, const CasPorteur &c)
{
    return os << c.Porteur;
}

class CliSegregation : public ::testing::TestWithParam<CasPorteur>
{
};

TEST_P(CliSegregation, EachGameteKindWithItsModeAndBalance)
{
    const CasPorteur &cas = GetParam();
    const Sortie r = Execute({"meiosis", Humain, "--formula", cas.Porteur, "--segregation"});
    ASSERT_EQ(r.Statut, 0) << r.Erreurs;
    std::string attendu;
    for (const std::string &l : cas.Lignes)
        attendu += l + "\n";
    EXPECT_EQ(r.Texte, attendu);

    // The JSON: the same gametes, their modes and counts.
    const Json gametes = Gametes({Humain, "--formula", cas.Porteur, "--segregation"});
    ASSERT_EQ(gametes.size(), cas.Lignes.size());
    for (std::size_t k = 0; k < gametes.size(); ++k) {
        const Json &g = gametes[k];
        const std::string debut = "Gamète " + std::to_string(k + 1) + " : " +
                                  g["formule"].get<std::string>() + " (" + g["mode"].get<std::string>() +
                                  ", ";
        EXPECT_EQ(cas.Lignes[k].substr(0, debut.size()), debut);
        EXPECT_EQ(g["nombre"], g["chromosomes"].size());
        const std::string formule = g["formule"].get<std::string>();
        EXPECT_EQ(g["nombre"], std::stoi(formule.substr(0, formule.find(','))));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Humain400, CliSegregation,
    ::testing::Values(CasPorteur{"45,XX,der(14;21)(q10;q10)",
                                 {"Gamète 1 : 23,X (alterne, équilibré)",
                                  "Gamète 2 : 22,X,der(14;21)(q10;q10) (alterne, équilibré)",
                                  "Gamète 3 : 23,X,der(14;21)(q10;q10),+21 (adjacent-1, déséquilibré)",
                                  "Gamète 4 : 22,X,-21 (adjacent-1, déséquilibré)",
                                  "Gamète 5 : 23,X,+14,der(14;21)(q10;q10) (adjacent-2, déséquilibré)",
                                  "Gamète 6 : 22,X,-14 (adjacent-2, déséquilibré)"}},
                      CasPorteur{
                          "46,XY,t(11;22)(q23;q11.2)",
                          {"Gamète 1 : 23,Y (alterne, équilibré)",
                           "Gamète 2 : 23,Y,t(11;22)(q23;q11.2) (alterne, équilibré)",
                           "Gamète 3 : 23,Y,der(22)t(11;22)(q23;q11.2) (adjacent-1, déséquilibré)",
                           "Gamète 4 : 23,Y,der(11)t(11;22)(q23;q11.2) (adjacent-1, déséquilibré)",
                           "Gamète 5 : 23,Y,+der(11)t(11;22)(q23;q11.2),-22 (adjacent-2, déséquilibré)",
                           "Gamète 6 : 23,Y,-11,+der(22)t(11;22)(q23;q11.2) (adjacent-2, déséquilibré)",
                           "Gamète 7 : 22,Y,-22 (3:1, déséquilibré)",
                           "Gamète 8 : 24,Y,t(11;22)(q23;q11.2),+22 (3:1, déséquilibré)",
                           "Gamète 9 : 22,Y,-11 (3:1, déséquilibré)",
                           "Gamète 10 : 24,Y,+11,t(11;22)(q23;q11.2) (3:1, déséquilibré)",
                           "Gamète 11 : 22,Y,der(11)t(11;22)(q23;q11.2),-22 (3:1, déséquilibré)",
                           "Gamète 12 : 24,Y,+der(22)t(11;22)(q23;q11.2) (3:1, déséquilibré)",
                           "Gamète 13 : 22,Y,-11,der(22)t(11;22)(q23;q11.2) (3:1, déséquilibré)",
                           "Gamète 14 : 24,Y,+der(11)t(11;22)(q23;q11.2) (3:1, déséquilibré)"}}),
    [](const auto &info) { return "cas" + std::to_string(info.index); });

TEST(CliMeiose, TheSameSeedTheSameGametes)
{
    for (const Textes &args : {Textes{"meiosis", Humain, "--json"}, Textes{"meiosis", Souris, "--crossovers"},
                               Textes{"meiosis", Souris, "--crossovers", "--json"}}) {
        std::set<std::string> sorties;
        for (const std::string graine : {"0", "1", "2", "3", "4", "5"}) {
            Textes a = args;
            a.insert(a.end(), {"--seed", graine});
            const Sortie r1 = Execute(a), r2 = Execute(a);
            ASSERT_EQ(r1.Statut, 0) << r1.Erreurs;
            EXPECT_EQ(r1.Texte, r2.Texte) << graine;
            sorties.insert(r1.Texte);
        }
        // The seed is the draw's: six seeds do not all draw the same meiosis (told by the members each gamete
        // carries; the formulas alone, X or Y, may well come in the same order).
        if (args.back() == "--json") {
            EXPECT_GT(sorties.size(), 1u) << args[1];
        }
        // Without --seed, the draw of seed 0.
        const Sortie sans = Execute(args);
        Textes a = args;
        a.insert(a.end(), {"--seed", "0"});
        EXPECT_EQ(sans.Texte, Execute(a).Texte);
    }
}

// The stretches a document's chromosomes keep: for each one whose structure line carries them (its seventh
// value, runs such as "a0 b12.5"), its name, the members of its structure's runs in order ("ab") and those of
// each of its maps' runs (the eighth value of a map line).
struct TronconsChromosome
{
    std::string Nom, Structure;
    Textes Cartes;
};

std::vector<std::string> Valeurs(const std::string &Ligne)
{
    std::vector<std::string> v;
    std::size_t debut = Ligne.find(' ') + 1;
    const std::size_t fin = Ligne.rfind(" >");
    for (std::size_t tab; (tab = Ligne.find('\t', debut)) < fin; debut = tab + 1)
        v.push_back(Ligne.substr(debut, tab - debut));
    v.push_back(Ligne.substr(debut, fin - debut));
    return v;
}

std::string Membres(const std::string &Runs)
{
    std::string m;
    for (std::size_t k = 0; k < Runs.size(); ++k)
        if (k == 0 || Runs[k - 1] == ' ')
            m += Runs[k];
    return m;
}

std::vector<TronconsChromosome> Troncons(const std::string &Document)
{
    std::vector<TronconsChromosome> t;
    std::string nom;
    std::size_t debut = 0;
    for (std::size_t fin; (fin = Document.find('\n', debut)) != std::string::npos; debut = fin + 1) {
        std::string ligne = Document.substr(debut, fin - debut);
        if (!ligne.empty() && ligne.back() == '\r')
            ligne.pop_back();
        if (ligne.rfind("<Ch ", 0) == 0) {
            nom = Valeurs(ligne)[0];
        } else if (ligne.rfind("<S ", 0) == 0) {
            const auto v = Valeurs(ligne);
            if (v.size() > 6)
                t.push_back({nom, Membres(v[6]), {}});
        } else if (ligne.rfind("<CarteG ", 0) == 0 && !t.empty() && t.back().Nom == nom) {
            const auto v = Valeurs(ligne);
            t.back().Cartes.push_back(v.size() > 7 ? Membres(v[7]) : std::string());
        }
    }
    return t;
}

TEST(CliMeiose, CrossingOverOnTheMouseMaps)
{
    for (const std::string graine : {"0", "3"}) {
        SCOPED_TRACE(graine);
        const fs::path dossier = Temporaire("souris-" + graine);
        const Json gametes = Gametes({Souris, "--crossovers", "--seed", graine, "-o", dossier.string()});
        ASSERT_EQ(gametes.size(), 4u);
        // Each chromatid, recombinant or not, is marked by the member giving its centromere: in each pair,
        // the two chromatids of each member's dyad, two gametes with 'a' and two with 'b'.
        std::map<std::string, std::string> membres;
        for (const Json &g : gametes)
            for (const Json &c : g["chromosomes"])
                membres[c["nom"].get<std::string>()] += c["homologue"].get<std::string>();
        EXPECT_EQ(membres.size(), 21u);
        for (auto [nom, m] : membres) {
            if (nom == "X" || nom == "Y")
                continue;
            std::sort(m.begin(), m.end());
            EXPECT_EQ(m, "aabb") << nom;
        }
        // Saved with their recombinant chromatids, each gamete reads back as itself.
        std::map<std::string, int> recombinees;
        for (std::size_t k = 0; k < gametes.size(); ++k) {
            const fs::path fichier = dossier / ("gamete-" + std::to_string(k + 1) + ".XKyx");
            const Sortie info = Execute({"info", fichier.string(), "--json"});
            ASSERT_EQ(info.Statut, 0) << info.Erreurs;
            EXPECT_EQ(Json::parse(info.Texte)["caryotypes"][0]["formule"], gametes[k]["formule"]);
            for (const auto &[nom, structure, cartes] : Troncons(Contenu(fichier))) {
                ++recombinees[nom];
                // The map tells the same members in the same order as the structure.
                for (const std::string &carte : cartes)
                    EXPECT_EQ(carte, structure) << nom;
            }
        }
        // Each pair has a chiasma at least: two of its four chromatids or more keep their stretches.
        for (const Json &c : gametes[0]["chromosomes"])
            if (c["nom"] != "X" && c["nom"] != "Y")
                EXPECT_GE(recombinees[c["nom"].get<std::string>()], 2) << c["nom"];
    }
}

TEST(CliMeiose, SavedGametesFuseIntoZygotes)
{
    // Each parent's gametes saved; the zygotes made of one of the father's and one of the mother's.
    struct Parent
    {
        const char *Nom;
        Textes Args;
    };
    std::map<std::string, Json> gametes;
    for (const Parent &p :
         {Parent{"pere", {"--formula", "46,XY"}}, Parent{"mere", {"--formula", "46,XX"}},
          Parent{"mere-mi", {"--formula", "46,XX", "--nondisjunction", "21", "--division", "1"}},
          Parent{"pere-xy", {"--formula", "46,XY", "--nondisjunction", "X", "--division", "1"}},
          Parent{"porteuse", {"--formula", "45,XX,der(14;21)(q10;q10)", "--segregation"}}}) {
        Textes args{Humain, "-o", Temporaire(p.Nom).string()};
        args.insert(args.end(), p.Args.begin(), p.Args.end());
        gametes[p.Nom] = Gametes(args);
    }
    const auto fichier = [&gametes](const std::string &parent, const std::string &formule) {
        const std::size_t k = NumeroDe(gametes[parent], formule);
        EXPECT_NE(k, 0u) << parent << " " << formule;
        return (Temporaire(parent) / ("gamete-" + std::to_string(k) + ".XKyx")).string();
    };

    struct CasZygote
    {
        std::string A, B, Zygote;
    };
    for (const CasZygote &z : {
             CasZygote{fichier("mere-mi", "24,X,+21"), fichier("pere", "23,Y"), "47,XY,+21"},
             CasZygote{fichier("porteuse", "23,X,der(14;21)(q10;q10),+21"), fichier("pere", "23,Y"),
                       "46,XY,der(14;21)(q10;q10),+21"},
             CasZygote{fichier("pere-xy", "22"), fichier("mere", "23,X"), "45,X"},
             CasZygote{fichier("pere-xy", "24,XY"), fichier("mere", "23,X"), "47,XXY"},
         }) {
        SCOPED_TRACE(z.Zygote);
        // Either way round.
        for (const auto &[a, b] : {std::pair{z.A, z.B}, std::pair{z.B, z.A}}) {
            const Sortie r = Execute({"fuse", a, b});
            EXPECT_EQ(r.Statut, 0) << r.Erreurs;
            EXPECT_EQ(r.Texte, z.Zygote + "\n");
            EXPECT_EQ(r.Erreurs, "");
        }
    }

    // Each saved gamete reads back with its formula, in its name and as its formula, even one that lacks a
    // whole pair (22,X,-21), which its document alone, without the species karyotype, could not tell.
    for (const auto &[parent, liste] : gametes)
        for (std::size_t k = 0; k < liste.size(); ++k) {
            const std::string f =
                (Temporaire(parent) / ("gamete-" + std::to_string(k + 1) + ".XKyx")).string();
            const Sortie info = Execute({"info", f, "--json"});
            ASSERT_EQ(info.Statut, 0) << info.Erreurs;
            const Json lu = Json::parse(info.Texte)["caryotypes"][0];
            const std::string formule = liste[k]["formule"].get<std::string>();
            EXPECT_TRUE(lu["Nom"].get<std::string>().ends_with(" : " + formule)) << lu["Nom"];
            EXPECT_EQ(lu["formule"], formule) << f;
        }
    EXPECT_FALSE(fs::exists(Temporaire("pere") / "gamete-5.XKyx"));
}

TEST(CliFusion, JsonAsFormulaWritesItAndTheZygoteDocument)
{
    const fs::path pere = Temporaire("pere"), mere = Temporaire("mere");
    const Json spermatozoides = Gametes({Humain, "--formula", "46,XY", "-o", pere.string()});
    const Json ovules = Gametes(
        {Humain, "--formula", "46,XX", "--nondisjunction", "21", "--division", "2", "-o", mere.string()});
    const std::size_t y = NumeroDe(spermatozoides, "23,Y"), x21 = NumeroDe(ovules, "24,X,+21");
    ASSERT_NE(y, 0u);
    ASSERT_NE(x21, 0u);
    const std::string a = (mere / ("gamete-" + std::to_string(x21) + ".XKyx")).string();
    const std::string b = (pere / ("gamete-" + std::to_string(y) + ".XKyx")).string();
    const fs::path zygote = Temporaire("zygote.XKyx");

    const Sortie r = Execute({"fuse", a, b, "--json", "-o", zygote.string()});
    ASSERT_EQ(r.Statut, 0) << r.Erreurs;
    EXPECT_EQ(r.Texte.find('\n'), r.Texte.size() - 1);
    const Json j = Json::parse(r.Texte);
    EXPECT_EQ(Cles(j), (Textes{"formule", "lignes"}));
    EXPECT_EQ(j["formule"], "47,XY,+21");
    ASSERT_EQ(j["lignes"].size(), 1u);
    const Json &ligne = j["lignes"][0];
    EXPECT_EQ(Cles(ligne), (Textes{"cellules", "nombre", "chromosomes"}));
    EXPECT_TRUE(ligne["cellules"].is_null());
    EXPECT_EQ(ligne["nombre"], 47);
    ASSERT_EQ(ligne["chromosomes"].size(), 47u);
    // The same chromosomes as formula gives for 47,XY,+21, bands and all.
    const std::map<std::string, Json> bandes = BandesDeFormule("47,XY,+21");
    std::map<std::string, int> compte;
    for (const Json &c : ligne["chromosomes"]) {
        EXPECT_EQ(Cles(c), (Textes{"nom", "anneau", "bandes"}));
        EXPECT_EQ(c["anneau"], false);
        const std::string nom = c["nom"].get<std::string>();
        ++compte[nom];
        ASSERT_TRUE(bandes.count(nom)) << nom;
        EXPECT_EQ(c["bandes"], bandes.at(nom)) << nom;
    }
    EXPECT_EQ(compte["21"], 3);
    EXPECT_EQ(compte["X"], 1);
    EXPECT_EQ(compte["Y"], 1);

    // The zygote's document: its formula read back, each chromosome marked with the parent who gave it.
    const Sortie info = Execute({"info", zygote.string(), "--json"});
    ASSERT_EQ(info.Statut, 0) << info.Erreurs;
    EXPECT_EQ(Json::parse(info.Texte)["caryotypes"][0]["formule"], "47,XY,+21");
    const std::string texte = Contenu(zygote);
    // The mother's second-division fault: her two 21s the same member of her pair, both marked hers.
    EXPECT_NE(texte.find("<Ch Y\t\t"), std::string::npos);
    std::size_t deLaMere = 0, duPere = 0;
    for (std::size_t p = texte.find("<Ch 21\t"); p != std::string::npos; p = texte.find("<Ch 21\t", p + 1)) {
        const std::string ligneCh = texte.substr(p, texte.find('\n', p) - p);
        deLaMere += ligneCh.find("\tb >") != std::string::npos;
        duPere += ligneCh.find("\ta >") != std::string::npos;
    }
    EXPECT_EQ(deLaMere, 2u);
    EXPECT_EQ(duPere, 1u);
}

struct CasEchec
{
    Textes Args;
    int Statut;          // 1: the work failed; 2: the command line is wrong
    std::string Message; // in standard error
};

std::ostream &operator<<(std::ostream &os, const CasEchec &c)
{
    for (const std::string &a : c.Args)
        os << a << " ";
    return os;
}

class CliMeioseEchec : public ::testing::TestWithParam<CasEchec>
{
};

TEST_P(CliMeioseEchec, SaysWhyWithItsStatusAndWritesNothing)
{
    const CasEchec &cas = GetParam();
    const fs::path dossier = Temporaire("sortie");
    Textes args = cas.Args;
    if (args.front() == "meiosis")
        args.insert(args.end(), {"-o", dossier.string()});
    const Sortie r = Execute(args);
    EXPECT_EQ(r.Statut, cas.Statut);
    EXPECT_NE(r.Erreurs.find("caryo-cli: " + cas.Message), std::string::npos) << r.Erreurs;
    EXPECT_EQ(r.Texte, "");
    // A usage error shows the usage, a failed work does not.
    EXPECT_EQ(r.Erreurs.find("usage: caryo-cli " + cas.Args.front()) != std::string::npos, cas.Statut == 2)
        << r.Erreurs;
    EXPECT_FALSE(fs::exists(dossier));
}

const std::string Absent = "/nonexistent/absent.XKyx";

INSTANTIATE_TEST_SUITE_P(
    Table, CliMeioseEchec,
    ::testing::Values(
        // Options that do not go together, or lack their partner.
        CasEchec{{"meiosis", Humain, "--karyotype", "0", "--formula", "46,XY"},
                 2,
                 "meiosis: --karyotype et --formula"},
        CasEchec{
            {"meiosis", Humain, "--division", "1"}, 2, "meiosis: --division ne va qu'avec --nondisjunction"},
        CasEchec{
            {"meiosis", Humain, "--nondisjunction", "21"}, 2, "meiosis: --nondisjunction attend --division"},
        CasEchec{{"meiosis", Humain, "--segregation", "--nondisjunction", "21", "--division", "1"},
                 2,
                 "meiosis: --segregation et --nondisjunction s'excluent"},
        CasEchec{{"meiosis", Humain, "--segregation", "--crossovers"},
                 2,
                 "meiosis: --segregation et --crossovers s'excluent"},
        // Values that do not read.
        CasEchec{{"meiosis", Humain, "--nondisjunction", "21", "--division", "3"},
                 2,
                 "meiosis: --division attend 1 ou 2"},
        CasEchec{{"meiosis", Humain, "--seed", "-1"}, 2, "meiosis: --seed attend un nombre"},
        CasEchec{{"meiosis", Humain, "--karyotype", "premier"}, 2, "meiosis: --karyotype attend un nombre"},
        CasEchec{{"meiosis"}, 2, "meiosis: un fichier d'entrée et un seul est attendu"},
        CasEchec{{"meiosis", Humain, "--sex"}, 2, "meiosis: option inconnue --sex"},
        // The karyotype cannot do what is asked.
        CasEchec{{"meiosis", Humain, "--nondisjunction", "25", "--division", "1"},
                 1,
                 "« " + Humain + " » : le caryotype 46,XY n'a pas de chromosome 25"},
        CasEchec{{"meiosis", Humain, "--formula", "47,XY,+21", "--segregation"},
                 1,
                 "« " + Humain + " » : le caryotype 47,XY,+21 ne porte pas de translocation équilibrée"},
        CasEchec{{"meiosis", Arabette},
                 1,
                 "« " + Arabette + " » : le caryotype 5 n'est pas celui d'un individu diploïde"},
        CasEchec{{"meiosis", Humain, "--formula", "23,X"},
                 1,
                 "« " + Humain + " » : le caryotype 23,X n'est pas celui d'un individu diploïde"},
        // The document.
        CasEchec{{"meiosis", Humain, "--karyotype", "1"},
                 1,
                 "« " + Humain + " » : pas de caryotype 1 (le document en contient 1)"},
        CasEchec{
            {"meiosis", Chenes}, 1, "« " + Chenes + " » : pas de caryotype 0 (le document en contient 0)"},
        CasEchec{{"meiosis", Absent}, 1, "« " + Absent + " » : impossible d'ouvrir le fichier"},
        // fuse.
        CasEchec{{"fuse", Humain}, 2, "fuse: deux documents sont attendus"},
        CasEchec{{"fuse", Humain, Humain, Humain}, 2, "fuse: deux documents sont attendus"},
        CasEchec{{"fuse", Humain, Humain, "-o", "zygote.png"}, 2, "fuse: Z doit finir par .XKyx"},
        CasEchec{{"fuse", Absent, Humain}, 1, "« " + Absent + " » : impossible d'ouvrir le fichier"},
        CasEchec{{"fuse", Humain, Absent}, 1, "« " + Absent + " » : impossible d'ouvrir le fichier"},
        CasEchec{{"fuse", Humain, Chenes}, 1, "« " + Chenes + " » : ce document ne contient aucun caryotype"},
        // Two species pages make a comparison, not a zygote.
        CasEchec{{"fuse", Humain, Souris},
                 1,
                 "« " + Humain + " » et « " + Souris +
                     " » ne donnent pas de zygote mais « Comparaison des chromosomes"}),
    [](const auto &info) { return "cas" + std::to_string(info.index); });

TEST(CliMeiose, ABadFormulaToldAsFormulaTellsIt)
{
    for (const char *formule : {"47,XY+21", "45,XO", "46,XX,del(5)(q99)"}) {
        const Sortie meiose = Execute({"meiosis", Humain, "--formula", formule});
        const Sortie formula = Execute({"formula", formule, "--on", Humain});
        EXPECT_EQ(meiose.Statut, 1);
        EXPECT_EQ(meiose.Texte, "");
        EXPECT_EQ(formula.Statut, 1);
        EXPECT_FALSE(meiose.Erreurs.empty());
        // The rule, the correction if any, then the formula underlined.
        EXPECT_EQ(meiose.Erreurs, formula.Erreurs);
        EXPECT_NE(meiose.Erreurs.find(std::string(formule) + "\n"), std::string::npos);
    }
}

TEST(CliMeiose, AFolderThatCannotBeMade)
{
    const fs::path fichier = Temporaire("un-fichier");
    {
        std::ofstream(fichier) << "texte\n";
    }
    const Sortie r = Execute({"meiosis", Humain, "-o", fichier.string()});
    EXPECT_EQ(r.Statut, 1);
    EXPECT_EQ(r.Erreurs, "caryo-cli: « " + fichier.string() + " » : impossible de créer ce dossier\n");
    EXPECT_EQ(r.Texte, "");
}

TEST(CliMeiose, HelpAndTheGeneralList)
{
    const Sortie meiose = Execute({"meiosis", "--help"});
    EXPECT_EQ(meiose.Statut, 0);
    EXPECT_NE(meiose.Texte.find("usage: caryo-cli meiosis DOC.XKyx"), std::string::npos);
    EXPECT_NE(meiose.Texte.find("le mâle qu'il donne"), std::string::npos);
    const Sortie fusion = Execute({"fuse", "-h"});
    EXPECT_EQ(fusion.Statut, 0);
    EXPECT_NE(fusion.Texte.find("usage: caryo-cli fuse A.XKyx B.XKyx"), std::string::npos);
    for (const Textes &aide : {Textes{"help"}, Textes{"--help"}}) {
        const Sortie liste = Execute(aide);
        EXPECT_NE(liste.Texte.find("\n  meiosis "), std::string::npos);
        EXPECT_NE(liste.Texte.find("\n  fuse "), std::string::npos);
    }
}

} // namespace
