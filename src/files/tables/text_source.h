#pragma once
// The lines of a table read as a stream, from a file (plain or compressed with gzip) or from bytes in memory:
// a large file is never held whole. Lines end with CR LF, LF or CR; a line end at the very end gives no empty
// last line. A reading can be followed and cancelled through a SuiviLecture.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace caryo {

// Told from time to time how far a reading has gone (0 to 1); answering false cancels it.
class SuiviLecture
{
public:
    virtual ~SuiviLecture() = default;
    virtual bool Continue(double Fraction) = 0;
};

// A reading cancelled through its SuiviLecture. Nothing of it has been applied.
class LectureAnnulee : public std::runtime_error
{
public:
    LectureAnnulee();
};

// Where the bytes come from; decompresses gzip.
class FluxOctets;

class SourceLignes
{
public:
    // Bytes in memory, which must outlive the source, decompressed when they begin with the gzip signature
    // unless Decompresse is false. NomFichier names them in messages.
    static std::unique_ptr<SourceLignes> DepuisOctets(std::string_view Octets, std::string NomFichier = {},
                                                      bool Decompresse = true);
    // A file, plain or gzip whatever its name; throws ErreurDocumentKyx naming it when it cannot be opened.
    static std::unique_ptr<SourceLignes> DepuisFichier(const std::string &NomFichier);
    ~SourceLignes();
    SourceLignes(const SourceLignes &) = delete;
    SourceLignes &operator=(const SourceLignes &) = delete;

    // The next line, valid until the next call; false at the end. Throws ErreurDocumentKyx on damaged
    // compressed data and LectureAnnulee when the follower asks for it.
    bool Suivante(std::string_view &Ligne);
    // The number of the last line given, from 1.
    std::size_t NumeroLigne() const { return numero_; }
    const std::string &NomFichier() const { return nomFichier_; }
    void Suivre(SuiviLecture *Suivi) { suivi_ = Suivi; }

private:
    SourceLignes(std::unique_ptr<FluxOctets> Flux, std::string NomFichier, std::size_t Bloc);
    bool Remplit(); // false when nothing more came

    std::unique_ptr<FluxOctets> flux_;
    std::string nomFichier_;
    std::vector<char> tampon_;
    std::size_t bloc_; // what one reading asks of the flux
    std::size_t debut_ = 0, fin_ = 0;
    bool finDuFlux_ = false;
    std::size_t numero_ = 0;
    SuiviLecture *suivi_ = nullptr;
};

// The first lines of a source (at most NombreMax, and no more once Octets bytes were read), for recognising
// its layout.
std::vector<std::string> PremieresLignes(SourceLignes &Source, std::size_t NombreMax = 60,
                                         std::size_t Octets = 4 << 20);

} // namespace caryo
