/*
 * Lays the sheets out left to right on PanelMobile, a panel that slides inside PanelFond, so the
 * scroll position is the panel's negative x. Adding, removing or showing a sheet ends in Signale,
 * which refreshes the tabs and the bars before it calls the owner. Moves and resizes come back
 * through eventFilter to SynchroniseBarres, while a bar moved by the user moves the strip or the
 * image. Signal blockers and synchronisation_ keep these two directions from feeding each other. A
 * sheet's Numero has to match its index in LesFeuilles, which is also its tab's index.
 */
#include "sheets/scroll_support.h"

#include "drawing/world_picture.h"
#include "sheets/layered_image_widget.h"
#include "sheets/scroll_feuille.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace caryo {

namespace {
constexpr int HauteurHeader = 22;
constexpr int PasBarre = 40; // pixels scrolled by a click on a scroll bar's arrow
} // namespace

TScrollSupport::TScrollSupport(QWidget *AOwner, DonneesKyx &Donnees, QLabel *PanInfos)
    : QObject(AOwner), Parent(AOwner), Donnees(Donnees), PanInfos(PanInfos)
{
    PanelFond = new QWidget(AOwner);
    PanelFond->setObjectName(QStringLiteral("PanelFond"));
    PanelFond->installEventFilter(this);

    Header = new QTabBar(PanelFond);
    Header->setObjectName(QStringLiteral("Header"));
    Header->setGeometry(0, 0, PanelFond->width(), HauteurHeader);
    Header->setExpanding(false);
    Header->setDrawBase(true);
    // Without tracking, move events come only with a button held, and the title label would not
    // follow the pointer.
    Header->setMouseTracking(true);
    Header->installEventFilter(this);
    // Needed beside currentChanged, which stays silent for a click on the tab already current:
    // that click still brings the strip back to its sheet.
    connect(Header, &QTabBar::tabBarClicked, this, [this](int index) { SectionClick(index); });
    // The tab bar also moves its current tab by itself (wheel, arrow keys): the sheet shown follows, as it
    // follows a click, so that the highlighted tab is always the page shown.
    connect(Header, &QTabBar::currentChanged, this, [this](int index) {
        // After a click the sheet is already active, so it is not shown a second time.
        if (!FLaFeuilleActive || FLaFeuilleActive->Numero != index)
            SectionClick(index);
    });

    Etiquette = new QLabel(PanelFond);
    Etiquette->setObjectName(QStringLiteral("Etiquette"));
    Etiquette->hide();
    Etiquette->setMargin(3);
    Etiquette->setFrameStyle(QFrame::Box | QFrame::Plain);
    Etiquette->setAutoFillBackground(true);
    Etiquette->setStyleSheet(QStringLiteral("background: white;"));
    Etiquette->move(0, 23);

    PanelMobile = new QWidget(PanelFond);
    PanelMobile->setObjectName(QStringLiteral("PanelMobile"));
    PanelMobile->setGeometry(0, HauteurHeader, PanelFond->width(), PanelFond->height() - HauteurHeader);
    PanelMobile->installEventFilter(this);

    BarreH = new QScrollBar(Qt::Horizontal, PanelFond);
    BarreH->setObjectName(QStringLiteral("BarreH"));
    BarreV = new QScrollBar(Qt::Vertical, PanelFond);
    BarreV->setObjectName(QStringLiteral("BarreV"));
    for (QScrollBar *barre : {BarreH, BarreV}) {
        barre->hide();
        barre->setSingleStep(PasBarre);
    }
    connect(BarreH, &QScrollBar::valueChanged, this,
            [this](int valeur) { PanelMobile->move(-valeur, PanelMobile->y()); });
    connect(BarreV, &QScrollBar::valueChanged, this, [this](int valeur) {
        // Defile gets the distance from the present top to the wanted one: with the image at -100
        // and the bar at 140, -140 + 100 = -40.
        if (FLaFeuilleActive)
            FLaFeuilleActive->Defile(0, -valeur - FLaFeuilleActive->HautImage());
    });
}

TScrollSupport::~TScrollSupport()
{
    // Sheets go before the panels that carry their widgets.
    LesFeuilles.clear();
    aLiberer_.clear();
}

TScrollFeuille *TScrollSupport::Feuille(int I) const
{
    if (I < 0 || I >= NombreFeuilles())
        return nullptr;
    return LesFeuilles[static_cast<std::size_t>(I)].get();
}

