#pragma once
// The application state of a run: the store of biological objects, the sheet container, the active
// sheet as the main window last saw it, the tool buttons, the status panel and the three single sheets.
#include "biology/store.h"

#include <QString>
#include <vector>

class QLabel;
class QAbstractButton;

namespace caryo {

class TScrollSupport;
class TScrollFeuille;
class TFeuilleCaryotype;
class TFeuilleDessin;
class TFeuilleCarteGeo;

struct EtatKyx
{
    DonneesKyx Donnees; // LesCaryotypes, LesChromosomes, LesIndividus
    TScrollSupport *MonScrollSupport = nullptr;
    TScrollFeuille *MaScrollFeuille = nullptr;
    std::vector<QAbstractButton *> LesBoutons;
    QLabel *PanInfos = nullptr;
    TFeuilleCaryotype *LaFeuilleComp = nullptr;
    TFeuilleDessin *LaFeuilleDessin = nullptr;
    TFeuilleCarteGeo *LaCarteGeo = nullptr;
    // Where the open dialog was last confirmed, and on which filter: it opens there again for the run.
    QString DossierOuverture;
    QString FiltreOuverture;

    int NombreBoutons() const { return static_cast<int>(LesBoutons.size()); }
};

// Places the buttons one under the other in list order from top 4, 2 px apart; a hidden button keeps its
// slot, left empty.
void ReajusteBoutons(const std::vector<QAbstractButton *> &Emplacements);

} // namespace caryo
