#pragma once
// TFeuilleCaryotype: the sheet that shows one karyotype, as banded ideograms (one mobile per chromosome,
// in one row or in rows as wide as the window) or as the genetic maps of its chromosomes painted on the
// background. Its menus derive new karyotypes (gametes, male, female, individual) into new sheets, choose
// chromatids, layout, colours and sizes, the key of the band colours, the reference chromosome of the
// maps, and open a dot plot. It also serves as the comparison page.
#include "drawing/types2d.h"
#include "sheets/formula_line.h"
#include "sheets/scroll_feuille.h"

#include <QString>
#include <memory>
#include <vector>

class QAction;
class QActionGroup;
class QLabel;

namespace caryo {

struct BandesLues;
struct Caryogramme;
struct CartesLues;
struct OptionsRangees;

class TCaryotype;
class TChromosome;
class TSchCaryotype;
class TSchChromosome;
class TCarteCaryotype;
class TEtiquetteRangee;
class TLegendeBandes;
class ExerciceClassement;
class ExerciceFormule;
class LigneExerciceFormule;
class TBitmap32;
class TCalquePeint;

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
    // "Disposition": "en une ligne" (the row of every chromosome) or "en rangées"; "Légende des bandes".
    QMenu *MDisposition = nullptr;
    QAction *MUneLigne = nullptr, *MRangees = nullptr;
    QAction *MLegende = nullptr;

    TRepCaryo TypeRep() const { return FTypeRep; }
    void SetTypeRep(TRepCaryo Value);
    void AjusteMenus();
    void Afficher() override;
    // Over the maps, the loci under the pointer; over a chromosome, its band.
    QString TexteAuPoint(QPoint Point, TCustomLayer *Layer) override;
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
    // Shows a karyotype that this page alone holds (derived, fused, made from a formula): the page owns it,
    // takes its name as title and counts as made during the session.
    void PrendCaryotype(std::unique_ptr<TCaryotype> MonCaryotype);
    void AjouteChromosome(TChromosome *ChromoSup, int N);
    // Keeps alive, as long as this page, what its karyotype's chromosomes belong to when neither the store
    // nor the page owns them (a meiosis whose gametes it shows or was made from); the pages derived from it
    // keep the same.
    void Garde(std::shared_ptr<const void> Proprietaire);
    const std::vector<std::shared_ptr<const void>> &Gardes() const { return gardes_; }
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

    // The classification exercise: "Exercice de classement" starts it; while it runs, "Vérifier",
    // "Solution" and "Recommencer" are offered and a chromosome let go takes the place it is dropped on.
    QAction *MExercice = nullptr, *MVerifier = nullptr, *MSolution = nullptr, *MRecommencer = nullptr;
    void ExerciceClick();
    void VerifierClick();
    void SolutionClick();
    void RecommencerClick();
    // The running exercise, or null.
    const ExerciceClassement *Exercice() const { return exercice_.get(); }
    // The answer key: the classified karyotype with its names, drawn as the karyotype's picture is drawn
    // with this sheet's chromatids and layout.
    std::unique_ptr<TBitmap32> BitmapCorrection() const;
    // During an exercise the sheet's picture is a worksheet: a title and a line for the student's name and
    // the date over the chromosomes to cut out (no group letter) and, in rows, the empty places of the
    // karyogram to paste them into; over the drawings as they stand, without the formula and with a line
    // to write it on, while the student writes the formula.
    ImageFeuille Image() const override;
    // Where the sheet's own top-left corner stands in that picture; none outside an exercise.
    QPoint DecalageFiche() const;
    // The line over the sheet that tells the student what to do, shown during the exercise alone.
    const QLabel *Consigne() const { return consigne_; }

    // The formula exercise, on a page that has a formula while no classification runs: "Exercice : écrire
    // la formule" hides the formula and shows over the sheet a line where the student writes it;
    // "Vérifier", "Solution" and "Recommencer" serve either exercise, "Terminer" ends this one.
    QAction *MExerciceFormule = nullptr, *MTerminer = nullptr;
    void ExerciceFormuleClick();
    void TerminerClick();
    // The running formula exercise, or null; its line over the sheet, null until it first shows.
    const ExerciceFormule *ExerciceDeFormule() const { return exerciceFormule_.get(); }
    LigneExerciceFormule *LigneDeFormule() const { return ligneFormule_; }

    // The ideograms stand in rows as wide as the visible part of the sheet: the display follows the
    // window's width.
    bool EnRangees() const;
    // The width the rows keep within: the sheet's visible width, in the image's pixels at the zoom.
    int LargeurRangees() const;
    // In rows, the largest zoom at which the rows wrapped to the window all show.
    double ZoomAjuste(int Largeur, int Hauteur) const override;
    // In rows, the rows are laid out again for the width the zoom gives them.
    bool SuitLeZoom() const override;

