#include "files/tables/band_files.h"
#include "files/tables/map_files.h"
#include "files/tables/occurrence_files.h"
#include "files/tables/table_formats.h"
#include "table_test_support.h"

#include <gtest/gtest.h>

using namespace caryo;
using namespace caryo::test;
using D = DispositionTable;

namespace {

struct FichierEtFormat
{
    const char *fichier;
    DispositionTable disposition;
};

const FichierEtFormat Fixtures[] = {
    {"bands/bands-human-850.tsv", D::TableBandes},
    {"bands/bands-mouse.tsv", D::TableBandes},
    {"bands/ncbi-ideogram-human-400-GRCh38.tsv", D::IdeogrammeNcbi},
    {"bands/ncbi-ideogram-mouse-GRCm39.tsv", D::IdeogrammeNcbi},
    {"bands/ucsc-cytoband-human-hg38.txt", D::CytoBandUcsc},
    {"bands/ucsc-cytoband-human-hg38.txt.gz", D::CytoBandUcsc},
    {"bands/circos-karyotype-rat-rn4.txt", D::CaryotypeCircos},
    {"maps/gmap-mouse-rqtlhyper.tsv", D::TableCartes},
    {"maps/gmap-mouse-qtl2do.tsv", D::TableCartes},
    {"maps/rqtl-hyper.csv", D::RqtlCsv},
    {"maps/rqtl-hyper-rotated.csv", D::RqtlCsvr},
    {"maps/qtl2-hyper-gmap.csv", D::Qtl2},
    {"geo/geo-quercus-conabio.tsv", D::TableGeo},
    {"geo/gbif-quercus-mexico.csv", D::Gbif},
};

} // namespace

// Each file of the field, and each of Caryo's own tables, is recognised from its content alone, among every
// layout and among those of its kind.
TEST(ReconnaissanceDesFormats, ChaqueFichierEstReconnu)
{
    for (const FichierEtFormat &f : Fixtures) {
        EXPECT_EQ(ReconnaitFichier(Donnee(f.fichier)), f.disposition) << f.fichier;
        EXPECT_EQ(ReconnaitFichier(Donnee(f.fichier), Format(f.disposition).Sorte), f.disposition)
            << f.fichier;
        for (const SorteTable autre : {SorteTable::Bandes, SorteTable::Cartes, SorteTable::Occurrences})
            if (autre != Format(f.disposition).Sorte) {
                EXPECT_EQ(ReconnaitFichier(Donnee(f.fichier), autre), std::nullopt) << f.fichier;
            }
    }
}

