/*
 * Tests the ground rules of the biology data model. Fixed-capacity texts are cut by bytes without
 * splitting a UTF-8 character, and new objects start from known values, an individual being
 * unlocated. A derived karyotype shares its chromosome objects with its source instead of copying
 * them. Chromosome names decide whether a chromosome is sexual and which pair it belongs to. The
 * tests are independent of one another, and the name rules are checked through tables of cases.
 */
#include "biology/chromosome.h"
#include "biology/individual.h"
#include "biology/karyotype.h"
#include "biology/store.h"
#include "karyotype_builder.h"

#include <gtest/gtest.h>

#include <string>

using namespace caryo;

namespace {

// True when the bytes are well-formed UTF-8 (no cut character at the end or elsewhere).
bool EstUtf8Valide(const std::string &s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte give the length of the character: 0xC3, which starts "é",
        // shifted right by 5 is 6, so two bytes. A continuation byte such as 0x80 matches no
        // pattern and gives 0.
        const std::size_t longueur = c < 0x80         ? 1
                                     : (c >> 5) == 6  ? 2
                                     : (c >> 4) == 14 ? 3
                                     : (c >> 3) == 30 ? 4
                                                      : 0;
        // The second condition catches a character cut at the end of the text: a lone 0xC3 in last
        // place asks for two bytes where one remains.
        if (longueur == 0 || i + longueur > s.size())
            return false;
        for (std::size_t k = 1; k < longueur; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += longueur;
    }
    return true;
}

} // namespace

TEST(TexteFixe, UnTexteTropLongEstCoupeASaCapaciteEnOctets)
{
    TEspece e;
    const std::string genre40 = "Abcdefghijklmnopqrstuvwxyzabcdefghijklmn";
    ASSERT_EQ(genre40.size(), 40u);
    e.Genre = genre40;
    // The genus holds 30 bytes, so the last 10 of the 40 letters go. The common name below holds
    // 50.
    EXPECT_EQ(e.Genre.str(), genre40.substr(0, 30));

    const std::string commun60(60, 'c');
    e.NomCommun = commun60;
    EXPECT_EQ(e.NomCommun.size(), 50u);

    // The constructor cuts as the assignment does; a text that fits is kept whole.
    const TexteFixe<3> nom("12345");
    EXPECT_EQ(nom, "123");
    const TexteFixe<30> court("Mus");
    EXPECT_EQ(court, "Mus");
    // Exactly at the capacity nothing is dropped: the limit is inclusive.
    EXPECT_EQ(TexteFixe<30>(std::string(30, 'g')).size(), 30u);
}

TEST(TexteFixe, UneCoupeDansUnCaractereMultiOctetLeLaisseEntierementDehors)
{
    struct Cas
    {
        std::string texte;
        std::string attendu;
    };
    const std::string a29(29, 'a'), a28(28, 'a'), a27(27, 'a');
    // With a capacity of 30, the run of "a" leaves one, two or three bytes for the character after
    // it. "€" takes three: after 28 letters it would end at byte 31 and is left out whole, while
    // after 27 it ends at byte 30 and stays.
    const Cas cas[] = {
        {a29 + "é" + "z", a29},                             // 2-byte character across the 30th byte
        {a28 + "é" + "z", a28 + "é"},                       // ends exactly at the capacity: kept
        {a28 + "€", a28},                                   // 3-byte character, cut after its 2nd byte
        {a29 + "€", a29},                                   // cut after its 1st byte
        {a27 + "🧬", a27},                                // 4-byte character, cut after its 3rd byte
        {a27 + "€" + "x", a27 + "€"},                       // fits exactly
        {std::string(40, '\x80'), std::string(30, '\x80')}, // not UTF-8: a plain byte cut
    };
    for (const Cas &c : cas) {
        // Names the failing row in the report, since the rows share the same expectations.
        SCOPED_TRACE(c.texte);
        TEspece e;
        e.Genre = c.texte;
        EXPECT_EQ(e.Genre.str(), c.attendu);
        EXPECT_LE(e.Genre.size(), 30u);
    }
    // The three bytes of a band's chromosome name: "1é2" keeps "1é", "12é" keeps "12".
    TBandeChrom b;
    b.NomChrom = "1é2";
    EXPECT_EQ(b.NomChrom, "1é");
    b.NomChrom = "12é";
    EXPECT_EQ(b.NomChrom, "12");
    EXPECT_TRUE(EstUtf8Valide(b.NomChrom));

    // A common name of 51 bytes, "x" then 25 two-byte letters: the last letter straddles the 50th byte.
    TEspece e;
    std::string commun = "x";
    for (int i = 0; i < 25; ++i)
        commun += "è";
    e.NomCommun = commun;
    // 1 + 25 × 2 makes 51 bytes. Dropping the whole last letter leaves 1 + 24 × 2 = 49, one below
    // the capacity, where a plain byte cut would give 50 and a broken character.
    EXPECT_EQ(e.NomCommun.size(), 49u);
    EXPECT_TRUE(EstUtf8Valide(e.NomCommun));
}

