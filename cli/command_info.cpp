// caryo-cli info: what opening a document gives, as text or as one JSON object.
#include "biology/iscn/karyotype_formula.h"
#include "biology/naming.h"
#include "biology/store.h"
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "files/document/document_codes.h"
#include "files/document/document_reader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>

namespace caryo::cli {

namespace {

// QT_TRANSLATE_NOOP marks the text for extraction and leaves the constant as the source string, so
// a translation has to be looked up at run time under the same "caryo-cli" context.
constexpr const char *Usage = QT_TRANSLATE_NOOP(
    "caryo-cli",
    "usage: caryo-cli info DOC.XKyx [--json]\n"
    "  Lit le document comme son ouverture le lit, sans ouvrir de feuille, et liste chaque caryotype dans "
    "l'ordre\n"
    "  du magasin (nom lu, formule, titre de la feuille qu'il aurait, sorte, ploïdie, système et lettre du "
    "sexe,\n"
    "  sexe, chromosomes avec leurs nombres de structures, de bandes, de cartes et de loci) puis chaque "
    "individu.\n"
    "  --json  un seul objet JSON : {\"caryotypes\": [...], \"individus\": [...]}\n");

// Tallies for one chromosome. They start at zero because Compte adds to bandes and loci inside
// loops.
struct Comptes
{
    std::size_t structures = 0, bandes = 0, cartes = 0, loci = 0;
};

// Structures and maps are counted by list size, bands and loci by adding up inner lists.
// ListeBandes is a list of lists: a structure whose two inner lists hold 3 and 5 bands adds 8 to
// bandes. The structure and map pointers are dereferenced directly, so they must not be null.
Comptes Compte(const TChromosome &c)
{
    Comptes n;
    n.structures = c.ListeStructures.size();
    for (const auto &s : c.ListeStructures)
        for (const auto &bandes : s->ListeBandes)
            n.bandes += bandes.size();
    n.cartes = c.ListeDonneesCartes.size();
    for (const auto &m : c.ListeDonneesCartes)
        n.loci += m->ListeEmplacements.size();
    return n;
}

// Gathers the facts for both output forms. ordered_json keeps keys in insertion order, so the
// order written here is the order printed. EnTexte looks the same keys up by name, so a key
// renamed here must be renamed there too.
nlohmann::ordered_json EnJson(const DonneesKyx &d, const DocumentKyxLu &lu)
{
    using Json = nlohmann::ordered_json;
    Json caryotypes = Json::array();
    for (const auto &k : d.LesCaryotypes) {
        // The match is by address, so lu must come from the same read that filled d.
        const bool principal = std::find(lu.CaryotypesPrincipaux.begin(), lu.CaryotypesPrincipaux.end(),
                                         k.get()) != lu.CaryotypesPrincipaux.end();
        const FeuilleKyx feuille = principal ? FeuilleDuCaryotype(*k) : FeuilleKyx{};
        Json chromosomes = Json::array();
        for (const TChromosome *c : k->ListeChromosomes) {
            // Null slots are skipped, so a position in the JSON array can be lower than the
            // position in ListeChromosomes.
            if (!c)
                continue;
            const Comptes n = Compte(*c);
            chromosomes.push_back(Json{{"Nom", c->Nom},
                                       {"Structures", n.structures},
                                       {"Bandes", n.bandes},
                                       {"Cartes", n.cartes},
                                       {"Loci", n.loci}});
        }
        // Titre is null, not an empty string, when there is no sheet. ChromSexDet is a single char
        // and is wrapped in a string so that JSON shows a letter and not a number. TypeDetSexe
        // indexes CodesDetSexe, so a new kind needs its entry in that table.
        caryotypes.push_back(
            Json{{"Nom", k->Nom},
                 {"formule", FormuleDuCaryotype(*k)},
                 {"Titre", feuille.Sorte == SorteFeuilleKyx::Aucune ? Json(nullptr) : Json(feuille.Titre)},
                 {"CaryoEspece", k->CaryoEspece},
                 {"EspeceDiploide", k->EspeceDiploide},
                 {"TypeDetSexe", std::string(CodesDetSexe[k->TypeDetSexe])},
                 {"ChromSexDet", std::string(1, k->ChromSexDet)},
                 {"Sexe", CodeSexe(k->Sexe())},
                 {"Diploide", k->Diploide()},
                 {"Chromosomes", std::move(chromosomes)}});
    }
    Json individus = Json::array();
    for (const auto &i : d.LesIndividus) {
        // Both coordinates become null together, which keeps a real position at 0, 0 distinct from
        // no position at all.
        const bool localise = i->LocalisationGeo.EstLocalise();
        individus.push_back(
            Json{{"Nom", i->Nom},
                 {"Sexe", CodeSexe(i->Sexe)},
                 {"Nombre", i->Nombre},
                 {"Espece", NomEspece(i->Espece)},
                 {"Latitude", localise ? Json(i->LocalisationGeo.Latitude) : Json(nullptr)},
                 {"Longitude", localise ? Json(i->LocalisationGeo.Longitude) : Json(nullptr)}});
    }
    return Json{{"caryotypes", std::move(caryotypes)}, {"individus", std::move(individus)}};
}

// Works from the result of EnJson and not from the karyotypes, so a fact has to be added there
// before it can be printed here.
void EnTexte(const nlohmann::ordered_json &doc, std::ostream &sortie)
{
    // The same facts as the JSON form, one line each.
    auto texte = [](const nlohmann::ordered_json &v) {
        // dump puts strings in quotes and escapes them. With the replace handler, bytes that are
        // not valid UTF-8 come out as a replacement character, where the default handler would
        // throw.
        return v.is_null() ? std::string("(aucune feuille)")
                           : v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    // Counting starts at 0 and EnJson skips no karyotype, so the number shown is the one that
    // "meiosis --karyotype" takes.
    std::size_t n = 0;
    for (const auto &k : doc["caryotypes"]) {
        sortie << "caryotype " << n++ << ": " << texte(k["Nom"]) << "\n"
               << "  formule: " << texte(k["formule"]) << "\n"
               << "  feuille: " << texte(k["Titre"]) << "\n"
               << "  " << (k["CaryoEspece"].get<bool>() ? "espece" : "individu") << ", "
               << (k["EspeceDiploide"].get<bool>() ? "espece diploide" : "espece haploide") << ", systeme "
               << k["TypeDetSexe"].get<std::string>() << " lettre " << texte(k["ChromSexDet"]) << ", sexe "
               << k["Sexe"].get<std::string>() << ", "
               << (k["Diploide"].get<bool>() ? "diploide" : "non diploide") << "\n";
        for (const auto &c : k["Chromosomes"])
            sortie << "  chromosome " << texte(c["Nom"]) << ": " << c["Structures"] << " structures, "
                   << c["Bandes"] << " bandes, " << c["Cartes"] << " cartes, " << c["Loci"] << " loci\n";
    }
    n = 0;
    for (const auto &i : doc["individus"]) {
        sortie << "individu " << n++ << ": " << texte(i["Nom"]) << ", " << i["Sexe"].get<std::string>()
               << ", nombre " << i["Nombre"] << ", espece " << texte(i["Espece"]) << ", ";
        // Testing the latitude is enough, since EnJson sets both coordinates or neither.
        if (i["Latitude"].is_null())
            sortie << "sans localisation\n";
        else
            sortie << "latitude " << i["Latitude"] << " longitude " << i["Longitude"] << "\n";
    }
}

} // namespace

int CommandeInfo(const Arguments &Args)
{
    if (DemandeAide(Args))
        return Aide(Usage);
    LigneCommande ligne("info");
    ligne.Option({QStringLiteral("json")});
    if (!ligne.Lit(Args))
        return ErreurUsage("info: " + ligne.Message(), Usage);
    // The positionals are looked at after Lit has succeeded. None and more than one are told apart
    // so that the second message can quote the first extra argument.
    if (ligne.Positionnels().empty())
        return ErreurUsage("info: " + QCoreApplication::translate("caryo-cli", "aucun document n'est donné"),
                           Usage);
    if (ligne.Positionnels().size() > 1)
        return ErreurUsage("info: " + QCoreApplication::translate("caryo-cli", "argument en trop « %1 »")
                                          .arg(Qs(ligne.Positionnels()[1])),
                           Usage);
    const std::string &fichier = ligne.Positionnels().front();
    const bool json = ligne.A(QStringLiteral("json"));
    try {
        DonneesKyx donnees;
        // lu points at karyotypes owned by donnees, so donnees is declared first and must outlive
        // it.
        const DocumentKyxLu lu = OuvreFichierKyx(fichier, donnees, nullptr);
        // The whole object is built before anything is printed, so an exception during reading or
        // gathering leaves standard output empty.
        const nlohmann::ordered_json doc = EnJson(donnees, lu);
        if (json)
            std::cout << doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        else
            EnTexte(doc, std::cout);
        return 0;
    } catch (const std::exception &e) {
        return ErreurSur(e, fichier);
    }
}

} // namespace caryo::cli
