// Saving respects the user's files, documents and pictures alike: a protected file is not replaced, a link
// stays a link and its file is written, a file the user may write in a folder he may not is written in
// place, permissions stay, and a full disk or a folder gets a French message naming the file while the old
// file stays. Root ignores permissions: ctest runs these suites as "nobody"
// (tests/support/sans_privileges.sh).
#include "biology/chromosome.h"
#include "biology/karyotype.h"
#include "drawing/file_saving.h"
#include "drawing/picture_files.h"
#include "drawing/sheet_picture.h"
#include "files/saving/document_saving.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <unistd.h>

// Names and messages read as text in the failures.
inline void PrintTo(const QString &Texte, std::ostream *Flux)
{
    *Flux << '"' << Texte.toStdString() << '"';
}

using namespace caryo;

namespace {

// Documents and pictures are saved by different functions but must follow the same rules, so the
// tests loop over both kinds.
enum class Sorte { Document, Image };

// These words also become parts of file names, and the folder listings expected in the tests spell
// them out: changing one here means changing those lists.
const char *NomDe(Sorte s)
{
    return s == Sorte::Document ? "document" : "image";
}

// A file that cannot be opened reads as empty, which matches neither "ancien" nor a new save, so
// the comparisons in the tests still fail for it.
QByteArray Contenu(const QString &Nom)
{
    QFile f(Nom);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The permissions come last because the file must be writable when it is opened, and because
// setting them explicitly makes them independent of the umask. A failed ASSERT leaves only this
// helper; the calling test goes on.
void Ecrit(const QString &Nom, const QByteArray &Octets, QFile::Permissions Droits)
{
    QFile f(Nom);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << Nom.toStdString();
    f.write(Octets);
    f.close();
    ASSERT_TRUE(f.setPermissions(Droits));
}

// Qt reports the owner's rights and the current user's rights as separate bits. Both are set here
// so that the value equals what QFile::permissions returns for a file the test's user owns.
const QFile::Permissions Lecture = QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
const QFile::Permissions LectureEcriture = Lecture | QFile::WriteOwner | QFile::WriteUser;
// With the execute bits but no write bit, the folder can be entered and its files opened, but no
// entry can be created, renamed or removed in it.
const QFile::Permissions DossierProtege =
    Lecture | QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;

class EnregistrementSansPrivileges : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping in SetUp also keeps the test body from running.
        if (::geteuid() == 0)
            GTEST_SKIP() << "root ignores file permissions: run these tests as another user";
        ASSERT_TRUE(dossier.isValid());
        // EstNouveau looks for this name in the saved text, in "<Caryo K" followed by a tab.
        caryotype.Nom = "K";
        caryotype.CaryoEspece = true;
        chromosome.Nom = "1";
        // The list receives the address of a fixture member, which lasts as long as the test.
        caryotype.ListeChromosomes.push_back(&chromosome);
    }

    QString Chemin(const QString &Nom) const { return dossier.filePath(Nom); }

    // Saves a document or a picture; the error's message, or empty when it was saved.
    QString Enregistre(Sorte sorte, const QString &Nom)
    {
        // A document reports failure by an exception and a picture by a false return with a
        // message; both become one string so that the tests can treat them alike.
        if (sorte == Sorte::Document) {
            try {
                EnregistreCaryotype(caryotype, QFile::encodeName(Nom).toStdString());
            } catch (const ErreurEnregistrement &e) {
                return QString::fromUtf8(e.what());
            }
            return {};
        }
        ImageFeuille image(30, 20);
        image.Ajoute([](TToile &toile) { toile.FillRect(2, 2, 20, 10, 0xFF0000FF); });
        QString erreur;
        if (EcritImage(image, Nom, FormatImage::Png, 1, {}, &erreur))
            return {};
        // An empty string means success to the callers, so a failure without a message would pass
        // for a save if it were not caught here.
        EXPECT_FALSE(erreur.isEmpty()) << NomDe(sorte);
        return erreur;
    }

    // What a save of that kind writes: the document's text, or a PNG picture.
    static bool EstNouveau(Sorte sorte, const QByteArray &Octets)
    {
        // The old content "ancien" satisfies neither condition, so a file left as it was is never
        // taken for a new one.
        return sorte == Sorte::Document ? Octets.startsWith("<?xml") && Octets.contains("<Caryo K\t")
                                        : Octets.startsWith("\x89PNG");
    }

    QStringList Fichiers(const QString &Sous = {}) const
    {
        // Sorted by name, so that the result can be compared with a fixed list; the System filter
        // also brings in links whose target does not exist.
        return QDir(Chemin(Sous))
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    }