    // The karyotype's formula ("46,XY", "47,XY,+21") written under its drawings, at the left margin, under
    // the last row and clear of the key of the bands: in the sheet's picture, thus in every output. None on
    // a comparison page, on the maps, nor during an exercise (a trisomy's formula names the extra
    // chromosome). Read off the karyotype at each display, so that it follows the chromosomes.
    LigneFormule Formule() const;

protected:
    // The maps painted again on the background; the ideograms are the mobiles, over white.
    void AjouteFond(ImageFeuille &Image) const override;
    // The frames of a checked exercise.
    void AjouteDessus(ImageFeuille &Image) const override;
    bool MobilePose(TDessinIndep *Mobile, QPoint AuPoint) override;
    // The formula's line, which framing keeps inside the sheet.
    QSize EtendueFond() const override;

private:
    void ConstruitMenus();
    // The chromosome mobiles laid out in rows, with the labels of their groups; the step is the widest
    // drawing's.
    void PlaceEnRangees(int Pas);
    // The rows' places within Largeur (image pixels), the standard rows joined or not, and the extent of
    // the sheet laid out so, the key included (image pixels, margins included).
    Caryogramme DisposeRangees(int Largeur, int Pas, bool Joindre) const;
    QSize EtendueRangees(int Largeur, int Pas, bool Joindre) const;
    int PasDesRangees() const;
    // The key's corner: right of the drawings when it fits in Largeur, under them otherwise.
    QPoint PlaceDeLaLegende(int Droite, int Bas, int LargeurLegende, int Largeur) const;
    // The image pixels a width of the screen covers at a zoom.
    static int LargeurRangeesA(int LargeurEcran, double Zoom);
    // The rows' layout at the sheet's margins within Largeur (image pixels), for drawings Pas wide.
    OptionsRangees OptionsDesRangees(int Largeur, int Pas) const;
    // The key of the band colours as a mobile, right of the drawings when it fits in the visible width,
    // under them otherwise.
    void PlaceLegende();
    // The karyotype this page made (derived, fused, or gathered for comparison): it exists for this page
    // alone and goes with it, so that a long lesson of pages derived and closed does not keep growing.
    std::unique_ptr<TCaryotype> caryotypePropre_;
    // What Garde keeps; the destructor frees the drawings and the karyotype before it.
    std::vector<std::shared_ptr<const void>> gardes_;
    // The sheet's karyotype drawing, or null (removing its last chromosome frees it).
    TSchCaryotype *Schema() const { return SchemaCaryotype.get(); }

    // The drawings of the mobiles that are no chromosome: they live until the next display.
    std::vector<std::unique_ptr<TEtiquetteRangee>> etiquettes_;
    std::unique_ptr<TLegendeBandes> legende_;
    // Refers to the karyotype drawing, declared above it: it goes first.
    std::unique_ptr<ExerciceClassement> exercice_;

    void ConstruitMenusExercice();
    void AjusteMenusExercice();
    // The places of the exercise's chromosomes, as the mobiles fill them.
    std::vector<QRect> PlacesExercice() const;
    // The frames of a checked exercise shown over the mobiles, in a layer that goes with them.
    void PeintVerification();
    TCalquePeint *calqueVerification_ = nullptr;
    // What the pointer names during the exercise: a chromosome only as one to classify.
    QString TexteAuPointExercice(QPoint Point, TCustomLayer *Layer);
    // A line over the sheet (the instructions, the formula's field) kept in sight as the strip scrolls, then
    // shown or hidden with the image moved under it; false when it already was as asked.
    void SuitLesDeplacementsDe(QWidget *Ligne, void (TFeuilleCaryotype::*Place)());
    bool BasculeLigne(QWidget *Ligne, bool Montree, void (TFeuilleCaryotype::*Place)());
    // The line of instructions shown or hidden as the exercise runs, the image moved under it.
    void MontreConsigne();
    void PlaceConsigne();
    QLabel *consigne_ = nullptr;
    // Announces a change of what the window offers for this sheet, as a change of sheet.
    void AnnonceChangement();

    bool MontreFormule() const;
    // A line of Texte where the formula goes: under the mobiles where they stand, clear of the key.
    LigneFormule LigneSousLesDessins(std::string Texte) const;
    // The formula's line under drawings that end at Bas, below the key when the key stands there.
    LigneFormule FormuleSous(std::string Texte, int Bas, const QRect &Legende) const;
    // The formula shown over the sheet in a layer that goes with the mobiles; in one row the sheet grows to
    // hold it.
    void PeintFormule();
    // The bottom of these drawings, sized, laid out as this sheet lays its own out: where the formula goes
    // under the answer key.
    int BasDesDessins(const TSchCaryotype &Dessins) const;
    std::string formule_;
    TCalquePeint *calqueFormule_ = nullptr;

    std::unique_ptr<ExerciceFormule> exerciceFormule_;
    LigneExerciceFormule *ligneFormule_ = nullptr;
    void ConstruitMenusExerciceFormule();
    void AjusteMenusExerciceFormule();
    void VerifierFormuleClick();
    void SolutionFormuleClick();
    void RecommencerFormuleClick();
    // The formula is hidden while the student writes it, until the solution is shown.
    bool FormuleCachee() const;
    void MontreLigneFormule();
    void PlaceLigneFormule();
    // The worksheet: the head of the classification's, the drawings, and a dotted line where the formula
    // goes.
    ImageFeuille FicheFormule() const;
};

} // namespace caryo
