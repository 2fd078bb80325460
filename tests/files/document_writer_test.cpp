// The writer: exact lines, order and encodings.
#include "biology/store.h"
#include "files/document/document_error.h"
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

// Builds karyotypes, chromosomes and individuals in memory and compares what the writer makes of
// them with literal lines, so that field order, tabs, empty fields and number formats are all
// fixed. The Document functions give a whole document, from this declaration to the closing XKyx
// tag, while the Ajoute functions append their lines to a list the caller keeps, without that
// frame. Objects are either locals of a test or made by a DonneesKyx store. One test also sends
// its lines through the reader, to fix what a document loses or changes on the way.
const std::string Decl = R"(<?xml version="1.0" encoding="UTF-8" standalone="no"?>)";

TEST(EcritureDocument, OneSpeciesKaryotypeLineByLine)
{
    TCaryotype k;
    k.Nom = "Chromosomes de souris (Mus musculus)";
    k.FormuleChrom = "2n=40";
    k.CaryoEspece = true;
    k.EspeceDiploide = true;
    k.TypeDetSexe = tsXY;
    k.ChromSexDet = 'Y';
    k.Espece.Genre = "Mus";
    k.Espece.Espece = "musculus";
    k.Espece.Auteur = "Linnaeus";
    k.Espece.NomCommun = "souris";
    TChromosome c;
    c.Nom = "1";
    c.Numero = 1;
    TStructureChromosome *s = c.NouvelleStructure();
    s->Nom = "ideo";
    s->Taille = 12.5;
    s->TypeMesure = ucMM;
    s->TaillesBras[bcCourt] = 2.5;
    // The long arm has a length but no band, so its pair of tags is expected with nothing between
    // them.
    s->TaillesBras[bcLong] = 10;
    TBandeChrom b;
    b.Numero1 = 1;
    b.Numero2 = 1;
    b.Couleur = 0xFFFFFFFF;
    b.Fin = 2.5;
    b.FinPB = 2500000;
    s->AjouteBande(bcCourt, b);
    s->ListeBandes[bcSat].push_back(b); // an arm of length 0 goes with its bands
    TDonneesCarte *m = c.NouvelleCarte();
    m->Nom = "MGI";
    m->Fin = 95.5;
    m->TailleBrasLong = 95.5;
    TEmplacementGene *l = m->NouvelEmplacement();
    l->Nom = "D1Mit1";
    l->Synonymes = "a";
    l->Bande.Numero1 = 2;
    l->Bande.Numero2 = 1;
    l->Bande.SousBande1 = 3;
    l->Position = 12.25;
    // The list takes the address of a local, so c has to stay alive until the document has been
    // written.
    k.ListeChromosomes.push_back(&c);

    // An empty value keeps its tab: the chromosome has no Anomalie, hence the two tabs after its
    // name. Band numbers are run together, 1 and 1 giving 11, and a sub-band follows a point, so
    // 2, 1 and 3 give 21.3.
    const LignesTexte attendu{
        Decl,
        "<XKyx>",
        "<Caryo Chromosomes de souris (Mus musculus)\t2n=40\tEspece\tEspeceDiploide\tXY\tY >",
        "<Sp Mus\tmusculus\t\t\tLinnaeus\tsouris\t0 />",
        "<Ch 1\t\t1 >",
        "<S ideo\t12.5\tUcmm >",
        "<p 2.5 >",
        "11\tFFFFFFFF\t0\t2.5\t0\t2500000",
        "</p>",
        "<q 10 >",
        "</q>",
        "</S>",
        "<CarteG MGI\tUccM0\t0\t95.5\t0\t0\t95.5 >",
        "D1Mit1\ta\t21.3\t12.25",
        "</CarteG>",
        "</Ch>",
        "</Caryo>",
        "</XKyx>"};
    EXPECT_EQ(DocumentCaryotype(k), attendu);
    // Every line ends in CR LF, the last one included, so the expected text is built by appending
    // and not by joining.
    std::string texte;
    for (const std::string &ligne : attendu)
        texte += ligne + "\r\n";
    EXPECT_EQ(TexteDocumentKyx(attendu), texte);
}

TEST(EcritureDocument, BandInAFrenchLocale)
{
    test::LocaleNumerique l("fr_FR.UTF-8");
    // A false ok() fails the test instead of skipping it, since the decimal commas expected below
    // depend on the locale.
    ASSERT_TRUE(l.ok());
    TBandeChrom b;
    b.Numero1 = 2;
    b.Numero2 = 1;
    b.SousBande1 = 3;
    b.Couleur = 0xFFFF0000;
    b.Debut = 1.5;
    b.Fin = 2.5;
    b.DebutPB = 15;
    // The largest 32-bit unsigned value: passing through a signed 32-bit integer would typically
    // show it as -1.
    b.FinPB = 4294967295u;
    LignesTexte lignes;
    AjouteBande(b, lignes);
    EXPECT_EQ(lignes, LignesTexte{"21.3\tFFFF0000\t1,5\t2,5\t15\t4294967295"});
    // In binary 0.1 + 0.2 is slightly more than 0.3, so the expected 0,3 shows that the writer
    // rounds away the last digits. The line is appended after the band, hence index 1.
    AjouteLocalisation(TLocGeo{-33.25, 0.1 + 0.2, 1e-300}, lignes);
    EXPECT_EQ(lignes[1], "<LocGeo -33,25\t0,3\t1E-300 />");
}

