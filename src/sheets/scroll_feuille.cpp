/*
 * Runs one sheet of a strip of pages: a panel holding an image whose background and movable
 * drawings can be zoomed, framed and scrolled. Sideways, scrolling moves the whole strip; up and
 * down, it moves the image within its panel. Events of the image widget reach the Dessin…
 * handlers, which pan, zoom, reorder drawings or offer one to another page, and then call the
 * sheet's own callbacks. Cadre works out all sizes again, and zooming passes through it. Frames
 * and margins are in image pixels, widget positions in screen pixels; EnEcran and Zoom convert
 * between them.
 */
#include "sheets/scroll_feuille.h"

#include "drawing/bitmap32.h"
#include "drawing/chromosome_ideogram.h"
#include "drawing/picture_files.h"
#include "sheets/layered_image_widget.h"
#include "sheets/scroll_support.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace caryo {

TScrollFeuille::TScrollFeuille(TScrollSupport *Support) : FParent(Support)
{
    // The parameter hides the member of the same name: this->Support is the panel that moves,
    // while plain Support in this constructor is the strip itself.
    this->Support = Support->PanelMobile;
    Fond = new QWidget(this->Support);
    Fond->setObjectName(QStringLiteral("Fond"));
    Fond->setAutoFillBackground(true);
    Dessin = new ImageCalques(Fond);
    Dessin->move(0, 0);
    Dessin->show();
    Dessin->raise();
    Dessin->Image.Bitmap.Font.Taille = 10;
    // Not a child of Fond: Qt clips a child to its parent, and this thumbnail has to show beyond
    // the sheet during a drag.
    DessinMobile = new ImageCalques(Support->Parent);
    DessinMobile->hide();
    DessinMobile->setAttribute(Qt::WA_TransparentForMouseEvents);

    Dessin->OnMouseDown = [this](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y, TCustomLayer *l) {
        DessinMouseDown(b, m, x, y, l);
    };
    Dessin->OnMouseMove = [this](Qt::MouseButtons b, Qt::KeyboardModifiers m, int x, int y, TCustomLayer *l) {
        DessinMouseMove(b, m, x, y, l);
    };
    Dessin->OnMouseUp = [this](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y, TCustomLayer *l) {
        DessinMouseUp(b, m, x, y, l);
    };
    Dessin->OnMouseWheel = [this](Qt::KeyboardModifiers m, Qt::MouseButtons b, QPoint delta, QPoint p) {
        DessinMouseWheel(m, b, delta.y(), p, delta.x());
    };
    Dessin->OnKeyPress = [this](int touche, Qt::KeyboardModifiers m) { return DessinKeyPress(touche, m); };
    // Zoomed, the background is painted again at the zoom as the sheet's pictures paint it.
    Dessin->Image.PeintureFond = [this](TToile &Toile) {
        ImageFeuille image(LargeurImage(), HauteurImage(), Bitmap().Font);
        AjouteFond(image);
        image.Peint(Toile);
    };
    Dessin->OnClick = [this] { DessinClick(); };
    Dessin->OnDblClick = [this] { DessinDblClick(); };

    FLeft = Fond->x();
    Fond->resize(Support->LargeurDispo(), Support->PanelFond->height());
    // The image is one pixel narrower than its panel, a rule that Cadre, SetWidth and GetWidth
    // share: a panel of 800 holds an image of 799.
    TailleImage(Fond->width() - 1, Fond->height());
    Bitmap().SetSize(LargeurImage(), HauteurImage());

    MAffichage = new QMenu(QStringLiteral("Affichage"), Fond);
    MOutils = new QMenu(QStringLiteral("Outils"), Fond);
    MInfo = new QMenu(QStringLiteral("Informations"), Fond);
    MAnnotation = new QMenu(QStringLiteral("Annotations"), Fond);
}

TScrollFeuille::~TScrollFeuille()
{
    // The strip watches the sheet's widgets through its active sheet: it must not hear of them while they
    // are freed, nor keep this sheet as its active one.
    if (FParent) {
        Dessin->removeEventFilter(FParent);
        Fond->removeEventFilter(FParent);
        FParent->OublieFeuille(this);
    }
    Dessin->Image.PeintureFond = nullptr;
    // The mobiles' layers live in the image: free them before the widgets go.
    LesMobiles.clear();
    // Needs its own delete because it hangs from another parent; deleting Fond also frees its
    // children, Dessin and the menus among them.
    delete DessinMobile;
    delete Fond;
}

TBitmap32 &TScrollFeuille::Bitmap() const
{
    return Dessin->Image.Bitmap;
}

int TScrollFeuille::HauteurBande() const
{
    return Support->height();
}

// isHidden() asks whether the panel itself was hidden, so its height also counts while the window
// around it is not shown yet.
int TScrollFeuille::DecalageChoix() const
{
    return (PanelChoix && !PanelChoix->isHidden()) ? PanelChoix->height() : 0;
}

// The scroll position, free of the choice panel: 0 at the top, negative once scrolled down. With a
// panel of 30 and the image at y = -70, it is -100.
int TScrollFeuille::HautImage() const
{
    return Dessin->y() - DecalageChoix();
}

// The inverse of HautImage, without any limit; PlaceImageBornee is the one that keeps the image in
// range.
void TScrollFeuille::PlaceImage(int Haut)
{
    Dessin->move(0, DecalageChoix() + Haut);
}

