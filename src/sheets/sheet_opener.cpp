/*
 * Has the container add an empty, active sheet, then attaches the karyotype, title and menus to it
 * and displays it.
 */
#include "sheets/sheet_opener.h"

#include "drawing/karyotype_ideogram.h"
#include "drawing/karyotype_maps.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/scroll_support.h"

#include <QLabel>

namespace caryo {

// The sheet keeps the karyotype's address, so the object must outlive it.
void OuvreurFeuillesSupport::OuvreSchemas(TCaryotype &Caryotype, bool AvecCartes, const std::string &Titre)
{
    TFeuilleCaryotype *feuille = support_.NvFSchemaCaryo();
    feuille->SchemaCaryotype->AjusteSur(&Caryotype);
    // Without maps, CarteCaryotype is left as the factory made it.
    if (AvecCartes)
        feuille->CarteCaryotype->AjusteSur(&Caryotype);
    feuille->Caryotype = &Caryotype;
    feuille->Titre = QString::fromStdString(Titre);
    feuille->AjusteMenus();
    feuille->Afficher();
    feuille->AfficheInfos(feuille->Titre);
}

// Only the map object is fitted to the karyotype; SchemaCaryotype is not touched.
void OuvreurFeuillesSupport::OuvreCartes(TCaryotype &Caryotype, const std::string &Titre)
{
    TFeuilleCaryotype *feuille = support_.NvFCarteCaryo();
    feuille->CarteCaryotype->AjusteSur(&Caryotype);
    feuille->Caryotype = &Caryotype;
    feuille->AjusteMenus();
    feuille->Titre = QString::fromStdString(Titre);
    feuille->AfficheInfos(feuille->Titre);
    feuille->Afficher();
}

} // namespace caryo
