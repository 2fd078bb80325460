#include "shell/sample_documents.h"

#include "biology/karyotype.h"
#include "biology/store.h"
#include "files/document/document_reader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <exception>

namespace caryo {

namespace {

QStringList Documents(const QDir &Dossier)
{
    QStringList documents;
    for (const QString &nom :
         Dossier.entryList({QStringLiteral("*.XKyx")}, QDir::Files | QDir::Readable, QDir::Name))
        documents << Dossier.filePath(nom);
    return documents;
}

} // namespace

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

QString DossierExemples(const QStringList &Dossiers)
{
    for (const QString &chemin : Dossiers)
        if (!Documents(QDir(chemin)).isEmpty())
            return chemin;
    return {};
}

QStringList DocumentsExemples(const QStringList &Dossiers)
{
    const QString dossier = DossierExemples(Dossiers);
    return dossier.isEmpty() ? QStringList() : Documents(QDir(dossier));
}

QStringList DocumentsAnomalies(const QStringList &Dossiers)
{
    const QString dossier = DossierExemples(Dossiers);
    return dossier.isEmpty() ? QStringList() : Documents(QDir(dossier).filePath(QStringLiteral("anomalies")));
}

QString TitreDocument(const QString &Fichier)
{
    try {
        // Read into a store of its own, opening no page: the names stay as the document writes them.
        DonneesKyx donnees;
        const DocumentKyxLu lu = OuvreFichierKyx(Fichier.toStdString(), donnees, nullptr);
        if (!lu.CaryotypesPrincipaux.empty() && lu.CaryotypesPrincipaux.front()) {
            const QString nom = QString::fromStdString(lu.CaryotypesPrincipaux.front()->Nom).simplified();
            if (!nom.isEmpty())
                return nom;
        }
    } catch (const std::exception &) {
        // A document that cannot be read is still named, by its file.
    }
    return QFileInfo(Fichier).completeBaseName();
}

} // namespace caryo
