/*
 * Builds the main window, with its column of tool buttons, sheet area, status line and menus, and
 * keeps the active sheet fitted to the room it has. The button clicks and menu commands run
 * through Protege, which turns a standard exception into a message. Construction follows an order:
 * the sheet support first, then the button faces, then the menus, and last the buttons' keys and
 * tips, which need both. New window sizes and scroll bar changes meet in RecadreFeuilleActive. The
 * destructor takes the sheets down before the menus they may stand in.
 */
#include "shell/main_window.h"

#include "drawing/bitmap32.h"
#include "printing/print_dialog.h"
#include "sheets/feuille_carte_geo.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/scroll_feuille.h"
#include "sheets/scroll_support.h"
#include "shell/button_faces.h"
#include "shell/file_drop.h"
#include "shell/form_message.h"
#include "shell/mnemonics.h"
#include "shell/sample_documents.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QShortcut>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace caryo {

// Stacks the buttons in the order given, from 4 down with a gap of 2, and leaves their horizontal
// place alone. Buttons 40 high land at 4, 46 and 88. A hidden button in the list takes its room
// too, so the caller passes just those that should have a place.
void ReajusteBoutons(const std::vector<QAbstractButton *> &Emplacements)
{
    int haut = 4;
    for (QAbstractButton *bouton : Emplacements) {
        bouton->move(bouton->x(), haut);
        haut += bouton->height() + 2;
    }
}