TEST(EcritureDocument, SpeciesWithoutGenusWritesNothing)
{
    TCaryotype k;
    // Only the common name is set. Without a genus no Sp line is written, so this name is lost and
    // comes back empty from the reader.
    k.Espece.NomCommun = "souris";
    k.ChromSexDet = '\0'; // nothing set it: written as a space, read back the same
    const LignesTexte lignes = DocumentCaryotype(k);
    // Two spaces follow the last tab: the first stands for the unset character, the second belongs
    // to the closing mark.
    EXPECT_EQ(lignes, (LignesTexte{Decl, "<XKyx>", "<Caryo \t\tIndividu\tEspeceHaploide\tXY\t  >", "</Caryo>",
                                   "</XKyx>"}));
    DonneesKyx d;
    LitDocumentKyx(LignesKyx::DepuisListe(lignes), d, nullptr);
    ASSERT_EQ(d.NombreCaryotypes(), 1);
    EXPECT_TRUE(d.LesCaryotypes[0]->Espece.NomCommun.empty());
    EXPECT_EQ(d.LesCaryotypes[0]->ChromSexDet, ' ');
}

TEST(EcritureDocument, RepeatedChromosomesAreWrittenEachTime)
{
    DonneesKyx d;
    TCaryotype *k = d.NouveauCaryotype();
    k->CaryoEspece = true;
    k->TypeDetSexe = tsXY;
    k->ChromSexDet = 'Y';
    for (const char *nom : {"1", "X", "Y"})
        d.NouveauChromosome(k)->Nom = nom;
    // The species lists 1, X and Y once each. The male has chromosome 1 twice and one of each sex
    // chromosome, so three chromosomes give four lines.
    const auto male = k->CaryoMale();
    ASSERT_TRUE(male);
    const LignesTexte lignes = DocumentCaryotype(*male);
    std::vector<std::string> ch;
    for (const std::string &l : lignes)
        if (l.rfind("<Ch ", 0) == 0)
            ch.push_back(l);
    // Each copy also says which member of its pair it is: the father's 'a', the mother's 'b'.
    EXPECT_EQ(ch, (std::vector<std::string>{"<Ch 1\t\t0\ta >", "<Ch 1\t\t0\tb >", "<Ch X\t\t0\tb >",
                                            "<Ch Y\t\t0\ta >"}));
}

TEST(EcritureDocument, ChromosomeAloneWritesItsSpecies)
{
    TChromosome c;
    c.Nom = "7";
    c.Anomalie = "del";
    c.Numero = -7;
    c.Espece.Genre = "Homo";
    LignesTexte lignes;
    // The flag decides whether the species goes inside the chromosome: with false, only the
    // opening and closing lines remain.
    AjouteChromosome(c, true, lignes);
    EXPECT_EQ(lignes, (LignesTexte{"<Ch 7\tdel\t-7 >", "<Sp Homo\t\t\t\t\t\t0 />", "</Ch>"}));
    lignes.clear();
    AjouteChromosome(c, false, lignes);
    EXPECT_EQ(lignes.size(), 2u);
    lignes.clear();
    AjouteCodeSimple("Nombre", "3", lignes);
    EXPECT_EQ(lignes, LignesTexte{"<Nombre 3 />"});
}

TEST(EcritureDocument, Individuals)
{
    DonneesKyx d;
    EXPECT_EQ(DocumentIndividus(d), (LignesTexte{Decl, "<XKyx>", "</XKyx>"}));
    TIndividu *a = d.NouvelIndividu();
    a->Nom = "A";
    a->Sexe = smFemelle;
    a->Age = 2;
    a->Espece.Genre = "Mus";
    a->Description = "grenier";
    TIndividu *b = d.NouvelIndividu();
    b->Nom = "B";
    b->Sexe = smMale;
    b->Nombre = 3;
    TIndividu *c = d.NouvelIndividu();
    // This karyotype belongs to the same store but hangs from the individual, so it is expected
    // nested inside the Indiv element, after the description.
    c->Caryotype = d.NouveauCaryotype();
    c->Caryotype->ChromSexDet = 'W';
    c->Caryotype->TypeDetSexe = tsZ0;
    const LignesTexte lignes = DocumentIndividus(d);
    // B has no genus and so no Sp line, but an empty description is still written. The places 100,
    // 200 and 0 are what an individual holds when nothing sets them.
    const LignesTexte attendu{Decl,
                              "<XKyx>",
                              "<Indiv A\tfemelle\t2 >",
                              "<Sp Mus\t\t\t\t\t\t0 />",
                              "<Nombre 1 />",
                              "<LocGeo 100\t200\t0 />",
                              "<Description grenier />",
                              "</Indiv>",
                              "<Indiv B\tmale\t0 >",
                              "<Nombre 3 />",
                              "<LocGeo 100\t200\t0 />",
                              "<Description  />",
                              "</Indiv>",
                              "<Indiv \tindet\t0 >",
                              "<Nombre 1 />",
                              "<LocGeo 100\t200\t0 />",
                              "<Description  />",
                              "<Caryo \t\tIndividu\tEspeceHaploide\tZ0\tW >",
                              "</Caryo>",
                              "</Indiv>",
                              "</XKyx>"};
    EXPECT_EQ(lignes, attendu);
}

} // namespace
} // namespace caryo