double TScrollFeuille::Zoom() const
{
    return Dessin->Image.Scale();
}

int TScrollFeuille::EnEcran(double Longueur) const
{
    return static_cast<int>(std::lround(Longueur * Zoom()));
}

// Takes image pixels and derives the widget's size; TailleImageEcran goes the other way. Neither
// touches the background bitmap, which the caller resizes itself.
void TScrollFeuille::TailleImage(int Largeur, int Hauteur)
{
    largeurImage_ = std::max(Largeur, 0);
    hauteurImage_ = std::max(Hauteur, 0);
    Dessin->resize(EnEcran(largeurImage_), EnEcran(hauteurImage_));
}

void TScrollFeuille::TailleImageEcran(int Largeur, int Hauteur)
{
    Largeur = std::max(Largeur, 0);
    Hauteur = std::max(Hauteur, 0);
    // The image covers the control whole: a pixel cut by its edge counts.
    const double z = Zoom();
    // 101 screen pixels at zoom 2 need 50.5, hence 51 image pixels. The tiny subtraction keeps a
    // quotient that rounding left just above a whole number from gaining a pixel.
    largeurImage_ = static_cast<int>(std::ceil(Largeur / z - 1e-9));
    hauteurImage_ = static_cast<int>(std::ceil(Hauteur / z - 1e-9));
    Dessin->resize(Largeur, Hauteur);
}

int TScrollFeuille::HauteurVisible() const
{
    // A sheet's panel taller than the strip shows no more than the strip does.
    return std::min(Fond->height(), HauteurBande()) - DecalageChoix();
}

int TScrollFeuille::LargeurDispo() const
{
    return FParent->LargeurDispo();
}

int TScrollFeuille::HauteurDispo() const
{
    return HauteurBande() - DecalageChoix();
}

// The sheets are numbered again first, since Numero is compared with the last index.
bool TScrollFeuille::DernierePage()
{
    FParent->NumeroteFeuilles();
    return Numero == FParent->NombreFeuilles() - 1;
}

void TScrollFeuille::AfficheInfos(const QString &Texte) const
{
    if (FParent && FParent->PanInfos)
        FParent->PanInfos->setText(Texte);
}

QString TScrollFeuille::TexteInfos() const
{
    return (FParent && FParent->PanInfos) ? FParent->PanInfos->text() : QString();
}

// Lays the sheet out in one of three ways: the whole visible area, a single fixed drawing, or the
// movable drawings. Each sizes panel, image and bitmap together and clears the background to
// white. A sheet that has neither a fixed drawing nor mobiles, and is not shown whole, keeps its
// sizes.
void TScrollFeuille::Cadre(bool PageComplete)
{
    if (!FParent)
        return;
    TBitmap32 &fond = Bitmap();
    TBitmap32 sauvegarde;
    // Copied before the layouts below resize and clear the background; it is drawn back at the
    // end.
    if (RedessinerFond)
        sauvegarde.Assign(fond);

    // Sizes on the screen are reckoned in screen pixels, the drawings' frames in image pixels.
    int minimum = 0;
    // The last page has no neighbour on its right, so it is made at least wide enough to fill the
    // area.
    if (DernierePage())
        minimum = LargeurDispo() - 1;

    if (PageComplete || FenetreComplete) {
        // The whole visible area, and more where the mobiles reach beyond it: framing never leaves a
        // drawing out of the sheet, where panning could not bring it back.
        int largeur = LargeurDispo(), hauteur = HauteurDispo();
        const QSize etendue = EtendueFond();
        int droite = etendue.width(), bas = etendue.height();
        for (const auto &mobile : LesMobiles) {
            const TFloatRect r = mobile->Cadre->Location();
            droite = std::max(droite, rnd(r.Right) + FMargeDroite);
            bas = std::max(bas, rnd(r.Bottom) + FMargeBas);
        }
        largeur = std::max(largeur, EnEcran(droite) + 1);
        hauteur = std::max(hauteur, EnEcran(bas));
        // The panel keeps the strip's height even when the image is taller; the image then slides
        // inside it, which EstMobileV records below.
        Fond->resize(largeur, HauteurBande());
        TailleImageEcran(Fond->width() - 1, hauteur);
        fond.BeginUpdate();
        fond.SetSize(LargeurImage(), HauteurImage());
        fond.Clear(0xFFFFFFFF);
        fond.EndUpdate();
        FParent->AjusteTaille();
        EstMobileV = HauteurBande() < Dessin->height();
    } else if (LesMobiles.empty() && ObjetRep) {
        Real w = 0, h = 0;
        ObjetRep->EvalueFixeTaille(w, h);
        const double z = Zoom();
        // Compares the zoomed drawing and its margins with the minimum. At zoom 1, with a minimum
        // of 799 and margins of 20 each, a drawing of 700 gives a panel of 800, and one of 780
        // gives 821.
        const int largeur = (w * z < minimum - (FMargeGauche + FMargeDroite) * z)
                                ? minimum + 1
                                : EnEcran(FMargeGauche + rnd(w) + FMargeDroite) + 1;
        const int hauteur = std::max(HauteurBande(), EnEcran(FMargeHaut + rnd(h) + FMargeBas));
        Fond->resize(largeur, hauteur);
        TailleImageEcran(largeur - 1, hauteur - DecalageChoix());
        fond.BeginUpdate();
        fond.SetSize(LargeurImage(), HauteurImage());
        fond.Clear(0xFFFFFFFF);
        // Painted into the background bitmap itself, so it has to come after the clearing.
        ObjetRep->Dessines(fond, TFloatPoint{0, 0});
        fond.EndUpdate();
        FParent->AjusteTaille();
        EstMobileV = HauteurBande() < Dessin->height();
    } else if (!LesMobiles.empty()) {
        // What the kind paints beside its mobiles stays inside too.
        const QSize etendue = EtendueFond();
        // lw and lh are the farthest right and bottom edges with their margins; dx and dy tell how
        // far a drawing intrudes on the left or top margin. With a margin of 20 and a left edge at
        // 5, dx is 15.
        int lw = etendue.width(), lh = etendue.height(), dx = 0, dy = 0;
        for (const auto &mobile : LesMobiles) {
            const TFloatRect r = mobile->Cadre->Location();
            lw = std::max(lw, FMargeDroite + rnd(r.Right));
            lh = std::max(lh, FMargeBas + rnd(r.Bottom));
            dx = std::max(dx, FMargeGauche - rnd(r.Left));
            dy = std::max(dy, FMargeHaut - rnd(r.Top));
        }
        const int largeur = std::max(minimum, EnEcran(lw)) + EnEcran(dx);
        const int hauteur = std::max(HauteurBande(), EnEcran(lh)) + EnEcran(dy);
        Fond->resize(largeur + 1, hauteur);
        fond.BeginUpdate();
        TailleImageEcran(largeur, hauteur);
        fond.SetSize(LargeurImage(), HauteurImage());
        fond.Clear(0xFFFFFFFF);
        // All the drawings shift by the same amount, which clears the margins and keeps their
        // relative places.
        for (const auto &mobile : LesMobiles) {
            const TFloatPoint p = mobile->GetPosition();
            mobile->SetPosition(TFloatPoint{p.X + static_cast<float>(dx), p.Y + static_cast<float>(dy)});
        }
        fond.EndUpdate();
        // An image that was scrolled down and has become shorter would leave a gap at its foot, so
        // it is moved down again.
        if (HautImage() + Dessin->height() < HauteurBande())
            PlaceImage(HauteurBande() - Dessin->height());
        FParent->AjusteTaille();
        EstMobileV = HauteurBande() < Dessin->height();
    }

    // The framed size becomes the minimum, so a later SetWidth can widen the sheet but not cut
    // into what was framed.
    FWidth = LargeurImage() + 1;
    FLargeurMini = FWidth;
    FHeight = HauteurImage();
    FHauteurMini = FHeight;

    if (RedessinerFond && !sauvegarde.Empty()) {
        // Drawn at the origin, the saved picture keeps only the part both sizes share.
        sauvegarde.DrawMode = dmOpaque;
        fond.Draw(0, 0, sauvegarde);
    }
    Dessin->update();
}

