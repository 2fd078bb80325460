#pragma once
// The names proposed for the PDF file of a print, so that two different prints never share one file.
#include <QString>

namespace caryo {

// The file name proposed for printing a sheet of the given title: the title, without the characters that
// file systems refuse, followed by ".pdf".
QString NomPdfDuTitre(const QString &Titre);

// The name proposed for the answer key of a worksheet printed as NomFiche: "-correction" before ".pdf".
QString NomPdfCorrection(const QString &NomFiche);

} // namespace caryo
