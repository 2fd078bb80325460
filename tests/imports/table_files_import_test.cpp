// The band, map and occurrence files of the field built into karyotypes, maps and individuals by the same
// imports as Caryo's own tables.
#include "biology/chromosome.h"
#include "biology/karyogram_groups.h"
#include "biology/karyotype.h"
#include "biology/naming.h"
#include "biology/numbers.h"
#include "biology/store.h"
#include "drawing/chromosome_ideogram.h"
#include "drawing/chromosome_map.h"
#include "drawing/karyotype_ideogram.h"
#include "drawing/karyotype_maps.h"
#include "files/imports/band_table.h"
#include "files/imports/genetic_map_import.h"
#include "files/imports/geographic_import.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

using namespace caryo;

namespace {

std::string Donnee(const std::string &Chemin)
{
    return std::string(CARYO_TEST_DATA "/") + Chemin;
}

std::size_t LignesSansDiese(const std::string &Chemin)
{
    std::ifstream f(Chemin);
    std::size_t n = 0;
    for (std::string l; std::getline(f, l);)
        n += !l.empty() && l[0] != '#';
    return n;
}

} // namespace

// Every band of a file is drawn, and in its place: at a scale where each is a pixel or more, each band is one
// contour, and the contours of a part go down in the order of the bands' positions, whatever their names.
TEST(ImportDeFichiersDeBandes, ChaqueBandeEstDessineeASaPlace)
{
    struct Cas
    {
        const char *fichier;
        std::size_t bandes; // 0: not counted here
    };
    // NCBI: a band per line not starting with "#".
    for (const Cas &c :
         {Cas{"bands/ncbi-ideogram-mouse-GRCm39.tsv",
              LignesSansDiese(Donnee("bands/ncbi-ideogram-mouse-GRCm39.tsv"))},
          Cas{"bands/ncbi-ideogram-human-400-GRCh38.tsv",
              LignesSansDiese(Donnee("bands/ncbi-ideogram-human-400-GRCh38.tsv"))},
          Cas{"bands/ucsc-cytoband-human-hg38.txt.gz", 0}, Cas{"bands/circos-karyotype-rat-rn4.txt", 0}}) {
        DonneesKyx donnees;
        std::unique_ptr<TSchCaryotype> schema;
        ChargeFichierBandes(Donnee(c.fichier), std::nullopt, schema, donnees);
        ASSERT_TRUE(schema);
        ASSERT_EQ(schema->NombreChromosomes(),
                  static_cast<std::int32_t>(schema->Caryotype->ListeChromosomes.size()));
        Real plusLong = 0, plusFine = 1e300;
        for (const TChromosome *chromosome : schema->Caryotype->ListeChromosomes) {
            plusLong = std::max(plusLong, chromosome->ListeStructures[0]->Taille);
            for (const auto &bandes : chromosome->ListeStructures[0]->ListeBandes)
                for (const TBandeChrom &b : bandes)
                    plusFine = std::min(plusFine, b.Fin - b.Debut);
        }
        std::size_t dessinees = 0;
        for (const TChromosome *chromosome : schema->Caryotype->ListeChromosomes) {
            // Each band in a colour of its own, so that each polygon is one band.
            TStructureChromosome s = *chromosome->ListeStructures[0];
            TColor32 marque = 0xFF000001;
            for (auto &bandes : s.ListeBandes)
                for (TBandeChrom &b : bandes)
                    b.Couleur = marque++;
            TSchChromosome sch;
            sch.Structure = &s;
            sch.Echelle = 2 / plusFine;
            ASSERT_LT(sch.Echelle * plusLong, 60000) << c.fichier;
            sch.ConstruitPolygones();
            for (const auto &bandes : s.ListeBandes) {
                std::vector<std::pair<Real, float>> positionEtHaut;
                for (const TBandeChrom &b : bandes) {
                    const auto i = std::find(sch.Couleurs().begin(), sch.Couleurs().end(), b.Couleur);
                    ASSERT_NE(i, sch.Couleurs().end())
                        << c.fichier << " " << chromosome->Nom << " " << b.Libelle;
                    EXPECT_EQ(sch.Polygones()[i - sch.Couleurs().begin()].NombreContours(), 1);
                    positionEtHaut.emplace_back(
                        b.Debut, sch.Polygones()[i - sch.Couleurs().begin()].BoundingRect().Top);
                    ++dessinees;
                }
                std::sort(positionEtHaut.begin(), positionEtHaut.end());
                for (std::size_t k = 1; k < positionEtHaut.size(); ++k)
                    EXPECT_LT(positionEtHaut[k - 1].second, positionEtHaut[k].second)
                        << c.fichier << " chromosome " << chromosome->Nom << ", band " << k;
            }
        }
        if (c.bandes) {
            EXPECT_EQ(dessinees, c.bandes) << c.fichier;
        }
    }
}