TFPrinc::TFPrinc(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Schéma de caryotype"));
    resize(766, 487);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    auto *colonne = new QVBoxLayout(client);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    auto *rangee = new QHBoxLayout;
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(0);
    colonne->addLayout(rangee, 1);

    ScrollBoxMenu = new QWidget(client);
    ScrollBoxMenu->setObjectName(QStringLiteral("ScrollBoxMenu"));
    ScrollBoxMenu->setFixedWidth(56);
    rangee->addWidget(ScrollBoxMenu);
    // Never shown, the splitter only marks the left limit of the sheet area for drops.
    Splitter = new QWidget(client);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    // Placed by hand, outside the layouts, at the 56 pixels of ScrollBoxMenu's width. If one
    // changes, the other must follow.
    Splitter->setGeometry(56, 0, 5, 487);
    Splitter->hide();

    PBas = new QWidget(client);
    PBas->setObjectName(QStringLiteral("PBas"));
    PBas->setFixedHeight(17);
    auto *bas = new QHBoxLayout(PBas);
    bas->setContentsMargins(2, 0, 2, 0);
    bas->setSpacing(2);
    QFont petite = PBas->font();
    // A size in pixels rather than points, to fit the fixed height of the line.
    petite.setPixelSize(11);
    PInfos = new QLabel(PBas);
    PInfos->setObjectName(QStringLiteral("PInfos"));
    PInfos->setFont(petite);
    PInfos->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanelPos = new QLabel(PBas);
    PanelPos->setObjectName(QStringLiteral("PanelPos"));
    PanelPos->setFont(petite);
    PanelPos->setFixedWidth(173);
    PanelPos->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bas->addWidget(PInfos, 1);
    bas->addWidget(PanelPos);
    colonne->addWidget(PBas);

    // resizeEvent leaves the sheets alone until this is set and the support made below exists.
    AInitialiser = true;
    Etat.PanInfos = PInfos;
    // Takes PInfos, so the status line has to be built before it.
    Etat.MonScrollSupport = new TScrollSupport(client, Etat.Donnees, PInfos);
    rangee->addWidget(Etat.MonScrollSupport->PanelFond, 1);
    // Both callbacks hold this window. The destructor deletes the support while the window's own
    // members still exist, so they do not outlast it.
    Etat.MonScrollSupport->OnFeuilleChange = [this](TScrollSupport *) { FeuilleChange(); };
    // A scroll bar that comes or goes changes the visible area as a new window size does.
    Etat.MonScrollSupport->OnZoneChange = [this] { RecadreFeuilleActive(); };

    Invite = new QLabel(
        QStringLiteral("Ouvrez un document : Fichier > Ouvrir (Ctrl+O), ou déposez un fichier ici"),
        Etat.MonScrollSupport->PanelFond);
    Invite->setObjectName(QStringLiteral("Invite"));
    Invite->setAlignment(Qt::AlignCenter);
    Invite->setWordWrap(true);
    QFont grande = Invite->font();
    grande.setPixelSize(18);
    Invite->setFont(grande);
    Invite->setStyleSheet(QStringLiteral("color: #606060;"));
    // A file dropped on the hint goes to the window behind it.
    Invite->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The hint is in no layout, so it has to follow the panel's size through eventFilter.
    Etat.MonScrollSupport->PanelFond->installEventFilter(this);
    PlaceInvite();

    // CreeBouton leaves every button hidden and in the same place; ReajusteBoutons spreads out
    // those it is given.
    BComp = CreeBouton(QStringLiteral("BComp"), QStringLiteral("Comparer"));
    BComp->setText(QStringLiteral("Comp"));
    QFont noire(QStringLiteral("Arial Black"));
    noire.setPixelSize(13);
    noire.setBold(true);
    BComp->setFont(noire);
    BDessin = CreeBouton(QStringLiteral("BDessin"), QStringLiteral("Dessin"));
    BDessin->setText(QStringLiteral("D"));
    // The font is changed for the next button alone: BComp holds its own copy, at 13.
    noire.setPixelSize(21);
    BDessin->setFont(noire);
    BPoubelle = CreeBouton(QStringLiteral("BPoubelle"), QStringLiteral("Poubelle"));
    BPoubelle->setIcon(FacePoubelle());
    BClasser = CreeBouton(QStringLiteral("BClasser"), QStringLiteral("Classer"));
    BClasser->setIcon(FaceClasser());
    Bfemelle = CreeBouton(QStringLiteral("Bfemelle"), QStringLiteral("Femelle"));
    Bfemelle->setIcon(FaceFemelle());
    Bmale = CreeBouton(QStringLiteral("Bmale"), QStringLiteral("Mâle"));
    Bmale->setIcon(FaceMale());
    BIndividu = CreeBouton(QStringLiteral("BIndividu"), QStringLiteral("Individu"));
    BIndividu->setText(QStringLiteral("Indiv"));
    QFont etroite(QStringLiteral("Arial Narrow"));
    etroite.setPixelSize(16);
    etroite.setBold(true);
    etroite.setStretch(QFont::Condensed);
    BIndividu->setFont(etroite);
    Bgametes = CreeBouton(QStringLiteral("Bgametes"), QStringLiteral("Gamètes"));
    Bgametes->setIcon(FaceGametes());
    Bfusionner = CreeBouton(QStringLiteral("Bfusionner"), QStringLiteral("Fusionner"));
    Bfusionner->setIcon(FaceFusionner());
    BCadrer = CreeBouton(QStringLiteral("BCadrer"), QStringLiteral("Cadrer"));
    BCadrer->setIcon(FaceCadrer());
    // The state holds plain pointers; the buttons belong to ScrollBoxMenu, their parent.
    Etat.LesBoutons = {BComp, BDessin,   BPoubelle, BClasser,   Bfemelle,
                       Bmale, BIndividu, Bgametes,  Bfusionner, BCadrer};

    // Each click goes through Protege because an exception must not pass through Qt's event loop.
    connect(BComp, &QToolButton::clicked, this, [this] { Protege([this] { BCompClick(); }); });
    connect(BDessin, &QToolButton::clicked, this, [this] { Protege([this] { BDessinClick(); }); });
    connect(BPoubelle, &QToolButton::clicked, this, [this] { Protege([this] { MFermerPClick(); }); });
    connect(BClasser, &QToolButton::clicked, this, [this] { Protege([this] { BClasserClick(); }); });
    connect(Bfemelle, &QToolButton::clicked, this, [this] { Protege([this] { BfemelleClick(); }); });
    connect(Bmale, &QToolButton::clicked, this, [this] { Protege([this] { BmaleClick(); }); });
    connect(BIndividu, &QToolButton::clicked, this, [this] { Protege([this] { BIndividuClick(); }); });
    connect(Bgametes, &QToolButton::clicked, this, [this] { Protege([this] { BgametesClick(); }); });
    connect(Bfusionner, &QToolButton::clicked, this, [this] { Protege([this] { BfusionnerClick(); }); });
    connect(BCadrer, &QToolButton::clicked, this, [this] { Protege([this] { BCadrerClick(); }); });

    // Built before the tips below, which read the key of MFermerP.
    ConstruitMenus();
    ConstruitMenuGametes();
    // The keys go on once the faces are (a caption given to a button replaces its key). The dustbin does what
    // "Fermer la page" does and takes its key: set on both, the key would be ambiguous and do nothing.
    const std::pair<QToolButton *, QKeySequence> touches[] = {
        {BComp, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
        {BDessin, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)},
        {BPoubelle, {}},
        {BClasser, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K)},
        {Bfemelle, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)},
        {Bmale, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M)},
        {BIndividu, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I)},
        {Bgametes, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G)},
        {Bfusionner, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U)},
        {BCadrer, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)},
    };
    for (const auto &[bouton, touche] : touches) {
        bouton->setShortcut(touche);
        // With the key in brackets after the name, "Comparer" becomes "Comparer (Ctrl+Shift+C)"
        // where the platform writes keys that way. The empty key of the dustbin leaves its tip
        // unchanged.
        bouton->setToolTip(BulleAvecRaccourci(bouton->toolTip(), touche));
    }
    // The dustbin has no key of its own, so its tip shows the one of the menu entry that does the
    // same.
    BPoubelle->setToolTip(BulleAvecRaccourci(BPoubelle->toolTip(), MFermerP->shortcut()));
    // The window is its parent and deletes it, so no pointer is kept.
    new DepotFichiers(*this);
}