// The owner is called last, so that it finds tabs and bars already matching the active sheet.
void TScrollSupport::Signale()
{
    NommeOnglets();
    SynchroniseOnglet();
    SynchroniseBarres();
    if (OnFeuilleChange)
        OnFeuilleChange(this);
}

// The tab of the active sheet is shown as the current one.
void TScrollSupport::SynchroniseOnglet()
{
    if (FLaFeuilleActive && FLaFeuilleActive->Numero < Header->count()) {
        const QSignalBlocker bloque(Header);
        Header->setCurrentIndex(FLaFeuilleActive->Numero);
    }
}

// Makes the sheet active without moving the strip, unlike Affiche; null changes nothing and
// signals nothing.
void TScrollSupport::SetLaFeuilleActive(TScrollFeuille *LaFeuille)
{
    if (!LaFeuille)
        return;
    FLaFeuilleActive = LaFeuille;
    Signale();
}

void TScrollSupport::AjouteFeuille(std::unique_ptr<TScrollFeuille> LaFeuille)
{
    if (!LaFeuille)
        return;
    TScrollFeuille *feuille = LaFeuille.get();
    feuille->FParent = this;
    feuille->Fond->setParent(PanelMobile);
    feuille->Fond->show();
    // The scroll bars follow the sheet's image as it moves and grows.
    feuille->Fond->installEventFilter(this);
    feuille->Dessin->installEventFilter(this);
    // Taken before the sheet is stored, so it counts from 0; the tab's provisional label, made
    // after, counts from 1 until Signale names it.
    feuille->Numero = NombreFeuilles();
    LesFeuilles.push_back(std::move(LaFeuille));
    {
        // The first tab of an empty bar becomes current by itself, and currentChanged would show
        // the sheet before it is placed.
        const QSignalBlocker bloque(Header);
        Header->addTab(QString::number(NombreFeuilles()));
    }
    // Has to come before the strip is moved, since it gives the new sheet its left edge.
    AjusteTaille();
    FLaFeuilleActive = feuille;
    PanelMobile->move(-feuille->FLeft, PanelMobile->y());
    Signale();
}

void TScrollSupport::RetireFeuille(TScrollFeuille *LaFeuille)
{
    if (LaFeuille)
        RetireFeuille(LaFeuille->Numero);
}

// The page after the removed one is shown, else the one before, else none, even if the removed
// page was not active. With pages 0, 1 and 2, removing 1 shows the former 2, renumbered 1;
// removing 2 shows 1.
void TScrollSupport::RetireFeuille(int N)
{
    if (N < 0 || N >= NombreFeuilles())
        return;
    TScrollFeuille *nouvelle = nullptr;
    if (N < NombreFeuilles() - 1)
        nouvelle = Feuille(N + 1);
    else if (NombreFeuilles() >= 2)
        nouvelle = Feuille(N - 1);

    // Held here, the sheet stays alive while AjusteTaille may still reach it as the active one.
    std::unique_ptr<TScrollFeuille> retiree = std::move(LesFeuilles[static_cast<std::size_t>(N)]);
    LesFeuilles.erase(LesFeuilles.begin() + N);
    NumeroteFeuilles();
    retiree->Fond->hide();
    retiree->FVisible = false;
    AjusteTaille();
    {
        const QSignalBlocker bloque(Header);
        // The last tab goes whichever page is removed: tabs stand for positions, and Signale
        // renames those that remain.
        Header->removeTab(Header->count() - 1);
    }
    // Affiche leaves the active sheet as it was when given null, so it is cleared here.
    if (!nouvelle)
        FLaFeuilleActive = nullptr;
    Affiche(nouvelle);
    // Freed after the event, once control is back in the event loop: the removal may come from one of the
    // sheet's own mouse handlers (a drawing dropped on the dustbin closes its page).
    aLiberer_.push_back(std::move(retiree));
    // Several removals in one event are freed together by the first queued call; the later ones
    // find the list empty.
    QMetaObject::invokeMethod(
        this, [this] { LibereFeuillesRetirees(); }, Qt::QueuedConnection);
}

void TScrollSupport::LibereFeuillesRetirees()
{
    aLiberer_.clear();
}

// Null moves nothing and keeps the active sheet, but the change is still signalled.
void TScrollSupport::Affiche(TScrollFeuille *LaFeuille)
{
    if (LaFeuille) {
        PanelMobile->move(-LaFeuille->FLeft, PanelMobile->y());
        FLaFeuilleActive = LaFeuille;
    }
    Signale();
}

