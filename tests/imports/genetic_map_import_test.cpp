/*
 * Checks how a genetic map table becomes map drawings and stored chromosomes. Field splitting and
 * header reading are tested alone first, then ChargeCarteCaryotype, which fills two objects of the
 * caller: a drawing, created if the pointer is null, and a DonneesKyx that holds the chromosomes.
 * The drawing's maps point to those chromosomes, so tests look at both sides and at the links
 * between them. The last tests cover repeated loads into one drawing, what remains after an error,
 * and real tables read from disk.
 */
#include "../files/locale_guard.h"
#include "biology/chromosome.h"
#include "biology/karyotype.h"
#include "biology/store.h"
#include "drawing/karyotype_maps.h"
#include "files/imports/genetic_map_import.h"

#include <gtest/gtest.h>

using namespace caryo;

namespace {

// Reads lines into a new karyotype maps drawing.
struct Import
{
    // Declared before the drawing so that it is destroyed after it: the maps keep pointers to
    // chromosomes held here.
    DonneesKyx donnees;
    // Stays null when there are no lines to read, as TableVideEtCarteExistante checks.
    std::unique_ptr<TCarteCaryotype> cartes;
    bool lu = false;

    explicit Import(std::initializer_list<std::string_view> Lignes, std::unique_ptr<TCarteCaryotype> Cible = nullptr)
        : cartes(std::move(Cible))
    {
        // The pointer is passed by reference, so the loader can put a new drawing in it. The last
        // argument is the file name used in error messages.
        lu = ChargeCarteCaryotype(LignesKyx(Lignes), cartes, donnees, "table.tsv");
    }
    // Needs a drawing, so call it only after a successful load. An index out of range throws from
    // at() and fails the test instead of reading past the list.
    TDonneesCarte &Carte(std::size_t i) const { return *cartes->ListeChromosomes.at(i)->Donnees; }
    TEmplacementGene &Locus(std::size_t carte, std::size_t i) const { return *Carte(carte).ListeEmplacements.at(i); }
};

} // namespace

// A line with n separators gives n + 1 fields, empty ones included, except that an empty line
// gives none. Blanks and quotes are ordinary characters: a tab between quotes still cuts, so the
// sixth case has three fields.
TEST(DecrypteLigne2, DecoupageStrict)
{
    struct Cas
    {
        std::string_view Ligne;
        std::vector<std::string_view> Champs;
    } cas[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\tb\tc", {"a", "b", "c"}},
        {"a\t", {"a", ""}},
        {"\t", {"", ""}},
        {" a \t\"b\tc\"", {" a ", "\"b", "c\""}},
        {"a\t\tb", {"a", "", "b"}},
    };
    // Starts with a leftover value: the first case expects an empty list, so it fails if the
    // function adds to the vector without clearing it.
    std::vector<std::string_view> champs{"reste"};
    for (const Cas &c : cas) {
        DecrypteLigne2(c.Ligne, "\t", champs);
        EXPECT_EQ(champs, c.Champs) << c.Ligne;
    }
    // The line does not contain ";x" as a whole, yet it is cut at the semicolon: the separator
    // argument is not searched for as one string.
    DecrypteLigne2("a;b", ";x", champs);
    EXPECT_EQ(champs, (std::vector<std::string_view>{"a", "b"}));
}

TEST(EnTeteCarte, MotsClesEtReplis)
{
    // Columns count from 1 and 0 means none. A keyword that is absent and one whose value is
    // unreadable don't always give the same result: the position falls back to 5 when absent but
    // to 4 when unreadable, the synonyms to 4 and to 0. Keywords are recognised in upper or lower
    // case.
    struct Cas
    {
        std::string_view EnTete;
        ColonnesCarte Attendu; // chromosome, code, marker, synonyms, position
    } cas[] = {
        {";>/ColNomChrom/1/ColNomMarqueur/2/ColPos/3/ColSynonymes/4", {1, 0, 2, 4, 3}},
        {";>/ColPos/3", {1, 0, 3, 4, 3}},
        {">/colpos/2/COLNOMCHROM/7/colcode/9", {7, 9, 3, 4, 2}},
        {";>/ColPos/x/ColNomChrom/y/ColNomMarqueur/z/ColSynonymes/?", {1, 0, 3, 0, 4}},
        {"ColPos/3/ColNomChrom", {1, 0, 3, 4, 5}},  // first item and last item: ignored
        {";/ColPos/8/ColPos/2", {1, 0, 3, 4, 8}},   // the first occurrence counts
        {";", {1, 0, 3, 4, 5}},
    };
    for (const Cas &c : cas) {
        const ColonnesCarte col = LitEnTeteCarte(c.EnTete);
        EXPECT_EQ(col.NomChrom, c.Attendu.NomChrom) << c.EnTete;
        EXPECT_EQ(col.Code, c.Attendu.Code) << c.EnTete;
        EXPECT_EQ(col.NomMarqueur, c.Attendu.NomMarqueur) << c.EnTete;
        EXPECT_EQ(col.Synonymes, c.Attendu.Synonymes) << c.EnTete;
        EXPECT_EQ(col.Pos, c.Attendu.Pos) << c.EnTete;
    }
}

