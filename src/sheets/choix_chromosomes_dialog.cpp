/*
 * Builds a small modal dialog from fixed coordinates, then widens it where the current font needs
 * more room. The constructor does all the layout: it measures the captions, moves the spins, and
 * carries the extra width on to the second group, the buttons and the dialog itself. The choice of
 * one or two chromatids lives in a button group, read and set by index through ItemIndex and
 * SetItemIndex.
 */
#include "sheets/choix_chromosomes_dialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <algorithm>

namespace caryo {

TFChoixChrom::TFChoixChrom(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Choix d'affichage des chromosomes"));
    setModal(true);
    setFixedSize(332, 108);

    BoxChromatide = new QGroupBox(QStringLiteral("Taille des chromatides"), this);
    BoxChromatide->setGeometry(8, 8, 168, 80);
    auto *labelLargeur = new QLabel(QStringLiteral("Largeur"), BoxChromatide);
    labelLargeur->setGeometry(8, 22, 96, 20);
    LargeurChromatide = new QSpinBox(BoxChromatide);
    LargeurChromatide->setRange(10, 50);
    LargeurChromatide->setValue(15);
    LargeurChromatide->setGeometry(106, 20, 56, 22);
    auto *labelLongueur = new QLabel(QStringLiteral("Longueur maximum"), BoxChromatide);
    labelLongueur->setGeometry(8, 50, 100, 20);
    LongueurChromatideMax = new QSpinBox(BoxChromatide);
    LongueurChromatideMax->setRange(50, 500);
    LongueurChromatideMax->setValue(300);
    LongueurChromatideMax->setGeometry(106, 48, 56, 22);
    labelLargeur->setBuddy(LargeurChromatide);
    labelLongueur->setBuddy(LongueurChromatideMax);

    RadioNbChromatides = new QGroupBox(QStringLiteral("Nombre de chromatides"), this);
    RadioNbChromatides->setGeometry(184, 8, 144, 56);
    groupeChromatides_ = new QButtonGroup(this);
    auto *une = new QRadioButton(QStringLiteral("une"), RadioNbChromatides);
    une->setGeometry(8, 26, 60, 20);
    auto *deux = new QRadioButton(QStringLiteral("deux"), RadioNbChromatides);
    deux->setGeometry(76, 26, 60, 20);
    // These ids are the values ItemIndex returns and SetItemIndex accepts.
    groupeChromatides_->addButton(une, 0);
    groupeChromatides_->addButton(deux, 1);
    une->setChecked(true);

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setGeometry(256, 72, 67, 30);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Annuler"), this);
    BitBtn2->setGeometry(176, 72, 78, 30);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    // The design was made for a smaller font: in the font at hand each caption gets the width it needs,
    // and what stands to its right moves over (the dialog widens by as much).
    const int textes = std::max(
        {labelLargeur->width(), labelLargeur->sizeHint().width(), labelLongueur->sizeHint().width()});
    labelLargeur->resize(textes, labelLargeur->height());
    labelLongueur->resize(textes, labelLongueur->height());
    // The design position is the minimum. Captions 120 wide put the spins at 8 + 120 + 2 = 130
    // instead of 106; at 96 they stay where they are.
    const int gaucheSpin = std::max(LargeurChromatide->x(), labelLongueur->x() + textes + 2);
    for (QSpinBox *spin : {LargeurChromatide, LongueurChromatideMax})
        spin->move(gaucheSpin, spin->y());
    // The box must hold the spins with a margin of 6, and its own title too. With the spins at 130
    // it needs 130 + 56 + 6 = 192, so decalage becomes 24.
    const int boite = std::max({BoxChromatide->width(), gaucheSpin + LongueurChromatideMax->width() + 6,
                                BoxChromatide->minimumSizeHint().width()});
    int decalage = boite - BoxChromatide->width();
    BoxChromatide->resize(boite, BoxChromatide->height());
    RadioNbChromatides->move(RadioNbChromatides->x() + decalage, RadioNbChromatides->y());
    const int radio = std::max(RadioNbChromatides->width(), RadioNbChromatides->minimumSizeHint().width());
    // The second group moved by the first box's growth alone; from here decalage also counts its
    // own growth, since the buttons and the right edge must clear both.
    decalage += radio - RadioNbChromatides->width();
    RadioNbChromatides->resize(radio, RadioNbChromatides->height());
    for (QPushButton *bouton : {BitBtn1, BitBtn2})
        bouton->move(bouton->x() + decalage, bouton->y());
    setFixedSize(width() + decalage, height());
}

// The group is exclusive and the constructor checks "une", so one button stays checked and the -1
// of an empty choice does not arise.
int TFChoixChrom::ItemIndex() const
{
    return groupeChromatides_->checkedId();
}

// An index that matches no button is ignored and the present choice stands.
void TFChoixChrom::SetItemIndex(int index)
{
    if (QAbstractButton *b = groupeChromatides_->button(index))
        b->setChecked(true);
}

} // namespace caryo
