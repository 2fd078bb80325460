// The species a band file names: by its assembly, its Circos ids or a human chromosome set.
#include "biology/chromosome.h"
#include "files/tables/band_files.h"
#include "files/tables/species_guess.h"
#include "table_test_support.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace caryo;
using caryo::test::Donnee;
using caryo::test::FichierTemporaire;

namespace {

// "Genre espèce (nom commun)", or "aucune".
std::string Nom(const std::optional<TEspece> &E)
{
    if (!E)
        return "aucune";
    return E->Genre.str() + " " + E->Espece.str() + " (" + E->NomCommun.str() + ")";
}

const std::string Homme = "Homo sapiens (homme)";
const std::string Souris = "Mus musculus (souris)";
const std::string Rat = "Rattus norvegicus (rat)";

} // namespace

TEST(EspeceReconnue, ParLAssemblageNommeDansUnTexte)
{
    const std::vector<std::pair<std::string, std::string>> cas{
        {"ucsc-cytoband-human-hg38.txt", Homme},
        {"cytoBand.hg19.txt.gz", Homme},
        {"ideogram_GRCh38.p14_850.tsv", Homme},
        {"grch37 bands", Homme},
        {"ncbi-ideogram-mouse-GRCm39.tsv", Souris},
        {"mm10_cytoBand.txt", Souris},
        {"GRCm38", Souris},
        {"karyotype.rat.rn4.txt", Rat},
        {"rn7-cytoband", Rat},
        {"Rnor_6.0 ideogram", Rat},
        // A name inside another word, or another assembly, says nothing.
        {"xhg38.txt", "aucune"},
        {"hg380.txt", "aucune"},
        {"rn8.txt", "aucune"},
        {"bands-human-400.tsv", "aucune"},
        {"", "aucune"},
    };
    for (const auto &[texte, attendu] : cas)
        EXPECT_EQ(Nom(EspeceDeLAssemblage(texte)), attendu) << texte;
}

TEST(EspeceReconnue, ParLEnteteOuLesIdsCircos)
{
    const std::vector<std::pair<std::vector<std::string>, std::string>> cas{
        {{"# UCSC cytoBand, assembly hg38", "#chrom\tchromStart\tchromEnd\tname\tgieStain",
          "chr1\t0\t1\tp36\tgneg"},
         Homme},
        {{"chr - hs1 1 0 248956422 chr1", "chr - hs2 2 0 242193529 chr2", "chr - hsX x 0 156040895 chrx"},
         Homme},
        {{"chr - mm1 1 0 195471971 chr1", "chr - mmY y 0 91744698 chry"}, Souris},
        {{"chr - rn1 1 0 267910886 chr1", "band rn1 p13 p13 0 1 gneg"}, Rat},
        // Ids of several species, of an unknown one, or a header naming none: nothing.
        {{"chr - hs1 1 0 10 chr1", "chr - mm1 1 0 10 chr1"}, "aucune"},
        {{"chr - pt1 1 0 10 chr1"}, "aucune"},
        {{"#chromosome\tarm\tband\tiscn_start\tiscn_stop\tbp_start\tbp_stop\tstain\tdensity"}, "aucune"},
        // An assembly named outside a comment is data, not a header.
        {{"hg38\t0\t10\tp1\tgneg"}, "aucune"},
    };
    for (const auto &[lignes, attendu] : cas)
        EXPECT_EQ(Nom(EspeceDesPremieresLignes(lignes)), attendu) << lignes.front();
}