TEST(ImportCarte, ExempleAvecEnTete)
{
    Import t{";>/ColNomChrom/1/ColNomMarqueur/2/ColPos/3/ColSynonymes/4",
             "2L\tCENTROMERE\t0\t",
             "2L\tADH-1\t-12,5\tADH",
             "2L\tDPP\t3.2\t",
             "3R\tCENTROMERE\t0\t",
             "3R\tADH-2\t40\t"};
    ASSERT_TRUE(t.lu);
    ASSERT_EQ(t.cartes->NombreChromosomes(), 2);
    TDonneesCarte &l2 = t.Carte(0);
    EXPECT_EQ(l2.Nom, "2L");
    // The bounds are the least and greatest positions met: 0, then -12.5 read from "-12,5", then
    // 3.2.
    EXPECT_EQ(l2.Debut, -12.5);
    EXPECT_EQ(l2.Fin, 3.2);
    // A map starts in ucCM0 and the first negative position turns it to ucCMc. 3R has no negative
    // position and keeps ucCM0, checked at the end.
    EXPECT_EQ(l2.TypeMesure, ucCMc);
    ASSERT_EQ(l2.ListeEmplacements.size(), 3u);
    EXPECT_EQ(t.Locus(0, 1).Nom, "ADH-1");
    EXPECT_EQ(t.Locus(0, 1).Synonymes, "ADH");
    // A locus takes the map's unit as it stands before its own position is looked at. ADH-1 is the
    // one that changes the unit, so it still has the old one and DPP, read next, has the new one.
    EXPECT_EQ(t.Locus(0, 1).Unite, ucCM0); // taken before its own position
    EXPECT_EQ(t.Locus(0, 2).Unite, ucCMc);

    // Objects and links: chromosome in the store, map drawing registered in the map's drawings, one gene
    // per locus at the same index, every chromosome in the import's karyotype.
    TCarteChromosome &dessin = *t.cartes->ListeChromosomes[0];
    TChromosome *chromosome = dessin.Chromosome;
    ASSERT_NE(chromosome, nullptr);
    EXPECT_EQ(chromosome->Nom, "2L");
    EXPECT_EQ(dessin.Nom, "2L");
    EXPECT_EQ(dessin.Donnees, &l2);
    EXPECT_EQ(l2.Chromosome, chromosome);
    EXPECT_EQ(l2.ListeCartes, ListeDessins{&dessin});
    EXPECT_EQ(t.donnees.NombreChromosomes(), 2);
    ASSERT_EQ(chromosome->ListeGenes.size(), 3u);
    // Genes and loci run in parallel and point to each other, so an insertion in one list without
    // the other would break these checks.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(chromosome->ListeGenes[i]->Nom, l2.ListeEmplacements[i]->Nom);
        EXPECT_EQ(chromosome->ListeGenes[i]->ListeEmplacements,
                  std::vector<TEmplacementGene *>{l2.ListeEmplacements[i].get()});
        EXPECT_EQ(l2.ListeEmplacements[i]->Gene, chromosome->ListeGenes[i].get());
        EXPECT_EQ(l2.ListeEmplacements[i]->Chromosome, chromosome);
    }
    // No karyotype was given, so the import made one. It is reached through the chromosomes alone:
    // the drawing does not refer to it and the store counts none.
    ASSERT_EQ(chromosome->Caryotypes.size(), 1u);
    TCaryotype *caryotype = chromosome->Caryotypes[0];
    EXPECT_EQ(caryotype->ListeChromosomes,
              (std::vector<TChromosome *>{chromosome, t.cartes->ListeChromosomes[1]->Chromosome}));
    EXPECT_EQ(t.cartes->Caryotype, nullptr);
    EXPECT_EQ(t.donnees.NombreCaryotypes(), 0);
    EXPECT_EQ(t.Carte(1).TypeMesure, ucCM0);
    EXPECT_EQ(t.Carte(1).NumCentromere(), 0);
}

