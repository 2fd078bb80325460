#pragma once
// The drawing of one genetic map as a vertical axis: title, ticks at every locus position, a ring at the
// centromere and, in the developed size, the locus names in a column with leader lines. Positions are
// coloured by a rainbow, by one colour, or after their homologues on a reference map. The map of a
// recombinant chromatid colours each position by the member of the parent's pair its stretch comes from
// instead, the axis solid along the father's stretches and dashed along the mother's, each name after the
// member's mark (parental_marks), and a key of the two under the axis.
#include "biology/enums.h"
#include "drawing/drawable.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace caryo {

class TChromosome;
class TDonneesCarte;

class TCarteChromosome : public TObjKyx
{
public:
    TCarteChromosome();
    static std::unique_ptr<TCarteChromosome> CreeAvec(TDonneesCarte *MesDonnees);

    TChromosome *Chromosome = nullptr;
    TCarteChromosome *LaCarteComp = nullptr; // reference of the comparison colours
    TDonneesCarte *Donnees = nullptr;
    bool CarteRef = false; // reference of a comparison: red title
    std::int32_t NbPositions = 0;
    std::vector<TColor32> ListeCouleurs; // one per position; opaque black: uncoloured
    bool CouleursComp = false;
    bool AfficherNoms = false;
    bool EnCouleur = true;
    bool ArcEnCiel = true;
    TColor32 CouleurRef = 0xFFFF0000;
    bool TailleReduite = true;
    bool ConserverLesCouleurs = false; // painting keeps the colour list and a black title (copies)
    std::int32_t EspG = 2;
    std::int32_t HauteurDessin = 100;
    std::int32_t HauteurTitre = 0;
    std::int32_t HauteurInfos = 0;
    std::int32_t LargeurDessin = 9;
    std::int32_t LargeurLegendeG = 0;
    std::int32_t LargeurLegendeD = 0;
    std::int32_t LgRep = 4;
    std::int32_t LgTrait = 30;
    Real Echelle = 1; // pixels per unit of position
    Real Taille = 0;  // length of the map in its unit

    void Assign(const TCarteChromosome &Modele);
    void ClasseGenes();
    void CouleursParDefaut();
    // Colours each position after its first homologous locus on LaCarteComp; returns how many matched.
    std::int32_t AjusterCouleursSur();
    // The map is a recombinant chromatid's: its positions take their stretch's colour.
    bool AvecOrigines() const;

    std::unique_ptr<TObjKyx> Copie() const override;
    void SetLargeur(std::int32_t Value) override;
    void SetHauteur(std::int32_t Value) override;
    void EvalueFixeTaille(Real &Larg, Real &Haut) override;
    void Dessines(TToile &LeBitmap, TFloatPoint AuPoint) override;
    // "D1Mit123 — 19,7 cM": the loci at the tick or the name under the point.
    std::string Designe(TFloatPoint Point) override;
};

// The centre lines of the locus names of a developed map, in drawing order: the names are stacked top to
// bottom in position order, each as near its position (YPositions) as the names still to place allow.
// NomsParPosition gives how many names each position has; Y0 and Bas are the ends of the axis, H the
// height of a name.
std::vector<int> PlaceNoms(const std::vector<int> &YPositions, const std::vector<int> &NomsParPosition,
                           int Y0, int Bas, int H);

} // namespace caryo
