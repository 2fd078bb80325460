#pragma once
// The world map of the collected individuals: a window of the world picture framed on the displayed
// individuals, with one square mark per individual in the colour of its species.
#include "biology/individual.h"
#include "biology/taxon.h"
#include "drawing/drawable.h"

#include <QImage>
#include <QPoint>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace caryo {

class TLegendeGeo;

// Where a map of a given size shows which part of the picture: the window (x1, y1)–(x2, y2) in picture
// pixels, its scale to the bitmap and the size painted.
struct FenetreCarteGeo
{
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    Real Echelle = 1; // bitmap pixels per picture pixel
    int Largeur = 0;  // size painted in the bitmap
    int Hauteur = 0;
    Real Kx = 1; // picture pixels per degree
    Real Ky = 1;

    // The centre of the mark of a place on the map painted at AuPoint (what the pointer finds it by, too).
    QPoint CentreMarque(const TLocGeo &Lieu, TFloatPoint AuPoint) const;
};

class TCarteGeo : public TObjKyx
{
public:
    TCarteGeo();

    std::vector<TIndividu *> MesIndividus; // not owned
    // The map's own copies of its species; add them with AjouteEspece only (they are indexed).
    std::vector<TEspece> MesEspeces;
    std::int32_t NombreEspeces = 0;
    TLegendeGeo *Legende = nullptr; // not owned
    Real LongMin = -180, LongMax = 180;
    Real LatMin = -90, LatMax = 90;
    std::int32_t MargeLong = 0; // degrees
    std::int32_t MargeLat = 0;
    std::int32_t LgSigne = 1; // a mark is a square of 2 × LgSigne pixels

    void AjouteIndividu(TIndividu *Individu) { MesIndividus.push_back(Individu); }
    void RazIndividus() { MesIndividus.clear(); }
    void AjouteEspece(const TEspece &Espece);
    std::int32_t NumEspece(const TEspece &Espece);
    void EtablitCouleurs();
    void AjusteEspeces();
    void Recadrer();

    // The world picture, decoded on first need and kept; tests and tools may give their own.
    void SetPlanisphere(std::shared_ptr<const QImage> Image) { planisphere_ = std::move(Image); }
    // Where the picture comes from on first need, when set (a holder that outlives the map and shares one
    // decoded picture between maps); otherwise it is decoded from its file. May throw ErreurPlanisphere.
    std::function<std::shared_ptr<const QImage>()> SourcePlanisphere;
    const QImage &Planisphere();
    // The window that painting the map at its current size and frame uses.
    FenetreCarteGeo Fenetre(int LargeurImage, int HauteurImage) const;

    // A positive size becomes the map's; otherwise the current one is returned.
    void EvalueFixeTaille(Real &Largeur, Real &Hauteur) override;
    // Throws ErreurPlanisphere when the world picture cannot be loaded.
    void Dessines(TToile &LeBitmap, TFloatPoint AuPoint) override;
    // The species of the marks under the point and how many individuals they stand for.
    std::string Designe(TFloatPoint Point) override;

private:
    std::shared_ptr<const QImage> planisphere_;
    std::unordered_map<std::string, std::int32_t> indexEspeces_; // first index of each species
};

} // namespace caryo