TEST(ImportCarte, SansEnTeteCommentairesEtLignesVides)
{
    // The first line does not start with a semicolon, so it is data and the default columns apply.
    // Further down, a line starting with one is skipped like the empty line.
    Import t{"X\tc1\tm1\tsyn1\t5",
             "",
             ";X\tc\tcomment\t\t1",
             "Y\tc2\tm2\t\t7",
             "X\tc3\tm3\t\t-3",
             "X\tc4\tm4\t\t 2,5 ",
             "X\tc5\tm5\t\t1.234,5"};
    ASSERT_EQ(t.cartes->NombreChromosomes(), 2);
    TDonneesCarte &x = t.Carte(0);
    ASSERT_EQ(x.ListeEmplacements.size(), 4u); // lines of X around a line of Y end in one map
    EXPECT_EQ(t.Locus(0, 0).Nom, "m1");
    EXPECT_EQ(t.Locus(0, 0).Synonymes, "syn1");
    // The positions kept for X are 5, -3, 2.5 and 0, which gives -3 and 5.
    EXPECT_EQ(x.Debut, -3);
    EXPECT_EQ(x.Fin, 5);
    EXPECT_EQ(x.TypeMesure, ucCMc);
    EXPECT_EQ(t.Locus(0, 0).Unite, ucCM0);
    EXPECT_EQ(t.Locus(0, 1).Unite, ucCM0);
    EXPECT_EQ(t.Locus(0, 2).Unite, ucCMc);
    // The blanks around "2,5" don't prevent the conversion.
    EXPECT_EQ(t.Locus(0, 2).Position, 2.5);
    EXPECT_EQ(t.Locus(0, 3).Position, 0); // two separators: does not convert
    // The line says nothing of this: the name Y is enough to mark the chromosome.
    EXPECT_TRUE(t.Carte(1).ListeEmplacements.front()->Chromosome->Sexuel);
}

TEST(ImportCarte, PositionsAvecLesDeuxSeparateurs)
{
    for (const char *locale : {"C", "fr_FR.UTF-8"}) {
        // The guard has to live through the import below, since the number format of the process
        // is what is being varied: a conversion that followed it would accept just one of the two
        // separators.
        caryo::test::LocaleNumerique garde(locale);
        // A machine without the French locale skips that turn and still tests "C".
        if (!garde.ok())
            continue;
        Import t{"1\t\ta\t\t-12,5", "1\t\tb\t\t-12.5"};
        EXPECT_EQ(t.Locus(0, 0).Position, -12.5) << locale;
        EXPECT_EQ(t.Locus(0, 1).Position, -12.5) << locale;
        EXPECT_EQ(t.Carte(0).Debut, -12.5) << locale;
    }
}

TEST(ImportCarte, TableVideEtCarteExistante)
{
    Import vide{};
    EXPECT_FALSE(vide.lu);
    EXPECT_EQ(vide.cartes, nullptr);

    // Into a drawing that shows a karyotype: new chromosomes refer to it, it is left as it was, and a map
    // already there of the same name receives the lines.
    DonneesKyx donnees;
    TCaryotype *caryotype = donnees.NouveauCaryotype();
    caryotype->Espece.Genre = "Mus";
    auto cartes = std::make_unique<TCarteCaryotype>();
    cartes->Caryotype = caryotype;
    ASSERT_TRUE(ChargeCarteCaryotype(LignesKyx{";>/ColPos/3/ColNomMarqueur/2", "7\tA\t1\t"}, cartes, donnees));
    // Each call reads its own header. This second one adds B to the map 7 made by the first and
    // creates 8, hence two chromosomes and two loci on 7.
    ASSERT_TRUE(ChargeCarteCaryotype(LignesKyx{";>/ColPos/3/ColNomMarqueur/2", "7\tB\t2\t", "8\tC\t0\t"}, cartes,
                                     donnees));
    ASSERT_EQ(cartes->NombreChromosomes(), 2);
    EXPECT_EQ(cartes->ListeChromosomes[0]->Donnees->ListeEmplacements.size(), 2u);
    TChromosome *chromosome = cartes->ListeChromosomes[1]->Chromosome;
    EXPECT_EQ(chromosome->Caryotypes, std::vector<TCaryotype *>{caryotype});
    EXPECT_EQ(chromosome->Espece.Genre, "Mus");
    // The link goes one way here: the chromosome names the karyotype, but the karyotype's list
    // stays empty, unlike the one the import makes for itself in ExempleAvecEnTete.
    EXPECT_TRUE(caryotype->ListeChromosomes.empty());
}

