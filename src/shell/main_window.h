#pragma once
// TFPrinc: the single main window — the tool bar of picture buttons on the left, the sheets and their tabs,
// the status line, the main menu with the active sheet's menus appended, and the commands.
#include "biology/meiosis.h"
#include "shell/application_state.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QAction;
class QKeySequence;
class QLabel;
class QMenu;
class QToolButton;

namespace caryo {

class TCaryotype;
class TDessinIndep;
class TFeuilleCaryotype;
class TFeuilleMeiose;
struct MeioseDeLaPage;
class TScrollFeuille;
class TFgestimp;

class TFPrinc : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFPrinc(QWidget *parent = nullptr);
    ~TFPrinc() override;

    EtatKyx Etat;

    // Status line.
    QWidget *PBas;
    QLabel *PInfos;
    QLabel *PanelPos;
    // What to do, shown over the sheet area while no sheet is open.
    QLabel *Invite;
    // Tool bar and its splitter (the left limit of the sheet area for drops).
    QWidget *ScrollBoxMenu;
    QWidget *Splitter;
    QToolButton *BComp, *BDessin, *BPoubelle, *BClasser, *Bfemelle, *Bmale, *BIndividu, *Bgametes,
        *Bfusionner, *BCadrer;

    // Main menu; "Exemples" lists the sample documents installed with the program, and its sub-menu
    // "Caryotypes anormaux" those of their "anomalies" folder.
    QMenu *MFichier, *MExemples, *MEnregistrer, *MImporter, *MEdition, *MFusionnerPages, *PopupMFusionner;
    QMenu *MExemplesAnormaux;
    // « Nouveau caryotype d'après une formule… »: the karyotypes a formula gives on an open species.
    QAction *MNouveauCaryotype;
    QAction *MOuvrir, *MEnrCaryo, *MEnrIndiv, *MEnregistrerImage, *MImprimer, *MImprimerCorrection,
        *MOuvrirCarte, *MOuvrirSchema, *MOvrirGeo, *MFermer, *MCopier, *MFermerP;
    // « Gamètes », in the bar while the active page is a karyotype page that offers gametes (as Bgametes,
    // whose drop-down it is too): « Méiose… » and « Ségrégation… », the latter while the karyotype carries
    // a balanced translocation.
    QMenu *MGametes;
    QAction *MMeiose, *MSegregation;
    // "Zoom", placed at the top of the active sheet's "Affichage" menu; its shortcuts work on any sheet.
    QMenu *MZoom;
    QAction *MAgrandir, *MReduire, *MTailleReelle, *MAjusterFenetre;

    // Reaction to a change of active sheet: its menus, buttons and the fusion menu.
    void FeuilleChange();
    void AjusterBoutons();
    void AjusteMenuFusionPages();
    // The buttons the active page's kind can offer, each in its slot from the top: one shown or hidden
    // never moves the others, so a second click lands where the first did.
    std::vector<QAbstractButton *> EmplacementsBoutons() const;
    void PlaceBoutons();
    bool EstSurBouton(const QWidget *LeBouton, int X, int Y) const;
    // The pointer text of the active sheet, the panel widened to hold it.
    void MontrePosition(const QString &Texte);
    // The pointer moved over a sheet's drawing to (X, Y), image pixels: its text in the status line, and
    // what it names also beside the pointer while no button is held.
    void MontrePointeur(TScrollFeuille *Feuille, Qt::MouseButtons Boutons, int X, int Y);
    // A drawing dragged out of a sheet and dropped at (X, Y) in the window's client coordinates.
    void RecoitMobile(int X, int Y, TDessinIndep *Mobile);

    // "Exemples" filled again with the documents of the first of these folders that holds any (the program's
    // own at start), "Caryotypes anormaux" with those of its "anomalies" folder, named after their title.
    void ListeExemples(const QStringList &Dossiers);

