// caryo-cli fuse: two documents' first karyotypes fused as the window fuses one page with another (two
// gametes give a zygote), its formula printed, as JSON if asked, and the result saved if asked.
#include "biology/iscn/karyotype_formula.h"
#include "biology/karyotype.h"
#include "biology/store.h"
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/json_line.h"
#include "cli/karyotype_output.h"
#include "files/document/document_reader.h"
#include "files/saving/document_saving.h"

#include <nlohmann/json.hpp>

#include <iostream>
#include <memory>
#include <tuple>

namespace caryo::cli {

namespace {

constexpr const char *Usage = QT_TRANSLATE_NOOP(
    "caryo-cli",
    "usage: caryo-cli fuse A.XKyx B.XKyx [--json] [-o Z.XKyx]\n"
    "  Fusionne le premier caryotype de A avec celui de B comme la fenêtre fusionne deux pages (deux "
    "gamètes\n"
    "  donnent un zygote, chaque chromosome marqué du parent qui l'a donné) et écrit sur une ligne la "
    "formule\n"
    "  du résultat (« 47,XY,+21 »).\n"
    "  --json  un seul objet JSON, celui de « formula --json » : {\"formule\": \"...\", \"lignes\": "
    "[{\"cellules\": null,\n"
    "          \"nombre\": ..., \"chromosomes\": [{\"nom\": ..., \"anneau\": ..., \"bandes\": [...]}]}]}, "
    "les\n"
    "          chromosomes dans l'ordre du zygote.\n"
    "  -o Z.XKyx  écrit aussi le résultat en document.\n");

// The first karyotype of a document read into Donnees; none with a message when it holds none.
const TCaryotype *PremierCaryotype(const std::string &Document, DonneesKyx &Donnees)
{
    OuvreFichierKyx(Document, Donnees, nullptr);
    if (Donnees.LesCaryotypes.empty()) {
        Erreur(QCoreApplication::translate("caryo-cli", "« %1 » : ce document ne contient aucun caryotype")
                   .arg(Qs(Document)));
        return nullptr;
    }
    return Donnees.LesCaryotypes.front().get();
}

} // namespace

int CommandeFuse(const Arguments &Args)
{
    if (DemandeAide(Args))
        return Aide(Usage);
    const auto erreur = [](const QString &Message) { return ErreurUsage("fuse: " + Message, Usage); };
    LigneCommande ligne("fuse");
    ligne.Option({"json"});
    ligne.Option({"o", "output"}, true);
    if (!ligne.Lit(Args))
        return erreur(ligne.Message());
    if (ligne.Positionnels().size() != 2)
        return erreur(
            QCoreApplication::translate("caryo-cli", "deux documents sont attendus, A.XKyx et B.XKyx"));
    if (ligne.A("output") && !EstDocumentKyx(ligne.Valeur("output")))
        return erreur(QCoreApplication::translate("caryo-cli", "Z doit finir par .XKyx"));
    const std::string &a = ligne.Positionnels()[0];
    const std::string &b = ligne.Positionnels()[1];

    // Both stores live as long as the result, which lists their chromosomes.
    DonneesKyx donneesA, donneesB;
    const TCaryotype *premier = nullptr;
    const TCaryotype *second = nullptr;
    for (const auto &[document, donnees, caryotype] :
         {std::tuple{&a, &donneesA, &premier}, std::tuple{&b, &donneesB, &second}}) {
        try {
            *caryotype = PremierCaryotype(*document, *donnees);
        } catch (const std::exception &e) {
            return ErreurSur(e, *document);
        }
        if (!*caryotype)
            return StatutErreur;
    }

    const std::unique_ptr<TCaryotype> resultat = premier->FusionCaryotypes(*second);
    const std::string formule = FormuleDuCaryotype(*resultat);
    // Two species karyotypes, a gamete with a diploid karyotype: a comparison page, which has no formula.
    if (formule.empty())
        return Erreur(QCoreApplication::translate(
                          "caryo-cli", "« %1 » et « %2 » ne donnent pas de zygote mais « %3 », qui n'a "
                                       "pas de formule")
                          .arg(Qs(a), Qs(b), Qs(resultat->Nom)));
    if (ligne.A("output")) {
        const std::string sortie = ligne.Valeur("output");
        try {
            EnregistreCaryotype(*resultat, sortie);
        } catch (const std::exception &e) {
            return ErreurSur(e, sortie);
        }
    }
    if (ligne.A("json")) {
        using Json = nlohmann::ordered_json;
        std::cout << JsonSurUneLigne(Json{{"formule", formule},
                                          {"lignes", Json::array({LigneJson(*resultat, std::nullopt)})}})
                  << "\n";
    } else {
        std::cout << formule << "\n";
    }
    return 0;
}

} // namespace caryo::cli
