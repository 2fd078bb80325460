#pragma once
// A whole karyotype drawn as ideograms: one chromosome ideogram per chromosome, with a common scale,
// chromatid width and chromatid count, in a display order (classified by name or shuffled) and a row of
// positions.
#include "drawing/chromosome_ideogram.h"
#include "drawing/drawable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace caryo {

class TCaryotype;
class TChromosome;
class TStructureChromosome;

class TSchCaryotype : public TObjKyx
{
public:
    TSchCaryotype();
    static std::unique_ptr<TSchCaryotype> CreeAvec(TCaryotype *LeCaryotype);
    ~TSchCaryotype() override;

    TCaryotype *Caryotype = nullptr; // not owned
    std::vector<std::int32_t> NumerosStruct;
    bool DeuxChromatides = false;
    std::int32_t LargeurChromatide = 15; // 0: 10 with two chromatids, 15 with one, at the next sizing
    std::int32_t HauteurMaxChromatide = 0;
    bool ConserverChromosomesXY = false;

    // The ideograms in the karyotype's chromosome order; the karyotype drawing owns them.
    const std::vector<std::unique_ptr<TSchChromosome>> &ListeSchemasChromosomes() const { return schemas_; }
    // The same ideograms in display order, and their positions.
    const std::vector<TSchChromosome *> &ListeAffichage() const { return FListeChromosomes; }
    const std::vector<TFloatPoint> &Positions() const { return FListePositions; }

    // One drawing per chromosome of the karyotype that has a structure, in its order, each with the member
    // of its pair the karyotype tells at its index (the mark beside its name).
    void AjusteSur(TCaryotype *LeCaryotype);
    void AjouteChromosome(TChromosome *Chromosome, std::int32_t N);
    TSchChromosome *AjouteSchema(TStructureChromosome *StrucChromosome);
    TSchChromosome *AjouteSchema(std::unique_ptr<TSchChromosome> SchChromosome);
    void RetireChromosome(TSchChromosome *SchChromosome);
    std::int32_t NumeroChromosome(const TSchChromosome *Chromosome) const;
    TSchChromosome *LeChromosome(std::int32_t I) const; // display order; null out of range
    TChromosome *LeChromosomeNomme(const std::string &Nm) const;
    std::int32_t NombreChromosomes() const { return static_cast<std::int32_t>(schemas_.size()); }
    std::int32_t NombreTypes() const;
    // Some drawing shows where a rearranged chromosome's parts were joined (the band key then says so).
    bool MontreDesJonctions() const;
    // Some drawing tells which member of its pair it shows; some is a recombinant chromatid's (the band
    // key then explains their marks).
    bool MontreDesHomologues() const;
    bool MontreDesRecombinants() const;
    // The width of a slot when the drawings stand side by side: the widest drawing that is no ring, each
    // evaluated first. A ring, much wider than a rod, takes a slot of its own width instead of widening
    // every slot.
    std::int32_t LargeurCase();

    bool Classes() const { return FClasses; }
    void SetClasses(bool Value);
    bool AInitialiser() const { return FAInitialiser; }
    std::int32_t EspaceChroms() const { return FEspaceChroms; }
    std::int32_t MargeGauche() const { return FMargeGauche; }
    std::int32_t MargeDroite() const { return FMargeDroite; }
    std::int32_t MargeHaut() const { return FMargeHaut; }
    std::int32_t MargeBas() const { return FMargeBas; }

    void RepartitDimensionsChromosomes();
    void ConstruitListe();
    void ClasseChromosomes();
    void DeclasseChromosomes();
    void InitialisePositions();
    // Shows the ideograms in the order given, which holds each of them once (an order the user made);
    // nothing happens otherwise.
    void SetOrdreAffichage(const std::vector<TSchChromosome *> &Ordre);
    // The name's number part and the first character after it (12ab gives 12 and a; X gives nothing).
    static std::string PartieNumerique(const std::string &Nom, char &Suffixe);
    // The key that orders a chromosome name among N chromosomes; NX and NY count the X/Z and Y/W met.
    static Real CleClassement(const std::string &Nom, std::int32_t N, std::int32_t &NX, std::int32_t &NY);
    // The keys of a karyotype's names, in their order: each normal name its CleClassement, counted among
    // the normal ones alone; a rearranged chromosome ("der(22)", "i(X)") right after the normal homologues
    // of its pair (PaireDuChromosome), in the names' order; one of no pair ("mar") after everything.
    static std::vector<Real> ClesClassement(const std::vector<std::string> &Noms, std::int32_t N);

    void EvalueFixeTaille(Real &Larg, Real &Haut) override;
    void Dessines(TToile &LeBitmap, TFloatPoint AuPoint) override;

private:
    bool FClasses = false;
    std::int32_t FEspaceChroms = 5;
    std::int32_t FMargeGauche = 10;
    std::int32_t FMargeDroite = 10;
    std::int32_t FMargeHaut = 10;
    std::int32_t FMargeBas = 10;
    bool FAInitialiser = true;
    std::vector<TFloatPoint> FListePositions;
    std::vector<TSchChromosome *> FListeChromosomes;
    std::vector<std::unique_ptr<TSchChromosome>> schemas_;
};

} // namespace caryo
