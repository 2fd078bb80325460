#pragma once
// TFeuilleMeiose: the page of a meiosis or of a segregation. From the top: its title, then for a meiosis
// the row « Méiose I » of the parent's bivalents with their chiasmata beside the key of the bands, the two
// cells after the first division, the row « Méiose II » of the four cells, and the gametes, each a small
// karyotype titled with its formula (after a segregation, every gamete kind with its mode and balance).
// Cells and gametes are compact blocks of a few rows of chromosomes, so that those of one step stand side
// by side, to be compared at a glance (two by two when the page cannot hold four). Every drawing is a mobile
// that goes back to its place when let go; a gamete let go on another gamete, of this page or of another,
// makes their zygote, and opens as a karyotype page of its own with a double click or its context menu.
#include "biology/meiosis.h"
#include "sheets/scroll_feuille.h"

#include <QString>
#include <algorithm>
#include <memory>
#include <vector>

class QAction;
class QMenu;

namespace caryo {

class TCaryotype;
class TFeuilleCaryotype;
class TLegendeBandes;
class TSchGroupe;

// What a meiosis page shows, shared with the pages made from its gametes (opened or fused), so that its
// gametes and recombinant chromatids live as long as any of them: the parent as it was derived or copied,
// the engine's result, and what the parent's page kept alive itself.
struct MeioseDeLaPage
{
    std::vector<std::shared_ptr<const void>> Gardes;
    std::unique_ptr<TCaryotype> Parent;
    ResultatMeiose Resultat;
    ~MeioseDeLaPage();
};

// A karyotype that shares the chromosomes of another, its name and formula, without the drawings that
// show the other.
std::unique_ptr<TCaryotype> CopieCaryotype(const TCaryotype &Caryotype);

// A haploid karyotype that can be fused with a gamete: a gamete of the engine, a gamete page.
bool EstGamete(const TCaryotype &Caryotype);

// The zygote of two gametes (FusionCaryotypes) opened as a new karyotype page of Support, which keeps alive
// what both gametes' pages kept.
TFeuilleCaryotype *OuvreZygote(TScrollSupport &Support, const TCaryotype &Premier,
                               const std::vector<std::shared_ptr<const void>> &GardesPremier,
                               const TCaryotype &Second,
                               const std::vector<std::shared_ptr<const void>> &GardesSecond);

class TFeuilleMeiose : public TScrollFeuille
{
public:
    explicit TFeuilleMeiose(TScrollSupport *Support);
    ~TFeuilleMeiose() override;

    // The width the rows keep within (image pixels), taken from the visible area at each display, so that
    // the page scrolls down rather than sideways on a 1024 × 768 projector as on a wider screen; bounded so
    // that a narrow area still holds two gametes side by side and a very wide one keeps the rows together.
    static constexpr int LargeurMin = 720;
    static constexpr int LargeurMax = 1360;
    static int LargeurPourLaZone(int Zone) { return std::clamp(Zone, LargeurMin, LargeurMax); }
    int LargeurMise() const { return largeurMise_; }

    // Shows Donnees, its result valid: a segregation's gametes alone, or a meiosis with its divisions.
    // Precision is the line under the title (the non-disjunction, the seed).
    void Montre(std::shared_ptr<MeioseDeLaPage> Donnees, const QString &Precision, bool Segregation);
    bool EstSegregation() const { return segregation_; }
    const std::shared_ptr<MeioseDeLaPage> &Donnees() const { return donnees_; }
    // The lines over the drawings: the title, then the precision.
    const QString &Precision() const { return precision_; }

    void Afficher() override;

    // The mobiles of the gametes, in the result's order.
    std::vector<TDessinIndep *> MobilesGametes() const;
    // The gamete drawn at a point of the image (image pixels), Sauf excepted; null when none.
    TDessinIndep *GameteAuPoint(QPoint Point, const TDessinIndep *Sauf = nullptr) const;
    static const TSchGroupe *Groupe(const TDessinIndep *Mobile);

    // The gamete opened as an ordinary karyotype page, which keeps this page's meiosis alive.
    TFeuilleCaryotype *OuvreGamete(std::size_t Numero);

    // The context menu of a gamete: « Ouvrir le gamète dans une page ».
    QMenu *MenuGamete = nullptr;
    QAction *MOuvrirGamete = nullptr;

protected:
    // A gamete let go on another makes their zygote; every drawing goes back to its place.
    bool MobilePose(TDessinIndep *Mobile, QPoint AuPoint) override;

private:
    void Place(TObjKyx *Dessin, Real X, Real Y);
    // Drawings laid in rows from Y within LargeurMise(), as many per row as fit, the rows evened out; the
    // bottom of the last row.
    Real PlaceEnRangees(const std::vector<TObjKyx *> &Dessins, Real Y);
    TSchGroupe *NouveauGroupe();
    TSchGroupe *Etiquette(const QString &Texte);
    // From Y: the bivalents beside the key of the bands, whose bottom is BasLegende, then the cells.
    void ConstruitMeiose(Real &Y, Real Echelle, Real BasLegende);
    void ConstruitGametes(Real &Y, Real Echelle);
    Real EchelleCommune() const;
    // Each group's drawings in as few rows as let the groups stand side by side in one row of the page
    // (four at most), or else two by two: the cells of a division, the gametes, compared at a glance.
    void DisposeEnBlocs(const std::vector<TSchGroupe *> &Groupes) const;

    std::shared_ptr<MeioseDeLaPage> donnees_;
    QString precision_;
    bool segregation_ = false;
    // The drawings the mobiles show, and where each stands; they live until the next display.
    std::vector<std::unique_ptr<TObjKyx>> dessins_;
    std::unique_ptr<TLegendeBandes> legende_;
    std::vector<TFloatPoint> places_;
    int largeurMise_ = LargeurMin;
    Real largeurLegende_ = 0;
    std::size_t gameteDuMenu_ = 0;
};

} // namespace caryo
