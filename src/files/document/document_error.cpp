#include "files/document/document_error.h"

#include <utility>

namespace caryo {

namespace {

std::string Message(const std::string &fichier, std::size_t ligne, const std::string &detail)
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

} // namespace

ErreurDocumentKyx::ErreurDocumentKyx(std::string Fichier, std::size_t Ligne, std::string Detail)
    : std::runtime_error(Message(Fichier, Ligne, Detail)), fichier_(std::move(Fichier)), ligne_(Ligne),
      detail_(std::move(Detail))
{
}

} // namespace caryo
