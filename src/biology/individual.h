#pragma once
// A collected individual (or a record standing for several).
#include "biology/enums.h"
#include "biology/taxon.h"

#include <cstdint>
#include <string>

namespace caryo {

class TCaryotype;

class TIndividu
{
public:
    std::string Nom;
    std::string Description;
    TEspece Espece;
    TLocGeo LocalisationGeo; // latitude 100, longitude 200: no location
    std::int32_t Nombre = 1;
    TSexe Sexe = smIndet;
    std::uint16_t Age = 0;
    std::int32_t Index = 0;
    TColor32 Couleur = 0;
    TCaryotype *Caryotype = nullptr;
};

} // namespace caryo
