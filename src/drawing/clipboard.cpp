#include "drawing/clipboard.h"

#include "drawing/bitmap32.h"

#include <QClipboard>
#include <QGuiApplication>

namespace caryo {

void CopieBitmap32(const TBitmap32 &LeBitmap)
{
    if (LeBitmap.Empty() || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    if (QClipboard *pressePapiers = QGuiApplication::clipboard())
        pressePapiers->setImage(LeBitmap.VersImage().convertToFormat(QImage::Format_RGB32));
}

} // namespace caryo
