/*
 * Runs a sheet showing one karyotype, either as chromosome drawings carried by mobiles or as
 * genetic maps painted on the background. FTypeRep selects the view, and ObjetRep, a plain
 * pointer, must follow whichever drawing object is shown. Imports and derived karyotypes fill the
 * drawings, AjusteMenus then matches the menus to the karyotype, and Afficher rebuilds the picture
 * from the check marks and stored sizes. Menu clicks mostly change a setting and call Afficher
 * again. Mobiles, exercise and drawings refer to one another, so replacing or freeing one follows
 * a fixed order: exercise, mobiles, drawing, then karyotype.
 */
#include "sheets/feuille_caryotype.h"

#include "biology/chromosome.h"
#include "biology/karyotype.h"
#include "biology/store.h"
#include "drawing/band_legend.h"
#include "drawing/bitmap32.h"
#include "drawing/chromosome_map.h"
#include "drawing/classing_exercise.h"
#include "drawing/karyogram_label.h"
#include "drawing/karyotype_ideogram.h"
#include "drawing/karyotype_maps.h"
#include "files/imports/band_table.h"
#include "files/imports/genetic_map_import.h"
#include "sheets/choix_chromosomes_dialog.h"
#include "sheets/feuille_dotplot.h"
#include "sheets/formula_exercise.h"
#include "sheets/formula_exercise_line.h"
#include "sheets/layered_image_widget.h"
#include "sheets/scroll_support.h"

#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <random>

