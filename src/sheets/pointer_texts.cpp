// What the sheets painted on their background name under the pointer: the maps of a karyotype and the
// world map. The drawings themselves say it (Designe), given the point in their own pixels.
#include "drawing/geographic_map.h"
#include "drawing/karyotype_maps.h"
#include "sheets/feuille_carte_geo.h"
#include "sheets/feuille_caryotype.h"

namespace caryo {

QString TFeuilleCaryotype::TexteAuPoint(QPoint Point, TCustomLayer *Layer)
{
    if (FTypeRep == rcSchema && Exercice())
        return TexteAuPointExercice(Point, Layer);
    // The maps are painted at the image's corner.
    if (FTypeRep == rcCarte && CarteCaryotype)
        return QString::fromStdString(
            CarteCaryotype->Designe({static_cast<float>(Point.x()), static_cast<float>(Point.y())}));
    return TScrollFeuille::TexteAuPoint(Point, Layer);
}

QString TFeuilleCarteGeo::TexteAuPoint(QPoint Point, TCustomLayer *Layer)
{
    if (Layer || !Carte)
        return TScrollFeuille::TexteAuPoint(Point, Layer);
    // Where the background paints the map.
    return QString::fromStdString(Carte->Designe(
        {static_cast<float>(Point.x() - FMargeGauche), static_cast<float>(Point.y() - FMargeDroite)}));
}

} // namespace caryo
