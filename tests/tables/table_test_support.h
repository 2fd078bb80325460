#pragma once
// What the tests of the table readers share: fixture paths, whole files and their lines, gzip in memory,
// temporary files.
#include "files/tables/text_source.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <type_traits>
#include <unistd.h>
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

// Taille bytes all equal to Octet compressed as one gzip member, deflated block by block: a text of hundreds
// of megabytes costs the test a few hundred kilobytes.
inline std::string GzipRepete(char Octet, std::size_t Taille)
{
    z_stream flux{};
    EXPECT_EQ(deflateInit2(&flux, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY), Z_OK);
    const std::string bloc(1 << 20, Octet);
    std::string sortie, tampon(1 << 16, '\0');
    std::size_t reste = Taille;
    int r = Z_OK;
    do {
        const std::size_t n = std::min(reste, bloc.size());
        reste -= n;
        flux.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bloc.data()));
        flux.avail_in = static_cast<uInt>(n);
        do {
            flux.next_out = reinterpret_cast<Bytef *>(tampon.data());
            flux.avail_out = static_cast<uInt>(tampon.size());
            r = deflate(&flux, reste == 0 ? Z_FINISH : Z_NO_FLUSH);
            sortie.append(tampon.data(), tampon.size() - flux.avail_out);
        } while (flux.avail_out == 0);
    } while (reste > 0);
    EXPECT_EQ(r, Z_STREAM_END);
    deflateEnd(&flux);
    return sortie;
}

// What Lecture gives reading a named pipe (as a shell's <(...) gives one) into which a thread writes Texte.
// A pipe reads only once: a reading that opens it a second time would wait for a writer for ever, so after
// 10 s it is given one that writes nothing, and the test fails instead of hanging.
template <typename Fonction>
std::invoke_result_t<Fonction, const std::string &> LitParUnTube(const std::string &Nom,
                                                                 std::string_view Texte, Fonction Lecture)
{
    const std::string chemin = ::testing::TempDir() + Nom;
    std::remove(chemin.c_str());
    EXPECT_EQ(::mkfifo(chemin.c_str(), 0600), 0) << chemin;
    std::signal(SIGPIPE, SIG_IGN); // a reader that leaves early makes the writer's next write fail
    std::atomic<bool> ecrit{false};
    std::thread ecrivain([&] {
        const int fd = ::open(chemin.c_str(), O_WRONLY);
        for (std::size_t fait = 0; fd >= 0 && fait < Texte.size();) {
            const ssize_t n = ::write(fd, Texte.data() + fait, Texte.size() - fait);
            if (n <= 0)
                break;
            fait += static_cast<std::size_t>(n);
        }
        if (fd >= 0)
            ::close(fd);
        ecrit = true;
    });
    auto lecture = std::async(std::launch::async, [&] { return Lecture(chemin); });
    if (lecture.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "the reading of the pipe " << chemin << " waits for ever";
        while (lecture.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
            const int fd = ::open(chemin.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
    }
    // A writer still waiting for a reader, or writing to none, is read to its end.
    const int fd = ::open(chemin.c_str(), O_RDONLY | O_NONBLOCK);
    char tampon[4096];
    while (!ecrit)
        if (fd < 0 || ::read(fd, tampon, sizeof tampon) <= 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ecrivain.join();
    if (fd >= 0)
        ::close(fd);
    std::remove(chemin.c_str());
    return lecture.get();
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
