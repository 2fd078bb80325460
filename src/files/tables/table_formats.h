#pragma once
// The layouts of the tables Caryo reads, by kind of data (bands, genetic maps, occurrences), and how a layout
// is recognised from the first lines of a file.
#include "files/document/document_error.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace caryo {

enum class SorteTable { Bandes, Cartes, Occurrences };

enum class DispositionTable {
    // bands
    TableBandes,     // Caryo's own band table: header line, ten columns, arm rows
    IdeogrammeNcbi,  // NCBI Genome Decoration Page ideogram: "#chromosome arm band iscn_start ..."
    CytoBandUcsc,    // UCSC cytoBand / cytoBandIdeo: chrom chromStart chromEnd name gieStain
    CaryotypeCircos, // Circos karyotype: "chr - ID LABEL START END COLOR", "band ID NAME LABEL START END
                     // STAIN"
    // genetic maps
    TableCartes,   // Caryo's own map table: TAB-separated, optional ";>/ColNomChrom/1/..." header
    RqtlCsv,       // R/qtl "csv" cross: names, chromosomes, positions in the first three rows
    RqtlCsvr,      // R/qtl "csvr" cross: one row per phenotype or marker
    Qtl2,          // qtl2 gmap.csv / pmap.csv: marker,chr,pos
    CarteColonnes, // whitespace-separated "chromosome marker position"
    // occurrences
    TableGeo,       // Caryo's own geographic table: title line, seven TAB-separated fields
    Gbif,           // GBIF simple download
    DarwinCore,     // Darwin Core occurrence core (occurrence.txt)
    OccurrencesCsv, // CSV or TSV naming latitude, longitude and species columns
};

struct FormatTable
{
    DispositionTable Disposition;
    SorteTable Sorte;
    std::string_view Nom;         // as --format takes it
    std::string_view Description; // as the messages name it
};

// Every layout, bands first, then maps, then occurrences.
const std::vector<FormatTable> &FormatsTables();
const FormatTable &Format(DispositionTable Disposition);
// The layout of that kind named Nom (as --format takes it); none for an unknown name.
std::optional<DispositionTable> DispositionNommee(SorteTable Sorte, std::string_view Nom);
// "fichier de bandes", "fichier de carte génétique", "fichier d'occurrences".
std::string_view NomSorte(SorteTable Sorte);

class SourceLignes;

// The layout the first lines of a file show, among those of Sorte (of every kind when none); none when no
// layout fits. The kind's own tables are tried last: their lines are the least telling. A header line of a
// layout of the field (an NCBI ideogram's, a UCSC cytoBand's) tells the kind, and the layout when its rows
// are too damaged to show it, so that its reading says which row is wrong.
std::optional<DispositionTable> ReconnaitDisposition(const std::vector<std::string> &Lignes,
                                                     std::optional<SorteTable> Sorte = std::nullopt);
// The layout of a file (plain or gzip), recognised from its first lines.
std::optional<DispositionTable> ReconnaitFichier(const std::string &NomFichier,
                                                 std::optional<SorteTable> Sorte = std::nullopt);
// The layout of a source, recognised from its first lines, which the source keeps for the reading
// (SourceLignes::Debut): a file is opened once.
std::optional<DispositionTable> ReconnaitSource(SourceLignes &Source,
                                                std::optional<SorteTable> Sorte = std::nullopt);
// The layout a source of that kind is to be read with: Disposition when it is of that kind, else the one its
// first lines show, else the kind's own table. Throws ErreurFormatTable for a file of another kind.
DispositionTable DispositionALire(SourceLignes &Source, SorteTable Sorte,
                                  std::optional<DispositionTable> Disposition);

// A table file that cannot be opened or read, or that gives nothing (a file of another kind); the message
// names it.
class ErreurFichierTable : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A file that is not of the layout or kind expected: the message says what it is or what was expected.
class ErreurFormatTable : public ErreurDocumentKyx
{
public:
    ErreurFormatTable(std::string Fichier, std::size_t Ligne, std::string Detail);
    // "« FILE » est un fichier de carte génétique (carte qtl2), pas un fichier de bandes".
    static ErreurFormatTable AutreSorte(const std::string &Fichier, DispositionTable Trouvee,
                                        SorteTable Attendue);

private:
    ErreurFormatTable(std::string Fichier, std::string Detail, const std::string &Message);
};

} // namespace caryo
