// No input crashes the reader: truncated documents, garbage, huge lines, missing closing lines.
#include "biology/chromosome.h"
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

TEST(Robustesse, DamagedStretches)
{
    // A structure of 30 and a map from 0 to 80; each run that is wrong is passed over, the others kept.
    struct Cas
    {
        const char *Quoi;
        std::string S, Carte;
        std::vector<TronconParental> AttenduS, AttenduCarte;
    };
    const Cas cas[] = {
        {"out of order",
         "a0 b12 a5 b20",
         "a0 b40 a10 b40",
         {{0, 'a'}, {12, 'b'}, {20, 'b'}},
         {{0, 'a'}, {40, 'b'}, {40, 'b'}}},
        {"unknown letters", "a0 c5 b10 ab7 -3 7", "x0 a1 é2", {{0, 'a'}, {10, 'b'}}, {{1, 'a'}}},
        {"beyond the structure or the map",
         "a-1 b0 a31 b30",
         "a0 b80.5 a80",
         {{0, 'b'}, {30, 'b'}},
         {{0, 'a'}, {80, 'a'}}},
        {"starts that are no number",
         "a bx a1e400 bnan a1,2,3 b1.5.2 a5",
         "b1E2 a2,5",
         {{5, 'a'}},
         {{2.5, 'a'}}},
        {"either case, blanks around", " A0   B15 ", "A0 b0", {{0, 'a'}, {15, 'b'}}, {{0, 'a'}, {0, 'b'}}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.Quoi);
        const auto d = LitEtReecrit("<?xml?>\n<XKyx>\n<Ch 1\t\t1 >\n<S s\t30\tUcmm\t\t\t\t" + c.S +
                                    " >\n<p 10 >\n</p>\n</S>\n<CarteG m\tUccM0\t0\t80\t0\t10\t70\t" +
                                    c.Carte + " >\n</CarteG>\n</Ch>\n</XKyx>\n");
        ASSERT_EQ(d->NombreChromosomes(), 1);
        const TChromosome &ch = *d->LesChromosomes[0];
        ASSERT_EQ(ch.NombreStructures(), 1);
        ASSERT_EQ(ch.NombreCartes(), 1);
        EXPECT_EQ(ch.ListeStructures[0]->Origines, c.AttenduS);
        EXPECT_EQ(ch.ListeDonneesCartes[0]->Origines, c.AttenduCarte);
    }
    // Runs on a structure whose size does not read: none lies on it but a run at its top.
    const auto d = LitEtReecrit("<?xml?>\n<XKyx>\n<Ch 1\t\t1 >\n<S s\tx\tUcmm\t\t\t\ta0 b5 >\n</S>\n</Ch>\n");
    ASSERT_EQ(d->NombreChromosomes(), 1);
    EXPECT_EQ(d->LesChromosomes[0]->ListeStructures.at(0)->Origines,
              (std::vector<TronconParental>{{0, 'a'}}));
}

} // namespace
} // namespace caryo
