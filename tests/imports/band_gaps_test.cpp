// A band table that leaves a stretch of an arm without a row: every band stays at its coordinates, the
// stretch drawn unstained, in each layout of the field; formulas still find the bands of such a table.
#include "biology/chromosome.h"
#include "biology/iscn/iscn_karyotype.h"
#include "biology/karyotype.h"
#include "biology/naming.h"
#include "biology/store.h"
#include "drawing/chromosome_ideogram.h"
#include "drawing/karyotype_ideogram.h"
#include "files/imports/band_table.h"
#include "files/tables/band_files.h"
#include "files/tables/text_source.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace caryo;

namespace {

// Human chromosome 18 at 400 bands, as the NCBI gives it.
struct Ligne
{
    const char *Bras;
    const char *Bande;
    int Debut, Fin;
    std::uint32_t DebutPB, FinPB;
    const char *Coloration;
    const char *Densite;
};

constexpr Ligne Chromosome18[] = {
    {"p", "11.3", 0, 623, 1, 7200000, "gpos", "100"},
    {"p", "11.2", 623, 1190, 7200001, 15400000, "gneg", ""},
    {"p", "11.1", 1190, 1301, 15400001, 18500000, "acen", ""},
    {"q", "11.1", 1301, 1433, 18500001, 21500000, "acen", ""},
    {"q", "11.2", 1433, 1862, 21500001, 27500000, "gneg", ""},
    {"q", "12", 1862, 2721, 27500001, 45900000, "gpos", "100"},
    {"q", "21", 2721, 3449, 45900001, 63900000, "gneg", ""},
    {"q", "22", 3449, 4229, 63900001, 75400000, "gpos", "100"},
    {"q", "23", 4229, 4650, 75400001, 80373285, "gneg", ""},
};

std::string Adresse(const Ligne &l)
{
    return std::string(l.Bras) + l.Bande;
}

// The rows of the table but those named in Absentes, in the layout asked for.
std::string Table(DispositionTable Disposition, const std::set<std::string> &Absentes)
{
    std::string t;
    if (Disposition == DispositionTable::TableBandes)
        t = "chromosome\tarm\tband\tiscn_start\tiscn_end\tbp_start\tbp_end\tstain\tdensity\tarm_length_bp\n"
            "18\tp\t\t0\t4650\t1\t80373285\t\t\t80373285\n";
    for (const Ligne &l : Chromosome18) {
        if (Absentes.count(Adresse(l)))
            continue;
        const std::string pb = std::to_string(l.DebutPB) + '\t' + std::to_string(l.FinPB);
        const std::string iscn = std::to_string(l.Debut) + '\t' + std::to_string(l.Fin);
        switch (Disposition) {
        case DispositionTable::CytoBandUcsc:
            t += "chr18\t" + std::to_string(l.DebutPB - 1) + '\t' + std::to_string(l.FinPB) + '\t' +
                 Adresse(l) + '\t' + l.Coloration + l.Densite + '\n';
            break;
        default:
            t += std::string("18\t") + l.Bras + '\t' + l.Bande + '\t' + iscn + '\t' + pb + '\t' +
                 l.Coloration + '\t' + l.Densite +
                 (Disposition == DispositionTable::TableBandes ? "\t\n" : "\n");
        }
    }
    return t;
}

// Where a row stands in the units of the layout.
std::pair<Real, Real> Place(const Ligne &l, DispositionTable Disposition)
{
    if (Disposition == DispositionTable::CytoBandUcsc)
        return {static_cast<Real>(l.DebutPB - 1), static_cast<Real>(l.FinPB)};
    return {static_cast<Real>(l.Debut), static_cast<Real>(l.Fin)};
}

TColor32 Couleur(const Ligne &l)
{
    bool valide = true;
    return CouleurColoration(l.Coloration, l.Densite, valide);
}

struct Cas
{
    const char *Nom;
    DispositionTable Disposition;
    std::set<std::string> Absentes;
};

const Cas LesCas[] = {
    {"table sans trou", DispositionTable::TableBandes, {}},
    {"table, 18p11.2 absente", DispositionTable::TableBandes, {"p11.2"}},
    {"table, deux trous sur q", DispositionTable::TableBandes, {"q11.2", "q22"}},
    {"NCBI sans trou", DispositionTable::IdeogrammeNcbi, {}},
    {"NCBI, 18p11.2 absente", DispositionTable::IdeogrammeNcbi, {"p11.2"}},
    {"NCBI, un trou par bras", DispositionTable::IdeogrammeNcbi, {"p11.2", "q21"}},
    {"UCSC sans trou", DispositionTable::CytoBandUcsc, {}},
    {"UCSC, 18p11.2 absente", DispositionTable::CytoBandUcsc, {"p11.2"}},
    {"UCSC, 18q12 absente", DispositionTable::CytoBandUcsc, {"q12"}},
};

BandesLues Lit(const Cas &c)
{
    const std::string texte = Table(c.Disposition, c.Absentes); // the source reads it in place
    const auto source = SourceLignes::DepuisOctets(texte, "18.txt");
    return LitBandes(*source, c.Disposition);
}

} // namespace