// Only widens: a width at or below FLargeurMini is ignored. The background is cleared on the way,
// so what was painted on it has to be drawn again.
void TScrollFeuille::SetWidth(int W)
{
    if (W <= FLargeurMini)
        return;
    TailleImage(W - 1, HauteurImage());
    // The image control keeps its height on the screen: only the width changes.
    Dessin->resize(Dessin->width(), Dessin->height());
    TBitmap32 &fond = Bitmap();
    fond.BeginUpdate();
    fond.SetSize(W - 1, fond.Height());
    fond.Clear(0xFFFFFFFF);
    fond.EndUpdate();
    Fond->resize(Dessin->width() + 1, Fond->height());
    FWidth = W;
    FParent->AjusteTaille();
    EstMobileH = FParent->LargeurDispo() < Support->width();
}

int TScrollFeuille::GetWidth()
{
    FWidth = LargeurImage() + 1;
    return FWidth;
}

// H is in image pixels. The image grows only if H, once zoomed, exceeds the strip: in a strip of
// 600 at zoom 1, 500 leaves the image alone, while 900 enlarges and clears it.
void TScrollFeuille::SetHeight(int H)
{
    Fond->resize(Fond->width(), HauteurBande());
    if (Fond->height() < EnEcran(H)) {
        TBitmap32 &fond = Bitmap();
        fond.BeginUpdate();
        TailleImage(LargeurImage(), H);
        fond.SetSize(fond.Width(), H);
        FHeight = H;
        fond.Clear(0xFFFFFFFF);
        fond.EndUpdate();
    }
    EstMobileV = HauteurBande() < Dessin->height();
}

void TScrollFeuille::SetLeft(int L)
{
    Fond->move(L, Fond->y());
    FLeft = Fond->x();
}

// Sideways, a step that would pass an end is dropped; up and down, it is cut short at the end.
// With the image at -50, a DY of 120 stops at 0.
void TScrollFeuille::Scroll(int DX, int DY)
{
    if (EstMobileH) {
        // A move to the right skips the test of the right end, so a strip already drawn too far
        // left can still come back.
        const int l = Support->x(), w = FParent->LargeurDispo(), sw = Support->width();
        if (l + DX <= 0 && (l + DX + sw >= w || DX > 0))
            Support->move(l + DX, Support->y());
    }
    if (EstMobileV) {
        const int t = HautImage(), fh = HauteurVisible(), ih = Dessin->height();
        if (t + DY > 0)
            PlaceImage(0);
        else if (t + DY < fh - ih)
            PlaceImage(fh - ih);
        else
            PlaceImage(t + DY);
    }
}

