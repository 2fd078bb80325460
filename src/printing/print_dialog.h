#pragma once
// "Choix de l'impression": lays out copies of a sheet's picture on a page, previews them and prints them.
#include "printing/page_layout.h"

#include <QDialog>
#include <QImage>
#include <QPrinter>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace caryo {

// The page layout dialog. The main window creates it at the first print and keeps it for the run, so the
// settings persist from one print to the next; each print hands it the sheet's picture through Imprime.
class TFgestimp : public QDialog
{
    Q_OBJECT

public:
    explicit TFgestimp(QWidget *Parent = nullptr);
    ~TFgestimp() override;

    // Copies the picture and shows the dialog modally; returns the dialog's result (Accepted once printed),
    // or Rejected at once, without a dialog, for a picture without pixels. NomPdf is the file name proposed
    // should the picture be printed into a PDF file (see ProposeNomPdf).
    int Imprime(const QImage &LeBitmap, const QString &NomPdf = QString());
    // Imprime without showing the dialog: copies the picture, puts back the kept margins that leave it no
    // room, and checks the layout. False for a picture without pixels.
    bool ChargeImage(const QImage &LeBitmap, const QString &NomPdf = QString());
    // The name proposed for the PDF file of this print. A PDF file chosen for a print of another name is
    // left alone: the new name takes its place, in the same folder; without a file yet, the name is the
    // one the file dialog starts from.
    void ProposeNomPdf(const QString &NomPdf);

    // The check: sizes the pictures, centres the grid, shows the size or the warning, redraws the preview.
    void TraceCadre();
    // Prints the grid of pictures on one page of the chosen printer or PDF file. On failure returns false
    // with the reason in Erreur.
    bool LanceImpression(QString *Erreur = nullptr);
    // Prints into a PDF file instead of a printer, for the next prints.
    void ChoisitFichierPdf(const QString &Fichier);

    // Asks for the name of the PDF file to print into, given the current one; empty when cancelled.
    using DemandeNomPdf = std::function<QString(QWidget *Parent, const QString &Actuel)>;
    // The file dialog that asks it unless replaced.
    static QString DialogueFichierPdf(QWidget *Parent, const QString &Actuel);
    // Replaces the file dialog, so that a test supplies the name without one.
    void SetDemandeFichierPdf(DemandeNomPdf Demande) { DemandeFichierPdf = std::move(Demande); }

    const MiseEnPage &Page() const { return Mise; }
    const QImage &ImageApercu() const { return Apercu; }
    const QImage &MonBitmap() const { return Bitmap; }
    QPrinter &Imprimante() { return Printer; }

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void FormCreate();
    void FormActivate();
    void BConfigClick();
    void BFichierPdfClick();
    void OrientationClick();
    void FormatPageClick();
    void MargeChange();
    void NbLigChange();
    void CentreVertClick();
    void CentreHrzClick();
    void RAZClick();
    void BVerifierClick();
    void OKClick();

    bool RemplacementAccepte();
    void AfficheTailleImprimee();
    void MontreVerifier(bool Montrer);
    void MontreAvertissement(bool Montrer);
    void AfficheMarges();
    void PlaceApercu();
    void AfficheImprimante();

    // Paper height and width in portrait, in millimetres.
    int HPage = 297;
    int LPage = 210;
    // True while the dialog itself sets the margin spins, whose change events are then ignored.
    bool Ajustement = false;
    QImage Bitmap;
    MiseEnPage Mise;
    QImage Apercu;
    QPrinter Printer{QPrinter::HighResolution};
    DemandeNomPdf DemandeFichierPdf = &TFgestimp::DialogueFichierPdf;
    QString NomPdfPropose;

    QLabel *LabImprimante = nullptr;
    QPushButton *BConfig = nullptr;
    QPushButton *BFichierPdf = nullptr;
    QGroupBox *Orientation = nullptr;
    QButtonGroup *OrientationChoix = nullptr;
    QGroupBox *FormatPage = nullptr;
    QButtonGroup *FormatPageChoix = nullptr;
    QCheckBox *ImprimGris = nullptr;
    QFrame *Panel2 = nullptr;
    QSpinBox *NbLig = nullptr;
    QSpinBox *NbCol = nullptr;
    QSpinBox *Espaces = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QPushButton *CentreVert = nullptr;
    QPushButton *CentreHrz = nullptr;
    QPushButton *RAZ = nullptr;
    QSpinBox *MargeHaut = nullptr;
    QSpinBox *MargeBas = nullptr;
    QSpinBox *MargeGauche = nullptr;
    QSpinBox *MargeDroite = nullptr;
    QFrame *Panel4 = nullptr;
    QLabel *TailLim = nullptr;
    QLabel *TailleImprimee = nullptr;
    QFrame *Avertis = nullptr;
    QFrame *Panel3 = nullptr;
    QSpinBox *NombreCopies = nullptr;
    QLabel *ImagePage = nullptr;
    QPushButton *OK = nullptr;
    QPushButton *BVerifier = nullptr;
    QPushButton *BAnnuler = nullptr;
};

} // namespace caryo
