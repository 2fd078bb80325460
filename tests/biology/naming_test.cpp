/*
 * Checks, mostly by tables of inputs and expected results, how species, sexes and chromosome bands
 * are turned into text, how a sex or a band code is read back, and when two species or two places
 * count as the same. Small builders fill the species and the bands, and each table loop traces its
 * current entry so that a failure names it. Band codes are tested in both directions, then in a
 * round trip where the reader feeds the writer. The tests share no state and may run in any order.
 */
#include "biology/naming.h"

#include <gtest/gtest.h>

#include <string>

using namespace caryo;

namespace {

// Fields left out are empty strings, which the functions under test treat as absent. The common
// name comes first, then the scientific fields from genus to variety, then the author.
TEspece Espece(const char *commun, const char *genre, const char *espece, const char *sousEspece = "",
               const char *variete = "", const char *auteur = "")
{
    TEspece e;
    e.NomCommun = commun;
    e.Genre = genre;
    e.Espece = espece;
    e.SousEspece = sousEspece;
    e.Variete = variete;
    e.Auteur = auteur;
    return e;
}

} // namespace

// The genus decides: with one, the scientific name is written and the common name ignored; without
// one, only the common name is given, whatever else is filled. A missing epithet becomes "sp." and
// drops the subspecies and variety but not the author, hence "Mus sp. L.".
TEST(NomEspece, NomScientifiqueOuNomCommun)
{
    struct Cas
    {
        TEspece espece;
        const char *attendu;
    };
    const Cas cas[] = {
        {Espece("homme", "Homo", "sapiens", "", "", "Linnaeus"), "Homo sapiens Linnaeus"},
        {Espece("souris", "Mus", "musculus", "", "", "Linnaeus"), "Mus musculus Linnaeus"},
        {Espece("", "Mus", ""), "Mus sp."},
        {Espece("", "Mus", "", "domesticus", "alba", "L."), "Mus sp. L."}, // no epithet: no ssp. nor var.
        {Espece("", "Mus", "musculus", "domesticus"), "Mus musculus ssp. domesticus"},
        {Espece("", "Brassica", "oleracea", "", "capitata"), "Brassica oleracea var. capitata"},
        {Espece("", "Brassica", "oleracea", "x", "capitata", "L."),
         "Brassica oleracea ssp. x var. capitata L."},
        {Espece("chou", "", "oleracea", "", "", "L."), "chou"}, // no genus: the common name alone
        {Espece("", "", ""), ""},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.attendu);
        EXPECT_EQ(NomEspece(c.espece), c.attendu);
    }
}

// The scientific name stands in brackets after the common name, or bare when there is only a genus
// to start from. An undetermined sex adds nothing. With both names missing the brackets and spaces
// remain, which gives "de  ( )" with two spaces.
TEST(DApostropheEspece, ArticleEspeceEtSexe)
{
    struct Cas
    {
        TEspece espece;
        TSexe sexe;
        const char *attendu;
    };
    // The article follows the first word written, the common name or else the genus. An unaccented
    // vowel, Y included, takes "d'"; an accented one takes "de". H takes "de" as in homard, except
    // in words that begin with HOMO or HOMME.
    const Cas cas[] = {
        {Espece("souris", "Mus", "musculus"), smMale, "de souris (Mus musculus) mâle"},
        {Espece("souris", "Mus", "musculus"), smFemelle, "de souris (Mus musculus) femelle"},
        {Espece("ours", "Ursus", "arctos"), smIndet, "d'ours (Ursus arctos)"},
        {Espece("", "Canis", "lupus"), smFemelle, "de Canis lupus femelle"},
        {Espece("", "Apis", "mellifera"), smMale, "d'Apis mellifera mâle"},
        {Espece("homard", "Homarus", "gammarus"), smIndet, "de homard (Homarus gammarus)"},
        {Espece("hommelette", "X", "y"), smIndet, "d'hommelette (X y)"},         // HOMME
        {Espece("", "Homotherium", "serum"), smIndet, "d'Homotherium serum"},    // HOMO
        {Espece("hOMo", "Z", "z"), smIndet, "d'hOMo (Z z)"},                     // any case
        {Espece("yack", "Bos", "grunniens"), smIndet, "d'yack (Bos grunniens)"}, // Y is a vowel here
        {Espece("Écrevisse", "Astacus", "astacus"), smIndet, "de Écrevisse (Astacus astacus)"},
        {Espece("épeire", "Araneus", "diadematus"), smIndet, "de épeire (Araneus diadematus)"},
        {Espece("", "", ""), smIndet, "de  ( )"},
        {Espece("", "", ""), smMale, "de  ( ) mâle"},
        {Espece("chou", "", ""), smIndet, "de chou ( )"},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.attendu);
        EXPECT_EQ(DApostropheEspece(c.espece, c.sexe), c.attendu);
    }
}

