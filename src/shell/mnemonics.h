#pragma once
// Mnemonics for every menu of the window: the letter underlined in a caption, reached with Alt in the menu
// bar and with the letter alone in an open menu. Captions that choose theirs keep it; the others get the
// first letter of a word, else any letter, that no other entry of the same menu has taken.
#include <QChar>
#include <QString>

class QMenu;
class QMenuBar;

namespace caryo {

// The mnemonic letter of a caption, lower case; a null character when it has none ("&&" is a plain "&").
QChar Mnemonique(const QString &Texte);

// The entries of the bar, and of each of its menus whenever it opens (its entries change with the page).
void DonneMnemoniques(QMenuBar *Barre);
// The entries of this menu now, and again each time it opens.
void DonneMnemoniques(QMenu *Menu);

} // namespace caryo
