#include "drawing/file_saving.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

namespace caryo {

namespace {

QString Message(const QString &Fichier, const QString &Raison)
{
    return QStringLiteral("Impossible d'enregistrer « %1 » : %2.").arg(Fichier, Raison);
}

// The system's error in plain French: the platform's own text is in the language of its locale, English most
// often, which is kept only beside the number of an error too rare to be named here.
QString RaisonSysteme(int Erreur, const QString &TexteDeLaPlateforme)
{
    switch (Erreur) {
    case EACCES:
    case EPERM:
        return QCoreApplication::translate("Enregistrement", "accès refusé");
    case ENOSPC:
        return QCoreApplication::translate("Enregistrement", "le disque est plein");
    case EDQUOT:
        return QCoreApplication::translate("Enregistrement", "le quota du disque est atteint");
    case EROFS:
        return QCoreApplication::translate("Enregistrement", "le disque n'accepte que la lecture");
    case EISDIR:
        return QCoreApplication::translate("Enregistrement", "c'est un dossier");
    case ENOENT:
        return QCoreApplication::translate("Enregistrement", "le dossier n'existe pas");
    case ENOTDIR:
        return QCoreApplication::translate("Enregistrement", "un élément du chemin n'est pas un dossier");
    case ENAMETOOLONG:
        return QCoreApplication::translate("Enregistrement", "le nom est trop long");
    case ELOOP:
        return QCoreApplication::translate("Enregistrement", "trop de liens symboliques à suivre");
    case EIO:
        return QCoreApplication::translate("Enregistrement", "erreur d'entrée-sortie du disque");
    case EFBIG:
        return QCoreApplication::translate("Enregistrement", "le fichier dépasse la taille permise");
    case EBUSY:
    case ETXTBSY:
        return QCoreApplication::translate("Enregistrement", "le fichier est occupé");
    case EMFILE:
    case ENFILE:
        return QCoreApplication::translate("Enregistrement", "trop de fichiers ouverts");
    case ENXIO:
    case ENODEV:
        return QCoreApplication::translate("Enregistrement", "le périphérique n'existe pas");
    default:
        return Erreur ? QCoreApplication::translate("Enregistrement", "erreur du système n° %1 (%2)")
                            .arg(Erreur)
                            .arg(TexteDeLaPlateforme)
                      : QCoreApplication::translate("Enregistrement", "erreur inconnue (%1)")
                            .arg(TexteDeLaPlateforme);
    }
}

[[noreturn]] void Echec(const QString &NomFichier, const QString &Raison)
{
    throw ErreurEnregistrement(NomFichier, Raison);
}

// The file at the end of a chain of symbolic links (the name itself when it is none).
QFileInfo Cible(const QString &NomFichier)
{
    QFileInfo cible(NomFichier);
    for (int profondeur = 0; cible.isSymLink() && profondeur < 64; ++profondeur)
        cible.setFile(cible.symLinkTarget());
    return cible;
}

// A device is written where it is: a temporary file renamed over it would take the device's place.
void EcritSurPeripherique(const QString &NomFichier, const QByteArray &Octets)
{
    QFile fichier(NomFichier);
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        Echec(NomFichier, RaisonSysteme(errno, fichier.errorString()));
    if (fichier.write(Octets) != Octets.size())
        Echec(NomFichier, RaisonSysteme(errno, fichier.errorString()));
}

} // namespace

ErreurEnregistrement::ErreurEnregistrement(const QString &Fichier, const QString &Raison)
    : std::runtime_error(Message(Fichier, Raison).toStdString()), fichier_(Fichier), raison_(Raison)
{
}

void EnregistreOctets(const QString &NomFichier, const QByteArray &Octets)
{
    const QFileInfo cible = Cible(NomFichier);
    if (cible.exists()) {
        if (cible.isDir())
            Echec(NomFichier, QStringLiteral("c'est un dossier"));
        if (!cible.isFile())
            return EcritSurPeripherique(NomFichier, Octets);
        if (!cible.isWritable())
            Echec(NomFichier, QStringLiteral("le fichier est protégé en écriture (accès refusé)"));
    } else if (const QFileInfo dossier(cible.absolutePath()); dossier.exists() && !dossier.isDir()) {
        Echec(NomFichier, QCoreApplication::translate("Enregistrement", "« %1 » n'est pas un dossier")
                              .arg(cible.absolutePath()));
    } else if (!cible.dir().exists()) {
        Echec(NomFichier, QStringLiteral("le dossier « %1 » n'existe pas").arg(cible.absolutePath()));
    }

    QSaveFile fichier(NomFichier);
    // Where no temporary file can be created (a folder the user may not write), a file the user may write
    // is written in place: the only way to save it at all.
    fichier.setDirectWriteFallback(true);
    errno = 0;
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        Echec(NomFichier, RaisonSysteme(errno, fichier.errorString()));
    errno = 0;
    if (fichier.write(Octets) != Octets.size()) {
        const int erreur = errno;
        const QString texte = fichier.errorString();
        fichier.cancelWriting();
        Echec(NomFichier, RaisonSysteme(erreur, texte));
    }
    errno = 0;
    if (!fichier.commit())
        Echec(NomFichier, RaisonSysteme(errno, fichier.errorString()));
}

} // namespace caryo
