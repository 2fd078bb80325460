#pragma once
// TScrollSupport: the workspace of the main window. It holds every open sheet side by side in one
// horizontal strip under a row of tabs named after them, scrolls the strip to show a sheet, tells its owner
// when the active sheet may have changed, and makes the sheets of every kind (one factory per kind). Scroll
// bars show where the strip and the active sheet's image stand whenever they are larger than the
// visible area, and scroll them.
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QWidget;
class QTabBar;
class QLabel;
class QScrollBar;

namespace caryo {

class DonneesKyx;
class TScrollFeuille;
class TFeuilleCaryotype;
class TFeuilleDotPlotCarte;
class TFeuilleDessin;
class TFeuilleCarteGeo;
class TFeuilleMeiose;

class TScrollSupport : public QObject
{
    Q_OBJECT
public:
    // Made on the main window's sheet area; the store is where sheets keep derived karyotypes alive and
    // the status label is where sheets show titles and progress.
    TScrollSupport(QWidget *AOwner, DonneesKyx &Donnees, QLabel *PanInfos);
    ~TScrollSupport() override;

    std::function<void(TScrollSupport *)> OnFeuilleChange;
    // The visible area changed size because a scroll bar came or went (called once control is back in
    // the event loop): its owner frames the active sheet again, as for a new window size.
    std::function<void()> OnZoneChange;

    TScrollFeuille *LaFeuilleActive() const { return FLaFeuilleActive; }
    void SetLaFeuilleActive(TScrollFeuille *LaFeuille);
    // A sheet being freed is no longer the active one; nothing else is told.
    void OublieFeuille(const TScrollFeuille *LaFeuille)
    {
        if (FLaFeuilleActive == LaFeuille)
            FLaFeuilleActive = nullptr;
    }

    void AjouteFeuille(std::unique_ptr<TScrollFeuille> LaFeuille);
    void RetireFeuille(TScrollFeuille *LaFeuille);
    void RetireFeuille(int N);
    void Affiche(TScrollFeuille *LaFeuille);
    void AjusteTaille();
    void NumeroteFeuilles();
    int LargeurDispo() const;
    TScrollFeuille *LaFeuilleAX(int X) const;
    void Scroll(int DX);

    int NombreFeuilles() const { return static_cast<int>(LesFeuilles.size()); }
    TScrollFeuille *Feuille(int I) const;

    // Factories: each makes the sheet on this container, adds it (which makes it active) and returns it.
    TFeuilleCaryotype *NvFSchemaCaryo();
    TFeuilleCaryotype *NvFCarteCaryo();
    TFeuilleDotPlotCarte *NvFDotPlotCarte();
    TFeuilleDessin *NvFDessin();
    TFeuilleCarteGeo *NvCarteGeo();
    TFeuilleMeiose *NvFMeiose();

    // The world picture, decoded the first time a world map needs it and kept for the next ones: a map
    // closed and opened again in a lesson does not decode tens of megabytes again. Throws
    // ErreurPlanisphere when it cannot be loaded (and tries again next time).
    std::shared_ptr<const QImage> Planisphere();

    QWidget *Parent;
    QWidget *PanelFond;
    QWidget *PanelMobile;
    QLabel *Etiquette;
    QTabBar *Header;
    // Along the bottom of the visible area, the strip's scroll bar; along its right side, the active
    // sheet's. Each is shown only while there is something to scroll to.
    QScrollBar *BarreH;
    QScrollBar *BarreV;
    std::vector<std::unique_ptr<TScrollFeuille>> LesFeuilles;

    DonneesKyx &Donnees;
    QLabel *PanInfos;

    // Frees the sheets removed since the last call (done by the event loop after each removal).
    void LibereFeuillesRetirees();

    // The scroll bars made to match the strip and the active sheet (shown, hidden, ranges and places).
    void SynchroniseBarres();

    // Each tab named after its page (a short title, numbered when another page bears it), and the titles of
    // pages that bear the same one numbered; done at every change of page, and by the owner after it titled
    // a page.
    void NommeOnglets();

    void SectionClick(int Section);
    void HeaderMouseMove(QPoint Position);
    void HeaderMouseLeave();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void DistingueTitres();
    void Signale();
    void SynchroniseOnglet();
    // Header, strip and scroll bars placed in the visible area.
    void PlaceZone();
    int HauteurBande() const;

    TScrollFeuille *FLaFeuilleActive = nullptr;
    std::shared_ptr<const QImage> planisphere_;
    std::vector<std::unique_ptr<TScrollFeuille>> aLiberer_;
    bool synchronisation_ = false;
    bool zoneAAnnoncer_ = false;
};

// "Gamète 2 (X)", "Caryotype de femme 2 (Homo sapiens)", "Mâle 2": the title of the N-th page that bears it.
QString TitreNumerote(const QString &Titre, int N);
// What the tab of each page shows, in order: "Mâle", "Gamète 2 (X)", "Zygote", the species, or a short title.
QStringList TitresOnglets(const TScrollSupport &Support);

} // namespace caryo
