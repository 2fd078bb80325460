#include "files/document/document_error.h"

#include <utility>

namespace caryo {

namespace {

std::string Message(const std::string &fichier, std::size_t ligne, const std::string &detail)
{
    std::string m = fichier.empty() ? std::string("document") : "« " + fichier + " »";
    if (ligne > 0)
        m += ", ligne " + std::to_string(ligne);
    return m + " : " + detail;
}

} // namespace

ErreurDocumentKyx::ErreurDocumentKyx(std::string Fichier, std::size_t Ligne, std::string Detail)
    : std::runtime_error(Message(Fichier, Ligne, Detail)), fichier_(std::move(Fichier)), ligne_(Ligne),
      detail_(std::move(Detail))
{
}

} // namespace caryo
