/*
 * Checks that table files are recognised by content and then read as the layout found, or refused
 * with an exact message. The fixture list drives the recognition test and, together with short
 * inline texts, the byte-order-mark test. CeQueDonne turns a complete reading into one string, so
 * two ways of delivering the same content, such as with or without a mark or through a file or a
 * pipe, can be compared by plain equality. Helpers from the support header supply fixture paths,
 * temporary copies, gzip bytes and named pipes. The expected error texts are compared word for
 * word, so rewording a reader's message means changing them here too.
 */
#include "files/tables/band_files.h"
#include "files/tables/fields.h"
#include "files/tables/map_files.h"
#include "files/tables/occurrence_files.h"
#include "files/tables/table_formats.h"
#include "table_test_support.h"

#include <gtest/gtest.h>
#include <set>
#include <sstream>

using namespace caryo;
using namespace caryo::test;
using D = DispositionTable;

namespace {

struct FichierEtFormat
{
    // Relative to the test data folder; Donnee adds the root, so tests pass it through that before
    // opening anything.
    const char *fichier;
    DispositionTable disposition;
};

// CarteColonnes, OccurrencesCsv and DarwinCore have no entry here. The byte-order-mark test, which
// needs a sample of every layout, makes up for them with inline texts.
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
        // Narrowing the search to the file's own kind must not change the answer.
        EXPECT_EQ(ReconnaitFichier(Donnee(f.fichier), Format(f.disposition).Sorte), f.disposition)
            << f.fichier;
        // With another kind imposed, the answer has to be empty rather than the closest layout of
        // that kind. A band file searched among maps gives nullopt, for example.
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
        // Empty when the lines must not be recognised as a table.
        std::optional<DispositionTable> attendue;
    };
    // These texts pin down variations that are easy to break: a band name left empty, a comment
    // before the header, decimal commas between semicolons, rows without a header, and a title
    // line ahead of the data. The last cases have to stay unrecognised: no lines, a single word,
    // binary bytes, and XML even though one of its lines contains a tab.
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
    // The failure message shows the first line, but one case has no lines at all, and indexing an
    // empty vector would be undefined.
    for (const Cas &c : cas)
        EXPECT_EQ(ReconnaitDisposition(c.lignes), c.attendue) << (c.lignes.empty() ? "" : c.lignes[0]);
}

// Caryo's own band table is still recognised with a faulty row among its first ones; its reading reports it.
TEST(ReconnaissanceDesFormats, UneLigneFautiveNeCachePasUneTableDeBandes)
{
    // The last row has the word "dix" where iscn_end expects a number. The header and the two rows
    // before it are well formed, and they must be enough for recognition.
    const std::vector<std::string> lignes{
        "chromosome\tarm\tband\tiscn_start\tiscn_end\tbp_start\tbp_end\tstain\tdensity\tarm_length_bp",
        "13\tp\t\t0\t620\t1\t16000000\t\t\t16000000", "13\tp\t\t0\t620\t1\t16000000\t\t\t16000000",
        "13\tp\t12\t282\tdix\t1\t10\tstalk\t\t"};
    EXPECT_EQ(ReconnaitDisposition(lignes), D::TableBandes);
}

