#include "biology/karyotype.h"
#include "biology/naming.h"
#include "biology/store.h"
#include "biology/text_utils.h"
#include "files/document/document_error.h"
#include "files/document/document_reader.h"
#include "files/document/document_writer.h"
#include "files/tables/band_files.h"
#include "table_test_support.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

using namespace caryo;
using namespace caryo::test;
using D = DispositionTable;

namespace {

BandesLues Lit(std::string_view Texte, DispositionTable Disposition, const std::string &Nom = "f.txt")
{
    const auto source = SourceLignes::DepuisOctets(Texte, Nom);
    return LitBandes(*source, Disposition);
}

BandesLues LitTable(const std::string &Chemin)
{
    const auto source = SourceLignes::DepuisFichier(Chemin);
    return LitTableBandes(*source);
}

const TStructureChromosome &Structure(const BandesLues &Lues, std::size_t i)
{
    return *Lues.Chromosomes.at(i)->ListeStructures.at(0);
}

// The name a reader of the document sees: the band's own name, or its code.
std::string Nom(const TBandeChrom &b)
{
    return b.Libelle.empty() ? NomBande(b) : b.Libelle;
}

std::vector<std::string> Noms(const std::vector<TBandeChrom> &Bandes)
{
    std::vector<std::string> noms;
    for (const TBandeChrom &b : Bandes)
        noms.push_back(Nom(b));
    return noms;
}

std::vector<std::string> NomsDesChromosomes(const BandesLues &Lues)
{
    std::vector<std::string> noms;
    for (const auto &c : Lues.Chromosomes)
        noms.push_back(c->Nom);
    return noms;
}

// The bands the lines gave each chromosome, counted over its parts: the unstained bands filling the stretches
// no line gives are left out.
std::map<std::string, std::size_t> BandesParChromosome(const BandesLues &Lues)
{
    std::map<std::string, std::size_t> n;
    for (const auto &c : Lues.Chromosomes)
        for (const auto &bandes : c->ListeStructures.at(0)->ListeBandes)
            n[c->Nom] += static_cast<std::size_t>(std::count_if(
                bandes.begin(), bandes.end(), [](const TBandeChrom &b) { return !EstBandeVide(b); }));
    return n;
}

int Cle(const TBandeChrom &b)
{
    return b.Numero1 * 1000 + b.Numero2 * 100 + b.SousBande1 * 10 + b.SousBande2;
}

std::vector<std::string> Mots(const std::string &Ligne)
{
    std::istringstream s(Ligne);
    std::vector<std::string> mots;
    for (std::string m; s >> m;)
        mots.push_back(m);
    return mots;
}

} // namespace

// Per layout, the chromosomes and their bands are those the file holds, counted here line by line.
TEST(FichiersDeBandes, ChaqueFichierDonneSesChromosomesEtSesBandes)
{
    // NCBI: every line not starting with "#" is one band of the chromosome of its first column.
    for (const char *fichier :
         {"bands/ncbi-ideogram-human-400-GRCh38.tsv", "bands/ncbi-ideogram-mouse-GRCm39.tsv"}) {
        std::map<std::string, std::size_t> attendu;
        for (const std::string &l : LignesDuFichier(Donnee(fichier)))
            if (!l.empty() && l[0] != '#')
                ++attendu[l.substr(0, l.find('\t'))];
        const BandesLues lues = LitFichierBandes(Donnee(fichier));
        EXPECT_EQ(lues.Disposition, D::IdeogrammeNcbi);
        EXPECT_EQ(BandesParChromosome(lues), attendu) << fichier;
        EXPECT_EQ(lues.Chromosomes.size(), attendu.size());
    }
    // UCSC: every line not starting with "#" is one band of the chromosome named after "chr", except the
    // contigs (a "_" in the name) and the mitochondrion.
    {
        std::map<std::string, std::size_t> attendu;
        for (const std::string &l : LignesDuFichier(Donnee("bands/ucsc-cytoband-human-hg38.txt"))) {
            const std::string nom = l.substr(3, l.find('\t') - 3);
            if (!l.empty() && l[0] != '#' && nom.find('_') == std::string::npos && nom != "M")
                ++attendu[nom];
        }
        const BandesLues lues = LitFichierBandes(Donnee("bands/ucsc-cytoband-human-hg38.txt"));
        EXPECT_EQ(lues.Disposition, D::CytoBandUcsc);
        EXPECT_EQ(BandesParChromosome(lues), attendu);
        EXPECT_EQ(attendu.size(), 24u);
    }
    // Circos: each "chr" line declares a chromosome named by its label (fourth word; "x" and "y" are the sex
    // chromosomes X and Y), each "band" line is a band of the chromosome of its ID (second word).
    {
        std::map<std::string, std::string> labels;
        std::vector<std::string> ordre;
        std::map<std::string, std::size_t> attendu;
        for (const std::string &l : LignesDuFichier(Donnee("bands/circos-karyotype-rat-rn4.txt"))) {
            const std::vector<std::string> m = Mots(l);
            if (!m.empty() && m[0] == "chr") {
                const std::string label = m[3] == "x" ? "X" : m[3] == "y" ? "Y" : m[3];
                labels[m[2]] = label;
                ordre.push_back(label);
            } else if (!m.empty() && m[0] == "band") {
                ++attendu[labels.at(m[1])];
            }
        }
        const BandesLues lues = LitFichierBandes(Donnee("bands/circos-karyotype-rat-rn4.txt"));
        EXPECT_EQ(lues.Disposition, D::CaryotypeCircos);
        EXPECT_EQ(NomsDesChromosomes(lues), ordre);
        EXPECT_EQ(BandesParChromosome(lues), attendu);
    }
}