// Homo sapiens is recognised by genus and epithet in any case, whatever its common name or author.
// The sex then chooses the noun instead of being added after it, and the scientific name is
// written in its usual form, not as it was typed.
TEST(DApostropheEspece, LHommeAUnePhraseAPart)
{
    for (const TEspece &homme : {Espece("homme", "Homo", "sapiens"), Espece("", "HOMO", "Sapiens"),
                                 Espece("être humain", "homo", "SAPIENS", "", "", "Linnaeus")}) {
        EXPECT_EQ(DApostropheEspece(homme, smFemelle), "de femme (Homo sapiens)");
        EXPECT_EQ(DApostropheEspece(homme, smMale), "d'homme (Homo sapiens)");
        EXPECT_EQ(DApostropheEspece(homme, smIndet), "d'être humain (Homo sapiens)");
    }
    // Another species of the genus is named like any other.
    EXPECT_EQ(DApostropheEspece(Espece("", "Homo", "erectus"), smMale), "d'Homo erectus mâle");
}

// The word is taken as it stands: a leading space or a digit gives "de ", and "homme" does too, so
// the exception for man belongs to the species phrase alone. "de " brings its own space and "d'"
// has none, so the word can be appended directly; an empty word gets no article.
TEST(DApostrophe, ArticleSeul)
{
    struct Cas
    {
        const char *mot;
        const char *attendu;
    };
    const Cas cas[] = {{"", ""},        {"ours", "d'"},    {"Apis", "d'"},   {"yack", "d'"},
                       {"Ursus", "d'"}, {"souris", "de "}, {"homme", "de "}, {"Écrevisse", "de "},
                       {"été", "de "},  {" ours", "de "},  {"1", "de "}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.mot);
        EXPECT_EQ(DApostrophe(c.mot), c.attendu);
    }
}

// Only the two unaccented words are known, with no trimming and no plural; anything else is
// undetermined. The accented "mâle" that the species phrase writes is therefore not read back as a
// male.
TEST(LeSexe, MotExactSansTenirCompteDeLaCasse)
{
    struct Cas
    {
        const char *mot;
        TSexe attendu;
    };
    const Cas cas[] = {{"Male", smMale},       {"MALE", smMale},       {"male", smMale},
                       {" male", smIndet},     {"male ", smIndet},     {"mâle", smIndet},
                       {"Femelle", smFemelle}, {"FEMELLE", smFemelle}, {"femelle", smFemelle},
                       {"femelles", smIndet},  {"", smIndet},          {"indetermine", smIndet}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.mot);
        EXPECT_EQ(LeSexe(c.mot), c.attendu);
    }
}

// Genus, epithet, subspecies and variety are compared exactly, so a capital or a trailing space is
// enough to part two species. Common name, author, identifier and display settings do not count.
TEST(EstLaMemeEspece, ComparaisonDesQuatreChampsScientifiques)
{
    const TEspece mus = Espece("souris", "Mus", "musculus", "domesticus", "alba", "Linnaeus");

    TEspece autreNom = mus;
    autreNom.NomCommun = "souris grise";
    autreNom.Auteur = "L.";
    autreNom.IdNCBI = 10090;
    autreNom.Afficher = true;
    autreNom.Couleur = 0xFF00FF00;
    EXPECT_TRUE(EstLaMemeEspece(mus, autreNom));

    // The copy is reset from the original before each change, so that one field at a time is
    // responsible for the difference.
    TEspece e = mus;
    e.Genre = "mus";
    EXPECT_FALSE(EstLaMemeEspece(mus, e)); // case counts
    e = mus;
    e.Espece = "spretus";
    EXPECT_FALSE(EstLaMemeEspece(mus, e));
    e = mus;
    e.SousEspece = "";
    EXPECT_FALSE(EstLaMemeEspece(mus, e));
    e = mus;
    e.Variete = "alba ";
    EXPECT_FALSE(EstLaMemeEspece(mus, e));

    // Without scientific fields, every common name is the same species.
    EXPECT_TRUE(EstLaMemeEspece(Espece("chat", "", ""), Espece("chien", "", "")));
}

