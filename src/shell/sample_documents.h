#pragma once
// The sample documents installed with the program, which "Fichier > Exemples" lists: the .XKyx files of
// its samples folder, found beside the program, in the installed data folder or in the source tree.
#include <QStringList>

namespace caryo {

// The folders searched, in order: samples beside the program, the data folder above it
// (share/caryo/samples), the source tree's samples/.
QStringList DossiersExemples();
// The documents of the first of those folders that holds any, by file name; empty when none does.
QStringList DocumentsExemples(const QStringList &Dossiers = DossiersExemples());

} // namespace caryo