// The karyotype of a published file is of the species the file names; the human ones are human karyotypes,
// laid out in the groups A to G.
TEST(ImportDeFichiersDeBandes, LeCaryotypeEstDeLEspeceQueLeFichierNomme)
{
    for (const auto &[fichier, espece] : std::vector<std::pair<std::string, std::string>>{
             {"bands/ncbi-ideogram-human-400-GRCh38.tsv", "Homo sapiens"},
             {"bands/ucsc-cytoband-human-hg38.txt.gz", "Homo sapiens"},
             {"bands/circos-karyotype-rat-rn4.txt", "Rattus norvegicus"},
             {"bands/ncbi-ideogram-mouse-GRCm39.tsv", "Mus musculus"}}) {
        DonneesKyx donnees;
        std::unique_ptr<TSchCaryotype> schema;
        ChargeFichierBandes(Donnee(fichier), std::nullopt, schema, donnees);
        ASSERT_TRUE(schema && schema->Caryotype) << fichier;
        const TCaryotype &k = *schema->Caryotype;
        EXPECT_EQ(NomEspece(k.Espece), espece) << fichier;
        std::vector<std::string> noms;
        for (const TChromosome *c : k.ListeChromosomes) {
            EXPECT_EQ(NomEspece(c->Espece), espece) << fichier << " " << c->Nom;
            noms.push_back(c->Nom);
        }
        EXPECT_EQ(EstCaryotypeHumain(k.Espece, noms), espece == "Homo sapiens") << fichier;
    }
}

// A band stained "gpos" without its density (the Circos rat's) is a mid grey, as a gpos 50 band, not a
// pale one that a projector loses.
TEST(ImportDeFichiersDeBandes, UnGposSansDensiteEstUnGrisMoyen)
{
    DonneesKyx donnees;
    std::unique_ptr<TSchCaryotype> schema;
    ChargeFichierBandes(Donnee("bands/circos-karyotype-rat-rn4.txt"), std::nullopt, schema, donnees);
    ASSERT_TRUE(schema && schema->Caryotype);
    // band rn1 q51 q51 223240078 231330964 gpos
    const TChromosome &c1 = *schema->Caryotype->ListeChromosomes.at(0);
    ASSERT_EQ(c1.Nom, "1");
    const auto &q = c1.ListeStructures.at(0)->ListeBandes[bcLong];
    const auto q51 =
        std::find_if(q.begin(), q.end(), [](const TBandeChrom &b) { return b.DebutPB == 223240079; });
    ASSERT_NE(q51, q.end());
    EXPECT_EQ(q51->Couleur, 0xFF808080u);

    // NCBI ideogram rows stained "gpos" with an empty density.
    std::unique_ptr<TSchCaryotype> ncbi;
    const std::string chemin = ::testing::TempDir() + "gpos-sans-densite.tsv";
    std::ofstream(chemin)
        << "#chromosome\tarm\tband\tiscn_start\tiscn_stop\tbp_start\tbp_stop\tstain\tdensity\n"
           "1\tp\t36\t0\t100\t1\t1000\tgpos\t\n"
           "1\tq\t11\t100\t200\t1001\t2000\tgpos\n";
    ChargeFichierBandes(chemin, std::nullopt, ncbi, donnees);
    ASSERT_TRUE(ncbi && ncbi->Caryotype);
    const TStructureChromosome &s = *ncbi->Caryotype->ListeChromosomes.at(0)->ListeStructures.at(0);
    ASSERT_EQ(s.ListeBandes[bcCourt].size(), 1u);
    ASSERT_EQ(s.ListeBandes[bcLong].size(), 1u);
    EXPECT_EQ(s.ListeBandes[bcCourt][0].Couleur, 0xFF808080u);
    EXPECT_EQ(s.ListeBandes[bcLong][0].Couleur, 0xFF808080u);
}