// isHidden tells the bar's own state even while the window is not yet on screen, which isVisible
// would not.
int TScrollSupport::HauteurBande() const
{
    return PanelFond->height() - Header->height() - (BarreH->isHidden() ? 0 : BarreH->sizeHint().height());
}

// Visible sheets are placed edge to edge: widths 800 and 600 give lefts 0 and 800 and a strip of
// 1400. With no visible sheet the strip takes the available width.
void TScrollSupport::AjusteTaille()
{
    const int dispo = LargeurDispo();
    int largeurBande = dispo;
    const int hauteurBande = HauteurBande();
    int s = 0;
    for (const auto &feuille : LesFeuilles) {
        if (!feuille->FVisible)
            continue;
        feuille->SetLeft(s);
        s += feuille->Fond->width();
        largeurBande = s;
    }
    PanelMobile->resize(largeurBande, hauteurBande);
    for (const auto &feuille : LesFeuilles)
        feuille->EstMobileH = dispo < PanelMobile->width();
    // A strip that fits goes back to the left edge; a former scroll offset would otherwise keep
    // its start out of view.
    if (dispo >= PanelMobile->width())
        PanelMobile->move(0, PanelMobile->y());
    SynchroniseBarres();
}

void TScrollSupport::PlaceZone()
{
    const int largeur = PanelFond->width(), hauteur = PanelFond->height();
    const int epaisseurV = BarreV->isHidden() ? 0 : BarreV->sizeHint().width();
    const int epaisseurH = BarreH->isHidden() ? 0 : BarreH->sizeHint().height();
    Header->resize(largeur, HauteurHeader);
    PanelMobile->resize(PanelMobile->width(), HauteurBande());
    // Stops short of the vertical bar, so the two do not overlap in the corner.
    BarreH->setGeometry(0, hauteur - epaisseurH, largeur - epaisseurV, epaisseurH);
    BarreV->setGeometry(largeur - epaisseurV, HauteurHeader, epaisseurV, HauteurBande());
    BarreV->raise();
    BarreH->raise();
}

void TScrollSupport::SynchroniseBarres()
{
    // Showing a bar or resizing the strip below sends events that lead back here; the nested calls
    // return at once.
    if (synchronisation_)
        return;
    synchronisation_ = true;
    TScrollFeuille *feuille = FLaFeuilleActive;
    const int epaisseurH = BarreH->sizeHint().height();
    const int largeurPleine = PanelFond->width();
    const int hauteurPleine = PanelFond->height() - Header->height();
    const int largeurBande = PanelMobile->width();
    const int hauteurImage = feuille ? feuille->Dessin->height() : 0;
    // Height left for the image, which the strip's bar reduces; hence h is decided before v. With
    // 600 pixels under the tabs, a bar of 16, a taller Fond and a DecalageChoix of 30, the view is
    // 570 or 554: an image of 560 needs the vertical bar only in the second case.
    const auto hauteurVue = [&](bool avecBarreH) {
        if (!feuille)
            return 0;
        const int bande = hauteurPleine - (avecBarreH ? epaisseurH : 0);
        return std::min(feuille->Fond->height(), bande) - feuille->DecalageChoix();
    };
    // The strip's bar only for a strip wider than the whole area: the few pixels the vertical bar covers
    // are at most the blank a sheet framed on the area adds, and panning still reaches them.
    const bool h = largeurBande > largeurPleine;
    // Only a sheet its framing made scrollable scrolls vertically (a sheet just made is not yet).
    const bool v = feuille && feuille->EstMobileV && hauteurImage > hauteurVue(h);
    // Equality means a difference here: a bar wanted but hidden, or shown but not wanted.
    const bool change = h == BarreH->isHidden() || v == BarreV->isHidden();
    BarreH->setVisible(h);
    BarreV->setVisible(v);
    if (change) {
        PlaceZone();
        AjusteTaille();
        // The sheet shown was framed for the former area: it is framed again, once this change is done.
        if (!zoneAAnnoncer_) {
            zoneAAnnoncer_ = true;
            QTimer::singleShot(0, this, [this] {
                // Cleared before the call, so that a bar changed by the new framing can be
                // announced in its turn.
                zoneAAnnoncer_ = false;
                if (OnZoneChange)
                    OnZoneChange();
                // Framed again, the sheet shown may have changed width: it still fills the area alone.
                if (FLaFeuilleActive)
                    FLaFeuilleActive->GardeEnVue();
            });
        }
    }
    {
        const QSignalBlocker bloque(BarreH);
        const int dispo = LargeurDispo();
        // A strip of 1400 in 1000 pixels gives the range 0 to 400; at x = -300 the bar stands at
        // 300.
        BarreH->setRange(0, std::max(0, largeurBande - dispo));
        BarreH->setPageStep(std::max(1, dispo));
        BarreH->setValue(-PanelMobile->x());
    }
    if (feuille) {
        const QSignalBlocker bloque(BarreV);
        const int vue = feuille->HauteurVisible();
        BarreV->setRange(0, std::max(0, feuille->Dessin->height() - vue));
        BarreV->setPageStep(std::max(1, vue));
        BarreV->setValue(-feuille->HautImage());
    }
    synchronisation_ = false;
}

