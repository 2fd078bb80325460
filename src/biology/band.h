#pragma once
// One Giemsa band, or the cytogenetic address of a locus.
#include "biology/enums.h"
#include "biology/fixed_text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace caryo {

struct TBandeChrom
{
    TexteFixe<3> NomChrom;
    TBrasChrom Bras = bcSat;
    std::uint8_t Numero1 = 0; // region digit (the 2 of 21.3); 0: no code
    std::uint8_t Numero2 = 0;
    std::uint8_t SousBande1 = 0;
    std::uint8_t SousBande2 = 0;
    TColor32 Couleur = 0;
    std::uint16_t Pourcent = 0;
    Real Debut = 0;
    Real Fin = 0;
    std::uint32_t DebutPB = 0;
    std::uint32_t FinPB = 0;
    // The band's own name when its code cannot be written with the four digits (A1, C1.1, 36.33a, ter): the
    // digits then only rank the band in its part, so that it is drawn in its place. Empty otherwise.
    std::string Libelle;
};

// The own name of a band that only fills a stretch of an arm a band table gives no row for, so that the
// bands below it stay at their coordinates: unstained, ranked in its place by its digits, and named by no
// formula (a written band holds only digits, capitals and dots).
inline constexpr std::string_view LibelleBandeVide = "(vide)";

inline bool EstBandeVide(const TBandeChrom &Bande)
{
    return Bande.Libelle == LibelleBandeVide;
}

} // namespace caryo