void TScrollFeuille::PlaceBande(int Gauche)
{
    const int w = FParent->LargeurDispo(), sw = Support->width();
    // A strip of 2000 in an area of 800 may stand from -1200 to 0; one narrower than the area is
    // held at 0.
    Support->move(std::clamp(Gauche, std::min(0, w - sw), 0), Support->y());
}

void TScrollFeuille::PlaceBandeSurLaFeuille(int Gauche)
{
    // From the sheet's left edge at the area's left to its right edge at the area's right; a sheet narrower
    // than the area stands at its left.
    const int droite = FLeft + Fond->width();
    // With the sheet at 800, 1000 wide, in an area of 800, the strip may stand from -1000 to -800:
    // this sheet's two edges and nothing of its neighbours.
    const int mini = std::min(-FLeft, FParent->LargeurDispo() - droite);
    Support->move(std::clamp(Gauche, mini, -FLeft), Support->y());
}

void TScrollFeuille::GardeEnVue()
{
    // Asks for the present position, so nothing moves unless it lies outside the sheet's limits.
    PlaceBandeSurLaFeuille(Support->x());
}

void TScrollFeuille::PlaceImageBornee(int Haut)
{
    const int fh = HauteurVisible(), ih = Dessin->height();
    // The lower limit is the place where the image's foot meets the bottom of the visible part; an
    // image shorter than that part stays at the top.
    PlaceImage(std::clamp(Haut, std::min(0, fh - ih), 0));
}

// Positive steps bring the left or the top into view. Unlike Scroll, it stops exactly at the ends
// in both directions.
void TScrollFeuille::Defile(int DX, int DY)
{
    if (DX != 0)
        PlaceBande(Support->x() + DX);
    if (DY != 0)
        PlaceImageBornee(HautImage() + DY);
}

void TScrollFeuille::SetZoom(double Valeur)
{
    // About the middle of what the screen shows of the image.
    const QRect vu = Dessin->visibleRegion().boundingRect();
    // A sheet wholly out of sight has no visible middle, so its corner serves as the anchor.
    SetZoom(Valeur, vu.isEmpty() ? QPoint(0, 0) : vu.center());
}

void TScrollFeuille::SetZoom(double Valeur, QPoint Ancre)
{
    ChangeZoom(Valeur, Ancre, false);
}

// Every zoom change ends here. Ancre is in screen pixels of the image widget; Ajustee tells
// whether the zoom comes from fitting the sheet to the window. The anchor is recorded, the sheet
// laid out at the new scale, then moved so that the same image point returns under the anchor.
void TScrollFeuille::ChangeZoom(double Valeur, QPoint Ancre, bool Ajustee)
{
    Valeur = std::clamp(Valeur, ZoomMin, ZoomMax);
    const double ancien = Zoom();
    // The same zoom still goes through when the fitted state changes, because the layout may
    // depend on that state.
    if (std::abs(Valeur - ancien) < 1e-6 && Ajustee == ajustee_)
        return;
    // Known before the sheet is laid out again, which may depend on it.
    ajustee_ = Ajustee;
    // Both places are taken before the scale and the layout change. An anchor at 200 at zoom 1 is
    // image point 200; at zoom 1.5 it lies at 300, and the sheet has to shift back by 100.
    const QPointF pointImage(Ancre.x() / ancien, Ancre.y() / ancien);
    const QPoint surLaZone = Dessin->mapTo(FParent->PanelFond, Ancre);
    Dessin->Image.SetScale(static_cast<float>(Valeur));
    // Framed again as for a new window size: what fills the visible area follows the zoom.
    Cadre(true);
    if (SuitLeZoom())
        Afficher();
    const QPoint nouveau(static_cast<int>(std::lround(pointImage.x() * Valeur)),
                         static_cast<int>(std::lround(pointImage.y() * Valeur)));
    // The point stays where it was as far as the sheet goes: the zoom never brings a neighbouring page into
    // view.
    PlaceBandeSurLaFeuille(surLaZone.x() - FLeft - nouveau.x());
    // Solved for the image's top: strip top, choice panel, image top and zoomed point together
    // must reach the place where the anchor stood.
    PlaceImageBornee(surLaZone.y() - Support->y() - DecalageChoix() - nouveau.y());
    if (FOnZoom)
        FOnZoom(this);
}

// From 1.1 the next step up is 1.25 and the next down is 1. The tolerance keeps a step such as
// 1/3, rounded when stored as a float, from being returned as its own neighbour.
double TScrollFeuille::ZoomVoisin(double Zoom, bool Plus)
{
    // The steps of "Agrandir" and "Réduire"; a zoom between two steps goes to the next one.
    static constexpr double Pas[] = {0.25, 1.0 / 3, 0.5, 2.0 / 3, 0.75, 1, 1.25, 1.5, 2, 3, 4};
    if (Plus) {
        for (double pas : Pas)
            if (pas > Zoom + 1e-6)
                return pas;
        return ZoomMax;
    }
    for (auto it = std::rbegin(Pas); it != std::rend(Pas); ++it)
        if (*it < Zoom - 1e-6)
            return *it;
    return ZoomMin;
}

void TScrollFeuille::Agrandit()
{
    SetZoom(ZoomVoisin(Zoom(), true));
}

void TScrollFeuille::Reduit()
{
    SetZoom(ZoomVoisin(Zoom(), false));
}

