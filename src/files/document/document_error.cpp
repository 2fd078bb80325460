/*
 * Composes the French text of document errors and builds the exceptions that carry it. The public
 * constructor gets its message from MessageErreurKyx, while the protected one takes a finished
 * message, which lets ErreurPasUnDocumentKyx word its own. File, line and detail are also stored
 * beside the message, so a handler can have them without parsing what().
 */
#include "files/document/document_error.h"

#include <cerrno>
#include <utility>

namespace caryo {

std::string MessageErreurKyx(const std::string &fichier, std::size_t ligne, const std::string &detail)
{
    std::string m;
    if (fichier.empty()) {
        m = "document";
    } else {
        m.append("« ").append(fichier).append(" »");
    }
    if (ligne > 0)
        m.append(", ligne ").append(std::to_string(ligne));
    m.append(" : ").append(detail);
    return m;
}

std::string RaisonSysteme(int Erreur)
{
    switch (Erreur) {
    case ENOENT:
        return "le fichier n'existe pas";
    case EACCES:
    case EPERM:
        return "accès refusé";
    case EISDIR:
        return "c'est un dossier";
    case ENOTDIR:
        return "un élément du chemin n'est pas un dossier";
    case ENAMETOOLONG:
        return "le nom est trop long";
    case ELOOP:
        return "trop de liens symboliques à suivre";
    case EIO:
        return "erreur d'entrée-sortie du disque";
    case ENOMEM:
        return "mémoire insuffisante";
    case EMFILE:
    case ENFILE:
        return "trop de fichiers ouverts";
    case ENXIO:
    case ENODEV:
        return "le périphérique n'existe pas";
    case EBUSY:
    case ETXTBSY:
        return "le fichier est occupé";
    case EOVERFLOW:
    case EFBIG:
        return "le fichier est trop grand";
    default:
        return "erreur du système n° " + std::to_string(Erreur);
    }
}

// The base class is initialised first, so the message is composed while Fichier and Detail are
// still whole; only then are they moved into the members.
ErreurDocumentKyx::ErreurDocumentKyx(std::string Fichier, std::size_t Ligne, std::string Detail)
    : std::runtime_error(MessageErreurKyx(Fichier, Ligne, Detail)), fichier_(std::move(Fichier)),
      ligne_(Ligne), detail_(std::move(Detail))
{
}

ErreurDocumentKyx::ErreurDocumentKyx(std::string Fichier, std::size_t Ligne, std::string Detail,
                                     const std::string &Message)
    : std::runtime_error(Message), fichier_(std::move(Fichier)), ligne_(Ligne), detail_(std::move(Detail))
{
}

// Fichier is copied, not moved, into the first argument: the last one reads it too, and arguments
// are evaluated in no specified order.
ErreurPasUnDocumentKyx::ErreurPasUnDocumentKyx(std::string Fichier)
    : ErreurDocumentKyx(Fichier, 0, "n'est pas un document Caryo",
                        "« " + Fichier + " » n'est pas un document Caryo")
{
}

} // namespace caryo