TEST(TrousDesTables, ChaqueBandeALaPlaceQueDonnentSesCoordonnees)
{
    for (const Cas &c : LesCas) {
        SCOPED_TRACE(c.Nom);
        const BandesLues lues = Lit(c);
        ASSERT_EQ(lues.Chromosomes.size(), 1u);
        const TStructureChromosome &st = *lues.Chromosomes[0]->ListeStructures.at(0);
        // Laid end to end from the top, as the drawing and the formulas lay them, each band starts where its
        // row says; the stretches without a row are unstained bands that no name reaches.
        std::vector<std::string> noms;
        std::size_t vides = 0;
        Real y = 0;
        for (TBrasChrom bras : {bcCourt, bcLong}) {
            for (const TBandeChrom &b : st.ListeBandes[bras]) {
                EXPECT_NEAR(b.Debut, y, 1e-9) << NomBande(b);
                y += b.Fin - b.Debut;
                if (EstBandeVide(b)) {
                    ++vides;
                    EXPECT_EQ(b.Couleur, 0xFFFFFFFFu);
                    continue;
                }
                noms.push_back((bras == bcLong ? "q" : "p") + (b.Libelle.empty() ? NomBande(b) : b.Libelle));
            }
        }
        EXPECT_NEAR(y, st.TaillesBras[bcCourt] + st.TaillesBras[bcLong], 1e-9);
        std::vector<std::string> attendus;
        for (const Ligne &l : Chromosome18)
            if (!c.Absentes.count(Adresse(l)))
                attendus.push_back(Adresse(l));
        EXPECT_EQ(noms, attendus);
        EXPECT_EQ(vides, c.Absentes.size());
    }
}

TEST(TrousDesTables, LesBandesLuesGardentLeursCodesAutourDUnTrou)
{
    for (const Cas &c : LesCas) {
        SCOPED_TRACE(c.Nom);
        const Cas entier{c.Nom, c.Disposition, {}};
        const BandesLues avec = Lit(c), sans = Lit(entier);
        const TStructureChromosome &troue = *avec.Chromosomes.at(0)->ListeStructures.at(0);
        const TStructureChromosome &plein = *sans.Chromosomes.at(0)->ListeStructures.at(0);
        for (TBrasChrom bras : TousLesBras) {
            EXPECT_EQ(troue.TaillesBras[bras], plein.TaillesBras[bras]);
            EXPECT_EQ(troue.TaillesBrasPB[bras], plein.TaillesBrasPB[bras]);
            // Each row left is the band it is in the table without the hole, code and all.
            std::vector<const TBandeChrom *> restees;
            for (const TBandeChrom &b : troue.ListeBandes[bras])
                if (!EstBandeVide(b))
                    restees.push_back(&b);
            std::size_t k = 0;
            for (const TBandeChrom &b : plein.ListeBandes[bras]) {
                EXPECT_FALSE(EstBandeVide(b));
                if (c.Absentes.count((bras == bcLong ? "q" : "p") + NomBande(b)))
                    continue;
                ASSERT_LT(k, restees.size());
                const TBandeChrom &r = *restees[k++];
                EXPECT_EQ(NomBande(r), NomBande(b));
                EXPECT_EQ(r.Libelle, b.Libelle);
                EXPECT_EQ(r.Debut, b.Debut);
                EXPECT_EQ(r.Fin, b.Fin);
                EXPECT_EQ(r.Couleur, b.Couleur);
            }
            EXPECT_EQ(k, restees.size());
        }
    }
}