TEST(ReconnaissanceDesFormats, NomsDeFormat)
{
    // A format name has meaning only together with a kind: "table" gives TableBandes among bands
    // and TableCartes among maps, while "gbif" exists for occurrences and gives nothing for bands.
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
    // Runs a reading and returns the text of its refusal. Only ErreurFormatTable is caught, so an
    // exception of an unrelated type escapes and fails the test. A reading that succeeds yields
    // "no error", which matches none of the expected messages.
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

namespace {

// What a reading of a file gives, written out: its layout, then each chromosome and its bands, each marker,
// or each individual.
std::string CeQueDonne(const std::string &Chemin)
{
    std::ostringstream s;
    // The file is opened once, and the same source serves recognition and then reading. The lines
    // examined by the first must therefore still be available to the second, which is what the
    // pipe test relies on.
    const auto source = SourceLignes::DepuisFichier(Chemin);
    const std::optional<DispositionTable> d = ReconnaitSource(*source);
    s << (d ? Format(*d).Description : "?") << "\n";
    // An unrecognised source goes to the band reader with an empty layout, after "?" has been
    // written as its description.
    switch (d ? Format(*d).Sorte : SorteTable::Bandes) {
    case SorteTable::Bandes:
        // The loop binds to a data member of the returned temporary, which keeps the whole result
        // alive until the loop ends. An accessor returning a reference would not give that
        // guarantee in older C++ standards.
        for (const auto &c : LitFichierBandes(*source, d).Chromosomes) {
            s << c->Nom << ":";
            // Only the first structure is written, and at(0) throws if a chromosome has none.
            for (const auto &bandes : c->ListeStructures.at(0)->ListeBandes)
                for (const TBandeChrom &b : bandes)
                    s << " " << b.Debut << "-" << b.Fin << "/" << b.Couleur;
            s << "\n";
        }
        break;
    case SorteTable::Cartes:
        for (const MarqueurLu &m : LitFichierCartes(*source, d).Marqueurs)
            s << m.Chromosome << " " << m.Nom << " " << m.Position << "\n";
        break;
    case SorteTable::Occurrences:
        for (const auto &i : LitFichierOccurrences(*source, d).Individus)
            s << i->Espece.Genre.str() << " " << i->Espece.Espece.str() << " " << i->LocalisationGeo.Latitude
              << " " << i->LocalisationGeo.Longitude << " x" << i->Nombre << "\n";
        break;
    }
    return s.str();
}

} // namespace

// A file beginning with a UTF-8 byte-order mark (Windows editors, spreadsheets' "CSV UTF-8") reads as the
// same file without it, in every layout.
TEST(ReconnaissanceDesFormats, UneMarqueDOrdreDesOctetsNeChangeRien)
{
    std::vector<std::pair<std::string, std::string>> textes;
    // The compressed fixture is left out because the mark belongs to the text, not in front of the
    // gzip bytes; the loop below does its own compression.
    for (const FichierEtFormat &f : Fixtures)
        if (std::string_view(f.fichier).substr(std::string_view(f.fichier).size() - 3) != ".gz")
            textes.emplace_back(f.fichier, Contenu(Donnee(f.fichier)));
    textes.emplace_back("colonnes", "1 m1 0\n1 m2 12.5\nX m3 3\n");
    textes.emplace_back(
        "dwc", "id,genus,specificEpithet,decimalLatitude,decimalLongitude\n1,Mus,musculus,43.6,3.9\n");
    textes.emplace_back("csv", "species;latitude;longitude\r\nMus musculus;43,6;3,9\r\n");
    // Without a header, the mark sticks to the first data cell, so "1" or "chr1" would no longer
    // look like a chromosome if the mark were kept.
    textes.emplace_back("ncbi sans en-tête",
                        "1\tp\t36\t0\t10\t1\t100\tgneg\t\n1\tq\t11\t10\t30\t101\t300\tgpos\t50\n");
    textes.emplace_back("ucsc sans en-tête", "chr1\t0\t100\tp36\tgneg\nchr1\t100\t200\tq11\tacen\n");
    std::set<std::string> dispositions;
    for (const auto &[nom, texte] : textes)
        for (const bool gzip : {false, true}) {
            const auto octets = [gzip](const std::string &t) { return gzip ? EnGzip(t) : t; };
            // The mark is added before octets runs, so in the gzip pass it lies inside the
            // compressed text. Both files exist at the same time and need different names.
            const FichierTemporaire sans("sans-marque.txt", octets(texte)),
                avec("avec-marque.txt", octets("\xEF\xBB\xBF" + texte));
            const std::string attendu = CeQueDonne(sans.Chemin());
            EXPECT_EQ(CeQueDonne(avec.Chemin()), attendu) << nom << (gzip ? " (gzip)" : "");
            // The first line of the output is the layout's description, kept to count the layouts
            // covered.
            dispositions.insert(attendu.substr(0, attendu.find('\n')));
        }
    // A layout added to FormatsTables without a sample in this test makes the count fall short.
    EXPECT_EQ(dispositions.size(), FormatsTables().size()); // every layout
}

// A damaged NCBI ideogram (positions written with decimals) is no longer recognised from its rows, but its
// header says what it is: its reading names the first faulty row instead of reading it as another table.
TEST(ReconnaissanceDesFormats, UnEnTeteConnuDitCeQuEstLeFichier)
{
    std::string ncbi, ucsc, premiere;
    std::size_t n = 0;
    for (const std::string &l : LignesDuFichier(Donnee("bands/ncbi-ideogram-human-400-GRCh38.tsv"))) {
        std::vector<std::string_view> champs;
        DecrypteLigne2(l, "\t", champs);
        std::string ligne;
        // Most rows get an ISCN start with decimals.
        for (std::size_t i = 0; i < champs.size(); ++i) {
            ligne.append(i ? "\t" : "").append(champs[i]);
            if (i == 3 && l[0] != '#' && n++ % 4 != 0) {
                ligne += ".5";
                if (premiere.empty())
                    premiere = std::string(champs[i]) + ".5";
            }
        }
        ncbi += ligne + "\n";
    }
    ucsc = "#chrom\tchromStart\tchromEnd\tname\tgieStain\n";
    for (int i = 0; i < 10; ++i)
        ucsc += "chr1\t" + std::to_string(i * 100) + (i % 3 ? ",5" : "") + "\t" +
                std::to_string(i * 100 + 100) + "\tp" + std::to_string(i + 1) + "\tgneg\n";
    struct Cas
    {
        std::string texte;
        DispositionTable disposition;
        std::string message;
    };
    const std::vector<Cas> cas{
        {ncbi, D::IdeogrammeNcbi, "ligne 3 : « " + premiere + " » n'est pas un nombre entier valide"},
        {ucsc, D::CytoBandUcsc, "ligne 3 : « 100,5 » n'est pas une position en paires de bases"},
    };
    for (const Cas &c : cas) {
        const FichierTemporaire f("abime.txt", c.texte);
        EXPECT_EQ(ReconnaitFichier(f.Chemin()), c.disposition);
        EXPECT_EQ(ReconnaitFichier(f.Chemin(), SorteTable::Bandes), c.disposition);
        EXPECT_EQ(ReconnaitFichier(f.Chemin(), SorteTable::Cartes), std::nullopt);
        try {
            LitFichierBandes(f.Chemin());
            ADD_FAILURE() << "no error";
        } catch (const ErreurDocumentKyx &e) {
            // The reader puts the path before the line number and cause, so the expected text is
            // built from the temporary file's own path.
            EXPECT_EQ(std::string(e.what()), "« " + f.Chemin() + " », " + c.message);
        }
    }
}

// A named pipe, as a shell's <(...) gives one, is opened once: recognised and read whole, of every kind, as
// the window opens it (recognised, then read by its kind) and as each kind's entry point reads it.
TEST(ReconnaissanceDesFormats, UnTubeNommeSeLitEnEntier)
{
    for (const char *fichier : {"bands/circos-karyotype-rat-rn4.txt", "bands/bands-human-850.tsv",
                                "maps/qtl2-hyper-gmap.csv", "geo/gbif-quercus-mexico.csv"}) {
        const std::string texte = Contenu(Donnee(fichier));
        const FichierTemporaire copie("copie.txt", texte);
        const std::string attendu = CeQueDonne(copie.Chemin());
        // LitParUnTube fails the test after ten seconds if the reading opens the pipe a second
        // time.
        EXPECT_EQ(LitParUnTube("table.fifo", texte, CeQueDonne), attendu) << fichier;
        // The kind is told from the copy: a pipe is read once, by the reading itself.
        const SorteTable sorte = Format(ReconnaitFichier(copie.Chemin()).value()).Sorte;
        // Calls the entry point that takes a path, which has to recognise and read in one opening.
        // Occurrences leave the switch and use the final return, so no path ends without a value.
        const auto nombre = [sorte](const std::string &Chemin) -> std::size_t {
            switch (sorte) {
            case SorteTable::Bandes:
                return LitFichierBandes(Chemin).Chromosomes.size();
            case SorteTable::Cartes:
                return LitFichierCartes(Chemin).Marqueurs.size();
            case SorteTable::Occurrences:
                break;
            }
            return LitFichierOccurrences(Chemin).Individus.size();
        };
        const std::size_t n = nombre(copie.Chemin());
        // Guards the comparison that follows: two readings that both came back empty would
        // otherwise agree at 0.
        EXPECT_GT(n, 20u) << fichier;
        EXPECT_EQ(LitParUnTube("table.fifo", texte, nombre), n) << fichier;
    }
}
