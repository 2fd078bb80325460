// caryo-cli save-karyotype and save-individuals: read a document, then write it back with the writer.
#include "biology/store.h"
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "files/document/document_reader.h"
#include "files/saving/document_saving.h"

#include <charconv>

namespace caryo::cli {

namespace {

// Marked for translation here and handed untranslated to Aide or ErreurUsage.
constexpr const char *UsageCaryotype = QT_TRANSLATE_NOOP(
    "caryo-cli",
    "usage: caryo-cli save-karyotype DOC.XKyx INDEX OUT.XKyx\n"
    "  Lit DOC.XKyx et écrit seul dans OUT.XKyx son caryotype numéro INDEX (à partir de 0, dans l'ordre où\n"
    "  « info » les liste). Les noms restent ceux lus : aucune feuille ne leur donne de titre.\n");

constexpr const char *UsageIndividus =
    QT_TRANSLATE_NOOP("caryo-cli", "usage: caryo-cli save-individuals DOC.XKyx OUT.XKyx\n"
                                   "  Lit DOC.XKyx et écrit tous ses individus dans OUT.XKyx.\n");

} // namespace

// Checks the line fully before opening the document: a malformed INDEX is a usage mistake shown
// with the usage text, whereas an INDEX beyond the last karyotype can be known only after reading
// and gives a plain error.
int CommandeSaveKaryotype(const Arguments &Args)
{
    if (DemandeAide(Args))
        return Aide(UsageCaryotype);
    LigneCommande ligne("save-karyotype");
    if (!ligne.Lit(Args))
        return ErreurUsage("save-karyotype: " + ligne.Message(), UsageCaryotype);
    const std::vector<std::string> &args = ligne.Positionnels();
    if (args.size() != 3)
        return ErreurUsage("save-karyotype: " +
                               QCoreApplication::translate("caryo-cli", "trois arguments sont attendus"),
                           UsageCaryotype);
    // An unsigned target makes from_chars refuse "-1" outright, and a number too large for
    // std::size_t is reported in erreur instead of wrapping.
    std::size_t index = 0;
    const std::string &texte = args[1];
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), index);
    // The end test refuses "2a", where reading stops after the 2.
    if (texte.empty() || erreur != std::errc() || fin != texte.data() + texte.size())
        return ErreurUsage(
            "save-karyotype: " +
                QCoreApplication::translate("caryo-cli", "INDEX « %1 » n'est pas un nombre").arg(Qs(texte)),
            UsageCaryotype);
    try {
        // Holds what the reader fills in and must outlive the write, which works on a karyotype
        // reached through it.
        DonneesKyx donnees;
        OuvreFichierKyx(args[0], donnees, nullptr);
        // Guards the access below. With three karyotypes, 2 is the last valid INDEX and 3 is
        // refused; with none, even 0 is.
        if (index >= donnees.LesCaryotypes.size())
            return Erreur(CaryotypeAbsent(args[0], index, donnees.LesCaryotypes.size()));
        EnregistreCaryotype(*donnees.LesCaryotypes[index], args[2]);
        return 0;
    } catch (const std::exception &e) {
        return ErreurSur(e, args[0]);
    }
}

// Same course as CommandeSaveKaryotype without the choice of an item: the writer is given the
// whole of donnees.
int CommandeSaveIndividuals(const Arguments &Args)
{
    if (DemandeAide(Args))
        return Aide(UsageIndividus);
    LigneCommande ligne("save-individuals");
    if (!ligne.Lit(Args))
        return ErreurUsage("save-individuals: " + ligne.Message(), UsageIndividus);
    const std::vector<std::string> &args = ligne.Positionnels();
    // Exactly two names are required, so a surplus argument is refused instead of being ignored.
    if (args.size() != 2)
        return ErreurUsage("save-individuals: " +
                               QCoreApplication::translate("caryo-cli", "deux arguments sont attendus"),
                           UsageIndividus);
    try {
        // Reading and writing share one try block, so an exception from either becomes the exit
        // status.
        DonneesKyx donnees;
        OuvreFichierKyx(args[0], donnees, nullptr);
        EnregistreIndividus(donnees, args[1]);
        return 0;
    } catch (const std::exception &e) {
        return ErreurSur(e, args[0]);
    }
}

} // namespace caryo::cli
