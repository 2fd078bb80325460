// The container's factories: each makes a sheet of one kind on the container and adds it.
#include "drawing/karyotype_maps.h"
#include "sheets/feuille_carte_geo.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/feuille_dessin.h"
#include "sheets/feuille_dotplot.h"
#include "sheets/feuille_meiose.h"
#include "sheets/scroll_support.h"

#include <QWidget>

namespace caryo {

// The container owns the sheet; the pointer returned is taken before the move and stays valid
// until the sheet is removed and freed.
TFeuilleCaryotype *TScrollSupport::NvFSchemaCaryo()
{
    auto feuille = std::make_unique<TFeuilleCaryotype>(this);
    // Set before the sheet is added, since adding calls OnFeuilleChange, whose receiver then finds
    // the representation already chosen.
    feuille->SetTypeRep(rcSchema);
    TFeuilleCaryotype *resultat = feuille.get();
    AjouteFeuille(std::move(feuille));
    return resultat;
}

TFeuilleCaryotype *TScrollSupport::NvFCarteCaryo()
{
    auto feuille = std::make_unique<TFeuilleCaryotype>(this);
    // Set directly: the sheet has no maps yet, which the representation change would refuse.
    feuille->FTypeRep = rcCarte;
    // Goes with FTypeRep: both must name the map, as no representation change runs here to match
    // them.
    feuille->ObjetRep = feuille->CarteCaryotype.get();
    TFeuilleCaryotype *resultat = feuille.get();
    AjouteFeuille(std::move(feuille));
    return resultat;
}

TFeuilleDotPlotCarte *TScrollSupport::NvFDotPlotCarte()
{
    auto feuille = std::make_unique<TFeuilleDotPlotCarte>(this);
    TFeuilleDotPlotCarte *resultat = feuille.get();
    AjouteFeuille(std::move(feuille));
    return resultat;
}

// Adding signals the sheet as its constructor left it; a caller that titles it afterwards has to
// call NommeOnglets for the tab to follow.
TFeuilleDessin *TScrollSupport::NvFDessin()
{
    auto feuille = std::make_unique<TFeuilleDessin>(this);
    TFeuilleDessin *resultat = feuille.get();
    AjouteFeuille(std::move(feuille));
    return resultat;
}

TFeuilleCarteGeo *TScrollSupport::NvCarteGeo()
{
    auto feuille = std::make_unique<TFeuilleCarteGeo>(this);
    // Minimum sizes are set before adding, which already lays the sheet out: 1000 pixels available
    // give a minimum width of 999.
    feuille->FLargeurMini = LargeurDispo() - 1;
    feuille->FHauteurMini = PanelFond->height();
    TFeuilleCarteGeo *resultat = feuille.get();
    AjouteFeuille(std::move(feuille));
    return resultat;
}

TFeuilleMeiose *TScrollSupport::NvFMeiose()
{
    auto feuille = std::make_unique<TFeuilleMeiose>(this);
    TFeuilleMeiose *resultat = feuille.get();
    AjouteFeuille(std::move(feuille));
    return resultat;
}

} // namespace caryo
