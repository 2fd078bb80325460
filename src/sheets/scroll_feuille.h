#pragma once
// TScrollFeuille: the base of every sheet. A sheet is a panel in the container's strip holding one
// layered image; it shows either one drawable painted on its background, or movable drawings (mobiles)
// that the user drags about, within the sheet or out of it onto the tool bar or another sheet.
#include "drawing/independent_drawing.h"
#include "drawing/sheet_picture.h"
#include "drawing/types2d.h"

#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace caryo {

class TScrollSupport;
class ImageCalques;
class TBitmap32;

enum TAlignementMobile : std::uint8_t { amLeft, amTop, amNone };
enum TSorteFenetre : std::uint8_t { sfCaryo, sfDotPlotCarte, sfCompaChrom, sfDessin, sfCarteGeo };

class TScrollFeuille
{
public:
    explicit TScrollFeuille(TScrollSupport *Support);
    virtual ~TScrollFeuille();
    TScrollFeuille(const TScrollFeuille &) = delete;
    TScrollFeuille &operator=(const TScrollFeuille &) = delete;

    // Redraws the sheet's contents.
    virtual void Afficher() = 0;

    TScrollSupport *FParent = nullptr;
    int FWidth = 0;
    int FHeight = 0;
    int FHauteurMini = 0;
    int FLargeurMini = 0;
    int FMargeHaut = 10, FMargeBas = 10, FMargeGauche = 10, FMargeDroite = 10;
    int FEspMobiles = 10;

    // Image events, forwarded after the sheet's own handling.
    std::function<void(TScrollFeuille *)> FOnClick, FOnDblClick;
    std::function<void(TScrollFeuille *, Qt::MouseButtons, Qt::KeyboardModifiers, int, int, TCustomLayer *)>
        FOnMouseMove;
    std::function<void(TScrollFeuille *, Qt::MouseButton, Qt::KeyboardModifiers, int, int, TCustomLayer *)>
        FOnMouseDown, FOnMouseUp;
    std::function<void(TScrollFeuille *, Qt::KeyboardModifiers, int WheelDelta, QPoint MousePos)>
        FOnMouseWheel;
    // The sheet's zoom changed.
    std::function<void(TScrollFeuille *)> FOnZoom;
    // A mobile was dropped outside the sheet at (X, Y), in the main window's client coordinates.
    std::function<void(TScrollFeuille *, int X, int Y, TDessinIndep *Mobile)> FOnLacheMobile;

    int X0 = 0, Y0 = 0;
    int FLeft = 0;
    bool FVisible = true;
    bool RedessinerFond = false;
    TAlignementMobile FAlignementMobiles = amNone;
    TSorteFenetre SorteFenetre = sfCaryo;
    bool Comparaison = false;
    // Made during the session from other pages (a derived karyotype, a fusion, the comparison page): its
    // contents exist nowhere else, so quitting the program asks first.
    bool Derivee = false;

    QWidget *Fond = nullptr;
    QWidget *PanelChoix = nullptr;
    QMenu *MAffichage = nullptr;
    QMenu *MOutils = nullptr;
    QMenu *MInfo = nullptr;
    QMenu *MAnnotation = nullptr;
    QWidget *Support = nullptr;
    ImageCalques *Dessin = nullptr;
    ImageCalques *DessinMobile = nullptr;
    int Numero = 0;
    TObjKyx *ObjetRep = nullptr;
    TDessinIndep *LeMobileDeplace = nullptr;
    TDessinIndep *LeMobileSurvole = nullptr;
    TFloatRect PositionDepart;
    std::vector<std::unique_ptr<TDessinIndep>> LesMobiles;
    bool EstMobileV = false;
    bool EstMobileH = false;
    bool FenetreComplete = true;
    QString Message;
    // The part of Message that names what lies under the pointer, empty over nothing.
    QString Designation;
    bool RecadrageAuto = true;
    QString Titre;

    TBitmap32 &Bitmap() const;
    // The sheet's picture lies on its background (painted there, under the mobiles if any), which framing
    // to the window clears: such a sheet is displayed again after it.
    bool PeintSurLeFond() const { return LesMobiles.empty() || RedessinerFond; }
    int NombreMobiles() const { return static_cast<int>(LesMobiles.size()); }

    void Cadre(bool PageComplete);
    // Widths and heights are pixels of the image, which the screen shows Zoom() times larger; the strip,
    // the panels and the scrolling are in pixels of the screen.
    void SetWidth(int W);
    int GetWidth();
    void SetHeight(int H);
    void SetLeft(int L);
    void SetMargeHaut(int V) { FMargeHaut = V; }
    void SetLargeurMini(int V) { FLargeurMini = V; }
    int LargeurDispo() const;
    int HauteurDispo() const;
    bool DernierePage();
    void Scroll(int DX, int DY);
    // Scrolling as the scroll bars, the keys and Shift with the wheel do: as far as the drawing goes.
    void Defile(int DX, int DY);
    // The strip brought back within this sheet, so that the visible area shows this sheet alone (as far as
    // its width goes): after a zoom or a new framing the page shown stays the page of the selected tab.
    void GardeEnVue();

