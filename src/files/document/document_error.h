#pragma once
// The error that stops reading or writing a document: names the file and, when there is one, the line.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace caryo {

// "« Fichier », ligne Ligne : Detail", the form of every error that stops reading a document or a table;
// "document" stands for a file without a name, and a Ligne of 0 leaves the line out.
std::string MessageErreurKyx(const std::string &Fichier, std::size_t Ligne, const std::string &Detail);
// Why the system could not open or read a file (an errno value), in French: the platform's own text is in
// the language of its locale, English most often.
std::string RaisonSysteme(int Erreur);

class ErreurDocumentKyx : public std::runtime_error
{
public:
    // Ligne counts from 1; 0 when the error concerns no line.
    ErreurDocumentKyx(std::string Fichier, std::size_t Ligne, std::string Detail);

    const std::string &Fichier() const { return fichier_; }
    std::size_t Ligne() const { return ligne_; }
    const std::string &Detail() const { return detail_; }

protected:
    // With a message of another form.
    ErreurDocumentKyx(std::string Fichier, std::size_t Ligne, std::string Detail, const std::string &Message);

private:
    std::string fichier_;
    std::size_t ligne_;
    std::string detail_;
};

// A file that holds no element of a document (a picture, a text of another kind): opening it is refused.
class ErreurPasUnDocumentKyx : public ErreurDocumentKyx
{
public:
    explicit ErreurPasUnDocumentKyx(std::string Fichier);
};

} // namespace caryo
