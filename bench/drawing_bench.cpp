// Drawing the human karyotype at 850-band resolution: the 46 chromosomes of a male, classified, laid out
// and painted as on a karyotype sheet, with and without the marks of each chromosome's member, painted
// straight into one bitmap, written as SVG and PDF, and as a PNG four times as large; and a karyotype of 47
// holding rearranged chromosomes and a ring.
#include "biology/chromosome.h"
#include "biology/karyotype.h"
#include "biology/naming.h"
#include "biology/store.h"
#include "drawing/bitmap32.h"
#include "drawing/karyotype_ideogram.h"
#include "drawing/karyotype_picture.h"
#include "drawing/picture_files.h"
#include "files/imports/band_table.h"
#include "gui_application.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace caryo;

void ApplicationGraphique()
{
    caryo::bench::AssureApplicationGui();
}

// The species karyotype read from the band table, and the male karyotype drawn from it.
struct Homme
{
    DonneesKyx donnees;
    std::unique_ptr<TSchCaryotype> espece;
    std::unique_ptr<TCaryotype> male;
    std::unique_ptr<TSchCaryotype> schema;

    Homme()
    {
        ApplicationGraphique();
        ChargeFichierCaryotype2(CARYO_TEST_DATA "/bands/bands-human-850.tsv", espece, donnees);
        male = espece->Caryotype->CaryoMale();
        schema = TSchCaryotype::CreeAvec(male.get());
        schema->SetClasses(true);
    }
};

void BM_HumanKaryotype46AsOnItsSheet(benchmark::State &state)
{
    Homme homme;
    TOptionsImageCaryotype options;
    options.DeuxChromatides = state.range(0) == 2;
    for (auto _ : state) {
        const auto image = PeintBitmap(ImageCaryotype(*homme.schema, options));
        benchmark::DoNotOptimize(image->Image().constBits());
    }
    state.counters["chromosomes"] = homme.schema->NombreChromosomes();
}
BENCHMARK(BM_HumanKaryotype46AsOnItsSheet)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The same male karyotype telling which member of its pair each chromosome is: the first of each pair and
// the Y the father's, the second and the X the mother's; each drawing carries its mark.
struct HommeMarque : Homme
{
    HommeMarque()
    {
        std::map<std::string, int> vus;
        for (const TChromosome *c : male->ListeChromosomes) {
            const bool premier = vus[c->Nom]++ == 0;
            male->Homologues.push_back(c->Nom == "Y" ? 'a' : c->Nom == "X" || !premier ? 'b' : 'a');
        }
        schema = TSchCaryotype::CreeAvec(male.get());
        schema->SetClasses(true);
    }
};

