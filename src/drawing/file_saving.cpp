#include "drawing/file_saving.h"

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

// The system's error in plain French where it is a common one, else as the platform words it.
QString RaisonSysteme(int Erreur, const QString &TexteDeLaPlateforme)
{
    switch (Erreur) {
    case EACCES:
    case EPERM:
        return QStringLiteral("accès refusé");
    case ENOSPC:
        return QStringLiteral("le disque est plein");
    case EDQUOT:
        return QStringLiteral("le quota du disque est atteint");
    case EROFS:
        return QStringLiteral("le disque n'accepte que la lecture");
    case EISDIR:
        return QStringLiteral("c'est un dossier");
    case ENOENT:
        return QStringLiteral("le dossier n'existe pas");
    default:
        return TexteDeLaPlateforme;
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
