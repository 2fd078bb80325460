/*
 * Compares two genetic maps as a matrix drawn into the sheet's bitmap, with two translucent red
 * cursors laid over it as layers. Once both lists have a choice, the two maps go into Graphe and
 * Afficher sizes the bitmap, lays out the matrix and draws it whole. Pointer moves then redraw
 * just the cell left and the cell entered, and RepeintLocal limits the widget's repaint to those
 * zones. Graphe also keeps the highlighted cell as two indices, -1 when there is none, which must
 * be up to date before the matrix is redrawn.
 */
#include "sheets/feuille_dotplot.h"

#include "biology/genetic_map.h"
#include "drawing/bitmap32.h"
#include "drawing/chromosome_map.h"
#include "drawing/layers.h"
#include "sheets/layered_image_widget.h"
#include "sheets/scroll_support.h"

#include <QActionGroup>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QRegion>
#include <algorithm>
#include <cmath>

namespace caryo {

namespace {

constexpr int HauteurChoix = 26;

QComboBox *ListeChromosomes(QWidget *parent, int gauche)
{
    auto *liste = new QComboBox(parent);
    liste->setGeometry(gauche, 0, 160, 23);
    liste->setEditable(false);
    liste->setPlaceholderText(QStringLiteral("Choisir le chromosome"));
    liste->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // With no current item the list shows its placeholder, and ChoixChromChange takes the negative
    // index as no choice made.
    liste->setCurrentIndex(-1);
    return liste;
}

QLabel *Legende(QWidget *parent, const QString &texte, QRect place)
{
    auto *label = new QLabel(texte, parent);
    label->setGeometry(place);
    QFont fonte = label->font();
    fonte.setBold(true);
    fonte.setPixelSize(19);
    label->setFont(fonte);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

// The choice bar in its designed places, each control widened to show its whole caption in the font at
// hand (the design was made for a smaller one); what a widened control would cover moves right.
void PlaceBarreChoix(QLabel *Comparer, QComboBox *Liste1, QLabel *Et, QComboBox *Liste2)
{
    // Right edge of the last control placed. With a caption 130 wide, "Comparer" ends at 50 + 130
    // = 180, so the first list moves from 168 to 186; at its designed width of 90 it ends at 140
    // and the list stays at 168.
    int droite = 0;
    const auto place = [&droite](QWidget *w, int gauche, int ecart, int largeur) {
        w->setGeometry(std::max(gauche, droite + ecart), w->y(), std::max(largeur, w->sizeHint().width()),
                       w->height());
        droite = w->x() + w->width();
    };
    place(Comparer, 50, 0, 90);
    place(Liste1, 168, 6, 160);
    place(Et, 336, 6, 18);
    place(Liste2, 368, 6, 160);
}

// The layer is stretched to whatever location it is given, so its bitmap size need not match the
// bar on screen. It stays hidden until the pointer reaches a cell.
TBitmapLayer *Curseur(TCustomImage32 &image, int largeur, int hauteur)
{
    auto *curseur = image.AddLayer<TBitmapLayer>();
    curseur->Bitmap.SetSize(largeur, hauteur);
    curseur->Bitmap.Clear(0xFFFF0000);
    curseur->Bitmap.DrawMode = dmBlend;
    curseur->Bitmap.MasterAlpha = 100;
    curseur->Stretch = true;
    curseur->SetVisible(false);
    return curseur;
}

// Rounds outwards, so that pixels the layer covers in part are repainted too. A hidden layer gives
// an empty rectangle: its old place must be read before it is hidden.
TRect RectDe(const TBitmapLayer *couche)
{
    if (!couche->Visible())
        return {};
    const TFloatRect r = couche->Location();
    return {static_cast<int>(std::floor(r.Left)), static_cast<int>(std::floor(r.Top)),
            static_cast<int>(std::ceil(r.Right)), static_cast<int>(std::ceil(r.Bottom))};
}

// While it lives, changes of the image do not repaint the whole widget; at the end, only the zones
// collected are repainted.
class RepeintLocal
{
public:
    // The callback is moved out and the member then set to null, because a moved-from
    // std::function is not guaranteed to be empty.
    explicit RepeintLocal(ImageCalques *image) : image_(image), rappel_(std::move(image->Image.OnChange))
    {
        image_->Image.OnChange = nullptr;
    }
    ~RepeintLocal()
    {
        // The callback is back in place before the repaint, so later changes to the image are
        // reported as usual.
        image_->Image.OnChange = std::move(rappel_);
        image_->Repeint(zone_);
    }
    // A second holder would put the callback back twice and repaint the zones twice.
    RepeintLocal(const RepeintLocal &) = delete;
    RepeintLocal &operator=(const RepeintLocal &) = delete;
    void Ajoute(const TRect &r)
    {
        if (!r.Vide())
            zone_ += QRect(r.Left, r.Top, r.Width(), r.Height());
    }
    // Each cursor apart: together they would span the whole matrix.
    void AjouteCurseurs(const TBitmapLayer *a, const TBitmapLayer *b)
    {
        Ajoute(RectDe(a));
        Ajoute(RectDe(b));
    }

private:
    ImageCalques *image_;
    std::function<void()> rappel_;
    QRegion zone_;
};

} // namespace

TFeuilleDotPlotCarte::TFeuilleDotPlotCarte(TScrollSupport *Support) : TScrollFeuille(Support)
{
    Titre = QStringLiteral("Comparaison des cartes génétiques");
    SorteFenetre = sfDotPlotCarte;
    ObjetRep = nullptr;
    FenetreComplete = true;

    PanelChoix = new QWidget(Fond);
    PanelChoix->setObjectName(QStringLiteral("PanelChoix"));
    PanelChoix->setGeometry(0, 0, Fond->width(), HauteurChoix);
    PanelChoix->show();
    ChoixChrom1 = ListeChromosomes(PanelChoix, 168);
    ChoixChrom2 = ListeChromosomes(PanelChoix, 368);
    Label1 = Legende(PanelChoix, QStringLiteral("Comparer"), QRect(50, 1, 90, 26));
    Label2 = Legende(PanelChoix, QStringLiteral("et"), QRect(336, -3, 18, 26));
    PlaceBarreChoix(Label1, ChoixChrom1, Label2, ChoixChrom2);
    // Connected after both lists have been set to no choice, so building them does not call
    // ChoixChromChange.
    for (QComboBox *liste : {ChoixChrom1, ChoixChrom2})
        QObject::connect(liste, &QComboBox::currentIndexChanged, Fond, [this] { ChoixChromChange(); });

    PlaceImage(0);
    SetMargeHaut(20);
    // Graphe keeps its own copy of the margins, hence after SetMargeHaut; a later change of the
    // sheet's margins would have to be copied again.
    Graphe.MargeHaut = FMargeHaut;
    Graphe.MargeBas = FMargeBas;
    Graphe.MargeGauche = FMargeGauche;
    Graphe.MargeDroite = FMargeDroite;

    Curseur1 = Curseur(Dessin->Image, 15, 3);
    Curseur0 = Curseur(Dessin->Image, 3, 15);
    Dessin->OnMouseMove = [this](Qt::MouseButtons b, Qt::KeyboardModifiers m, int x, int y, TCustomLayer *l) {
        DessinMouseMove(b, m, x, y, l);
    };

    auto *groupe = new QActionGroup(MAffichage);
    MFondNoir = MAffichage->addAction(QStringLiteral("fond noir"));
    MFondBlanc = MAffichage->addAction(QStringLiteral("fond blanc"));
    for (QAction *a : {MFondNoir, MFondBlanc}) {
        a->setCheckable(true);
        groupe->addAction(a);
        QObject::connect(a, &QAction::triggered, Fond, [this, a] { AffichageClick(a); });
    }
    // The actions are connected to triggered, which setChecked does not emit, so this sets the
    // starting state without running AffichageClick.
    MFondNoir->setChecked(true);

    Graphe.DotPlot.Vider();
    // Comes last because Afficher uses the bar and hides both cursors, which must exist by now.
    Afficher();
}

TFeuilleDotPlotCarte::~TFeuilleDotPlotCarte()
{
    // The base handler must not run on a sheet being taken apart.
    Dessin->OnMouseMove = nullptr;
}

void TFeuilleDotPlotCarte::AjouteCarte(const TCarteChromosome &Carte)
{
    // The item keeps the map itself: the drawing belongs to the karyotype sheet and may go before this
    // sheet does, while maps live as long as their chromosome.
    const QVariant carte = QVariant::fromValue(static_cast<void *>(Carte.Donnees));
    const QString nom = QString::fromStdString(Carte.Nom);
    for (QComboBox *liste : {ChoixChrom1, ChoixChrom2}) {
        // Adding an item or resetting the index can emit currentIndexChanged. Both choices go back
        // to none here, but the maps already in Graphe stay, so the comparison shown is kept.
        const QSignalBlocker bloque(liste);
        liste->addItem(nom, carte);
        liste->setCurrentIndex(-1);
    }
    // A longer name can widen the lists' size hints, so the bar is laid out again after each
    // addition.
    PlaceBarreChoix(Label1, ChoixChrom1, Label2, ChoixChrom2);
}

void TFeuilleDotPlotCarte::ChoixChromChange()
{
    // The first of the two choices changes nothing on screen; the comparison starts with the
    // second. The same chromosome may be chosen in both lists and is then compared with itself.
    if (ChoixChrom1->currentIndex() < 0 || ChoixChrom2->currentIndex() < 0)
        return;
    auto *carte0 = static_cast<TDonneesCarte *>(ChoixChrom1->currentData().value<void *>());
    auto *carte1 = static_cast<TDonneesCarte *>(ChoixChrom2->currentData().value<void *>());
    if (!carte0 || !carte1)
        return;
    Graphe.Carte0 = carte0;
    Graphe.Carte1 = carte1;
    Afficher();
}

void TFeuilleDotPlotCarte::Afficher()
{
    PanelChoix->resize(Fond->width(), HauteurChoix);
    PlaceImage(0);
    TailleImageEcran(Fond->width(), Support->height() - PanelChoix->height());
    TBitmap32 &fond = Bitmap();
    fond.BeginUpdate();
    fond.SetSize(LargeurImage(), HauteurImage());
    fond.Clear(0xFFFFFFFF);
    // A new layout makes the old cell and cursor places meaningless, so the highlight is dropped
    // before anything is drawn.
    Graphe.I0 = Graphe.I1 = -1;
    Curseur0->SetVisible(false);
    Curseur1->SetVisible(false);
    if (Graphe.Carte0 && Graphe.Carte1) {
        // The layout depends on the bitmap's size, so it follows SetSize, and the drawing calls
        // follow the layout.
        Graphe.Dispose(fond.Width(), fond.Height());
        ConstruitDotPlot();
        DessineCartes();
        DessineGraphe();
    }
    fond.EndUpdate();
}

void TFeuilleDotPlotCarte::AjouteFond(ImageFeuille &Image) const
{
    if (!Graphe.Carte0 || !Graphe.Carte1)
        return;
    // The function captures the sheet by pointer and draws from Graphe when called, so the sheet
    // must still exist then.
    Image.Ajoute([this](TToile &Toile) {
        Graphe.DessineCartes(Toile);
        Graphe.DessineGraphe(Toile);
    });
}

void TFeuilleDotPlotCarte::AjouteDessus(ImageFeuille &Image) const
{
    for (const TBitmapLayer *curseur : {Curseur0, Curseur1})
        if (curseur && curseur->Visible())
            Image.Ajoute([curseur](TToile &Toile) {
                QPainter *peintre = Toile.Peintre();
                if (!peintre)
                    return;
                if (Toile.Rendu() == TRendu::Pixels) {
                    curseur->Paint(*peintre); // as the layer shows it
                    return;
                }
                // Elsewhere a bar of the cursor's colour, seen through as much as the layer lets it.
                QColor couleur = VersQColor(curseur->Bitmap.Pixel(0, 0));
                // The layer's overall opacity replaces the pixel's own alpha: 100 out of 255 for
                // the cursors made here.
                couleur.setAlpha(curseur->Bitmap.MasterAlpha);
                const TFloatRect r = curseur->LocationInImage();
                peintre->fillRect(QRectF(r.Left, r.Top, r.Largeur(), r.Hauteur()), couleur);
            });
}

void TFeuilleDotPlotCarte::ConstruitDotPlot()
{
    Graphe.ConstruitDotPlot();
}

void TFeuilleDotPlotCarte::DessineCartes()
{
    Graphe.DessineCartes(Bitmap());
}

void TFeuilleDotPlotCarte::DessineGraphe()
{
    // Read from the menu at each drawing, so the checked action decides the background.
    Graphe.FondNoir = MFondNoir->isChecked();
    Graphe.DessineGraphe(Bitmap());
}

// Finds the cell under the pointer, moves the cursors to it, composes the message and redraws the
// cells that changed. Outside the matrix it clears the highlight and hands over to the base
// handler.
void TFeuilleDotPlotCarte::DessinMouseMove(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X,
                                           int Y, TCustomLayer *)
{
    if (!Graphe.Carte0 || !Graphe.Carte1) {
        TScrollFeuille::DessinMouseMove(Buttons, Shift, X, Y, nullptr);
        return;
    }
    Message.clear();
    Designation.clear();
    Graphe.FondNoir = MFondNoir->isChecked();
    const bool avaitCellule = Graphe.I0 >= 0 && Graphe.I1 >= 0;
    // Taken before the indices change: it is the only trace of the cell to restore.
    const TRect ancienne = avaitCellule ? Graphe.RectCellule(Graphe.I0, Graphe.I1) : TRect{};
    int c0 = -1, c1 = -1;
    if (!Graphe.CelluleAuPoint(X, Y, c0, c1)) {
        {
            // The inner block ends this object's life, and so repaints, before the base handler
            // runs.
            RepeintLocal repeint(Dessin);
            repeint.AjouteCurseurs(Curseur0, Curseur1);
            Curseur0->SetVisible(false);
            Curseur1->SetVisible(false);
            // Cleared before the redraw, so that the old cell is drawn without its highlight.
            Graphe.I0 = Graphe.I1 = -1;
            if (avaitCellule) {
                // Only the cell that was highlighted changes.
                Graphe.DessineGraphe(Bitmap(), ancienne);
                repeint.Ajoute(ancienne);
            }
        }
        TScrollFeuille::DessinMouseMove(Buttons, Shift, X, Y, nullptr);
        return;
    }
    {
        RepeintLocal repeint(Dessin);
        // The places being left are collected here, the new ones after the move; without both, a
        // trace of the old bars would remain.
        repeint.AjouteCurseurs(Curseur0, Curseur1);
        const TRect &r = Graphe.RectGraphe;
        const TDonneesCarte &carte0 = *Graphe.Carte0;
        const TDonneesCarte &carte1 = *Graphe.Carte1;

        // One pixel back, so that a bar 3 wide surrounds the position: for 100 it runs from 99 to
        // 102.
        const float xc = static_cast<float>(Graphe.XPosition(c0) - 1);
        Curseur0->SetLocation({xc, static_cast<float>(r.Bottom + 1), xc + static_cast<float>(LargCurs),
                               static_cast<float>(r.Bottom + 1 + LongCurs)});
        Curseur0->SetVisible(true);
        Message = QStringLiteral("Chromosome ") + QString::fromStdString(carte0.Nom) + QStringLiteral(" : ") +
                  QString::fromStdString(NomsALaPosition(carte0, c0));

        const float yc = static_cast<float>(Graphe.YPosition(c1) - 1);
        // The bar ends one pixel short of the matrix: with a left edge at 200 and a length of 16,
        // it runs from 183 to 199.
        Curseur1->SetLocation({static_cast<float>(r.Left - LongCurs - 1), yc, static_cast<float>(r.Left - 1),
                               yc + static_cast<float>(LargCurs)});
        Curseur1->SetVisible(true);
        Message += Message.isEmpty() ? QStringLiteral("Chromosome ") : QStringLiteral(" - Chromosome ");
        Message += QString::fromStdString(carte1.Nom) + QStringLiteral(" : ") +
                   QString::fromStdString(NomsALaPosition(carte1, c1));
        repeint.AjouteCurseurs(Curseur0, Curseur1);
        Designation = Message;

        // Within the same cell the matrix is left alone; the cursors and the message are simply
        // set again.
        if (!avaitCellule || c0 != Graphe.I0 || c1 != Graphe.I1) {
            Graphe.I0 = c0;
            Graphe.I1 = c1;
            // The previous highlight goes back to its plain colour, the new one comes; nothing else moves.
            const TRect nouvelle = Graphe.RectCellule(c0, c1);
            if (avaitCellule)
                Graphe.DessineGraphe(Bitmap(), ancienne);
            Graphe.DessineGraphe(Bitmap(), nouvelle);
            // Empty when no cell was highlighted, and Ajoute then ignores it.
            repeint.Ajoute(ancienne);
            repeint.Ajoute(nouvelle);
        }
    }
    // The base handler is not run on this path, so the listener is called from here.
    if (FOnMouseMove)
        FOnMouseMove(this, Buttons, Shift, X, Y, nullptr);
}

} // namespace caryo
