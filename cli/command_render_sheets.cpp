// render DOC.XKyx -o OUT: the pictures of the sheets that opening the document gives in Caryo, painted by
// the very sheets of the program, offscreen, in any format.
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/gui_application.h"
#include "cli/render.h"
#include "sheets/scroll_feuille.h"
#include "sheets/scroll_support.h"
#include "shell/main_window.h"

#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace caryo::cli {

namespace {

// OUT for a single sheet; OUT-1, OUT-2 … before the extension when there are several.
std::string NomImage(const std::string &Sortie, int I, int N)
{
    if (N == 1)
        return Sortie;
    const std::filesystem::path chemin(Sortie);
    return (chemin.parent_path() /
            (chemin.stem().string() + "-" + std::to_string(I + 1) + chemin.extension().string()))
        .string();
}

} // namespace

int RenderFeuilles(const std::string &Document, const SortieImage &Sortie, int Largeur, int Hauteur)
{
    const auto application = ApplicationGraphique(true);
    std::setlocale(LC_NUMERIC, "");

    TFPrinc fenetre;
    fenetre.resize(Largeur, Hauteur);
    fenetre.show();
    QApplication::processEvents();
    try {
        fenetre.OuvreDocument(QString::fromStdString(Document));
    } catch (const std::exception &e) {
        return ErreurSur(e, Document);
    }
    TScrollSupport &support = *fenetre.Etat.MonScrollSupport;
    const int n = support.NombreFeuilles();
    if (n == 0)
        return Erreur(
            QCoreApplication::translate("caryo-cli", "« %1 » : son ouverture ne donne aucune feuille")
                .arg(Qs(Document)));
    for (int i = 0; i < n; ++i) {
        TScrollFeuille *feuille = support.Feuille(i);
        support.Affiche(feuille);
        QApplication::processEvents();
        SortieImage sortie = Sortie;
        sortie.Fichier = NomImage(Sortie.Fichier, i, n);
        if (const int statut = EcritRendu(feuille->Image(), sortie, feuille->Titre.toStdString()))
            return statut;
        const std::string &fichier = sortie.Fichier;
        std::printf("%s\t%s\n", fichier.c_str(), feuille->Titre.toStdString().c_str());
    }
    return 0;
}

} // namespace caryo::cli
