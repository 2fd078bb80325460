// Reading a large .XKyx document, against only loading its lines; writing it back.
#include "biology/store.h"
#include "files/document/document_reader.h"
#include "files/saving/document_saving.h"

#include "bench_sizes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>

namespace {

using namespace caryo;

// About 50 MB: 3000 chromosomes of 256 bands each with a map of 120 loci, and 60000 individuals (a
// hundredth of it in reduced sizes).
const std::string &GrandDocument()
{
    // The lambda runs on the first call only: it builds the document, writes it and returns its
    // path, which later calls get at once. Each benchmark calls this before its timing loop, so
    // the building never enters a measure.
    static const std::string nom = [] {
        const int caryotypes = bench::Taille(20, 1), chromosomes = bench::Taille(150, 30);
        const int individus = bench::Taille(60000, 600);
        // The chromosome count in the name, 20 × 150 = 3000 or 1 × 30 = 30, keeps the full and the
        // reduced document in separate files.
        const std::string chemin =
            (std::filesystem::temp_directory_path() /
             ("caryo_bench_grand-" + std::to_string(caryotypes * chromosomes) + ".XKyx"))
                .string();
        DonneesKyx d;
        LignesTexte lignes{R"(<?xml version="1.0" encoding="UTF-8" standalone="no"?>)", "<XKyx>"};
        for (int k = 0; k < caryotypes; ++k) {
            TCaryotype *caryotype = d.NouveauCaryotype();
            caryotype->Nom = "Caryotype " + std::to_string(k);
            caryotype->CaryoEspece = true;
            caryotype->Espece.Genre = "Mus";
            caryotype->Espece.Espece = "musculus";
            caryotype->Espece.NomCommun = "souris";
            for (int c = 0; c < chromosomes; ++c) {
                TChromosome *chromosome = d.NouveauChromosome(caryotype);
                // The last chromosome is X and the others carry their rank: "1" to "149", then
                // "X", when there are 150. Numero stays the rank, 150 for that X.
                chromosome->Nom = c == chromosomes - 1 ? "X" : std::to_string(c + 1);
                chromosome->Numero = c + 1;
                TStructureChromosome *s = chromosome->NouvelleStructure();
                s->Nom = "ideogramme";
                s->Taille = 197.25;
                for (TBrasChrom bras : TousLesBras) {
                    s->TaillesBras[bras] = 12.5 + static_cast<int>(bras);
                    for (int b = 0; b < 64; ++b) {
                        TBandeChrom bande;
                        // No two bands of an arm share a code: Numero2 and SousBande1 together
                        // repeat only every 30 bands, just when Numero1 goes up. Band 5 gives 1,
                        // 5, 2 and band 35 gives 2, 5, 2.
                        bande.Numero1 = static_cast<std::uint8_t>(1 + b / 30);
                        bande.Numero2 = static_cast<std::uint8_t>(b % 10);
                        bande.SousBande1 = static_cast<std::uint8_t>(b % 3);
                        // The unsigned product wraps at 32 bits and the shift leaves 24, so the
                        // colour varies from band to band while the high byte stays FF. Band 1
                        // gives 0xFF9E3779.
                        bande.Couleur = 0xFF000000u | static_cast<std::uint32_t>(b * 2654435761u >> 8);
                        // Bands touch exactly, since the end of one and the start of the next come
                        // from the same product. Each arm starts again at 0, and its last band
                        // ends at 64 × 0.612345 = 39.19008.
                        bande.Debut = b * 0.612345;
                        bande.Fin = (b + 1) * 0.612345;
                        bande.DebutPB = static_cast<std::uint32_t>(b) * 612345u;
                        bande.FinPB = static_cast<std::uint32_t>(b + 1) * 612345u;
                        s->AjouteBande(bras, bande);
                    }
                }
                TDonneesCarte *carte = chromosome->NouvelleCarte();
                carte->Nom = "carte";
                carte->Fin = 95.5;
                // The last locus lies at 119 × 0.79 = 94.01, inside the map's end of 95.5. Names
                // use the index c, so chromosome "1" holds D0Mit0 to D0Mit119.
                for (int l = 0; l < 120; ++l) {
                    TEmplacementGene *locus = carte->NouvelEmplacement();
                    locus->Nom.append("D").append(std::to_string(c)).append("Mit").append(std::to_string(l));
                    locus->Bande.Numero1 = 2;
                    locus->Bande.Numero2 = 1;
                    locus->Position = l * 0.79;
                }
            }
            // The karyotype must be complete here, as its lines are made from what it holds at
            // this moment.
            AjouteCaryotype(*caryotype, lignes);
        }
        for (int i = 0; i < individus; ++i) {
            TIndividu *individu = d.NouvelIndividu();
            individu->Nom = "individu " + std::to_string(i);
            individu->Sexe = i % 2 ? smMale : smFemelle;
            individu->Espece.Genre = "Mus";
            individu->Espece.Espece = "musculus";
            // Each individual gets a place of its own, moving a ten-thousandth of a degree at a
            // time.
            individu->LocalisationGeo = {45.5 + i * 1e-4, 2.25 - i * 1e-4, 120};
            individu->Description = "capturé au piège";
            AjouteIndividu(*individu, lignes);
        }
        lignes.push_back("</XKyx>");
        EcritDocumentKyx(lignes, chemin);
        return chemin;
    }();
    return nom;
}

// The baseline for reading: the file's lines are loaded and freed, both within the time, and no
// store is filled.
void BM_ChargeLignesSeules(benchmark::State &state)
{
    const std::string &nom = GrandDocument();
    for (auto _ : state) {
        LignesKyx lignes = ChargeLignesKyx(nom);
        benchmark::DoNotOptimize(lignes.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(nom)));
}
BENCHMARK(BM_ChargeLignesSeules)->Unit(benchmark::kMillisecond);

void BM_OuvreFichierKyx(benchmark::State &state)
{
    const std::string &nom = GrandDocument();
    for (auto _ : state) {
        // A new store for each pass, so that every reading starts from an empty one.
        auto d = std::make_unique<DonneesKyx>();
        OuvreFichierKyx(nom, *d, nullptr);
        benchmark::DoNotOptimize(d->NombreChromosomes());
        state.PauseTiming();
        d.reset(); // freeing the store is not part of reading
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(nom)));
}
BENCHMARK(BM_OuvreFichierKyx)->Unit(benchmark::kMillisecond);

