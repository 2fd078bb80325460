/*
 * Offers pictures to the clipboard in opaque 32-bit form, and a sheet also as SVG in the same
 * clipboard entry, so the pasting program can choose.
 */
#include "drawing/clipboard.h"

#include "drawing/bitmap32.h"
#include "drawing/picture_files.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <memory>

namespace caryo {

void CopieBitmap32(const TBitmap32 &LeBitmap)
{
    // The cast also gives null when there is no application object at all.
    if (LeBitmap.Empty() || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    if (QClipboard *pressePapiers = QGuiApplication::clipboard())
        pressePapiers->setImage(LeBitmap.VersImage().convertToFormat(QImage::Format_RGB32));
}

void CopieImage(const ImageFeuille &Image, const QString &Titre)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    QClipboard *pressePapiers = QGuiApplication::clipboard();
    if (!pressePapiers || Image.Largeur() < 1 || Image.Hauteur() < 1)
        return;
    auto donnees = std::make_unique<QMimeData>();
    donnees->setImageData(PeintBitmap(Image)->Image().convertToFormat(QImage::Format_RGB32));
    donnees->setData(QStringLiteral("image/svg+xml"), EnSvg(Image, Titre));
    // The clipboard takes ownership of the data, hence release(); until then the unique_ptr frees
    // it.
    pressePapiers->setMimeData(donnees.release());
}

} // namespace caryo
