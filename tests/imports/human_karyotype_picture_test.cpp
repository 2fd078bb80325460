// The human karyotype at 850 bands laid out and painted as its sheet paints it, pixel for pixel.
#include "biology/chromosome.h"
#include "biology/karyotype.h"
#include "biology/store.h"
#include "drawing/bitmap32.h"
#include "drawing/chromosome_ideogram.h"
#include "drawing/karyotype_ideogram.h"
#include "drawing/karyotype_picture.h"
#include "drawing/picture_files.h"
#include "files/imports/band_table.h"

#include <QImage>
#include <gtest/gtest.h>
#include <memory>

using namespace caryo;

namespace {

struct Homme
{
    DonneesKyx donnees;
    std::unique_ptr<TSchCaryotype> espece;
    std::unique_ptr<TCaryotype> male;

    Homme() { ChargeFichierCaryotype2(CARYO_TEST_DATA "/bands/bands-human-850.tsv", espece, donnees); }

    std::unique_ptr<TSchCaryotype> Schema()
    {
        if (!male) {
            male = espece->Caryotype->CaryoMale();
            // The references were painted before the members of a pair were marked: without the marks, the
            // drawings must come out as they did to the last pixel (the marks have tests of their own).
            male->Homologues.clear();
        }
        auto schema = TSchCaryotype::CreeAvec(male.get());
        schema->SetClasses(true);
        return schema;
    }
};

QImage Peint(TSchCaryotype &Schema, bool DeuxChromatides)
{
    TOptionsImageCaryotype options;
    options.DeuxChromatides = DeuxChromatides;
    return PeintBitmap(ImageCaryotype(Schema, options))->Image().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// The references were painted when every paint built the drawings' polygons anew; painting twice paints
// the same.
TEST(ImageCaryotypeHumain, PixelsDeReference)
{
    Homme homme;
    const auto schema = homme.Schema();
    for (const auto &[deux, fichier] : {std::pair{false, "karyotype-human-850-one-chromatid.png"},
                                        {true, "karyotype-human-850-two-chromatids.png"}}) {
        const QImage reference =
            QImage(QString(CARYO_TEST_DATA "/pictures/") + fichier).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(reference.isNull()) << fichier;
        for (int fois = 0; fois < 2; ++fois)
            EXPECT_TRUE(Peint(*schema, deux) == reference) << fichier << ", painted " << fois + 1;
    }
}

// A band changed in the structure after a paint (its stain, its extent, a band added) shows at the next
// paint of the same drawings, as drawings made afresh paint it.
TEST(ImageCaryotypeHumain, UneBandeChangeeSeVoitAuPaintSuivant)
{
    Homme homme;
    const auto schema = homme.Schema();
    const QImage avant = Peint(*schema, false);
    TStructureChromosome *structure = schema->LeChromosome(0)->Structure;
    ASSERT_NE(structure, nullptr);
    auto &bandes = structure->ListeBandes[bcLong];
    ASSERT_GT(bandes.size(), 10u);
    const auto change = [&](auto &&modifie) {
        modifie();
        const QImage apres = Peint(*schema, false);
        EXPECT_FALSE(apres == avant);
        EXPECT_TRUE(apres == Peint(*homme.Schema(), false));
    };
    change([&] { bandes[3].Couleur = 0xFF00FF00u; });
    change([&] { bandes[5].Fin += (bandes[6].Fin - bandes[6].Debut) / 2; });
    change([&] { structure->TaillesBras[bcLong] *= 0.8; });
}