TFPrinc::~TFPrinc()
{
    // Released first, while the sheets still exist.
    fgestimp_.reset();
    // Taken off before the panel goes, so that its last events do not come back to a window being
    // destroyed.
    Etat.MonScrollSupport->PanelFond->removeEventFilter(this);
    // The sheets go first: their menus may stand in the menu bar.
    delete Etat.MonScrollSupport;
    // eventFilter, resizeEvent and RecadreFeuilleActive test this pointer, so it must not keep the
    // address of a deleted object.
    Etat.MonScrollSupport = nullptr;
}

QString TFPrinc::BulleAvecRaccourci(const QString &Bulle, const QKeySequence &Raccourci)
{
    if (Raccourci.isEmpty())
        return Bulle;
    return tr("%1 (%2)").arg(Bulle, Raccourci.toString(QKeySequence::NativeText));
}

// Makes a button 42 x 40 inside the column, hidden until it is wanted. The icon size equals the
// canvas the faces are drawn on, so they are not stretched. The key is set later, since giving a
// text to a button would replace it.
QToolButton *TFPrinc::CreeBouton(const QString &Nom, const QString &Bulle)
{
    auto *bouton = new QToolButton(ScrollBoxMenu);
    bouton->setObjectName(Nom);
    bouton->setToolTip(Bulle);
    bouton->setGeometry(4, 4, 42, 40);
    bouton->setIconSize(QSize(32, 32));
    bouton->setAutoRaise(false);
    bouton->hide();
    return bouton;
}