void TScrollFeuille::AjusteALaFenetre()
{
    if (TailleDessin().isEmpty())
        return;
    // The scroll bars go once the drawing fits, which widens the area: fitted again to the area it leaves.
    for (int essai = 0; essai < 3; ++essai) {
        // Measured before the zoom and compared after it: equal sizes mean that the fit holds. The
        // limit of three tries stops a scroll bar that comes and goes from keeping the loop
        // running.
        const int largeur = LargeurDispo() - 1, hauteur = HauteurDispo();
        ChangeZoom(ZoomAjuste(largeur, hauteur), QPoint(0, 0), true);
        if (largeur == LargeurDispo() - 1 && hauteur == HauteurDispo())
            break;
    }
    // Brings the sheet's left edge to the left of the area and the image to its top, undoing
    // whatever placement the anchor led to.
    PlaceBandeSurLaFeuille(-FLeft);
    PlaceImage(0);
    if (FOnZoom)
        FOnZoom(this);
}

double TScrollFeuille::ZoomAjuste(int Largeur, int Hauteur) const
{
    const QSize dessin = TailleDessin();
    if (dessin.isEmpty())
        return Zoom();
    // Rounded down a little, so that the rounding of the sizes on the screen never pushes an edge out.
    const double z = std::min(static_cast<double>(Largeur) / dessin.width(),
                              static_cast<double>(Hauteur) / dessin.height());
    // Takes the tighter of the two ratios: an area of 800 by 600 and a drawing of 1200 by 800 give
    // 0.6667 and 0.75, hence 0.666. ChangeZoom then holds it within the zoom limits.
    return std::floor(z * 1000) / 1000;
}

// The room the content needs at 100 %, margins included and measured from the image's corner.
// Neither the zoom nor the window enters into it, so ZoomAjuste can divide by it.
QSize TScrollFeuille::TailleDessin() const
{
    QSize taille = EtendueFond();
    if (LesMobiles.empty() && ObjetRep) {
        Real w = 0, h = 0;
        ObjetRep->EvalueFixeTaille(w, h);
        taille =
            taille.expandedTo(QSize(FMargeGauche + rnd(w) + FMargeDroite, FMargeHaut + rnd(h) + FMargeBas));
    }
    for (const auto &mobile : LesMobiles) {
        const TFloatRect r = mobile->Cadre->Location();
        taille = taille.expandedTo(QSize(rnd(r.Right) + FMargeDroite, rnd(r.Bottom) + FMargeBas));
    }
    return taille;
}

QString TScrollFeuille::TexteAuPoint(QPoint Point, TCustomLayer *Layer)
{
    TDessinIndep *mobile = LeMobile(Layer);
    if (!mobile || !mobile->ObjetRep)
        return {};
    // The drawing is asked in its own coordinates: the point (120, 80) on a drawing placed at
    // (100, 50) becomes (20, 30).
    const TFloatPoint coin = mobile->GetPosition();
    return QString::fromStdString(mobile->ObjetRep->Designe(
        TFloatPoint{static_cast<float>(Point.x()) - coin.X, static_cast<float>(Point.y()) - coin.Y}));
}

QSize TScrollFeuille::TaillePhoto() const
{
    const TBitmap32 &fond = Bitmap();
    if (Zoom() == 1)
        return {fond.Width(), fond.Height()};
    // Zoomed, the image covers the screen's area in fewer or more of its pixels: the picture takes the size
    // the sheet has at 100 %, the visible area or the drawing where it goes beyond.
    return QSize(LargeurDispo() - 1, HauteurDispo()).expandedTo(TailleDessin());
}

ImageFeuille TScrollFeuille::Image() const
{
    const TBitmap32 &fond = Bitmap();
    const QSize taille = TaillePhoto();
    ImageFeuille image(taille.width(), taille.height(), fond.Font);
    // Added from back to front: the background, the drawings in their list order, then what the
    // kind puts on top.
    AjouteFond(image);
    for (const auto &mobile : LesMobiles) {
        if (!mobile->ObjetRep || !mobile->Bitmap)
            continue;
        // Where the mobile's layer stands, as the image shows it.
        const TFloatPoint p = mobile->GetPosition();
        image.AjouteDessin(*mobile->ObjetRep,
                           QRect(rnd(p.X), rnd(p.Y), mobile->Bitmap->Width(), mobile->Bitmap->Height()),
                           mobile->Bitmap->Font);
    }
    AjouteDessus(image);
    return image;
}

void TScrollFeuille::AjouteFond(ImageFeuille &Image) const
{
    Image.AjouteBitmap(Bitmap(), QPoint(0, 0));
}

std::unique_ptr<TBitmap32> TScrollFeuille::BitmapCopie32() const
{
    return PeintBitmap(Image());
}

void TScrollFeuille::AjouteMobile(TObjKyx *MonObjet)
{
    if (!MonObjet) {
        AfficheInfos(TexteInfos() + QStringLiteral(" - Erreur Feuille ") + Titre +
                     QStringLiteral(" AjouteMobile"));
        return;
    }
    // The layer is created inside the image while LesMobiles owns the mobile, which is why the
    // destructor empties the list before it deletes the widgets.
    LesMobiles.push_back(TDessinIndep::CreeSur(MonObjet, &Dessin->Image));
}

int TScrollFeuille::LeNumero(const TDessinIndep *Mobile) const
{
    for (int i = 0; i < NombreMobiles(); ++i)
        if (LesMobiles[static_cast<std::size_t>(i)].get() == Mobile)
            return i;
    return -1;
}

