// No input crashes the reader: truncated documents, garbage, huge lines, missing closing lines.
#include "biology/store.h"
#include "files/document/document_reader.h"
#include "files/document/document_writer.h"

#include "file_contents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace caryo {
namespace {

namespace fs = std::filesystem;

// Reads, writes back what was read, reads that again; returns the store of the first reading.
std::unique_ptr<DonneesKyx> LitEtReecrit(const std::string &texte)
{
    auto d = std::make_unique<DonneesKyx>();
    try {
        LitDocumentKyx(LignesKyx::DepuisTexte(texte), *d, nullptr, "x.XKyx");
    } catch (const ErreurDocumentKyx &e) {
        EXPECT_GT(e.Ligne(), 0u); // the only error reading text can raise names its line
    }
    LignesTexte lignes = DocumentIndividus(*d);
    for (const auto &k : d->LesCaryotypes)
        AjouteCaryotype(*k, lignes);
    DonneesKyx relu;
    EXPECT_NO_THROW(LitDocumentKyx(LignesKyx::DepuisListe(lignes), relu, nullptr));
    return d;
}

TEST(Robustesse, EveryPrefixOfTheFixtures)
{
    for (const char *nom : {"karyotype_complete.XKyx", "individuals_complete.XKyx"}) {
        const std::string texte = test::ContenuFichier(fs::path(CARYO_TEST_DATA) / "documents" / nom);
        ASSERT_FALSE(texte.empty());
        for (std::size_t n = 0; n <= texte.size(); ++n)
            LitEtReecrit(texte.substr(0, n));
    }
}

TEST(Robustesse, GarbageAndHugeLines)
{
    std::mt19937 aleas(1234);
    for (int essai = 0; essai < 200; ++essai) {
        std::string texte(static_cast<std::size_t>(aleas() % 2000), '\0');
        for (char &c : texte)
            c = static_cast<char>(aleas());
        LitEtReecrit(texte);
    }
    // A band line of six million characters and a chromosome whose name is as long.
    const std::string grand(1'000'000, '7');
    const auto d =
        LitEtReecrit("<?xml?>\n<XKyx>\n<Ch " + grand + "\t\t1 >\n<S s\t1\tUcmm >\n<p 1 >\n" + grand + "\t" +
                     grand + "\t" + grand + "\t" + grand + "\t" + grand + "\t" + grand + "\n");
    ASSERT_EQ(d->NombreChromosomes(), 1);
    const TBandeChrom &b = d->LesChromosomes[0]->ListeStructures.at(0)->ListeBandes[bcCourt].at(0);
    EXPECT_EQ(b.Couleur, 0u);     // more than eight hexadecimal digits
    EXPECT_EQ(b.NomChrom, "777"); // the name cut to three bytes
    EXPECT_EQ(b.Numero1, 7);
}

TEST(Robustesse, ElementsNeverClosed)
{
    const auto d = LitEtReecrit("<?xml?>\n<XKyx>\n<Indiv i >\n<Caryo k >\n<Ch 1\t\t1 >\n<S s\t1\tUcmm >\n"
                                "<Sat 1 >\n<CarteG m\tUcmm\t0\t1\t0\t0\t1 >\na\tb\tc\td\n");
    EXPECT_EQ(d->NombreIndividus(), 1);
    EXPECT_EQ(d->NombreCaryotypes(), 1);
    // The satellite never closes: every later line of four values or more is one of its bands.
    const TStructureChromosome &s = *d->LesChromosomes.at(0)->ListeStructures.at(0);
    EXPECT_EQ(s.ListeBandes[bcSat].size(), 2u);
    EXPECT_EQ(d->LesChromosomes[0]->NombreCartes(), 0);
}

} // namespace
} // namespace caryo
