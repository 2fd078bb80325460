#pragma once
// TFeuilleCaryotype: the sheet that shows one karyotype, as banded ideograms (one mobile per chromosome
// in a row) or as the genetic maps of its chromosomes painted on the background. Its menus derive new
// karyotypes (gametes, male, female, individual) into new sheets, choose chromatids, colours and sizes,
// the reference chromosome of the maps, and open a dot plot. It also serves as the comparison page.
#include "drawing/types2d.h"
#include "sheets/scroll_feuille.h"

#include <QString>
#include <memory>

class QAction;
class QActionGroup;

namespace caryo {

struct BandesLues;
struct CartesLues;

class TCaryotype;
class TChromosome;
class TSchCaryotype;
class TSchChromosome;
class TCarteCaryotype;

enum TRepCaryo : std::uint8_t { rcSchema, rcCarte, rcPhoto };

class TFeuilleCaryotype : public TScrollFeuille
{
public:
    explicit TFeuilleCaryotype(TScrollSupport *AOwner);
    ~TFeuilleCaryotype() override;

    int FLargeurChromatide = 18;
    TRepCaryo FTypeRep = rcSchema;
    TCaryotype *Caryotype = nullptr;
    std::unique_ptr<TSchCaryotype> SchemaCaryotype;
    std::unique_ptr<TCarteCaryotype> CarteCaryotype;
    int HauteurMaxChromatide = 400;
    int NumRef = 0;
    TColor32 CouleurRef = 0xFFFF0000;

    QMenu *MCouleur = nullptr;
    QAction *MSchemaCarte = nullptr;
    QAction *MGametes = nullptr, *MMale = nullptr, *MFemelle = nullptr, *MIndividu = nullptr;
    QAction *MDeuxChromatides = nullptr, *MUneChromatide = nullptr;
    QAction *MChoixComplets = nullptr;
    QAction *MCadrage = nullptr;
    QMenu *MCaryotype = nullptr, *MNbChromatides = nullptr;
    QAction *MArcEnCiel = nullptr, *MUniforme = nullptr, *MNB = nullptr;
    QAction *MRefSuiv = nullptr;
    QMenu *MTaille = nullptr;
    QAction *MReduite = nullptr, *MDeveloppee = nullptr;
    QAction *MDotPlot = nullptr;

    TRepCaryo TypeRep() const { return FTypeRep; }
    void SetTypeRep(TRepCaryo Value);
    void AjusteMenus();
    void Afficher() override;
    void AfficherSchema();
    void AfficherCarte();
    // Imports a band file or a genetic-map file, of any layout, into the sheet; true when it went well.
    bool ChargeSchema(const QString &NomFichier);
    bool ChargeCarte(const QString &NomFichier);
    // The same with what such a file gave, already read.
    bool ChargeSchema(BandesLues &&Lues);
    bool ChargeCarte(CartesLues &&Lues);
    // Opens a new karyotype sheet on a derived karyotype (kept alive by the store for the run).
    TFeuilleCaryotype *NouvelleFeuille(std::unique_ptr<TCaryotype> MonCaryotype);
    void AjouteChromosome(TChromosome *ChromoSup, int N);
    void RetireChromosome(TSchChromosome *ChromoSup);

    void MSchemaCarteClick();
    void CadrageClick();
    void CaryoGametesClick();
    void CaryotypeClick(int Tag);
    void ChoixCompletsClick();
    void RefSuivClick();
    void DotPlotClick();

    // The action of a "Caryotype" entry, as a button would trigger it.
    QAction *EntreeCaryotype(int Tag) const;

protected:
    // The maps painted again on the background; the ideograms are the mobiles, over white.
    void AjouteFond(ImageFeuille &Image) const override;

private:
    void ConstruitMenus();
    // The karyotype this page made (derived, fused, or gathered for comparison): it exists for this page
    // alone and goes with it, so that a long lesson of pages derived and closed does not keep growing.
    std::unique_ptr<TCaryotype> caryotypePropre_;
    // The sheet's karyotype drawing, or null (removing its last chromosome frees it).
    TSchCaryotype *Schema() const { return SchemaCaryotype.get(); }
};

} // namespace caryo