namespace {

TFloatRect CadreDe(const TDessinIndep &mobile)
{
    return mobile.Cadre->Location();
}

bool Contient(const TFloatRect &r, QPoint p)
{
    return r.Left <= p.x() && p.x() <= r.Right && r.Top <= p.y() && p.y() <= r.Bottom;
}

} // namespace

// Finds the place in the row where a drawing let go at AuPoint belongs. Without an alignment, or
// with Num out of range, it is the first drawing whose frame holds the point, else -1. In an
// aligned row, only one coordinate counts: x for amLeft, y otherwise.
int TScrollFeuille::LeNumero(QPoint AuPoint, int Num) const
{
    const int n = NombreMobiles();
    if (FAlignementMobiles == amNone || Num < 0 || Num >= n) {
        for (int j = 0; j < n; ++j)
            if (Contient(CadreDe(*LesMobiles[static_cast<std::size_t>(j)]), AuPoint))
                return j;
        return -1;
    }
    const bool ligne = FAlignementMobiles == amLeft;
    const float p = static_cast<float>(ligne ? AuPoint.x() : AuPoint.y());
    // The frame at the time of the press is used because the dragged drawing's own frame has
    // followed the pointer since.
    const int debutDepart = rnd(ligne ? PositionDepart.Left : PositionDepart.Top);
    const int finDepart = rnd(ligne ? PositionDepart.Right : PositionDepart.Bottom);
    auto debut = [&](int j) {
        const TFloatRect r = CadreDe(*LesMobiles[static_cast<std::size_t>(j)]);
        return ligne ? r.Left : r.Top;
    };
    auto fin = [&](int j) {
        const TFloatRect r = CadreDe(*LesMobiles[static_cast<std::size_t>(j)]);
        return ligne ? r.Right : r.Bottom;
    };
    // With a start from 100 to 150 and a gap of 10, points from 90 up to just under 160 keep the
    // place. Below 90, the first earlier drawing that ends at or after the point is taken.
    if (p < static_cast<float>(debutDepart - FEspMobiles)) {
        for (int j = 0; j < Num; ++j)
            if (p <= fin(j))
                return j;
    } else if (p >= static_cast<float>(finDepart + FEspMobiles) && Num != n - 1) {
        // Searched from the end, so the last drawing that begins at or before the point wins.
        for (int j = n - 1; j > Num; --j)
            if (debut(j) <= p)
                return j;
    }
    return Num;
}

TDessinIndep *TScrollFeuille::LeMobile(const TCustomLayer *Layer) const
{
    if (!Layer)
        return nullptr;
    // A selection frame stands for the drawing it surrounds, so a press on either leads to the
    // same mobile.
    if (const auto *cadre = dynamic_cast<const TRubberbandLayer *>(Layer))
        Layer = cadre->ChildLayer();
    for (const auto &mobile : LesMobiles)
        if (mobile->Layer == Layer)
            return mobile.get();
    return nullptr;
}

void TScrollFeuille::DetruitMobile(TDessinIndep *Mobile)
{
    const int i = LeNumero(Mobile);
    if (i < 0)
        return;
    // These raw pointers do not own the mobile; they are cleared before the erase frees it.
    if (LeMobileDeplace == Mobile)
        LeMobileDeplace = nullptr;
    if (LeMobileSurvole == Mobile)
        LeMobileSurvole = nullptr;
    LesMobiles.erase(LesMobiles.begin() + i);
}

void TScrollFeuille::RazMobiles()
{
    Dessin->Image.ClearLayers();
    LesMobiles.clear();
    // Both pointed at mobiles owned by the list just emptied.
    LeMobileDeplace = nullptr;
    LeMobileSurvole = nullptr;
}

// NvN is the index after the removal: in A B C D, moving 0 to 2 gives B C A D. Indices out of
// range change nothing.
void TScrollFeuille::DeplaceMobile(int AncN, int NvN)
{
    const int n = NombreMobiles();
    if (AncN < 0 || AncN >= n || NvN < 0 || NvN >= n || AncN == NvN)
        return;
    auto mobile = std::move(LesMobiles[static_cast<std::size_t>(AncN)]);
    LesMobiles.erase(LesMobiles.begin() + AncN);
    LesMobiles.insert(LesMobiles.begin() + NvN, std::move(mobile));
    Afficher();
}

void TScrollFeuille::DessinMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y,
                                     TCustomLayer *Layer)
{
    // The point of the background that was taken hold of; panning measures from it. PositionDepart
    // plays the same part for a layer, and also lets a release put it back.
    X0 = X;
    Y0 = Y;
    FParent->SetLaFeuilleActive(this);
    if (const auto *positionnee = dynamic_cast<const TPositionedLayer *>(Layer))
        PositionDepart = positionnee->Location();
    if (FOnMouseDown)
        FOnMouseDown(this, Button, Shift, X, Y, Layer);
}

namespace {

// Past the right edge of its picture, a point lies on the next page of the strip when the strip shows one
// there: a drawing let go on it goes to that page, as one let go left of the picture does, rather than
// growing this page.
bool SurLaPageDeDroite(const TScrollFeuille &Feuille, int X, int Y)
{
    if (X < Feuille.LargeurImage() || !Feuille.FParent)
        return false;
    // Image pixels become a position in the visible area, the sheet's own place and the strip's
    // scroll added, before the strip is asked which sheet lies there.
    const int x = Feuille.Dessin->PointEcran(QPoint(X, Y)).x() + Feuille.FLeft + Feuille.Support->x();
    const TScrollFeuille *voisine = Feuille.FParent->LaFeuilleAX(x);
    return voisine && voisine != &Feuille;
}

} // namespace

