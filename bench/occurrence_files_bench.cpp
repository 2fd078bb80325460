// Occurrence files as GBIF publishes them: a download of a million rows, plain and gzip-compressed, imported
// into individuals. The reading streams, so memory follows the individuals, not the rows: the peak resident
// size the import adds is reported beside the time.
#include "biology/store.h"
#include "files/imports/geographic_import.h"

#include "bench_sizes.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

using namespace caryo;

// A hundredth of it in reduced sizes.
const int Lignes = bench::Taille(1000000, 10000);

// The rows of the GBIF download of the fixtures, each written again at another place, up to Ecart hundredths
// of a degree away: 1% without coordinates. With a small Ecart rows often fall on an individual already
// there; with a large one nearly every row is an individual of its own.
std::string FichierGbif(bool Gzip, int Ecart)
{
    const std::string chemin =
        (std::filesystem::temp_directory_path() / ("caryo-bench-gbif-" + std::to_string(Lignes) + "-" +
                                                   std::to_string(Ecart) + (Gzip ? ".csv.gz" : ".csv")))
            .string();
    if (std::filesystem::exists(chemin))
        return chemin;
    std::ifstream modele(CARYO_TEST_DATA "/geo/gbif-quercus-mexico.csv");
    std::string entete;
    std::getline(modele, entete);
    std::vector<std::vector<std::string>> rangees;
    for (std::string l; std::getline(modele, l);) {
        std::vector<std::string> champs;
        std::size_t debut = 0;
        for (;;) {
            const std::size_t tab = l.find('\t', debut);
            champs.push_back(l.substr(debut, tab == std::string::npos ? tab : tab - debut));
            if (tab == std::string::npos)
                break;
            debut = tab + 1;
        }
        rangees.push_back(std::move(champs));
    }
    const std::string provisoire = chemin + ".part";
    gzFile gz = Gzip ? gzopen(provisoire.c_str(), "wb6") : nullptr;
    std::ofstream plain;
    if (!Gzip)
        plain.open(provisoire, std::ios::binary);
    const auto ecrit = [&](const std::string &texte) {
        if (gz)
            gzwrite(gz, texte.data(), static_cast<unsigned>(texte.size()));
        else
            plain << texte;
    };
    ecrit(entete + "\n");
    std::mt19937 alea(3);
    std::uniform_int_distribution<std::size_t> rangee(0, rangees.size() - 1);
    std::uniform_int_distribution<int> decalage(-Ecart, Ecart), sans(0, 99);
    std::string ligne;
    for (int i = 0; i < Lignes; ++i) {
        std::vector<std::string> champs = rangees[rangee(alea)];
        champs[0] = std::to_string(1000000000 + i);
        if (sans(alea) == 0) {
            champs[21].clear();
            champs[22].clear();
        } else {
            champs[21] = std::to_string(std::stod(champs[21]) + decalage(alea) / 100.0);
            champs[22] = std::to_string(std::stod(champs[22]) + decalage(alea) / 100.0);
        }
        ligne.clear();
        for (std::size_t c = 0; c < champs.size(); ++c)
            ligne.append(c ? "\t" : "").append(champs[c]);
        ligne += '\n';
        ecrit(ligne);
    }
    if (gz)
        gzclose(gz);
    plain.close();
    std::filesystem::rename(provisoire, chemin);
    return chemin;
}

// The resident size of the process (VmRSS) or its peak (VmHWM), in MiB, from /proc/self/status.
long MemoireMo(const std::string &Champ)
{
    std::ifstream etat("/proc/self/status");
    for (std::string ligne; std::getline(etat, ligne);)
        if (ligne.rfind(Champ + ":", 0) == 0)
            return std::stol(ligne.substr(Champ.size() + 1)) / 1024;
    return -1;
}

// The peak resident size starts again from the present size (Linux).
void RepartDuPicMemoire()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

void BM_ImportGbifUnMillionDeLignes(benchmark::State &state)
{
    const std::string fichier = FichierGbif(state.range(0) != 0, static_cast<int>(state.range(1)));
    std::size_t individus = 0, sansCoordonnees = 0;
    long avant = 0, pic = 0;
    for (auto _ : state) {
        state.PauseTiming();
        avant = MemoireMo("VmRSS");
        RepartDuPicMemoire();
        state.ResumeTiming();
        auto donnees = std::make_unique<DonneesKyx>();
        const IndividusLus lus = ImporteFichierOccurrences(fichier, std::nullopt, *donnees, nullptr);
        individus = static_cast<std::size_t>(donnees->NombreIndividus());
        sansCoordonnees = lus.SansCoordonnees;
        benchmark::DoNotOptimize(donnees->LesIndividus.data());
        // The individuals stay for the run in the program: freeing them is no part of the import.
        state.PauseTiming();
        pic = MemoireMo("VmHWM");
        donnees.reset();
        state.ResumeTiming();
    }
    state.counters["individus"] = static_cast<double>(individus);
    state.counters["sans_coordonnees"] = static_cast<double>(sansCoordonnees);
    state.counters["fichier_Mo"] = static_cast<double>(std::filesystem::file_size(fichier) >> 20);
    // What the import took at its peak, over what the process held before it.
    state.counters["memoire_Mo"] = static_cast<double>(pic - avant);
    state.SetItemsProcessed(state.iterations() * Lignes);
}
// Plain or gzip; rows grouped (about 50,000 individuals) or dispersed (nearly a million).
BENCHMARK(BM_ImportGbifUnMillionDeLignes)
    ->ArgsProduct({{0, 1}, {5, 300}})
    ->ArgNames({"gzip", "ecart"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace
