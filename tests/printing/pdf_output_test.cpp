// Prints into PDF files and looks at the pages rendered by poppler's pdftoppm.
#include "dialog_helpers.h"

#include <QCheckBox>
#include <QPainter>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace caryo {
namespace {

using test::Controle;
using test::Uni;

// The resolution given to pdftoppm and the millimetre scale derive from this one constant, so
// rendered and expected positions stay comparable: 1 mm is about 3.94 pixels.
constexpr int Dpi = 100;
constexpr double PixelsParMM = Dpi / 25.4;

QString Lance(const QString &Programme, const QStringList &Arguments)
{
    QProcess P;
    P.start(Programme, Arguments);
    // waitForFinished also returns false when the program could not start, so a missing tool is
    // reported here. ADD_FAILURE does not stop the test; the caller goes on with an empty string.
    if (!P.waitForFinished(60000) || P.exitStatus() != QProcess::NormalExit || P.exitCode() != 0) {
        ADD_FAILURE() << Programme.toStdString()
                      << " failed (poppler-utils installed?): " << P.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(P.readAllStandardOutput());
}

// What pdfinfo says on the given line, e.g. "Pages" -> "1".
QString Info(const QString &Pdf, const QString &Cle)
{
    // MultilineOption lets ^ and $ match at each line of the output. Cle goes into the pattern
    // unescaped, so it must hold no regular expression characters. Without a match the result is
    // an empty string.
    const QRegularExpression Ligne(QStringLiteral("^%1:\\s*(.*)$").arg(Cle),
                                   QRegularExpression::MultilineOption);
    return Ligne.match(Lance(QStringLiteral("pdfinfo"), {Pdf})).captured(1).trimmed();
}

QImage Rend(const QString &Pdf, const QString &Prefixe)
{
    // With -singlefile only the first page is rendered and no page number is added to the name,
    // which is why the file read back is exactly Prefixe plus .png.
    Lance(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-png"),
                                       QStringLiteral("-singlefile"), Pdf, Prefixe});
    QImage Page(Prefixe + QStringLiteral(".png"));
    return Page.convertToFormat(QImage::Format_RGB32);
}

// Each channel must be above 240, so faint blending at the edge of a picture counts as paper.
bool Blanc(QRgb p)
{
    return qRed(p) > 240 && qGreen(p) > 240 && qBlue(p) > 240;
}

// The bounding boxes of the connected areas that are not white, larger than a speck.
std::vector<QRect> Taches(const QImage &Page)
{
    // A flood fill over the four direct neighbours, with its own stack instead of recursion. Boxes
    // come out in the order the scan meets their first pixel, top to bottom then left to right.
    // CompareCellules pairs them by index with cells listed row by row, so pictures of one row
    // must start on the same pixel row.
    std::vector<QRect> Boites;
    std::vector<char> Vu(static_cast<std::size_t>(Page.width()) * Page.height(), 0);
    auto Indice = [&](int x, int y) { return static_cast<std::size_t>(y) * Page.width() + x; };
    std::vector<QPoint> Pile;
    for (int y = 0; y < Page.height(); ++y) {
        for (int x = 0; x < Page.width(); ++x) {
            if (Vu[Indice(x, y)] || Blanc(Page.pixel(x, y))) {
                continue;
            }
            QRect Boite(x, y, 1, 1);
            int Nombre = 0;
            Pile.assign(1, QPoint(x, y));
            Vu[Indice(x, y)] = 1;
            while (!Pile.empty()) {
                const QPoint p = Pile.back();
                Pile.pop_back();
                ++Nombre;
                Boite = Boite.united(QRect(p, QSize(1, 1)));
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    if (q.x() >= 0 && q.y() >= 0 && q.x() < Page.width() && q.y() < Page.height() &&
                        !Vu[Indice(q.x(), q.y())] && !Blanc(Page.pixel(q))) {
                        // Marked when pushed, not when popped: a pixel reachable from several
                        // neighbours enters the stack once, and Nombre stays an exact pixel count.
                        Vu[Indice(q.x(), q.y())] = 1;
                        Pile.push_back(q);
                    }
                }
            }
            if (Nombre > 20) {
                Boites.push_back(Boite);
            }
        }
    }
    return Boites;
}

