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

constexpr std::array Commandes{
    Commande{"info", "what opening a document gives (karyotypes, sheets, individuals)", CommandeInfo},
    Commande{"save-karyotype", "read a document and write one of its karyotypes", CommandeSaveKaryotype},
    Commande{"save-individuals", "read a document and write all its individuals", CommandeSaveIndividuals},
    Commande{"import-bands", "make a species karyotype document from a band table", CommandeImportBands},
    Commande{"render", "draw the ideogram, the genetic maps, a dot plot or the world map of a document",
             CommandeRender},
    Commande{"import-map", "make a karyotype document from a genetic-map table", CommandeImportMap},
    Commande{"import-geo", "make a document of individuals from a geographic table", CommandeImportGeo},
};

// The file a command works on, for a message: its first argument that is not an option.
std::string FichierDeLaCommande(const Arguments &Args)
{
    for (const std::string &a : Args)
        if (!a.starts_with("-"))
            return a;
    return {};
}

int AideGenerale(std::ostream &sortie)
{
    sortie << "usage: caryo-cli COMMAND [ARGS]   (caryo-cli COMMAND --help for its arguments)\n\ncommands:\n";
    for (const Commande &c : Commandes)
        sortie << "  " << c.Nom << std::string(20 - std::string_view(c.Nom).size(), ' ') << c.Resume << "\n";
    // The layouts of the tables, as --format names them.
    sortie << "\ntable layouts (recognised from the content, gzip-compressed files too; --format NAME forces "
              "one):\n";
    for (const auto &[sorte, commande] : {std::pair{caryo::SorteTable::Bandes, "import-bands"},
                                          std::pair{caryo::SorteTable::Cartes, "import-map"},
                                          std::pair{caryo::SorteTable::Occurrences, "import-geo"}}) {
        sortie << "  " << commande << "\n";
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
    if (argc < 2)
        return AideGenerale(std::cerr), 1;
    const std::string_view nom = argv[1];
    if (nom == "--help" || nom == "-h" || nom == "help")
        return AideGenerale(std::cout);
    for (const Commande &c : Commandes)
        if (nom == c.Nom) {
            const Arguments args(argv + 2, argv + argc);
            // What a command lets escape (memory exhausted while reading, above all) is still told in French.
            try {
                return c.Execute(args);
            } catch (const std::exception &e) {
                return ErreurSur(e, FichierDeLaCommande(args));
            }
        }
    return Erreur(QCoreApplication::translate("caryo-cli", "commande inconnue « %1 » (voir caryo-cli --help)")
                      .arg(QString::fromLocal8Bit(nom.data(), static_cast<qsizetype>(nom.size()))));
}
