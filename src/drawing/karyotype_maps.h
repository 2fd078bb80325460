#pragma once
// The genetic maps of a karyotype side by side, at a common scale and a common width, one of them being
// the reference whose colours the others copy for their homologous loci.
#include "drawing/chromosome_map.h"
#include "drawing/drawable.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace caryo {

class TCaryotype;
class TDonneesCarte;

class TCarteCaryotype : public TObjKyx
{
public:
    TCarteCaryotype();
    ~TCarteCaryotype() override;

    TCaryotype *Caryotype = nullptr;
    std::vector<std::unique_ptr<TCarteChromosome>> ListeChromosomes;
    Real Echelle = 1;
    std::int32_t NumRef = 0; // index of the reference map; -1: none
    bool EnCouleur = true;
    bool ArcEnCiel = true;
    TColor32 CouleurRef = 0xFFFF0000;
    bool TailleReduite = true;
    std::int32_t HauteurReduite = 600;

    std::int32_t NombreChromosomes() const { return FNombreChromosomes; }
    std::int32_t EspaceChroms() const { return FEspaceChroms; }
    void SetEspaceChroms(std::int32_t Value) { FEspaceChroms = Value; }
    std::int32_t MargeGauche() const { return FMargeGauche; }
    std::int32_t MargeDroite() const { return FMargeDroite; }
    std::int32_t MargeHaut() const { return FMargeHaut; }
    std::int32_t MargeBas() const { return FMargeBas; }
    void SetMargeGauche(std::int32_t Value) { SetMarge(FMargeGauche, Value); }
    void SetMargeDroite(std::int32_t Value) { SetMarge(FMargeDroite, Value); }
    void SetMargeHaut(std::int32_t Value) { SetMarge(FMargeHaut, Value); }
    void SetMargeBas(std::int32_t Value) { SetMarge(FMargeBas, Value); }

    // Rebuilds the list: one map drawing for the first map of every chromosome that has one, in order.
    void AjusteSur(TCaryotype *LeCaryotype);
    // A new drawing of the map, titled with its chromosome's name.
    TCarteChromosome *AjouteChromosome(TDonneesCarte *Donnees);
    // Takes the drawing over.
    TCarteChromosome *AjouteChromosome(std::unique_ptr<TCarteChromosome> Chromo);
    // Detruire: the drawings are freed; otherwise they are handed back to the caller.
    std::vector<std::unique_ptr<TCarteChromosome>> RazCartesChromosomes(bool Detruire);
    // The drawing of the map named Nom (exact comparison), or null.
    TCarteChromosome *CarteNommee(const std::string &Nom) const;

    void SetLargeur(std::int32_t Value) override;
    void SetHauteur(std::int32_t Value) override;
    void EvalueFixeTaille(Real &Larg, Real &Haut) override;
    void Dessines(TToile &LeBitmap, TFloatPoint AuPoint) override;
    std::string Designe(TFloatPoint Point) override;

private:
    void SetMarge(std::int32_t &Marge, std::int32_t Value);

    std::int32_t FNombreChromosomes = 0;
    std::int32_t FEspaceChroms = 5;
    std::int32_t FMargeGauche = 10;
    std::int32_t FMargeDroite = 10;
    std::int32_t FMargeHaut = 10;
    std::int32_t FMargeBas = 10;
};

} // namespace caryo
