// The main window's reaction to the sheets: menus and buttons that follow the active sheet, the
// page-fusion menu, and the drawings dropped on the tool bar or on another sheet.
#include "biology/karyotype.h"
#include "drawing/chromosome_ideogram.h"
#include "drawing/karyotype_ideogram.h"
#include "drawing/meiosis_groups.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/feuille_dessin.h"
#include "sheets/feuille_meiose.h"
#include "sheets/scroll_support.h"
#include "shell/main_window.h"
#include "shell/mnemonics.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace caryo {

// Takes the previous page's menus out of the bar. The pointers are QPointers, so a menu destroyed
// with its page reads as null and is skipped.
void TFPrinc::RetireMenusFeuille()
{
    for (QPointer<QMenu> &menu : menusFeuille_) {
        if (menu)
            menuBar()->removeAction(menu->menuAction());
        menu = nullptr;
    }
    // Gamètes leaves too, although it belongs to the window: AjusteMenuGametes puts it back after
    // the new page's menus, which keeps it last.
    menuBar()->removeAction(MGametes->menuAction());
}

// Brings the window in line with the active page; to be called after a page is opened, closed,
// activated or retitled. The order matters: MaScrollFeuille is set first because the steps below
// read it, and old menus go before new ones come.
void TFPrinc::FeuilleChange()
{
    TScrollSupport *support = Etat.MonScrollSupport;
    Etat.MaScrollFeuille = support ? support->LaFeuilleActive() : nullptr;
    TScrollFeuille *feuille = Etat.MaScrollFeuille;
    // A page titled since the last change (a document's, an import's) gets its tab name and, when another
    // page bears its title, its number.
    if (support)
        support->NommeOnglets();
    RetireMenusFeuille();
    // Before the loop below: it puts the zoom entries into the page's Affichage menu, which is
    // then no longer empty and so gets its place in the bar.
    PlaceMenuZoom();
    SuitPagePointee(feuille);
    if (feuille) {
        // The order here is the order in the bar. A missing or empty menu is skipped and its slot
        // in menusFeuille_ stays null.
        QMenu *menus[4] = {feuille->MAffichage, feuille->MOutils, feuille->MInfo, feuille->MAnnotation};
        for (int k = 0; k < 4; ++k) {
            if (menus[k] && !menus[k]->actions().isEmpty()) {
                menuBar()->addMenu(menus[k]);
                menusFeuille_[k] = menus[k];
            }
        }
        feuille->FOnMouseMove = [this](TScrollFeuille *f, Qt::MouseButtons b, Qt::KeyboardModifiers, int x,
                                       int y, TCustomLayer *) { MontrePointeur(f, b, x, y); };
        // A drawing let go from this page is passed on to RecoitMobile, which decides by the place
        // where it fell.
        feuille->FOnLacheMobile = [this](TScrollFeuille *, int X, int Y, TDessinIndep *Mobile) {
            Protege([&] { RecoitMobile(X, Y, Mobile); });
        };
        setWindowTitle(feuille->Titre);
        PInfos->setText(feuille->Titre);
        if (auto *caryo = dynamic_cast<TFeuilleCaryotype *>(feuille); caryo && caryo->Caryotype)
            caryo->AjusteMenus();
    }
    // After the page's own menus, so that Gamètes comes last, and before the mnemonics, which are
    // given to the finished bar.
    AjusteMenuGametes();
    DonneMnemoniques(menuBar());
    Invite->setVisible(!support || support->NombreFeuilles() == 0);
    AjusterBoutons();
    AjusteMenuFusionPages();
}

// The buttons that have a place for this kind of page. Being listed does not make a button
// visible: BIndividu is listed for each schema page, yet AjusterBoutons shows it only for a
// species karyotype.
std::vector<QAbstractButton *> TFPrinc::EmplacementsBoutons() const
{
    const TScrollFeuille *feuille = Etat.MaScrollFeuille;
    if (!feuille || !Etat.MonScrollSupport || Etat.MonScrollSupport->NombreFeuilles() == 0)
        return {};
    if (const auto *caryo = dynamic_cast<const TFeuilleCaryotype *>(feuille)) {
        if (caryo->TypeRep() == rcSchema)
            return {BComp, BPoubelle, BClasser, Bfemelle, Bmale, BIndividu, Bgametes, Bfusionner};
        return {BPoubelle, Bfusionner};
    }
    if (dynamic_cast<const TFeuilleDessin *>(feuille))
        return {BComp, BPoubelle};
    return {BPoubelle};
}

