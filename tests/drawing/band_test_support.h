#pragma once
// Bands of a chromosome structure built in code for the ideogram drawing tests.
#include "biology/chromosome.h"
#include "biology/naming.h"

#include <cstdint>

namespace caryo::test {

// A band read from its code, on an arm from Debut to Fin, in the given colour; DebutPB and FinPB are its
// extent in base pairs when the test needs one.
inline void AjouteBande(TStructureChromosome &s, TBrasChrom bras, const char *code, Real debut, Real fin,
                        TColor32 couleur, std::uint32_t debutPB = 0, std::uint32_t finPB = 0)
{
    TBandeChrom b;
    LitCodeBande(code, b);
    b.Bras = bras;
    b.Debut = debut;
    b.Fin = fin;
    b.Couleur = couleur;
    b.DebutPB = debutPB;
    b.FinPB = finPB;
    s.AjouteBande(bras, b);
}

} // namespace caryo::test
