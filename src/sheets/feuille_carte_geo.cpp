/*
 * Runs the geographic map sheet: a map of individuals, a movable legend, and a menu where each
 * species can be shown or hidden. The check marks of the menu entries decide what is visible:
 * Recenser copies them into the species' flags and rebuilds the legend, after which Recadrer and
 * Afficher reframe and redraw. Individuals are added first, then CreeSousMenus derives the species
 * and their menu entries from them. The general choices dialog works on a copy of the frame and
 * colours, which AppliqueChoix writes back on acceptance.
 */
#include "sheets/feuille_carte_geo.h"

#include "biology/individual.h"
#include "biology/naming.h"
#include "biology/store.h"
#include "drawing/bitmap32.h"
#include "drawing/geographic_legend.h"
#include "drawing/geographic_map.h"
#include "drawing/world_picture.h"
#include "sheets/choix_carte_dialog.h"
#include "sheets/layered_image_widget.h"
#include "sheets/scroll_support.h"

#include <QColorDialog>
#include <QMenu>
#include <QSpinBox>

namespace caryo {

namespace {

QString Texte(const std::string &texte)
{
    return QString::fromStdString(texte);
}

} // namespace

// The order matters: the map must exist before AjusteTailleCarte sizes it, and the legend before
// the mobile and the map receive their pointers to it. The sheet keeps ownership of both.
TFeuilleCarteGeo::TFeuilleCarteGeo(TScrollSupport *Support) : TScrollFeuille(Support)
{
    SorteFenetre = sfCarteGeo;
    ObjetRep = nullptr;
    FenetreComplete = false;
    RecadrageAuto = true;
    Cadre(true);
    FAlignementMobiles = amNone;
    LgSigne = 2;
    MargeLeg = 2;
    FHauteurMini = Support->PanelFond->height();

    Carte = std::make_unique<TCarteGeo>();
    // The map asks for the world picture through this function when it needs it, so Support must
    // outlive the map.
    Carte->SourcePlanisphere = [Support] { return Support->Planisphere(); };
    Carte->LgSigne = 2;
    Carte->MargeLong = 4;
    Carte->MargeLat = 4;
    AjusteTailleCarte();

    Legende = std::make_unique<TLegendeGeo>();
    AjouteMobile(Legende.get());
    // This takes the first mobile of the list, the legend's, as Afficher later draws the legend
    // through this pointer.
    MobileLegende = LesMobiles.front().get();
    Legende->FonteMini.Taille = 8;
    Carte->Legende = Legende.get();
    Legende->LgSigne = 2;
    Legende->MargeLeg = MargeLeg;

    MChoixGene = MAffichage->addAction(QStringLiteral("Choix généraux"));
    QObject::connect(MChoixGene, &QAction::triggered, Fond, [this] { MChoixGeneClick(); });
    MTout = MAffichage->addAction(QStringLiteral("Tout sélectionner"));
    // The 1 or 0 stored here is the check state that MToutRienChange gives to the species entries.
    MTout->setData(1);
    MRien = MAffichage->addAction(QStringLiteral("Tout Désélectionner"));
    MRien->setData(0);
    // Fond is the context of these connections, so they end when it is destroyed.
    for (QAction *a : {MTout, MRien})
        QObject::connect(a, &QAction::triggered, Fond, [this, a] { MToutRienChange(a); });
    MAffichage->addSeparator();
    MAgrandir = MAffichage->addAction(QStringLiteral("Agrandir les marques"));
    MRetrecir = MAffichage->addAction(QStringLiteral("Rétrécir les marques"));
    for (QAction *a : {MAgrandir, MRetrecir})
        QObject::connect(a, &QAction::triggered, Fond, [this, a] { MChangeTailleClick(a); });
    MAffichage->addSeparator();

    TBitmap32 &fond = Bitmap();
    fond.BeginUpdate();
    TailleImageEcran(Support->LargeurDispo() - 1, Support->PanelFond->height());
    fond.SetSize(LargeurImage(), HauteurImage());
    fond.Clear(0xFFFFFFFF);
    fond.EndUpdate();
    RedessinerFond = true;
}

TFeuilleCarteGeo::~TFeuilleCarteGeo()
{
    // The legend's mobile goes before the legend it shows.
    RazMobiles();
    MobileLegende = nullptr;
    Carte->RazIndividus();
    // The map is released here while the legend it points to still exists, and before the
    // individuals are forgotten below.
    Carte.reset();
    // The map was the only place the individuals were shown: closing it forgets them all.
    FParent->Donnees.RazTousIndividus();
}

// The white fill erases the previous drawing, then the map is drawn, then the legend so that it
// lies on top. Species flags and legend labels are used as they stand, so callers that change a
// check mark run Recenser first.
void TFeuilleCarteGeo::Afficher()
{
    TBitmap32 &fond = Bitmap();
    fond.Clear(0xFFFFFFFF);
    // The right margin serves as the vertical offset; both margins are equal.
    Carte->Dessines(fond, TFloatPoint{static_cast<float>(FMargeGauche), static_cast<float>(FMargeDroite)});
    if (MobileLegende)
        MobileLegende->Dessine();
}

void TFeuilleCarteGeo::AjouteFond(ImageFeuille &Image) const
{
    TCarteGeo *carte = Carte.get();
    if (!carte)
        return;
    // The margins are copied into the drawing step, but the map is held by bare pointer: the step
    // must run while this sheet is alive, and later margin changes do not reach it.
    const TFloatPoint point{static_cast<float>(FMargeGauche), static_cast<float>(FMargeDroite)};
    Image.Ajoute([carte, point](TToile &Toile) {
        try {
            carte->Dessines(Toile, point);
        } catch (const ErreurPlanisphere &) {
            // Without its world picture the sheet shows no map, and neither does its picture.
        }
    });
}

void TFeuilleCarteGeo::AjusteTailleCarte()
{
    Real largeur = LargeurDispo() - 1 - FMargeGauche - FMargeDroite;
    Real hauteur = HauteurDispo() - FMargeHaut - FMargeBas;
    Carte->EvalueFixeTaille(largeur, hauteur);
}

void TFeuilleCarteGeo::AjouteIndividu(TIndividu *Individu)
{
    Carte->AjouteIndividu(Individu);
}

void TFeuilleCarteGeo::RazIndividus()
{
    Carte->RazIndividus();
}

void TFeuilleCarteGeo::AjouteEspece(const TEspece &Espece)
{
    Carte->AjouteEspece(Espece);
}

void TFeuilleCarteGeo::Recadrer()
{
    Carte->Recadrer();
}

QAction *TFeuilleCarteGeo::TrouveEntreeEspece(const QString &Genre, const QString &Espece) const
{
    const auto it = especes_.find({Genre, Espece});
    return it == especes_.end() ? nullptr : it->second;
}

// Returns the existing entry when the species already has one, so asking again neither duplicates
// it nor resets its check mark.
QAction *TFeuilleCarteGeo::EntreeEspece(const TEspece &Espece)
{
    const QString genre = Texte(Espece.Genre), epithete = Texte(Espece.Espece);
    if (QAction *entree = TrouveEntreeEspece(genre, epithete))
        return entree;
    // The reference is to the slot in the map, which starts null for a new genus. Filling it
    // through the reference makes later species of that genus share the submenu.
    QMenu *&menuGenre = genres_[genre];
    if (!menuGenre)
        menuGenre = MAffichage->addMenu(genre);
    QAction *entree = menuGenre->addAction(epithete);
    // This tag is how MToutRienChange recognises a species entry among the menu's other actions.
    entree->setData(TagEspece);
    entree->setCheckable(true);
    entree->setChecked(true);
    // A click has already inverted the mark: the handler inverts it, so it is put back first.
    QObject::connect(entree, &QAction::triggered, Fond, [this, entree] {
        entree->setChecked(!entree->isChecked());
        MenuChange(entree);
    });
    especes_.emplace(std::pair{genre, epithete}, entree);
    return entree;
}

// The legend is emptied first, then refilled in the order of the map's species list. A species
// without a menu entry counts as hidden.
void TFeuilleCarteGeo::Recenser()
{
    Legende->RazEtiquettes();
    for (TEspece &espece : Carte->MesEspeces) {
        const QAction *entree = TrouveEntreeEspece(Texte(espece.Genre), Texte(espece.Espece));
        espece.Afficher = entree && entree->isChecked();
        if (espece.Afficher)
            Legende->AjouteEtiquette(NomEspece(espece), espece.Couleur);
    }
}

// Adding a species inside the loop makes the next individual of the same species fail the test, so
// three individuals of two species give two entries. Null individuals are skipped. The colours are
// set once, when the list is complete.
void TFeuilleCarteGeo::CreeSousMenus()
{
    for (TIndividu *individu : Carte->MesIndividus) {
        if (!individu || Carte->NumEspece(individu->Espece) >= 0)
            continue;
        Carte->AjouteEspece(individu->Espece);
        EntreeEspece(individu->Espece);
    }
    if (Carte->NombreEspeces > 0)
        Carte->EtablitCouleurs();
}

// setChecked does not emit triggered, so inverting the mark here does not call the handler again.
// Recenser comes first so that reframing and drawing see the new flags.
void TFeuilleCarteGeo::MenuChange(QAction *Sender)
{
    if (!Sender)
        return;
    Sender->setChecked(!Sender->isChecked());
    Recenser();
    Recadrer();
    Afficher();
}

// Species entries sit one level down, in the genus submenus, so top-level actions without a
// submenu are passed over. Changing the marks by code does not run MenuChange for each species:
// the map is redrawn once at the end. A null sender only refreshes.
void TFeuilleCarteGeo::MToutRienChange(QAction *Sender)
{
    if (Sender) {
        const bool coche = Sender->data().toInt() == 1;
        for (QAction *a : MAffichage->actions())
            if (const QMenu *genre = a->menu())
                for (QAction *e : genre->actions())
                    if (e->data().toInt() == TagEspece)
                        e->setChecked(coche);
    }
    Recenser();
    Recadrer();
    Afficher();
}

// The size stays between 1 and 5. From the initial 2, three enlargements reach 5 and a fourth
// returns without redrawing. Map and legend get the same value so that their marks match, and the
// frame is left alone.
void TFeuilleCarteGeo::MChangeTailleClick(QAction *Sender)
{
    if (Sender == MAgrandir && LgSigne < 5)
        ++LgSigne;
    else if (Sender == MRetrecir && LgSigne > 1)
        --LgSigne;
    else
        return;
    Legende->LgSigne = LgSigne;
    Carte->LgSigne = LgSigne;
    Recenser();
    Afficher();
}

// Only displayed species get a panel, each with its index in the full list: if the second of three
// is hidden, the panels hold 0 and 2. The spins take whole degrees, so a fractional bound loses
// its fraction here.
std::unique_ptr<TFChoixCarte> TFeuilleCarteGeo::PrepareChoix()
{
    auto choix = std::make_unique<TFChoixCarte>(Fond->window());
    choix->LatMin->setValue(rnd(Carte->LatMin));
    choix->LatMax->setValue(rnd(Carte->LatMax));
    choix->LongMin->setValue(rnd(Carte->LongMin));
    choix->LongMax->setValue(rnd(Carte->LongMax));
    for (int k = 0; k < Carte->NombreEspeces; ++k) {
        const TEspece &espece = Carte->MesEspeces[static_cast<std::size_t>(k)];
        if (espece.Afficher)
            choix->AjouteEspece(Texte(NomEspece(espece)), QColor::fromRgb(espece.Couleur & 0x00FFFFFF), k);
    }
    // The dialog can only be sized once all its lines are in.
    choix->AjusteHauteur();
    return choix;
}

void TFeuilleCarteGeo::AppliqueChoix(const TFChoixCarte &Choix)
{
    for (std::size_t i = 0; i < Choix.PCouleurs.size(); ++i) {
        // Panel i and NumEspeces[i] belong together; the stored index leads back to the species
        // even when hidden ones were left out of the dialog.
        const int k = Choix.NumEspeces[i];
        if (k >= 0 && k < Carte->NombreEspeces)
            Carte->MesEspeces[static_cast<std::size_t>(k)].Couleur =
                0xFF000000 | Choix.PCouleurs[i]->Couleur().rgb();
    }
    // A pair with its minimum not below its maximum leaves that frame as it was.
    if (Choix.LatMin->value() < Choix.LatMax->value()) {
        Carte->LatMin = Choix.LatMin->value();
        Carte->LatMax = Choix.LatMax->value();
    }
    if (Choix.LongMin->value() < Choix.LongMax->value()) {
        Carte->LongMin = Choix.LongMin->value();
        Carte->LongMax = Choix.LongMax->value();
    }
    // Recadrer is not called on this path, so the frame stays the one just written.
    Carte->AjusteEspeces();
    Afficher();
}

// Cancelling drops the dialog with its edits and leaves the map untouched. The unique_ptr deletes
// it on return, which also detaches it from its parent window.
void TFeuilleCarteGeo::MChoixGeneClick()
{
    const std::unique_ptr<TFChoixCarte> choix = PrepareChoix();
    if (choix->exec() == QDialog::Accepted)
        AppliqueChoix(*choix);
}

} // namespace caryo