TEST(ModeleDeDonnees, LesObjetsNeufsPortentLeursValeursParDefaut)
{
    // The objects of this test are declared without any value. A number or pointer that neither an
    // initialiser nor a constructor sets would be indeterminate, so these checks guard the
    // defaults that other code starts from.
    const TCaryotype k;
    EXPECT_TRUE(k.Nom.empty());
    EXPECT_FALSE(k.CaryoEspece);
    EXPECT_FALSE(k.Comparaison);
    EXPECT_FALSE(k.EspeceDiploide);
    EXPECT_EQ(k.TypeDetSexe, tsXY);
    EXPECT_EQ(k.ChromSexDet, '\0');
    EXPECT_TRUE(k.ListeChromosomes.empty());
    EXPECT_TRUE(k.Espece.Genre.empty());

    const TChromosome c;
    EXPECT_EQ(c.Numero, 0);
    EXPECT_FALSE(c.Sexuel);
    EXPECT_EQ(c.NombreStructures(), 0);
    EXPECT_EQ(c.NombreCartes(), 0);
    EXPECT_TRUE(c.Caryotypes.empty());
    EXPECT_TRUE(c.ListeGenes.empty());

    const TStructureChromosome s;
    EXPECT_EQ(s.Chromosome, nullptr);
    EXPECT_EQ(s.TypeMesure, ucCM0);
    EXPECT_EQ(s.Taille, 0);
    // Sizes and band lists are kept per arm, so each arm is checked.
    for (TBrasChrom bras : TousLesBras) {
        EXPECT_EQ(s.TaillesBras[bras], 0);
        EXPECT_EQ(s.TaillesBrasPB[bras], 0u);
        EXPECT_TRUE(s.ListeBandes[bras].empty());
    }

    const TBandeChrom b;
    EXPECT_EQ(b.Bras, bcSat);
    EXPECT_EQ(b.Numero1 + b.Numero2 + b.SousBande1 + b.SousBande2, 0);
    EXPECT_EQ(b.Couleur, 0u);
    EXPECT_EQ(b.Debut, 0);
    EXPECT_EQ(b.FinPB, 0u);

    const TDonneesCarte carte;
    EXPECT_EQ(carte.Chromosome, nullptr);
    EXPECT_EQ(carte.TypeMesure, ucCM0);
    EXPECT_EQ(carte.NbPositions, 0);
    EXPECT_EQ(carte.Debut, 0);
    EXPECT_TRUE(carte.ListeEmplacements.empty());

    const TEmplacementGene locus;
    EXPECT_EQ(locus.Unite, ucCM0);
    EXPECT_EQ(locus.Position, 0);
    EXPECT_EQ(locus.Gene, nullptr);
    EXPECT_EQ(locus.Bande.Bras, bcSat);

    const TEspece e;
    EXPECT_EQ(e.IdNCBI, 0);
    EXPECT_FALSE(e.Afficher);
    EXPECT_EQ(e.Couleur, 0u);
}

TEST(ModeleDeDonnees, UnIndividuNeufNestPasLocalise)
{
    const TIndividu i;
    EXPECT_TRUE(i.Nom.empty());
    EXPECT_TRUE(i.Description.empty());
    EXPECT_EQ(i.Nombre, 1);
    EXPECT_EQ(i.Sexe, smIndet);
    EXPECT_EQ(i.Age, 0);
    EXPECT_EQ(i.Index, 0);
    EXPECT_EQ(i.Couleur, 0u);
    EXPECT_EQ(i.Caryotype, nullptr);
    // 100 and 200 lie outside the ranges of latitude (±90) and longitude (±180), so a new
    // individual cannot be confused with one placed at 0, 0.
    EXPECT_EQ(i.LocalisationGeo.Latitude, 100);
    EXPECT_EQ(i.LocalisationGeo.Longitude, 200);
    EXPECT_EQ(i.LocalisationGeo.Altitude, 0);
    EXPECT_FALSE(i.LocalisationGeo.EstLocalise());

    TLocGeo pole;
    // Only the latitude changes between the two checks, so its bound alone decides: 90 is still a
    // place, 90.0001 is not.
    pole.Latitude = 90;
    EXPECT_TRUE(pole.EstLocalise());
    pole.Latitude = 90.0001;
    EXPECT_FALSE(pole.EstLocalise());
}

