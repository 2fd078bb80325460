/*
 * Lays out one map drawing per chromosome in a row, sharing one scale and one width, and paints
 * them with one map as colour reference. AjusteSur fills the list from a karyotype, and both
 * AjouteChromosome overloads end in the one that takes ownership and refreshes the count.
 * EvalueFixeTaille measures every map and then imposes the common scale. Dessines sets the colour
 * roles, calls that evaluation itself, then paints from left to right.
 */
#include "drawing/karyotype_maps.h"

#include "biology/chromosome.h"
#include "biology/karyotype.h"
#include "drawing/bounded_round.h"

#include <algorithm>

namespace caryo {

TCarteCaryotype::TCarteCaryotype()
{
    Sorte = sdCarteCaryotype;
    FLargeur = 200;
    FHauteur = 600;
}

TCarteCaryotype::~TCarteCaryotype() = default;

void TCarteCaryotype::AjusteSur(TCaryotype *LeCaryotype)
{
    // Frees the previous drawings, so pointers obtained earlier from AjouteChromosome or
    // CarteNommee no longer hold. A null karyotype leaves the list empty.
    if (!ListeChromosomes.empty())
        RazCartesChromosomes(true);
    Caryotype = LeCaryotype;
    if (!LeCaryotype)
        return;
    for (TChromosome *chromosome : LeCaryotype->ListeChromosomes)
        if (chromosome && chromosome->NombreCartes() > 0)
            AjouteChromosome(chromosome->ListeDonneesCartes.front().get());
}

TCarteChromosome *TCarteCaryotype::AjouteChromosome(TDonneesCarte *Donnees)
{
    auto carte = TCarteChromosome::CreeAvec(Donnees);
    if (Donnees && Donnees->Chromosome) {
        carte->Nom = Donnees->Chromosome->Nom;
        carte->Chromosome = Donnees->Chromosome;
    }
    return AjouteChromosome(std::move(carte));
}

TCarteChromosome *TCarteCaryotype::AjouteChromosome(std::unique_ptr<TCarteChromosome> Chromo)
{
    // The drawing must not be null, since CarteNommee and the sizing dereference each entry.
    // FNombreChromosomes has to follow every change of the list, because Dessines indexes by it.
    ListeChromosomes.push_back(std::move(Chromo));
    FNombreChromosomes = static_cast<std::int32_t>(ListeChromosomes.size());
    return ListeChromosomes.back().get();
}

std::vector<std::unique_ptr<TCarteChromosome>> TCarteCaryotype::RazCartesChromosomes(bool Detruire)
{
    std::vector<std::unique_ptr<TCarteChromosome>> rendues;
    // The swap empties the list first; with Detruire the result is an empty vector, otherwise the
    // caller owns the drawings.
    rendues.swap(ListeChromosomes);
    FNombreChromosomes = 0;
    if (Detruire)
        rendues.clear();
    return rendues;
}

TCarteChromosome *TCarteCaryotype::CarteNommee(const std::string &Nom) const
{
    for (const auto &carte : ListeChromosomes)
        if (carte->Nom == Nom)
            return carte.get();
    return nullptr;
}

// Marge refers to one of the four margin fields; listeners are told only when its value really
// changes.
void TCarteCaryotype::SetMarge(std::int32_t &Marge, std::int32_t Value)
{
    if (Marge == Value)
        return;
    Marge = Value;
    NotifieChangement();
}

void TCarteCaryotype::SetLargeur(std::int32_t Value)
{
    // The minimum holds for this setter alone: EvalueFixeTaille writes FLargeur directly and may
    // go below 400.
    FLargeur = static_cast<float>(Value < 400 ? 400 : Value);
}

void TCarteCaryotype::SetHauteur(std::int32_t Value)
{
    FHauteur = static_cast<float>(Value < 100 ? 100 : Value);
}

// Reduced size: every map fits the same height and all take the smallest scale, so the longest map fills
// it. Developed size: all take the largest scale, which keeps the closest loci of every map apart.
void TCarteCaryotype::EvalueFixeTaille(Real &Larg, Real &Haut)
{
    std::int32_t hautDisp = 0;
    if (TailleReduite) {
        Haut = HauteurReduite;
        FHauteur = static_cast<float>(HauteurReduite);
        // With a reduced height of 600 and margins of 10, each map gets 580.
        hautDisp = rndBorne(FHauteur) - FMargeHaut - FMargeBas;
    } else {
        Haut = 0;
    }
    Real ech = 1;
    std::int32_t lgMax = 0;
    bool premiere = true;
    for (const auto &carte : ListeChromosomes) {
        carte->TailleReduite = TailleReduite;
        Real l = 0;
        Real h = TailleReduite ? hautDisp : 0;
        carte->EvalueFixeTaille(l, h);
        if (l > lgMax)
            lgMax = rndBorne(l);
        if (!TailleReduite && h > Haut - FMargeHaut - FMargeBas)
            Haut = h + FMargeHaut + FMargeBas;
        // The first map's scale replaces the initial 1, which would otherwise weigh in the
        // comparison: reduced scales 2 and 3 must give 2. With no map the scale stays 1.
        if (premiere)
            ech = carte->Echelle;
        else
            ech = TailleReduite ? std::min(ech, carte->Echelle) : std::max(ech, carte->Echelle);
        premiere = false;
    }
    Echelle = ech;
    // Second pass: the common scale is known only once all maps are measured, so heights are
    // worked out again from it.
    for (const auto &carte : ListeChromosomes) {
        carte->Echelle = ech;
        carte->SetLargeur(lgMax);
        carte->HauteurDessin = rndBorne(ech * carte->Taille);
        carte->SetHauteur(carte->HauteurDessin + carte->HauteurTitre + carte->HauteurInfos);
        // At the common (largest) scale a map may be taller than it measured alone: the drawing holds it.
        if (!TailleReduite && carte->Hauteur() + FMargeHaut + FMargeBas > Haut)
            Haut = carte->Hauteur() + FMargeHaut + FMargeBas;
    }
    // Each map counts one gap, the last included: three maps 40 wide give (5 + 40) * 3 + 10 + 10 =
    // 155.
    Larg = static_cast<Real>(FEspaceChroms + lgMax) * FNombreChromosomes + FMargeGauche + FMargeDroite;
    FLargeur = static_cast<float>(Larg);
    FHauteur = static_cast<float>(Haut);
}

void TCarteCaryotype::Dessines(TToile &LeBitmap, TFloatPoint AuPoint)
{
    const std::int32_t n = FNombreChromosomes;
    const bool avecRef = NumRef >= 0 && NumRef < n;
    for (std::int32_t i = 0; i < n; ++i) {
        TCarteChromosome &carte = *ListeChromosomes[static_cast<std::size_t>(i)];
        carte.EnCouleur = EnCouleur;
        carte.CarteRef = false;
        if (EnCouleur && avecRef) {
            carte.LaCarteComp = ListeChromosomes[static_cast<std::size_t>(NumRef)].get();
            carte.ArcEnCiel = ArcEnCiel;
            carte.CouleurRef = CouleurRef;
            carte.CouleursComp = i != NumRef;
            carte.CarteRef = i == NumRef;
        }
    }
    Real l = 0, h = 0;
    EvalueFixeTaille(l, h);
    if (n == 0)
        return;
    const std::int32_t lg = ListeChromosomes.front()->GetLargeur();
    // The reference gets its colours before any map is painted, since maps standing before it in
    // the row copy them too.
    if (avecRef)
        ListeChromosomes[static_cast<std::size_t>(NumRef)]->CouleursParDefaut();
    for (std::int32_t i = 0; i < n; ++i)
        ListeChromosomes[static_cast<std::size_t>(i)]->Dessines(
            LeBitmap, {AuPoint.X + FMargeGauche + static_cast<float>(i * (FEspaceChroms + lg)),
                       AuPoint.Y + FMargeHaut});
}

} // namespace caryo
