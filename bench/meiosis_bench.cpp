// Meiosis with crossing-over, as a lesson replays one per click: the 850-band human male (no maps: the
// divisions alone) and the mouse male with its genetic maps (chiasmata and recombinant chromatids copied with
// their bands and loci). Each should stay well under 10 ms. Then a carrier's segregation.
#include "biology/iscn/iscn_karyotype.h"
#include "biology/karyotype.h"
#include "biology/meiosis.h"
#include "biology/store.h"
#include "files/document/document_reader.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace caryo;

const TCaryotype &Echantillon(const char *nom)
{
    static DonneesKyx donnees;
    return *OuvreFichierKyx(std::string(CARYO_SOURCE_DIR) + "/samples/" + nom, donnees, nullptr)
                .CaryotypesPrincipaux.at(0);
}

void MeioseAvecCrossingOver(benchmark::State &state, const TCaryotype &Espece)
{
    const std::unique_ptr<TCaryotype> male = Espece.CaryoMale();
    OptionsMeiose o;
    o.CrossingOver = true;
    for (auto _ : state) {
        const ResultatMeiose r = Meiose(*male, o);
        if (!r.Valide()) {
            state.SkipWithError("meiosis refused");
            break;
        }
        benchmark::DoNotOptimize(r.Gametes.data());
        ++o.Graine;
    }
}

void BM_MeioseHumain850(benchmark::State &state)
{
    static const TCaryotype &espece = Echantillon("homo-sapiens-850.XKyx");
    MeioseAvecCrossingOver(state, espece);
}
BENCHMARK(BM_MeioseHumain850)->Unit(benchmark::kMicrosecond);

void BM_MeioseSourisCartes(benchmark::State &state)
{
    static const TCaryotype &espece = Echantillon("mus-musculus-cartes.XKyx");
    MeioseAvecCrossingOver(state, espece);
}
BENCHMARK(BM_MeioseSourisCartes)->Unit(benchmark::kMicrosecond);

// The fourteen gametes of a reciprocal translocation carrier, with their formulas.
void BM_SegregationT1122(benchmark::State &state)
{
    static const TCaryotype &espece = Echantillon("homo-sapiens-850.XKyx");
    const iscn::CaryotypesFormule porteur = iscn::CaryotypesDeFormule("46,XY,t(11;22)(q23;q11.2)", espece);
    if (!porteur.Valide()) {
        state.SkipWithError("formula refused");
        return;
    }
    for (auto _ : state) {
        const ResultatMeiose r = Segregation(*porteur.Lignes.front().Caryotype);
        benchmark::DoNotOptimize(r.Gametes.data());
    }
}
BENCHMARK(BM_SegregationT1122)->Unit(benchmark::kMicrosecond);

} // namespace
