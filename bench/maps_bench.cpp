// Genetic maps: colouring a map after its homologous loci on a reference.
#include "biology/chromosome.h"
#include "drawing/chromosome_map.h"
#include "gui_application.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <random>

namespace {

using namespace caryo;

// A map of N loci over a few thousand stems ("M123-4"), positions spread over 100 cM.
std::unique_ptr<TChromosome> GrandeCarte(int N, unsigned Graine)
{
    // The seed is fixed, so the same N and Graine give the same map on each run with the same
    // library, and timings stay comparable.
    std::mt19937 alea(Graine);
    // Stems grow with N: for 5000 loci, 2501 stems times 9 suffixes give 22509 possible names. Two
    // maps of different seeds thus share some names, and a name may recur within one map.
    std::uniform_int_distribution<int> racine(0, N / 2), suffixe(1, 9);
    std::uniform_real_distribution<double> position(0, 100);
    auto chromosome = std::make_unique<TChromosome>();
    TDonneesCarte *carte = chromosome->NouvelleCarte();
    for (int i = 0; i < N; ++i) {
        TEmplacementGene *locus = carte->NouvelEmplacement();
        locus->Nom = "M" + std::to_string(racine(alea)) + "-" + std::to_string(suffixe(alea));
        locus->Position = position(alea);
    }
    carte->Fin = 100;
    return chromosome;
}

void BM_AjusterCouleursSur(benchmark::State &state)
{
    caryo::bench::AssureApplicationGui();
    const int n = static_cast<int>(state.range(0));
    // The chromosomes are declared before the drawn maps, so they are destroyed after them.
    auto c1 = GrandeCarte(n, 1), c2 = GrandeCarte(n, 2);
    auto ref = TCarteChromosome::CreeAvec(c1->ListeDonneesCartes[0].get());
    auto carte = TCarteChromosome::CreeAvec(c2->ListeDonneesCartes[0].get());
    carte->LaCarteComp = ref.get();
    for (auto _ : state)
        benchmark::DoNotOptimize(carte->AjusterCouleursSur());
    // Complexity() fits the growth of the time from this n over both sizes.
    state.SetComplexityN(n);
}
BENCHMARK(BM_AjusterCouleursSur)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
