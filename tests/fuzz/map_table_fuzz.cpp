// Any bytes given to the genetic-map and geographic table imports: a line they cannot read is an error
// naming it, never a crash, a hang or undefined behaviour; and the maps read can be measured and painted.
#include "biology/store.h"
#include "drawing/bitmap32.h"
#include "drawing/karyotype_maps.h"
#include "files/imports/genetic_map_import.h"
#include "files/imports/geographic_import.h"

#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Drawables measure text: they need a GUI application, here without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char nom[] = "fuzz_map_table";
    static char *argv[] = {nom, nullptr};
    static QGuiApplication application(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace caryo;
    const std::string texte(reinterpret_cast<const char *>(data), size);
    const LignesKyx lignes = LignesKyx::DepuisTexte(texte);
    DonneesKyx donnees;
    std::unique_ptr<TCarteCaryotype> cartes;
    try {
        ChargeCarteCaryotype(lignes, cartes, donnees, "fuzz.tsv");
    } catch (const ErreurDocumentKyx &) {
        // a line lacking a field: the maps read before it stay and are drawn below
    }
    if (cartes && cartes->NombreChromosomes() > 0 && cartes->NombreChromosomes() < 50) {
        cartes->NumRef = cartes->NombreChromosomes() - 1;
        Real l = 0, h = 0;
        cartes->EvalueFixeTaille(l, h);
        TBitmap32 bitmap(300, 300);
        cartes->Dessines(bitmap, {0, 0});
        cartes->TailleReduite = false;
        cartes->EvalueFixeTaille(l, h);
    }
    try {
        ImporteTableGeo(lignes, donnees, nullptr, "fuzz.tsv");
    } catch (const ErreurDocumentKyx &) {
    }
    return 0;
}
