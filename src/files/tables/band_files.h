#pragma once
// Band files read into chromosomes, each with its one banded structure, in standard C++: Caryo's own band
// table and the files the field publishes (NCBI ideogram, UCSC cytoBand, Circos karyotype). The chromosomes
// are made apart from any store, so that a refused or cancelled import leaves nothing behind; the band import
// (files/imports/band_table.h) then gives them to a species karyotype and its drawing.
#include "biology/chromosome.h"
#include "files/tables/table_formats.h"
#include "files/tables/text_source.h"

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace caryo {

struct BandesLues
{
    DispositionTable Disposition = DispositionTable::TableBandes;
    bool AucuneLigne = true; // the file has no line at all: nothing is to be built
    // In file order, numbered from 1, each with its one structure; Sexuel set for X, Y, Z and W.
    std::vector<std::unique_ptr<TChromosome>> Chromosomes;
    // What stopped the reading (a stalk row that does not convert, in Caryo's own table); the chromosomes
    // above were read before it and are to be kept.
    std::exception_ptr Erreur;
    // Lines read as Windows-1252, lines of a Circos karyotype left out.
    RemarquesLecture Remarques;
};

// Caryo's own band table: a header line, then one row per band or arm (ten TAB-separated columns). The rows
// rely on their order: the first row of a chromosome only opens it, arm rows give the sizes, a stalk row on
// a satellited short arm takes the satellite and the stalk out of it; a part without an arm row spans its
// bands.
BandesLues LitTableBandes(SourceLignes &Source);
// A file of that layout. The layouts of the field give every band, letter-coded ones included, in its part
// (p, q, and the satellite and stalk of a short arm carrying a stalk band) and in position order; each part
// spans its bands. The chromosomes come in file order, but for a UCSC table, whose rows follow no karyotype
// order: its numbered chromosomes come first, by number. UCSC tables and Circos karyotypes leave out the
// mitochondrion. A Circos karyotype matches band IDs with or without "chr", reads a band without its stain
// as unstained, names the labels "x" and "y" X and Y, and leaves out the lines it cannot read, counted in
// Remarques.
BandesLues LitBandes(SourceLignes &Source, DispositionTable Disposition);
// A band file whose layout is recognised from its first lines, unless Disposition forces one; a file of no
// recognised layout is read as Caryo's own table. Throws ErreurDocumentKyx when the file cannot be read or a
// row does not fit its layout, ErreurFormatTable for a file of another kind (a genetic map...), and
// ErreurFichierTable when it gives neither a band nor an arm size; LectureAnnulee when Suivi cancels.
BandesLues LitFichierBandes(const std::string &NomFichier, std::optional<DispositionTable> Disposition = {},
                            SuiviLecture *Suivi = nullptr);
// The same from a source of a file; its first lines may have been read to recognise it (ReconnaitSource).
BandesLues LitFichierBandes(SourceLignes &Source, std::optional<DispositionTable> Disposition = {});
// Some chromosome read has a band or an arm size.
bool DonneDesBandes(const BandesLues &Lues);

// The colour of a band from its stain and its density; Valide turns false when a needed density is not an
// integer.
TColor32 CouleurColoration(std::string_view Coloration, std::string_view Densite, bool &Valide);

// The digits of the bands of one part, given in position order from its top end with their names as the file
// writes them (without arm letter). When every name is a code that the digits write back the same and the
// codes order the part as its positions do, the codes are kept. Otherwise each band keeps its name in
// Libelle and its digits rank it from the centromere (1, 2 ... 9, then 11 ... 99, then 11.1 ...), so that
// the drawing, which orders a part by code, still draws every band in its place.
void NommeBandes(std::vector<TBandeChrom> &Bandes, const std::vector<std::string> &Noms, TBrasChrom Partie);

// The bands of one part, in position order from its top end, with the stretches the table gives no row for
// filled: where a band starts after the one above it ends, an unstained band (EstBandeVide) stands between
// them, since the drawing and the formulas lay a part's bands end to end. Its digits rank it between its
// neighbours; when their codes leave no room, every band of the part keeps its name in Libelle and its digits
// rank it from the centromere, as NommeBandes does. Overlapping bands are left as they are.
void CombleTrous(std::vector<TBandeChrom> &Bandes, TBrasChrom Partie);

// Lines split at CR LF, LF or CR.
std::vector<std::string_view> DecoupeLignes(std::string_view Texte);

} // namespace caryo
