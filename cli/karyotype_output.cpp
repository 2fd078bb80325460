/*
 * Turns a karyotype into JSON for scripts and prints formula errors for people. LigneJson builds
 * one object per karyotype, calling EstAnneau and BandesJson for each chromosome.
 */
#include "cli/karyotype_output.h"

#include "biology/chromosome.h"
#include "biology/iscn/iscn_check.h"
#include "biology/karyotype.h"
#include "cli/cli_support.h"
#include "sheets/iscn_messages.h"

#include <iostream>

namespace caryo::cli {

// Lists the bands of the first structure only, arm by arm in the order of TousLesBras; without a
// structure the list is empty.
std::vector<std::string> BandesJson(const TChromosome &Chromosome)
{
    std::vector<std::string> bandes;
    if (Chromosome.ListeStructures.empty())
        return bandes;
    const TStructureChromosome &structure = *Chromosome.ListeStructures.front();
    // A rearranged chromosome's bands carry their address themselves, the band's own chromosome being
    // another one for part of them.
    const bool remanie = !Chromosome.Anomalie.empty();
    for (const TBrasChrom bras : TousLesBras)
        for (const TBandeChrom &b : structure.ListeBandes[bras])
            bandes.push_back(remanie ? b.Libelle
                                     : Chromosome.Nom + (bras == bcLong ? 'q' : 'p') + iscn::NomBandeIscn(b));
    return bandes;
}

bool EstAnneau(const TChromosome &Chromosome)
{
    return !Chromosome.ListeStructures.empty() && Chromosome.ListeStructures.front()->Anneau;
}

nlohmann::ordered_json LigneJson(const TCaryotype &Caryotype, std::optional<int> Cellules)
{
    using Json = nlohmann::ordered_json;
    Json chromosomes = Json::array();
    // Null entries are skipped, so "nombre" counts only the chromosomes written out.
    for (const TChromosome *c : Caryotype.ListeChromosomes)
        if (c)
            chromosomes.push_back(
                Json{{"nom", c->Nom}, {"anneau", EstAnneau(*c)}, {"bandes", BandesJson(*c)}});
    // Braced initialisers are evaluated left to right, so size() is read before the array is moved
    // away. An absent cell count becomes null, not 0.
    return Json{{"cellules", Cellules ? Json(*Cellules) : Json(nullptr)},
                {"nombre", chromosomes.size()},
                {"chromosomes", std::move(chromosomes)}};
}

// Writes to stderr, leaving stdout to results.
int ErreurFormule(const std::string &Formule, const iscn::ErreurIscn &Faute)
{
    std::cerr << "caryo-cli: " << MessageIscn(Faute).toStdString() << "\n";
    if (const QString suggestion = SuggestionIscn(Faute); !suggestion.isEmpty())
        std::cerr << "caryo-cli: " << suggestion.toStdString() << "\n";
    std::cerr << LigneCurseurIscn(Formule, Faute).toStdString() << "\n";
    return StatutErreur;
}

} // namespace caryo::cli