void TFPrinc::PlaceBoutons()
{
    ReajusteBoutons(EmplacementsBoutons());
}

void TFPrinc::AjusterBoutons()
{
    // Hidden first, since the code below sets these only for a schema page with a karyotype;
    // otherwise they would keep the state left by the previous page.
    for (QToolButton *b : {BDessin, BIndividu, Bgametes, Bmale, Bfemelle})
        b->hide();
    const bool feuilles = Etat.MonScrollSupport && Etat.MonScrollSupport->NombreFeuilles() > 0;
    BPoubelle->setVisible(feuilles);
    MFermerP->setVisible(feuilles);
    TScrollFeuille *feuille = Etat.MaScrollFeuille;
    if (feuilles && feuille) {
        auto *caryo = dynamic_cast<TFeuilleCaryotype *>(feuille);
        const bool schema = caryo && caryo->TypeRep() == rcSchema;
        // During an exercise, classifying or showing a chromosome on the comparison page (with its name)
        // would give the answer.
        const bool exercice = caryo && caryo->Exercice();
        BClasser->setVisible(schema && !exercice);
        BComp->setVisible((schema && !exercice) || dynamic_cast<TFeuilleDessin *>(feuille));
        if (schema && caryo->Caryotype) {
            const TCaryotype &k = *caryo->Caryotype;
            BIndividu->setVisible(k.CaryoEspece);
            // Offered exactly when the sheet's "des gamètes" entry is: a species karyotype of a diploid
            // species gives gametes too.
            Bgametes->setVisible(k.EspeceDiploide && (k.CaryoEspece || k.Diploide()) && !k.Comparaison);
            Bmale->setVisible(k.CaryoEspece && k.XYZW());
            // isHidden() reads the button's own flag. isVisible() would also be false while the
            // window itself is not shown yet, and the two buttons would then disagree.
            Bfemelle->setVisible(!Bmale->isHidden());
        }
    } else {
        for (QAbstractButton *b : Etat.LesBoutons)
            b->hide();
    }
    // Looked up again because the earlier caryo ends with its block; a null page gives null here.
    const auto *caryo = dynamic_cast<const TFeuilleCaryotype *>(feuille);
    MImprimerCorrection->setVisible(feuilles && caryo && caryo->Exercice());
    PlaceBoutons();
}

// Rebuilds the fusion entries from nothing. The menu and the button stay hidden unless the active
// page is a karyotype page and at least one other is open.
void TFPrinc::AjusteMenuFusionPages()
{
    MFusionnerPages->clear();
    PopupMFusionner->clear();
    MFusionnerPages->menuAction()->setVisible(false);
    Bfusionner->hide();
    TScrollSupport *support = Etat.MonScrollSupport;
    if (!support || !dynamic_cast<TFeuilleCaryotype *>(Etat.MaScrollFeuille))
        return;
    for (int i = 0; i < support->NombreFeuilles(); ++i) {
        TScrollFeuille *autre = support->Feuille(i);
        if (autre == Etat.MaScrollFeuille || !dynamic_cast<TFeuilleCaryotype *>(autre))
            continue;
        // An untitled page is named by its position counted from 1: index 2 gives « 3 ».
        const QString titre = autre->Titre.isEmpty() ? QString::number(i + 1) : autre->Titre;
        for (QMenu *menu : {MFusionnerPages, PopupMFusionner}) {
            QAction *entree = menu->addAction(titre);
            entree->setData(i);
            // The entry keeps the page's index, not the page. The index is right only until pages
            // are added, closed or moved, so FeuilleChange must follow such a change to rebuild
            // the menu.
            connect(entree, &QAction::triggered, this, [this, i] { Protege([this, i] { FusionPage(i); }); });
        }
        MFusionnerPages->menuAction()->setVisible(true);
        Bfusionner->show();
    }
}

