#pragma once
// Genetic-map files read into markers (chromosome, name, synonyms, position), in standard C++: Caryo's own
// map table and the files the field publishes (R/qtl csv and csvr crosses, qtl2 gmap/pmap, plain whitespace
// columns). The genetic-map import (files/imports/genetic_map_import.h) turns the markers into maps.
#include "files/tables/table_formats.h"
#include "files/tables/text_source.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace caryo {

// One marker of a file; the position as the file writes it (either decimal mark).
struct MarqueurLu
{
    std::string Chromosome;
    std::string Nom;
    std::string Synonymes;
    std::string Position;
};

struct CartesLues
{
    DispositionTable Disposition = DispositionTable::TableCartes;
    bool AucuneLigne = true;           // the file has no line at all
    std::vector<MarqueurLu> Marqueurs; // in file order
    // A line that stopped the reading; the markers above were read before it and are to be kept.
    std::exception_ptr Erreur;
    RemarquesLecture Remarques; // lines read as Windows-1252
};

// The 1-based column of each field of Caryo's own map table; 0 for none.
struct ColonnesCarte
{
    std::int32_t NomChrom = 1;
    std::int32_t Code = 2; // declared, never read
    std::int32_t NomMarqueur = 3;
    std::int32_t Synonymes = 4;
    std::int32_t Pos = 5;
};

// The columns a header line declares (a line starting with ";" or ">", items cut at "/"); the keywords
// are compared without regard to case and each is followed by its column number.
ColonnesCarte LitEnTeteCarte(std::string_view Ligne);

// Caryo's own table: TAB-separated markers, lines starting with ";" or ">" skipped, the first of them
// declaring the columns. A line lacking a field stops the reading (Erreur names the file and the line).
CartesLues LitTableCartes(SourceLignes &Source);
// A file of that layout; a line that does not fit it raises ErreurDocumentKyx naming the line and what was
// expected.
CartesLues LitCartes(SourceLignes &Source, DispositionTable Disposition);
// A genetic-map file whose layout is recognised from its first lines, unless Disposition forces one; a file
// of no recognised layout is read as Caryo's own table. Throws ErreurFormatTable for a file of another kind,
// ErreurDocumentKyx when it cannot be read, LectureAnnulee when Suivi cancels.
CartesLues LitFichierCartes(const std::string &NomFichier, std::optional<DispositionTable> Disposition = {},
                            SuiviLecture *Suivi = nullptr);
// The same from a source of a file; its first lines may have been read to recognise it (ReconnaitSource).
CartesLues LitFichierCartes(SourceLignes &Source, std::optional<DispositionTable> Disposition = {});

} // namespace caryo