    QTemporaryDir dossier;
    TCaryotype caryotype;
    TChromosome chromosome;
};

// The folder itself is writable, so the system would allow a new file to be renamed over the
// read-only one. The refusal therefore has to come from the saving code looking at the file's own
// permissions.
TEST_F(EnregistrementSansPrivileges, UnFichierProtegeNEstPasRemplace)
{
    for (Sorte sorte : {Sorte::Document, Sorte::Image}) {
        const QString nom = Chemin(QStringLiteral("protege-%1").arg(NomDe(sorte)));
        Ecrit(nom, "ancien", Lecture);
        const QString erreur = Enregistre(sorte, nom);
        EXPECT_TRUE(erreur.contains(QStringLiteral("« %1 »").arg(nom))) << erreur.toStdString();
        EXPECT_TRUE(erreur.contains(QStringLiteral("protégé en écriture"))) << erreur.toStdString();
        EXPECT_EQ(Contenu(nom), "ancien") << NomDe(sorte);
        EXPECT_EQ(QFile::permissions(nom), Lecture) << NomDe(sorte);
    }
    // Nothing else was left in the folder: no temporary file.
    EXPECT_EQ(Fichiers(), (QStringList{"protege-document", "protege-image"}));
}

TEST_F(EnregistrementSansPrivileges, UnLienResteUnLienEtSonFichierEstEcrit)
{
    ASSERT_TRUE(QDir(dossier.path()).mkdir(QStringLiteral("vrais")));
    for (Sorte sorte : {Sorte::Document, Sorte::Image}) {
        const QString fichier = Chemin(QStringLiteral("vrais/%1").arg(NomDe(sorte)));
        const QString lien = Chemin(QStringLiteral("lien-%1").arg(NomDe(sorte)));
        // Group write is added because a newly created file would not have it under the common
        // umask 022: 664 here against 644.
        const QFile::Permissions droits = Lecture | QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup;
        Ecrit(fichier, "ancien", droits);
        // A relative link, as "ln -s vrais/document lien-document" makes it.
        ASSERT_EQ(::symlink(qPrintable(QStringLiteral("vrais/%1").arg(NomDe(sorte))), qPrintable(lien)), 0);
        EXPECT_EQ(Enregistre(sorte, lien), QString()) << NomDe(sorte);
        // Renaming a new file over the link's name would put a plain file there and leave the real
        // one with its old content.
        EXPECT_TRUE(QFileInfo(lien).isSymLink()) << NomDe(sorte);
        // Qt gives the target as an absolute path, so it can be compared with fichier although the
        // link was made relative.
        EXPECT_EQ(QFileInfo(lien).symLinkTarget(), fichier) << NomDe(sorte);
        EXPECT_TRUE(EstNouveau(sorte, Contenu(fichier))) << NomDe(sorte);
        EXPECT_EQ(QFile::permissions(fichier), droits) << NomDe(sorte);

        // A link to a file that does not exist yet: that file is made, the link stays.
        const QString absent = Chemin(QStringLiteral("vrais/nouveau-%1").arg(NomDe(sorte)));
        // This link holds an absolute path, unlike the one above, so both ways of naming a target
        // are tried.
        const QString lienAbsent = Chemin(QStringLiteral("lien-nouveau-%1").arg(NomDe(sorte)));
        ASSERT_EQ(::symlink(qPrintable(absent), qPrintable(lienAbsent)), 0);
        EXPECT_EQ(Enregistre(sorte, lienAbsent), QString()) << NomDe(sorte);
        EXPECT_TRUE(QFileInfo(lienAbsent).isSymLink()) << NomDe(sorte);
        EXPECT_TRUE(EstNouveau(sorte, Contenu(absent))) << NomDe(sorte);
    }
    // Exactly these four names: no temporary file stays in the folder the links lead to either.
    EXPECT_EQ(Fichiers(QStringLiteral("vrais")),
              (QStringList{"document", "image", "nouveau-document", "nouveau-image"}));
}