// Handles a drawing let go at X, Y in the central widget's coordinates. A gamete or a chromosome
// dropped right of the splitter is settled first and returns; the tests on the buttons come after,
// and a drop that meets none of them does nothing.
void TFPrinc::RecoitMobile(int X, int Y, TDessinIndep *Mobile)
{
    if (!Mobile)
        return;
    TScrollSupport *support = Etat.MonScrollSupport;
    // Null when something other than a chromosome is dragged; the branches that need one test it.
    auto *chromosome = dynamic_cast<TSchChromosome *>(Mobile->ObjetRep);
    const int limite = Splitter->x() + Splitter->width();
    // A gamete let go on another page's gamete makes their zygote.
    if (const TSchGroupe *gamete = TFeuilleMeiose::Groupe(Mobile); gamete && X > limite) {
        std::vector<std::shared_ptr<const void>> gardesCible;
        const TCaryotype *cible = GameteEn(X, Y, gardesCible);
        // The active page is the one the gamete was dragged from. Its shared data goes with the
        // zygote, as do the guards of the target, since the zygote has two parents on possibly
        // different pages.
        const auto *source = dynamic_cast<const TFeuilleMeiose *>(support->LaFeuilleActive());
        if (cible && source && source->Donnees()) {
            const std::vector<std::shared_ptr<const void>> gardes{source->Donnees()};
            OuvreZygote(*support, *gamete->Gamete, gardes, *cible, gardesCible);
            FeuilleChange();
        }
        // Returns even when no gamete lay under the point, so the drop is not tried against the
        // buttons.
        return;
    }

    // Needs both a chromosome and an existing comparison page: the callers check or create them
    // first.
    auto ajouteALaComparaison = [&] {
        TFeuilleCaryotype *comp = Etat.LaFeuilleComp;
        comp->AjouteChromosome(chromosome->Chromosome, chromosome->NumeroStructure);
        comp->Afficher();
        comp->LeMobileDeplace = nullptr;
    };

    // A chromosome of an exercise would show its name on the comparison page.
    const auto *source = dynamic_cast<const TFeuilleCaryotype *>(support->LaFeuilleActive());
    const bool exercice = source && source->Exercice();
    if (chromosome && X > limite) {
        // Among the pages, only the comparison page accepts a dropped chromosome; on another one
        // the drop ends here without effect.
        if (!exercice && Etat.LaFeuilleComp && support->LaFeuilleAX(X - limite) == Etat.LaFeuilleComp)
            ajouteALaComparaison();
        return;
    }
    if (chromosome && EstSurBouton(BComp, X, Y)) {
        // The comparison page is made at the first drop on the button and reused by later ones.
        if (!Etat.LaFeuilleComp) {
            TFeuilleCaryotype *comp = support->NvFSchemaCaryo();
            comp->Comparaison = true;
            comp->Derivee = true;
            comp->Titre = QStringLiteral("Page de comparaison de chromosomes");
            Etat.LaFeuilleComp = comp;
        }
        ajouteALaComparaison();
        // A page may just have been created, so menus, buttons and fusion entries are brought up
        // to date.
        FeuilleChange();
        return;
    }
    if (EstSurBouton(BDessin, X, Y)) {
        if (!Etat.LaFeuilleDessin)
            Etat.LaFeuilleDessin = support->NvFDessin();
        TFeuilleDessin *dessin = Etat.LaFeuilleDessin;
        dessin->Titre = QStringLiteral("Feuille de Dessin");
        // The drawing page receives a copy and the original stays where it was. An object that
        // gives no copy adds nothing.
        if (auto copie = Mobile->ObjetRep ? Mobile->ObjetRep->Copie() : nullptr) {
            dessin->AjouteCopie(std::move(copie));
            dessin->LeMobileDeplace = nullptr;
            dessin->Afficher();
        }
        return;
    }
    if (EstSurBouton(BPoubelle, X, Y)) {
        TScrollFeuille *active = support->LaFeuilleActive();
        if (!active)
            return;
        // The bin acts on two pages only: the comparison page, for a chromosome, and the drawing
        // page. Elsewhere nothing is removed.
        if (active == Etat.LaFeuilleComp && chromosome) {
            TFeuilleCaryotype *comp = Etat.LaFeuilleComp;
            // Tested before the removal: with one chromosome left the page is closed instead of
            // being left empty, with two one is removed and the page stays. The dragged object is
            // forgotten before FermerP, and the return avoids touching a page that may be gone.
            if (!comp->SchemaCaryotype || comp->SchemaCaryotype->NombreChromosomes() < 2) {
                comp->LeMobileDeplace = nullptr;
                FermerP();
                return;
            }
            comp->RetireChromosome(chromosome);
            comp->LeMobileDeplace = nullptr;
            comp->Afficher();
        } else if (active == Etat.LaFeuilleDessin) {
            // Mobile is not used after this call, which may have destroyed it.
            Etat.LaFeuilleDessin->DetruitCopie(Mobile);
            Etat.LaFeuilleDessin->LeMobileDeplace = nullptr;
        } else {
            return;
        }
        active->Afficher();
    }
}

} // namespace caryo
