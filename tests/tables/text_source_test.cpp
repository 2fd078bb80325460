#include "files/document/document_error.h"
#include "files/tables/band_files.h"
#include "files/tables/text_source.h"
#include "table_test_support.h"

#include <gtest/gtest.h>
#include <random>

using namespace caryo;
using namespace caryo::test;

namespace {

std::vector<std::string> Lignes(std::string_view Octets)
{
    const auto source = SourceLignes::DepuisOctets(Octets, "t.txt");
    return ToutesLesLignes(*source);
}

std::vector<std::string> EnChaines(const std::vector<std::string_view> &Vues)
{
    return {Vues.begin(), Vues.end()};
}

} // namespace

TEST(SourceLignes, FinsDeLigne)
{
    struct Cas
    {
        std::string texte;
        std::vector<std::string> lignes;
    };
    for (const Cas &c : std::vector<Cas>{{"", {}},
                                         {"\n", {""}},
                                         {"a", {"a"}},
                                         {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
                                         {"a\n\nb\n", {"a", "", "b"}},
                                         {"\r\r\n\n", {"", "", ""}}})
        EXPECT_EQ(Lignes(c.texte), c.lignes) << c.texte;
}

// Lines cut across the blocks the reading takes (a CR at the end of one, its LF at the start of the next)
// come out as the whole text splits them.
TEST(SourceLignes, LignesAChevalSurDeuxBlocs)
{
    std::mt19937 alea(7);
    std::uniform_int_distribution<int> caractere(0, 40), longueur(0, 600000);
    for (int essai = 0; essai < 12; ++essai) {
        std::string texte(static_cast<std::size_t>(longueur(alea)), 'x');
        for (char &c : texte) {
            const int k = caractere(alea);
            c = k == 0 ? '\r' : k == 1 ? '\n' : static_cast<char>('a' + k % 26);
        }
        // A CR LF pair right on the block size and a very long line.
        if (texte.size() > (1u << 18) + 1) {
            texte[(1u << 18) - 1] = '\r';
            texte[1u << 18] = '\n';
        }
        const std::vector<std::string> attendues = EnChaines(DecoupeLignes(texte));
        EXPECT_EQ(Lignes(texte), attendues) << "essai " << essai;
        EXPECT_EQ(Lignes(EnGzip(texte)), attendues) << "essai " << essai << ", gzip";
    }
    const std::string longue(3 << 20, 'y');
    EXPECT_EQ(Lignes("a\n" + longue + "\nb"), (std::vector<std::string>{"a", longue, "b"}));
}

TEST(SourceLignes, NumerosDeLigne)
{
    const auto source = SourceLignes::DepuisOctets("a\r\nb\n\nc", "t.txt");
    std::string_view l;
    std::vector<std::size_t> numeros;
    while (source->Suivante(l))
        numeros.push_back(source->NumeroLigne());
    EXPECT_EQ(numeros, (std::vector<std::size_t>{1, 2, 3, 4}));
}

TEST(SourceLignes, UnFichierGzipSeLitCommeSonTexte)
{
    const std::string plain = Donnee("bands/ucsc-cytoband-human-hg38.txt");
    const auto a = SourceLignes::DepuisFichier(plain), b = SourceLignes::DepuisFichier(plain + ".gz");
    const std::vector<std::string> lignes = ToutesLesLignes(*a);
    EXPECT_EQ(lignes, LignesDuFichier(plain));
    EXPECT_EQ(ToutesLesLignes(*b), lignes);
    // Members one after another read as one text, in memory as from a file.
    const std::string texte = Contenu(plain);
    const std::string deux = EnGzip(texte.substr(0, 1000)) + EnGzip(texte.substr(1000), 9);
    EXPECT_EQ(Lignes(deux), lignes);
    const FichierTemporaire fichier("deux-membres.txt.gz", deux);
    const auto c = SourceLignes::DepuisFichier(fichier.Chemin());
    EXPECT_EQ(ToutesLesLignes(*c), lignes);
}

TEST(SourceLignes, UnGzipAbimeEstSignaleAvecSonFichier)
{
    const std::string gzip = EnGzip(std::string(200000, 'a') + "\nfin\n");
    std::string abime = gzip;
    abime[abime.size() / 2] = static_cast<char>(abime[abime.size() / 2] ^ 0x55);
    for (const std::string &octets : {gzip.substr(0, gzip.size() / 2), abime}) {
        const FichierTemporaire fichier("abime.gz", octets);
        for (const bool enMemoire : {true, false}) {
            const auto source = enMemoire ? SourceLignes::DepuisOctets(octets, fichier.Chemin())
                                          : SourceLignes::DepuisFichier(fichier.Chemin());
            try {
                ToutesLesLignes(*source);
                ADD_FAILURE() << "no error" << (enMemoire ? " in memory" : " from the file");
            } catch (const ErreurDocumentKyx &e) {
                EXPECT_EQ(e.Fichier(), fichier.Chemin());
                EXPECT_NE(std::string(e.what()).find("gzip"), std::string::npos) << e.what();
            }
        }
    }
}

TEST(SourceLignes, FichierIllisible)
{
    for (const std::string &chemin : {Donnee("bands/absent.txt"), Donnee("bands")}) {
        try {
            SourceLignes::DepuisFichier(chemin);
            ADD_FAILURE() << chemin;
        } catch (const ErreurDocumentKyx &e) {
            EXPECT_EQ(e.Fichier(), chemin);
            EXPECT_EQ(std::string(e.what()).rfind("« " + chemin + " » : impossible d", 0), 0u) << e.what();
        }
    }
}

namespace {

struct Suivi : SuiviLecture
{
    std::vector<double> Fractions;
    std::size_t AnnuleApres = static_cast<std::size_t>(-1);
    bool Continue(double Fraction) override
    {
        Fractions.push_back(Fraction);
        return Fractions.size() < AnnuleApres;
    }
};

} // namespace

TEST(SourceLignes, LeSuiviVoitAvancerEtPeutAnnuler)
{
    std::string texte;
    for (int i = 0; i < 50000; ++i)
        texte += "ligne " + std::to_string(i) + "\n";
    for (const std::string &octets : {texte, EnGzip(texte)}) {
        Suivi suivi;
        auto source = SourceLignes::DepuisOctets(octets);
        source->Suivre(&suivi);
        EXPECT_EQ(ToutesLesLignes(*source).size(), 50000u);
        ASSERT_GE(suivi.Fractions.size(), 10u);
        EXPECT_TRUE(std::is_sorted(suivi.Fractions.begin(), suivi.Fractions.end()));
        EXPECT_GT(suivi.Fractions.back(), 0.5);
        EXPECT_LE(suivi.Fractions.back(), 1.0);

        Suivi annule;
        annule.AnnuleApres = 3;
        source = SourceLignes::DepuisOctets(octets);
        source->Suivre(&annule);
        EXPECT_THROW(ToutesLesLignes(*source), LectureAnnulee);
        EXPECT_EQ(annule.Fractions.size(), 3u);
    }
}
