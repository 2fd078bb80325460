// caryo-cli meiosis: the gametes of a diploid individual's meiosis, seeded so that a lesson can be shown
// again, one pair failing to part if asked, with crossing-over if asked; or every gamete kind of a
// translocation carrier. Printed one a line or as JSON, and each saved as a document if asked.
#include "biology/chromosome.h"
#include "biology/iscn/iscn_karyotype.h"
#include "biology/iscn/karyotype_formula.h"
#include "biology/karyotype.h"
#include "biology/meiosis.h"
#include "biology/store.h"
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/json_line.h"
#include "cli/karyotype_output.h"
#include "files/document/document_reader.h"
#include "files/saving/document_saving.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

namespace caryo::cli {

namespace {

// The JSON keys and file names quoted in this text are produced by EnJson and EcritGametes, so a
// change in either must be carried over here.
constexpr const char *Usage = QT_TRANSLATE_NOOP(
    "caryo-cli",
    "usage: caryo-cli meiosis DOC.XKyx [--karyotype N | --formula FORMULE]\n"
    "                         [--nondisjunction CHR --division 1|2 | --segregation] [--crossovers]\n"
    "                         [--seed S] [--json] [-o DOSSIER]\n"
    "  Fait la méiose d'un individu diploïde et écrit ses gamètes, un par ligne (« Gamète 1 : 24,X,+21 »).\n"
    "  L'individu est le caryotype N de DOC (à partir de 0, dans l'ordre où « info » les liste ; 0) ; d'un\n"
    "  caryotype d'espèce, le mâle qu'il donne quand l'espèce a des chromosomes sexuels, sinon son propre\n"
    "  individu diploïde. --formula FORMULE prend à sa place le caryotype que la formule donne sur DOC, "
    "comme\n"
    "  « formula --on » le fait (sa première lignée).\n"
    "  --nondisjunction CHR --division 1|2  la paire du chromosome CHR (« 21 », « X ») ne se sépare pas à\n"
    "          la première ou à la seconde division.\n"
    "  --segregation  chaque sorte de gamète d'un porteur de translocation équilibrée, une fois, avec son\n"
    "          mode (alterne, adjacent-1, adjacent-2, 3:1) et son équilibre : « (alterne, équilibré) ».\n"
    "  --crossovers  des chiasmas tirés des cartes génétiques échangent des segments entre chromatides.\n"
    "  --seed S  la graine du tirage (0) : la même graine donne toujours les mêmes gamètes.\n"
    "  --json  une seule ligne : {\"gametes\": [{\"formule\": ..., \"mode\": ..., \"nombre\": ..., "
    "\"chromosomes\":\n"
    "          [{\"nom\": ..., \"homologue\": \"a\", \"bandes\": [...]}]}]}, « mode » null hors "
    "ségrégation,\n"
    "          « homologue » le membre de la paire du parent dont vient le chromosome (« a » ou « b » ; "
    "d'une\n"
    "          chromatide recombinée, celui qui lui donne son centromère).\n"
    "  -o DOSSIER  écrit chaque gamète en document : DOSSIER/gamete-1.XKyx, DOSSIER/gamete-2.XKyx…\n");

// A count or an index: digits only, within the type.
template <typename Entier> bool LitEntier(const std::string &Texte, Entier &Valeur)
{
    // from_chars accepts neither leading blanks nor a plus sign, and for an unsigned type no minus
    // sign either. A number too large for Entier sets faute and leaves Valeur unchanged.
    const auto [fin, faute] = std::from_chars(Texte.data(), Texte.data() + Texte.size(), Valeur);
    // The whole text must have been used: for "12a" reading stops at the "a", fin is short of the
    // end and the text is refused, though Valeur is by then 12. Callers must therefore drop the
    // value on false.
    return !Texte.empty() && faute == std::errc() && fin == Texte.data() + Texte.size();
}

// The parent in the messages: its formula, or its name when it has none.
QString Designation(const TCaryotype &Parent)
{
    const std::string formule = FormuleDuCaryotype(Parent);
    return Qs(formule.empty() ? Parent.Nom : formule);
}

// Turns the code of a failed meiosis into a sentence. PasDiploide leaves the switch for the return
// at the end, which would also catch a code that has no case.
QString MessageMeiose(const ErreurMeiose &Faute, const std::string &Document, const TCaryotype &Parent)
{
    switch (Faute.Code) {
    case CodeMeiose::PaireAbsente:
        // The first argument is the chromosome name; the test for an empty list avoids indexing
        // past its end.
        return QCoreApplication::translate("caryo-cli",
                                           "« %1 » : le caryotype %2 n'a pas de chromosome %3 dont la paire "
                                           "pourrait ne pas se séparer")
            .arg(Qs(Document), Designation(Parent), Qs(Faute.Arguments.empty() ? "" : Faute.Arguments[0]));
    case CodeMeiose::SansTranslocation:
        return QCoreApplication::translate("caryo-cli",
                                           "« %1 » : le caryotype %2 ne porte pas de translocation "
                                           "équilibrée dont faire la ségrégation")
            .arg(Qs(Document), Designation(Parent));
    case CodeMeiose::PasDiploide:
        break;
    }
    return QCoreApplication::translate("caryo-cli", "« %1 » : le caryotype %2 n'est pas celui d'un individu "
                                                    "diploïde et n'a pas de méiose")
        .arg(Qs(Document), Designation(Parent));
}

// « Gamète 2 : 24,X,+21 », with its mode and balance after a segregation.
QString LigneGamete(std::size_t Numero, const GameteMeiose &Gamete)
{
    // An empty mode marks a gamete that did not come from a segregation. Its balance is then left
    // unmentioned.
    if (Gamete.Mode.empty())
        return QCoreApplication::translate("caryo-cli", "Gamète %1 : %2").arg(Numero).arg(Qs(Gamete.Formule));
    // Two full sentences are used so that translators can place each word freely. The last arg
    // call fills %2 and %3 in one pass, so a percent sign in the formula is not taken for a
    // marker.
    return (Gamete.Equilibre ? QCoreApplication::translate("caryo-cli", "Gamète %1 : %2 (%3, équilibré)")
                             : QCoreApplication::translate("caryo-cli", "Gamète %1 : %2 (%3, déséquilibré)"))
        .arg(Numero)
        .arg(Qs(Gamete.Formule), Qs(Gamete.Mode));
}

nlohmann::ordered_json EnJson(const ResultatMeiose &Resultat)
{
    using Json = nlohmann::ordered_json;
    Json gametes = Json::array();
    for (const GameteMeiose &g : Resultat.Gametes) {
        const TCaryotype &k = *g.Caryotype;
        Json chromosomes = Json::array();
        // Goes by index because Homologue takes the position in the list. Null slots are skipped
        // in the output but still count in i.
        for (std::size_t i = 0; i < k.ListeChromosomes.size(); ++i)
            if (const TChromosome *c = k.ListeChromosomes[i]) {
                // A zero char means that no member of the pair is recorded, and it is written as
                // null.
                const char membre = k.Homologue(i);
                chromosomes.push_back(
                    Json{{"nom", c->Nom},
                         {"homologue", membre ? Json(std::string(1, membre)) : Json(nullptr)},
                         {"bandes", BandesJson(*c)}});
            }
        // Values in braces are evaluated left to right, so the size is read before the array is
        // moved away; keep "nombre" ahead of "chromosomes". It counts the chromosomes written: 24
        // slots with one null give 23.
        gametes.push_back(Json{{"formule", g.Formule},
                               {"mode", g.Mode.empty() ? Json(nullptr) : Json(g.Mode)},
                               {"nombre", chromosomes.size()},
                               {"chromosomes", std::move(chromosomes)}});
    }
    // The JSON library reads braces around pairs that start with a string as an object, so this
    // gives one key holding the array and not a nested array.
    return Json{{"gametes", std::move(gametes)}};
}

// Each gamete as DIR/gamete-K.XKyx, its recombinant chromatids with it; false with a message when the folder
// cannot be made.
bool EcritGametes(const ResultatMeiose &Resultat, const std::string &Dossier)
{
    namespace fs = std::filesystem;
    // With an error_code, a failure to create the folder is reported through e and does not throw.
    // The returned bool is ignored because it is also false when the folder already exists.
    std::error_code e;
    fs::create_directories(Dossier, e);
    if (e || !fs::is_directory(Dossier)) {
        // Erreur is called here for its message; the caller supplies the exit status when it sees
        // false.
        Erreur(QCoreApplication::translate("caryo-cli", "« %1 » : impossible de créer ce dossier")
                   .arg(Qs(Dossier)));
        return false;
    }
    // Numbers start at 1 to match the lines printed by LigneGamete. Files of the same name are the
    // targets again on a second run, but others are not removed: 4 gametes written where 6 were
    // before leave gamete-5 and gamete-6 in place.
    for (std::size_t k = 0; k < Resultat.Gametes.size(); ++k)
        EnregistreCaryotype(*Resultat.Gametes[k].Caryotype,
                            (fs::path(Dossier) / ("gamete-" + std::to_string(k + 1) + ".XKyx")).string());
    return true;
}

} // namespace

// Settles the whole command line before opening the document, so a wrong option is reported even
// if the file cannot be read. Then it picks the parent, makes the gametes, saves them if asked and
// prints them.
int CommandeMeiosis(const Arguments &Args)
{
    if (DemandeAide(Args))
        return Aide(Usage);
    const auto erreur = [](const QString &Message) { return ErreurUsage("meiosis: " + Message, Usage); };
    LigneCommande ligne("meiosis");
    ligne.Option({"karyotype"}, true);
    ligne.Option({"formula"}, true);
    ligne.Option({"nondisjunction"}, true);
    ligne.Option({"division"}, true);
    ligne.Option({"segregation"});
    ligne.Option({"crossovers"});
    ligne.Option({"seed"}, true);
    ligne.Option({"json"});
    ligne.Option({"o", "output"}, true);
    if (!ligne.Lit(Args))
        return erreur(ligne.Message());
    if (ligne.Positionnels().size() != 1)
        return erreur(UnSeulFichier());
    const std::string document = ligne.Positionnels().front();

    // Options that cannot go together, then values that do not read.
    if (ligne.A("karyotype") && ligne.A("formula"))
        return erreur(QCoreApplication::translate(
            "caryo-cli",
            "--karyotype et --formula s'excluent : l'individu est l'un des caryotypes du document "
            "ou celui de la formule"));
    // This test and the next make the two options require each other, so below it is enough to ask
    // for --nondisjunction.
    if (ligne.A("division") && !ligne.A("nondisjunction"))
        return erreur(QCoreApplication::translate(
            "caryo-cli", "--division ne va qu'avec --nondisjunction CHR, la paire qui ne se sépare pas"));
    if (ligne.A("nondisjunction") && !ligne.A("division"))
        return erreur(QCoreApplication::translate(
            "caryo-cli",
            "--nondisjunction attend --division 1 ou 2, la division où la paire ne se sépare pas"));
    // Segregation is called with the parent alone, so a pair or crossing-over given with it would
    // be silently dropped; these two tests refuse them instead.
    if (ligne.A("segregation") && ligne.A("nondisjunction"))
        return erreur(QCoreApplication::translate(
            "caryo-cli", "--segregation et --nondisjunction s'excluent : la ségrégation d'un porteur de "
                         "translocation donne chaque sorte de gamète sans non-disjonction"));
    if (ligne.A("segregation") && ligne.A("crossovers"))
        return erreur(QCoreApplication::translate(
            "caryo-cli", "--segregation et --crossovers s'excluent : la ségrégation d'un porteur de "
                         "translocation donne chaque sorte de gamète sans crossing-over"));

    // Stays 0 when --karyotype is absent, which selects the first karyotype. With --formula it is
    // also 0, so the formula is applied to that first one.
    std::size_t index = 0;
    if (ligne.A("karyotype") && !LitEntier(ligne.Valeur("karyotype"), index))
        return erreur(QCoreApplication::translate("caryo-cli", "--karyotype attend un nombre"));
    OptionsMeiose options;
    options.CrossingOver = ligne.A("crossovers");
    // The number is read straight into the field, so the type of Graine sets the range accepted,
    // and the message has to agree with it.
    if (ligne.A("seed") && !LitEntier(ligne.Valeur("seed"), options.Graine))
        return erreur(QCoreApplication::translate("caryo-cli", "--seed attend un nombre de 0 à 4294967295"));
    if (ligne.A("nondisjunction")) {
        // Just an empty name is refused here. Whether the parent has such a pair is known later
        // and comes back as PaireAbsente.
        options.Paire = ligne.Valeur("nondisjunction");
        if (options.Paire.empty())
            return erreur(QCoreApplication::translate("caryo-cli", "--nondisjunction attend le nom d'un "
                                                                   "chromosome (« 21 », « X »)"));
        const std::string division = ligne.Valeur("division");
        if (division != "1" && division != "2")
            return erreur(QCoreApplication::translate("caryo-cli", "--division attend 1 ou 2"));
        // The test above lets through "1" and "2" alone, so anything that is not "1" is the second
        // division.
        options.Division = division == "1" ? DivisionFautive::MeioseI : DivisionFautive::MeioseII;
    }

    try {
        DonneesKyx donnees;
        OuvreFichierKyx(document, donnees, nullptr);
        const std::size_t nombre = donnees.LesCaryotypes.size();
        // Also covers a document without karyotypes: index 0 against a count of 0 is refused
        // before the list is indexed.
        if (index >= nombre)
            return Erreur(CaryotypeAbsent(document, index, nombre));

        // The parent: the formula's first cell line, the male (or the individual) of a species karyotype, or
        // the karyotype itself; each kept here for as long as the gametes share its chromosomes.
        iscn::CaryotypesFormule faits;
        std::unique_ptr<TCaryotype> derive;
        // A borrowed pointer, moved on below to the object that owns the chosen parent: donnees,
        // faits or derive.
        const TCaryotype *parent = donnees.LesCaryotypes[index].get();
        if (ligne.A("formula")) {
            const std::string formule = ligne.Valeur("formula");
            faits = iscn::CaryotypesDeFormule(formule, *parent);
            if (!faits.Valide())
                return ErreurFormule(formule, *faits.Erreur);
            // A parent made from a formula is used as it is; the species step in the other branch
            // is not applied to it.
            parent = faits.Lignes.front().Caryotype.get();
        } else if (parent->CaryoEspece) {
            // The assignment in the condition is intended: when CaryoMale gives nothing, parent
            // remains the karyotype of the species.
            if ((derive = parent->CaryoMale()))
                parent = derive.get();
        }

        // The seed and the other options go to Meiose alone, so --seed has no effect on a
        // segregation.
        const ResultatMeiose resultat =
            ligne.A("segregation") ? Segregation(*parent) : Meiose(*parent, options);
        // Erreur is dereferenced once Valide is false. The message describes the parent in use,
        // which may be the derived male and not the karyotype listed in the document.
        if (!resultat.Valide())
            return Erreur(MessageMeiose(*resultat.Erreur, document, *parent));

        // Written first: the gametes are printed only once whatever was asked is done.
        if (ligne.A("output") && !EcritGametes(resultat, ligne.Valeur("output")))
            return StatutErreur;
        if (ligne.A("json")) {
            std::cout << JsonSurUneLigne(EnJson(resultat)) << "\n";
        } else {
            // k + 1 gives each line the number of its file: "Gamète 1" is gamete-1.XKyx.
            for (std::size_t k = 0; k < resultat.Gametes.size(); ++k)
                std::cout << LigneGamete(k + 1, resultat.Gametes[k]).toStdString() << "\n";
        }
        return 0;
    } catch (const std::exception &e) {
        return ErreurSur(e, document);
    }
}

} // namespace caryo::cli