    // The zoom: the image shown that many times larger, drawn again at that size (the sheet's pictures
    // stay at the real size). Ancre, a point of the image control, stays where it is on the screen.
    double Zoom() const;
    void SetZoom(double Valeur, QPoint Ancre);
    void SetZoom(double Valeur);
    void Agrandit();
    void Reduit();
    void TailleReelle() { SetZoom(1); }
    // The step of zoom after Zoom, upwards or downwards.
    static double ZoomVoisin(double Zoom, bool Plus);
    // The zoom at which the whole drawing fits the visible area, the sheet shown from its top-left corner.
    void AjusteALaFenetre();
    // The zoom was chosen by "Ajuster à la fenêtre" (and not changed since).
    bool AjusteeALaFenetre() const { return ajustee_; }
    // The largest zoom at which the whole drawing fits an area of that size (screen pixels), the sheet laid
    // out as a fitted sheet is.
    virtual double ZoomAjuste(int Largeur, int Hauteur) const;
    // The sheet is displayed again after a zoom: its picture lies on its background, or its layout follows
    // the visible width.
    virtual bool SuitLeZoom() const { return PeintSurLeFond(); }
    static constexpr double ZoomMin = 0.25;
    static constexpr double ZoomMax = 4;
    // The image's size in its own pixels (what the sheet's pictures measure).
    int LargeurImage() const { return largeurImage_; }
    int HauteurImage() const { return hauteurImage_; }
    // The part of the strip's height that shows the image, in screen pixels.
    int HauteurVisible() const;
    // The top of the image inside Fond (screen pixels), 0 or negative when scrolled.
    int HautImage() const;
    // The height of the choice panel over the image, when there is one.
    int DecalageChoix() const;
    // The extent of the sheet's drawing (image pixels, margins included): what fitting to the window shows.
    virtual QSize TailleDessin() const;
    // The size of the sheet's pictures: the image's at 100 %, whatever the zoom.
    QSize TaillePhoto() const;
    // What lies at a point of the image (image pixels), in words for the status line; empty when nothing.
    virtual QString TexteAuPoint(QPoint Point, TCustomLayer *Layer);
    // The sheet as one picture, for every output: what its background shows, then its mobiles in list
    // order at their places, then what the kind shows above them. It refers to the sheet's drawables.
    ImageFeuille Image() const;
    // That picture painted onto a bitmap of the sheet's size, owned by the caller: what the sheet shows.
    std::unique_ptr<TBitmap32> BitmapCopie32() const;

    void AjouteMobile(TObjKyx *MonObjet);
    int LeNumero(const TDessinIndep *Mobile) const;
    int LeNumero(QPoint AuPoint, int Num) const;
    TDessinIndep *LeMobile(const TCustomLayer *Layer) const;
    void DetruitMobile(TDessinIndep *Mobile);
    void RazMobiles();
    void DeplaceMobile(int AncN, int NvN);

    // Image event handlers (public so that tests and the drag machinery can drive them).
    void DessinMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y,
                         TCustomLayer *Layer);
    void DessinMouseMove(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y,
                         TCustomLayer *Layer);
    void DessinMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y,
                       TCustomLayer *Layer);
    // Alone the wheel scrolls vertically, with Shift horizontally, with Ctrl it zooms about the pointer.
    void DessinMouseWheel(Qt::KeyboardModifiers Shift, Qt::MouseButtons Buttons, int WheelDelta,
                          QPoint MousePos, int DeltaHorizontal = 0);
    void DessinClick();
    void DessinDblClick();
    // Arrows and page keys scroll the sheet; true when the key was used.
    bool DessinKeyPress(int Key, Qt::KeyboardModifiers Shift);

    // Shared menu handlers of the kinds: check the entry and redraw (the second also re-frames).
    void AffichageClick(QAction *Entree);
    void AffichageClickR(QAction *Entree);

    // Status-line text of the application.
    void AfficheInfos(const QString &Texte) const;
    QString TexteInfos() const;

protected:
    // The background in the picture: the background bitmap itself, unless the kind paints its drawables
    // there again (so that they stay vectors and sharp at any scale).
    virtual void AjouteFond(ImageFeuille &Image) const;
    // What the kind shows over its mobiles (the dot plot's cursors).
    virtual void AjouteDessus(ImageFeuille &) const {}
    // A drawing dragged within the sheet was let go at AuPoint: true when the kind put it in its place
    // itself, showing its mobiles again.
    virtual bool MobilePose(TDessinIndep *, QPoint) { return false; }
    // The extent (image pixels, margins included) of what the kind paints on its background and framing
    // must keep inside the sheet; nothing by default.
    virtual QSize EtendueFond() const { return {}; }

    // Image size (image pixels; the screen shows it zoomed) and position inside the sheet's panel (under
    // the choice panel when there is one). TailleImageEcran gives the image control exactly that size on
    // the screen, the image the pixels that cover it.
    void TailleImage(int Largeur, int Hauteur);
    void TailleImageEcran(int Largeur, int Hauteur);
    int EnEcran(double Longueur) const; // image pixels to screen pixels
    void PlaceImage(int Haut);

private:
    int HauteurBande() const;
    // The strip's left and the image's top brought within their limits; PlaceBandeSurLaFeuille keeps the
    // strip within this sheet's own width.
    void PlaceBande(int Gauche);
    void PlaceBandeSurLaFeuille(int Gauche);
    void PlaceImageBornee(int Haut);
    void ChangeZoom(double Valeur, QPoint Ancre, bool Ajustee);

    int largeurImage_ = 0, hauteurImage_ = 0;
    bool ajustee_ = false;
};

} // namespace caryo
