#pragma once
// The pictures of the tool buttons, drawn in code so that they read clearly at 42 x 40 on any screen.
#include <QIcon>

namespace caryo {

QIcon FacePoubelle();
QIcon FaceClasser();
QIcon FaceFemelle();
QIcon FaceMale();
QIcon FaceGametes();
QIcon FaceFusionner();
QIcon FaceCadrer();

} // namespace caryo
