/*
 * Compares what the main window remembers and shows with the pages in its strip, and words the
 * first mismatch as a French sentence. An empty text means agreement, in the helpers as in the
 * entry point, so the checks chain by testing for emptiness. References to pages are tested first,
 * because the later checks read through the active page's pointer. The expected buttons and menus
 * are worked out afresh from the active page's type and state, then compared with the widgets.
 */
#include "invariants.h"

#include "biology/karyotype.h"
#include "drawing/bitmap32.h"
#include "sheets/feuille_carte_geo.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/feuille_dessin.h"
#include "sheets/formula_exercise.h"
#include "sheets/layered_image_widget.h"
#include "sheets/scroll_support.h"
#include "shell/main_window.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace caryo::singe {

namespace {

// Compares addresses only and never reads through the pointer, so it can be asked about a page
// that may already be destroyed. A null pointer is found in no strip; callers test for null first
// where null is allowed.
bool Parmi(const TScrollSupport &Support, const TScrollFeuille *Feuille)
{
    for (const auto &f : Support.LesFeuilles)
        if (f.get() == Feuille)
            return true;
    return false;
}

// Like the search for a page, this compares addresses without reading the drawing, which may be
// gone already.
bool MobileDe(const TScrollFeuille &Feuille, const TDessinIndep *Mobile)
{
    return std::any_of(Feuille.LesMobiles.begin(), Feuille.LesMobiles.end(),
                       [Mobile](const auto &m) { return m.get() == Mobile; });
}

// The message names the state found, the opposite of the one expected: a button that should show
// but does not is reported as "caché". isVisible() is also false when a parent is hidden, so the
// window must be shown for this to mean anything.
QString Visibilite(const QWidget *Bouton, bool Attendue)
{
    if (Bouton->isVisible() == Attendue)
        return {};
    return QStringLiteral("le bouton %1 est %2")
        .arg(Bouton->objectName(), Attendue ? QStringLiteral("caché") : QStringLiteral("montré"));
}

// The active page's membership comes first, since the other checks dereference it. The window's
// own copy of that pointer must equal it, both being null when no page is active.
QString Pages(const TFPrinc &Fenetre)
{
    const TScrollSupport &support = *Fenetre.Etat.MonScrollSupport;
    const TScrollFeuille *active = support.LaFeuilleActive();
    if (active && !Parmi(support, active))
        return QStringLiteral("la page active n'est plus dans la bande");
    if (Fenetre.Etat.MaScrollFeuille != active)
        return QStringLiteral("la fenêtre ne suit pas la page active");
    // Pages the window keeps a direct pointer to. Null means there is none and passes; any other
    // value must still be in the strip.
    const std::pair<const TScrollFeuille *, const char *> uniques[] = {
        {Fenetre.Etat.LaFeuilleComp, "de comparaison"},
        {Fenetre.Etat.LaFeuilleDessin, "de dessin"},
        {Fenetre.Etat.LaCarteGeo, "de la carte du monde"}};
    for (const auto &[page, nom] : uniques)
        if (page && !Parmi(support, page))
            return QStringLiteral("la page %1 retenue par la fenêtre a été fermée").arg(QLatin1String(nom));
    for (int i = 0; i < support.NombreFeuilles(); ++i) {
        const TScrollFeuille &f = *support.Feuille(i);
        // Numero counts from 0, like the index, and this message prints it that way, while the two
        // below count from 1: index 2 is page 2 here and page 3 there.
        if (f.Numero != i)
            return QStringLiteral("la page %1 porte le numéro %2").arg(i).arg(f.Numero);
        if (f.LeMobileDeplace && !MobileDe(f, f.LeMobileDeplace))
            return QStringLiteral("la page %1 retient un dessin déplacé qui n'est plus le sien").arg(i + 1);
        if (f.LeMobileSurvole && !MobileDe(f, f.LeMobileSurvole))
            return QStringLiteral("la page %1 retient un dessin survolé qui n'est plus le sien").arg(i + 1);
    }
    return {};
}

QString Peinture(const TScrollFeuille &Feuille)
{
    const std::unique_ptr<TBitmap32> image = Feuille.BitmapCopie32();
    if (!image)
        return QStringLiteral("l'image de la page active n'a pas sa taille");
    // During an exercise the picture is the worksheet: its head over the drawings, whole, and what the
    // exercise adds under them (the places of the karyogram, the line to write the formula on).
    const auto *caryo = dynamic_cast<const TFeuilleCaryotype *>(&Feuille);
    // A formula exercise counts only until it is solved; after that the page is held to its
    // ordinary picture size again.
    const bool fiche =
        caryo && (caryo->Exercice() || (caryo->ExerciceDeFormule() && !caryo->ExerciceDeFormule()->Resolu()));
    if (fiche) {
        // A lower bound, not an exact size: drawings of 800 × 600 under a head 50 high need at
        // least 800 × 650, and a larger picture passes.
        const QSize dessin = caryo->TailleDessin() + QSize(0, caryo->DecalageFiche().y());
        if (image->Width() < dessin.width() || image->Height() < dessin.height())
            return QStringLiteral("la fiche de l'exercice ne tient pas ses dessins");
    } else if (const QSize taille = Feuille.TaillePhoto();
               image->Width() != taille.width() || image->Height() != taille.height()) {
        // Pictures are at real size whatever the zoom.
        return QStringLiteral("l'image de la page active n'a pas sa taille");
    }
    // What the screen shows of the page paints as the screen asks it to (the whole page, which may be many
    // screens large, would cost more than the step it checks).
    const QRect vu = Feuille.Dessin->visibleRegion().boundingRect();
    // With nothing visible, grab() would return a null pixmap and be taken for a fault, so the
    // test is skipped.
    if (!vu.isEmpty() && Feuille.Dessin->grab(vu).isNull())
        return QStringLiteral("la page active ne se peint pas");
    return {};
}

QString Boutons(const TFPrinc &Fenetre)
{
    const TScrollSupport &support = *Fenetre.Etat.MonScrollSupport;
    const TScrollFeuille *active = support.LaFeuilleActive();
    const bool pages = support.NombreFeuilles() > 0;
    QString faute = Visibilite(Fenetre.BPoubelle, pages);
    if (!faute.isEmpty())
        return faute;
    if (Fenetre.MFermerP->isVisible() != pages)
        return QStringLiteral("« Fermer la page » ne suit pas les pages ouvertes");
    // The cast of a null page gives null, so with no active page every button below that depends
    // on the page is expected hidden.
    const auto *caryo = dynamic_cast<const TFeuilleCaryotype *>(active);
    // An exercise takes away the buttons that would give its answer.
    const bool ideogrammes = caryo && caryo->TypeRep() == rcSchema;
    const bool schema = ideogrammes && !caryo->Exercice();
    for (const auto &[bouton, attendu] : std::initializer_list<std::pair<const QWidget *, bool>>{
             {Fenetre.BClasser, schema},
             {Fenetre.BComp, schema || dynamic_cast<const TFeuilleDessin *>(active)}}) {
        if (faute = Visibilite(bouton, attendu); !faute.isEmpty())
            return faute;
    }
    // The derivation buttons offer what the page's "Caryotype" menu offers, but gametes of a comparison.
    const bool derive = ideogrammes && caryo->Caryotype;
    // A null entry means the button must be hidden; otherwise the button follows its entry's own
    // visibility.
    for (const auto &[bouton, entree] : std::initializer_list<std::pair<const QWidget *, const QAction *>>{
             {Fenetre.Bmale, derive ? caryo->MMale : nullptr},
             {Fenetre.Bfemelle, derive ? caryo->MFemelle : nullptr},
             {Fenetre.BIndividu, derive ? caryo->MIndividu : nullptr},
             {Fenetre.Bgametes, derive && !caryo->Caryotype->Comparaison ? caryo->MGametes : nullptr}}) {
        if (faute = Visibilite(bouton, entree && entree->isVisible()); !faute.isEmpty())
            return faute;
    }
    // Fusion is offered with another karyotype page to fuse.
    bool autreCaryotype = false;
    // The active page is left out of the search, so fusion needs at least two karyotype pages, one
    // of them active.
    for (const auto &f : support.LesFeuilles)
        autreCaryotype =
            autreCaryotype || (f.get() != active && dynamic_cast<const TFeuilleCaryotype *>(f.get()));
    if (faute = Visibilite(Fenetre.Bfusionner, caryo && autreCaryotype); !faute.isEmpty())
        return faute;
    // Stacked, the buttons shown never cover one another.
    std::vector<QRect> places;
    for (const QAbstractButton *b : Fenetre.Etat.LesBoutons)
        if (b->isVisible()) {
            // Touching edges do not intersect: a button 24 high at y = 0 covers rows 0 to 23, so
            // one at y = 24 passes and one at y = 23 fails.
            for (const QRect &r : places)
                if (r.intersects(b->geometry()))
                    return QStringLiteral("le bouton %1 en couvre un autre").arg(b->objectName());
            places.push_back(b->geometry());
        }
    return {};
}

// Compares two sets in both directions: the menus the active page should bring, and those in the
// bar that are not the window's own. The order of the menus is not tested. Empty menus of the page
// are not expected in the bar.
QString Menus(TFPrinc &Fenetre)
{
    const TScrollFeuille *active = Fenetre.Etat.MonScrollSupport->LaFeuilleActive();
    std::vector<const QMenu *> siens;
    if (active)
        for (const QMenu *m : {active->MAffichage, active->MOutils, active->MInfo, active->MAnnotation})
            if (m && !m->actions().isEmpty())
                siens.push_back(m);
    // The window's « Gamètes » menu stands in the bar exactly when the page offers gametes, as its button.
    bool gametes = false;
    std::vector<const QMenu *> barre;
    for (const QAction *a : Fenetre.menuBar()->actions()) {
        gametes |= a->menu() == Fenetre.MGametes;
        if (a->menu() && a->menu() != Fenetre.MFichier && a->menu() != Fenetre.MEdition &&
            a->menu() != Fenetre.MGametes)
            barre.push_back(a->menu());
    }
    if (gametes != !Fenetre.Bgametes->isHidden())
        return gametes ? QStringLiteral("le menu « Gamètes » reste sur une page qui ne donne pas de gamètes")
                       : QStringLiteral("le menu « Gamètes » manque à une page qui donne des gamètes");
    // This direction finds a menu left behind by another page; the loop after it finds one the
    // active page failed to add.
    for (const QMenu *m : barre)
        if (std::find(siens.begin(), siens.end(), m) == siens.end())
            return QStringLiteral("le menu « %1 » d'une autre page est dans la barre").arg(m->title());
    for (const QMenu *m : siens)
        if (std::find(barre.begin(), barre.end(), m) == barre.end())
            return QStringLiteral("le menu « %1 » de la page active manque à la barre").arg(m->title());
    return {};
}

} // namespace

QString VerifieFenetre(TFPrinc &Fenetre)
{
    QString faute = Pages(Fenetre);
    if (faute.isEmpty())
        faute = Boutons(Fenetre);
    if (faute.isEmpty())
        faute = Menus(Fenetre);
    // With no page open there is nothing to paint, and the earlier checks alone decide.
    if (faute.isEmpty())
        if (const TScrollFeuille *active = Fenetre.Etat.MonScrollSupport->LaFeuilleActive())
            faute = Peinture(*active);
    return faute;
}

} // namespace caryo::singe
