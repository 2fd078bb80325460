/*
 * Shows a fixed-size dialog in three bands: degree spins for the frame of the map, a scrolling
 * list of species names with clickable colour panels, and the two buttons. The caller sets the
 * spins, adds the species one by one, then calls AjusteHauteur again, because the constructor
 * sized the dialog for an empty list. A click travels from a panel's signal to PCouleursClick,
 * which stores the chosen colour in the panel's own palette. Nothing is written back to a map
 * here: the caller reads the spins and panels once the dialog is accepted.
 */
#include "sheets/choix_carte_dialog.h"

#include <QColorDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace caryo {

namespace {

constexpr int Largeur = 265;
constexpr int HautPanel1 = 112;
constexpr int HautPanel3 = 37;
constexpr int GauchePanneau = 216; // the colour panels, beside the species' names
// Room left on the screen for the title bar and the frame of the dialog, unknown before it shows.
constexpr int HautCadreFenetre = 48;

// The range runs equally on both sides of zero and the spin clamps to it: with a limit of 90,
// setting 95 gives 90.
QSpinBox *Degres(QWidget *parent, QRect place, int limite)
{
    auto *spin = new QSpinBox(parent);
    spin->setGeometry(place);
    spin->setRange(-limite, limite);
    return spin;
}

// No layout manages these labels, so adjustSize gives each the size its text needs, after the font
// is set because the font changes that size.
QLabel *Texte(QWidget *parent, const QString &texte, QPoint place, bool gras)
{
    auto *label = new QLabel(texte, parent);
    if (gras) {
        QFont fonte(QStringLiteral("Arial"));
        fonte.setPixelSize(13);
        fonte.setBold(true);
        label->setFont(fonte);
    }
    label->move(place);
    label->adjustSize();
    return label;
}

} // namespace

// Tag is the panel's index in the dialog's list, by which PCouleursClick finds it again. Without
// the automatic background fill the palette colour would not be painted.
PanneauCouleur::PanneauCouleur(QWidget *parent, int Tag) : QFrame(parent), Tag(Tag)
{
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
}

QColor PanneauCouleur::Couleur() const
{
    return palette().color(QPalette::Window);
}

void PanneauCouleur::SetCouleur(const QColor &Couleur)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, Couleur);
    setPalette(p);
}

// The click counts on release, and only inside the panel, so pressing and then dragging off it
// cancels. The position is relative to the panel, as is rect().
void PanneauCouleur::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clique(this);
}

TFChoixCarte::TFChoixCarte(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Choix pour la carte"));
    auto *mise = new QVBoxLayout(this);
    mise->setContentsMargins(0, 0, 0, 0);
    mise->setSpacing(0);

    Panel1 = new QWidget(this);
    Panel1->setFixedHeight(HautPanel1);
    auto *titre = new QLabel(QStringLiteral("Cadrage de la carte"), Panel1);
    titre->setGeometry(0, 0, 264, 24);
    titre->setAlignment(Qt::AlignCenter);
    QFont gras = titre->font();
    gras.setBold(true);
    titre->setFont(gras);
    Panel2 = titre;
    Label1 = Texte(Panel1, QStringLiteral("Latitude"), {88, 32}, true);
    Label4 = Texte(Panel1, QStringLiteral("Longitude"), {176, 32}, true);
    Label2 = Texte(Panel1, QStringLiteral("minimum"), {18, 55}, false);
    Label3 = Texte(Panel1, QStringLiteral("maximum"), {16, 83}, false);
    LatMin = Degres(Panel1, {80, 54, 72, 23}, 90);
    LatMax = Degres(Panel1, {80, 82, 72, 23}, 90);
    LongMin = Degres(Panel1, {176, 55, 72, 23}, 180);
    LongMax = Degres(Panel1, {176, 82, 72, 23}, 180);
    mise->addWidget(Panel1);

    // Created without a parent: setWidget below hands it to the scroll area, which then owns it.
    Panel6 = new QWidget;
    Panel7 = new QWidget(Panel6);
    Panel7->setGeometry(0, 0, Largeur, 41);
    Label7 =
        new QLabel(QStringLiteral("Choix des couleurs \n(cliques sur la couleur pour la modifier)"), Panel7);
    Label7->setGeometry(0, 0, Largeur, 41);
    Label7->setAlignment(Qt::AlignCenter);
    DefilementCouleurs = new QScrollArea(this);
    DefilementCouleurs->setFrameShape(QFrame::NoFrame);
    DefilementCouleurs->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The area stretches Panel6 to its viewport but never below its minimum height. AjusteHauteur
    // sets that minimum, and it is what makes the lines scroll.
    DefilementCouleurs->setWidgetResizable(true);
    DefilementCouleurs->setWidget(Panel6);
    mise->addWidget(DefilementCouleurs, 1);

    Panel3 = new QWidget(this);
    Panel3->setFixedHeight(HautPanel3);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), Panel3);
    BitBtn1->setGeometry(184, 3, 75, 30);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Annuler"), Panel3);
    BitBtn2->setGeometry(72, 3, 102, 30);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    mise->addWidget(Panel3);

    ColorDialog = new QColorDialog(Qt::black, this);
    ColorDialog->setOption(QColorDialog::DontUseNativeDialog);
    // The custom colours offered; the colour dialog has room for the first sixteen.
    static constexpr QRgb Personnalisees[] = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080, 0xC0C0C0, 0x0000FF,
        0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF, 0xC0DCC0, 0xF0CAA6, 0xF0FBFF, 0xA4A0A0};
    // Stops at the shorter of the table and Qt's own slots. The entries carry no alpha byte, which
    // fromRgb ignores, so they come out opaque.
    for (int i = 0; i < QColorDialog::customCount() && i < static_cast<int>(std::size(Personnalisees)); ++i)
        QColorDialog::setCustomColor(i, QColor::fromRgb(Personnalisees[i]));

    AjusteHauteur();
}