TEST(ImportCarte, LigneTropCourteNommeFichierEtLigne)
{
    DonneesKyx donnees;
    std::unique_ptr<TCarteCaryotype> cartes;
    // The third line lacks the synonyms and position fields; the valid fourth line shows whether
    // reading stops at the error.
    const LignesKyx lignes{"1\tc\ta\t\t1", "2\tc\tb\t\t2", "3\tc\tshort", "4\tc\td\t\t4"};
    try {
        ChargeCarteCaryotype(lignes, cartes, donnees, "carte.tsv");
        FAIL() << "no error";
    } catch (const ErreurDocumentKyx &e) {
        EXPECT_EQ(e.Fichier(), "carte.tsv");
        EXPECT_EQ(e.Ligne(), 3u);
        EXPECT_NE(std::string(e.what()).find("carte.tsv"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("ligne 3"), std::string::npos);
    }
    // What was read before stays; nothing of the bad line was made.
    ASSERT_NE(cartes, nullptr);
    // Two, not three: the line is checked before chromosome 3 is created. Nor is it four, as
    // nothing after the faulty line is read.
    EXPECT_EQ(cartes->NombreChromosomes(), 2);
    EXPECT_EQ(donnees.NombreChromosomes(), 2);

    // A synonyms column made unreadable by the header fails on the first data line.
    std::unique_ptr<TCarteCaryotype> autres;
    EXPECT_THROW(ChargeCarteCaryotype(LignesKyx{";/ColSynonymes/x", "1\tc\ta\t\t1"}, autres, donnees),
                 ErreurDocumentKyx);
    // Columns count from 1, so 0 names no field and the first data line is refused.
    EXPECT_THROW(ChargeCarteCaryotype(LignesKyx{";/ColPos/0", "1\tc\ta\t\t1"}, autres, donnees),
                 ErreurDocumentKyx);
    // A missing file throws, whereas an empty table makes the function return false.
    EXPECT_THROW(ChargeCarteCaryotype(std::string(CARYO_TEST_DATA "/maps/absent.tsv"), autres, donnees),
                 ErreurDocumentKyx);
}

TEST(ImportCarte, TablesReelles)
{
    struct Cas
    {
        const char *Fichier;
        int Cartes;
        std::size_t Loci;
    } cas[] = {
        {"gmap-arabidopsis-qtl2grav2.tsv", 5, 234},
        {"gmap-arabidopsis-rqtlmultitrait.tsv", 5, 117},
        {"gmap-mouse-rqtlhyper.tsv", 20, 174},
        {"gmap-mouse-qtl2do.tsv", 20, 6413},
    };
    for (const Cas &c : cas) {
        // A new store and drawing for each file, otherwise chromosomes of the same name would
        // gather the loci of several tables.
        DonneesKyx donnees;
        std::unique_ptr<TCarteCaryotype> cartes;
        ASSERT_TRUE(ChargeCarteCaryotype(std::string(CARYO_TEST_DATA "/maps/") + c.Fichier, cartes, donnees));
        EXPECT_EQ(cartes->NombreChromosomes(), c.Cartes) << c.Fichier;
        std::size_t loci = 0;
        for (const auto &carte : cartes->ListeChromosomes) {
            loci += carte->Donnees->ListeEmplacements.size();
            // Equality is allowed, for a map whose loci share one position.
            EXPECT_LE(carte->Donnees->Debut, carte->Donnees->Fin);
        }
        EXPECT_EQ(loci, c.Loci) << c.Fichier;
        EXPECT_EQ(cartes->ListeChromosomes.front()->Nom, "1");
    }
}
