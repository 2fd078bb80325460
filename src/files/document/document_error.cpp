#include "files/document/document_error.h"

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

ErreurPasUnDocumentKyx::ErreurPasUnDocumentKyx(std::string Fichier)
    : ErreurDocumentKyx(Fichier, 0, "n'est pas un document Caryo",
                        "« " + Fichier + " » n'est pas un document Caryo")
{
}

} // namespace caryo