void TFPrinc::ConstruitMenus()
{
    // Adds an entry and ties it to a member function. The type of action is left open because the
    // functions do not all return the same: close gives a bool. It is captured by value, as it
    // runs long after this lambda has returned.
    auto commande = [this](QMenu *menu, const QString &titre, auto action) {
        QAction *a = menu->addAction(titre);
        connect(a, &QAction::triggered, this,
                [this, action] { Protege([this, action] { (this->*action)(); }); });
        return a;
    };

    MFichier = menuBar()->addMenu(QStringLiteral("&Fichier"));
    MOuvrir = commande(MFichier, QStringLiteral("&Ouvrir"), &TFPrinc::MOuvrirClick);
    MOuvrir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    MExemples = MFichier->addMenu(QStringLiteral("E&xemples"));
    // MExemples is its parent but does not show it yet: ListeExemples adds it when there are
    // documents to put in it.
    MExemplesAnormaux = new QMenu(tr("Caryotypes anormaux"), MExemples);
    MExemplesAnormaux->menuAction()->setObjectName(QStringLiteral("MExemplesAnormaux"));
    // Each document is read for its title the first time the sub-menu opens, not at every start.
    connect(MExemplesAnormaux, &QMenu::aboutToShow, this, [this] {
        // An empty text marks a title not read yet. An entry whose title comes back empty is tried
        // again at the next opening.
        for (QAction *entree : MExemplesAnormaux->actions())
            if (entree->text().isEmpty())
                entree->setText(TitreDocument(entree->data().toString()));
    });
    // Comes after the sub-menu is made, because the list fills it.
    ListeExemples(DossiersExemples());
    MNouveauCaryotype =
        commande(MFichier, tr("Nouveau caryotype d'après une &formule…"), &TFPrinc::MNouveauCaryotypeClick);
    MNouveauCaryotype->setObjectName(QStringLiteral("MNouveauCaryotype"));
    MEnregistrer = MFichier->addMenu(QStringLiteral("E&nregistrer"));
    // A sub-menu's line in its parent is its menuAction, so that is what gets hidden, not the menu
    // itself.
    MEnregistrer->menuAction()->setVisible(false);
    MEnrCaryo = commande(MEnregistrer, QStringLiteral("le &Caryotype"), &TFPrinc::MEnrCaryoClick);
    MEnrIndiv = commande(MEnregistrer, QStringLiteral("Les &individus"), &TFPrinc::MEnrIndivClick);
    MEnregistrerImage =
        commande(MFichier, QStringLiteral("&Enregistrer l'image sous..."), &TFPrinc::MEnregistrerImageClick);
    MEnregistrerImage->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    MImprimer = commande(MFichier, QStringLiteral("&Imprimer"), &TFPrinc::MImprimerClick);
    MImprimer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // Offered while the active sheet runs a classification exercise.
    MImprimerCorrection =
        commande(MFichier, QStringLiteral("Imprimer la &correction"), &TFPrinc::MImprimerCorrectionClick);
    MImprimerCorrection->setVisible(false);
    MImporter = MFichier->addMenu(QStringLiteral("I&mporter"));
    MImporter->menuAction()->setVisible(false);
    MOuvrirCarte = commande(MImporter, QStringLiteral("une Carte &génétique"), &TFPrinc::MOuvrirCarteClick);
    MOuvrirSchema =
        commande(MImporter, QStringLiteral("un &schéma de caryotype"), &TFPrinc::MOuvrirSchemaClick);
    MOvrirGeo = commande(MImporter, QStringLiteral("des &donnees geographiques"), &TFPrinc::MOvrirGeoClick);
    // Goes through close(), so closeEvent can still ask its question and keep the program open.
    MFermer = commande(MFichier, QStringLiteral("&Quitter"), &TFPrinc::close);
    MFermer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    MEdition = menuBar()->addMenu(QStringLiteral("&Edition"));
    MCopier = commande(MEdition, QStringLiteral("&Copier"), &TFPrinc::MCopierClick);
    MCopier->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    MFusionnerPages = MEdition->addMenu(QStringLiteral("&Fusionner avec la page..."));
    MFusionnerPages->menuAction()->setVisible(false);
    // This menu stands in no menu bar, which is why it is passed to DonneMnemoniques separately
    // below.
    PopupMFusionner = new QMenu(this);

    MFermerP = menuBar()->addAction(QStringLiteral("Fermer la &page"));
    // The key stands on this entry alone, for the dustbin too.
    MFermerP->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    MFermerP->setVisible(false);
    connect(MFermerP, &QAction::triggered, this, [this] { Protege([this] { MFermerPClick(); }); });

    ConstruitMenuZoom();

    // F10 opens the first menu, from where the arrow keys reach every other one.
    auto *barre = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(barre, &QShortcut::activated, this, [this] {
        // The bar forgets the menu it last opened first: it would not open the same one again.
        menuBar()->setActiveAction(nullptr);
        menuBar()->setActiveAction(MFichier->menuAction());
    });
    // Runs once the entries above are in place, so that it has them all before it.
    DonneMnemoniques(menuBar());
    DonneMnemoniques(PopupMFusionner);
}

// Refills both menus from the folders given. It empties them first, so it can run again without
// doubling entries.
void TFPrinc::ListeExemples(const QStringList &Dossiers)
{
    const auto ajoute = [this](QMenu *Menu, const QString &Titre, const QString &Document) {
        QAction *entree = Menu->addAction(Titre);
        // The path stays on the entry, from where the opening of the sub-menu takes it to read the
        // title.
        entree->setData(Document);
        connect(entree, &QAction::triggered, this,
                [this, Document] { Protege([this, Document] { OuvreDocument(Document); }); });
    };
    // The sub-menu is detached before the clearing, so that clear() deals with the plain entries
    // and the separator alone. It goes back further down if it has documents.
    MExemples->removeAction(MExemplesAnormaux->menuAction());
    MExemples->clear();
    MExemplesAnormaux->clear();
    const QStringList documents = DocumentsExemples(Dossiers);
    for (const QString &document : documents)
        ajoute(MExemples, QFileInfo(document).completeBaseName(), document);
    const QStringList anomalies = DocumentsAnomalies(Dossiers);
    // Added without a title, which is the mark the opening of the sub-menu looks for.
    for (const QString &document : anomalies)
        ajoute(MExemplesAnormaux, QString(), document);
    if (!anomalies.isEmpty()) {
        MExemples->addSeparator();
        MExemples->addMenu(MExemplesAnormaux);
    }
    MExemples->menuAction()->setVisible(!documents.isEmpty());
}

