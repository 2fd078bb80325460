// caryo-cli formula: a karyotype formula checked against a document's karyotype and written back in ISCN
// order; its karyotypes listed as JSON, saved as a document, or drawn as their karyotype sheet draws them.
#include "biology/iscn/iscn_karyotype.h"
#include "biology/karyotype.h"
#include "biology/store.h"
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/gui_application.h"
#include "cli/json_line.h"
#include "cli/karyotype_output.h"
#include "cli/render.h"
#include "drawing/karyotype_ideogram.h"
#include "files/document/document_reader.h"
#include "files/saving/document_saving.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/scroll_support.h"
#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <nlohmann/json.hpp>

#include <charconv>
#include <clocale>
#include <iostream>
#include <optional>

namespace caryo::cli {

namespace {

// Checks a formula against one karyotype of a document and prints it normalised, as text or JSON,
// after saving or drawing the result if asked. CommandeFormula settles the options and the kind of
// output before it opens the document. The karyotypes made from the formula belong to the result
// it keeps, and both the saving and DessineCaryotype borrow them from there. Standard output comes
// last, so a refused formula or a failed output prints no result.
constexpr const char *Usage = QT_TRANSLATE_NOOP(
    "caryo-cli",
    "usage: caryo-cli formula FORMULE --on DOC.XKyx [--karyotype N] [--json]\n"
    "                         [-o OUT.XKyx|OUT.png|OUT.svg|OUT.pdf] [--rows]\n"
    "  Vérifie une formule de caryotype écrite en notation ISCN (« 47,XY,+21 », « 46,XY,t(9;22)(q34;q11.2) "
    "»,\n"
    "  « mos 45,X[6]/46,XX[14] ») sur le caryotype N de DOC (à partir de 0, dans l'ordre où « info » les\n"
    "  liste ; 0) et écrit sur une ligne la formule normalisée. Une formule refusée est dite sur la sortie\n"
    "  d'erreur, avec la proposition de correction s'il y en a une et la formule soulignée à l'endroit de "
    "la\n"
    "  faute ; rien n'est alors écrit.\n"
    "  --json  un seul objet JSON au lieu de la formule : {\"formule\": \"...\", \"lignes\": [{\"cellules\": "
    "...,\n"
    "          \"nombre\": ..., \"chromosomes\": [{\"nom\": ..., \"anneau\": ..., \"bandes\": [...]}]}]}, "
    "une "
    "entrée\n"
    "          par lignée cellulaire (« cellules » : le nombre entre crochets, ou null), ses chromosomes "
    "dans "
    "l'ordre\n"
    "          classé, nommés comme la formule les nomme (« der(22) »), leurs bandes de haut en bas "
    "(« 9q34 »).\n"
    "  -o OUT.XKyx  écrit un document qui tient le caryotype de la formule, un par lignée d'une mosaïque.\n"
    "  -o OUT.png|OUT.jpg|OUT.svg|OUT.pdf  dessine le caryotype classé de la première lignée comme sa "
    "feuille\n"
    "          le montre dans une fenêtre de 1280 x 800 ; --rows le range en rangées (les groupes A à G "
    "d'un\n"
    "          caryotype humain).\n");

// Builds one entry per cell line, in the formula's order. ordered_json keeps keys as inserted, so
// "formule" stays ahead of "lignes"; a plain json object would sort its keys.
nlohmann::ordered_json EnJson(const iscn::CaryotypesFormule &Faits)
{
    using Json = nlohmann::ordered_json;
    // Made an array explicitly: a default Json value is null, and would be written as null rather
    // than [] if there were no line.
    Json lignes = Json::array();
    for (const iscn::LigneDeFormule &ligne : Faits.Lignes)
        lignes.push_back(LigneJson(*ligne.Caryotype, ligne.Cellules));
    return Json{{"formule", Faits.Normalisee}, {"lignes", std::move(lignes)}};
}

// The karyotype shown on a karyotype sheet of a window drawn offscreen, classified as the "Classer" button
// classifies it, in rows or in one row, and that sheet's picture written: the formula and whatever else the
// sheet writes under its drawings come with it.
int DessineCaryotype(TCaryotype &Caryotype, const SortieImage &Sortie, bool Rangees)
{
    // Must exist before any widget and outlive them; declared first, it is destroyed after the
    // window.
    const auto application = ApplicationGraphique(true);
    // Made before the application, the user's decimal separator is set again after it.
    std::setlocale(LC_NUMERIC, "");

    TFPrinc fenetre;
    fenetre.resize(1280, 800);
    fenetre.show();
    // Handles the events that showing the window has queued, so that its layout is up to date
    // before the sheet is added.
    QApplication::processEvents();
    TScrollSupport &support = *fenetre.Etat.MonScrollSupport;
    TFeuilleCaryotype *feuille = support.NvFSchemaCaryo();
    // The sheet gets a pointer to the caller's karyotype, which must therefore remain alive until
    // this function returns.
    feuille->Caryotype = &Caryotype;
    feuille->Titre = QString::fromStdString(Caryotype.Nom);
    feuille->SchemaCaryotype->AjusteSur(&Caryotype);
    feuille->SchemaCaryotype->SetClasses(true);
    // The sheet is set up fully before it is shown: karyotype, classing, then the choice of rows
    // or a single row, which is made by checking the sheet's own menu action.
    feuille->SchemaCaryotype->ConserverChromosomesXY = true;
    (Rangees ? feuille->MRangees : feuille->MUneLigne)->setChecked(true);
    feuille->AjusteMenus();
    feuille->Afficher();
    support.Affiche(feuille);
    // Lets the events queued by showing the sheet run before its picture is taken.
    QApplication::processEvents();
    return EcritRendu(feuille->Image(), Sortie, Caryotype.Nom);
}

} // namespace

// Wrong options give StatutUsage with the usage text; a document, index or output that fails gives
// an error status without it.
int CommandeFormula(const Arguments &Args)
{
    if (DemandeAide(Args))
        return Aide(Usage);
    const auto erreur = [](const QString &Message) { return ErreurUsage("formula: " + Message, Usage); };
    LigneCommande ligne("formula");
    ligne.Option({"o", "output"}, true);
    ligne.Option({"on"}, true);
    ligne.Option({"karyotype"}, true);
    ligne.Option({"json"});
    ligne.Option({"rows"});
    if (!ligne.Lit(Args))
        return erreur(ligne.Message());
    if (ligne.Positionnels().size() != 1)
        return erreur(QCoreApplication::translate("caryo-cli", "une formule et une seule est attendue"));
    if (!ligne.A("on"))
        return erreur(QCoreApplication::translate(
            "caryo-cli", "il manque --on DOC.XKyx, le document du caryotype sur lequel vérifier la formule"));
    const std::string formule = ligne.Positionnels().front();
    const std::string document = ligne.Valeur("on");

    std::size_t index = 0;
    if (ligne.A("karyotype")) {
        const std::string texte = ligne.Valeur("karyotype");
        // from_chars stops at the first character it cannot use, so the end is compared too: "2"
        // gives 2, while "2x" stops after one character and is refused. "-1" is refused because
        // index is unsigned, and a number too large for it sets faute.
        const auto [fin, faute] = std::from_chars(texte.data(), texte.data() + texte.size(), index);
        if (texte.empty() || faute != std::errc() || fin != texte.data() + texte.size())
            return erreur(QCoreApplication::translate("caryo-cli", "--karyotype attend un nombre"));
    }

    // What -o names: a document, a picture, or nothing.
    const std::optional<std::string> sortie =
        ligne.A("output") ? std::optional(ligne.Valeur("output")) : std::nullopt;
    // From here there are three cases: a document, a picture whose format the name gives, or no
    // file. A name that fits neither kind is refused before anything is read.
    const bool versDocument = sortie && EstDocumentKyx(*sortie);
    SortieImage image;
    if (sortie && !versDocument) {
        const std::optional<FormatImage> format = FormatDuNom(QString::fromStdString(*sortie));
        if (!format)
            return erreur(QCoreApplication::translate(
                "caryo-cli", "OUT doit finir par .XKyx, .png, .jpg, .jpeg, .svg ou .pdf"));
        image.Fichier = *sortie;
        image.Format = *format;
    }
    // Rows are a choice of the drawing, so the option is refused for a document or without -o
    // rather than silently ignored.
    if (ligne.A("rows") && (!sortie || versDocument))
        return erreur(QCoreApplication::translate("caryo-cli", "--rows ne va qu'avec le dessin, -o OUT.png, "
                                                               "OUT.svg ou OUT.pdf"));

    try {
        DonneesKyx donnees;
        OuvreFichierKyx(document, donnees, nullptr);
        // Counted from 0, so an index equal to the number of karyotypes is already out of range;
        // in an empty document even the default 0 is refused.
        if (index >= donnees.LesCaryotypes.size())
            return Erreur(CaryotypeAbsent(document, index, donnees.LesCaryotypes.size()));
        iscn::CaryotypesFormule faits = iscn::CaryotypesDeFormule(formule, *donnees.LesCaryotypes[index]);
        // Returns before the output branches, so a refused formula creates no file.
        if (!faits.Valide())
            return ErreurFormule(formule, *faits.Erreur);

        // Written first: the formula goes out only once whatever was asked is done.
        if (versDocument) {
            // Borrowed pointers, one per cell line: faits still owns the karyotypes and must live
            // through the saving. "mos 45,X[6]/46,XX[14]" has two lines and so saves two
            // karyotypes.
            std::vector<const TCaryotype *> caryotypes;
            for (const iscn::LigneDeFormule &l : faits.Lignes)
                caryotypes.push_back(l.Caryotype.get());
            EnregistreCaryotypes(caryotypes, *sortie);
        } else if (sortie) {
            // Only the first cell line is drawn, whereas the JSON and the saved document cover
            // them all. A failed drawing returns here, before the formula is printed.
            if (const int statut = DessineCaryotype(*faits.Lignes.front().Caryotype, image, ligne.A("rows")))
                return statut;
        }
        if (ligne.A("json"))
            std::cout << JsonSurUneLigne(EnJson(faits)) << "\n";
        else
            std::cout << faits.Normalisee << "\n";
        return 0;
    } catch (const std::exception &e) {
        return ErreurSur(e, document);
    }
}

} // namespace caryo::cli