TEST(ReconnaissanceDesFormats, PetitsTextesDeChaqueDisposition)
{
    struct Cas
    {
        std::vector<std::string> lignes;
        std::optional<DispositionTable> attendue;
    };
    const std::vector<Cas> cas{
        {{"chr - hs1 1 0 1000 chr1", "band hs1 p1 p1 0 500 gneg", "band hs1 q1 q1 500 1000 gpos50"},
         D::CaryotypeCircos},
        {{"#chromosome\tarm\tband\tiscn_start\tiscn_stop\tbp_start\tbp_stop\tstain\tdensity",
          "1\tp\t36\t0\t10\t1\t100\tgneg\t"},
         D::IdeogrammeNcbi},
        {{"chr1\t0\t100\tp36\tgneg", "chr1\t100\t200\tq11\tacen"}, D::CytoBandUcsc},
        {{"chr1\t0\t248956422\t\tgneg"}, D::CytoBandUcsc}, // cytoBandIdeo of an assembly without bands
        {{"# map", "marker,chr,pos", "m1,1,0.5"}, D::Qtl2},
        {{"id;sex;m1;m2", ";;1;1", ";;0,0;12,5", "1;f;A;B"}, D::RqtlCsv},
        {{"sex,,,f,m", "m1,1,0,A,B", "m2,X,3.5,B,B"}, D::RqtlCsvr},
        {{"1 m1 0", "1 m2 12.5", "X m3 3"}, D::CarteColonnes},
        {{"chromosome marker position", "1\tm1\t0"}, D::CarteColonnes},
        {{"species,latitude,longitude", "Mus musculus,43.6,3.9"}, D::OccurrencesCsv},
        {{"id\tgenus\tspecificEpithet\tdecimalLatitude\tdecimalLongitude", "1\tMus\tmusculus\t43.6\t3.9"},
         D::DarwinCore},
        {{"titre", "Mus\tmusculus\t\t\tici\t43,61\t3,87"}, D::TableGeo},
        {{";>/ColNomChrom/1/ColNomMarqueur/2/ColPos/3", "1\tm1\t0"}, D::TableCartes},
        {{"1\tcode\tm1\t\t12.5"}, D::TableCartes},
        {{}, std::nullopt},
        {{"poste-12"}, std::nullopt},
        {{"\x89PNG\r", "\x1a"}, std::nullopt},
        {{"<?xml version=\"1.0\"?>", "<XKyx>", "<Caryo a\tb >"}, std::nullopt},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(ReconnaitDisposition(c.lignes), c.attendue) << (c.lignes.empty() ? "" : c.lignes[0]);
}

// Caryo's own band table is still recognised with a faulty row among its first ones; its reading reports it.
TEST(ReconnaissanceDesFormats, UneLigneFautiveNeCachePasUneTableDeBandes)
{
    const std::vector<std::string> lignes{
        "chromosome\tarm\tband\tiscn_start\tiscn_end\tbp_start\tbp_end\tstain\tdensity\tarm_length_bp",
        "13\tp\t\t0\t620\t1\t16000000\t\t\t16000000", "13\tp\t\t0\t620\t1\t16000000\t\t\t16000000",
        "13\tp\t12\t282\tdix\t1\t10\tstalk\t\t"};
    EXPECT_EQ(ReconnaitDisposition(lignes), D::TableBandes);
}

TEST(ReconnaissanceDesFormats, NomsDeFormat)
{
    EXPECT_EQ(DispositionNommee(SorteTable::Bandes, "UCSC"), D::CytoBandUcsc);
    EXPECT_EQ(DispositionNommee(SorteTable::Bandes, "table"), D::TableBandes);
    EXPECT_EQ(DispositionNommee(SorteTable::Cartes, "table"), D::TableCartes);
    EXPECT_EQ(DispositionNommee(SorteTable::Occurrences, "gbif"), D::Gbif);
    EXPECT_EQ(DispositionNommee(SorteTable::Bandes, "gbif"), std::nullopt);
    EXPECT_EQ(DispositionNommee(SorteTable::Cartes, "inconnu"), std::nullopt);
    // Every layout has a name of its own within its kind.
    for (const FormatTable &f : FormatsTables())
        EXPECT_EQ(DispositionNommee(f.Sorte, f.Nom), f.Disposition) << f.Nom;
}

// A file of another kind is refused with a message naming it and saying what it is.
TEST(ReconnaissanceDesFormats, UnFichierDUneAutreSorteEstRefuse)
{
    const std::string carte = Donnee("maps/qtl2-hyper-gmap.csv"),
                      bandes = Donnee("bands/circos-karyotype-rat-rn4.txt");
    const std::string gbif = Donnee("geo/gbif-quercus-mexico.csv");
    const auto message = [](const auto &lecture) {
        try {
            lecture();
        } catch (const ErreurFormatTable &e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { LitFichierBandes(carte); }),
              "« " + carte + " » est un fichier de carte génétique (carte qtl2), pas un fichier de bandes");
    EXPECT_EQ(message([&] { LitFichierCartes(bandes); }),
              "« " + bandes +
                  " » est un fichier de bandes (caryotype Circos), pas un fichier de carte génétique");
    EXPECT_EQ(message([&] { LitFichierOccurrences(carte); }),
              "« " + carte +
                  " » est un fichier de carte génétique (carte qtl2), pas un fichier d'occurrences");
    EXPECT_EQ(message([&] { LitFichierBandes(gbif); }),
              "« " + gbif +
                  " » est un fichier d'occurrences (téléchargement GBIF), pas un fichier de bandes");
}
