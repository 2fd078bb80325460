// The karyotype sheet's ideograms in rows as wide as the visible part of the sheet, and the key of the
// band colours beside or under them.
#include "sheets/feuille_caryotype.h"

#include "biology/karyogram_groups.h"
#include "biology/karyotype.h"
#include "drawing/band_legend.h"
#include "drawing/classing_exercise.h"
#include "drawing/karyogram_label.h"
#include "drawing/karyogram_rows.h"
#include "drawing/karyotype_ideogram.h"
#include "drawing/shape_geometry.h"
#include "sheets/layered_image_widget.h"

#include <QAction>
#include <algorithm>
#include <cmath>

namespace caryo {

namespace {

// The right edge of the rightmost mobile.
int DroiteDesMobiles(const TScrollFeuille &Feuille)
{
    int droite = 0;
    for (const auto &mobile : Feuille.LesMobiles)
        droite = std::max(droite, rnd(mobile->Cadre->Location().Right));
    return droite;
}

} // namespace

bool TFeuilleCaryotype::EnRangees() const
{
    return FTypeRep == rcSchema && MRangees->isChecked();
}

bool TFeuilleCaryotype::SuitLeZoom() const
{
    return PeintSurLeFond() || EnRangees();
}

int TFeuilleCaryotype::LargeurRangees() const
{
    return LargeurRangeesA(LargeurDispo() - 1, Zoom());
}

int TFeuilleCaryotype::LargeurRangeesA(int LargeurEcran, double Zoom)
{
    // The visible width in the image's own pixels: zoomed out, the rows take the whole window.
    return static_cast<int>(std::floor(LargeurEcran / static_cast<double>(static_cast<float>(Zoom)) + 1e-6));
}

int TFeuilleCaryotype::PasDesRangees() const
{
    TSchCaryotype *schema = Schema();
    return schema ? schema->LargeurCase() : 0;
}

OptionsRangees TFeuilleCaryotype::OptionsDesRangees(int Largeur, int Pas) const
{
    OptionsRangees options;
    options.Gauche = FMargeGauche;
    options.Haut = FMargeHaut;
    options.Droite = Largeur - FMargeDroite;
    options.Pas = Pas;
    options.Espace = FEspMobiles;
    options.HauteurEtiquette = TEtiquetteRangee::HauteurEtiquette();
    return options;
}

Caryogramme TFeuilleCaryotype::DisposeRangees(int Largeur, int Pas, bool Joindre) const
{
    const TSchCaryotype *schema = Schema();
    const int n = schema->NombreChromosomes();
    std::vector<DessinARanger> dessins;
    std::vector<std::string> noms;
    for (int i = 0; i < n; ++i) {
        const TSchChromosome *chromosome = schema->LeChromosome(i);
        dessins.push_back({chromosome->Nom, chromosome->GetLargeur(), chromosome->GetHauteur()});
        noms.push_back(chromosome->Nom);
    }
    OptionsRangees options = OptionsDesRangees(Largeur, Pas);
    // The groups of the standard karyogram need the classified order, pairs and sex chromosomes known.
    const TCaryotype *caryotype = schema->Caryotype ? schema->Caryotype : Caryotype;
    options.GroupesHumains = schema->Classes() && caryotype && EstCaryotypeHumain(caryotype->Espece, noms);
    options.JoindreRangees = Joindre;
    // An exercise keeps the places of the classified karyotype, whatever the order the student made.
    return exercice_ ? exercice_->Cases(dessins, options, true) : DisposeEnRangees(dessins, options);
}

void TFeuilleCaryotype::PlaceEnRangees(int Pas)
{
    TSchCaryotype *schema = Schema();
    const int n = schema->NombreChromosomes();
    // Zoomed out or fitted to the window, the window shows the whole karyogram at once: its standard rows
    // share a row where they fit.
    const Caryogramme caryogramme =
        DisposeRangees(LargeurRangees(), Pas, AjusteeALaFenetre() || Zoom() < 1 - 1e-6);

    for (int i = 0; i < n; ++i) {
        TDessinIndep *mobile = LesMobiles[static_cast<std::size_t>(i)].get();
        // A ring wider than the common slot keeps its own width.
        mobile->Bitmap->SetSize(std::max(Pas, mobile->ObjetRep->GetLargeur()),
                                mobile->ObjetRep->GetHauteur());
        const QPoint p = caryogramme.Positions[static_cast<std::size_t>(i)];
        mobile->SetPosition(TFloatPoint{static_cast<float>(p.x()), static_cast<float>(p.y())});
        mobile->Dessine();
    }
    for (const EtiquetteGroupe &e : caryogramme.Etiquettes) {
        etiquettes_.push_back(std::make_unique<TEtiquetteRangee>(std::string(1, e.Groupe), e.Largeur));
        AjouteMobile(etiquettes_.back().get());
        LesMobiles.back()->SetPosition(TFloatPoint{static_cast<float>(e.X), static_cast<float>(e.Y)});
        LesMobiles.back()->Dessine();
    }
}

QPoint TFeuilleCaryotype::PlaceDeLaLegende(int Droite, int Bas, int LargeurLegende, int Largeur) const
{
    const int ecart = 3 * FEspMobiles;
    const bool aDroite = Droite + ecart + LargeurLegende + FMargeDroite <= Largeur;
    return aDroite ? QPoint(Droite + ecart, FMargeHaut) : QPoint(FMargeGauche, Bas + ecart);
}

QSize TFeuilleCaryotype::EtendueRangees(int Largeur, int Pas, bool Joindre) const
{
    const Caryogramme caryogramme = DisposeRangees(Largeur, Pas, Joindre);
    int droite = std::max(caryogramme.Droite, FMargeGauche), bas = std::max(caryogramme.Bas, FMargeHaut);
    QRect cadreLegende;
    if (MLegende->isChecked()) {
        TLegendeBandes legende;
        legende.SuitLesDessins(Schema());
        Real largeur = 0, hauteur = 0;
        legende.EvalueFixeTaille(largeur, hauteur);
        const QPoint p = PlaceDeLaLegende(droite, bas, rnd(largeur), Largeur);
        droite = std::max(droite, p.x() + rnd(largeur));
        bas = std::max(bas, p.y() + rnd(hauteur));
        cadreLegende = QRect(p, QSize(rnd(largeur), rnd(hauteur)));
    }
    if (MontreFormule()) {
        const QRect formule =
            FormuleSous(formule_, std::max(caryogramme.Bas, FMargeHaut), cadreLegende).Cadre();
        if (!formule.isEmpty()) {
            droite = std::max(droite, formule.right() + 1);
            bas = std::max(bas, formule.bottom() + 1);
        }
    }
    return {droite + FMargeDroite, bas + FMargeBas};
}

double TFeuilleCaryotype::ZoomAjuste(int Largeur, int Hauteur) const
{
    if (!EnRangees() || !Schema() || Schema()->NombreChromosomes() == 0)
        return TScrollFeuille::ZoomAjuste(Largeur, Hauteur);
    // The rows are wrapped to the window at each zoom tried, as the display wraps them: the largest zoom at
    // which they all show. A smaller zoom gives wider rows, thus no more of them: the search halves the
    // interval.
    const int pas = PasDesRangees();
    const auto tient = [&](double z) {
        const QSize etendue = EtendueRangees(LargeurRangeesA(Largeur, z), pas, true);
        return etendue.width() * z <= Largeur && etendue.height() * z <= Hauteur;
    };
    double bas = ZoomMin, haut = ZoomMax;
    if (tient(haut))
        return haut;
    if (!tient(bas))
        return bas;
    while (haut - bas > 1e-3) {
        const double milieu = (bas + haut) / 2;
        (tient(milieu) ? bas : haut) = milieu;
    }
    return std::floor(bas * 1000) / 1000;
}

void TFeuilleCaryotype::PlaceLegende()
{
    if (!legende_)
        legende_ = std::make_unique<TLegendeBandes>();
    legende_->SuitLesDessins(Schema());
    int droite = FMargeGauche, bas = FMargeHaut;
    for (const auto &mobile : LesMobiles) {
        const TFloatRect r = mobile->Cadre->Location();
        droite = std::max(droite, rnd(r.Right));
        bas = std::max(bas, rnd(r.Bottom));
    }
    Real largeur = 0, hauteur = 0;
    legende_->EvalueFixeTaille(largeur, hauteur);
    const QPoint p = PlaceDeLaLegende(droite, bas, rnd(largeur), LargeurRangees());
    AjouteMobile(legende_.get());
    TDessinIndep *mobile = LesMobiles.back().get();
    mobile->SetPosition(TFloatPoint{static_cast<float>(p.x()), static_cast<float>(p.y())});
    mobile->Dessine();
    // In rows the sheet is framed on its drawings afterwards; one row is as wide as its chromosomes.
    if (!EnRangees()) {
        SetWidth(DroiteDesMobiles(*this) + FMargeDroite + 1);
        SetHeight(p.y() + mobile->Bitmap->Height() + FMargeBas);
    }
}

} // namespace caryo