void TFPrinc::PlaceInvite()
{
    const QWidget *zone = Etat.MonScrollSupport->PanelFond;
    const int haut = Etat.MonScrollSupport->Header->height();
    // Fills the panel under the header, with 20 pixels free on each side: a panel of 700 x 400
    // under a header of 25 gives 660 x 375 at (20, 25). The lower bound of 0 covers a panel
    // smaller than these margins.
    Invite->setGeometry(20, haut, std::max(0, zone->width() - 40), std::max(0, zone->height() - haut));
    // Keeps the hint above the other widgets of the panel.
    Invite->raise();
}

bool TFPrinc::eventFilter(QObject *watched, QEvent *event)
{
    if (Etat.MonScrollSupport && watched == Etat.MonScrollSupport->PanelFond &&
        event->type() == QEvent::Resize)
        PlaceInvite();
    // The resize is watched, not consumed: the panel still receives it.
    return QMainWindow::eventFilter(watched, event);
}

bool TFPrinc::EstSurBouton(const QWidget *LeBouton, int X, int Y) const
{
    // isHidden is true for a button hidden on purpose, not for one whose window is merely not on
    // screen.
    if (!LeBouton || LeBouton->isHidden())
        return false;
    // The geometry is relative to the button's parent, so X and Y must be given in the parent's
    // coordinates.
    const QRect g = LeBouton->geometry();
    return g.left() <= X && X <= g.left() + g.width() && g.top() <= Y && Y <= g.top() + g.height();
}

void TFPrinc::SignaleErreur(const QString &Message)
{
    QMessageBox::critical(this, windowTitle(), Message);
}

// Runs the command at once and shows the text of a standard exception, read as UTF-8. Other kinds
// of exception pass through. What the command did before it failed is not undone.
void TFPrinc::Protege(const std::function<void()> &commande)
{
    try {
        commande();
    } catch (const std::exception &e) {
        SignaleErreur(QString::fromUtf8(e.what()));
    }
}

// True as soon as one open sheet is marked Derivee; closeEvent asks its question on this answer.
// Without a sheet support it is false.
bool TFPrinc::PagesDerivees() const
{
    const TScrollSupport *support = Etat.MonScrollSupport;
    for (int i = 0; support && i < support->NombreFeuilles(); ++i)
        if (support->Feuille(i)->Derivee)
            return true;
    return false;
}

void TFPrinc::closeEvent(QCloseEvent *event)
{
    if (PagesDerivees()) {
        TFMessage dialogue(this);
        dialogue.setWindowTitle(QStringLiteral("Attention !"));
        dialogue.MonMessage->setText(
            QStringLiteral("Des pages ont été créées pendant la séance. Quitter quand même ?"));
        // Called once the text is set, since the width is computed from it.
        dialogue.Ajuster();
        // Escape answers "Non": the program stays open.
        if (dialogue.exec() != QDialog::Accepted) {
            // Refusing the event and returning before the base class keeps the window open.
            event->ignore();
            return;
        }
    }
    QMainWindow::closeEvent(event);
}

void TFPrinc::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (!AInitialiser || !Etat.MonScrollSupport)
        return;
    // The support takes its new size first, because the sheet is framed in the area that results.
    Etat.MonScrollSupport->AjusteTaille();
    RecadreFeuilleActive();
}

// Fits the active sheet to the visible area after a change of window size or of scroll bars: it
// frames the sheet, blanks its bitmap, resizes a world map, then redraws the kinds of sheet that
// need it. Without a support or an active sheet it does nothing.
void TFPrinc::RecadreFeuilleActive()
{
    if (!Etat.MonScrollSupport)
        return;
    TScrollFeuille *feuille = Etat.MonScrollSupport->LaFeuilleActive();
    if (!feuille)
        return;
    feuille->Cadre(true);
    // All bits set is opaque white. This wipes what was painted on the background, which is why
    // some sheets must be redrawn below.
    feuille->Bitmap().Clear(0xFFFFFFFF);
    // The world map takes the new area, as it took the window's when it was made.
    if (auto *geo = dynamic_cast<TFeuilleCarteGeo *>(feuille))
        geo->AjusteTailleCarte();
    // A sheet painted on its background (maps, dot plot, the world map under its legend) would otherwise
    // stay blank until its next redisplay; ideograms in rows take the new width; other sheets of movable
    // drawings keep their drawings where the user put them.
    const auto *caryo = dynamic_cast<const TFeuilleCaryotype *>(feuille);
    // caryo is null for other kinds of sheet, so it is tested before EnRangees is called. A
    // karyotype sheet that is neither in rows nor painted on its background is not redisplayed,
    // and its drawings stay where they are.
    if (feuille->PeintSurLeFond() || (caryo && caryo->EnRangees()))
        feuille->Afficher();
}

} // namespace caryo
