// caryo-cli: the headless companion of Caryo, for batch use and checks.
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "files/tables/table_formats.h"

#include <array>
#include <clocale>
#include <iostream>
#include <string_view>

namespace {

using namespace caryo::cli;

// One table serves both dispatch and help: main compares the typed word with each name and
// AideGenerale lists the entries in this order, so a new command needs only a new entry.
// QT_TRANSLATE_NOOP merely marks a summary for translation; the text is looked up when printed,
// under the same "caryo-cli" context.
constexpr std::array Commandes{
    Commande{"info",
             QT_TRANSLATE_NOOP("caryo-cli", "ce que l'ouverture d'un document donne (caryotypes, feuilles, "
                                            "individus)"),
             CommandeInfo},
    Commande{"save-karyotype",
             QT_TRANSLATE_NOOP("caryo-cli", "lire un document et écrire l'un de ses caryotypes"),
             CommandeSaveKaryotype},
    Commande{"save-individuals",
             QT_TRANSLATE_NOOP("caryo-cli", "lire un document et écrire tous ses individus"),
             CommandeSaveIndividuals},
    Commande{"import-bands",
             QT_TRANSLATE_NOOP("caryo-cli", "faire un document de caryotype d'espèce d'une table de bandes"),
             CommandeImportBands},
    Commande{"render",
             QT_TRANSLATE_NOOP("caryo-cli",
                               "dessiner l'idéogramme, les cartes génétiques, un dot plot ou la carte "
                               "du monde d'un document"),
             CommandeRender},
    Commande{"import-map",
             QT_TRANSLATE_NOOP("caryo-cli", "faire un document de caryotype d'une table de carte "
                                            "génétique"),
             CommandeImportMap},
    Commande{"import-geo",
             QT_TRANSLATE_NOOP("caryo-cli", "faire un document d'individus d'une table géographique"),
             CommandeImportGeo},
    Commande{"formula",
             QT_TRANSLATE_NOOP("caryo-cli", "vérifier une formule de caryotype (ISCN) sur un document, la "
                                            "normaliser, en écrire ou dessiner le caryotype"),
             CommandeFormula},
    Commande{"meiosis",
             QT_TRANSLATE_NOOP("caryo-cli",
                               "les gamètes de la méiose d'un individu ou de la ségrégation d'un "
                               "porteur de translocation"),
             CommandeMeiosis},
    Commande{"fuse",
             QT_TRANSLATE_NOOP("caryo-cli", "fusionner les caryotypes de deux documents (deux gamètes en "
                                            "zygote) et en écrire la formule"),
             CommandeFuse},
};

// The file a command works on, for a message: its first argument that is not an option.
std::string FichierDeLaCommande(const Arguments &Args)
{
    for (const std::string &a : Args)
        if (!a.starts_with("-"))
            return a;
    // Reached when there are no arguments or each one starts with a dash, as in "info --help".
    return {};
}

// The caller picks the stream, so the same text is an answer on standard output or a usage message
// on standard error.
int AideGenerale(std::ostream &sortie)
{
    sortie << QCoreApplication::translate("caryo-cli",
                                          "usage: caryo-cli COMMANDE [ARGUMENTS]   (caryo-cli COMMANDE "
                                          "--help pour ses arguments)\n\ncommandes :\n")
                  .toStdString();
    // Pads names to 20 columns: "info" takes 16 spaces. A name must not exceed 20 characters,
    // because the unsigned subtraction would wrap round to a huge count.
    for (const Commande &c : Commandes)
        sortie << "  " << c.Nom << std::string(20 - std::string_view(c.Nom).size(), ' ')
               << QCoreApplication::translate("caryo-cli", c.Resume).toStdString() << "\n";
    // The layouts of the tables, as --format names them.
    sortie << QCoreApplication::translate("caryo-cli",
                                          "\ndispositions des tables (reconnues d'après le contenu, "
                                          "fichiers compressés par gzip compris ; --format NOM en "
                                          "impose une) :\n")
                  .toStdString();
    // Ties each kind of table to the command that imports it; formats of a kind not paired here do
    // not appear in the help.
    for (const auto &[sorte, commande] : {std::pair{caryo::SorteTable::Bandes, "import-bands"},
                                          std::pair{caryo::SorteTable::Cartes, "import-map"},
                                          std::pair{caryo::SorteTable::Occurrences, "import-geo"}}) {
        sortie << "  " << commande << "\n";
        // Formats keep the order of FormatsTables within each kind, and their names must fit in 12
        // characters for the same reason as above.
        for (const caryo::FormatTable &f : caryo::FormatsTables())
            if (f.Sorte == sorte)
                sortie << "    " << f.Nom << std::string(12 - f.Nom.size(), ' ') << f.Description << "\n";
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Numbers are read and written with the user's decimal separator, as the program does.
    std::setlocale(LC_NUMERIC, "");
    // The comma operator drops the 0 of AideGenerale and returns 1, so a script that gives no
    // command sees a failure. This test must also come before argv[1] is read.
    if (argc < 2)
        return AideGenerale(std::cerr), 1;
    const std::string_view nom = argv[1];
    // Only the first word is tested here; a "--help" after a command's name is passed on to that
    // command.
    if (nom == "--help" || nom == "-h" || nom == "help")
        return AideGenerale(std::cout);
    for (const Commande &c : Commandes)
        if (nom == c.Nom) {
            // Leaves out the program and the command's name: "caryo-cli info a b" gives {"a",
            // "b"}, and a command alone gives an empty list.
            const Arguments args(argv + 2, argv + argc);
            // What a command lets escape (memory exhausted while reading, above all) is still told in French.
            try {
                return c.Execute(args);
            } catch (const std::exception &e) {
                // The arguments are declared outside the try block so that the message can still
                // name the file.
                return ErreurSur(e, FichierDeLaCommande(args));
            }
        }
    // Reached only when no entry has exactly this name, case included. The argument's bytes are in
    // the local encoding, hence the conversion before they join the message.
    return Erreur(QCoreApplication::translate("caryo-cli", "commande inconnue « %1 » (voir caryo-cli --help)")
                      .arg(QString::fromLocal8Bit(nom.data(), static_cast<qsizetype>(nom.size()))));
}