// UCSC hg38 and the NCBI GRCh38 850-band table describe the same ideogram: same chromosomes, and in each part
// the same bands, by name and colour, in the same order, at the same base pairs.
TEST(FichiersDeBandes, UcscEtLaTableDe850BandesDonnentLeMemeCaryotype)
{
    const BandesLues ucsc = LitFichierBandes(Donnee("bands/ucsc-cytoband-human-hg38.txt"));
    const BandesLues table = LitTable(Donnee("bands/bands-human-850.tsv"));
    ASSERT_EQ(NomsDesChromosomes(ucsc), NomsDesChromosomes(table));
    std::size_t bandes = 0;
    for (std::size_t c = 0; c < table.Chromosomes.size(); ++c) {
        EXPECT_EQ(ucsc.Chromosomes[c]->Numero, table.Chromosomes[c]->Numero);
        EXPECT_EQ(ucsc.Chromosomes[c]->Sexuel, table.Chromosomes[c]->Sexuel);
        for (TBrasChrom partie : TousLesBras) {
            const auto &u = Structure(ucsc, c).ListeBandes[partie];
            const auto &t = Structure(table, c).ListeBandes[partie];
            const std::string ou =
                "chromosome " + table.Chromosomes[c]->Nom + ", partie " + std::to_string(partie);
            ASSERT_EQ(Noms(u), Noms(t)) << ou;
            for (std::size_t i = 0; i < t.size(); ++i) {
                EXPECT_EQ(u[i].Couleur, t[i].Couleur) << ou << " " << Nom(t[i]);
                EXPECT_EQ(u[i].DebutPB, t[i].DebutPB) << ou << " " << Nom(t[i]);
                EXPECT_EQ(u[i].FinPB, t[i].FinPB) << ou << " " << Nom(t[i]);
                EXPECT_EQ(u[i].Bras, t[i].Bras) << ou << " " << Nom(t[i]);
            }
            bandes += t.size();
        }
    }
    EXPECT_EQ(bandes, 862u);
}

TEST(FichiersDeBandes, UnFichierGzipDonneLesMemesChromosomes)
{
    const BandesLues plain = LitFichierBandes(Donnee("bands/ucsc-cytoband-human-hg38.txt"));
    const BandesLues gzip = LitFichierBandes(Donnee("bands/ucsc-cytoband-human-hg38.txt.gz"));
    ASSERT_EQ(NomsDesChromosomes(gzip), NomsDesChromosomes(plain));
    for (std::size_t c = 0; c < plain.Chromosomes.size(); ++c) {
        const TStructureChromosome &a = Structure(plain, c), &b = Structure(gzip, c);
        EXPECT_EQ(a.TaillesBras, b.TaillesBras);
        EXPECT_EQ(a.TaillesBrasPB, b.TaillesBrasPB);
        for (TBrasChrom partie : TousLesBras) {
            ASSERT_EQ(Noms(a.ListeBandes[partie]), Noms(b.ListeBandes[partie]));
            for (std::size_t i = 0; i < a.ListeBandes[partie].size(); ++i) {
                EXPECT_EQ(a.ListeBandes[partie][i].Debut, b.ListeBandes[partie][i].Debut);
                EXPECT_EQ(a.ListeBandes[partie][i].Fin, b.ListeBandes[partie][i].Fin);
                EXPECT_EQ(a.ListeBandes[partie][i].Couleur, b.ListeBandes[partie][i].Couleur);
            }
        }
    }
}

