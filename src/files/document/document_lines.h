#pragma once
// The lines of a document held in one buffer: reading a large document costs one allocation for the text and
// one for the line table, never one per line.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace caryo {

class LignesKyx
{
public:
    LignesKyx() = default;
    // Splits a whole text at CR LF, LF or CR; a line end at the very end gives no empty last line.
    static LignesKyx DepuisTexte(std::string Texte);
    // One line per entry, taken as they are (line ends inside an entry stay in that line).
    static LignesKyx DepuisListe(const std::vector<std::string> &Lignes);
    LignesKyx(std::initializer_list<std::string_view> Lignes);

    std::size_t size() const { return lignes_.size(); }
    bool empty() const { return lignes_.empty(); }
    std::string_view operator[](std::size_t i) const
    {
        return std::string_view(texte_.data() + lignes_[i].debut, lignes_[i].taille);
    }

private:
    struct Ligne
    {
        std::size_t debut;
        std::size_t taille;
    };
    template <typename Liste> void Ajoute(const Liste &lignes);

    std::string texte_;
    std::vector<Ligne> lignes_; // offsets, not views: moving the text never leaves them dangling
};

// Loads a file's lines, without the byte-order mark some editors put before UTF-8; throws ErreurDocumentKyx
// naming the file when it cannot be opened or read, ErreurPasUnDocumentKyx when it is no text (a zero byte in
// its first block).
LignesKyx ChargeLignesKyx(const std::string &NomFichier);

} // namespace caryo
