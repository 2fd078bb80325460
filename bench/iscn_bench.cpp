// Karyotype formulas on the 850-band human document: validating a 47-chromosome formula with several
// rearrangements as it is typed, once per keystroke, building its chromosomes, and giving its karyotype as
// the model's objects.
#include "biology/iscn/iscn_builder.h"
#include "biology/iscn/iscn_check.h"
#include "biology/iscn/iscn_karyotype.h"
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

// Building the chromosomes of a 47-chromosome formula: read, checked and assembled band by band.
constexpr const char *FormuleAConstruire = "47,XY,t(5;9)(p14;q22),del(5)(q13q33),r(7)(p21q35),inv(9)(p13q22),"
                                           "der(14;21)(q10;q10),+21,+der(22)t(9;22)(q34;q11.2)";

void BM_IscnConstructionCaryotype(benchmark::State &state)
{
    const TCaryotype &k = Humain850();
    const std::string texte = FormuleAConstruire;
    for (auto _ : state) {
        const iscn::AnalyseIscn a = iscn::AnalyseFormule(texte);
        if (!a.Valide()) {
            state.SkipWithError("formula refused by the reader");
            break;
        }
        const iscn::CaryotypeConstruit c = iscn::ConstruitCaryotype(a.Formule, k);
        if (!c.Valide() || c.Lignes.at(0).Chromosomes.size() != 47) {
            state.SkipWithError("formula not built");
            break;
        }
        benchmark::DoNotOptimize(c.Lignes.data());
    }
}
BENCHMARK(BM_IscnConstructionCaryotype)->Unit(benchmark::kMicrosecond);

// The karyotype of the same formula as the model holds it: read, checked, built, and each rearranged
// chromosome given its structure, cut bands and ranks (goal: well under 10 ms).
void BM_IscnCaryotypesDeFormule(benchmark::State &state)
{
    const TCaryotype &k = Humain850();
    const std::string texte = FormuleAConstruire;
    for (auto _ : state) {
        const iscn::CaryotypesFormule c = iscn::CaryotypesDeFormule(texte, k);
        if (!c.Valide() || c.Lignes.at(0).Caryotype->ListeChromosomes.size() != 47) {
            state.SkipWithError("formula not built");
            break;
        }
        benchmark::DoNotOptimize(c.Lignes.data());
    }
}
BENCHMARK(BM_IscnCaryotypesDeFormule)->Unit(benchmark::kMicrosecond);

} // namespace
