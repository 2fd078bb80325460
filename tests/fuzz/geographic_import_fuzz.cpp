// libFuzzer target: any bytes imported as a geographic table onto a world map, as the geographic sheet does:
// species joining the map as their first individual comes, then colours, legend, frame and painting. A short
// line is an error naming it; nothing may crash, hang or overflow, whatever the coordinates read.
#include "biology/individual.h"
#include "biology/store.h"
#include "drawing/bitmap32.h"
#include "drawing/geographic_legend.h"
#include "drawing/geographic_map.h"
#include "files/imports/geographic_import.h"

#include <QGuiApplication>
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace caryo;

class VersLaCarte : public RecepteurImportGeo
{
public:
    explicit VersLaCarte(TCarteGeo &Carte) : carte_(Carte) {}
    void IndividuNouveau(TIndividu &Individu) override
    {
        if (carte_.NumEspece(Individu.Espece) < 0)
            carte_.AjouteEspece(Individu.Espece);
        carte_.AjouteIndividu(&Individu);
    }

private:
    TCarteGeo &carte_;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The legend measures text: a GUI application without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char nom[] = "fuzz_geographic_import";
    static char *argv[] = {nom, nullptr};
    static QGuiApplication application(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string texte(reinterpret_cast<const char *>(data), size);
    const LignesKyx lignes = LignesKyx::DepuisTexte(texte);
    DonneesKyx donnees;
    TCarteGeo carte;
    TLegendeGeo legende;
    carte.Legende = &legende;
    carte.LgSigne = 2;
    carte.MargeLong = carte.MargeLat = 4;
    // A small world picture keeps each run short.
    static const auto monde = [] {
        auto image = std::make_shared<QImage>(72, 36, QImage::Format_RGB32);
        image->fill(Qt::blue);
        return image;
    }();
    carte.SetPlanisphere(monde);
    Real largeur = 160, hauteur = 100;
    carte.EvalueFixeTaille(largeur, hauteur);
    VersLaCarte recepteur(carte);
    try {
        ImporteTableGeo(lignes, donnees, &recepteur, "fuzz.tsv");
    } catch (const ErreurDocumentKyx &) {
        // a short line: what came before is shown below
    }
    for (TEspece &espece : carte.MesEspeces)
        espece.Afficher = true;
    carte.EtablitCouleurs();
    carte.AjusteEspeces();
    carte.Recadrer();
    TBitmap32 image(180, 120);
    carte.Dessines(image, {10, 10});
    Real l = 0, h = 0;
    legende.EvalueFixeTaille(l, h);
    if (l < 4000 && h < 4000) {
        TBitmap32 feuille(static_cast<int>(l) + 3, static_cast<int>(h) + 3);
        legende.Dessines(feuille, {0, 0});
    }
    return 0;
}
