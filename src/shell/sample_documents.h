#pragma once
// The sample documents installed with the program, which "Fichier > Exemples" lists: the .XKyx files of
// its samples folder, found beside the program, in the installed data folder or in the source tree, and
// those of the "anomalies" folder within it, the classic abnormal karyotypes, in their own sub-menu.
#include <QString>
#include <QStringList>

namespace caryo {

// The folders searched, in order: samples beside the program, the data folder above it
// (share/caryo/samples), the source tree's samples/.
QStringList DossiersExemples();
// The first of those folders that holds any document; empty when none does.
QString DossierExemples(const QStringList &Dossiers = DossiersExemples());
// The documents of that folder, by file name; empty when none holds any.
QStringList DocumentsExemples(const QStringList &Dossiers = DossiersExemples());
// The documents of the "anomalies" folder of that folder, by file name.
QStringList DocumentsAnomalies(const QStringList &Dossiers = DossiersExemples());
// What a menu calls a document: the name of its karyotype as the document writes it (those of the cell
// lines of a mosaic together: « … : 45,X[6]/46,XX[14] »), else, for a document without one or that cannot
// be read, its file name without the extension.
QString TitreDocument(const QString &Fichier);

} // namespace caryo