// The NCBI 400-band file as published and Caryo's own table made from it (with its arm rows) give the same
// bands, colours, positions and part sizes on the ideogram scale.
TEST(FichiersDeBandes, IdeogrammeNcbiCommeSaTableDeBandes)
{
    const BandesLues ncbi = LitFichierBandes(Donnee("bands/ncbi-ideogram-human-400-GRCh38.tsv"));
    const BandesLues table = LitTable(Donnee("bands/bands-human-400.tsv"));
    ASSERT_EQ(NomsDesChromosomes(ncbi), NomsDesChromosomes(table));
    for (std::size_t c = 0; c < table.Chromosomes.size(); ++c) {
        const TStructureChromosome &n = Structure(ncbi, c), &t = Structure(table, c);
        EXPECT_EQ(n.TaillesBras, t.TaillesBras) << t.Nom;
        EXPECT_EQ(n.Taille, t.Taille) << t.Nom;
        EXPECT_EQ(n.TypeMesure, t.TypeMesure);
        for (TBrasChrom partie : TousLesBras) {
            ASSERT_EQ(Noms(n.ListeBandes[partie]), Noms(t.ListeBandes[partie])) << t.Nom;
            for (std::size_t i = 0; i < t.ListeBandes[partie].size(); ++i) {
                const TBandeChrom &a = n.ListeBandes[partie][i], &b = t.ListeBandes[partie][i];
                EXPECT_EQ(std::tie(a.Couleur, a.Debut, a.Fin, a.DebutPB, a.FinPB),
                          std::tie(b.Couleur, b.Debut, b.Fin, b.DebutPB, b.FinPB))
                    << t.Nom << " " << Nom(b);
            }
        }
    }
}

// The mouse bands are coded with letters: every one is kept with its own name, in position order, and the
// digits rank them so that the drawing, which orders a part by code, keeps that order.
TEST(FichiersDeBandes, LesBandesDeLaSourisGardentLeursLettresEtLeurOrdre)
{
    const std::string fichier = Donnee("bands/ncbi-ideogram-mouse-GRCm39.tsv");
    std::map<std::string, std::vector<std::string>>
        nomsDuFichier; // p bands, then q bands, as the file orders them
    for (const std::string &l : LignesDuFichier(fichier))
        if (!l.empty() && l[0] != '#') {
            std::vector<std::string> champs;
            std::istringstream s(l);
            for (std::string c; std::getline(s, c, '\t');)
                champs.push_back(c);
            nomsDuFichier[champs[0]].push_back(champs[2]);
        }
    const BandesLues lues = LitFichierBandes(fichier);
    ASSERT_EQ(lues.Chromosomes.size(), 21u);
    for (std::size_t c = 0; c < lues.Chromosomes.size(); ++c) {
        const TStructureChromosome &s = Structure(lues, c);
        std::vector<std::string> noms = Noms(s.ListeBandes[bcCourt]);
        const std::vector<std::string> q = Noms(s.ListeBandes[bcLong]);
        noms.insert(noms.end(), q.begin(), q.end());
        EXPECT_EQ(noms, nomsDuFichier.at(s.Nom)) << s.Nom;
        EXPECT_EQ(Noms(s.ListeBandes[bcCourt]), std::vector<std::string>{"ter"}) << s.Nom;
        const auto &bandes = s.ListeBandes[bcLong];
        for (std::size_t i = 1; i < bandes.size(); ++i) {
            EXPECT_LT(Cle(bandes[i - 1]), Cle(bandes[i])) << s.Nom << " " << Nom(bandes[i]);
            EXPECT_LE(bandes[i - 1].Fin, bandes[i].Debut) << s.Nom << " " << Nom(bandes[i]);
        }
        EXPECT_EQ(s.TaillesBras[bcCourt], 1) << s.Nom;
        EXPECT_EQ(s.Taille, bandes.back().Fin) << s.Nom;
    }
}