// Each colour's polygon spans from the top of its first band to the bottom of its last, the stretches
// without a row in white: the bands below a hole in their place, the centromere joined to both arms, and the
// ends reached and rounded.
TEST(TrousDesTables, LeDessinSuitLesCoordonnees)
{
    for (const Cas &c : LesCas) {
        SCOPED_TRACE(c.Nom);
        const BandesLues lues = Lit(c);
        TStructureChromosome &st = *lues.Chromosomes.at(0)->ListeStructures.at(0);
        std::map<TColor32, std::pair<Real, Real>> etendues;
        const auto etend = [&etendues](TColor32 Couleur, std::pair<Real, Real> Place) {
            const auto [it, nouveau] = etendues.try_emplace(Couleur, Place);
            it->second = {std::min(it->second.first, Place.first), std::max(it->second.second, Place.second)};
        };
        const Ligne *precedente = nullptr;
        for (const Ligne &l : Chromosome18) {
            if (c.Absentes.count(Adresse(l))) {
                // The hole runs from the end of the row above to the start of the next row kept.
                const Ligne *suivante = &l;
                while (c.Absentes.count(Adresse(*suivante)))
                    ++suivante;
                etend(0xFFFFFFFF,
                      {Place(*precedente, c.Disposition).second, Place(*suivante, c.Disposition).first});
                continue;
            }
            etend(Couleur(l), Place(l, c.Disposition));
            precedente = &l;
        }
        TSchChromosome sch;
        sch.Structure = &st;
        sch.Echelle = 400 / st.Taille;
        sch.SetLargeurChromatide(15);
        sch.ConstruitPolygones();
        ASSERT_EQ(sch.Couleurs().size(), sch.Polygones().size());
        std::size_t vus = 0;
        for (std::size_t i = 0; i < sch.Couleurs().size(); ++i) {
            const auto it = etendues.find(sch.Couleurs()[i]);
            if (it == etendues.end() || sch.Polygones()[i].SansPoint())
                continue;
            ++vus;
            const TFloatRect cadre = sch.Polygones()[i].BoundingRect();
            EXPECT_NEAR(cadre.Top, it->second.first * sch.Echelle, 0.01) << std::hex << it->first;
            EXPECT_NEAR(cadre.Bottom, it->second.second * sch.Echelle, 0.01) << std::hex << it->first;
        }
        EXPECT_EQ(vus, etendues.size());
    }
}

namespace {

// The species of a karyotype whose chromosome 18 is the table's, the others one plain pair of bands each.
struct Espece
{
    DonneesKyx Donnees;
    std::unique_ptr<TSchCaryotype> Schema;

    explicit Espece(const std::set<std::string> &Absentes)
    {
        std::string table = Table(DispositionTable::TableBandes, Absentes);
        for (int n = 1; n <= 23; ++n) {
            const std::string nom = n == 23 ? "X" : std::to_string(n);
            if (n != 18)
                table += nom + "\tp\t\t0\t100\t1\t1000\t\t\t1000\n" + nom +
                         "\tp\t11\t0\t40\t1\t400\tgneg\t\t\n" + nom +
                         "\tq\t11\t40\t100\t401\t1000\tgpos\t50\t\n";
        }
        ChargeTexteCaryotype2(table, Schema, Donnees, "humain.tsv");
    }
};

} // namespace

// A formula on the chromosome of a holed table finds its bands and keeps the hole's length, as on the table
// without the hole; the code the hole would have had names no band.
TEST(TrousDesTables, LesFormulesTrouventLesBandesDUneTableTrouee)
{
    const Espece pleine({}), trouee({"p11.2"});
    for (const char *formule : {"46,XX,del(18)(q21)", "46,XX,del(18)(p11.3)", "46,XX,del(18)(q11.1q12)",
                                "46,XX,inv(18)(p11.3q22)", "46,XX,del(18)(p11.2)"}) {
        SCOPED_TRACE(formule);
        const iscn::CaryotypesFormule avec = iscn::CaryotypesDeFormule(formule, *trouee.Schema->Caryotype);
        const iscn::CaryotypesFormule sans = iscn::CaryotypesDeFormule(formule, *pleine.Schema->Caryotype);
        ASSERT_TRUE(sans.Valide());
        if (std::string(formule).find("p11.2") != std::string::npos) {
            EXPECT_FALSE(avec.Valide());
            continue;
        }
        ASSERT_TRUE(avec.Valide());
        ASSERT_EQ(avec.Lignes.size(), 1u);
        ASSERT_EQ(avec.Lignes[0].Chromosomes.size(), 1u);
        ASSERT_EQ(sans.Lignes[0].Chromosomes.size(), 1u);
        const TStructureChromosome &a = *avec.Lignes[0].Chromosomes[0]->ListeStructures.at(0);
        const TStructureChromosome &s = *sans.Lignes[0].Chromosomes[0]->ListeStructures.at(0);
        EXPECT_NEAR(a.Taille, s.Taille, 1e-6);
        for (TBrasChrom bras : TousLesBras)
            EXPECT_NEAR(a.TaillesBras[bras], s.TaillesBras[bras], 1e-6);
    }
}
