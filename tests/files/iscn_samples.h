#pragma once
// The sample documents the formula tests read, each once for the whole program.
#include "biology/karyotype.h"
#include "biology/store.h"
#include "files/document/document_reader.h"

#include <map>
#include <string>

namespace caryo::iscn::test {

// Each sample read once for the whole program.
inline const TCaryotype &Echantillon(const char *nom)
{
    static DonneesKyx donnees;
    static std::map<std::string, const TCaryotype *> lus;
    const TCaryotype *&k = lus[nom];
    if (!k) {
        const DocumentKyxLu lu =
            OuvreFichierKyx(std::string(CARYO_SOURCE_DIR) + "/samples/" + nom, donnees, nullptr);
        k = lu.CaryotypesPrincipaux.at(0);
    }
    return *k;
}

} // namespace caryo::iscn::test
