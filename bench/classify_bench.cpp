// Classifying the loci of a genetic map by position, on maps as large as whole-genome marker sets.
#include "biology/genetic_map.h"

#include "bench_sizes.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

// n loci at positions in 0 … 200 cM to a tenth of a micro-morgan (so mostly distinct), one in ten
// placed exactly at an earlier locus's position, in random order.
void RemplitCarte(caryo::TDonneesCarte &carte, std::int64_t n)
{
    std::mt19937_64 alea(42);
    std::uniform_int_distribution<int> grille(0, 2'000'000);
    std::uniform_int_distribution<int> sorte(0, 9);
    std::vector<caryo::Real> positions;
    positions.reserve(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i) {
        caryo::Real position;
        if (sorte(alea) == 0 && !positions.empty())
            position = positions[std::uniform_int_distribution<std::size_t>(0, positions.size() - 1)(alea)];
        else
            position = grille(alea) / 10000.0;
        positions.push_back(position);
        carte.NouvelEmplacement()->Position = position;
    }
}

void BM_ClasseGenes200000(benchmark::State &state)
{
    caryo::TDonneesCarte carte;
    const int n = caryo::bench::Taille(200'000, 2'000);
    RemplitCarte(carte, n);
    for (auto _ : state) {
        carte.ClasseGenes();
        benchmark::DoNotOptimize(carte.ListePositions.data());
    }
    state.counters["positions"] = carte.NbPositions;
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ClasseGenes200000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same at growing sizes, to show the n log n growth.
void BM_ClasseGenesCroissance(benchmark::State &state)
{
    caryo::TDonneesCarte carte;
    RemplitCarte(carte, state.range(0));
    for (auto _ : state) {
        carte.ClasseGenes();
        benchmark::DoNotOptimize(carte.ListePositions.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ClasseGenesCroissance)
    ->RangeMultiplier(4)
    ->Range(1 << 10, caryo::bench::Taille(1 << 18, 1 << 12))
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

} // namespace
