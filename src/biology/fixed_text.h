#pragma once
// Texts of fixed capacity in bytes: longer texts are cut when stored.
#include <cstddef>
#include <string>
#include <string_view>

namespace caryo {

// How many first bytes of the text a capacity of that many bytes keeps. A UTF-8 character that would not fit
// whole is left out rather than split, so that a stored name never ends in half a character.
inline std::size_t LongueurCoupee(std::string_view texte, std::size_t capacite)
{
    if (texte.size() <= capacite)
        return texte.size();
    std::size_t coupe = capacite;
    // Continuation bytes are 10xxxxxx; a character has at most three of them.
    for (int pas = 0; pas < 3 && coupe > 0 && (static_cast<unsigned char>(texte[coupe]) & 0xC0) == 0x80;
         ++pas)
        --coupe;
    if ((static_cast<unsigned char>(texte[coupe]) & 0xC0) == 0x80)
        coupe = capacite; // not UTF-8 here: a plain byte cut
    return coupe;
}

// The first bytes of the text, at most capacite of them, cut as LongueurCoupee says.
inline std::string CoupeOctets(std::string_view texte, std::size_t capacite)
{
    return std::string(texte.substr(0, LongueurCoupee(texte, capacite)));
}

template <std::size_t Capacite> class TexteFixe
{
public:
    TexteFixe() = default;
    TexteFixe(std::string_view texte) : valeur_(CoupeOctets(texte, Capacite)) {}
    TexteFixe(const char *texte) : TexteFixe(std::string_view(texte)) {}
    TexteFixe(const std::string &texte) : TexteFixe(std::string_view(texte)) {}

    TexteFixe &operator=(std::string_view texte)
    {
        // In place: a document's reader sets every band's and species' names, and a copy each time shows.
        valeur_.assign(texte.data(), LongueurCoupee(texte, Capacite));
        return *this;
    }
    TexteFixe &operator=(const std::string &texte) { return *this = std::string_view(texte); }
    TexteFixe &operator=(const char *texte) { return *this = std::string_view(texte); }

    const std::string &str() const { return valeur_; }
    operator const std::string &() const { return valeur_; }
    bool empty() const { return valeur_.empty(); }
    std::size_t size() const { return valeur_.size(); }
    static constexpr std::size_t capacite() { return Capacite; }

    friend bool operator==(const TexteFixe &a, const TexteFixe &b) = default;
    friend bool operator==(const TexteFixe &a, std::string_view b) { return a.valeur_ == b; }
    friend bool operator==(const TexteFixe &a, const std::string &b) { return a.valeur_ == b; }
    friend bool operator==(const TexteFixe &a, const char *b) { return a.valeur_ == b; }

private:
    std::string valeur_;
};

} // namespace caryo