TEST(FichiersDeBandes, CodesGardesOuRangs)
{
    struct Cas
    {
        TBrasChrom partie;
        std::vector<std::string> noms; // from the top end of the part
        std::vector<std::string> codes;
        bool libelles;
    };
    std::vector<std::string> quarante;
    for (int i = 0; i < 40; ++i)
        quarante.push_back("d" + std::to_string(i));
    std::vector<std::string> rangs40;
    for (int r = 0; r < 40; ++r)
        rangs40.push_back(std::to_string(r / 9 + 1) + std::to_string(r % 9 + 1));
    const std::vector<Cas> cas{
        {bcLong, {"11", "12", "21.1", "21.2"}, {"11", "12", "21.1", "21.2"}, false},
        {bcCourt, {"36.3", "36.2", "11"}, {"36.3", "36.2", "11"}, false},
        {bcLong, {"A1", "A2", "B", "C1.1"}, {"1", "2", "3", "4"}, true},
        // on the short arm the ranks grow away from the centromere, upwards
        {bcCourt, {"A2", "A1"}, {"2", "1"}, true},
        // codes out of position order, repeated, or that the digits cannot write (a zero, a third digit)
        {bcLong, {"12", "11"}, {"1", "2"}, true},
        {bcLong, {"11", "11"}, {"1", "2"}, true},
        {bcLong, {"10", "11"}, {"1", "2"}, true},
        {bcLong, {"11.221", "11.222"}, {"1", "2"}, true},
        {bcLong, quarante, rangs40, true},
    };
    for (const Cas &c : cas) {
        std::vector<TBandeChrom> bandes(c.noms.size());
        NommeBandes(bandes, c.noms, c.partie);
        std::vector<std::string> codes, libelles;
        for (const TBandeChrom &b : bandes) {
            codes.push_back(NomBande(b));
            libelles.push_back(b.Libelle);
        }
        EXPECT_EQ(codes, c.codes) << c.noms[0];
        EXPECT_EQ(libelles, c.libelles ? c.noms : std::vector<std::string>(c.noms.size())) << c.noms[0];
        // What the document writes reads back as the same digits.
        for (const TBandeChrom &b : bandes) {
            TBandeChrom relue;
            LitCodeBande(NomBande(b), relue);
            EXPECT_EQ(Cle(relue), Cle(b)) << NomBande(b);
        }
    }
    // Past 81 bands the ranks take a sub-band digit, past 729 a second one.
    for (const std::size_t n : {82u, 800u}) {
        std::vector<std::string> noms(n, "x");
        std::vector<TBandeChrom> bandes(n);
        NommeBandes(bandes, noms, bcLong);
        EXPECT_EQ(NomBande(bandes.front()), n == 82 ? "11.1" : "11.11");
        for (std::size_t i = 1; i < n; ++i)
            ASSERT_LT(Cle(bandes[i - 1]), Cle(bandes[i])) << i;
    }
}

// A stretch between two bands of a part becomes an unstained band of its length, ranked between them by a
// code of its own that no name reaches; the other bands keep their codes while there is room between them.
TEST(FichiersDeBandes, LesTrousEntreLesBandesSontComblesALeurPlace)
{
    struct Rangee
    {
        std::string nom;
        Real debut, fin;
    };
    struct Cas
    {
        TBrasChrom partie;
        std::vector<Rangee> rangees;   // from the top end of the part
        std::vector<std::string> noms; // after: the own name, or the code
        bool codesGardes;
    };
    const std::string vide(LibelleBandeVide);
    const std::vector<Cas> cas{
        {bcLong, {{"11", 0, 10}, {"21", 20, 30}}, {"11", vide, "21"}, true},
        {bcCourt,
         {{"13", 0, 5}, {"12", 5, 10}, {"11.2", 15, 20}, {"11.1", 20, 30}},
         {"13", "12", vide, "11.2", "11.1"},
         true},
        {bcLong, {{"11.1", 0, 4}, {"11.2", 6, 8}, {"12", 9, 10}}, {"11.1", vide, "11.2", vide, "12"}, true},
        // no code between 11.21 and 11.22: every band is ranked and keeps its name
        {bcLong, {{"11.21", 0, 10}, {"11.22", 12, 20}}, {"11.21", vide, "11.22"}, false},
        {bcCourt, {{"11.22", 0, 10}, {"11.21", 12, 20}}, {"11.22", vide, "11.21"}, false},
        // bands end to end or overlapping are left alone
        {bcLong, {{"11", 0, 10}, {"12", 10, 20}}, {"11", "12"}, true},
        {bcLong, {{"11", 0, 10}, {"12", 8, 20}}, {"11", "12"}, true},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.noms.front() + " ... " + c.noms.back() + (c.partie == bcLong ? " q" : " p"));
        std::vector<TBandeChrom> bandes;
        for (const Rangee &r : c.rangees) {
            TBandeChrom &b = bandes.emplace_back();
            LitCodeBande(r.nom, b);
            b.Debut = r.debut;
            b.Fin = r.fin;
            b.DebutPB = static_cast<std::uint32_t>(r.debut * 10) + 1;
            b.FinPB = static_cast<std::uint32_t>(r.fin * 10);
            b.Couleur = 0xFF000000;
        }
        CombleTrous(bandes, c.partie);
        EXPECT_EQ(Noms(bandes), c.noms);
        ASSERT_EQ(bandes.size(), c.noms.size());
        for (std::size_t i = 0; i < bandes.size(); ++i) {
            const TBandeChrom &b = bandes[i];
            if (i > 0) {
                // laid end to end where they do not overlap, in the order the drawing sorts them by code
                if (c.rangees.size() < bandes.size())
                    EXPECT_EQ(b.Debut, bandes[i - 1].Fin) << i;
                if (c.partie == bcLong)
                    EXPECT_GT(Cle(b), Cle(bandes[i - 1])) << i;
                else
                    EXPECT_LT(Cle(b), Cle(bandes[i - 1])) << i;
            }
            TBandeChrom relue;
            LitCodeBande(NomBande(b), relue);
            EXPECT_EQ(Cle(relue), Cle(b)) << NomBande(b);
            if (EstBandeVide(b)) {
                EXPECT_EQ(b.Couleur, 0xFFFFFFFFu);
                EXPECT_EQ(b.DebutPB, bandes[i - 1].FinPB + 1);
                EXPECT_EQ(b.FinPB, bandes[i + 1].DebutPB - 1);
            } else {
                EXPECT_EQ(b.Libelle.empty(), c.codesGardes) << i;
            }
        }
    }
}

