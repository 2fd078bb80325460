#pragma once
// A karyotype formula in the international notation (ISCN), as parsed: cell lines, each with its count, sex
// chromosomes and changes. Every part keeps its place in the text (byte offset and length), so that a fault
// found later, against a species, can point at it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace caryo::iscn {

// A place in the formula text.
struct Etendue
{
    std::size_t Position = 0;
    std::size_t Longueur = 0;
};

enum class GenreRemaniement : std::uint8_t {
    Gain,  // +21
    Perte, // -7
    Del,
    Dup,
    Inv,
    T,
    Der,
    Rob,
    I,
    R,
    Ins,
    Dic,
    Add,
    Mar
};

// The ISCN word of a structural kind ("del", "t", "mar"); empty for a gain or a loss.
const char *MotGenre(GenreRemaniement Genre);

// One breakpoint: an arm letter and a band text as written ("15.2", "34", "10"; for letter-named bands
// "C1.1"). p10 and q10 are the centromere.
struct PointCassure
{
    char Bras = 'q'; // 'p' or 'q'
    std::string Bande;
    Etendue Place;

    bool Centromere() const { return Bande == "10"; }
    std::string Texte() const { return Bras + Bande; }
};

// A named chromosome, with its place.
struct ChromosomeNomme
{
    std::string Nom;
    Etendue Place;
};

// One kind applied to chromosomes: "t(9;22)(q34;q11.2)" has two chromosomes and two breakpoint groups, one
// per chromosome (the ";" separated parts); "inv(9)(p13q22)" one chromosome and one group of two.
struct Anomalie
{
    GenreRemaniement Genre = GenreRemaniement::Gain;
    std::vector<ChromosomeNomme> Chromosomes;
    std::vector<std::vector<PointCassure>> Points;
    bool AvecPoints = false; // a breakpoint bracket was written, even an empty one
    Etendue Place;

    std::size_t NombrePoints() const
    {
        std::size_t n = 0;
        for (const auto &g : Points)
            n += g.size();
        return n;
    }
};

// One change of a cell line. A derivative names its origin: "der(9)t(9;22)(q34;q11.2)" is Principale der(9)
// with Origines {t(9;22)(q34;q11.2)}; "der(14;21)(q10;q10)" carries its own breakpoints and no origin.
struct Remaniement
{
    Anomalie Principale;
    std::vector<Anomalie> Origines;
    bool Ajoute = false;    // "+" before a structural change or mar: an extra chromosome
    bool Incertain = false; // "?" before the change
    Etendue Place;          // the whole change, signs included

    GenreRemaniement Genre() const { return Principale.Genre; }
    bool Numerique() const { return Genre() == GenreRemaniement::Gain || Genre() == GenreRemaniement::Perte; }
};

struct LigneCellulaire
{
    int Nombre = 0; // the count of chromosomes written first
    Etendue PlaceNombre;
    std::string Sexe; // "XY", "X", "XXY"; empty when the line has no sex field
    Etendue PlaceSexe;
    std::vector<Remaniement> Remaniements;
    std::optional<int> Cellules; // the bracketed cell count
    Etendue PlaceCellules;
    Etendue Place;

    // No change and a balanced sex field (XX, XY, ZZ, ZW): the normal line of a mosaic.
    bool Normale() const;
};

struct Formule
{
    bool Mos = false; // written with "mos " first
    std::vector<LigneCellulaire> Lignes;
};

} // namespace caryo::iscn