// With the left button on the background it pans; with the left button on a visible layer it
// follows the drag, scrolling the strip or showing a thumbnail; otherwise it notes the drawing
// hovered over. The text for the pointer is sought only when no button is held.
void TScrollFeuille::DessinMouseMove(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y,
                                     TCustomLayer *Layer)
{
    Message = QStringLiteral("X : %1 Y : %2").arg(X).arg(Y);
    Designation.clear();
    LeMobileSurvole = nullptr;
    const bool gauche = Buttons & Qt::LeftButton;
    const bool coucheVisible = Layer && Layer->Visible();
    if (gauche && !coucheVisible) {
        // Panning by dragging the background.
        // The pointer's move over the image, on the screen.
        if (EstMobileH) {
            // X is measured on the image, which moves along. Taken at 100 and now at 130, the
            // strip shifts by 30, and the same pointer then reads 100 again; X0 therefore stays
            // put while panning.
            const int dx = EnEcran(X - X0);
            const int l = Support->x(), w = FParent->LargeurDispo(), sw = Support->width();
            // At either end the hold moves to the present point, so that turning back pans at once
            // instead of first making up the excess.
            if (l + dx > 0 || (l + dx + sw < w && dx <= 0))
                X0 = X;
            else
                Support->move(l + dx, Support->y());
        }
        if (EstMobileV) {
            // The same reckoning vertically, with the image moving in its panel instead of the
            // strip.
            const int dy = EnEcran(Y - Y0);
            const int t = HautImage(), fh = HauteurVisible(), ih = Dessin->height();
            if (t + dy > 0 || t + dy < fh - ih)
                Y0 = Y;
            else
                PlaceImage(t + dy);
        }
    } else if (gauche) {
        const int gaucheBande = Support->x();
        Message += QStringLiteral(" FLeft : %1 Support.Left : %2").arg(FLeft).arg(gaucheBande);
        LeMobileDeplace = LeMobile(Layer);
        const QPoint ecran = Dessin->PointEcran(QPoint(X, Y));
        const int xEcran = ecran.x(), yEcran = ecran.y();
        // The pointer has passed the left edge of the area while still on this page: with the
        // sheet at 0, the strip at -300 and the pointer at 280, the strip scrolls by the missing
        // 20.
        if (EstMobileH && X > 0 && gaucheBande + FLeft < 0 && xEcran < -FLeft - gaucheBande) {
            FParent->Scroll(-FLeft - gaucheBande - xEcran);
        } else if (LeMobileDeplace && (X < 0 || SurLaPageDeDroite(*this, X, Y))) {
            // Half the size the drawing has on the screen.
            const TBitmap32 &source = *LeMobileDeplace->Bitmap;
            const int w = EnEcran(source.Width()) / 2, h = EnEcran(source.Height()) / 2;
            DessinMobile->resize(w, h);
            TBitmap32 &vignette = DessinMobile->Image.Bitmap;
            vignette.BeginUpdate();
            vignette.SetSize(w, h);
            vignette.Clear(0xFFFFFFFF);
            vignette.Draw(QRectF(0, 0, w, h), source);
            vignette.EndUpdate();
            const QWidget *zone = FParent->PanelFond;
            // The image's own vertical scroll is counted so that the thumbnail stays under the pointer.
            DessinMobile->move(xEcran + zone->x() + FLeft + gaucheBande,
                               yEcran + zone->y() + FParent->Header->height() + Dessin->y());
            DessinMobile->update();
            DessinMobile->show();
            DessinMobile->raise();
        } else {
            // Back over its own page, the drawing needs no thumbnail; DessinMouseUp takes a
            // visible one as a drop elsewhere.
            DessinMobile->hide();
        }
    } else if (coucheVisible) {
        LeMobileSurvole = LeMobile(Layer);
    }
    if (!gauche && Buttons == Qt::NoButton) {
        // An invisible layer is passed as none, so the text comes from what the sheet shows there.
        const QString texte = TexteAuPoint(QPoint(X, Y), coucheVisible ? Layer : nullptr);
        if (!texte.isEmpty())
            Message = Designation = texte;
    }
    if (FOnMouseMove)
        FOnMouseMove(this, Buttons, Shift, X, Y, Layer);
}