// A UCSC table: coordinates from 0, half-open; the parts of an acrocentric; contigs and the mitochondrion
// left out.
TEST(FichiersDeBandes, CytoBandUcscEnDetail)
{
    const BandesLues lues = Lit("#chrom\tchromStart\tchromEnd\tname\tgieStain\n"
                                "chr13\t0\t100\tp13\tgvar\n"
                                "chr13\t100\t200\tp12\tstalk\n"
                                "chr13\t200\t300\tp11.2\tgvar\n"
                                "chr13\t300\t350\tp11.1\tacen\n"
                                "chr13\t350\t400\tq11\tacen\n"
                                "chr13\t400\t1000\tq12\tgpos75\n"
                                "chrM\t0\t16569\t\tgneg\n"
                                "chr13_KI270838v1_alt\t0\t10\t\tgneg\n"
                                "chrUn_KI270302v1\t0\t10\t\tgneg\n"
                                "chr2\t0\t50\t\tgneg\n",
                                D::CytoBandUcsc);
    ASSERT_EQ(NomsDesChromosomes(lues), (std::vector<std::string>{"2", "13"}));
    const TStructureChromosome &s = Structure(lues, 1);
    EXPECT_EQ(s.TypeMesure, ucPB);
    EXPECT_EQ(Noms(s.ListeBandes[bcSat]), std::vector<std::string>{"13"});
    EXPECT_EQ(Noms(s.ListeBandes[bcStalk]), std::vector<std::string>{"12"});
    EXPECT_EQ(Noms(s.ListeBandes[bcCourt]), (std::vector<std::string>{"11.2", "11.1"}));
    EXPECT_EQ(Noms(s.ListeBandes[bcLong]), (std::vector<std::string>{"11", "12"}));
    EXPECT_EQ(s.TaillesBras, (ParBras<Real>{100, 100, 150, 650}));
    EXPECT_EQ(s.TaillesBrasPB, (ParBras<std::uint32_t>{99, 99, 149, 649}));
    EXPECT_EQ(s.Taille, 800);
    const TBandeChrom &q12 = s.ListeBandes[bcLong][1];
    EXPECT_EQ(std::tie(q12.Debut, q12.Fin, q12.DebutPB, q12.FinPB),
              std::make_tuple(400.0, 1000.0, 401u, 1000u));
    EXPECT_EQ(q12.Couleur, 0xFF404040u);
    EXPECT_EQ(s.ListeBandes[bcSat][0].Couleur, 0xFF00FFFFu);
    EXPECT_EQ(s.ListeBandes[bcSat][0].Bras, bcSat);
    EXPECT_EQ(s.ListeBandes[bcCourt][1].Couleur, 0xFF00FF00u);
    // A chromosome given as one nameless band (cytoBandIdeo without bands) is one plain long arm.
    const TStructureChromosome &deux = Structure(lues, 0);
    EXPECT_EQ(deux.TaillesBras, (ParBras<Real>{0, 0, 0, 50}));
    EXPECT_EQ(NomBande(deux.ListeBandes[bcLong].at(0)), "");
}