// The cells of the layout in millimetres, row by row, as rendered pixel rectangles.
std::vector<QRectF> CellulesAttendues(const MiseEnPage &P)
{
    std::vector<QRectF> Cellules;
    for (int r = 0; r < P.NbrLig; ++r) {
        for (int c = 0; c < P.NbrCol; ++c) {
            // The step from one cell to the next is the picture plus the gap. With a 10 mm margin,
            // 92 mm pictures and a 5 mm gap, the second column starts at 107 mm, about 421 pixels.
            Cellules.emplace_back((P.MargeGaucheMM + c * (P.LargDocMM + P.EspaceMM)) * PixelsParMM,
                                  (P.MargeHautMM + r * (P.HautDocMM + P.EspaceMM)) * PixelsParMM,
                                  P.LargDocMM * PixelsParMM, P.HautDocMM * PixelsParMM);
        }
    }
    return Cellules;
}

void CompareCellules(const std::vector<QRect> &Trouvees, const std::vector<QRectF> &Attendues)
{
    // Guards the indexing below; a failure leaves only this function, and the calling test
    // continues.
    ASSERT_EQ(Trouvees.size(), Attendues.size());
    // Within a pixel and a half, about 0.4 mm.
    const double Tolerance = 1.5;
    for (std::size_t i = 0; i < Attendues.size(); ++i) {
        const QRect &T = Trouvees[i];
        const QRectF &A = Attendues[i];
        EXPECT_NEAR(T.left(), A.left(), Tolerance) << "cell " << i;
        EXPECT_NEAR(T.top(), A.top(), Tolerance) << "cell " << i;
        // QRect::right() is the last pixel inside, left + width - 1, while QRectF::right() is left
        // + width; the + 1 brings both to the same edge. The same holds for bottom().
        EXPECT_NEAR(T.right() + 1, A.right(), Tolerance) << "cell " << i;
        EXPECT_NEAR(T.bottom() + 1, A.bottom(), Tolerance) << "cell " << i;
    }
}

class SortiePdf : public test::TestGraphique
{
protected:
    void SetUp() override
    {
        TestGraphique::SetUp();
        ASSERT_TRUE(Dir.isValid());
        Dialogue = std::make_unique<TFgestimp>();
        Pdf = Dir.filePath(QStringLiteral("grille.pdf"));
        Dialogue->ChoisitFichierPdf(Pdf);
    }

    void Grille(int Lignes, int Colonnes)
    {
        Controle<QSpinBox>(*Dialogue, "NbLig")->setValue(Lignes);
        Controle<QSpinBox>(*Dialogue, "NbCol")->setValue(Colonnes);
    }

    QImage Imprime()
    {
        // EXPECT rather than ASSERT, because ASSERT needs a function returning void. Each call
        // reuses the same PDF and PNG paths, so a second print replaces the first; the image
        // returned earlier is already in memory and stays valid.
        QString Erreur;
        EXPECT_TRUE(Dialogue->LanceImpression(&Erreur)) << Erreur.toStdString();
        return Rend(Pdf, Dir.filePath(QStringLiteral("page")));
    }

    QTemporaryDir Dir;
    QString Pdf;
    std::unique_ptr<TFgestimp> Dialogue;
};

TEST_F(SortiePdf, TwoByTwoGridLiesAtTheComputedPlaces)
{
    const QColor Couleur(30, 90, 200);
    ASSERT_TRUE(Dialogue->ChargeImage(Uni(300, 200, Couleur)));
    Grille(2, 2);
    // 92 mm wide, 61 mm high; the spare height 297 - 20 - 122 - 5 = 150 puts 75 mm more above and below.
    ASSERT_EQ(Dialogue->Page().LargDocMM, 92);
    ASSERT_EQ(Dialogue->Page().HautDocMM, 61);
    ASSERT_EQ(Dialogue->Page().MargeHautMM, 85);
    const QImage Page = Imprime();
    EXPECT_EQ(Info(Pdf, QStringLiteral("Pages")), "1");
    EXPECT_TRUE(Info(Pdf, QStringLiteral("Page size")).startsWith("595 x 842"))
        << Info(Pdf, "Page size").toStdString();
    // 595 x 842 points at 100 dpi are 826.4 x 1169.4 pixels, rounded up.
    ASSERT_EQ(Page.size(), QSize(827, 1170));
    const std::vector<QRect> Trouvees = Taches(Page);
    CompareCellules(Trouvees, CellulesAttendues(Dialogue->Page()));
    for (const QRect &T : Trouvees) {
        // The centre is far from the edges, where the colour may be blended with the paper.
        const QColor Centre = Page.pixelColor(T.center());
        EXPECT_NEAR(Centre.red(), Couleur.red(), 4);
        EXPECT_NEAR(Centre.green(), Couleur.green(), 4);
        EXPECT_NEAR(Centre.blue(), Couleur.blue(), 4);
    }
}