TEST_F(EnregistrementSansPrivileges, DansUnDossierProtegeUnFichierModifiableEstEcritSurPlace)
{
    ASSERT_TRUE(QDir(dossier.path()).mkdir(QStringLiteral("classe")));
    const QString classe = Chemin(QStringLiteral("classe"));
    const QFile::Permissions droits =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    // The files must be made before the folder is protected, since nothing can be created in it
    // afterwards.
    for (Sorte sorte : {Sorte::Document, Sorte::Image})
        Ecrit(classe + QLatin1Char('/') + QLatin1String(NomDe(sorte)), "ancien", droits);
    ASSERT_TRUE(QFile::setPermissions(classe, DossierProtege));
    for (Sorte sorte : {Sorte::Document, Sorte::Image}) {
        const QString nom = classe + QLatin1Char('/') + QLatin1String(NomDe(sorte));
        // No temporary file can be created beside the target here, so the save can only succeed by
        // opening the existing file and writing into it.
        EXPECT_EQ(Enregistre(sorte, nom), QString()) << NomDe(sorte);
        EXPECT_TRUE(EstNouveau(sorte, Contenu(nom))) << NomDe(sorte);
        EXPECT_EQ(QFile::permissions(nom), droits) << NomDe(sorte);

        // A new file cannot be made there: the message says why.
        const QString nouveau = classe + QStringLiteral("/nouveau-") + QLatin1String(NomDe(sorte));
        const QString erreur = Enregistre(sorte, nouveau);
        EXPECT_TRUE(erreur.contains(QStringLiteral("« %1 »").arg(nouveau))) << erreur.toStdString();
        EXPECT_TRUE(erreur.contains(QStringLiteral("accès refusé"))) << erreur.toStdString();
    }
    EXPECT_EQ(Fichiers(QStringLiteral("classe")), (QStringList{"document", "image"}));
    // Write permission is given back so that the temporary folder can delete its content when the
    // fixture is destroyed.
    QFile::setPermissions(classe, DossierProtege | QFile::WriteOwner | QFile::WriteUser);
}

TEST_F(EnregistrementSansPrivileges, UnFichierRemplaceGardeSesPermissions)
{
    // The modes are 644 and 606. The second gives others more than the group, which no usual umask
    // produces, so it can only come from the replaced file.
    for (const QFile::Permissions droits :
         {QFile::Permissions(LectureEcriture), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                                   QFile::WriteUser | QFile::ReadOther | QFile::WriteOther}) {
        for (Sorte sorte : {Sorte::Document, Sorte::Image}) {
            // The permission bits in hexadecimal keep the names apart: 644 gives
            // "droits-document-6644" and 606 gives "droits-document-6606".
            const QString nom =
                Chemin(QStringLiteral("droits-%1-%2").arg(NomDe(sorte)).arg(int(droits), 0, 16));
            Ecrit(nom, "ancien", droits);
            EXPECT_EQ(Enregistre(sorte, nom), QString()) << NomDe(sorte);
            EXPECT_TRUE(EstNouveau(sorte, Contenu(nom))) << NomDe(sorte);
            EXPECT_EQ(QFile::permissions(nom), droits) << NomDe(sorte);
        }
    }
}

TEST_F(EnregistrementSansPrivileges, DisquePleinDossierOuDossierAbsentSontNommes)
{
    const QString sousDossier = Chemin(QStringLiteral("images.png"));
    // A folder named like a picture, so that the name alone does not reveal that it cannot be
    // written as a file.
    ASSERT_TRUE(QDir(dossier.path()).mkdir(QStringLiteral("images.png")));
    Ecrit(sousDossier + QStringLiteral("/garde"), "ancien", LectureEcriture);
    struct Cas
    {
        QString nom;
        QString raison;
    };
    // On Linux, every write to /dev/full fails for lack of space, which gives a full disk without
    // filling one.
    for (const Cas &c : {Cas{QStringLiteral("/dev/full"), QStringLiteral("le disque est plein")},
                         Cas{sousDossier, QStringLiteral("c'est un dossier")},
                         Cas{Chemin(QStringLiteral("absent/image.png")), QStringLiteral("n'existe pas")}}) {
        for (Sorte sorte : {Sorte::Document, Sorte::Image}) {
            const QString erreur = Enregistre(sorte, c.nom);
            // The whole opening of the message is fixed, name included; only the reason after it
            // is searched for loosely.
            EXPECT_TRUE(erreur.startsWith(QStringLiteral("Impossible d'enregistrer « %1 » : ").arg(c.nom)))
                << erreur.toStdString();
            EXPECT_TRUE(erreur.contains(c.raison)) << erreur.toStdString();
        }
    }
    // The device is still the device, the folder still holds its file, and no folder was made.
    EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/full")).isFile());
    // isFile is also false for a name that does not exist, so the device's presence is checked
    // separately.
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral("/dev/full")));
    EXPECT_EQ(Contenu(sousDossier + QStringLiteral("/garde")), "ancien");
    // A folder "absent" in this list would mean that the save had created the missing path.
    EXPECT_EQ(Fichiers(), (QStringList{"images.png"}));
}

} // namespace
