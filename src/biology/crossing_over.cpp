#include "biology/crossing_over.h"

#include "biology/chromosome.h"
#include "biology/genetic_map.h"

#include <algorithm>

namespace caryo {

namespace {

// One stretch of a chromatid, from Debut (a fraction of the length from the top) down to the next one's
// start, from member 0 or 1 of the bivalent.
struct Troncon
{
    Real Debut = 0;
    std::size_t Membre = 0;
};
using Brin = std::vector<Troncon>;

Real Longueur(const TDonneesCarte &Carte)
{
    return Carte.Fin - Carte.Debut;
}

// The centromere as a fraction of the length from the top: below the structure's satellite, stalk and short
// arm, else below the map's; at the top when neither says.
Real FractionCentromere(const TChromosome &c)
{
    if (!c.ListeStructures.empty()) {
        const TStructureChromosome &s = *c.ListeStructures.front();
        if (s.Taille > 0)
            return std::clamp((s.TaillesBras[bcSat] + s.TaillesBras[bcStalk] + s.TaillesBras[bcCourt]) /
                                  s.Taille,
                              Real(0), Real(1));
    }
    if (!c.ListeDonneesCartes.empty()) {
        const TDonneesCarte &m = *c.ListeDonneesCartes.front();
        const Real total = m.TailleSat + m.TailleBrasCourt + m.TailleBrasLong;
        if (total > 0)
            return (m.TailleSat + m.TailleBrasCourt) / total;
    }
    return 0;
}

// A fraction of the length as a distance from the top of the first structure, or along the first map from
// its start when the chromosome has no structure.
Real Distance(const TChromosome &c, Real Fraction)
{
    if (!c.ListeStructures.empty())
        return Fraction * c.ListeStructures.front()->Taille;
    if (!c.ListeDonneesCartes.empty())
        return Fraction * Longueur(*c.ListeDonneesCartes.front());
    return 0;
}

std::size_t MembreA(const Brin &b, Real Fraction)
{
    std::size_t membre = b.front().Membre;
    for (const Troncon &t : b) {
        if (t.Debut > Fraction)
            break;
        membre = t.Membre;
    }
    return membre;
}

void CopieStructure(const TStructureChromosome &s, TStructureChromosome &copie)
{
    copie.Nom = s.Nom;
    copie.Taille = s.Taille;
    copie.TypeMesure = s.TypeMesure;
    copie.TaillesBras = s.TaillesBras;
    copie.TaillesBrasPB = s.TaillesBrasPB;
    copie.ListeBandes = s.ListeBandes;
    copie.Jonctions = s.Jonctions;
    copie.AutresCentromeres = s.AutresCentromeres;
    copie.Anneau = s.Anneau;
}

// The loci are copied onto the new map; each keeps its gene, which stays the source chromosome's.
void CopieCarte(const TDonneesCarte &m, TDonneesCarte &copie)
{
    copie.Nom = m.Nom;
    copie.Debut = m.Debut;
    copie.Fin = m.Fin;
    copie.TailleSat = m.TailleSat;
    copie.TailleBrasCourt = m.TailleBrasCourt;
    copie.TailleBrasLong = m.TailleBrasLong;
    copie.TypeMesure = m.TypeMesure;
    copie.ListeEmplacements.reserve(m.ListeEmplacements.size());
    for (const auto &locus : m.ListeEmplacements) {
        TEmplacementGene &l = *copie.NouvelEmplacement();
        l.Nom = locus->Nom;
        l.Synonymes = locus->Synonymes;
        l.Bande = locus->Bande;
        l.Unite = locus->Unite;
        l.Position = locus->Position;
        l.Gene = locus->Gene;
    }
    copie.ClasseGenes();
}

// A chromatid whose stretches come from both members: the source's chromosome (the member giving its
// centromere) with its first structure and its maps, each told where the stretches lie on it.
std::unique_ptr<TChromosome> Recombinee(const TChromosome &Source, const Brin &b, std::array<char, 2> Marques)
{
    auto c = std::make_unique<TChromosome>();
    c->Nom = Source.Nom;
    c->Numero = Source.Numero;
    c->Espece = Source.Espece;
    c->Sexuel = Source.Sexuel;
    c->Anomalie = Source.Anomalie;
    c->Caryotypes = Source.Caryotypes;
    if (!Source.ListeStructures.empty()) {
        const TStructureChromosome &s = *Source.ListeStructures.front();
        TStructureChromosome &copie = *c->NouvelleStructure();
        CopieStructure(s, copie);
        for (const Troncon &t : b)
            copie.Origines.push_back({t.Debut * s.Taille, Marques[t.Membre]});
    }
    for (const auto &m : Source.ListeDonneesCartes) {
        TDonneesCarte &copie = *c->NouvelleCarte();
        CopieCarte(*m, copie);
        for (const Troncon &t : b)
            copie.Origines.push_back({m->Debut + t.Debut * Longueur(*m), Marques[t.Membre]});
    }
    return c;
}

} // namespace

const TDonneesCarte *CarteDesChiasmas(const TChromosome &Chromosome)
{
    if (Chromosome.ListeDonneesCartes.empty())
        return nullptr;
    const TDonneesCarte *carte = Chromosome.ListeDonneesCartes.front().get();
    // Only a map in centimorgans says how often its chromosome recombines.
    const bool centimorgans = carte->TypeMesure == ucCM0 || carte->TypeMesure == ucCMc;
    return centimorgans && Longueur(*carte) > 0 ? carte : nullptr;
}

BivalentRecombine CrossingOver(TChromosome &Membre0, TChromosome &Membre1, std::array<char, 2> Marques,
                               TirageMeiose &Tirage, std::vector<std::unique_ptr<TChromosome>> &Faits)
{
    const Real longueur = Longueur(*CarteDesChiasmas(Membre0));
    const std::size_t nombre = 1 + Tirage.Poisson(std::max<Real>(0, longueur / 50 - 1));
    std::vector<Real> chiasmas(nombre);
    for (Real &f : chiasmas)
        f = Tirage.Reel();
    std::sort(chiasmas.begin(), chiasmas.end());

    // Strands 0 and 1 start as member 0's sister chromatids, 2 and 3 as member 1's. Going down the
    // chromosome, a chiasma joins one of the two strands carrying member 0 there to one carrying member 1.
    std::array<Brin, 4> brins{Brin{{0, 0}}, Brin{{0, 0}}, Brin{{0, 1}}, Brin{{0, 1}}};
    for (const Real f : chiasmas) {
        std::array<std::vector<std::size_t>, 2> porteurs;
        for (std::size_t k = 0; k < brins.size(); ++k)
            porteurs[brins[k].back().Membre].push_back(k);
        const std::size_t i = porteurs[0][Tirage.Entier(2)];
        const std::size_t j = porteurs[1][Tirage.Entier(2)];
        brins[i].push_back({f, 1});
        brins[j].push_back({f, 0});
    }

    // Sister chromatids are those held by one centromere: at any place, two strands carry each member.
    const std::array<TChromosome *, 2> membres{&Membre0, &Membre1};
    const Real centromere = FractionCentromere(Membre0);
    BivalentRecombine r;
    std::array<std::size_t, 2> places{0, 0};
    for (const Brin &b : brins) {
        const std::size_t m = MembreA(b, centromere);
        ChromatideMeiose chromatide{membres[m], Marques[m]};
        if (b.size() > 1) {
            Faits.push_back(Recombinee(*membres[m], b, Marques));
            chromatide.Chromosome = Faits.back().get();
        }
        r.Dyades[m][places[m]++] = chromatide;
    }
    for (std::size_t m = 0; m < 2; ++m)
        for (const Real f : chiasmas)
            r.Chiasmas[m].push_back(Distance(*membres[m], f));
    return r;
}

} // namespace caryo