// As BM_HumanKaryotype46AsOnItsSheet, the marks beside the names (arg: chromatids): the marks must cost
// next to nothing.
void BM_MarkedHumanKaryotype46AsOnItsSheet(benchmark::State &state)
{
    HommeMarque homme;
    TOptionsImageCaryotype options;
    options.DeuxChromatides = state.range(0) == 2;
    for (auto _ : state) {
        const auto image = PeintBitmap(ImageCaryotype(*homme.schema, options));
        benchmark::DoNotOptimize(image->Image().constBits());
    }
    state.counters["chromosomes"] = homme.schema->NombreChromosomes();
}
BENCHMARK(BM_MarkedHumanKaryotype46AsOnItsSheet)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The picture of the sheet written whole into memory, as saving it writes it to a file: SVG, PDF, or a
// PNG at scale 4 (arg: 1 SVG, 2 PDF, 3 PNG at scale 4), two chromatids.
void BM_HumanKaryotype46Written(benchmark::State &state)
{
    Homme homme;
    TOptionsImageCaryotype options;
    options.DeuxChromatides = true;
    const ImageFeuille image = ImageCaryotype(*homme.schema, options);
    std::size_t octets = 0;
    for (auto _ : state) {
        QByteArray fichier;
        switch (state.range(0)) {
        case 1:
            fichier = EnSvg(image);
            break;
        case 2:
            fichier = EnPdf(image);
            break;
        default:
            fichier = EnPng(image, 4);
        }
        octets = static_cast<std::size_t>(fichier.size());
        benchmark::DoNotOptimize(fichier.constData());
    }
    state.counters["kB"] = static_cast<double>(octets) / 1000;
    state.SetLabel(state.range(0) == 1 ? "SVG" : state.range(0) == 2 ? "PDF" : "PNG x4");
}
BENCHMARK(BM_HumanKaryotype46Written)->Arg(1)->Arg(2)->Arg(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// A rearranged chromosome as a karyotype formula gives one: a structure of its own whose bands are copied
// from the species' chromosomes, each named by its full address, laid end to end in each part.
class Remanies
{
public:
    TChromosome *Nouveau(const std::string &Nom, const std::string &Anomalie, const TChromosome &Paire)
    {
        auto c = std::make_unique<TChromosome>();
        c->Nom = Nom;
        c->Anomalie = Anomalie;
        c->Numero = Paire.Numero;
        c->Espece = Paire.Espece;
        c->NouvelleStructure()->TypeMesure = Paire.ListeStructures.front()->TypeMesure;
        chromosomes_.push_back(std::move(c));
        return chromosomes_.back().get();
    }
    // Appends to a part of Vers the bands Premiere to Derniere (from the top of De's part).
    static void Copie(const TChromosome &De, TBrasChrom BrasDe, std::size_t Premiere, std::size_t Derniere,
                      TStructureChromosome &Vers, TBrasChrom BrasVers)
    {
        const std::vector<TBandeChrom> &bandes = De.ListeStructures.front()->ListeBandes[BrasDe];
        for (std::size_t i = Premiere; i <= Derniere && i < bandes.size(); ++i) {
            TBandeChrom b = bandes[i];
            const Real longueur = b.Fin - b.Debut;
            b.Libelle = De.Nom + (BrasDe == bcLong ? "q" : "p") + NomBande(b);
            b.Bras = BrasVers;
            b.Debut = Vers.TaillesBras[BrasVers];
            b.Fin = b.Debut + longueur;
            Vers.TaillesBras[BrasVers] = b.Fin;
            Vers.Taille += longueur;
            Vers.AjouteBande(BrasVers, b);
        }
    }

private:
    std::vector<std::unique_ptr<TChromosome>> chromosomes_;
};

// 47,X,i(X)(q10),r(7),der(22)t(9;22)(q34;q11.2),+mar in its human form: the female karyotype of the band
// table, one X, one 7 and one 22 replaced by their rearranged chromosomes, and a marker.
struct CaryotypeRemanie
{
    Homme homme;
    Remanies remanies;
    std::unique_ptr<TCaryotype> femelle;
    std::unique_ptr<TSchCaryotype> schema;

    CaryotypeRemanie()
    {
        femelle = homme.espece->Caryotype->CaryoFemelle();
        const auto chromosome = [&](const std::string &Nom) {
            return std::find_if(femelle->ListeChromosomes.begin(), femelle->ListeChromosomes.end(),
                                [&](const TChromosome *c) { return c->Nom == Nom; });
        };
        const TChromosome &x = **chromosome("X"), &sept = **chromosome("7"), &neuf = **chromosome("9"),
                          &vingtDeux = **chromosome("22"), &vingtEtUn = **chromosome("21");
        const auto taille = [](const TChromosome &c, TBrasChrom Bras) {
            return c.ListeStructures.front()->ListeBandes[Bras].size();
        };

        TChromosome *der22 = remanies.Nouveau("der(22)", "der(22)t(9;22)(q34;q11.2)", vingtDeux);
        TStructureChromosome &d = *der22->ListeStructures.front();
        for (TBrasChrom bras : {bcSat, bcStalk, bcCourt})
            Remanies::Copie(vingtDeux, bras, 0, taille(vingtDeux, bras), d, bras);
        Remanies::Copie(vingtDeux, bcLong, 0, 2, d, bcLong);
        d.Jonctions = {d.Taille};
        Remanies::Copie(neuf, bcLong, taille(neuf, bcLong) - 6, taille(neuf, bcLong), d, bcLong);

        TChromosome *ix = remanies.Nouveau("i(X)", "i(X)(q10)", x);
        TStructureChromosome &i = *ix->ListeStructures.front();
        Remanies::Copie(x, bcLong, 0, taille(x, bcLong), i, bcCourt); // ranked from Xqter down by their codes
        i.Jonctions = {i.Taille};
        Remanies::Copie(x, bcLong, 0, taille(x, bcLong), i, bcLong);

        TChromosome *r7 = remanies.Nouveau("r(7)", "r(7)(p22q36)", sept);
        TStructureChromosome &r = *r7->ListeStructures.front();
        for (TBrasChrom bras : TousLesBras)
            Remanies::Copie(sept, bras, 0, taille(sept, bras), r, bras);
        r.Jonctions = {0};
        r.Anneau = true;

        TChromosome *mar = remanies.Nouveau("mar", "mar", vingtEtUn);
        TStructureChromosome &m = *mar->ListeStructures.front();
        Remanies::Copie(vingtEtUn, bcCourt, 0, taille(vingtEtUn, bcCourt), m, bcCourt);
        Remanies::Copie(vingtEtUn, bcLong, 0, 3, m, bcLong);

        *chromosome("X") = ix;
        *chromosome("7") = r7;
        *chromosome("22") = der22;
        femelle->ListeChromosomes.push_back(mar);
        schema = TSchCaryotype::CreeAvec(femelle.get());
        schema->SetClasses(true);
    }
};

// The same sheet for a karyotype holding rearranged chromosomes: joins, a ring, a marker (arg: chromatids).
void BM_RearrangedKaryotype47AsOnItsSheet(benchmark::State &state)
{
    CaryotypeRemanie caryotype;
    TOptionsImageCaryotype options;
    options.DeuxChromatides = state.range(0) == 2;
    for (auto _ : state) {
        const auto image = PeintBitmap(ImageCaryotype(*caryotype.schema, options));
        benchmark::DoNotOptimize(image->Image().constBits());
    }
    state.counters["chromosomes"] = caryotype.schema->NombreChromosomes();
}
BENCHMARK(BM_RearrangedKaryotype47AsOnItsSheet)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
