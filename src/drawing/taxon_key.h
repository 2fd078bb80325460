#pragma once
// A species as a hashable key: the four names that make two species the same (genus, species, subspecies
// and variety, compared exactly), so that lists of species and individuals can be searched by index.
#include "biology/taxon.h"

#include <cstdint>
#include <string>

namespace caryo {

// Each name is preceded by its length, so that no two different species give the same key.
inline std::string CleEspece(const TEspece &Espece)
{
    std::string cle;
    const std::string *noms[] = {&Espece.Genre.str(), &Espece.Espece.str(), &Espece.SousEspece.str(),
                                 &Espece.Variete.str()};
    for (const std::string *nom : noms) {
        const auto taille = static_cast<std::uint32_t>(nom->size());
        cle.append(reinterpret_cast<const char *>(&taille), sizeof taille);
        cle += *nom;
    }
    return cle;
}

} // namespace caryo
