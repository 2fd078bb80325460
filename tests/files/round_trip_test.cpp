// Documents that use every element come back unchanged: read, write, read, write again.
#include "biology/store.h"
#include "files/document/document_reader.h"
#include "files/document/document_writer.h"
#include "locale_guard.h"

#include "file_contents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace caryo {
namespace {

namespace fs = std::filesystem;

// Kept out of the parameter list below, which holds bare file names; each test joins them to this
// folder when it runs.
const fs::path Donnees = fs::path(CARYO_TEST_DATA) / "documents";

// Reads a text and writes what it holds the way it was saved: its one karyotype, or its individuals.
std::string Reecrit(const std::string &texte, bool individus)
{
    DonneesKyx d;
    // The karyotypes come back as pointers, so the store d is declared first and stays alive until
    // the text is made.
    const DocumentKyxLu lu = LitDocumentKyx(LignesKyx::DepuisTexte(texte), d, nullptr);
    if (individus)
        return TexteDocumentKyx(DocumentIndividus(d));
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and the next line still has to avoid indexing an empty list.
    EXPECT_EQ(lu.CaryotypesPrincipaux.size(), 1u);
    return lu.CaryotypesPrincipaux.empty() ? std::string()
                                           : TexteDocumentKyx(DocumentCaryotype(*lu.CaryotypesPrincipaux[0]));
}

// The flag has to match what the fixture holds: it decides whether Reecrit writes the store's
// individuals or its single main karyotype.
struct CasAllerRetour
{
    const char *fichier;
    bool individus;
};

class AllerRetour : public ::testing::TestWithParam<CasAllerRetour>
{
};

TEST_P(AllerRetour, FixtureWrittenBackByteForByte)
{
    const std::string original = test::ContenuFichier(Donnees / GetParam().fichier);
    ASSERT_FALSE(original.empty());
    EXPECT_EQ(Reecrit(original, GetParam().individus), original);
}

// The first rewriting may differ from the fixture, since the decimal separator follows the locale.
// So the second rewriting is compared with the first, not with the fixture.
TEST_P(AllerRetour, StableInEveryLocale)
{
    for (const char *locale : {"fr_FR.UTF-8", "en_US.UTF-8"}) {
        test::LocaleNumerique l(locale);
        // A locale that cannot be set fails the test instead of being passed over.
        ASSERT_TRUE(l.ok()) << locale;
        const std::string premier =
            Reecrit(test::ContenuFichier(Donnees / GetParam().fichier), GetParam().individus);
        const std::string second = Reecrit(premier, GetParam().individus);
        EXPECT_EQ(second, premier) << locale;
        // Reals are written with the locale's separator.
        const bool virgule = std::string(locale).rfind("fr", 0) == 0;
        // Looks for the form that must be absent: "48.85" under fr_FR, "48,85" under en_US. A
        // document without this number passes too.
        EXPECT_EQ(premier.find(virgule ? "48.85" : "48,85"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, AllerRetour,
                         ::testing::Values(CasAllerRetour{"karyotype_complete.XKyx", false},
                                           CasAllerRetour{"individuals_complete.XKyx", true}));

TEST(LectureFixture, CompleteKaryotypeValues)
{
    // The values below are compared exactly under a locale with a decimal comma: a reading that
    // stopped at the separator would give 197 instead of 197.2.
    test::LocaleNumerique l("fr_FR.UTF-8");
    ASSERT_TRUE(l.ok());
    DonneesKyx d;
    const DocumentKyxLu lu = OuvreFichierKyx((Donnees / "karyotype_complete.XKyx").string(), d, nullptr);
    ASSERT_EQ(lu.CaryotypesPrincipaux.size(), 1u);
    const TCaryotype &k = *lu.CaryotypesPrincipaux[0];
    EXPECT_EQ(FeuilleDuCaryotype(k).Titre, "Chromosomes de souris (Mus musculus)");
    EXPECT_EQ(k.Espece.SousEspece, "domesticus");
    ASSERT_EQ(k.ListeChromosomes.size(), 3u);
    const TChromosome &c1 = *k.ListeChromosomes[0];
    ASSERT_EQ(c1.NombreStructures(), 2);
    const TStructureChromosome &s = *c1.ListeStructures[0];
    EXPECT_EQ(s.Taille, 197.2);
    EXPECT_EQ(s.TaillesBras[bcLong], 194.45);
    EXPECT_EQ(s.ListeBandes[bcLong][1].Couleur, 0x7FFF0000u);
    // The largest unsigned 32-bit value, which a conversion through a signed 32-bit integer would
    // not keep.
    EXPECT_EQ(s.ListeBandes[bcLong][1].FinPB, 4294967295u);
    EXPECT_EQ(c1.ListeStructures[1]->Taille, 1.5e20);
    ASSERT_EQ(c1.NombreCartes(), 2);
    EXPECT_EQ(c1.ListeDonneesCartes[0]->ListeEmplacements[2]->Position, 1e-20);
    EXPECT_EQ(c1.ListeDonneesCartes[1]->Debut, -10.5);
    EXPECT_EQ(k.ListeChromosomes[1]->Numero, -20);
    EXPECT_TRUE(k.ListeChromosomes[2]->Sexuel);
}

TEST(LectureFixture, IndividualsValues)
{
    DonneesKyx d;
    OuvreFichierKyx((Donnees / "individuals_complete.XKyx").string(), d, nullptr);
    ASSERT_EQ(d.NombreIndividus(), 3);
    EXPECT_EQ(d.LesIndividus[0]->Description, "capturée à Paris, grenier");
    ASSERT_NE(d.LesIndividus[0]->Caryotype, nullptr);
    EXPECT_EQ(d.LesIndividus[0]->Caryotype->Sexe(), smFemelle);
    EXPECT_EQ(d.LesIndividus[1]->LocalisationGeo.Altitude, -12.5);
    EXPECT_FALSE(d.LesIndividus[2]->LocalisationGeo.EstLocalise());
    // The largest unsigned 16-bit value.
    EXPECT_EQ(d.LesIndividus[2]->Age, 65535);
    EXPECT_EQ(d.NombreCaryotypes(), 1);
    EXPECT_EQ(d.NombreChromosomes(), 4);
}

} // namespace
} // namespace caryo