// The published files, under a name that says nothing and under their own: the human ones by their
// chromosomes, the rat by its Circos ids; the mouse files say nothing of themselves, the NCBI one's name
// names its assembly.
TEST(EspeceReconnue, LesFichiersPubliesSousUnNomQuiNeDitRienEtSousLeLeur)
{
    struct Cas
    {
        const char *fichier;
        std::string sansNom, avecSonNom;
    };
    const std::vector<Cas> cas{
        {"bands/ncbi-ideogram-human-400-GRCh38.tsv", Homme, Homme},
        {"bands/ucsc-cytoband-human-hg38.txt", Homme, Homme},
        {"bands/ucsc-cytoband-human-hg38.txt.gz", Homme, Homme},
        {"bands/bands-human-850.tsv", Homme, Homme},
        {"bands/circos-karyotype-rat-rn4.txt", Rat, Rat},
        {"bands/ncbi-ideogram-mouse-GRCm39.tsv", "aucune", Souris},
        {"bands/bands-mouse.tsv", "aucune", "aucune"},
    };
    for (const Cas &c : cas) {
        const FichierTemporaire copie("bandes-sans-nom.txt", caryo::test::Contenu(Donnee(c.fichier)));
        EXPECT_EQ(Nom(EspeceDuFichierBandes(copie.Chemin(), LitFichierBandes(copie.Chemin()))), c.sansNom)
            << c.fichier;
        EXPECT_EQ(Nom(EspeceDuFichierBandes(Donnee(c.fichier), LitFichierBandes(Donnee(c.fichier)))),
                  c.avecSonNom)
            << c.fichier;
    }
}

// Only the human set is human: a chromosome missing, an extra one or a band numbering of another species
// says nothing.
TEST(EspeceReconnue, LeJeuHumainEtRienDAutre)
{
    const auto modifie = [](auto Modification) {
        BandesLues l = LitFichierBandes(Donnee("bands/ncbi-ideogram-human-400-GRCh38.tsv"));
        Modification(l);
        return Nom(EspeceDesChromosomes(l));
    };
    EXPECT_EQ(modifie([](BandesLues &) {}), Homme);
    EXPECT_EQ(modifie([](BandesLues &l) { l.Chromosomes.pop_back(); }), Homme); // without Y
    EXPECT_EQ(modifie([](BandesLues &l) { l.Chromosomes.erase(l.Chromosomes.begin() + 20); }), "aucune");
    EXPECT_EQ(modifie([](BandesLues &l) { l.Chromosomes.back()->Nom = "MT"; }), "aucune");
    EXPECT_EQ(modifie([](BandesLues &l) {
                  for (auto &st : l.Chromosomes.front()->ListeStructures)
                      st->ListeBandes[bcCourt].clear();
              }),
              "aucune");
    EXPECT_EQ(Nom(EspeceDesChromosomes(LitFichierBandes(Donnee("bands/ncbi-ideogram-mouse-GRCm39.tsv")))),
              "aucune");
}

// A species as the user names it, and as it is offered: "Genre espèce (nom commun)".
TEST(EspeceReconnue, UnNomDEspeceDonneParLUtilisateur)
{
    const std::vector<std::pair<std::string, std::string>> cas{
        {"Homo sapiens (homme)", "Homo sapiens (homme)"},
        {"  Arabidopsis   thaliana ", "Arabidopsis thaliana"},
        {"Mus musculus domesticus (souris)", "Mus musculus domesticus (souris)"},
        {"Triticum", "Triticum"},
        {"(blé)", "(blé)"},
        {"Pan troglodytes (chimpanzé", "Pan troglodytes (chimpanzé)"},
        {"", "aucune"},
        {"   ", "aucune"},
    };
    for (const auto &[texte, attendu] : cas) {
        const std::optional<TEspece> e = LitNomEspece(texte);
        EXPECT_EQ(e ? EcritNomEspece(*e) : "aucune", attendu) << texte;
    }
    const std::optional<TEspece> homme = LitNomEspece("Homo sapiens (homme)");
    ASSERT_TRUE(homme);
    EXPECT_EQ(homme->Genre, "Homo");
    EXPECT_EQ(homme->Espece, "sapiens");
    EXPECT_EQ(homme->NomCommun, "homme");
    // Offered: man first, each written as it reads back.
    const std::vector<TEspece> proposees = EspecesProposees();
    ASSERT_FALSE(proposees.empty());
    EXPECT_EQ(Nom(proposees.front()), Homme);
    for (const TEspece &e : proposees)
        EXPECT_EQ(Nom(LitNomEspece(EcritNomEspece(e))), Nom(e));
}
