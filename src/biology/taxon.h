#pragma once
// A species (by value) and a geographic location (by value).
#include "biology/enums.h"
#include "biology/fixed_text.h"

#include <cstdint>

namespace caryo {

struct TEspece
{
    TexteFixe<50> NomCommun;
    TexteFixe<30> Genre; // empty: the species has no scientific name
    TexteFixe<30> Espece;
    TexteFixe<30> SousEspece;
    TexteFixe<30> Variete;
    TexteFixe<30> Auteur;
    std::int32_t IdNCBI = 0;
    bool Afficher = false; // shown on the geographic map; not stored in documents
    TColor32 Couleur = 0;  // colour on the geographic map; not stored in documents
};

// A latitude above 90 means "no location".
struct TLocGeo
{
    Real Latitude = 100;
    Real Longitude = 200;
    Real Altitude = 0;

    bool EstLocalise() const { return Latitude <= 90; }
};

} // namespace caryo