// Circos: chromosomes take their label; bands without an arm letter find their arm from the centromere; a
// chromosome declared without bands is one plain band.
TEST(FichiersDeBandes, CaryotypeCircosEnDetail)
{
    const BandesLues lues = Lit("# drosophile\n"
                                "chr - d1 2L 0 1000 black\n"
                                "chr - d2 2R 0 500 black\n"
                                "band d1 21A 21A 0 300 gneg\n"
                                "band d1 cen cen 300 400 acen\n"
                                "band d1 21B 21B 400 1000 gpos50\n",
                                D::CaryotypeCircos);
    ASSERT_EQ(NomsDesChromosomes(lues), (std::vector<std::string>{"2L", "2R"}));
    const TStructureChromosome &l = Structure(lues, 0);
    EXPECT_EQ(Noms(l.ListeBandes[bcCourt]), std::vector<std::string>{"21A"});
    EXPECT_EQ(Noms(l.ListeBandes[bcLong]), (std::vector<std::string>{"cen", "21B"}));
    EXPECT_EQ(l.ListeBandes[bcLong][1].Couleur, 0xFF808080u);
    EXPECT_EQ(l.TaillesBras, (ParBras<Real>{0, 0, 300, 700}));
    const TStructureChromosome &r = Structure(lues, 1);
    ASSERT_EQ(r.ListeBandes[bcLong].size(), 1u);
    EXPECT_EQ(r.TaillesBras[bcLong], 500);
    EXPECT_EQ(r.ListeBandes[bcLong][0].Couleur, 0xFFFFFFFFu);
}

