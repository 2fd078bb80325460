#pragma once
// The error that stops reading or writing a document: names the file and, when there is one, the line.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace caryo {

class ErreurDocumentKyx : public std::runtime_error
{
public:
    // Ligne counts from 1; 0 when the error concerns no line.
    ErreurDocumentKyx(std::string Fichier, std::size_t Ligne, std::string Detail);

    const std::string &Fichier() const { return fichier_; }
    std::size_t Ligne() const { return ligne_; }
    const std::string &Detail() const { return detail_; }

private:
    std::string fichier_;
    std::size_t ligne_;
    std::string detail_;
};

} // namespace caryo
