// Geographic data: grouping observations into individuals, and painting the world map.
#include "biology/store.h"
#include "drawing/bitmap32.h"
#include "drawing/geographic_map.h"
#include "drawing/world_picture.h"
#include "files/imports/geographic_import.h"

#include "bench_sizes.h"

#include <benchmark/benchmark.h>
#include <random>
#include <string>

namespace {

using namespace caryo;

// Lines of a geographic table: a few hundred species at places on a coarse grid, so that many lines fall
// on an individual already there.
LignesKyx TableGeo(int Lignes, int Especes, unsigned Graine)
{
    std::mt19937 alea(Graine);
    std::uniform_int_distribution<int> espece(0, Especes - 1), lat(-600, 600), lon(-1800, 1800);
    std::vector<std::string> lignes{"genus\tspecies\tsubspecies\tvariety\tdescription\tlatitude\tlongitude"};
    lignes.reserve(static_cast<std::size_t>(Lignes) + 1);
    for (int i = 0; i < Lignes; ++i) {
        const int e = espece(alea);
        lignes.push_back("Genus" + std::to_string(e % 40) + "\tspecies" + std::to_string(e) + "\t\t\tobs " +
                         std::to_string(i) + "\t" + std::to_string(lat(alea) / 10.0) + "\t" +
                         std::to_string(lon(alea) / 10.0));
    }
    return LignesKyx::DepuisListe(lignes);
}

void BM_GroupementGeo(benchmark::State &state)
{
    const LignesKyx deja = TableGeo(bench::Taille(100000, 1000), 300, 1);
    const LignesKyx table = TableGeo(static_cast<int>(state.range(0)), 300, 2);
    for (auto _ : state) {
        state.PauseTiming();
        DonneesKyx donnees;
        ImporteTableGeo(deja, donnees, nullptr);
        state.ResumeTiming();
        benchmark::DoNotOptimize(ImporteTableGeo(table, donnees, nullptr));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GroupementGeo)
    ->Arg(bench::Taille(20000, 200))
    ->Arg(bench::Taille(200000, 2000))
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// The world picture is decoded once by the map and kept: every paint only stretches it.
void BM_PeintureCarteGeo(benchmark::State &state)
{
    TCarteGeo carte;
    Real l = 1200, h = 700;
    carte.EvalueFixeTaille(l, h);
    carte.Planisphere(); // decoded here, once
    TBitmap32 bitmap(1200, 700);
    for (auto _ : state) {
        bitmap.Clear();
        carte.Dessines(bitmap, {0, 0});
        benchmark::DoNotOptimize(bitmap.Image().constBits());
    }
}
BENCHMARK(BM_PeintureCarteGeo)->Unit(benchmark::kMillisecond);

} // namespace
