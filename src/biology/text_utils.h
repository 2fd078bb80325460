#pragma once
// Small text helpers with the platform conventions the documents rely on: blanks are every byte up to
// and including the space (TAB and other control characters too); case changes touch ASCII letters only.
#include <string>
#include <string_view>

namespace caryo {

inline bool EstBlanc(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

inline std::string_view TrimVue(std::string_view s)
{
    std::size_t debut = 0, fin = s.size();
    while (debut < fin && EstBlanc(s[debut]))
        ++debut;
    while (fin > debut && EstBlanc(s[fin - 1]))
        --fin;
    return s.substr(debut, fin - debut);
}

inline std::string Trim(std::string_view s)
{
    return std::string(TrimVue(s));
}

inline char MajusculeAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string Majuscules(std::string_view s)
{
    std::string r(s);
    for (char &c : r)
        c = MajusculeAscii(c);
    return r;
}

inline bool EgauxSansCasse(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (MajusculeAscii(a[i]) != MajusculeAscii(b[i]))
            return false;
    return true;
}

} // namespace caryo
