#include "shell/sample_documents.h"

#include <QCoreApplication>
#include <QDir>

namespace caryo {

QStringList DossiersExemples()
{
    QStringList dossiers;
    if (QCoreApplication::instance()) {
        const QDir programme(QCoreApplication::applicationDirPath());
        dossiers << QDir::cleanPath(programme.filePath(QStringLiteral("samples")))
                 << QDir::cleanPath(programme.filePath(QStringLiteral("../share/caryo/samples")));
    }
#ifdef CARYO_SAMPLES_DIR
    dossiers << QDir::cleanPath(QStringLiteral(CARYO_SAMPLES_DIR));
#endif
    return dossiers;
}

QStringList DocumentsExemples(const QStringList &Dossiers)
{
    for (const QString &chemin : Dossiers) {
        const QDir dossier(chemin);
        const QStringList noms =
            dossier.entryList({QStringLiteral("*.XKyx")}, QDir::Files | QDir::Readable, QDir::Name);
        if (noms.isEmpty())
            continue;
        QStringList documents;
        for (const QString &nom : noms)
            documents << dossier.filePath(nom);
        return documents;
    }
    return {};
}

} // namespace caryo
