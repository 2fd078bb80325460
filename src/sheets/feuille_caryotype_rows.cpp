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

int TFeuilleCaryotype::LargeurRangees() const
{
    return LargeurDispo() - 1;
}

OptionsRangees TFeuilleCaryotype::OptionsDesRangees(int Pas) const
{
    OptionsRangees options;
    options.Gauche = FMargeGauche;
    options.Haut = FMargeHaut;
    options.Droite = LargeurRangees() - FMargeDroite;
    options.Pas = Pas;
    options.Espace = FEspMobiles;
    options.HauteurEtiquette = TEtiquetteRangee::HauteurEtiquette();
    return options;
}

void TFeuilleCaryotype::PlaceEnRangees(int Pas)
{
    TSchCaryotype *schema = Schema();
    const int n = schema->NombreChromosomes();
    std::vector<DessinARanger> dessins;
    std::vector<std::string> noms;
    for (int i = 0; i < n; ++i) {
        const TSchChromosome *chromosome = schema->LeChromosome(i);
        dessins.push_back({chromosome->Nom, chromosome->GetLargeur(), chromosome->GetHauteur()});
        noms.push_back(chromosome->Nom);
    }
    OptionsRangees options = OptionsDesRangees(Pas);
    // The groups of the standard karyogram need the classified order, pairs and sex chromosomes known.
    const TCaryotype *caryotype = schema->Caryotype ? schema->Caryotype : Caryotype;
    options.GroupesHumains = schema->Classes() && caryotype && EstCaryotypeHumain(caryotype->Espece, noms);
    // An exercise keeps the places of the classified karyotype, whatever the order the student made.
    const Caryogramme caryogramme =
        exercice_ ? exercice_->Cases(dessins, options, true) : DisposeEnRangees(dessins, options);

    for (int i = 0; i < n; ++i) {
        TDessinIndep *mobile = LesMobiles[static_cast<std::size_t>(i)].get();
        mobile->Bitmap->SetSize(Pas, mobile->ObjetRep->GetHauteur());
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

void TFeuilleCaryotype::PlaceLegende()
{
    if (!legende_)
        legende_ = std::make_unique<TLegendeBandes>();
    int droite = FMargeGauche, bas = FMargeHaut;
    for (const auto &mobile : LesMobiles) {
        const TFloatRect r = mobile->Cadre->Location();
        droite = std::max(droite, rnd(r.Right));
        bas = std::max(bas, rnd(r.Bottom));
    }
    Real largeur = 0, hauteur = 0;
    legende_->EvalueFixeTaille(largeur, hauteur);
    const int ecart = 3 * FEspMobiles;
    const bool aDroite = droite + ecart + rnd(largeur) + FMargeDroite <= LargeurRangees();
    const QPoint p = aDroite ? QPoint(droite + ecart, FMargeHaut) : QPoint(FMargeGauche, bas + ecart);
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
