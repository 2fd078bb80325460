#pragma once
// TFeuilleDotPlotCarte: compares the genetic maps of two chromosomes chosen in the bar at its top. The matrix
// has one column per position of the first map and one row per position of the second; hovering a cell
// highlights it, puts a red cursor on each map at the two positions and names their loci on the status line.
#include "drawing/dot_plot.h"
#include "sheets/scroll_feuille.h"

class QComboBox;
class QLabel;

namespace caryo {

class TBitmapLayer;
class TCarteChromosome;

class TFeuilleDotPlotCarte : public TScrollFeuille
{
public:
    explicit TFeuilleDotPlotCarte(TScrollSupport *Support);
    ~TFeuilleDotPlotCarte() override;

    QComboBox *ChoixChrom1 = nullptr; // first map, horizontal axis
    QComboBox *ChoixChrom2 = nullptr; // second map, vertical axis
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    TBitmapLayer *Curseur1 = nullptr; // on the second map: a horizontal bar
    TBitmapLayer *Curseur0 = nullptr; // on the first map: a vertical bar
    int LongCurs = 16;
    int LargCurs = 3;
    QAction *MFondNoir = nullptr;
    QAction *MFondBlanc = nullptr;
    // The maps, the matrix, its area, the scales and the highlighted cell.
    DessinDotPlot Graphe;

    // Adds the map of a chromosome map drawing to both lists, under the drawing's name.
    void AjouteCarte(const TCarteChromosome &Carte);
    void ChoixChromChange();

    void Afficher() override;
    void ConstruitDotPlot();
    void DessineCartes();
    void DessineGraphe();

    // Replaces the base handler on the image: the matrix answers the pointer.
    void DessinMouseMove(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y,
                         TCustomLayer *Layer);

protected:
    // The picture: the maps and the matrix as last drawn, then the cursors that show.
    void AjouteFond(ImageFeuille &Image) const override;
    void AjouteDessus(ImageFeuille &Image) const override;
};

} // namespace caryo