// A row that does not fit the layout stops the reading with the file, the line and what was expected (a
// Circos karyotype leaves such lines out: below).
TEST(FichiersDeBandes, LesLignesQuiNeConviennentPasSontSignalees)
{
    struct Cas
    {
        DispositionTable disposition;
        std::string texte;
        std::string message;
    };
    const std::vector<Cas> cas{
        {D::CytoBandUcsc, "chr1\t0\t10\tp1\tgneg\nchr1\tx\t100\tp2\tgneg\n",
         "« f.txt », ligne 2 : « x » n'est pas une position en paires de bases"},
        {D::CytoBandUcsc, "chr1\t100\t50\tp1\tgneg\n",
         "« f.txt », ligne 1 : la bande finit avant de commencer"},
        {D::CytoBandUcsc, "chr1\t0\n",
         "« f.txt », ligne 1 : il faut cinq colonnes séparées par des tabulations (chrom, chromStart, "
         "chromEnd, "
         "name, gieStain), la ligne en a 2"},
        {D::IdeogrammeNcbi, "#h\n1\tx\t36\t0\t10\t1\t100\tgneg\t\n",
         "« f.txt », ligne 2 : bras « x » : p ou q attendu"},
        {D::IdeogrammeNcbi, "1\tp\t36\t0\t10\t1\t100\tgpos\tforte\n",
         "« f.txt », ligne 1 : densité « forte » : nombre entier attendu"},
        {D::IdeogrammeNcbi, "1\tp\t36\t0\tdix\t1\t100\tgneg\t\n",
         "« f.txt », ligne 1 : « dix » n'est pas un nombre entier valide"},
    };
    for (const Cas &c : cas) {
        try {
            Lit(c.texte, c.disposition);
            ADD_FAILURE() << "no error: " << c.texte;
        } catch (const ErreurDocumentKyx &e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// A Circos karyotype is read despite the lines it cannot read: they are left out, counted, and the first is
// named with its reason.
TEST(FichiersDeBandes, UnCaryotypeCircosLaisseDeCoteLesLignesIllisibles)
{
    struct Cas
    {
        std::string texte;
        std::size_t ignorees, premiere;
        std::string raison;
        std::vector<std::string> chromosomes;
    };
    const std::string a = "chr - a 1 0 100 red\n", bande = "band a q1 q1 0 100 gneg\n";
    const std::vector<Cas> cas{
        {a + "karyotype\n" + bande, 1, 2, "une ligne « chr » ou « band » est attendue", {"1"}},
        {a + "band z1 p1 p1 0 10 gneg\n" + bande + "band z2 p1 p1 0 10 gneg\n",
         2,
         2,
         "le chromosome « z1 » n'est déclaré par aucune ligne chr qui précède",
         {"1"}},
        {a + "band a q1 q1 0 x gneg\n" + bande,
         1,
         2,
         "« x » n'est pas une position en paires de bases",
         {"1"}},
        {a + "band a q1 q1 0\n" + bande,
         1,
         2,
         "une ligne band a sept champs : band ID NAME LABEL START END STAIN",
         {"1"}},
        {a + bande + "band a q1 q1 60 50 gneg\n", 1, 3, "la bande finit avant de commencer", {"1"}},
        {a + "chr - a 2 0 100 blue\nchr - b 2 0 -5 blue\nchr - c 3\n" + bande,
         3,
         2,
         "le chromosome « a » est déclaré deux fois",
         {"1"}},
        {"# rien\n" + a + bande, 0, 0, "", {"1"}},
    };
    for (const Cas &c : cas) {
        const BandesLues lues = Lit(c.texte, D::CaryotypeCircos);
        EXPECT_EQ(lues.Remarques.LignesIgnorees, c.ignorees) << c.texte;
        EXPECT_EQ(lues.Remarques.PremiereIgnoree, c.premiere) << c.texte;
        EXPECT_EQ(lues.Remarques.RaisonPremiereIgnoree, c.raison) << c.texte;
        EXPECT_EQ(NomsDesChromosomes(lues), c.chromosomes) << c.texte;
        // The line left out gave nothing: chromosome a keeps its one good band.
        EXPECT_EQ(BandesParChromosome(lues), (std::map<std::string, std::size_t>{{"1", 1}})) << c.texte;
    }
}

// The chimpanzee and Drosophila karyotypes of Debian's Circos package: bands without their stain, band IDs
// with "chr" where the chr lines have none ("chr2L" for "2L"), the mitochondrion left out. Every band line
// but those of the mitochondrion gives a band, and no line is left out.
TEST(FichiersDeBandes, LesCaryotypesCircosDeDebian)
{
    struct Cas
    {
        const char *fichier;
        std::vector<std::string> chromosomes;
        std::string sansColoration; // the chromosome of the first band written without a stain
    };
    const std::vector<Cas> cas{
        {"bands/circos-karyotype-chimp-pt4.txt",
         {"X",  "Y",  "1",  "2a", "2b", "3",  "4",  "5",  "6",  "7",  "8",  "9", "10",
          "11", "12", "13", "14", "15", "16", "17", "18", "19", "20", "21", "22"},
         "21"},
        {"bands/circos-karyotype-drosophila-dm6-extrait.txt", {"X", "Y", "2L", "2R", "3L", "3R", "4"}, "2L"},
    };
    for (const Cas &c : cas) {
        // The bands each chromosome should have: its band lines, whatever the case and "chr" of their ID.
        std::map<std::string, std::string> labels;
        std::map<std::string, std::size_t> attendu;
        for (const std::string &l : LignesDuFichier(Donnee(c.fichier))) {
            const std::vector<std::string> m = Mots(l);
            const auto cle = [](std::string id) {
                if (id.rfind("chr", 0) == 0)
                    id = id.substr(3);
                return Majuscules(id);
            };
            if (!m.empty() && m[0] == "chr")
                labels[cle(m[2])] = m[3];
            else if (!m.empty() && m[0] == "band" && labels.at(cle(m[1])) != "m" &&
                     labels.at(cle(m[1])) != "M")
                ++attendu[labels.at(cle(m[1]))];
        }
        const BandesLues lues = LitFichierBandes(Donnee(c.fichier));
        EXPECT_EQ(lues.Disposition, D::CaryotypeCircos) << c.fichier;
        EXPECT_EQ(NomsDesChromosomes(lues), c.chromosomes) << c.fichier;
        EXPECT_EQ(BandesParChromosome(lues), attendu) << c.fichier;
        EXPECT_EQ(lues.Remarques.LignesIgnorees, 0u)
            << c.fichier << " : " << lues.Remarques.RaisonPremiereIgnoree;
        for (const auto &chromosome : lues.Chromosomes)
            EXPECT_EQ(chromosome->Sexuel, chromosome->Nom == "X" || chromosome->Nom == "Y")
                << chromosome->Nom;
        // A band without its stain is unstained: white, as "gneg".
        const auto &k = *std::find_if(lues.Chromosomes.begin(), lues.Chromosomes.end(),
                                      [&](const auto &ch) { return ch->Nom == c.sansColoration; });
        bool trouvee = false;
        for (const auto &bandes : k->ListeStructures.at(0)->ListeBandes)
            for (const TBandeChrom &b : bandes)
                if (b.Debut == 0) {
                    EXPECT_EQ(b.Couleur, 0xFFFFFFFFu) << c.fichier;
                    trouvee = true;
                }
        EXPECT_TRUE(trouvee) << c.fichier;
    }
}

// Caryo's own table keeps a code the digits cannot write as the band's own name; its digits stay as read.
TEST(FichiersDeBandes, LaTableDeBandesGardeLesCodesTropLongs)
{
    const BandesLues lues = Lit("entete\n"
                                "Y\tq\t\t0\t100\t1\t1000\t\t\t1000\n"
                                "Y\tq\t11.221\t0\t10\t1\t100\tgneg\t\t\n"
                                "Y\tq\tq10\t10\t20\t101\t200\tgneg\t\t\n"
                                "Y\tq\t12\t20\t30\t201\t300\tgneg\t\t\n",
                                D::TableBandes);
    const auto &q = Structure(lues, 0).ListeBandes[bcLong];
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(std::vector<std::string>({q[0].Libelle, q[1].Libelle, q[2].Libelle}),
              (std::vector<std::string>{"11.221", "10", ""}));
    EXPECT_EQ(std::vector<std::string>({NomBande(q[0]), NomBande(q[1]), NomBande(q[2])}),
              (std::vector<std::string>{"11.22", "1", "12"}));
}

TEST(FichiersDeBandes, UnFichierSansBandeEstRefuse)
{
    const FichierTemporaire vide("sans-bande.txt", "#chrom\tchromStart\n");
    try {
        LitFichierBandes(vide.Chemin(), D::CytoBandUcsc);
        ADD_FAILURE() << "no error";
    } catch (const ErreurFichierTable &e) {
        EXPECT_EQ(std::string(e.what()),
                  "« " + vide.Chemin() + " » ne contient aucune ligne de table de bandes utilisable");
    }
}

// A band name holding control characters (a zero byte would cut the value of a document line) keeps them as
// spaces, and so comes back whole from a document. Found by fuzzing.
TEST(FichiersDeBandes, UnNomAvecDesCaracteresDeControleFaitLAllerRetour)
{
    const std::string texte("chr1\t0\t10\tq21\x01\0\0\x03.2\tgneg\nchr1\t10\t20\tq21.3\tgneg\n", 46);
    const BandesLues lues = Lit(texte, D::CytoBandUcsc);
    const auto &q = Structure(lues, 0).ListeBandes[bcLong];
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].Libelle, "21    .2");
    TCaryotype k;
    k.ListeChromosomes.push_back(lues.Chromosomes[0].get());
    DonneesKyx relu;
    const DocumentKyxLu lu = LitDocumentKyx(LignesKyx::DepuisListe(DocumentCaryotype(k)), relu, nullptr);
    const auto &r =
        lu.CaryotypesPrincipaux.at(0)->ListeChromosomes.at(0)->ListeStructures.at(0)->ListeBandes[bcLong];
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].Libelle, q[0].Libelle);
    EXPECT_EQ(r[1].Libelle, q[1].Libelle);
}

