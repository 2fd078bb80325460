// The window's file commands driven through their real dialogs: a file that is not a document is refused
// with a message box, also when named on the command line, and a picture is written in the format its
// name says, or else in the type chosen.
#include "file_dialog_typing.h"
#include "modal_steps.h"
#include "sheets/scroll_support.h"
#include "shell/main_window.h"
#include "shell/startup.h"
#include "window_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace caryo;
using caryo::test::TapeEtValide;

namespace {

const QString DocumentEspece = QStringLiteral(CARYO_TEST_DATA "/shell/karyotype_xy.XKyx");

QByteArray Debut(const QString &fichier)
{
    QFile f(fichier);
    return f.open(QIODevice::ReadOnly) ? f.read(4) : QByteArray();
}

const QByteArray SignaturePng("\x89PNG");
const QByteArray SignatureJpeg("\xFF\xD8\xFF");
const QByteArray SignatureSvg("<?xm");
const QByteArray SignaturePdf("%PDF");

class CommandesFichiers : public caryo::test::FenetreMontree
{
protected:
    TScrollSupport &Support() { return *fenetre.Etat.MonScrollSupport; }

    // A picture file, which is no document.
    QString Image()
    {
        const QString nom = dossier.filePath(QStringLiteral("photo.png"));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        EXPECT_TRUE(image.save(nom));
        return nom;
    }

    QTemporaryDir dossier;
};

} // namespace

TEST_F(CommandesFichiers, OuvrirUnFichierQuiNEstPasUnDocumentLeSignaleEtNOuvreRien)
{
    const QString image = Image();
    QString message;
    caryo::test::Dialogues dialogues;
    dialogues.Puis<QFileDialog>([&](QFileDialog *d) { TapeEtValide(d, image); });
    dialogues.Puis<QMessageBox>([&](QMessageBox *m) {
        message = m->text();
        m->accept();
    });
    dialogues.Demarre();
    fenetre.MOuvrir->trigger();
    dialogues.Attend();
    EXPECT_EQ(message, QStringLiteral("« ") + image + QStringLiteral(" » n'est pas un document Caryo"));
    EXPECT_EQ(Support().NombreFeuilles(), 0);
    EXPECT_TRUE(fenetre.Etat.Donnees.LesCaryotypes.empty());
    EXPECT_FALSE(fenetre.MFermerP->isVisible());
}

TEST_F(CommandesFichiers, LesDocumentsDeLaLigneDeCommandeSOuvrentOuSontSignales)
{
    const QString image = Image();
    QString message;
    caryo::test::Dialogues dialogues;
    dialogues.Puis<QMessageBox>([&](QMessageBox *m) {
        message = m->text();
        m->accept();
    });
    dialogues.Demarre();
    OuvreDocumentsDemandes(fenetre, {image, DocumentEspece});
    dialogues.Attend();
    EXPECT_EQ(message, QStringLiteral("« ") + image + QStringLiteral(" » n'est pas un document Caryo"));
    // The document after it opens all the same.
    EXPECT_EQ(Support().NombreFeuilles(), 1);
}

TEST_F(CommandesFichiers, LExtensionTapeeDecideDuFormatDeLImage)
{
    fenetre.OuvreDocument(DocumentEspece);
    struct Cas
    {
        int filtre; // 0: jpeg, 1: png, 2: svg, 3: pdf, in the order the dialog lists them
        const char *tape;
        const char *fichier;
        QByteArray signature;
    };
    const char *types[] = {"jpeg", "png", "svg", "pdf"};
    for (const Cas &c : {Cas{0, "a.png", "a.png", SignaturePng}, Cas{1, "b.jpg", "b.jpg", SignatureJpeg},
                         Cas{1, "c.JPEG", "c.JPEG", SignatureJpeg}, Cas{1, "d", "d.png", SignaturePng},
                         Cas{0, "e", "e.jpg", SignatureJpeg}, Cas{2, "f", "f.svg", SignatureSvg},
                         Cas{3, "g", "g.pdf", SignaturePdf}, Cas{0, "h.svg", "h.svg", SignatureSvg},
                         Cas{1, "i.PDF", "i.PDF", SignaturePdf}, Cas{3, "j.png", "j.png", SignaturePng}}) {
        const QString tape = dossier.filePath(QString::fromLatin1(c.tape));
        caryo::test::Dialogues dialogues;
        dialogues.Puis<QFileDialog>([&](QFileDialog *d) {
            // The type is chosen in the list of the dialog, with the keyboard: the first, then down.
            auto *liste = d->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(liste, nullptr);
            liste->setFocus();
            QTest::keyClick(liste, Qt::Key_Home);
            for (int i = 0; i < c.filtre; ++i)
                QTest::keyClick(liste, Qt::Key_Down);
            ASSERT_TRUE(d->selectedNameFilter().startsWith(QLatin1String(types[c.filtre])));
            TapeEtValide(d, tape);
        });
        dialogues.Demarre();
        fenetre.MEnregistrerImage->trigger();
        dialogues.Attend();
        EXPECT_TRUE(Debut(dossier.filePath(QString::fromLatin1(c.fichier))).startsWith(c.signature))
            << c.tape << " as " << types[c.filtre];
    }
}
