/*
 * Lays out copies of one picture on a page and prints them, on a printer or into a PDF file.
 * ChargeImage and the handlers change Mise, the shared layout; TraceCadre has CalculeCadre size
 * and centre it, then refreshes the margins, the sizes and the preview. LanceImpression draws that
 * same Mise at the printer's resolution without computing it again. MontreVerifier swaps
 * "Vérifier" and "OK", which share one place, so that a layout is checked before it is printed.
 * Ajustement is raised while TraceCadre and RAZClick write the margin spins, whose signals would
 * otherwise copy half-updated margins into Mise.
 */
#include "printing/print_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace caryo {

namespace {

// These four values are the ids given to the radio buttons in their QButtonGroup, and what
// checkedId() is compared with.
constexpr int OrientationPortrait = 0;
constexpr int OrientationPaysage = 1;
constexpr int FormatA4 = 0;
constexpr int FormatA3 = 1;
// Wide enough for any margin the centring can give on the largest paper.
constexpr int MargeMaxiMM = 420;

// Builds a widget with its object name and place. Parent goes last to the constructor, after any
// text, as Qt's labels, buttons and group boxes take it; the parent then owns the widget and
// deletes it.
template <typename Widget, typename... Args>
Widget *Cree(QWidget *Parent, const char *Nom, const QRect &Place, Args &&...Arguments)
{
    auto *W = new Widget(std::forward<Args>(Arguments)..., Parent);
    W->setObjectName(QString::fromLatin1(Nom));
    W->setGeometry(Place);
    return W;
}

QLabel *Etiquette(QWidget *Parent, const QString &Texte, const QRect &Place,
                  Qt::Alignment Alignement = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *L = new QLabel(Texte, Parent);
    L->setGeometry(Place);
    L->setAlignment(Alignement);
    return L;
}

QSpinBox *Compteur(QWidget *Parent, const char *Nom, const QRect &Place, int Mini, int Maxi, int Valeur)
{
    // The range comes before the value because QSpinBox clamps a value to the range in force.
    auto *S = Cree<QSpinBox>(Parent, Nom, Place);
    S->setRange(Mini, Maxi);
    S->setValue(Valeur);
    return S;
}

QFrame *Panneau(QWidget *Parent, const char *Nom, const QRect &Place)
{
    auto *P = Cree<QFrame>(Parent, Nom, Place);
    P->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return P;
}

// A margin spin with its caption above and "mm" after it; the caption is centred over the spin and its
// unit, or starts with them when Centre is false.
QSpinBox *Marge(QWidget *Parent, const char *Nom, const QString &Legende, int x, int y, bool Centre = true)
{
    Etiquette(Parent, Legende, Centre ? QRect(x - 20, y - 15, 100, 15) : QRect(x, y - 15, 80, 15),
              Centre ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    auto *S = Compteur(Parent, Nom, QRect(x, y, 42, 22), 0, MargeMaxiMM, 10);
    Etiquette(Parent, QStringLiteral("mm"), QRect(x + 44, y, 18, 22));
    return S;
}

// A length in millimetres written in centimetres, as French writes them: "19", "13,6".
QString EnCentimetres(int Millimetres)
{
    // Three significant digits are enough for whole millimetres below 1000: 190 gives "19" and 136
    // gives "13,6", with no trailing zero.
    return QLocale(QLocale::French).toString(Millimetres / 10.0, 'g', 3);
}

} // namespace

TFgestimp::TFgestimp(QWidget *Parent) : QDialog(Parent)
{
    FormCreate();
}

TFgestimp::~TFgestimp() = default;

// Builds all the widgets, then connects them. The connections come last because the starting
// setValue() and setChecked() calls must not reach handlers such as MargeChange, which read
// several spins at once, some of them not yet created.
void TFgestimp::FormCreate()
{
    setObjectName(QStringLiteral("Fgestimp"));
    setWindowTitle(QStringLiteral("Choix de l'impression"));
    setFixedSize(590, 317);
    QFont Police(QStringLiteral("Arial"));
    Police.setPixelSize(11);
    setFont(Police);

    LabImprimante = Cree<QLabel>(this, "LabImprimante", QRect(144, 0, 240, 24));
    LabImprimante->setText(QStringLiteral("Imprimante par défaut"));
    LabImprimante->setAlignment(Qt::AlignCenter);
    QFont Gras = Police;
    Gras.setBold(true);
    Gras.setPixelSize(13);
    LabImprimante->setFont(Gras);
    // A label paints no background by itself; without this the white set in the palette would not
    // show.
    LabImprimante->setAutoFillBackground(true);
    QPalette Blanc = LabImprimante->palette();
    Blanc.setColor(QPalette::Window, Qt::white);
    LabImprimante->setPalette(Blanc);

    BConfig = Cree<QPushButton>(this, "BConfig", QRect(152, 32, 152, 25),
                                QStringLiteral("Configuration de l'imprimante"));

    Orientation = Cree<QGroupBox>(this, "Orientation", QRect(8, 8, 129, 65),
                                  QStringLiteral(" orientation de la page "));
    OrientationChoix = new QButtonGroup(this);
    auto *Portrait =
        Cree<QRadioButton>(Orientation, "portrait", QRect(8, 20, 110, 20), QStringLiteral("portrait"));
    auto *Paysage =
        Cree<QRadioButton>(Orientation, "paysage", QRect(8, 40, 110, 20), QStringLiteral("paysage"));
    // The ids let the handlers read the choice through checkedId() without keeping the two radio
    // buttons.
    OrientationChoix->addButton(Portrait, OrientationPortrait);
    OrientationChoix->addButton(Paysage, OrientationPaysage);
    Portrait->setChecked(true);

    // A3 is prepared but not offered: the dialog prints on A4.
    FormatPage =
        Cree<QGroupBox>(this, "FormatPage", QRect(8, 80, 129, 41), QStringLiteral(" Format de la page "));
    FormatPageChoix = new QButtonGroup(this);
    auto *A4 = Cree<QRadioButton>(FormatPage, "A4", QRect(8, 18, 55, 20), QStringLiteral("A4"));
    auto *A3 = Cree<QRadioButton>(FormatPage, "A3", QRect(66, 18, 55, 20), QStringLiteral("A3"));
    FormatPageChoix->addButton(A4, FormatA4);
    FormatPageChoix->addButton(A3, FormatA3);
    A4->setChecked(true);
    FormatPage->hide();

    // The printed size in centimetres, and what "RAZ" would give when kept margins shrink the picture; it
    // takes the place of the hidden paper format.
    TailleImprimee = Cree<QLabel>(this, "TailleImprimee", QRect(8, 78, 153, 62));
    TailleImprimee->setWordWrap(true);
    TailleImprimee->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    ImprimGris = Cree<QCheckBox>(this, "ImprimGris", QRect(8, 144, 157, 19),
                                 QStringLiteral("imprimer en niveaux de gris"));

    Panel2 = Panneau(this, "Panel2", QRect(8, 168, 153, 121));
    Etiquette(Panel2, QStringLiteral("nombre de\nlignes"), QRect(8, 4, 80, 32));
    NbLig = Compteur(Panel2, "NbLig", QRect(90, 9, 50, 22), 1, 10, 1);
    Etiquette(Panel2, QStringLiteral("nombre de\ncolonnes"), QRect(8, 44, 80, 32));
    NbCol = Compteur(Panel2, "NbCol", QRect(90, 49, 50, 22), 1, 10, 1);
    Etiquette(Panel2, QStringLiteral("espaces"), QRect(8, 88, 60, 22));
    // The starting values 1, 1 and 5 of these spins equal the defaults of MiseEnPage. Nothing in
    // FormCreate copies them into the layout, so changing one side alone would show a setting that
    // is not the one in use.
    Espaces = Compteur(Panel2, "Espaces", QRect(64, 88, 50, 22), 0, 200, 5);
    Etiquette(Panel2, QStringLiteral("mm"), QRect(117, 88, 24, 22));

    GroupBox1 = Cree<QGroupBox>(this, "GroupBox1", QRect(168, 72, 185, 184), QStringLiteral(" Alignement "));
    // The four margins lie around "RAZ" as they lie around the page.
    MargeHaut = Marge(GroupBox1, "MargeHaut", QStringLiteral("marge du haut"), 62, 31);
    // The side captions start with their spins: centred, this one would begin at 4 - 20 = -16, cut
    // off by the group's left edge, and the right one would end at 198 in a group 185 wide.
    MargeGauche = Marge(GroupBox1, "MargeGauche", QStringLiteral("marge gauche"), 4, 69, false);
    MargeDroite = Marge(GroupBox1, "MargeDroite", QStringLiteral("marge droite"), 118, 69, false);
    MargeBas = Marge(GroupBox1, "MargeBas", QStringLiteral("marge du bas"), 62, 107);
    RAZ = Cree<QPushButton>(GroupBox1, "RAZ", QRect(72, 69, 40, 22), QStringLiteral("RAZ"));
    CentreVert = Cree<QPushButton>(GroupBox1, "CentreVert", QRect(6, 132, 173, 21),
                                   QStringLiteral("Centrer verticalement"));
    // Its lower edge lies at 72 + 154 + 21 = 247 in the dialog, just above the warning panel at
    // 248; moved lower, it would be partly covered while the warning shows.
    CentreHrz = Cree<QPushButton>(GroupBox1, "CentreHrz", QRect(6, 154, 173, 21),
                                  QStringLiteral("Centrer horizontalement"));

    Panel4 = Panneau(this, "Panel4", QRect(168, 256, 185, 57));
    Etiquette(Panel4, QStringLiteral("taille de l'image (mm) :"), QRect(8, 6, 170, 18));
    TailLim = Cree<QLabel>(Panel4, "TailLim", QRect(8, 28, 170, 20));
    TailLim->setAlignment(Qt::AlignCenter);
    TailLim->setFont(Gras);

    // Covers the size display while the picture is too small; the group box above ends its controls
    // before the warning's top edge.
    Avertis = Panneau(this, "Avertis", QRect(168, 248, 185, 65));
    Avertis->setAutoFillBackground(true);
    QFont Alerte(QStringLiteral("Arial"));
    Alerte.setPixelSize(16);
    Alerte.setBold(true);
    QPalette Rouge = palette();
    Rouge.setColor(QPalette::WindowText, Qt::red);
    for (const auto &[Texte, y] : {std::pair{QStringLiteral("Image trop petite."), 8},
                                   std::pair{QStringLiteral("Ajustez les valeurs"), 34}}) {
        QLabel *Ligne = Etiquette(Avertis, Texte, QRect(2, y, 181, 22), Qt::AlignCenter);
        Ligne->setFont(Alerte);
        Ligne->setPalette(Rouge);
    }
    Avertis->hide();

    Panel3 = Panneau(this, "Panel3", QRect(376, 232, 161, 41));
    Etiquette(Panel3, QStringLiteral("nombre de copies"), QRect(8, 9, 100, 22));
    NombreCopies = Compteur(Panel3, "NombreCopies", QRect(104, 9, 50, 22), 1, 999, 1);

    ImagePage = Cree<QLabel>(this, "ImagePage", QRect(392, 16, 130, 183));
    ImagePage->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Printing into a file serves users without a printer.
    BFichierPdf =
        Cree<QPushButton>(this, "BFichierPdf", QRect(376, 204, 161, 25), QStringLiteral("Fichier PDF..."));

    OK = Cree<QPushButton>(this, "OK", QRect(376, 280, 75, 25), QStringLiteral("OK"));
    BVerifier = Cree<QPushButton>(this, "BVerifier", QRect(376, 280, 75, 25), QStringLiteral("Vérifier"));
    BAnnuler = Cree<QPushButton>(this, "BAnnuler", QRect(456, 280, 75, 25), QStringLiteral("Annuler"));

    connect(BConfig, &QPushButton::clicked, this, &TFgestimp::BConfigClick);
    connect(BFichierPdf, &QPushButton::clicked, this, &TFgestimp::BFichierPdfClick);
    connect(OrientationChoix, &QButtonGroup::idClicked, this, &TFgestimp::OrientationClick);
    connect(FormatPageChoix, &QButtonGroup::idClicked, this, &TFgestimp::FormatPageClick);
    // valueChanged is also emitted when code calls setValue() with a new value, hence the
    // Ajustement test in MargeChange.
    for (QSpinBox *S : {MargeHaut, MargeBas, MargeGauche, MargeDroite, Espaces}) {
        connect(S, &QSpinBox::valueChanged, this, &TFgestimp::MargeChange);
    }
    connect(NbLig, &QSpinBox::valueChanged, this, &TFgestimp::NbLigChange);
    connect(NbCol, &QSpinBox::valueChanged, this, &TFgestimp::NbLigChange);
    connect(CentreVert, &QPushButton::clicked, this, &TFgestimp::CentreVertClick);
    connect(CentreHrz, &QPushButton::clicked, this, &TFgestimp::CentreHrzClick);
    connect(RAZ, &QPushButton::clicked, this, &TFgestimp::RAZClick);
    connect(BVerifier, &QPushButton::clicked, this, &TFgestimp::BVerifierClick);
    connect(OK, &QPushButton::clicked, this, &TFgestimp::OKClick);
    connect(BAnnuler, &QPushButton::clicked, this, &QDialog::reject);

    Printer.setPageOrientation(QPageLayout::Portrait);
    Printer.setPageSize(QPageSize(QPageSize::A4));
    // The preview starts as a blank page, since TraceCadre draws nothing when the first picture
    // does not fit.
    Apercu = QImage(ImagePage->size(), QImage::Format_ARGB32);
    Apercu.fill(QColor::fromRgba(0xFFFFFFFF));
    ImagePage->setPixmap(QPixmap::fromImage(Apercu));
    MontreVerifier(true);
}

// Gives Rejected without opening the dialog when the picture is empty. Otherwise the result is
// Accepted only once OKClick has printed.
int TFgestimp::Imprime(const QImage &LeBitmap, const QString &NomPdf)
{
    if (!ChargeImage(LeBitmap, NomPdf)) {
        return QDialog::Rejected;
    }
    return exec();
}

// Prepares the dialog for a picture and returns false for an empty one. A picture too small for
// the settings still gives true: the dialog then opens with the warning, and the user can change
// the settings.
bool TFgestimp::ChargeImage(const QImage &LeBitmap, const QString &NomPdf)
{
    Bitmap = LeBitmap.copy();
    // The product is made in 64 bits: 50000 x 50000 pixels is 2.5 billion, more than an int holds.
    // Returning here also keeps a zero width out of the division below.
    if (static_cast<qint64>(Bitmap.width()) * Bitmap.height() < 1) {
        return false;
    }
    Mise.CoefHautSLarg = static_cast<double>(Bitmap.height()) / Bitmap.width();
    ProposeNomPdf(NomPdf);
    // The margins of the previous print are kept, unless they leave this picture too small.
    RemetLesMargesQuiNeTiennentPas(Mise);
    // Comes before TraceCadre, which returns early on a picture that does not fit and leaves the
    // buttons as it found them.
    MontreVerifier(true);
    TraceCadre();
    return true;
}

// Recomputes the layout from Mise and shows it. For a picture of 800 x 600 pixels, alone on
// portrait A4 with margins of 10, the width gives 190 mm and the height 142.5, rounded to the even
// 142; the 135 mm to spare add 67 to the top and bottom margins, which become 77.
void TFgestimp::TraceCadre()
{
    // Without this flag, writing the top spin in AfficheMarges would call MargeChange, which would
    // read the bottom spin's old value back over the margin just computed.
    Ajustement = true;
    if (!CalculeCadre(Mise)) {
        // The preview and "Vérifier" stay as they are until the user changes a setting.
        MontreAvertissement(true);
        Ajustement = false;
        return;
    }
    AfficheMarges();
    Ajustement = false;
    TailLim->setText(QStringLiteral("%1 x %2").arg(Mise.LargDocMM).arg(Mise.HautDocMM));
    AfficheTailleImprimee();
    Apercu = ApercuPage(Mise, ImagePage->size(), Bitmap);
    ImagePage->setPixmap(QPixmap::fromImage(Apercu));
    MontreAvertissement(false);
    MontreVerifier(false);
}

// Prints Mise as the last successful TraceCadre left it. Before any such call the picture size is
// 0, CellulesGrille gives no cell and the page would come out blank. On failure returns false and,
// when Erreur is not null, puts a message for the user there.
bool TFgestimp::LanceImpression(QString *Erreur)
{
    const bool Paysage = OrientationChoix->checkedId() == OrientationPaysage;
    Printer.setPageOrientation(Paysage ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Sets the paper the layout was computed for, whatever the printer's own dialog chose. It must
    // come before width() is read below, as must the orientation. A long side of 420 mm marks A3.
    Printer.setPageSize(QPageSize(HPage == 420 ? QPageSize::A3 : QPageSize::A4));
    // Margins are measured from the edge of the paper, not from the printable area.
    Printer.setFullPage(true);
    // Device pixels per millimetre, used on both axes. With 2480 pixels for a 210 mm page, k is
    // about 11.81 and a picture 190 mm wide takes 2244 pixels.
    const double k = static_cast<double>(Printer.width()) / Mise.LargeurPage;
    const std::vector<QRect> Cellules = CellulesGrille(Mise, k);
    // The picture is taken at its full size and scaled by drawImage into each cell, so the print
    // does not depend on the small preview.
    const QImage Copie = ImprimGris->isChecked() ? NiveauxDeGris(Bitmap) : ImageSurBlanc(Bitmap);
    Printer.setCopyCount(NombreCopies->value());
    // A printer that cannot make copies itself, such as a PDF file, gets the page once per copy.
    const int Pages = Printer.supportsMultipleCopies() ? 1 : NombreCopies->value();

    QPainter Peintre;
    if (!Peintre.begin(&Printer)) {
        if (Erreur) {
            *Erreur = Printer.outputFormat() == QPrinter::PdfFormat
                          ? QStringLiteral("Impossible d'écrire le fichier PDF « %1 ».")
                                .arg(Printer.outputFileName())
                          : QStringLiteral("Impossible d'imprimer sur « %1 ».").arg(Printer.printerName());
        }
        return false;
    }
    for (int p = 0; p < Pages; ++p) {
        // begin() has already opened the first page. Asking for a new one only between copies
        // leaves no blank page at the end: 3 copies into a PDF file make 3 pages.
        if (p > 0) {
            Printer.newPage();
        }
        for (const QRect &Cellule : Cellules) {
            Peintre.drawImage(Cellule, Copie);
        }
    }
    Peintre.end();
    return true;
}

// Remembers the name proposed for this print. If a PDF file is already in use, the new name
// replaces it in the same folder: "docs/verbes.pdf" followed by "verbes-correction.pdf" gives
// "docs/verbes-correction.pdf", so the second print does not aim at the first file. The same name
// proposed again changes nothing, which keeps a file the user chose meanwhile.
void TFgestimp::ProposeNomPdf(const QString &NomPdf)
{
    if (NomPdf.isEmpty() || NomPdf == NomPdfPropose) {
        return;
    }
    NomPdfPropose = NomPdf;
    const QString Actuel = Printer.outputFileName();
    if (Printer.outputFormat() == QPrinter::PdfFormat && !Actuel.isEmpty()) {
        ChoisitFichierPdf(QFileInfo(NomPdf).isAbsolute() ? NomPdf : QFileInfo(Actuel).dir().filePath(NomPdf));
    }
}

void TFgestimp::ChoisitFichierPdf(const QString &Fichier)
{
    // The format is set explicitly so that the output is PDF whatever the ending of the name.
    Printer.setOutputFormat(QPrinter::PdfFormat);
    Printer.setOutputFileName(Fichier);
    AfficheImprimante();
}

void TFgestimp::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    FormActivate();
}

// Runs at each showing, so the layout and the buttons match the current Mise even when the dialog
// is reused. As in ChargeImage, "Vérifier" is shown first in case TraceCadre finds the picture too
// small.
void TFgestimp::FormActivate()
{
    MontreVerifier(true);
    TraceCadre();
}

// The printer's dialog works on Printer directly, so its orientation has to be carried back to the
// radio buttons and the layout. Accepting it also puts the margins back to 10 through
// OrientationClick, even when the orientation is the same.
void TFgestimp::BConfigClick()
{
    QPrintDialog Dialogue(&Printer, this);
    if (Dialogue.exec() != QDialog::Accepted) {
        return;
    }
    const bool Portrait = Printer.pageLayout().orientation() == QPageLayout::Portrait;
    OrientationChoix->button(Portrait ? OrientationPortrait : OrientationPaysage)->setChecked(true);
    // Called by hand because setChecked() does not emit idClicked, which answers to clicks.
    OrientationClick();
    AfficheImprimante();
}

void TFgestimp::BFichierPdfClick()
{
    const QString Actuel = Printer.outputFileName();
    // Starts from the file already chosen, else from the name proposed for this print. An empty
    // answer leaves the output as it was.
    const QString Fichier = DemandeFichierPdf(this, Actuel.isEmpty() ? NomPdfPropose : Actuel);
    if (!Fichier.isEmpty()) {
        ChoisitFichierPdf(Fichier);
    }
}

// Asks for a file name and returns an empty string when the user cancels. It writes nothing; the
// question about an existing file comes from RemplacementAccepte.
QString TFgestimp::DialogueFichierPdf(QWidget *Parent, const QString &Actuel)
{
    QFileDialog Dialogue(Parent, QStringLiteral("Imprimer dans un fichier PDF"), Actuel,
                         QStringLiteral("PDF (*.pdf)"));
    Dialogue.setObjectName(QStringLiteral("DialogueFichierPdf"));
    Dialogue.setOption(QFileDialog::DontUseNativeDialog);
    Dialogue.setAcceptMode(QFileDialog::AcceptSave);
    // Completes a name typed without an extension: "fiche" becomes "fiche.pdf".
    Dialogue.setDefaultSuffix(QStringLiteral("pdf"));
    // An existing file is asked about once, when the print is about to replace it.
    Dialogue.setOption(QFileDialog::DontConfirmOverwrite);
    if (Dialogue.exec() != QDialog::Accepted || Dialogue.selectedFiles().isEmpty()) {
        return {};
    }
    return Dialogue.selectedFiles().constFirst();
}

// LPage and HPage hold the paper's short and long sides whatever the orientation, so landscape
// takes them crossed: 297 wide and 210 high for A4.
void TFgestimp::OrientationClick()
{
    if (OrientationChoix->checkedId() == OrientationPaysage) {
        Printer.setPageOrientation(QPageLayout::Landscape);
        Mise.LargeurPage = HPage;
        Mise.HauteurPage = LPage;
    } else {
        Printer.setPageOrientation(QPageLayout::Portrait);
        Mise.LargeurPage = LPage;
        Mise.HauteurPage = HPage;
    }
    // Must precede RAZClick, whose TraceCadre draws the preview at the current size of ImagePage.
    PlaceApercu();
    MontreVerifier(true);
    // Margins widened by centring suit one orientation. The 800 x 600 picture has 77 mm above and
    // below in portrait, which would leave 210 - 154 = 56 mm of height in landscape, against 190
    // with margins of 10.
    RAZClick();
}

// Changes the paper while keeping the orientation. Unlike OrientationClick it keeps the margins
// when the picture still fits, and it ends on "Vérifier" even after a layout that fits.
void TFgestimp::FormatPageClick()
{
    if (FormatPageChoix->checkedId() == FormatA3) {
        LPage = 297;
        HPage = 420;
    } else {
        LPage = 210;
        HPage = 297;
    }
    const bool Paysage = OrientationChoix->checkedId() == OrientationPaysage;
    Mise.LargeurPage = Paysage ? HPage : LPage;
    Mise.HauteurPage = Paysage ? LPage : HPage;
    RemetLesMargesQuiNeTiennentPas(Mise);
    TraceCadre();
    MontreVerifier(true);
}

// Copies the margins and the spacing into Mise without computing the sizes, so nothing moves under
// the user while a number is being typed. The preview keeps the former layout until "Vérifier" is
// pressed.
void TFgestimp::MargeChange()
{
    if (Ajustement) {
        return;
    }
    Mise.MargeHautMM = MargeHaut->value();
    Mise.MargeBasMM = MargeBas->value();
    Mise.MargeGaucheMM = MargeGauche->value();
    Mise.MargeDroiteMM = MargeDroite->value();
    Mise.EspaceMM = Espaces->value();
    MontreVerifier(true);
}

// Serves both the row and the column spin. The margins go back to 10 because those centred for the
// former grid would take room from the new one; the layout is then recomputed at once, unlike
// after a change of margin.
void TFgestimp::NbLigChange()
{
    Mise.NbrLig = NbLig->value();
    Mise.NbrCol = NbCol->value();
    MontreVerifier(true);
    RAZClick();
}

void TFgestimp::CentreVertClick()
{
    // Computed before either spin is written, as the second value must come from both old margins.
    // The integer division drops an odd millimetre: 10 and 31 give 20 and 20.
    const int m = (MargeHaut->value() + MargeBas->value()) / 2;
    // Ajustement is down here, so a value that really changes reaches MargeChange and brings
    // "Vérifier" back; margins that are already equal leave the buttons alone.
    MargeHaut->setValue(m);
    MargeBas->setValue(m);
    Mise.MargeHautMM = m;
    Mise.MargeBasMM = m;
}

void TFgestimp::CentreHrzClick()
{
    const int m = (MargeGauche->value() + MargeDroite->value()) / 2;
    MargeGauche->setValue(m);
    MargeDroite->setValue(m);
    Mise.MargeGaucheMM = m;
    Mise.MargeDroiteMM = m;
}

void TFgestimp::RAZClick()
{
    Ajustement = true;
    // The value has to stay equal to MargeInitialeMM, with which CadreSansMarges computes the size
    // announced for "RAZ".
    Mise.MargeHautMM = Mise.MargeBasMM = Mise.MargeGaucheMM = Mise.MargeDroiteMM = 10;
    // Shown before TraceCadre, which does not refresh the spins when the picture is too small.
    // When it fits, centring may then raise two of the margins above 10.
    AfficheMarges();
    Ajustement = false;
    TraceCadre();
}

void TFgestimp::BVerifierClick()
{
    TraceCadre();
}

// Settles the file name, then the replacement of an existing file, then prints. A refusal or a
// failure at any step returns to the open dialog, where another file or printer can be chosen.
void TFgestimp::OKClick()
{
    // Without a printer Qt falls back on a PDF file, which must have a name.
    if (Printer.outputFormat() == QPrinter::PdfFormat && Printer.outputFileName().isEmpty()) {
        BFichierPdfClick();
        // Still empty when the user cancelled the choice of a file.
        if (Printer.outputFileName().isEmpty()) {
            return;
        }
    }
    if (!RemplacementAccepte()) {
        return;
    }
    QString Erreur;
    if (!LanceImpression(&Erreur)) {
        QMessageBox::critical(this, windowTitle(), Erreur);
        return;
    }
    done(QDialog::Accepted);
}

// Returns true when printing may go ahead: the output is no PDF file, nothing would be replaced,
// or the user agreed.
bool TFgestimp::RemplacementAccepte()
{
    if (Printer.outputFormat() != QPrinter::PdfFormat) {
        return true;
    }
    // A folder of that name is no file to replace: printing reports it.
    const QFileInfo Fichier(Printer.outputFileName());
    if (!Fichier.exists() || Fichier.isDir()) {
        return true;
    }
    QMessageBox Question(QMessageBox::Question, windowTitle(),
                         tr("Le fichier « %1 » existe déjà. Le remplacer ?").arg(Fichier.fileName()),
                         QMessageBox::NoButton, this);
    Question.setObjectName(QStringLiteral("QuestionRemplacer"));
    Question.setInformativeText(Fichier.absoluteFilePath());
    const QPushButton *Oui = Question.addButton(tr("&Oui"), QMessageBox::YesRole);
    QPushButton *Non = Question.addButton(tr("&Non"), QMessageBox::NoRole);
    // Enter and Escape both answer no, so the existing file is replaced only by a deliberate
    // choice of "Oui".
    Question.setDefaultButton(Non);
    Question.setEscapeButton(Non);
    Question.exec();
    return Question.clickedButton() == Oui;
}

// Describes the sizes in Mise, so it is called once CalculeCadre has succeeded.
void TFgestimp::AfficheTailleImprimee()
{
    QString Texte = Mise.NbrLig * Mise.NbrCol == 1
                        ? tr("Image imprimée :\n%1 x %2 cm")
                              .arg(EnCentimetres(Mise.LargDocMM), EnCentimetres(Mise.HautDocMM))
                        : tr("Chaque image imprimée :\n%1 x %2 cm")
                              .arg(EnCentimetres(Mise.LargDocMM), EnCentimetres(Mise.HautDocMM));
    // Margins kept from an earlier print, or typed, can shrink the picture without the user noticing.
    MiseEnPage SansMarges;
    // Comparing widths is enough, as both sizes keep the picture's proportions. For the 800 x 600
    // picture, side margins of 30 give 15 x 11,2 cm and the added line announces 19 x 14,2.
    // Margins that merely centre the picture add no line, since removing them makes it no larger.
    if (CadreSansMarges(Mise, SansMarges) && SansMarges.LargDocMM > Mise.LargDocMM) {
        Texte += QLatin1Char('\n') +
                 tr("Avec « RAZ » : %1 x %2 cm")
                     .arg(EnCentimetres(SansMarges.LargDocMM), EnCentimetres(SansMarges.HautDocMM));
    }
    TailleImprimee->setText(Texte);
}

void TFgestimp::MontreVerifier(bool Montrer)
{
    // "Vérifier" lies over "OK": printing is offered only after a check that found the picture large enough.
    BVerifier->setVisible(Montrer);
    OK->setVisible(!Montrer);
    // The default button follows the visible one, so that Enter checks the layout first and prints
    // once it has been checked.
    BVerifier->setDefault(Montrer);
    OK->setDefault(!Montrer);
    BVerifier->raise();
}

void TFgestimp::MontreAvertissement(bool Montrer)
{
    Avertis->setVisible(Montrer);
    if (Montrer) {
        Avertis->raise();
    }
}

// Writes the margins of Mise into the spins. Callers raise Ajustement around it, because each
// setValue() may call MargeChange.
void TFgestimp::AfficheMarges()
{
    MargeHaut->setValue(Mise.MargeHautMM);
    MargeBas->setValue(Mise.MargeBasMM);
    MargeGauche->setValue(Mise.MargeGaucheMM);
    MargeDroite->setValue(Mise.MargeDroiteMM);
}

// Gives the preview the shape of the page: at EchelleApercu, 297 mm make 183 pixels and 210 mm
// about 129.4, held in 130.
void TFgestimp::PlaceApercu()
{
    if (OrientationChoix->checkedId() == OrientationPaysage) {
        ImagePage->setGeometry(368, 40, 183, 130);
    } else {
        ImagePage->setGeometry(392, 16, 130, 183);
    }
}

// Names the current output. With neither a PDF file name nor a printer name, the label keeps its
// former text.
void TFgestimp::AfficheImprimante()
{
    if (Printer.outputFormat() == QPrinter::PdfFormat && !Printer.outputFileName().isEmpty()) {
        // A long name loses its beginning, so that its end, which tells a worksheet from its answer key,
        // stays in sight; the tooltip gives it whole.
        const QString Gabarit = QStringLiteral("Fichier PDF : %1");
        const QFontMetrics Mesure(LabImprimante->font());
        // The room left for the file name: the label's width less 8 pixels and less the fixed
        // words, measured in the label's own bold font.
        const int Place = LabImprimante->width() - 8 - Mesure.horizontalAdvance(Gabarit.arg(QString()));
        LabImprimante->setText(Gabarit.arg(
            Mesure.elidedText(QFileInfo(Printer.outputFileName()).fileName(), Qt::ElideLeft, Place)));
        LabImprimante->setToolTip(Printer.outputFileName());
    } else if (!Printer.printerName().isEmpty()) {
        LabImprimante->setText(Printer.printerName());
        // Clears the path of a PDF file chosen earlier, which would otherwise still appear over
        // the printer's name.
        LabImprimante->setToolTip(QString());
    }
}

} // namespace caryo