// No tolerance: a difference in the tenth decimal of the longitude is another place, while the
// altitude is ignored. Two default positions are equal.
TEST(EstALaMemePosition, LatitudeEtLongitudeExactes)
{
    TLocGeo a;
    a.Latitude = 48.85;
    a.Longitude = 2.35;
    a.Altitude = 35;
    TLocGeo b = a;
    b.Altitude = 1000;
    EXPECT_TRUE(EstALaMemePosition(a, b));
    b.Longitude = 2.3500000001;
    EXPECT_FALSE(EstALaMemePosition(a, b));
    b = a;
    b.Latitude = -48.85;
    EXPECT_FALSE(EstALaMemePosition(a, b));
    EXPECT_TRUE(EstALaMemePosition(TLocGeo{}, TLocGeo{}));
}

namespace {

// The numbers are narrowed to one byte, so they must stay within 0 to 255 to be kept. The
// chromosome name and the arm are left at their defaults.
TBandeChrom Bande(int n1, int n2, int s1, int s2)
{
    TBandeChrom b;
    b.Numero1 = static_cast<std::uint8_t>(n1);
    b.Numero2 = static_cast<std::uint8_t>(n2);
    b.SousBande1 = static_cast<std::uint8_t>(s1);
    b.SousBande2 = static_cast<std::uint8_t>(s2);
    return b;
}

} // namespace

// A zero counts as absent, and an absent number hides what depends on it: no first number gives an
// empty code, and no first sub-band drops the second, so 2, 1, 0, 4 is written "21". Each field is
// written as a whole number, which is why 255, 10, 11 gives "25510.11".
TEST(NomBande, CodeEcritAPartirDesChiffres)
{
    struct Cas
    {
        TBandeChrom bande;
        const char *attendu;
    };
    const Cas cas[] = {
        {Bande(2, 1, 3, 0), "21.3"},  {Bande(1, 0, 0, 0), "1"},   {Bande(0, 5, 1, 0), ""},
        {Bande(3, 6, 3, 3), "36.33"}, {Bande(2, 8, 0, 0), "28"},  {Bande(2, 0, 3, 0), "2.3"},
        {Bande(2, 1, 0, 4), "21"},    {Bande(12, 0, 0, 0), "12"}, {Bande(255, 10, 11, 0), "25510.11"},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.attendu);
        EXPECT_EQ(NomBande(c.bande), c.attendu);
    }
    // The arm letter and the chromosome name are not part of the code.
    TBandeChrom b = Bande(2, 1, 3, 0);
    b.NomChrom = "X";
    b.Bras = bcLong;
    EXPECT_EQ(NomBande(b), "21.3");
}

