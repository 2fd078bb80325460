#pragma once
// The chromosome drawings of a karyotype laid out in rows that keep within a width: in their display order,
// a pair (drawings of the same name side by side) never split between two rows; or, for a classified
// human karyotype, in the rows of the standard karyogram, each group labelled with its letter.
#include <QPoint>
#include <string>
#include <vector>

namespace caryo {

// A drawing to place: its name and its size in pixels.
struct DessinARanger
{
    std::string Nom;
    int Largeur = 0;
    int Hauteur = 0;
};

struct OptionsRangees
{
    int Gauche = 10, Haut = 10;  // top-left corner of the first row
    int Droite = 0;              // no slot passes this abscissa (a row holds one pair at least)
    int Pas = 0;                 // width of a slot; a drawing wider than it (a ring) takes its own width
    int Espace = 10;             // between two slots; twice that between pairs, four times between groups
    bool GroupesHumains = false; // the standard rows of the human karyogram, groups labelled
    int HauteurEtiquette = 0;    // height of a group's label, under its row
    // With GroupesHumains, a standard row goes on the row before it when it fits there whole (a wide view of
    // the whole karyogram: fewer, longer rows).
    bool JoindreRangees = false;
};

// A group's label: its letter, under the group's drawings, from the left of its first slot to the
// right of its last.
struct EtiquetteGroupe
{
    char Groupe = 0;
    int X = 0, Y = 0, Largeur = 0;
};

struct Caryogramme
{
    std::vector<QPoint> Positions; // top-left corner of each drawing, in the order given
    std::vector<int> Rangees;      // the row of each drawing, from 0
    std::vector<EtiquetteGroupe> Etiquettes;
    int Droite = 0, Bas = 0; // right of the widest row and bottom of the last one (labels included)
};

// Drawings of a row stand on a common line: the bottom of the tallest. With GroupesHumains, a standard row
// whose groups are too wide for one row gives one row per group, and a group still too wide goes on in
// the next row, labelled again.
Caryogramme DisposeEnRangees(const std::vector<DessinARanger> &Dessins, const OptionsRangees &Options);

} // namespace caryo
