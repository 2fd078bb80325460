// The dot plot of two maps of 20,000 distinct positions: building the sparse matrix from the stem index,
// painting it whole, and the local redraw of one pointer move.
#include "biology/chromosome.h"
#include "drawing/bitmap32.h"
#include "drawing/dot_plot.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <random>

namespace {

using namespace caryo;

// N loci at N distinct positions over 100 cM, named over N / 2 stems ("G123-4"): about one homologue per
// locus on a map made alike.
std::unique_ptr<TChromosome> CarteDePositions(int N, unsigned Graine)
{
    std::mt19937 alea(Graine);
    std::uniform_int_distribution<int> racine(0, N / 2), suffixe(1, 9);
    auto chromosome = std::make_unique<TChromosome>();
    TDonneesCarte *carte = chromosome->NouvelleCarte();
    for (int i = 0; i < N; ++i) {
        TEmplacementGene *locus = carte->NouvelEmplacement();
        locus->Nom = "G" + std::to_string(racine(alea)) + "-" + std::to_string(suffixe(alea));
        locus->Position = 100.0 * i / N;
    }
    carte->Fin = 100;
    carte->ClasseGenes();
    return chromosome;
}

TDonneesCarte &Carte(TChromosome &c)
{
    return *c.ListeDonneesCartes.front();
}

void BM_ConstruitDotPlot(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    auto a = CarteDePositions(n, 1), b = CarteDePositions(n, 2);
    std::size_t cellules = 0;
    for (auto _ : state) {
        const MatriceDotPlot m(Carte(*a), Carte(*b));
        cellules = m.NombreCellules();
        benchmark::DoNotOptimize(cellules);
    }
    state.counters["cellules"] = static_cast<double>(cellules);
    state.SetComplexityN(n);
}
BENCHMARK(BM_ConstruitDotPlot)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

struct DotPlotDessine
{
    std::unique_ptr<TChromosome> a = CarteDePositions(20000, 1), b = CarteDePositions(20000, 2);
    DessinDotPlot dessin;
    TBitmap32 image{1200, 900};
    DotPlotDessine()
    {
        dessin.Carte0 = &Carte(*a);
        dessin.Carte1 = &Carte(*b);
        dessin.Dessine(image);
    }
};

void BM_DessineGrapheComplet(benchmark::State &state)
{
    DotPlotDessine d;
    for (auto _ : state) {
        d.dessin.DessineGraphe(d.image);
        benchmark::DoNotOptimize(d.image.Image().constBits());
    }
}
BENCHMARK(BM_DessineGrapheComplet)->Unit(benchmark::kMillisecond);

// One pointer move: the previous and the new highlighted cell are redrawn, nothing else.
void BM_SurvolLocal(benchmark::State &state)
{
    DotPlotDessine d;
    std::mt19937 alea(3);
    for (auto _ : state) {
        const TRect ancienne = d.dessin.I0 >= 0 ? d.dessin.RectCellule(d.dessin.I0, d.dessin.I1) : TRect{};
        d.dessin.I0 = static_cast<int>(alea() % 20000);
        d.dessin.I1 = static_cast<int>(alea() % 20000);
        d.dessin.DessineGraphe(d.image, ancienne);
        d.dessin.DessineGraphe(d.image, d.dessin.RectCellule(d.dessin.I0, d.dessin.I1));
        benchmark::DoNotOptimize(d.image.Image().constBits());
    }
}
BENCHMARK(BM_SurvolLocal)->Unit(benchmark::kMicrosecond);

} // namespace
