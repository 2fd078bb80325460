#pragma once
// What the tests of the table readers share: fixture paths, whole files and their lines, gzip in memory,
// temporary files.
#include "files/tables/text_source.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>
#include <zlib.h>

namespace caryo::test {

inline std::string Donnee(const std::string &Chemin)
{
    return std::string(CARYO_TEST_DATA "/") + Chemin;
}

inline std::string Contenu(const std::string &Chemin)
{
    std::ifstream f(Chemin, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The lines of a file as a plain reading splits them (LF, with a CR before it dropped).
inline std::vector<std::string> LignesDuFichier(const std::string &Chemin)
{
    std::ifstream f(Chemin, std::ios::binary);
    std::vector<std::string> lignes;
    std::string l;
    while (std::getline(f, l)) {
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        lignes.push_back(l);
    }
    return lignes;
}

// Every line a source gives.
inline std::vector<std::string> ToutesLesLignes(SourceLignes &Source)
{
    std::vector<std::string> lignes;
    std::string_view l;
    while (Source.Suivante(l))
        lignes.emplace_back(l);
    return lignes;
}

// Texte compressed as one gzip member, by zlib itself.
inline std::string EnGzip(std::string_view Texte, int Niveau = 6)
{
    z_stream flux{};
    EXPECT_EQ(deflateInit2(&flux, Niveau, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string sortie(deflateBound(&flux, static_cast<uLong>(Texte.size())) + 32, '\0');
    flux.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(Texte.data()));
    flux.avail_in = static_cast<uInt>(Texte.size());
    flux.next_out = reinterpret_cast<Bytef *>(sortie.data());
    flux.avail_out = static_cast<uInt>(sortie.size());
    EXPECT_EQ(deflate(&flux, Z_FINISH), Z_STREAM_END);
    sortie.resize(flux.total_out);
    deflateEnd(&flux);
    return sortie;
}

// A file of the test's own in the temporary folder; removed when it goes.
class FichierTemporaire
{
public:
    FichierTemporaire(const std::string &Nom, std::string_view Contenu) : chemin_(::testing::TempDir() + Nom)
    {
        std::ofstream(chemin_, std::ios::binary) << Contenu;
    }
    ~FichierTemporaire() { std::remove(chemin_.c_str()); }
    FichierTemporaire(const FichierTemporaire &) = delete;
    FichierTemporaire &operator=(const FichierTemporaire &) = delete;
    const std::string &Chemin() const { return chemin_; }

private:
    std::string chemin_;
};

} // namespace caryo::test