// A layer let go on this page is framed again or reordered; one let go while the thumbnail shows
// is offered to the receiver of drops; any other release just goes to FOnMouseUp.
void TScrollFeuille::DessinMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y,
                                   TCustomLayer *Layer)
{
    auto *positionnee = dynamic_cast<TPositionedLayer *>(Layer);
    if (RecadrageAuto && X > 0 && Y > 0 && positionnee && !SurLaPageDeDroite(*this, X, Y)) {
        if (FAlignementMobiles == amNone) {
            // The mobiles shown again, the layer is gone.
            if (MobilePose(LeMobile(Layer), QPoint(X, Y)))
                Layer = nullptr;
            else
                Cadre(false);
        } else {
            // In an aligned row the release changes the order, not the position: g is the
            // drawing's present rank and h the one under the pointer.
            const int g = LeNumero(LeMobile(Layer));
            if (g >= 0) {
                const int h = LeNumero(QPoint(X, Y), g);
                if (h >= 0 && h != g)
                    DeplaceMobile(g, h);
            }
        }
        if (FOnMouseUp)
            FOnMouseUp(this, Button, Shift, X, Y, Layer);
        return;
    }
    if (!DessinMobile->isHidden()) {
        // The drawing returns to its place at the press; what becomes of it on another page is
        // left to the receiver.
        if (positionnee)
            positionnee->SetLocation(PositionDepart);
        DessinMobile->hide();
        const QWidget *zone = FParent->PanelFond;
        const QPoint ecran = Dessin->PointEcran(QPoint(X, Y));
        // Last: the receiver may close this very sheet.
        if (FOnLacheMobile)
            FOnLacheMobile(this, ecran.x() + zone->x() + FLeft + Support->x(),
                           ecran.y() + zone->y() + FParent->Header->height() + Dessin->y(), LeMobileDeplace);
        return;
    }
    if (FOnMouseUp)
        FOnMouseUp(this, Button, Shift, X, Y, Layer);
}

void TScrollFeuille::DessinMouseWheel(Qt::KeyboardModifiers Shift, Qt::MouseButtons Buttons, int WheelDelta,
                                      QPoint MousePos, int DeltaHorizontal)
{
    // The wheel does nothing here while a button is held, so it cannot disturb a drag; the sheet's
    // callback still hears of it.
    if (Buttons == Qt::NoButton) {
        if (Shift == Qt::NoModifier) {
            // Wheel units serve directly as screen pixels: an ordinary notch of 120 scrolls by
            // 120.
            if (EstMobileV && WheelDelta != 0)
                Scroll(0, WheelDelta);
            if (DeltaHorizontal != 0)
                Defile(DeltaHorizontal, 0);
        } else if (Shift == Qt::ShiftModifier) {
            // Some systems turn the wheel sideways themselves while Shift is held.
            Defile(DeltaHorizontal != 0 ? DeltaHorizontal : WheelDelta, 0);
        } else if (Shift == Qt::ControlModifier && WheelDelta != 0) {
            // The point under the pointer stays under it.
            SetZoom(ZoomVoisin(Zoom(), WheelDelta > 0), MousePos);
        }
    }
    if (FOnMouseWheel)
        FOnMouseWheel(this, Shift, WheelDelta, MousePos);
}

bool TScrollFeuille::DessinKeyPress(int Key, Qt::KeyboardModifiers Shift)
{
    // Shortcuts with Ctrl or Alt are left to others by returning false. The keypad flag is let
    // through because the arrows of the numeric pad carry it.
    if (Shift & ~(Qt::KeypadModifier | Qt::ShiftModifier))
        return false;
    constexpr int Pas = 40;
    // A page step leaves 40 pixels of the previous view in sight: 600 visible gives 560. In a very
    // small view it is still at least 40.
    const int page = std::max(Pas, HauteurVisible() - Pas);
    const int pageLarge = std::max(Pas, LargeurDispo() - Pas);
    switch (Key) {
    case Qt::Key_Left:
        // The left arrow moves the strip to the right, which uncovers what lies on the left; the
        // other arrows work the same way.
        Defile(Pas, 0);
        return true;
    case Qt::Key_Right:
        Defile(-Pas, 0);
        return true;
    case Qt::Key_Up:
        Defile(0, Pas);
        return true;
    case Qt::Key_Down:
        Defile(0, -Pas);
        return true;
    // With Shift the page keys turn the pages sideways.
    case Qt::Key_PageUp:
        if (Shift & Qt::ShiftModifier)
            Defile(pageLarge, 0);
        else
            Defile(0, page);
        return true;
    case Qt::Key_PageDown:
        if (Shift & Qt::ShiftModifier)
            Defile(-pageLarge, 0);
        else
            Defile(0, -page);
        return true;
    case Qt::Key_Home:
        Defile(0, -HautImage());
        return true;
    case Qt::Key_End:
        // With 600 visible and an image of 1000 at -100, the step is -300 and the image ends at
        // -400, its foot at the bottom. A shorter image is held at 0.
        Defile(0, HauteurVisible() - Dessin->height() - HautImage());
        return true;
    default:
        return false;
    }
}

void TScrollFeuille::DessinClick()
{
    FParent->SetLaFeuilleActive(this);
    if (FOnClick)
        FOnClick(this);
}

// The chromosome turned is the one noted by the last move made without the left button, so 0
// becomes 180 and the next double click brings back 0.
void TScrollFeuille::DessinDblClick()
{
    FParent->SetLaFeuilleActive(this);
    // A chromosome drawn upright turns upside down, and back.
    if (LeMobileSurvole)
        if (auto *chromosome = dynamic_cast<TSchChromosome *>(LeMobileSurvole->ObjetRep))
            chromosome->SetRotation(180 - chromosome->Rotation());
    if (FOnDblClick)
        FOnDblClick(this);
}

void TScrollFeuille::AffichageClick(QAction *Entree)
{
    if (Entree)
        Entree->setChecked(true);
    Afficher();
}

void TScrollFeuille::AffichageClickR(QAction *Entree)
{
    if (Entree)
        Entree->setChecked(true);
    // Framed before it is displayed, for entries that change the drawings' sizes; AffichageClick
    // displays again within the present frame.
    Cadre(false);
    Afficher();
}

} // namespace caryo