// The arm letter splits the code: what precedes it is the chromosome name, what follows gives up
// to two digits on each side of the point. In "1p36.33" the p leaves "1" as name, then 3 and 6,
// then 3 and 3. P and S mean the short arm, Q and L the long one, in either case. Spaces around
// the name are dropped, and digits not given become 0.
TEST(LitCodeBande, CodesLusDansUneBande)
{
    struct Cas
    {
        const char *code;
        const char *nomChrom; // expected NomChrom
        TBrasChrom bras;      // expected Bras
        int n1, n2, s1, s2;
    };
    // The band starts with NomChrom "7" and arm bcSat, which a code without them leaves in place.
    const Cas cas[] = {
        {"1p36.33", "1", bcCourt, 3, 6, 3, 3},
        {"Xq28", "X", bcLong, 2, 8, 0, 0},
        {"P21.3", "7", bcCourt, 2, 1, 3, 0},
        {"21.3", "7", bcSat, 2, 1, 3, 0},
        {"q10", "7", bcLong, 1, 0, 0, 0},
        {"p", "7", bcCourt, 0, 0, 0, 0},
        {"s1", "7", bcCourt, 1, 0, 0, 0},
        {"L2.1", "7", bcLong, 2, 0, 1, 0},
        {" 12 q13.1", "12", bcLong, 1, 3, 1, 0},
        {"123p4", "12", bcCourt, 4, 0, 0, 0}, // the name is cut to two characters
        {"q213", "7", bcLong, 2, 1, 0, 0},    // a third digit is ignored
        {"q21.345", "7", bcLong, 2, 1, 3, 4},
        {"q2.", "7", bcLong, 2, 0, 0, 0},
        {"q.5", "7", bcLong, 0, 0, 5, 0},
        {"q2a", "7", bcLong, 2, 0, 0, 0}, // a letter reads as 0
        {"9", "7", bcSat, 9, 0, 0, 0},
        {"Yp11.2q", "Y", bcCourt, 1, 1, 2, 0}, // p is looked for before q
        {"qp12", "q", bcCourt, 1, 2, 0, 0},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.code);
        TBandeChrom b;
        b.NomChrom = "7";
        b.Bras = bcSat;
        // Values unlike the defaults, so that a reader that reset the whole band would be caught.
        b.Couleur = 0xFF123456;
        b.Debut = 1.5;
        b.FinPB = 99;
        LitCodeBande(c.code, b);
        EXPECT_EQ(b.NomChrom.str(), c.nomChrom);
        EXPECT_EQ(b.Bras, c.bras);
        EXPECT_EQ(b.Numero1, c.n1);
        EXPECT_EQ(b.Numero2, c.n2);
        EXPECT_EQ(b.SousBande1, c.s1);
        EXPECT_EQ(b.SousBande2, c.s2);
        // The other fields are left as they were.
        EXPECT_EQ(b.Couleur, 0xFF123456u);
        EXPECT_EQ(b.Debut, 1.5);
        EXPECT_EQ(b.FinPB, 99u);
    }
}

// An empty code is not the same as one without a name: "21.3" leaves the chromosome name in place,
// while "" erases it. The arm is kept in both.
TEST(LitCodeBande, UnCodeVideEffaceNomEtChiffresSeulement)
{
    TBandeChrom b = Bande(2, 1, 3, 1);
    b.NomChrom = "X";
    b.Bras = bcLong;
    LitCodeBande("", b);
    EXPECT_EQ(b.NomChrom, "");
    EXPECT_EQ(b.Bras, bcLong);
    EXPECT_EQ(NomBande(b), "");
    // An empty written code proves only that the first number is zero, so the other three are
    // checked here. They are unsigned, so their sum is zero only if each of them is.
    EXPECT_EQ(b.Numero2 + b.SousBande1 + b.SousBande2, 0);
}

TEST(LitCodeBande, AllerRetourAvecNomBande)
{
    // Codes in the written form come back unchanged.
    for (const char *code : {"1", "21", "21.3", "21.31", "36.33", "1.1", "9.9"}) {
        SCOPED_TRACE(code);
        TBandeChrom b;
        LitCodeBande(code, b);
        EXPECT_EQ(NomBande(b), code);
        // The same band is read into again, now with an arm. The written code stays the same
        // because the arm is stored apart from the digits.
        LitCodeBande(std::string("q") + code, b);
        EXPECT_EQ(NomBande(b), code);
    }
    // Zero digits are indistinguishable from absent ones: q10 reads back as 1, 21.30 as 21.3.
    TBandeChrom b;
    LitCodeBande("q10", b);
    EXPECT_EQ(NomBande(b), "1");
    LitCodeBande("21.30", b);
    EXPECT_EQ(NomBande(b), "21.3");
}

// The order is the reverse of the full name: the common name comes first, and the scientific name,
// without its author, only replaces a missing one. The common name is trimmed and its first letter
// raised, but an accented initial is left as it is.
TEST(NomCourtEspece, NomCommunSinonNomScientifique)
{
    EXPECT_EQ(NomCourtEspece(Espece("souris", "Mus", "musculus")), "Souris");
    EXPECT_EQ(NomCourtEspece(Espece("", "Homo", "sapiens", "", "", "Linnaeus")), "Homo sapiens");
    EXPECT_EQ(NomCourtEspece(Espece("", "Mus", "")), "Mus sp.");
    EXPECT_EQ(NomCourtEspece(Espece("  ours ", "", "")), "Ours");
    EXPECT_EQ(NomCourtEspece(Espece("épicéa", "Picea", "abies")), "épicéa");
    EXPECT_EQ(NomCourtEspece(Espece("", "", "")), "");
}
