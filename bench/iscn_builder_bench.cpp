// Building the chromosomes of a 47-chromosome formula with several rearrangements on the 850-band human
// document: read, checked and assembled band by band.
#include "biology/iscn/iscn_builder.h"
#include "biology/iscn/iscn_parser.h"
#include "biology/store.h"
#include "files/document/document_reader.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace caryo;

const TCaryotype &Humain850()
{
    // Both statics are set up on the first call, so the document is read once and later calls
    // return the same karyotype. The document's data lives until the program ends, as the returned
    // reference requires.
    static DonneesKyx donnees;
    static const TCaryotype *k =
        OuvreFichierKyx(std::string(CARYO_SOURCE_DIR) + "/samples/homo-sapiens-850.XKyx", donnees, nullptr)
            .CaryotypesPrincipaux.at(0);
    return *k;
}

// The count adds up as 46 - 1 + 1 + 1 = 47: der(14;21) stands for two chromosomes, then +21 and
// +der(22) each add one.
constexpr const char *Formule47 = "47,XY,t(5;9)(p14;q22),del(5)(q13q33),r(7)(p21q35),inv(9)(p13q22),"
                                  "der(14;21)(q10;q10),+21,+der(22)t(9;22)(q34;q11.2)";

void BM_IscnConstructionCaryotype(benchmark::State &state)
{
    const TCaryotype &k = Humain850();
    const std::string texte = Formule47;
    for (auto _ : state) {
        const iscn::AnalyseIscn a = iscn::AnalyseFormule(texte);
        if (!a.Valide()) {
            // SkipWithError only marks the run as failed; the break is what leaves the loop.
            state.SkipWithError("formula refused by the reader");
            break;
        }
        const iscn::CaryotypeConstruit c = iscn::ConstruitCaryotype(a.Formule, k);
        // The count is read only once the result is known valid, since at(0) throws on an empty
        // list.
        if (!c.Valide() || c.Lignes.at(0).Chromosomes.size() != 47) {
            state.SkipWithError("formula not built");
            break;
        }
        benchmark::DoNotOptimize(c.Lignes.data());
    }
}
BENCHMARK(BM_IscnConstructionCaryotype)->Unit(benchmark::kMicrosecond);

} // namespace
