// Shows the print layout dialog on a sample picture with a 2 x 2 grid, for looking at it and for the
// documentation's screenshot: with "--grab FILE" it saves the dialog as a PNG and quits; "--paysage" turns
// the page, "--marges N" types N mm into the left and right margins and checks, "--precedente" lays out a
// tall picture first, as an earlier print leaves the dialog.
#include "printing/print_dialog.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication Application(argc, argv);
    QImage Image(400, 250, QImage::Format_ARGB32);
    Image.fill(Qt::white);
    QPainter Peintre(&Image);
    for (int i = 0; i < 8; ++i) {
        Peintre.fillRect(20 + i * 48, 40 + i * 10, 24, 180 - i * 20, QColor::fromHsv(i * 40, 200, 220));
    }
    Peintre.end();

    caryo::TFgestimp Dialogue;
    const QStringList Arguments = Application.arguments();
    // A grid of one picture shows the margins an earlier print leaves.
    if (!Arguments.contains(QStringLiteral("--precedente"))) {
        Dialogue.findChild<QSpinBox *>(QStringLiteral("NbLig"))->setValue(2);
        Dialogue.findChild<QSpinBox *>(QStringLiteral("NbCol"))->setValue(2);
    }
    // Settings are changed once the dialog shows with its picture, as a user would.
    QTimer::singleShot(100, &Dialogue, [&Dialogue, Arguments] {
        if (Arguments.contains(QStringLiteral("--paysage"))) {
            Dialogue.findChild<QRadioButton *>(QStringLiteral("paysage"))->click();
        }
        const qsizetype m = Arguments.indexOf(QStringLiteral("--marges"));
        if (m >= 0 && m + 1 < Arguments.size()) {
            const int Marge = Arguments.at(m + 1).toInt();
            Dialogue.findChild<QSpinBox *>(QStringLiteral("MargeGauche"))->setValue(Marge);
            Dialogue.findChild<QSpinBox *>(QStringLiteral("MargeDroite"))->setValue(Marge);
            Dialogue.findChild<QPushButton *>(QStringLiteral("BVerifier"))->click();
        }
    });
    const qsizetype i = Arguments.indexOf(QStringLiteral("--grab"));
    if (i >= 0 && i + 1 < Arguments.size()) {
        const QString Fichier = Arguments.at(i + 1);
        QTimer::singleShot(500, &Dialogue, [&Dialogue, Fichier] {
            Dialogue.grab().save(Fichier);
            Dialogue.reject();
        });
    }
    if (Arguments.contains(QStringLiteral("--precedente"))) {
        QImage Haute(60, 400, QImage::Format_ARGB32);
        Haute.fill(Qt::white);
        Dialogue.ChargeImage(Haute, QStringLiteral("precedente.pdf"));
    }
    Dialogue.Imprime(Image, QStringLiteral("demo.pdf"));
    return 0;
}
