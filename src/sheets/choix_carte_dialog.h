#pragma once
// TFChoixCarte, the dialog "Choix pour la carte" of the geographic sheet: the frame of the map in whole
// degrees of latitude and longitude, and a colour panel for each displayed species, clicked to change it.
#include <QDialog>
#include <QFrame>
#include <vector>

class QColorDialog;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QWidget;

namespace caryo {

// A panel of one colour that reports its clicks.
class PanneauCouleur : public QFrame
{
    Q_OBJECT
public:
    PanneauCouleur(QWidget *parent, int Tag);
    int Tag;
    QColor Couleur() const;
    void SetCouleur(const QColor &Couleur);

signals:
    void Clique(PanneauCouleur *Sender);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

class TFChoixCarte : public QDialog
{
    Q_OBJECT
public:
    explicit TFChoixCarte(QWidget *parent = nullptr);

    QPushButton *BitBtn1; // OK
    QPushButton *BitBtn2; // cancel
    QColorDialog *ColorDialog;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label7;
    QWidget *Panel1;
    QSpinBox *LatMin, *LatMax, *LongMin, *LongMax;
    QWidget *Panel2, *Panel3, *Panel6, *Panel7;
    QScrollArea *DefilementCouleurs; // holds Panel6, which scrolls when its colour lines outgrow the screen
    std::vector<PanneauCouleur *> PCouleurs;
    std::vector<int> NumEspeces; // for each colour panel, its species' index in the map's list

    // A label with the species' name and its colour panel, on the next line of the colour list.
    void AjouteEspece(const QString &Nom, const QColor &Couleur, int NumEspece);
    // The client height that shows every colour line, within the available height of the dialog's screen:
    // beyond it the lines scroll, and the dialog widens by the scroll bar. A name too long for its line
    // moves the colour panels right, and the dialog widens by as much.
    void AjusteHauteur();
    // Lets the user pick the panel's colour in the colour dialog.
    void PCouleursClick(PanneauCouleur *Sender);

private:
    std::vector<QLabel *> noms_; // the species' names, beside their colour panels
};

} // namespace caryo