TEST_F(SortiePdf, LandscapeTurnsThePage)
{
    ASSERT_TRUE(Dialogue->ChargeImage(Uni(100, 100)));
    // The click below is a real mouse event, so the dialog is shown first.
    Dialogue->show();
    QTest::mouseClick(Controle<QRadioButton>(*Dialogue, "paysage"), Qt::LeftButton);
    Grille(1, 3);
    // (297 - 20 - 10) div 3 = 89 mm squares, centred in height.
    ASSERT_EQ(Dialogue->Page().LargDocMM, 89);
    const QImage Page = Imprime();
    EXPECT_TRUE(Info(Pdf, QStringLiteral("Page size")).startsWith("842 x 595"))
        << Info(Pdf, "Page size").toStdString();
    ASSERT_EQ(Page.size(), QSize(1170, 827));
    CompareCellules(Taches(Page), CellulesAttendues(Dialogue->Page()));
}

TEST_F(SortiePdf, EachCopyIsAPageOfTheFile)
{
    ASSERT_TRUE(Dialogue->ChargeImage(Uni(100, 100)));
    Grille(2, 2);
    // Four pictures lie on each page, so a count of 3 can only come from the copies.
    Controle<QSpinBox>(*Dialogue, "NombreCopies")->setValue(3);
    Imprime();
    EXPECT_EQ(Info(Pdf, QStringLiteral("Pages")), "3");
}

TEST_F(SortiePdf, GreyLevelsGiveGreyPixelsOnly)
{
    // Red, green and blue thirds.
    QImage Couleurs(300, 100, QImage::Format_ARGB32);
    QPainter Peintre(&Couleurs);
    Peintre.fillRect(0, 0, 100, 100, QColor(255, 0, 0));
    Peintre.fillRect(100, 0, 100, 100, QColor(0, 255, 0));
    Peintre.fillRect(200, 0, 100, 100, QColor(0, 0, 255));
    Peintre.end();
    ASSERT_TRUE(Dialogue->ChargeImage(Couleurs));
    Grille(2, 2);

    auto Colores = [](const QImage &Page) {
        int n = 0;
        for (int y = 0; y < Page.height(); ++y) {
            for (int x = 0; x < Page.width(); ++x) {
                const QRgb p = Page.pixel(x, y);
                // The condition adds 0 or 1. A pixel counts as coloured when red and green, or
                // green and blue, differ by more than 3, which leaves room for small rendering
                // differences.
                n += std::abs(qRed(p) - qGreen(p)) > 3 || std::abs(qGreen(p) - qBlue(p)) > 3;
            }
        }
        return n;
    };
    // In colour first, so that the count below can tell.
    const QImage EnCouleur = Imprime();
    EXPECT_GT(Colores(EnCouleur), 10000);

    Controle<QCheckBox>(*Dialogue, "ImprimGris")->setChecked(true);
    const QImage EnGris = Imprime();
    EXPECT_EQ(Colores(EnGris), 0);
    const std::vector<QRect> Trouvees = Taches(EnGris);
    // The thirds of a picture touch and all three greys are below the white threshold, so each
    // picture is one area: four, not twelve.
    ASSERT_EQ(Trouvees.size(), 4u);
    // The three levels of luminance across each picture.
    const QRect &T = Trouvees[0];
    const int y = T.center().y();
    // Sampled at 1/6, 1/2 and 5/6 of the width, the middle of each third, away from the borders
    // where scaling may mix two levels.
    EXPECT_NEAR(qGray(EnGris.pixel(T.left() + T.width() / 6, y)), 76, 4);
    EXPECT_NEAR(qGray(EnGris.pixel(T.left() + T.width() / 2, y)), 149, 4);
    EXPECT_NEAR(qGray(EnGris.pixel(T.left() + 5 * T.width() / 6, y)), 28, 4);
    // The picture kept for the next print is still in colour.
    EXPECT_EQ(Dialogue->MonBitmap().pixel(0, 0), qRgb(255, 0, 0));
}

} // namespace
} // namespace caryo