    // Commands.
    void MOuvrirClick();
    // Opens a document as "Ouvrir" does once the file is chosen (also used for the command line).
    void OuvreDocument(const QString &NomFichier);
    void MEnrCaryoClick();
    void MEnrIndivClick();
    void MEnregistrerImageClick();
    // Writes the active sheet's picture as PNG or JPEG after the name's extension; Type, the chosen filter
    // ("png" or "jpeg"), decides for a name without a known one.
    bool EnregistreImage(const QString &NomFichier, const QString &Type);
    void MImprimerClick();
    // Prints the answer key of the active sheet's exercise: the classified karyotype with its names.
    void MImprimerCorrectionClick();
    void MNouveauCaryotypeClick();
    // Opens one page per cell line of the formula, which holds on the species karyotype: each page owns its
    // karyotype, classified (in the rows of the karyogram for a human one); the rearranged chromosomes are
    // kept for the run. The pages opened, in the formula's order.
    std::vector<TFeuilleCaryotype *> OuvreCaryotypesDeFormule(const TCaryotype &Espece,
                                                              const std::string &Formule);
    void MOuvrirCarteClick();
    void MOuvrirSchemaClick();
    // The two imports once their file is chosen.
    void ImporteCarte(const QString &NomFichier);
    void ImporteSchema(const QString &NomFichier);
    void MOvrirGeoClick();
    void MCopierClick();
    void FusionPage(int I);
    void MFermerPClick();
    void FermerP();
    void BCompClick();
    void BDessinClick();
    void BClasserClick();
    void BfemelleClick();
    void BmaleClick();
    void BIndividuClick();
    void BgametesClick();
    // Runs the active karyotype sheet's "Caryotype" entry of that tag when it is offered, then restacks.
    void DeriveParBouton(int Tag);
    void BfusionnerClick();
    void MMeioseClick();
    void MSegregationClick();
    // A page for the engine's result, made active.
    TFeuilleMeiose *MontreMeiose(std::shared_ptr<MeioseDeLaPage> Donnees, const QString &Titre,
                                 const QString &Precision, bool Segregation);
    // The page of a meiosis of Parent (an individual's karyotype) or of its segregation; errors reported in
    // a message box, no page then. Gardes: what the parent's page keeps alive.
    TFeuilleMeiose *OuvreMeiose(std::unique_ptr<TCaryotype> Parent, const OptionsMeiose &Options,
                                const std::vector<std::shared_ptr<const void>> &Gardes);
    TFeuilleMeiose *OuvreSegregation(std::unique_ptr<TCaryotype> Parent,
                                     const std::vector<std::shared_ptr<const void>> &Gardes);
    void BCadrerClick();

    // The print layout dialog, made at the first print and kept for the run; null before.
    TFgestimp *DialogueImpression() const { return fgestimp_.get(); }
    TFgestimp &AssureDialogueImpression();

    // Shows an error's message in a message box; the program goes on.
    void SignaleErreur(const QString &Message);
    // Runs a command, reporting any failure through SignaleErreur.
    void Protege(const std::function<void()> &commande);

    // True when a page made during the session from others is open (Derivee): quitting asks first.
    bool PagesDerivees() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Closing the window ends the program: with derived pages open, only once the user confirmed.
    void closeEvent(QCloseEvent *event) override;
    // The active sheet framed again on the visible area (a new size of the window or of the area).
    void RecadreFeuilleActive();

private:
    QToolButton *CreeBouton(const QString &Nom, const QString &Bulle);
    // The hint of a tool button, naming its key.
    static QString BulleAvecRaccourci(const QString &Bulle, const QKeySequence &Raccourci);
    void ConstruitMenus();
    void ConstruitMenuZoom();
    void ConstruitMenuGametes();
    // The « Gamètes » menu shown, and its entries enabled, as the active page allows.
    void AjusteMenuGametes();
    // The gamete of a meiosis or segregation page, or the haploid karyotype of a karyotype page, at a point
    // of the window's client area; null elsewhere. Gardes receives what its page keeps alive.
    const TCaryotype *GameteEn(int X, int Y, std::vector<std::shared_ptr<const void>> &Gardes) const;
    // The zoom menu moved to the active sheet's display menu.
    void PlaceMenuZoom();
    void Zoome(void (TScrollFeuille::*Action)());
    void RetireMenusFeuille();
    void PlaceInvite();
    // Another page shown: the former one's position text goes, the new one's drawing hides the text beside
    // the pointer when the pointer leaves it.
    void SuitPagePointee(TScrollFeuille *Feuille);

    bool AInitialiser = false;
    // The sheet menus currently shown in the menu bar, in the order Affichage, Outils, Informations,
    // Annotations; they belong to their sheet and leave the bar when it is freed.
    QPointer<QMenu> menusFeuille_[4];
    QPointer<QMenu> menuAvecZoom_;
    QAction *separateurZoom_ = nullptr;
    const TScrollFeuille *pagePointee_ = nullptr;
    QObject *finDuPointeur_ = nullptr;
    std::unique_ptr<TFgestimp> fgestimp_;
    // The species and the formula of the last « Nouveau caryotype d'après une formule… », offered again.
    const TCaryotype *derniereEspece_ = nullptr;
    QString derniereFormule_;
};

} // namespace caryo
