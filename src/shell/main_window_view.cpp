// The main window's part in viewing a sheet: the zoom menu offered in every sheet's "Affichage" menu, and
// the pointer text, in the status line and beside the pointer.
#include "sheets/layered_image_widget.h"
#include "sheets/scroll_feuille.h"
#include "sheets/scroll_support.h"
#include "shell/main_window.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QToolTip>
#include <algorithm>

namespace caryo {

namespace {
constexpr int LargeurPositionMini = 173; // the pointer panel's width when its text is short

// Hides the text shown beside the pointer when the pointer leaves a sheet's drawing.
class FinDuPointeur : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Leave)
            QToolTip::hideText();
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

void TFPrinc::ConstruitMenuZoom()
{
    MZoom = new QMenu(QStringLiteral("Zoom"), this);
    MAgrandir = MZoom->addAction(QStringLiteral("Agrandir"));
    MAgrandir->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    MReduire = MZoom->addAction(QStringLiteral("Réduire"));
    MReduire->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    MTailleReelle = MZoom->addAction(QStringLiteral("Taille réelle"));
    MTailleReelle->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    MAjusterFenetre = MZoom->addAction(QStringLiteral("Ajuster à la fenêtre"));
    separateurZoom_ = new QAction(this);
    separateurZoom_->setSeparator(true);
    // Held by the window too, the shortcuts work whatever menu the entries stand in.
    addActions(MZoom->actions());
    connect(MAgrandir, &QAction::triggered, this, [this] { Zoome(&TScrollFeuille::Agrandit); });
    connect(MReduire, &QAction::triggered, this, [this] { Zoome(&TScrollFeuille::Reduit); });
    connect(MTailleReelle, &QAction::triggered, this, [this] { Zoome(&TScrollFeuille::TailleReelle); });
    connect(MAjusterFenetre, &QAction::triggered, this, [this] { Zoome(&TScrollFeuille::AjusteALaFenetre); });
}

void TFPrinc::Zoome(void (TScrollFeuille::*Action)())
{
    Protege([&] {
        if (TScrollFeuille *feuille = Etat.MaScrollFeuille)
            (feuille->*Action)();
    });
}

void TFPrinc::PlaceMenuZoom()
{
    if (menuAvecZoom_) {
        menuAvecZoom_->removeAction(MZoom->menuAction());
        menuAvecZoom_->removeAction(separateurZoom_);
    }
    menuAvecZoom_ = nullptr;
    TScrollFeuille *feuille = Etat.MaScrollFeuille;
    for (QAction *a : MZoom->actions())
        a->setEnabled(feuille != nullptr);
    if (!feuille || !feuille->MAffichage)
        return;
    QMenu *menu = feuille->MAffichage;
    QAction *premiere = menu->actions().isEmpty() ? nullptr : menu->actions().front();
    menu->insertMenu(premiere, MZoom);
    if (premiere)
        menu->insertAction(premiere, separateurZoom_);
    menuAvecZoom_ = menu;
}

void TFPrinc::MontrePosition(const QString &Texte)
{
    // Wide enough for the whole text, yet leaving the information panel some room.
    const int marges = 2 * PanelPos->frameWidth() + 2 * PanelPos->margin() + 8;
    const int voulue = QFontMetrics(PanelPos->font()).horizontalAdvance(Texte) + marges;
    const int plafond = std::max(LargeurPositionMini, PBas->width() * 2 / 3);
    PanelPos->setFixedWidth(std::clamp(voulue, LargeurPositionMini, plafond));
    PanelPos->setText(Texte);
}

void TFPrinc::MontrePointeur(TScrollFeuille *Feuille, Qt::MouseButtons Boutons, int X, int Y)
{
    MontrePosition(Feuille->Message);
    // Not while dragging, nor for the bare coordinates: they stay in the status line.
    if (Boutons != Qt::NoButton || Feuille->Designation.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    const QPoint ecran = Feuille->Dessin->PointEcran(QPoint(X, Y));
    QToolTip::showText(Feuille->Dessin->mapToGlobal(ecran), Feuille->Designation, Feuille->Dessin);
}

void TFPrinc::SuitPagePointee(TScrollFeuille *Feuille)
{
    if (Feuille == pagePointee_)
        return;
    pagePointee_ = Feuille;
    MontrePosition(QString());
    QToolTip::hideText();
    if (!finDuPointeur_)
        finDuPointeur_ = new FinDuPointeur(this);
    // Installed again, a filter is not doubled.
    if (Feuille)
        Feuille->Dessin->installEventFilter(finDuPointeur_);
}

} // namespace caryo
