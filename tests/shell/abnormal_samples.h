#pragma once
// A sample folder made by a test: the human sample, and in its "anomalies" folder the karyotypes of two
// formulas on it, written as the program saves a karyotype, the two cell lines of a mosaic in one document,
// and a file that is no document.
#include "biology/iscn/iscn_karyotype.h"
#include "biology/karyotype.h"
#include "biology/store.h"
#include "files/document/document_reader.h"
#include "files/saving/document_saving.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace caryo::test {

struct ExemplesAnormaux
{
    QTemporaryDir Racine;
    QString Dossier;              // the samples folder
    QHash<QString, QString> Noms; // the title of each abnormal document, by file
};

// Fills Exemples; fails the test when a file cannot be written.
inline void FaitExemplesAnormaux(ExemplesAnormaux &Exemples)
{
    ASSERT_TRUE(Exemples.Racine.isValid());
    const QDir samples(Exemples.Racine.filePath(QStringLiteral("samples")));
    ASSERT_TRUE(samples.mkpath(QStringLiteral("anomalies")));
    const QString humain = samples.filePath(QStringLiteral("homo-sapiens-400.XKyx"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(CARYO_SOURCE_DIR "/samples/homo-sapiens-400.XKyx"), humain));
    DonneesKyx donnees;
    const TCaryotype &espece =
        *OuvreFichierKyx(humain.toStdString(), donnees, nullptr).CaryotypesPrincipaux.at(0);
    const QDir anomalies(samples.filePath(QStringLiteral("anomalies")));
    for (const auto &[fichier, formule] :
         {std::pair{"trisomie-21.XKyx", "47,XY,+21"}, std::pair{"syndrome-de-turner.XKyx", "45,X"}}) {
        const iscn::CaryotypesFormule k = iscn::CaryotypesDeFormule(formule, espece);
        ASSERT_TRUE(k.Valide()) << formule;
        const QString chemin = anomalies.filePath(QString::fromLatin1(fichier));
        EnregistreCaryotype(*k.Lignes.front().Caryotype, chemin.toStdString());
        Exemples.Noms.insert(chemin, QString::fromStdString(k.Lignes.front().Caryotype->Nom));
    }
    // A mosaic: one karyotype per cell line in one document.
    const iscn::CaryotypesFormule mosaique = iscn::CaryotypesDeFormule("mos 45,X[6]/46,XX[14]", espece);
    ASSERT_EQ(mosaique.Lignes.size(), 2u);
    LignesTexte lignes = DocumentCaryotype(*mosaique.Lignes[0].Caryotype);
    lignes.pop_back(); // the document's end, written again after the second line
    AjouteCaryotype(*mosaique.Lignes[1].Caryotype, lignes);
    lignes.push_back("</XKyx>");
    const QString chemin = anomalies.filePath(QStringLiteral("mosaique-turner.XKyx"));
    EcritDocumentKyx(lignes, chemin.toStdString());
    Exemples.Noms.insert(chemin,
                         QString::fromStdString(mosaique.Lignes[0].Caryotype->Nom)
                             .replace(QStringLiteral("45,X[6]"), QStringLiteral("45,X[6]/46,XX[14]")));
    for (const char *autre : {"illisible.XKyx", "notes.txt"}) {
        QFile f(anomalies.filePath(QString::fromLatin1(autre)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0\n");
    }
    Exemples.Dossier = samples.path();
}

} // namespace caryo::test
