// Which member of its pair each chromosome is, through a document: written as a fourth value of the
// chromosome line when the karyotype tells it, read back into its Homologues, and a document that does not
// tell it read and written as before.
#include "biology/chromosome.h"
#include "biology/iscn/iscn_karyotype.h"
#include "biology/karyotype.h"
#include "biology/meiosis.h"
#include "biology/store.h"
#include "files/document/document_reader.h"
#include "files/document/document_writer.h"

#include "iscn_samples.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace caryo {
namespace {

using iscn::test::Echantillon;

// The opening lines of the chromosomes.
std::vector<std::string> LignesCh(const LignesTexte &lignes)
{
    std::vector<std::string> ch;
    for (const std::string &l : lignes)
        if (l.rfind("<Ch ", 0) == 0)
            ch.push_back(l);
    return ch;
}

// Writes the karyotype, reads the text back into a new store, and gives the karyotype read and the text.
struct Relu
{
    DonneesKyx Donnees;
    const TCaryotype *Caryotype = nullptr;
    std::string Texte;
};

void AllerRetour(const TCaryotype &k, Relu &r)
{
    r.Texte = TexteDocumentKyx(DocumentCaryotype(k));
    const DocumentKyxLu lu = LitDocumentKyx(LignesKyx::DepuisTexte(r.Texte), r.Donnees, nullptr);
    ASSERT_EQ(lu.CaryotypesPrincipaux.size(), 1u);
    r.Caryotype = lu.CaryotypesPrincipaux.front();
}

TEST(HomologuesDocument, MaleEtCaryotypeDeFormuleRelusAvecLeursMarques)
{
    const TCaryotype &espece = Echantillon("homo-sapiens-400.XKyx");
    const auto male = espece.CaryoMale();
    iscn::CaryotypesFormule porteur = iscn::CaryotypesDeFormule("45,XX,der(14;21)(q10;q10)", espece);
    ASSERT_TRUE(porteur.Valide());
    for (const TCaryotype *k :
         std::vector<const TCaryotype *>{male.get(), porteur.Lignes[0].Caryotype.get()}) {
        SCOPED_TRACE(k->Nom);
        ASSERT_EQ(k->Homologues.size(), k->ListeChromosomes.size());
        Relu r;
        AllerRetour(*k, r);
        ASSERT_NE(r.Caryotype, nullptr);
        const std::vector<std::string> ch = LignesCh(DocumentCaryotype(*k));
        ASSERT_EQ(ch.size(), k->ListeChromosomes.size());
        for (std::size_t i = 0; i < ch.size(); ++i)
            EXPECT_TRUE(ch[i].ends_with(std::string("\t") + k->Homologue(i) + " >")) << ch[i];
        EXPECT_EQ(r.Caryotype->Homologues, k->Homologues);
        // Written again from what was read: the same text.
        EXPECT_EQ(TexteDocumentKyx(DocumentCaryotype(*r.Caryotype)), r.Texte);
    }
    // The carrier read back is still told apart as it was made: its segregation gives the same gametes.
    Relu r;
    AllerRetour(*porteur.Lignes[0].Caryotype, r);
    const ResultatMeiose avant = Segregation(*porteur.Lignes[0].Caryotype);
    const ResultatMeiose apres = Segregation(*r.Caryotype);
    ASSERT_TRUE(avant.Valide() && apres.Valide());
    ASSERT_EQ(apres.Gametes.size(), avant.Gametes.size());
    for (std::size_t k = 0; k < avant.Gametes.size(); ++k) {
        const TCaryotype &g1 = *avant.Gametes[k].Caryotype, &g2 = *apres.Gametes[k].Caryotype;
        EXPECT_EQ(apres.Gametes[k].Mode, avant.Gametes[k].Mode);
        EXPECT_EQ(apres.Gametes[k].Equilibre, avant.Gametes[k].Equilibre);
        ASSERT_EQ(g2.ListeChromosomes.size(), g1.ListeChromosomes.size());
        for (std::size_t i = 0; i < g1.ListeChromosomes.size(); ++i)
            EXPECT_EQ(g2.ListeChromosomes[i]->Nom, g1.ListeChromosomes[i]->Nom);
        EXPECT_EQ(g2.Homologues, g1.Homologues);
    }
}

TEST(HomologuesDocument, GameteDUneMeioseAvecCrossingOver)
{
    const auto femelle = Echantillon("mus-musculus-cartes.XKyx").CaryoFemelle();
    OptionsMeiose o;
    o.CrossingOver = true;
    o.Graine = 11;
    const ResultatMeiose m = Meiose(*femelle, o);
    ASSERT_TRUE(m.Valide());
    const TCaryotype &gamete = *m.Gametes[0].Caryotype;
    Relu r;
    AllerRetour(gamete, r);
    ASSERT_NE(r.Caryotype, nullptr);
    EXPECT_EQ(r.Caryotype->Homologues, gamete.Homologues);
    EXPECT_EQ(r.Caryotype->ListeChromosomes.size(), gamete.ListeChromosomes.size());
}

TEST(HomologuesDocument, LectureTolerante)
{
    struct Cas
    {
        const char *Quoi;
        std::vector<std::string> Ch; // the chromosome lines of one karyotype
        std::vector<char> Homologues;
        std::vector<std::string> Reecrites; // as written back
    };
    const Cas cas[] = {
        {"no marks: none told, written as before",
         {"<Ch 1\t\t1 >", "<Ch 1\t\t1 >"},
         {},
         {"<Ch 1\t\t1 >", "<Ch 1\t\t1 >"}},
        {"a mark on some only",
         {"<Ch 1\t\t1 >", "<Ch 1\t\t1\tb >", "<Ch 2\t\t2 >"},
         {0, 'b'},
         {"<Ch 1\t\t1 >", "<Ch 1\t\t1\tb >", "<Ch 2\t\t2 >"}},
        {"upper case and blanks",
         {"<Ch 1\t\t1\t A >", "<Ch 1\t\t1\tB  >"},
         {'a', 'b'},
         {"<Ch 1\t\t1\ta >", "<Ch 1\t\t1\tb >"}},
        {"a word that is no mark",
         {"<Ch 1\t\t1\tc >", "<Ch 1\t\t1\tab >", "<Ch 2\t\t2\t >"},
         {},
         {"<Ch 1\t\t1 >", "<Ch 1\t\t1 >", "<Ch 2\t\t2 >"}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.Quoi);
        std::vector<std::string> lignes{"<?xml?>", "<XKyx>", "<Caryo k\t\tIndividu\tEspeceDiploide\tXY\tY >"};
        for (const std::string &ch : c.Ch)
            lignes.insert(lignes.end(), {ch, "</Ch>"});
        lignes.insert(lignes.end(), {"</Caryo>", "</XKyx>"});
        DonneesKyx d;
        const DocumentKyxLu lu = LitDocumentKyx(LignesKyx::DepuisListe(lignes), d, nullptr);
        ASSERT_EQ(lu.CaryotypesPrincipaux.size(), 1u);
        const TCaryotype &k = *lu.CaryotypesPrincipaux.front();
        ASSERT_EQ(k.ListeChromosomes.size(), c.Ch.size());
        EXPECT_EQ(k.Homologues, c.Homologues);
        EXPECT_EQ(LignesCh(DocumentCaryotype(k)), c.Reecrites);
    }
}

TEST(HomologuesDocument, UnChromosomeSeulNeDitRien)
{
    // Outside a karyotype a mark has no karyotype to tell: it is passed over.
    DonneesKyx d;
    LitDocumentKyx(LignesKyx::DepuisListe({"<?xml?>", "<XKyx>", "<Ch 1\t\t1\ta >", "</Ch>", "</XKyx>"}), d,
                   nullptr);
    ASSERT_EQ(d.NombreChromosomes(), 1);
    EXPECT_EQ(d.LesChromosomes[0]->Nom, "1");
    EXPECT_EQ(d.LesChromosomes[0]->Numero, 1);
}

} // namespace
} // namespace caryo
