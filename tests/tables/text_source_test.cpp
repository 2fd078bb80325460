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
    // The longest line a table may have spans several blocks.
    const std::string longue(LongueurMaxLigne, 'y');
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

// A leading UTF-8 byte-order mark is no content, in memory, from a file and through gzip; a mark elsewhere is
// left as it stands.
TEST(SourceLignes, LaMarqueDOrdreDesOctetsEstSautee)
{
    const std::string marque = "\xEF\xBB\xBF";
    for (const std::string &texte :
         {marque + "a\tb\nc\n", marque + "a\tb\r\nc", EnGzip(marque + "a\tb\nc\n")}) {
        EXPECT_EQ(Lignes(texte), (std::vector<std::string>{"a\tb", "c"}));
        const FichierTemporaire fichier("marque.txt", texte);
        const auto source = SourceLignes::DepuisFichier(fichier.Chemin());
        EXPECT_EQ(ToutesLesLignes(*source), (std::vector<std::string>{"a\tb", "c"}));
    }
    EXPECT_EQ(Lignes(marque), std::vector<std::string>{});
    EXPECT_EQ(Lignes("\xEF\xBB"), std::vector<std::string>{"ï»"}); // not a mark: Windows-1252
    EXPECT_EQ(Lignes("a\n" + marque + "b"), (std::vector<std::string>{"a", marque + "b"}));
}

// A line longer than a table may have is refused, naming the file and the line, once that much was read and
// no more: a gzip of 64 MiB of one line costs the reading no more than its longest line.
TEST(SourceLignes, UneLigneTropLongueEstRefusee)
{
    const std::string zeros = GzipRepete('0', std::size_t{64} << 20);
    ASSERT_LT(zeros.size(), 1u << 20);
    const std::string deuxieme = EnGzip("chr1\t0\t10\tp1\tgneg\n" + std::string(LongueurMaxLigne + 1, 'x'));
    struct Cas
    {
        std::string octets;
        std::string message;
    };
    for (const Cas &c : std::vector<Cas>{{zeros, "ligne 1 trop longue"}, {deuxieme, "ligne 2 trop longue"}}) {
        const FichierTemporaire fichier("longue.txt.gz", c.octets);
        for (const bool enMemoire : {true, false}) {
            const auto source = enMemoire ? SourceLignes::DepuisOctets(c.octets, fichier.Chemin())
                                          : SourceLignes::DepuisFichier(fichier.Chemin());
            try {
                ToutesLesLignes(*source);
                ADD_FAILURE() << "no error";
            } catch (const ErreurDocumentKyx &e) {
                EXPECT_EQ(std::string(e.what()), "« " + fichier.Chemin() + " » : " + c.message +
                                                     " (plus de 1 Mio) : ce n'est pas une table");
            }
        }
    }
}

// A file whose first block holds a zero byte is no text: it is refused at once, whatever follows.
TEST(SourceLignes, UnFichierQuiNEstPasDuTexteEstRefuse)
{
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0", 20);
    const std::string message = " : ce n'est pas un fichier texte (il contient des octets nuls)";
    const auto refuse = [&](const std::string &Chemin) {
        try {
            const auto source = SourceLignes::DepuisFichier(Chemin);
            ToutesLesLignes(*source);
            ADD_FAILURE() << "no error: " << Chemin;
        } catch (const ErreurDocumentKyx &e) {
            EXPECT_EQ(std::string(e.what()), "« " + Chemin + " »" + message);
        }
    };
    for (const std::string &octets : {png, GzipRepete('\0', std::size_t{64} << 20)}) {
        const FichierTemporaire fichier("pas-du-texte.bin", octets);
        refuse(fichier.Chemin());
    }
    // Endless zeros: only once the bounded cases above show the reading stops early.
    if (!HasFailure())
        refuse("/dev/zero");
}

// A line that is not UTF-8 is read as Windows-1252 and given in UTF-8, the lines in UTF-8 as they stand; the
// source counts the lines so read and names the first.
TEST(SourceLignes, UneLigneQuiNEstPasEnUtf8EstLueEnWindows1252)
{
    struct Cas
    {
        std::string octets, ligne;
    };
    const std::vector<Cas> cas{
        {"Quercus rugosa N\xE9"
         "e",
         "Quercus rugosa Née"},
        {"\x80 \x92 \x9C \x81", "€ ’ œ \xC2\x81"},
        {"\xE9t\xE9 \xC3", "été Ã"},         // a lone lead byte
        {"\xC0\xAF", "À¯"},                  // an overlong form
        {"\xED\xA0\x80", "í\xC2\xA0€"},      // a surrogate
        {"\xF4\x90\x80\x80", "ô\xC2\x90€€"}, // beyond U+10FFFF
    };
    for (const Cas &c : cas) {
        const std::string texte = "en UTF-8 : Née 😀\n" + c.octets + "\nfin\n" + c.octets;
        const auto source = SourceLignes::DepuisOctets(texte);
        EXPECT_EQ(ToutesLesLignes(*source),
                  (std::vector<std::string>{"en UTF-8 : Née 😀", c.ligne, "fin", c.ligne}));
        EXPECT_EQ(source->Remarques().LignesWindows1252, 2u) << c.ligne;
        EXPECT_EQ(source->Remarques().PremiereWindows1252, 2u) << c.ligne;
    }
}

// The first lines read for recognising a file are given again to its reading, with their numbers: a file is
// opened once.
TEST(SourceLignes, LeDebutGardeEstRelu)
{
    std::string texte;
    for (int i = 1; i <= 100; ++i)
        texte += "ligne " + std::to_string(i) + "\n";
    const FichierTemporaire fichier("debut.txt", texte);
    const auto source = SourceLignes::DepuisFichier(fichier.Chemin());
    const std::vector<std::string> debut = source->Debut();
    ASSERT_EQ(debut.size(), 60u);
    EXPECT_EQ(debut.front(), "ligne 1");
    EXPECT_EQ(source->Debut(), debut); // read once
    std::string_view l;
    std::vector<std::string> lignes;
    while (source->Suivante(l)) {
        lignes.emplace_back(l);
        EXPECT_EQ(lignes.back(), "ligne " + std::to_string(source->NumeroLigne()));
    }
    EXPECT_EQ(lignes, LignesDuFichier(fichier.Chemin()));
    // A pipe, read once, gives all its lines too.
    const std::vector<std::string> parUnTube =
        LitParUnTube("debut.fifo", texte, [](const std::string &Chemin) {
            const auto tube = SourceLignes::DepuisFichier(Chemin);
            tube->Debut();
            return ToutesLesLignes(*tube);
        });
    EXPECT_EQ(parUnTube, lignes);
}