// The index is taken before the vectors grow, so the Tag, PCouleurs, NumEspeces and noms_ stay in
// step. Lines are 16 pixels apart below the heading: the third species has index 2 and stands at
// 48 + 32 = 80.
void TFChoixCarte::AjouteEspece(const QString &Nom, const QColor &Couleur, int NumEspece)
{
    const int i = static_cast<int>(PCouleurs.size());
    const int haut = 48 + 16 * i;
    auto *nom = new QLabel(Nom, Panel6);
    nom->move(7, haut);
    nom->adjustSize();
    noms_.push_back(nom);
    auto *panneau = new PanneauCouleur(Panel6, i);
    panneau->setGeometry(GauchePanneau, haut, 21, 14);
    panneau->SetCouleur(Couleur);
    connect(panneau, &PanneauCouleur::Clique, this, &TFChoixCarte::PCouleursClick);
    PCouleurs.push_back(panneau);
    NumEspeces.push_back(NumEspece);
}

void TFChoixCarte::AjusteHauteur()
{
    // Ten species need 160 + 52 = 212 pixels, so the dialog asks for 112 + 212 + 37 = 361.
    const int lignes = 16 * static_cast<int>(PCouleurs.size()) + 52;
    Panel6->setMinimumHeight(lignes);
    int hauteur = HautPanel1 + lignes + HautPanel3;
    int droiteNoms = 0;
    for (const QLabel *nom : noms_)
        droiteNoms = std::max(droiteNoms, nom->x() + nom->width());
    // Names ending at 230 push the panels from 216 to 236, and the dialog goes from 265 to 285.
    // Everything is computed from the constants, so calling this again does not add the shift
    // twice.
    const int gauchePanneaux = std::max(GauchePanneau, droiteNoms + 6);
    for (PanneauCouleur *panneau : PCouleurs)
        panneau->move(gauchePanneaux, panneau->y());
    int largeur = Largeur + gauchePanneaux - GauchePanneau;
    for (QWidget *titre : {Panel2, Panel7, static_cast<QWidget *>(Label7)})
        titre->resize(largeur - (titre == Panel2 ? 1 : 0), titre->height());
    const QScreen *ecran = parentWidget() ? parentWidget()->screen() : screen();
    const int disponible = ecran ? ecran->availableGeometry().height() - HautCadreFenetre : hauteur;
    if (hauteur > disponible) {
        // However low the screen, the heading of the list keeps its 41 pixels between the two
        // fixed bands.
        hauteur = std::max(disponible, HautPanel1 + HautPanel3 + 41);
        largeur += DefilementCouleurs->verticalScrollBar()->sizeHint().width();
    }
    setFixedSize(largeur, hauteur);
}

void TFChoixCarte::PCouleursClick(PanneauCouleur *Sender)
{
    if (!Sender || Sender->Tag < 0 || Sender->Tag >= static_cast<int>(PCouleurs.size()))
        return;
    PanneauCouleur *panneau = PCouleurs[static_cast<std::size_t>(Sender->Tag)];
    // The picker opens on the panel's present colour; cancelling leaves the panel as it was.
    ColorDialog->setCurrentColor(panneau->Couleur());
    if (ColorDialog->exec() == QDialog::Accepted)
        panneau->SetCouleur(ColorDialog->selectedColor());
}

} // namespace caryo
