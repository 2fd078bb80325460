#pragma once
// The forms of caryo-cli render, each drawn by its own file from the options that command_render.cpp read
// once for all of them.
#include "drawing/karyotype_picture.h"
#include "drawing/picture_files.h"
#include "files/tables/table_formats.h"

#include <optional>

#include <string>

namespace caryo::cli {

// Where a picture goes: the file, its format (from its extension) and the scale of a raster picture.
struct SortieImage
{
    std::string Fichier;
    FormatImage Format = FormatImage::Png;
    double Echelle = 1;
};
// Writes the picture; 0, or the status of an error that names the file.
int EcritRendu(const ImageFeuille &Image, const SortieImage &Sortie, const std::string &Titre = {});

// The ideogram of one karyotype of a document, or of a band table.
struct OptionsSchema
{
    std::string Entree;
    std::int32_t Index = 0; // the document's karyotype
    bool Classer = false;
    TOptionsImageCaryotype Image;
    std::optional<DispositionTable> Format; // of a band file; recognised from its content when none
};
int RenderSchema(const OptionsSchema &O, const SortieImage &Sortie);

// The genetic maps of the first karyotype of a document that has maps, or of a map file.
struct OptionsCartes
{
    std::string Document;
    std::optional<DispositionTable> Format; // of a map file
    std::int32_t Reference = 0;
    bool Developpees = false;
    bool Uniformes = false;
    bool NoirEtBlanc = false;
};
int RenderCartes(const OptionsCartes &O, const SortieImage &Sortie);

// The located individuals of a document, or of an occurrence file, on the world map.
struct OptionsGeo
{
    std::string Document;
    std::optional<DispositionTable> Format; // of an occurrence file
    int Largeur = 1200, Hauteur = 700;
};
int RenderGeo(const OptionsGeo &O, const SortieImage &Sortie);

// The dot plot of two maps of a document.
struct OptionsDotPlot
{
    std::string Document, A, B;
    int Largeur = 900, Hauteur = 700;
    bool Blanc = false;
};
int RenderDotPlot(const OptionsDotPlot &O, const SortieImage &Sortie);

// The pictures of the sheets that opening Document gives, in a window of that size; one file per sheet,
// numbered when there are several.
int RenderFeuilles(const std::string &Document, const SortieImage &Sortie, int Largeur, int Hauteur);

} // namespace caryo::cli
