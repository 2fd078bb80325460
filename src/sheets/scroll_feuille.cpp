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

namespace caryo {

TScrollFeuille::TScrollFeuille(TScrollSupport *Support) : FParent(Support)
{
    this->Support = Support->PanelMobile;
    Fond = new QWidget(this->Support);
    Fond->setObjectName(QStringLiteral("Fond"));
    Fond->setAutoFillBackground(true);
    Dessin = new ImageCalques(Fond);
    Dessin->move(0, 0);
    Dessin->show();
    Dessin->raise();
    Dessin->Image.Bitmap.Font.Taille = 10;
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
    Dessin->OnMouseWheel = [this](Qt::KeyboardModifiers m, Qt::MouseButtons b, int delta, QPoint p) {
        DessinMouseWheel(m, b, delta, p);
    };
    Dessin->OnClick = [this] { DessinClick(); };
    Dessin->OnDblClick = [this] { DessinDblClick(); };

    FLeft = Fond->x();
    Fond->resize(Support->PanelFond->size());
    TailleImage(Fond->width() - 1, Fond->height());
    Bitmap().SetSize(Dessin->width(), Dessin->height());

    MAffichage = new QMenu(QStringLiteral("Affichage"), Fond);
    MOutils = new QMenu(QStringLiteral("Outils"), Fond);
    MInfo = new QMenu(QStringLiteral("Informations"), Fond);
    MAnnotation = new QMenu(QStringLiteral("Annotations"), Fond);
}

TScrollFeuille::~TScrollFeuille()
{
    // The mobiles' layers live in the image: free them before the widgets go.
    LesMobiles.clear();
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

int TScrollFeuille::DecalageChoix() const
{
    return (PanelChoix && !PanelChoix->isHidden()) ? PanelChoix->height() : 0;
}

int TScrollFeuille::HautImage() const
{
    return Dessin->y() - DecalageChoix();
}

void TScrollFeuille::PlaceImage(int Haut)
{
    Dessin->move(0, DecalageChoix() + Haut);
}

void TScrollFeuille::TailleImage(int Largeur, int Hauteur)
{
    Largeur = std::max(Largeur, 0);
    Hauteur = std::max(Hauteur, 0);
    Dessin->resize(Largeur, Hauteur);
}

int TScrollFeuille::LargeurDispo() const
{
    return FParent->LargeurDispo();
}

int TScrollFeuille::HauteurDispo() const
{
    return HauteurBande() - DecalageChoix();
}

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

void TScrollFeuille::Cadre(bool PageComplete)
{
    if (!FParent)
        return;
    TBitmap32 &fond = Bitmap();
    TBitmap32 sauvegarde;
    if (RedessinerFond)
        sauvegarde.Assign(fond);

    int minimum = 0;
    if (DernierePage())
        minimum = LargeurDispo() - 1;

    if (PageComplete || FenetreComplete) {
        // The whole visible area, and more where the mobiles reach beyond it: framing never leaves a
        // drawing out of the sheet, where panning could not bring it back.
        int largeur = LargeurDispo(), hauteur = HauteurDispo();
        for (const auto &mobile : LesMobiles) {
            const TFloatRect r = mobile->Cadre->Location();
            largeur = std::max(largeur, rnd(r.Right) + FMargeDroite + 1);
            hauteur = std::max(hauteur, rnd(r.Bottom) + FMargeBas);
        }
        Fond->resize(largeur, HauteurBande());
        TailleImage(Fond->width() - 1, hauteur);
        fond.BeginUpdate();
        fond.SetSize(Dessin->width(), Dessin->height());
        fond.Clear(0xFFFFFFFF);
        fond.EndUpdate();
        FParent->AjusteTaille();
        EstMobileV = HauteurBande() < Dessin->height();
    } else if (LesMobiles.empty() && ObjetRep) {
        Real w = 0, h = 0;
        ObjetRep->EvalueFixeTaille(w, h);
        const int largeur = (w < minimum - FMargeGauche - FMargeDroite)
                                ? minimum + 1
                                : FMargeGauche + rnd(w) + FMargeDroite + 1;
        const int hauteur = std::max(HauteurBande(), FMargeHaut + rnd(h) + FMargeBas);
        Fond->resize(largeur, hauteur);
        TailleImage(largeur - 1, hauteur - DecalageChoix());
        fond.BeginUpdate();
        fond.SetSize(Dessin->width(), Dessin->height());
        fond.Clear(0xFFFFFFFF);
        ObjetRep->Dessines(fond, TFloatPoint{0, 0});
        fond.EndUpdate();
        FParent->AjusteTaille();
        EstMobileV = HauteurBande() < Dessin->height();
    } else if (!LesMobiles.empty()) {
        int lw = minimum, lh = HauteurBande(), dx = 0, dy = 0;
        for (const auto &mobile : LesMobiles) {
            const TFloatRect r = mobile->Cadre->Location();
            lw = std::max(lw, FMargeDroite + rnd(r.Right));
            lh = std::max(lh, FMargeBas + rnd(r.Bottom));
            dx = std::max(dx, FMargeGauche - rnd(r.Left));
            dy = std::max(dy, FMargeHaut - rnd(r.Top));
        }
        lw += dx;
        lh += dy;
        Fond->resize(lw + 1, lh);
        fond.BeginUpdate();
        TailleImage(lw, lh);
        fond.SetSize(lw, lh);
        fond.Clear(0xFFFFFFFF);
        for (const auto &mobile : LesMobiles) {
            const TFloatPoint p = mobile->GetPosition();
            mobile->SetPosition(TFloatPoint{p.X + static_cast<float>(dx), p.Y + static_cast<float>(dy)});
        }
        fond.EndUpdate();
        if (HautImage() + Dessin->height() < HauteurBande())
            PlaceImage(HauteurBande() - Dessin->height());
        FParent->AjusteTaille();
        EstMobileV = HauteurBande() < Dessin->height();
    }

    FWidth = Dessin->width() + 1;
    FLargeurMini = FWidth;
    FHeight = Dessin->height();
    FHauteurMini = FHeight;

    if (RedessinerFond && !sauvegarde.Empty()) {
        // Drawn at the origin, the saved picture keeps only the part both sizes share.
        sauvegarde.DrawMode = dmOpaque;
        fond.Draw(0, 0, sauvegarde);
    }
    Dessin->update();
}

void TScrollFeuille::SetWidth(int W)
{
    if (W <= FLargeurMini)
        return;
    TailleImage(W - 1, Dessin->height());
    TBitmap32 &fond = Bitmap();
    fond.BeginUpdate();
    fond.SetSize(W - 1, fond.Height());
    fond.Clear(0xFFFFFFFF);
    fond.EndUpdate();
    Fond->resize(W, Fond->height());
    FWidth = W;
    FParent->AjusteTaille();
    EstMobileH = FParent->PanelFond->width() < Support->width();
}

int TScrollFeuille::GetWidth()
{
    FWidth = Dessin->width() + 1;
    return FWidth;
}

void TScrollFeuille::SetHeight(int H)
{
    Fond->resize(Fond->width(), HauteurBande());
    if (Fond->height() < H) {
        TBitmap32 &fond = Bitmap();
        fond.BeginUpdate();
        TailleImage(Dessin->width(), H);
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

void TScrollFeuille::Scroll(int DX, int DY)
{
    if (EstMobileH) {
        const int l = Support->x(), w = FParent->PanelFond->width(), sw = Support->width();
        if (l + DX <= 0 && (l + DX + sw >= w || DX > 0))
            Support->move(l + DX, Support->y());
    }
    if (EstMobileV) {
        const int t = HautImage(), fh = Fond->height() - DecalageChoix(), ih = Dessin->height();
        if (t + DY > 0)
            PlaceImage(0);
        else if (t + DY < fh - ih)
            PlaceImage(fh - ih);
        else
            PlaceImage(t + DY);
    }
}

ImageFeuille TScrollFeuille::Image() const
{
    const TBitmap32 &fond = Bitmap();
    ImageFeuille image(fond.Width(), fond.Height(), fond.Font);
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
    if (p < static_cast<float>(debutDepart - FEspMobiles)) {
        for (int j = 0; j < Num; ++j)
            if (p <= fin(j))
                return j;
    } else if (p >= static_cast<float>(finDepart + FEspMobiles) && Num != n - 1) {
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
    LeMobileDeplace = nullptr;
    LeMobileSurvole = nullptr;
}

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
    X0 = X;
    Y0 = Y;
    FParent->SetLaFeuilleActive(this);
    if (const auto *positionnee = dynamic_cast<const TPositionedLayer *>(Layer))
        PositionDepart = positionnee->Location();
    if (FOnMouseDown)
        FOnMouseDown(this, Button, Shift, X, Y, Layer);
}

void TScrollFeuille::DessinMouseMove(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y,
                                     TCustomLayer *Layer)
{
    Message = QStringLiteral("X : %1 Y : %2").arg(X).arg(Y);
    LeMobileSurvole = nullptr;
    const bool gauche = Buttons & Qt::LeftButton;
    const bool coucheVisible = Layer && Layer->Visible();
    if (gauche && !coucheVisible) {
        // Panning by dragging the background.
        if (EstMobileH) {
            const int dx = X - X0;
            const int l = Support->x(), w = FParent->PanelFond->width(), sw = Support->width();
            if (l + dx > 0 || (l + dx + sw < w && dx <= 0))
                X0 = X;
            else
                Support->move(l + dx, Support->y());
        }
        if (EstMobileV) {
            const int dy = Y - Y0;
            const int t = HautImage(), fh = Fond->height() - DecalageChoix(), ih = Dessin->height();
            if (t + dy > 0 || t + dy < fh - ih)
                Y0 = Y;
            else
                PlaceImage(t + dy);
        }
    } else if (gauche) {
        const int gaucheBande = Support->x();
        Message += QStringLiteral(" FLeft : %1 Support.Left : %2").arg(FLeft).arg(gaucheBande);
        LeMobileDeplace = LeMobile(Layer);
        if (EstMobileH && X > 0 && gaucheBande + FLeft < 0 && X < -FLeft - gaucheBande) {
            FParent->Scroll(-FLeft - gaucheBande - X);
        } else if (LeMobileDeplace && X < 0) {
            const TBitmap32 &source = *LeMobileDeplace->Bitmap;
            const int w = source.Width() / 2, h = source.Height() / 2;
            DessinMobile->resize(w, h);
            TBitmap32 &vignette = DessinMobile->Image.Bitmap;
            vignette.BeginUpdate();
            vignette.SetSize(w, h);
            vignette.Clear(0xFFFFFFFF);
            vignette.Draw(QRectF(0, 0, w, h), source);
            vignette.EndUpdate();
            const QWidget *zone = FParent->PanelFond;
            // The image's own vertical scroll is counted so that the thumbnail stays under the pointer.
            DessinMobile->move(X + zone->x() + FLeft + gaucheBande,
                               Y + zone->y() + FParent->Header->height() + Dessin->y());
            DessinMobile->update();
            DessinMobile->show();
            DessinMobile->raise();
        } else {
            DessinMobile->hide();
        }
    } else if (coucheVisible) {
        LeMobileSurvole = LeMobile(Layer);
    }
    if (FOnMouseMove)
        FOnMouseMove(this, Buttons, Shift, X, Y, Layer);
}

void TScrollFeuille::DessinMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y,
                                   TCustomLayer *Layer)
{
    auto *positionnee = dynamic_cast<TPositionedLayer *>(Layer);
    if (RecadrageAuto && X > 0 && Y > 0 && positionnee) {
        if (FAlignementMobiles == amNone) {
            // The mobiles shown again, the layer is gone.
            if (MobilePose(LeMobile(Layer), QPoint(X, Y)))
                Layer = nullptr;
            else
                Cadre(false);
        } else {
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
        if (positionnee)
            positionnee->SetLocation(PositionDepart);
        DessinMobile->hide();
        const QWidget *zone = FParent->PanelFond;
        // Last: the receiver may close this very sheet.
        if (FOnLacheMobile)
            FOnLacheMobile(this, X + zone->x() + FLeft + Support->x(),
                           Y + zone->y() + FParent->Header->height() + Dessin->y(), LeMobileDeplace);
        return;
    }
    if (FOnMouseUp)
        FOnMouseUp(this, Button, Shift, X, Y, Layer);
}

void TScrollFeuille::DessinMouseWheel(Qt::KeyboardModifiers Shift, Qt::MouseButtons Buttons, int WheelDelta,
                                      QPoint MousePos)
{
    if (EstMobileV && Shift == Qt::NoModifier && Buttons == Qt::NoButton)
        Scroll(0, WheelDelta);
    if (FOnMouseWheel)
        FOnMouseWheel(this, Shift, WheelDelta, MousePos);
}

void TScrollFeuille::DessinClick()
{
    FParent->SetLaFeuilleActive(this);
    if (FOnClick)
        FOnClick(this);
}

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
    Cadre(false);
    Afficher();
}

} // namespace caryo
