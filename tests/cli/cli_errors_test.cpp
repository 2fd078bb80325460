// caryo-cli's failures told in French with their reason, as the rest of Caryo tells them: a file that cannot
// be read or written says why (in the program's words, not the system's English ones), a document that cannot
// serve says what it lacks, a wrong command line names what is wrong; each with its exit status.
#include "cli_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

namespace {

namespace fs = std::filesystem;

using caryo::test::Execute;
using caryo::test::Sortie;
using caryo::test::Temporaire;

const std::string Exemples = CARYO_SOURCE_DIR "/samples/";
const std::string Humain = Exemples + "homo-sapiens-400.XKyx";
const std::string Souris = Exemples + "mus-musculus-cartes.XKyx";
const std::string Bandes = CARYO_TEST_DATA "/bands/bands-human-850.tsv";
const std::string Individus = Exemples + "quercus-mexique.XKyx";

struct Cas
{
    std::vector<std::string> Args;
    int Statut;          // 1: the work failed; 2: the command line is wrong
    std::string Message; // what the first line of standard error holds
};

// The failing command lines, in a folder of their own: a sub-folder, a file, a link to a full device.
std::vector<Cas> LesEchecs()
{
    const fs::path dossier = Temporaire("un-dossier.png");
    fs::create_directories(dossier);
    const fs::path fichier = Temporaire("un-fichier");
    std::ofstream(fichier) << "texte\n";
    const fs::path plein = Temporaire("plein.png");
    fs::remove(plein);
    fs::create_symlink("/dev/full", plein);
    const std::string png = Temporaire("sortie.png").string(), kyx = Temporaire("sortie.XKyx").string();
    const std::string absent = Temporaire("absent.XKyx").string();
    const std::string sansDossier = (Temporaire("absent") / "sortie.png").string();
    const std::string sousFichier = (fichier / "sortie.png").string();
    // A gzip header, then a block of a type deflate does not know.
    const std::string gzip = Temporaire("abime.tsv.gz").string();
    std::ofstream(gzip, std::ios::binary) << std::string("\x1f\x8b\x08\0\0\0\0\0\0\x03\xff\xff\xff\xff", 14);
    return {
        // Files that cannot be read, with the reason.
        {{"info", absent},
         1,
         "« " + absent + " » : impossible d'ouvrir le fichier (le fichier n'existe pas)"},
        {{"info", dossier.string()},
         1,
         "« " + dossier.string() + " » : impossible de lire le fichier (c'est un dossier)"},
        {{"import-bands", sousFichier, "-o", kyx},
         1,
         "« " + sousFichier +
             " » : impossible d'ouvrir le fichier (un élément du chemin n'est pas un dossier)"},
        {{"import-bands", gzip, "-o", kyx},
         1,
         "fichier gzip endommagé : ses données compressées sont invalides"},
        // Pictures that cannot be written, each with its own reason.
        {{"render", Humain, "--classify", "-o", dossier.string()},
         1,
         "Impossible d'enregistrer « " + dossier.string() + " » : c'est un dossier."},
        {{"render", Humain, "--classify", "-o", plein.string()},
         1,
         "Impossible d'enregistrer « " + plein.string() + " » : le disque est plein."},
        {{"render", Humain, "-o", sansDossier},
         1,
         "Impossible d'enregistrer « " + sansDossier + " » : le dossier « " + Temporaire("absent").string() +
             " » n'existe pas."},
        {{"render", Humain, "--classify", "-o", sousFichier},
         1,
         "Impossible d'enregistrer « " + sousFichier + " » : « " + fichier.string() +
             " » n'est pas un dossier."},
        {{"render", Bandes, "--length", "20000", "--width", "2000", "--scale", "8", "-o",
          Temporaire("grande.jpg").string()},
         1,
         "une image JPEG ne dépasse pas 65500 pixels de côté"},
        // Documents that lack what the command asks.
        {{"render", Humain, "--maps", "-o", png},
         1,
         "« " + Humain + " » : aucun caryotype n'a de carte génétique"},
        {{"render", Souris, "--maps", "--reference", "40", "-o", png},
         1,
         "« " + Souris + " » : pas de carte 40 (le caryotype en a 20)"},
        {{"render", Humain, "--karyotype", "5", "-o", png},
         1,
         "« " + Humain + " » : pas de caryotype 5 (le document en contient 1)"},
        {{"save-karyotype", Humain, "9", kyx},
         1,
         "« " + Humain + " » : pas de caryotype 9 (le document en contient 1)"},
        {{"render", Souris, "--dotplot", "1", "Z", "-o", png},
         1,
         "« " + Souris + " » : aucun caryotype n'a de cartes nommées « 1 » et « Z » (cartes : 1, 2,"},
        {{"import-map", CARYO_TEST_DATA "/maps/gmap-mouse-rqtlhyper.tsv", "--onto", Individus, "-o", kyx},
         1,
         "« " + Individus + " » ne contient aucun caryotype"},
        {{"frob"}, 1, "commande inconnue « frob » (voir caryo-cli --help)"},
        // Wrong command lines.
        {{"import-bands", Bandes, "-o", kyx, "--format", "gbif"},
         2,
         "import-bands: --format ne connaît pas la disposition « gbif » (au choix : table, ncbi, ucsc, "
         "circos)"},
        {{"import-bands", Bandes, "-o", kyx, "--diploid=oui"},
         2,
         "import-bands: --diploid ne prend pas de valeur"},
        {{"import-bands", Bandes, "-o", kyx, "--sex-system", "QQ"},
         2,
         "import-bands: système de détermination du sexe inconnu « QQ » (XY, X0, ZW, Z0, HD ou 00)"},
        {{"import-bands", Bandes, "-o", kyx, "--sex-letter", "XY"},
         2,
         "import-bands: --sex-letter attend une seule lettre"},
        {{"import-geo", Bandes}, 2, "import-geo: il manque -o OUT, le fichier à écrire"},
        {{"import-map", "-o", kyx}, 2, "import-map: un fichier d'entrée et un seul est attendu"},
        {{"render", Humain, "--maps", "--geo", "-o", png}, 2, "render: --maps et --geo s'excluent"},
        {{"render", Humain, "--geo", "--size", "9x9", "-o", png},
         2,
         "render: --size attend WxH, chaque côté de 50 à 20000"},
        {{"save-karyotype", Humain, "un", kyx}, 2, "save-karyotype: INDEX « un » n'est pas un nombre"},
        {{"save-individuals", Humain}, 2, "save-individuals: deux arguments sont attendus"},
        {{"info", Humain, Humain}, 2, "info: argument en trop « " + Humain + " »"},
    };
}

// The lines of standard error that are caryo-cli's own messages (the usage that follows a wrong line is
// help).
std::vector<std::string> Messages(const std::string &Erreurs)
{
    std::vector<std::string> lignes;
    std::istringstream flux(Erreurs);
    for (std::string l; std::getline(flux, l);)
        if (l.rfind("caryo-cli: ", 0) == 0)
            lignes.push_back(l);
    return lignes;
}

TEST(CliErreurs, EachFailureIsToldInFrenchWithItsReasonAndStatus)
{
    for (const Cas &c : LesEchecs()) {
        const Sortie r = Execute(c.Args);
        const std::string ligne = c.Args.front() + " … " + c.Args.back();
        EXPECT_EQ(r.Statut, c.Statut) << ligne << "\n" << r.Erreurs;
        const std::vector<std::string> messages = Messages(r.Erreurs);
        ASSERT_FALSE(messages.empty()) << ligne << "\n" << r.Erreurs;
        EXPECT_NE(messages.front().find(c.Message), std::string::npos) << ligne << "\n" << r.Erreurs;
        EXPECT_TRUE(r.Texte.empty()) << ligne << "\n" << r.Texte;
    }
}

// The words of a text, the file names (between « ») and the words with a dash (options, commands) left out.
std::vector<std::string> Mots(std::string Texte)
{
    for (std::size_t debut; (debut = Texte.find("«")) != std::string::npos;) {
        const std::size_t fin = Texte.find("»", debut);
        Texte.erase(debut,
                    fin == std::string::npos ? std::string::npos : fin + std::string("»").size() - debut);
    }
    std::vector<std::string> mots;
    std::istringstream flux(Texte);
    for (std::string m; flux >> m;) {
        if (m.find('-') != std::string::npos) // options, command names, OUT-1
            continue;
        std::string mot;
        for (const char c : m)
            if (std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '\'')
                mot += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            else if (!mot.empty())
                mots.push_back(std::exchange(mot, {}));
        if (!mot.empty())
            mots.push_back(mot);
    }
    return mots;
}

TEST(CliErreurs, NoMessageSpeaksEnglish)
{
    // Words that English messages are made of and French ones never hold, the system's included.
    const std::set<std::string> anglais{
        "the",   "no",     "not",   "cannot",    "can't",     "unknown", "expected",   "needs",
        "takes", "holds",  "has",   "does",      "is",        "with",    "exclude",    "each",
        "other", "must",   "file",  "such",      "directory", "denied",  "permission", "space",
        "left",  "device", "error", "layout",    "value",     "map",     "maps",       "karyotype",
        "sheet", "write",  "std",   "bad_alloc", "command",   "named",   "given",      "unexpected",
        "too",   "many",   "links"};
    // File names and options are left out of the words.
    EXPECT_EQ(Mots("« /tmp/the map » : the --maps is"), (std::vector<std::string>{"the", "is"}));
    const auto verifie = [&](const std::string &Texte, const std::string &Commande) {
        std::istringstream flux(Texte);
        for (std::string ligne; std::getline(flux, ligne);) {
            // The program's and the command's names are no words of the message.
            for (const std::string &nom : {std::string("caryo-cli"), Commande})
                for (std::size_t i; !nom.empty() && (i = ligne.find(nom)) != std::string::npos;)
                    ligne.erase(i, nom.size());
            for (const std::string &mot : Mots(ligne))
                EXPECT_EQ(anglais.count(mot), 0u) << "« " << mot << " » in: " << ligne;
        }
    };
    // The messages and the usage that follows a wrong line.
    for (const Cas &c : LesEchecs())
        verifie(Execute(c.Args).Erreurs, c.Args.front());
    // The help of the program and of each command.
    verifie(Execute({"--help"}).Texte, "");
    for (const char *commande :
         {"info", "save-karyotype", "save-individuals", "import-bands", "import-map", "import-geo", "render"})
        verifie(Execute({commande, "--help"}).Texte, commande);
}

// The world picture is looked for first in the current folder: one there that is no picture is refused with
// the reason in French, not in the words of Qt's reader.
TEST(CliErreurs, AnUnreadableWorldPictureSaysWhy)
{
    const fs::path dossier = Temporaire("monde");
    fs::create_directories(dossier);
    std::ofstream(dossier / "planisphere_7200.jpg") << "pas une image\n";
    const fs::path erreurs = dossier / "erreurs.txt";
    const std::string ligne = "cd '" + dossier.string() + "' && LC_ALL=C '" CARYO_CLI "' render '" +
                              Individus + "' --geo -o carte.png 2>'" + erreurs.string() + "' >/dev/null";
    const int statut = std::system(ligne.c_str());
    ASSERT_TRUE(WIFEXITED(statut));
    EXPECT_EQ(WEXITSTATUS(statut), 1);
    EXPECT_EQ(caryo::test::Contenu(erreurs), "caryo-cli: Image du monde « " +
                                                 (dossier / "planisphere_7200.jpg").string() +
                                                 " » illisible : ce n'est pas une image d'un format connu\n");
}

bool SousAddressSanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

// A document too large for the memory the program may take: the failure names the file, in French, rather
// than escaping as the library's "std::bad_alloc".
TEST(CliErreurs, ExhaustedMemoryNamesTheFile)
{
    if (SousAddressSanitizer())
        GTEST_SKIP() << "AddressSanitizer reserves its shadow memory beyond any limit of the address space";
    const fs::path document = Temporaire("immense.XKyx");
    {
        std::ofstream(document) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<XKyx>\n";
    }
    fs::resize_file(document, std::uintmax_t(3) << 30); // a sparse file: no disk is used
    const fs::path erreurs = Temporaire("erreurs.txt");
    const std::string ligne = "ulimit -v 1500000; LC_ALL=C '" CARYO_CLI "' info '" + document.string() +
                              "' 2>'" + erreurs.string() + "' >/dev/null";
    const int statut = std::system(("sh -c \"" + ligne + "\"").c_str());
    ASSERT_TRUE(WIFEXITED(statut));
    EXPECT_EQ(WEXITSTATUS(statut), 1);
    EXPECT_EQ(caryo::test::Contenu(erreurs),
              "caryo-cli: « " + document.string() + " » : mémoire insuffisante pour traiter ce fichier\n");
}

} // namespace
