#pragma once
// Texts of fixed capacity in bytes: longer texts are cut when stored, even inside a multi-byte character.
#include <cstddef>
#include <string>
#include <string_view>

namespace caryo {

inline std::string CoupeOctets(std::string_view texte, std::size_t capacite)
{
    return std::string(texte.substr(0, capacite));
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
        valeur_ = CoupeOctets(texte, Capacite);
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