namespace caryo {

TFeuilleCaryotype::TFeuilleCaryotype(TScrollSupport *AOwner) : TScrollFeuille(AOwner)
{
    SorteFenetre = sfCaryo;
    SchemaCaryotype = std::make_unique<TSchCaryotype>();
    FTypeRep = rcSchema;
    CarteCaryotype = std::make_unique<TCarteCaryotype>();
    // ObjetRep does not own the drawing. Each place below that replaces or frees the drawing shown
    // has to reassign it, or it would keep pointing at freed memory.
    ObjetRep = SchemaCaryotype.get();
    Bitmap().BeginUpdate();
    Bitmap().Clear(0xFFFFFFFF);
    FLargeurMini = AOwner->PanelFond->width();
    Bitmap().EndUpdate();
    FLargeurChromatide = 18;
    HauteurMaxChromatide = 400;
    ConstruitMenus();
    ConstruitMenusExercice();
    CouleurRef = 0xFFFF0000;
    RecadrageAuto = true;
    Cadre(true);
    NumRef = 0;
    FMargeHaut = FMargeBas = FMargeGauche = FMargeDroite = 10;
}

TFeuilleCaryotype::~TFeuilleCaryotype()
{
    // The mobiles show the karyotype drawing's chromosomes: they go first, then the drawings, which refer
    // to the karyotype, then the karyotype if it is this page's own. The exercise refers to the drawing.
    // The lines over the sheet follow the strip, which may move while the sheet goes: they go first.
    delete consigne_;
    consigne_ = nullptr;
    delete ligneFormule_;
    ligneFormule_ = nullptr;
    PanelChoix = nullptr;
    // The exercise goes while the drawing it refers to still exists. Left to the automatic
    // destruction of the members, it would outlive the explicit resets below.
    exercice_.reset();
    RazMobiles();
    SchemaCaryotype.reset();
    CarteCaryotype.reset();
    caryotypePropre_.reset();
}

// Builds the display and tools entries once. Visibility is not decided here but in AjusteMenus,
// and the display methods read the check marks directly, so these actions are themselves the
// stored settings for chromatids, layout, colour, size and key.
void TFeuilleCaryotype::ConstruitMenus()
{
    // Makes a checkable entry only; the exclusive choice comes from the QActionGroup each caller
    // adds it to. The initial checks set the defaults: one chromatid, one row, rainbow colours,
    // reduced size.
    auto radio = [this](QMenu *menu, const QString &titre, bool coche) {
        QAction *a = menu->addAction(titre);
        a->setCheckable(true);
        a->setChecked(coche);
        return a;
    };

    MSchemaCarte = MAffichage->addAction(QStringLiteral("Carte"));
    // Fond is the context object of the connections, so Qt drops them when Fond is destroyed and
    // the captured page pointer is no longer used through them.
    QObject::connect(MSchemaCarte, &QAction::triggered, Fond, [this] { MSchemaCarteClick(); });
    MCadrage = MAffichage->addAction(QStringLiteral("Recadrer"));
    QObject::connect(MCadrage, &QAction::triggered, Fond, [this] { CadrageClick(); });

    MCaryotype = MAffichage->addMenu(QStringLiteral("Caryotype"));
    MGametes = MCaryotype->addAction(QStringLiteral("des gamètes"));
    // The data of these four entries are the tags that EntreeCaryotype maps back to actions. Tags
    // 1 to 3 are also the cases of CaryotypeClick, while the gametes, tag 0, have their own
    // handler because one click may open two sheets.
    MGametes->setData(0);
    QObject::connect(MGametes, &QAction::triggered, Fond, [this] { CaryoGametesClick(); });
    MMale = MCaryotype->addAction(QStringLiteral("d'un mâle"));
    MMale->setData(1);
    MFemelle = MCaryotype->addAction(QStringLiteral("d'une femelle"));
    MFemelle->setData(2);
    MIndividu = MCaryotype->addAction(QStringLiteral("d'un individu"));
    MIndividu->setData(3);
    for (QAction *a : {MMale, MFemelle, MIndividu})
        QObject::connect(a, &QAction::triggered, Fond, [this, a] { CaryotypeClick(a->data().toInt()); });

    MNbChromatides = MAffichage->addMenu(QStringLiteral("Nombre de Chromatides"));
    // A QActionGroup is exclusive by default: checking one entry unchecks the other, so testing a
    // single action of the pair is enough elsewhere.
    auto *groupeChromatides = new QActionGroup(MNbChromatides);
    MDeuxChromatides = radio(MNbChromatides, QStringLiteral("deux"), false);
    MUneChromatide = radio(MNbChromatides, QStringLiteral("une"), true);
    for (QAction *a : {MDeuxChromatides, MUneChromatide}) {
        groupeChromatides->addAction(a);
        QObject::connect(a, &QAction::triggered, Fond, [this, a] { AffichageClick(a); });
    }

    MDisposition = MAffichage->addMenu(QStringLiteral("Disposition"));
    auto *groupeDispositions = new QActionGroup(MDisposition);
    MUneLigne = radio(MDisposition, QStringLiteral("en une ligne"), true);
    MRangees = radio(MDisposition, QStringLiteral("en rangées"), false);
    for (QAction *a : {MUneLigne, MRangees}) {
        groupeDispositions->addAction(a);
        QObject::connect(a, &QAction::triggered, Fond, [this, a] { AffichageClick(a); });
    }
    MLegende = MAffichage->addAction(QStringLiteral("Légende des bandes"));
    MLegende->setCheckable(true);
    // Qt has already toggled the check mark when triggered is emitted, so a plain redisplay sees
    // the new state.
    QObject::connect(MLegende, &QAction::triggered, Fond, [this] { Afficher(); });

    MAffichage->addSeparator();
    MChoixComplets = MAffichage->addAction(QStringLiteral("Choix complets"));
    QObject::connect(MChoixComplets, &QAction::triggered, Fond, [this] { ChoixCompletsClick(); });

    MCouleur = MAffichage->addMenu(QStringLiteral("couleur"));
    auto *groupeCouleurs = new QActionGroup(MCouleur);
    MArcEnCiel = radio(MCouleur, QStringLiteral("arc en ciel"), true);
    MUniforme = radio(MCouleur, QStringLiteral("uniforme"), false);
    MNB = radio(MCouleur, QStringLiteral("noir et blanc"), false);
    for (QAction *a : {MArcEnCiel, MUniforme, MNB}) {
        groupeCouleurs->addAction(a);
        QObject::connect(a, &QAction::triggered, Fond, [this, a] { AffichageClick(a); });
    }

    MTaille = MAffichage->addMenu(QStringLiteral("Taille"));
    auto *groupeTailles = new QActionGroup(MTaille);
    MReduite = radio(MTaille, QStringLiteral("réduite"), true);
    MDeveloppee = radio(MTaille, QStringLiteral("développée"), false);
    groupeTailles->addAction(MReduite);
    groupeTailles->addAction(MDeveloppee);
    QObject::connect(MReduite, &QAction::triggered, Fond, [this] { AffichageClickR(MReduite); });
    QObject::connect(MDeveloppee, &QAction::triggered, Fond, [this] { AffichageClick(MDeveloppee); });

    MRefSuiv = MAffichage->addAction(QStringLiteral("Chromosome suivant comme référence"));
    QObject::connect(MRefSuiv, &QAction::triggered, Fond, [this] { RefSuivClick(); });

    MDotPlot = MOutils->addAction(QStringLiteral("DotPlot"));
    QObject::connect(MDotPlot, &QAction::triggered, Fond, [this] { DotPlotClick(); });
}

QAction *TFeuilleCaryotype::EntreeCaryotype(int Tag) const
{
    switch (Tag) {
    case 0:
        return MGametes;
    case 1:
        return MMale;
    case 2:
        return MFemelle;
    case 3:
        return MIndividu;
    default:
        return nullptr;
    }
}

// Changes view only when the target has at least one chromosome; otherwise the call returns
// without a message and the current view stays. rcPhoto is always refused. FTypeRep is set before
// the menus and the display are refreshed, since both read it.
void TFeuilleCaryotype::SetTypeRep(TRepCaryo Value)
{
    if (Value == FTypeRep)
        return;
    if (Value == rcSchema && !(SchemaCaryotype && SchemaCaryotype->NombreChromosomes() > 0))
        return;
    if (Value == rcCarte && !(CarteCaryotype && CarteCaryotype->NombreChromosomes() > 0))
        return;
    if (Value == rcPhoto)
        return;
    FTypeRep = Value;
    // The drawing framed and saved is the one shown.
    ObjetRep = FTypeRep == rcCarte ? static_cast<TObjKyx *>(CarteCaryotype.get()) : SchemaCaryotype.get();
    AjusteMenus();
    Afficher();
    // What the window offers depends on the representation: announce the change as a change of sheet.
    if (FParent && FParent->LaFeuilleActive() == this)
        FParent->SetLaFeuilleActive(this);
}

// Sets visibility from the view, the karyotype and the content of both drawings. It must run again
// whenever one of these changes, as after an import or a derivation. It accepts a null Caryotype,
// which hides the four derivation entries.
void TFeuilleCaryotype::AjusteMenus()
{
    const TRepCaryo r = FTypeRep;
    const bool schema = r == rcSchema, carte = r == rcCarte;
    MCadrage->setVisible(!DernierePage());
    for (QAction *a :
         {MDotPlot, MCouleur->menuAction(), MTaille->menuAction(), MRefSuiv, MOutils->menuAction()})
        a->setVisible(carte);
    MNbChromatides->menuAction()->setVisible(schema);
    MCaryotype->menuAction()->setVisible(schema);
    MDisposition->menuAction()->setVisible(schema);
    MLegende->setVisible(schema);
    // Switching makes sense only if both drawings hold chromosomes, the same condition SetTypeRep
    // checks. The caption names the view the click leads to, not the current one.
    const bool deuxVues = SchemaCaryotype && SchemaCaryotype->NombreChromosomes() > 0 && CarteCaryotype &&
                          CarteCaryotype->NombreChromosomes() > 0;
    MSchemaCarte->setVisible(deuxVues);
    MSchemaCarte->setText(schema ? QStringLiteral("Carte") : QStringLiteral("Schéma"));
    const TCaryotype *k = Caryotype;
    // Male and female need a species karyotype for which XYZW() holds; the individual needs only
    // the species karyotype.
    const bool male = schema && k && k->CaryoEspece && k->XYZW();
    MMale->setVisible(male);
    MFemelle->setVisible(male);
    MIndividu->setVisible(schema && k && k->CaryoEspece);
    // Gametes are offered for a diploid species, from its species karyotype or from another
    // karyotype that is itself diploid.
    MGametes->setVisible(schema && k && k->EspeceDiploide && (k->CaryoEspece || k->Diploide()));
    AjusteMenusExercice();
}

void TFeuilleCaryotype::Afficher()
{
    if (FTypeRep == rcSchema)
        AfficherSchema();
    else if (FTypeRep == rcCarte)
        AfficherCarte();
    // AfficherSchema uses the information line to report its progress, so the title of the active
    // sheet, which may not be this one, is put back at the end.
    if (TScrollFeuille *active = FParent->LaFeuilleActive())
        AfficheInfos(active->Titre);
}

// Rebuilds the mobiles from scratch at each display: settings are copied to the drawing, sizes
// computed, one mobile made per chromosome, then places given. The key, the formula and the
// exercise frames come after, because they depend on where the drawings stand.
void TFeuilleCaryotype::AfficherSchema()
{
    TSchCaryotype *schema = Schema();
    // With nothing to draw, the stored formula is emptied and the rest of the display is left as
    // it is.
    if (!schema || schema->NombreChromosomes() == 0) {
        formule_.clear();
        return;
    }
    schema->DeuxChromatides = MDeuxChromatides->isChecked();
    schema->LargeurChromatide = FLargeurChromatide;
    schema->HauteurMaxChromatide = HauteurMaxChromatide;
    schema->RepartitDimensionsChromosomes();
    // The mobiles go before the labels, since some of them show the label drawings that the next
    // line frees.
    RazMobiles();
    etiquettes_.clear();
    const bool rangees = EnRangees();
    const int n = schema->NombreChromosomes();
    for (int i = 0; i < n; ++i) {
        AfficheInfos(QString::number(i) + QStringLiteral(" - ") + Titre);
        AjouteMobile(schema->LeChromosome(i));
    }
    // The widths of the chromosomes once evaluated: the sizing above may leave the stored ones stale (a
    // width equal to the chromatid width is not stored), which would crowd the row at the first display.
    // The step is the widest drawing's, since a long name widens its chromosome; a ring takes its own.
    const int w = schema->LargeurCase();
    if (rangees) {
        PlaceEnRangees(w);
    } else {
        // Places are computed first, because the sheet must have its final width before it is
        // cleared and the mobiles are drawn. With w = 40, a margin of 10 and a gap of 5, a ring 60
        // wide stands at 10, the next chromosome at 10 + 5 + 60 = 75, and after it x is 75 + 5 +
        // 40 = 120, giving a sheet 130 wide.
        int x = FMargeGauche;
        std::vector<int> gauches;
        for (int i = 0; i < NombreMobiles(); ++i) {
            gauches.push_back(x);
            x += FEspMobiles + std::max(w, LesMobiles[static_cast<std::size_t>(i)]->ObjetRep->GetLargeur());
        }
        SetWidth(x + FMargeDroite);
        Bitmap().Clear(0xFFFFFFFF);
        for (int i = 0; i < NombreMobiles(); ++i) {
            TDessinIndep *mobile = LesMobiles[static_cast<std::size_t>(i)].get();
            // The bitmap takes the same width as the step computed above, so a drawing wider than
            // w is not cut and does not reach its neighbour.
            mobile->Bitmap->SetSize(std::max(w, mobile->ObjetRep->GetLargeur()),
                                    mobile->ObjetRep->GetHauteur());
            mobile->SetPosition(TFloatPoint{static_cast<float>(gauches[static_cast<std::size_t>(i)]),
                                            static_cast<float>(FMargeHaut)});
            mobile->Dessine();
        }
    }
    if (MLegende->isChecked())
        PlaceLegende();
    // The formula comes after the key because its line has to stay clear of it.
    PeintFormule();
    // Rows are as wide as the window: the sheet comes back to the visible area, larger only where the
    // drawings reach beyond it, with one background for the rows, their labels and the key.
    if (rangees)
        Cadre(true);
    PeintVerification();
    Bitmap().Changed();
    Dessin->show();
    Dessin->update();
}

// Paints all the maps straight on the sheet's bitmap, without mobiles. Margins, colours and size
// mode must be set before EvalueFixeTaille, which gives the size the sheet takes before it is
// cleared and painted.
void TFeuilleCaryotype::AfficherCarte()
{
    TCarteCaryotype *cartes = CarteCaryotype.get();
    if (!cartes)
        return;
    formule_.clear();
    RazMobiles();
    cartes->SetMargeGauche(FMargeGauche);
    cartes->SetMargeDroite(FMargeDroite);
    cartes->SetMargeHaut(FMargeHaut);
    cartes->SetMargeBas(FMargeBas);
    // Black and white passes -1 as reference to the maps but leaves the sheet's own NumRef alone,
    // so going back to colour finds the same reference chromosome.
    if (MNB->isChecked()) {
        cartes->NumRef = -1;
        cartes->EnCouleur = false;
    } else {
        cartes->NumRef = NumRef;
        cartes->EnCouleur = true;
        cartes->ArcEnCiel = MArcEnCiel->isChecked();
    }
    cartes->TailleReduite = MReduite->isChecked();
    if (cartes->TailleReduite)
        PlaceImage(0);
    cartes->CouleurRef = CouleurRef;
    Real w = 0, h = 0;
    cartes->EvalueFixeTaille(w, h);
    SetWidth(rnd(w));
    SetHeight(rnd(h));
    Bitmap().BeginUpdate();
    Bitmap().Clear(0xFFFFFFFF);
    cartes->Dessines(Bitmap(), TFloatPoint{0, 0});
    Bitmap().EndUpdate();
    Bitmap().Changed();
    Dessin->update();
}

void TFeuilleCaryotype::AjouteFond(ImageFeuille &Image) const
{
    // The maps are painted from the same origin as in AfficherCarte, so the output matches the
    // screen. For the drawings, the base background is used only when there are no mobiles.
    if (FTypeRep == rcCarte && CarteCaryotype) {
        TCarteCaryotype *cartes = CarteCaryotype.get();
        // The lambda holds a plain pointer to the maps: the image has to be painted while this
        // page still owns them.
        Image.Ajoute([cartes](TToile &Toile) { cartes->Dessines(Toile, TFloatPoint{0, 0}); });
    } else if (LesMobiles.empty()) {
        TScrollFeuille::AjouteFond(Image);
    }
}

// Toggles between the two views. SetTypeRep may refuse the change, in which case the click has no
// effect.
void TFeuilleCaryotype::MSchemaCarteClick()
{
    if (FTypeRep == rcSchema)
        SetTypeRep(rcCarte);
    else if (FTypeRep == rcCarte)
        SetTypeRep(rcSchema);
}

// On the last page the full-window state is forced on rather than toggled. Elsewhere each click
// reverses it, and the caption and the framing follow the new value.
void TFeuilleCaryotype::CadrageClick()
{
    if (DernierePage())
        FenetreComplete = true;
    else
        FenetreComplete = !FenetreComplete;
    MCadrage->setText(FenetreComplete ? QStringLiteral("Recadrer") : QStringLiteral("Fenêtre complête"));
    Cadre(FenetreComplete);
}

// Moves the reference on by one and wraps: with 23 maps, 22 becomes 23 and then 0. With no map at
// all it stays at 0.
void TFeuilleCaryotype::RefSuivClick()
{
    const int n = CarteCaryotype ? CarteCaryotype->NombreChromosomes() : 0;
    NumRef = NumRef + 1;
    if (NumRef >= n)
        NumRef = 0;
    Afficher();
}

// Index 0 of the dialog means one chromatid and 1 means two. Cancelling changes nothing. Checking
// an action from code does not emit triggered, hence the explicit redisplay.
void TFeuilleCaryotype::ChoixCompletsClick()
{
    TFChoixChrom dialogue(Fond->window());
    dialogue.LargeurChromatide->setValue(FLargeurChromatide);
    dialogue.LongueurChromatideMax->setValue(HauteurMaxChromatide);
    dialogue.SetItemIndex(MUneChromatide->isChecked() ? 0 : 1);
    if (dialogue.exec() != QDialog::Accepted)
        return;
    FLargeurChromatide = dialogue.LargeurChromatide->value();
    HauteurMaxChromatide = dialogue.LongueurChromatideMax->value();
    (dialogue.ItemIndex() == 0 ? MUneChromatide : MDeuxChromatides)->setChecked(true);
    Afficher();
}

// Opens one sheet per distinct gamete, judged by the sex chromosomes. "XY" gives X and Y, "XX"
// gives X once, a lone "X" gives one gamete without it and one with it, and none gives a single
// gamete. More than two opens nothing.
void TFeuilleCaryotype::CaryoGametesClick()
{
    if (!Caryotype)
        return;
    const TCaryotype &k = *Caryotype;
    const std::string s = k.ChromSexuels();
    if (s.size() == 2) {
        NouvelleFeuille(k.CaryoGamete(s.substr(0, 1)));
        if (s[1] != s[0])
            NouvelleFeuille(k.CaryoGamete(s.substr(1, 1)));
    } else if (s.size() < 2) {
        NouvelleFeuille(k.CaryoGamete(""));
        if (s.size() == 1)
            NouvelleFeuille(k.CaryoGamete(s));
    }
}

void TFeuilleCaryotype::CaryotypeClick(int Tag)
{
    if (!Caryotype)
        return;
    switch (Tag) {
    case 1:
        NouvelleFeuille(Caryotype->CaryoMale());
        break;
    case 2:
        NouvelleFeuille(Caryotype->CaryoFemelle());
        break;
    case 3: {
        // A new generator is seeded from the clock at each click, then one fair draw chooses
        // between the female and the male karyotype.
        std::mt19937 generateur(
            static_cast<std::uint32_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
        const bool femelle = std::bernoulli_distribution(0.5)(generateur);
        NouvelleFeuille(femelle ? Caryotype->CaryoFemelle() : Caryotype->CaryoMale());
        break;
    }
    default:
        break;
    }
}

// Opens a sheet for a derived karyotype and takes ownership of it. A null karyotype is refused
// before any sheet is created, and the result is then null.
TFeuilleCaryotype *TFeuilleCaryotype::NouvelleFeuille(std::unique_ptr<TCaryotype> MonCaryotype)
{
    if (!MonCaryotype)
        return nullptr;
    TFeuilleCaryotype *feuille = FParent->NvFSchemaCaryo();
    // The derived karyotype shares this one's chromosomes: what keeps them alive goes with it.
    for (const auto &g : gardes_)
        feuille->Garde(g);
    feuille->PrendCaryotype(std::move(MonCaryotype));
    // The derived karyotype is shown as this one is: in rows, with the key of the bands.
    (MRangees->isChecked() ? feuille->MRangees : feuille->MUneLigne)->setChecked(true);
    feuille->MLegende->setChecked(MLegende->isChecked());
    // Menus and display come after PrendCaryotype, because both read the karyotype and the drawing
    // it installs.
    feuille->AjusteMenus();
    feuille->Afficher();
    // The sheet was announced before it had its karyotype: announce it again so that the window offers
    // what this karyotype allows.
    FParent->SetLaFeuilleActive(feuille);
    return feuille;
}

// Replaces the karyotype and its drawing but does not redraw: the caller calls AjusteMenus and
// Afficher, as NouvelleFeuille does. A null argument leaves the page unchanged.
void TFeuilleCaryotype::PrendCaryotype(std::unique_ptr<TCaryotype> MonCaryotype)
{
    if (!MonCaryotype)
        return;
    // The drawings refer to the karyotype this page held before: they go first.
    exercice_.reset();
    RazMobiles();
    // The new drawing replaces the old one before caryotypePropre_ is assigned below, since that
    // assignment frees the karyotype the old drawing refers to.
    SchemaCaryotype = std::make_unique<TSchCaryotype>();
    if (FTypeRep == rcSchema)
        ObjetRep = SchemaCaryotype.get();
    caryotypePropre_ = std::move(MonCaryotype);
    Caryotype = caryotypePropre_.get();
    Titre = QString::fromStdString(Caryotype->Nom);
    SchemaCaryotype->AjusteSur(Caryotype);
    Comparaison = Caryotype->Comparaison;
    Derivee = true;
}

// Adds a chromosome to both the karyotype's list and the drawing, creating whichever is missing: a
// page may start without a karyotype, and RetireChromosome frees an emptied drawing. Nothing is
// redrawn until the next Afficher.
void TFeuilleCaryotype::AjouteChromosome(TChromosome *ChromoSup, int N)
{
    if (!ChromoSup)
        return;
    if (!Caryotype) {
        caryotypePropre_ = std::make_unique<TCaryotype>();
        Caryotype = caryotypePropre_.get();
    }
    if (!SchemaCaryotype) {
        SchemaCaryotype = std::make_unique<TSchCaryotype>();
        if (FTypeRep == rcSchema)
            ObjetRep = SchemaCaryotype.get();
    }
    Caryotype->ListeChromosomes.push_back(ChromoSup);
    SchemaCaryotype->AjouteChromosome(ChromoSup, N);
}

// Null owners and owners already held are ignored, so passing the list from sheet to sheet does
// not lengthen it with duplicates.
void TFeuilleCaryotype::Garde(std::shared_ptr<const void> Proprietaire)
{
    if (Proprietaire && std::find(gardes_.begin(), gardes_.end(), Proprietaire) == gardes_.end())
        gardes_.push_back(std::move(Proprietaire));
}

void TFeuilleCaryotype::RetireChromosome(TSchChromosome *ChromoSup)
{
    if (!ChromoSup || !SchemaCaryotype)
        return;
    // The mobiles show the drawing about to go: they are rebuilt at the next display.
    RazMobiles();
    // The page's karyotype loses that entry too, so that what is saved is what is shown.
    const int indice = SchemaCaryotype->NumeroChromosome(ChromoSup);
    // The entry is erased by position, and only if the karyotype holds the same chromosome there.
    // With a list A, A, B, removing the second drawing erases index 1 and leaves A, B, where a
    // search by value could not tell the two A apart.
    if (Caryotype && indice >= 0 && indice < static_cast<int>(Caryotype->ListeChromosomes.size()) &&
        Caryotype->ListeChromosomes[static_cast<std::size_t>(indice)] == ChromoSup->Chromosome)
        Caryotype->ListeChromosomes.erase(Caryotype->ListeChromosomes.begin() + indice);
    SchemaCaryotype->RetireChromosome(ChromoSup);
    if (SchemaCaryotype->NombreChromosomes() == 0) {
        // ObjetRep is cleared before the drawing is freed, otherwise it would point at a destroyed
        // object. AjouteChromosome sets it again if the drawing is made anew.
        if (ObjetRep == SchemaCaryotype.get())
            ObjetRep = nullptr;
        SchemaCaryotype.reset();
    }
}

void TFeuilleCaryotype::DotPlotClick()
{
    // The dot plot of two maps of this karyotype opens on its own sheet.
    TFeuilleDotPlotCarte *feuille = FParent->NvFDotPlotCarte();
    if (CarteCaryotype)
        for (const auto &carte : CarteCaryotype->ListeChromosomes)
            feuille->AjouteCarte(*carte);
}

// Reads the file, completes the result with the species recognised from the file name and the data
// read, then hands it to the overload that builds the drawing.
bool TFeuilleCaryotype::ChargeSchema(const QString &NomFichier)
{
    const std::string nom = NomFichier.toStdString();
    BandesLues lues = LitFichierBandes(nom);
    ReconnaitEspece(nom, lues);
    return ChargeSchema(std::move(lues));
}

bool TFeuilleCaryotype::ChargeSchema(BandesLues &&Lues)
{
    // The drawing the exercise works on is replaced.
    exercice_.reset();
    // The builder receives the owning pointer itself and may replace the drawing, so ObjetRep is
    // taken again just after. A karyotype already set on the sheet is kept; only a sheet without
    // one adopts the imported one.
    ConstruitCaryotypeBandes(std::move(Lues), SchemaCaryotype, FParent->Donnees);
    if (FTypeRep == rcSchema)
        ObjetRep = SchemaCaryotype.get();
    // The imported species karyotype becomes the sheet's, so that it offers what that karyotype allows.
    if (!Caryotype && SchemaCaryotype)
        Caryotype = SchemaCaryotype->Caryotype;
    if (Caryotype)
        AjusteMenus();
    Afficher();
    return true;
}

bool TFeuilleCaryotype::ChargeCarte(const QString &NomFichier)
{
    return ChargeCarte(LitFichierCartes(NomFichier.toStdString()));
}

bool TFeuilleCaryotype::ChargeCarte(CartesLues &&Lues)
{
    // When no map can be built, the method stops here, before touching the sheet's karyotype,
    // menus or display.
    if (!ConstruitCartes(std::move(Lues), CarteCaryotype, FParent->Donnees))
        return false;
    if (FTypeRep == rcCarte)
        ObjetRep = CarteCaryotype.get();
    // The karyotype the imported chromosomes belong to becomes the sheet's.
    if (!Caryotype && CarteCaryotype && !CarteCaryotype->ListeChromosomes.empty()) {
        // The karyotype is taken from the first map alone: its chromosome's first karyotype, if it
        // has one. Otherwise the sheet stays without a karyotype and the maps are still displayed
        // if that view is on.
        const TChromosome *premier = CarteCaryotype->ListeChromosomes.front()->Chromosome;
        if (premier && !premier->Caryotypes.empty())
            Caryotype = premier->Caryotypes.front();
    }
    if (Caryotype)
        AjusteMenus();
    Afficher();
    return true;
}

} // namespace caryo
