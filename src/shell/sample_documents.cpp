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

// The cell lines of a mosaic, each a karyotype named after its line, are named together as the formula
// writes them: « Caryotype de femme (Homo sapiens) : 45,X[6]/46,XX[14] ». Names that share no words at
// their start leave the first alone.
QString TitreCommun(const QStringList &Noms)
{
    if (Noms.size() < 2)
        return Noms.value(0);
    qsizetype commun = Noms.front().size();
    for (const QString &nom : Noms) {
        qsizetype i = 0;
        while (i < commun && i < nom.size() && nom[i] == Noms.front()[i])
            ++i;
        commun = i;
    }
    // Whole words only.
    commun = Noms.front().lastIndexOf(QLatin1Char(' '), commun - 1) + 1;
    if (commun <= 0)
        return Noms.front();
    QStringList lignes;
    for (const QString &nom : Noms)
        lignes << nom.mid(commun);
    return Noms.front().left(commun) + lignes.join(QLatin1Char('/'));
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
        QStringList noms;
        for (const TCaryotype *k : lu.CaryotypesPrincipaux)
            if (k)
                noms << QString::fromStdString(k->Nom).simplified();
        if (!noms.isEmpty() && !noms.front().isEmpty())
            return TitreCommun(noms);
    } catch (const std::exception &) {
        // A document that cannot be read is still named, by its file.
    }
    return QFileInfo(Fichier).completeBaseName();
}

} // namespace caryo