// Processor time of this process: other programs running on the machine do not count.
struct Horloge
{
    using duration = std::chrono::nanoseconds;
    static std::chrono::time_point<Horloge, duration> now()
    {
        // The cast comes before the multiplication so that the nanoseconds are computed in 64
        // bits.
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return std::chrono::time_point<Horloge, duration>(
            duration(std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec));
    }
};

// Both measures in the same run, best of five each: reading must stay within four times loading the lines.
void BM_LectureSurChargement(benchmark::State &state)
{
    const std::string &nom = GrandDocument();
    double ratio = 0;
    for (auto _ : state) {
        // Starting values above any real time, so the first attempt always replaces them.
        double chargement = 1e300, lecture = 1e300;
        for (int essai = 0; essai < 5; ++essai) {
            // The inner block frees the lines before t1, so loading includes their release. The
            // store is created after t1 and freed after t2, so reading includes its creation but
            // not its destruction.
            auto t0 = Horloge::now();
            {
                LignesKyx lignes = ChargeLignesKyx(nom);
                benchmark::DoNotOptimize(lignes.size());
            }
            auto t1 = Horloge::now();
            auto d = std::make_unique<DonneesKyx>();
            OuvreFichierKyx(nom, *d, nullptr);
            auto t2 = Horloge::now();
            benchmark::DoNotOptimize(d->NombreChromosomes());
            chargement = std::min(chargement, std::chrono::duration<double>(t1 - t0).count());
            lecture = std::min(lecture, std::chrono::duration<double>(t2 - t1).count());
        }
        // With 100 ms to load and 350 ms to read the ratio is 3.5 and the run passes; at 420 ms it
        // is 4.2 and the run is reported as an error.
        ratio = lecture / chargement;
        state.counters["chargement_ms"] = chargement * 1e3;
        state.counters["lecture_ms"] = lecture * 1e3;
    }
    state.counters["ratio"] = ratio;
    if (ratio > 4) {
        // Static, so that the pointer handed to SkipWithError stays valid after this function
        // returns.
        static std::string message;
        message =
            "reading the document takes " + std::to_string(ratio) + " times loading its lines (more than 4)";
        state.SkipWithError(message.c_str());
    }
}
// One iteration is enough, as the body makes its own five attempts.
BENCHMARK(BM_LectureSurChargement)->Unit(benchmark::kMillisecond)->Iterations(1);

// The document is read once, outside the time. What is measured is turning the store into lines
// and the lines into one text in memory, with no file written.
void BM_EcritureDocument(benchmark::State &state)
{
    const std::string &nom = GrandDocument();
    DonneesKyx d;
    OuvreFichierKyx(nom, d, nullptr);
    for (auto _ : state) {
        // The lines start empty on each pass because the calls below append to them; kept from one
        // pass to the next, they would make the text grow.
        LignesTexte lignes;
        for (const auto &k : d.LesCaryotypes)
            AjouteCaryotype(*k, lignes);
        for (const auto &i : d.LesIndividus)
            AjouteIndividu(*i, lignes);
        const std::string texte = TexteDocumentKyx(lignes);
        benchmark::DoNotOptimize(texte.size());
    }
}
BENCHMARK(BM_EcritureDocument)->Unit(benchmark::kMillisecond);

} // namespace
