#pragma once
// What the commands that read or make karyotypes (formula, meiosis, fuse) print of them: a chromosome's
// bands as the JSON forms list them, a karyotype as one cell line of formula --json, and a formula's fault
// as the window tells it.
#include "biology/iscn/iscn_error.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace caryo {
class TCaryotype;
class TChromosome;
} // namespace caryo

namespace caryo::cli {

// Each band of the chromosome's first structure from its top to its bottom, as chromosome, arm and band
// ("21q22"); a rearranged chromosome's bands as their own addresses ("9q34" on a der(22)).
std::vector<std::string> BandesJson(const TChromosome &Chromosome);
bool EstAnneau(const TChromosome &Chromosome);
// {"cellules": …, "nombre": …, "chromosomes": [{"nom": …, "anneau": …, "bandes": […]}]}: one cell line of
// formula --json, its chromosomes in the karyotype's order.
nlohmann::ordered_json LigneJson(const TCaryotype &Caryotype, std::optional<int> Cellules);
// The formula's fault on standard error: the rule broken, the correction proposed when there is one, then
// the formula underlined where the fault lies. Returns StatutErreur.
int ErreurFormule(const std::string &Formule, const iscn::ErreurIscn &Faute);

} // namespace caryo::cli
