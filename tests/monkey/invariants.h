#pragma once
// What must hold after every action of the monkey, whatever the action was.
#include <QString>

namespace caryo {
class TFPrinc;
}

namespace caryo::singe {

// The first fault seen, or an empty text: the window's references to sheets, and the sheets' references
// to their drawings, point to living ones; the active sheet paints at its size; the tool buttons and the
// menus are those of the active sheet.
QString VerifieFenetre(TFPrinc &Fenetre);

} // namespace caryo::singe
