// Judging a student's formula against the right one on the 850-band human document, as a click on the
// exercise's check button does: a 47-chromosome formula with several changes, written in another order with
// one breakpoint wrong, and a mosaic written right.
#include "biology/iscn/iscn_check.h"
#include "biology/iscn/iscn_correction.h"
#include "biology/store.h"
#include "files/document/document_reader.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace caryo;

const TCaryotype &Humain850()
{
    static DonneesKyx donnees;
    static const TCaryotype *k =
        OuvreFichierKyx(std::string(CARYO_SOURCE_DIR) + "/samples/homo-sapiens-850.XKyx", donnees, nullptr)
            .CaryotypesPrincipaux.at(0);
    return *k;
}

constexpr const char *Juste =
    "47,XY,t(2;8;14)(p21;q24.1;q32.3),del(5)(q13.1q33.1),r(7)(p22q36),inv(9)(p13q22.1),"
    "der(14;21)(q10;q10),+21,+der(22)t(9;22)(q34.1;q11.2)";
// The same changes in another order, the chromosomes of two translocations swapped, the rob synonym and one
// breakpoint of the inversion wrong.
constexpr const char *Ecrite = "47,XY,+21,+der(22)t(22;9)(q11.2;q34.1),rob(21;14)(q10;q10),inv(9)(p13q22.3),"
                               "r(7)(p22q36),del(5)(q13.1q33.1),t(8;2;14)(q24.1;p21;q32.3)";

void BM_IscnCorrectionParClic(benchmark::State &state)
{
    const iscn::ReferenceIscn reference(Humain850());
    for (auto _ : state) {
        const iscn::CorrectionFormule c = iscn::CorrigeFormule(Juste, Ecrite, reference);
        if (c.Resultat != iscn::Jugement::Fautes || c.Fautes.size() != 1) {
            state.SkipWithError("the formula was not judged with its one fault");
            break;
        }
        benchmark::DoNotOptimize(c.Fautes.data());
    }
}
BENCHMARK(BM_IscnCorrectionParClic)->Unit(benchmark::kMicrosecond);

void BM_IscnCorrectionMosaiqueJuste(benchmark::State &state)
{
    const iscn::ReferenceIscn reference(Humain850());
    for (auto _ : state) {
        const iscn::CorrectionFormule c =
            iscn::CorrigeFormule("mos 45,X[10]/47,XXX[6]/46,XX[4]", "47,XXX[6]/45,X[10]/46,XX[4]", reference);
        if (!c.Juste()) {
            state.SkipWithError("the mosaic was not judged right");
            break;
        }
        benchmark::DoNotOptimize(c.Resultat);
    }
}
BENCHMARK(BM_IscnCorrectionMosaiqueJuste)->Unit(benchmark::kMicrosecond);

} // namespace