void TScrollSupport::NumeroteFeuilles()
{
    for (int i = 0; i < NombreFeuilles(); ++i)
        LesFeuilles[static_cast<std::size_t>(i)]->Numero = i;
}

int TScrollSupport::LargeurDispo() const
{
    return PanelFond->width() - (BarreV->isHidden() ? 0 : BarreV->sizeHint().width());
}

// X is relative to PanelFond: with the strip at -800, X = 100 is 900 on the strip. Both edges
// count, so where two sheets meet the first in the list wins; null when no sheet is there.
TScrollFeuille *TScrollSupport::LaFeuilleAX(int X) const
{
    const int xs = X - PanelMobile->x();
    // The width the sheet has on the screen.
    for (const auto &feuille : LesFeuilles)
        if (feuille->FLeft <= xs && xs <= feuille->FLeft + feuille->Dessin->width() + 1)
            return feuille.get();
    return nullptr;
}

// A positive DX brings in what lies to the left; the bar follows through the strip's Move event.
void TScrollSupport::Scroll(int DX)
{
    PanelMobile->move(PanelMobile->x() + DX, PanelMobile->y());
}

void TScrollSupport::SectionClick(int Section)
{
    // A click beside the tabs arrives as -1 and stops here.
    if (Section < 0 || Section >= NombreFeuilles())
        return;
    TScrollFeuille *feuille = Feuille(Section);
    Affiche(feuille);
    // AjusteTaille clears this flag for a strip that fits the area; a later sheet reached by its
    // tab is made movable all the same.
    if (Section > 0)
        feuille->EstMobileH = true;
}

void TScrollSupport::HeaderMouseMove(QPoint Position)
{
    // Both counts are tested because a sheet is stored before its tab is added.
    for (int i = 0; i < Header->count() && i < NombreFeuilles(); ++i) {
        const QRect section = Header->tabRect(i);
        if (section.left() <= Position.x() && Position.x() <= section.right()) {
            Etiquette->setText(Feuille(i)->Titre);
            Etiquette->adjustSize();
            Etiquette->move(Position.x() + 12, 23);
            Etiquette->show();
            Etiquette->raise();
            return;
        }
    }
    Etiquette->hide();
}

void TScrollSupport::HeaderMouseLeave()
{
    Etiquette->hide();
}

bool TScrollSupport::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == PanelFond && type == QEvent::Resize) {
        PlaceZone();
        SynchroniseBarres();
    } else if (watched == PanelMobile && (type == QEvent::Move || type == QEvent::Resize)) {
        // Only the active sheet's widgets matter: the vertical bar describes no other image.
        SynchroniseBarres();
    } else if (FLaFeuilleActive &&
               (watched == FLaFeuilleActive->Dessin || watched == FLaFeuilleActive->Fond) &&
               (type == QEvent::Move || type == QEvent::Resize)) {
        SynchroniseBarres();
    } else if (watched == Header) {
        if (event->type() == QEvent::MouseMove)
            HeaderMouseMove(static_cast<QMouseEvent *>(event)->position().toPoint());
        else if (event->type() == QEvent::Leave)
            HeaderMouseLeave();
    }
    // The base filter returns false, so the watched widgets still handle their events.
    return QObject::eventFilter(watched, event);
}

std::shared_ptr<const QImage> TScrollSupport::Planisphere()
{
    if (!planisphere_)
        planisphere_ = ChargePlanisphere();
    return planisphere_;
}

} // namespace caryo