// A file of another kind, or of no band at all, builds nothing.
TEST(ImportDeFichiersDeBandes, UnFichierRefuseNeConstruitRien)
{
    DonneesKyx donnees;
    std::unique_ptr<TSchCaryotype> schema;
    EXPECT_THROW(ChargeFichierBandes(Donnee("maps/rqtl-hyper.csv"), std::nullopt, schema, donnees),
                 ErreurFormatTable);
    EXPECT_THROW(
        ChargeFichierBandes(Donnee("maps/rqtl-hyper.csv"), DispositionTable::CytoBandUcsc, schema, donnees),
        ErreurDocumentKyx);
    EXPECT_FALSE(schema);
}

namespace {

// Each map: its name, then its loci as name and position.
std::vector<std::pair<std::string, std::vector<std::pair<std::string, Real>>>>
Cartes(const TCarteCaryotype &C)
{
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, Real>>>> cartes;
    for (const auto &carte : C.ListeChromosomes) {
        auto &loci = cartes.emplace_back(carte->Nom, decltype(cartes)::value_type::second_type{}).second;
        for (const auto &l : carte->Donnees->ListeEmplacements)
            loci.emplace_back(l->Nom, std::round(l->Position * 1e6) / 1e6);
    }
    return cartes;
}

} // namespace

// The R/qtl cross gives the very maps Caryo's own table of the same map gives.
TEST(ImportDeFichiersDeCartes, UnCroisementRqtlDonneLesCartesDeSaTable)
{
    DonneesKyx donnees;
    std::unique_ptr<TCarteCaryotype> rqtl, csvr, table;
    ASSERT_TRUE(ChargeFichierCartes(Donnee("maps/rqtl-hyper.csv"), std::nullopt, rqtl, donnees));
    ASSERT_TRUE(ChargeFichierCartes(Donnee("maps/rqtl-hyper-rotated.csv"), std::nullopt, csvr, donnees));
    ASSERT_TRUE(ChargeCarteCaryotype(Donnee("maps/gmap-mouse-rqtlhyper.tsv"), table, donnees));
    EXPECT_EQ(Cartes(*rqtl), Cartes(*table));
    EXPECT_EQ(Cartes(*csvr), Cartes(*table));
    ASSERT_EQ(rqtl->NombreChromosomes(), 20);
    // One gene per locus, and the chromosomes of one new karyotype.
    const TChromosome &un = *rqtl->ListeChromosomes[0]->Chromosome;
    EXPECT_EQ(un.ListeGenes.size(), rqtl->ListeChromosomes[0]->Donnees->ListeEmplacements.size());
    EXPECT_EQ(un.Caryotypes.size(), 1u);
}

namespace {

struct Journal : RecepteurImportGeo
{
    std::vector<std::string> Evenements;
    void EspeceNouvelle(const TEspece &Espece) override
    {
        Evenements.push_back("espece " + NomEspece(Espece));
    }
    void IndividuNouveau(TIndividu &Individu) override
    {
        Evenements.push_back("individu " + NomEspece(Individu.Espece) + " " + Individu.Description);
    }
};

} // namespace

// The GBIF download and Caryo's geographic table of the same records give the same individuals, told to the
// sheet in the same order; importing one after the other only counts each record again.
TEST(ImportDeFichiersDOccurrences, GbifCommeLaTableGeographique)
{
    DonneesKyx gbif, table;
    Journal a, b;
    ImporteFichierOccurrences(Donnee("geo/gbif-quercus-mexico.csv"), std::nullopt, gbif, &a);
    ImporteTableGeo(LitFichierGeo(Donnee("geo/geo-quercus-conabio.tsv")), table, &b,
                    Donnee("geo/geo-quercus-conabio.tsv"));
    EXPECT_EQ(a.Evenements, b.Evenements);
    ASSERT_EQ(gbif.NombreIndividus(), table.NombreIndividus());
    for (std::size_t i = 0; i < table.LesIndividus.size(); ++i) {
        EXPECT_TRUE(EstLaMemeEspece(gbif.LesIndividus[i]->Espece, table.LesIndividus[i]->Espece));
        EXPECT_TRUE(EstALaMemePosition(gbif.LesIndividus[i]->LocalisationGeo,
                                       table.LesIndividus[i]->LocalisationGeo));
        EXPECT_EQ(gbif.LesIndividus[i]->Nombre, table.LesIndividus[i]->Nombre);
    }
    const std::int32_t avant = table.LesIndividus[0]->Nombre;
    ImporteFichierOccurrences(Donnee("geo/gbif-quercus-mexico.csv"), std::nullopt, table, &b);
    EXPECT_EQ(table.NombreIndividus(), gbif.NombreIndividus());
    EXPECT_EQ(table.LesIndividus[0]->Nombre, 2 * avant);
}