// The unstained bands filling a table's holes come back from a document as they were saved: still fillers,
// in their place, whether the bands around them kept their codes or were ranked.
TEST(FichiersDeBandes, LesTrousComblesFontLAllerRetourParUnDocument)
{
    for (const char *texte :
         {"chr1\t0\t10\tq11\tgneg\nchr1\t15\t20\tq12\tgpos50\nchr1\t30\t40\tq21.1\tgneg\n",
          "chr1\t0\t10\tq11.21\tgneg\nchr1\t15\t20\tq11.22\tgpos50\n"}) {
        SCOPED_TRACE(texte);
        const BandesLues lues = Lit(texte, D::CytoBandUcsc);
        const auto &q = Structure(lues, 0).ListeBandes[bcLong];
        ASSERT_EQ(std::count_if(q.begin(), q.end(), [](const TBandeChrom &b) { return EstBandeVide(b); }),
                  static_cast<std::ptrdiff_t>(q.size() / 2));
        TCaryotype k;
        k.ListeChromosomes.push_back(lues.Chromosomes[0].get());
        DonneesKyx relu;
        const DocumentKyxLu lu = LitDocumentKyx(LignesKyx::DepuisListe(DocumentCaryotype(k)), relu, nullptr);
        const auto &r =
            lu.CaryotypesPrincipaux.at(0)->ListeChromosomes.at(0)->ListeStructures.at(0)->ListeBandes[bcLong];
        ASSERT_EQ(r.size(), q.size());
        for (std::size_t i = 0; i < q.size(); ++i) {
            EXPECT_EQ(EstBandeVide(r[i]), EstBandeVide(q[i])) << i;
            EXPECT_EQ(Cle(r[i]), Cle(q[i])) << i;
            EXPECT_EQ(r[i].Libelle, q[i].Libelle) << i;
            EXPECT_EQ(r[i].Debut, q[i].Debut) << i;
            EXPECT_EQ(r[i].Fin, q[i].Fin) << i;
            EXPECT_EQ(r[i].Couleur, q[i].Couleur) << i;
        }
    }
}
