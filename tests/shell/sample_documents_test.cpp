// The sample documents of "Fichier > Exemples": installed beside the program's data, else the source
// tree's when the program runs from its build tree; the abnormal karyotypes of their "anomalies" folder.
#include "abnormal_samples.h"
#include "shell/sample_documents.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace caryo;

namespace {

void Ecrit(const QDir &Dossier, const QString &Nom)
{
    QFile f(Dossier.filePath(Nom));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0\n");
}

} // namespace

TEST(DocumentsExemples, LesExemplesInstallesPassentAvantCeuxDesSources)
{
    const QStringList dossiers = DossiersExemples();
    const QString installes =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/caryo/samples"));
    const QString sources = QDir::cleanPath(QStringLiteral(CARYO_SOURCE_DIR "/samples"));
    ASSERT_TRUE(dossiers.contains(installes));
    ASSERT_TRUE(dossiers.contains(sources));
    EXPECT_LT(dossiers.indexOf(installes), dossiers.indexOf(sources));
}

TEST(DocumentsExemples, LePremierDossierQuiEnTientDonneSesDocumentsParNom)
{
    QTemporaryDir vide, exemples;
    const QDir dossier(exemples.path());
    for (const char *nom : {"zea-mays.XKyx", "b.txt", "allium-cepa.XKyx"})
        Ecrit(dossier, QString::fromLatin1(nom));
    ASSERT_TRUE(dossier.mkdir(QStringLiteral("pas-un-document.XKyx")));
    const QStringList sources{QStringLiteral(CARYO_SOURCE_DIR "/samples")};

    EXPECT_EQ(DocumentsExemples(QStringList{vide.path(), exemples.path()} + sources),
              (QStringList{dossier.filePath(QStringLiteral("allium-cepa.XKyx")),
                           dossier.filePath(QStringLiteral("zea-mays.XKyx"))}));
    EXPECT_TRUE(DocumentsExemples({vide.path(), QStringLiteral("/pas/de/dossier")}).isEmpty());
    // From the build tree, the source tree's samples.
    const QStringList depuisLesSources = DocumentsExemples(sources);
    EXPECT_TRUE(depuisLesSources.contains(QStringLiteral(CARYO_SOURCE_DIR "/samples/homo-sapiens-850.XKyx")));
}

namespace {

class DossierDExemples : public ::testing::Test
{
protected:
    void SetUp() override { caryo::test::FaitExemplesAnormaux(exemples); }

    caryo::test::ExemplesAnormaux exemples;
};

} // namespace

TEST_F(DossierDExemples, LesAnomaliesSontCellesDuDossierDesExemplesTrouveNommeesParLeurTitre)
{
    QTemporaryDir vide;
    const QString dossier = exemples.Dossier;
    const QStringList anomalies = DocumentsAnomalies({vide.path(), dossier});
    const QDir dans(dossier + QStringLiteral("/anomalies"));
    ASSERT_EQ(anomalies, (QStringList{dans.filePath(QStringLiteral("illisible.XKyx")),
                                      dans.filePath(QStringLiteral("mosaique-turner.XKyx")),
                                      dans.filePath(QStringLiteral("syndrome-de-turner.XKyx")),
                                      dans.filePath(QStringLiteral("trisomie-21.XKyx"))}));
    EXPECT_EQ(DossierExemples({vide.path(), dossier}), dossier);
    // The karyotype's name as written, a mosaic's lines together; a file that cannot be read, by its name.
    for (const QString &document : anomalies) {
        const QString attendu = exemples.Noms.value(document, QStringLiteral("illisible"));
        EXPECT_EQ(TitreDocument(document), attendu);
    }
    EXPECT_TRUE(TitreDocument(dans.filePath(QStringLiteral("trisomie-21.XKyx")))
                    .endsWith(QStringLiteral(" : 47,XY,+21")));
    EXPECT_TRUE(TitreDocument(dans.filePath(QStringLiteral("mosaique-turner.XKyx")))
                    .endsWith(QStringLiteral(" : 45,X[6]/46,XX[14]")));

    // The anomalies of a folder searched after the one found are not offered.
    EXPECT_TRUE(
        DocumentsAnomalies({QStringLiteral(CARYO_SOURCE_DIR "/tests/data/shell"), dossier}).isEmpty());
    EXPECT_TRUE(DocumentsAnomalies({vide.path()}).isEmpty());
}