TEST(ModeleDeDonnees, UnCaryotypeDeriveListeLesMemesObjetsChromosomes)
{
    test::Fabrique f;
    TCaryotype *espece = f.Caryotype({"1", "2", "X", "Y"}, true);
    const auto male = espece->CaryoMale();
    ASSERT_TRUE(male);
    // Two each of "1" and "2", then one X and one Y, make 6. The assertion stops the test here if
    // the size is wrong, before the indexing below. The comparisons that follow are of the
    // objects' identity, not of their names.
    ASSERT_EQ(male->ListeChromosomes.size(), 6u);
    EXPECT_EQ(male->ListeChromosomes[0], espece->ListeChromosomes[0]);
    EXPECT_EQ(male->ListeChromosomes[1], espece->ListeChromosomes[0]);
    EXPECT_EQ(male->ListeChromosomes[2], espece->ListeChromosomes[1]);
    EXPECT_EQ(male->ListeChromosomes[3], espece->ListeChromosomes[1]);

    // Renaming the chromosome renames it in the species karyotype and in both places of the male.
    espece->ListeChromosomes[0]->Nom = "1bis";
    EXPECT_EQ(test::Noms(*male), test::Noms({"1bis", "1bis", "2", "2", "X", "Y"}));

    // The derivation registers nothing: the store still holds only the source.
    EXPECT_EQ(f.Donnees().NombreCaryotypes(), 1);
    // Four chromosomes, not ten: the six places of the male refer to those already stored.
    EXPECT_EQ(f.Donnees().NombreChromosomes(), 4);
}

TEST(ModeleDeDonnees, LaLettreDUnChromosomeDecideSilEstSexuel)
{
    struct Cas
    {
        const char *nom;
        char lettre;
        bool sexuel;
    };
    // The letter is the first byte, put in upper case; what follows it does not matter, so "x1"
    // counts as X. Nothing is trimmed, so " X" gives a space and is not sexual. "é" gives 0xC3,
    // the first of its two bytes, and an empty name gives the null character.
    const Cas cas[] = {{"X", 'X', true},  {"x1", 'X', true},   {"y", 'Y', true},  {"Z", 'Z', true},
                       {"w2", 'W', true}, {"1", '1', false},   {"", '\0', false}, {" X", ' ', false},
                       {"A", 'A', false}, {"é", '\xC3', false}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(LettreChromosome(c.nom), c.lettre);
        EXPECT_EQ(EstChromosomeSexuel(c.nom), c.sexuel);
    }
    // A new chromosome's flag stays false whatever its name; only the readers set it.
    TChromosome x1;
    x1.Nom = "x1";
    EXPECT_FALSE(x1.Sexuel);
}

TEST(ModeleDeDonnees, UnChromosomeRemanieSeRangeDansLaPaireQueSonNomDesigne)
{
    struct Cas
    {
        const char *nom;
        const char *paire;
    };
    // A leading "?" is skipped, and the first chromosome within the brackets names the pair:
    // "der(14;21)" goes to 14. A marker, "mar", belongs to no pair and gives an empty text. A name
    // whose prefix is unknown, or whose brackets are empty or unclosed, comes back whole, as
    // "rien(5)", "del()" and "der(" do.
    const Cas cas[] = {{"der(22)", "22"},   {"der(14;21)", "14"}, {"i(X)", "X"},     {"?del(5)", "5"},
                       {"r(7)", "7"},       {"dic(9;20)", "9"},   {"mar", ""},       {"?mar", ""},
                       {"21", "21"},        {"X", "X"},           {"dog", "dog"},    {"del()", "del()"},
                       {"t(9;22)", "9"},    {"der(", "der("},     {"rien(5)", "rien(5)"}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(PaireDuChromosome(c.nom), c.paire);
    }
}
