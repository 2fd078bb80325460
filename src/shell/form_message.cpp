/*
 * A modal question answered by yes or no. The caller sets the text of MonMessage, calls Ajuster to
 * fit the width, then runs the dialog and reads Accepted as yes. Ajuster and every resize end in
 * PlaceBoutons, which keeps the buttons at their distance from the right and bottom edges.
 */
#include "shell/form_message.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace caryo {

namespace {
constexpr int LargeurInitiale = 208;
constexpr int HauteurInitiale = 81;
} // namespace

TFMessage::TFMessage(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Avertissement"));
    setModal(true);
    MonMessage = new QLabel(this);
    MonMessage->move(16, 16);
    BOui = new QPushButton(QStringLiteral("&Oui"), this);
    BOui->resize(67, 30);
    // Enter answers yes unless the focus is on the other button.
    BOui->setDefault(true);
    BOui->setAutoDefault(true);
    BNon = new QPushButton(QStringLiteral("&Non"), this);
    BNon->resize(72, 30);
    connect(BOui, &QPushButton::clicked, this, &QDialog::accept);
    connect(BNon, &QPushButton::clicked, this, &QDialog::reject); // Escape answers no as well
    // The height is fixed, so Ajuster changes the width alone.
    setFixedHeight(HauteurInitiale);
    resize(LargeurInitiale, HauteurInitiale);
    PlaceBoutons();
}

void TFMessage::Ajuster()
{
    MonMessage->adjustSize();
    const int largeurTexte = QFontMetrics(MonMessage->font()).horizontalAdvance(MonMessage->text());
    // The left margin is repeated on the right. With the label at 16, a text 300 wide gives 332;
    // one 150 wide gives 182, so the initial 208 stays.
    const int w = 2 * MonMessage->x() + largeurTexte;
    // Without window-manager frames the outer and client widths coincide.
    resize(w <= LargeurInitiale ? LargeurInitiale : w, height());
    PlaceBoutons();
}

void TFMessage::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    PlaceBoutons();
}

// Anchored right and bottom: they keep their distance to those edges.
void TFMessage::PlaceBoutons()
{
    // 57, 129 and 48 are the places of the buttons at the initial size. At 208 wide they stand at
    // 57 and 129; at 332 wide, at 181 and 253.
    BOui->move(width() - (LargeurInitiale - 57), height() - (HauteurInitiale - 48));
    BNon->move(width() - (LargeurInitiale - 129), height() - (HauteurInitiale - 48));
}

} // namespace caryo
