// Validating a karyotype formula as it is typed: reading and checking a 47-chromosome formula with several
// rearrangements against the 850-band human document, once per keystroke.
#include "biology/iscn/iscn_check.h"
#include "biology/iscn/iscn_parser.h"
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

constexpr const char *Formule47 = "47,XY,t(2;8;14)(p21;q24;q32),del(5)(q13q33),r(7)(p22q36),inv(9)(p13q22),"
                                  "der(14;21)(q10;q10),+21,+der(22)t(9;22)(q34;q11.2)";

// What the formula field does on each keystroke: read the text, build what the species offers, check.
void BM_IscnValidationParFrappe(benchmark::State &state)
{
    const TCaryotype &k = Humain850();
    const std::string texte = Formule47;
    for (auto _ : state) {
        const iscn::AnalyseIscn a = iscn::AnalyseFormule(texte);
        if (!a.Valide()) {
            state.SkipWithError("formula refused by the reader");
            break;
        }
        const auto e = iscn::VerifieFormule(a.Formule, k);
        if (e) {
            state.SkipWithError("formula refused by the check");
            break;
        }
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK(BM_IscnValidationParFrappe)->Unit(benchmark::kMicrosecond);

// The same with the species' reference built once, as a dialog may keep it.
void BM_IscnValidationReferenceGardee(benchmark::State &state)
{
    const iscn::ReferenceIscn ref(Humain850());
    const std::string texte = Formule47;
    for (auto _ : state) {
        const iscn::AnalyseIscn a = iscn::AnalyseFormule(texte);
        const auto e = a.Valide() ? iscn::VerifieFormule(a.Formule, ref) : a.Erreur;
        if (e) {
            state.SkipWithError("formula refused");
            break;
        }
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK(BM_IscnValidationReferenceGardee)->Unit(benchmark::kMicrosecond);

} // namespace
