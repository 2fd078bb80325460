/*
 * Turns a text, a list of strings or a whole file into one buffer plus a table of offset and
 * length pairs. A file is read in blocks into one string, refused if it is a directory or its
 * first block holds a zero byte, stripped of its byte-order mark and then handed over to be split.
 * Split text keeps its line ends in the buffer, outside the recorded ranges, while lists are
 * joined with an added line feed after each entry.
 */
#include "files/document/document_lines.h"

#include "files/document/document_error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace caryo {

LignesKyx LignesKyx::DepuisTexte(std::string Texte)
{
    LignesKyx resultat;
    resultat.texte_ = std::move(Texte);
    const char *const base = resultat.texte_.data();
    const std::size_t n = resultat.texte_.size();
    // A guess of 32 bytes per line, so 3200 bytes reserve 101 entries; a text with shorter lines
    // only makes the table grow.
    resultat.lignes_.reserve(n / 32 + 1);
    std::size_t debut = 0;
    std::size_t i = 0;
    while (i < n) {
        const char c = base[i];
        if (c == '\n' || c == '\r') {
            resultat.lignes_.push_back({debut, i - debut});
            // CR LF counts as one end, or it would add an empty line: "a", CR LF, LF, "b" gives
            // "a", "" and "b".
            i += (c == '\r' && i + 1 < n && base[i + 1] == '\n') ? 2 : 1;
            debut = i;
        } else {
            ++i;
        }
    }
    if (debut < n)
        resultat.lignes_.push_back({debut, n - debut});
    return resultat;
}

template <typename Liste> void LignesKyx::Ajoute(const Liste &lignes)
{
    std::size_t total = 0;
    for (const auto &l : lignes)
        total += std::string_view(l).size() + 1;
    texte_.reserve(total);
    lignes_.reserve(lignes.size());
    for (const auto &l : lignes) {
        const std::string_view vue(l);
        // The offset is the buffer's size before the append, so this must come first.
        lignes_.push_back({texte_.size(), vue.size()});
        texte_.append(vue);
        texte_.push_back('\n');
    }
}

LignesKyx LignesKyx::DepuisListe(const std::vector<std::string> &Lignes)
{
    LignesKyx resultat;
    resultat.Ajoute(Lignes);
    return resultat;
}

LignesKyx::LignesKyx(std::initializer_list<std::string_view> Lignes)
{
    Ajoute(Lignes);
}

LignesKyx ChargeLignesKyx(const std::string &NomFichier)
{
    struct Fermeture
    {
        void operator()(std::FILE *f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Fermeture> fichier(std::fopen(NomFichier.c_str(), "rb"));
    if (!fichier)
        throw ErreurDocumentKyx(NomFichier, 0,
                                std::string("impossible d'ouvrir le fichier (") + RaisonSysteme(errno) + ")");
    std::string texte;
    char tampon[1 << 16];
    struct stat etat
    {
    };
    // The status only brings an early refusal and a size hint; when it fails, reading goes on
    // without them.
    if (::fstat(::fileno(fichier.get()), &etat) == 0) {
        if (S_ISDIR(etat.st_mode))
            throw ErreurDocumentKyx(
                NomFichier, 0, std::string("impossible de lire le fichier (") + RaisonSysteme(EISDIR) + ")");
        if (S_ISREG(etat.st_mode) && etat.st_size > 0)
            texte.reserve(static_cast<std::size_t>(etat.st_size));
    }
    for (;;) {
        const std::size_t lus = std::fread(tampon, 1, sizeof tampon, fichier.get());
        // No text holds a zero byte: a picture, a program or /dev/zero is refused before it is read whole.
        if (texte.empty() && std::memchr(tampon, '\0', lus))
            throw ErreurPasUnDocumentKyx(NomFichier);
        texte.append(tampon, lus);
        // A short block means the end or an error, which the ferror test below tells apart.
        if (lus < sizeof tampon)
            break;
    }
    if (std::ferror(fichier.get()))
        throw ErreurDocumentKyx(NomFichier, 0,
                                std::string("impossible de lire le fichier (") + RaisonSysteme(errno) + ")");
    // A byte-order mark, as some editors write at the start of UTF-8, is no content.
    if (texte.compare(0, 3, "\xEF\xBB\xBF") == 0)
        texte.erase(0, 3);
    return LignesKyx::DepuisTexte(std::move(texte));
}

} // namespace caryo
