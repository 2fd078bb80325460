#include "printing/pdf_names.h"

#include <QRegularExpression>

namespace caryo {

namespace {

const QString Extension = QStringLiteral(".pdf");

} // namespace

QString NomPdfDuTitre(const QString &Titre)
{
    // Separators and the characters Windows refuses would make a folder or an invalid name.
    static const QRegularExpression Refuses(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1F]+"));
    QString Nom = Titre;
    Nom.replace(Refuses, QStringLiteral("-"));
    Nom = Nom.simplified();
    // Dots at the ends would hide the file or make ".." of it; dashes there are what was refused.
    static const QRegularExpression Bouts(QStringLiteral("^[-. ]+|[-. ]+$"));
    Nom.remove(Bouts);
    if (Nom.isEmpty()) {
        Nom = QStringLiteral("caryo");
    }
    return Nom + Extension;
}

QString NomPdfCorrection(const QString &NomFiche)
{
    QString Base = NomFiche;
    if (Base.endsWith(Extension, Qt::CaseInsensitive)) {
        Base.chop(Extension.size());
    }
    return Base + QStringLiteral("-correction") + Extension;
}

} // namespace caryo
