#pragma once
// The lines of a table read as a stream, from a file (plain or compressed with gzip) or from bytes in memory:
// a large file is never held whole. Lines end with CR LF, LF or CR; a line end at the very end gives no empty
// last line. A leading UTF-8 byte-order mark is no content; a line that is not UTF-8 is read as Windows-1252
// (the Latin-1 of spreadsheets and Windows editors) and given in UTF-8. A line is at most 1 MiB long, so that
// a file that is no table (a stream of zeros) costs no more memory than that. A reading can be followed and
// cancelled through a SuiviLecture.
#include "files/document/document_error.h"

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

// A file that is no text (its first block holds a zero byte): "« FILE » : ce n'est pas un fichier texte ...".
class ErreurPasDuTexte : public ErreurDocumentKyx
{
public:
    explicit ErreurPasDuTexte(std::string Fichier);
};

// What a reading met that the user is told of, while the file is read all the same.
struct RemarquesLecture
{
    // Lines that are not UTF-8, read as Windows-1252: how many, and the first (from 1).
    std::size_t LignesWindows1252 = 0;
    std::size_t PremiereWindows1252 = 0;
    // Lines that could not be read and were left out: how many, the first and why (as an error would say).
    std::size_t LignesIgnorees = 0;
    std::size_t PremiereIgnoree = 0;
    std::string RaisonPremiereIgnoree;

    void Ignore(std::size_t Ligne, std::string_view Raison);
};

// The longest line a table may have.
inline constexpr std::size_t LongueurMaxLigne = std::size_t{1} << 20;

// Where the bytes come from; decompresses gzip.
class FluxOctets;

class SourceLignes
{
public:
    // Bytes in memory, which must outlive the source, decompressed when they begin with the gzip signature
    // unless Decompresse is false. NomFichier names them in messages.
    static std::unique_ptr<SourceLignes> DepuisOctets(std::string_view Octets, std::string NomFichier = {},
                                                      bool Decompresse = true);
    // A file, plain or gzip whatever its name, opened once (a named pipe reads only once); throws
    // ErreurDocumentKyx naming it when it cannot be opened, and at the first reading when its first block
    // holds a zero byte, which no text has (a picture, a program, /dev/zero).
    static std::unique_ptr<SourceLignes> DepuisFichier(const std::string &NomFichier);
    ~SourceLignes();
    SourceLignes(const SourceLignes &) = delete;
    SourceLignes &operator=(const SourceLignes &) = delete;

    // The next line, valid until the next call; false at the end. Throws ErreurDocumentKyx on damaged
    // compressed data, on a line longer than LongueurMaxLigne and on a file that is not text, and
    // LectureAnnulee when the follower asks for it.
    bool Suivante(std::string_view &Ligne);
    // The first lines (at most 60, and no more once 4 MiB were read), read at the first call and kept, for
    // recognising the layout: the source then starts again from its first line, which the reading takes from
    // what was kept. To be called before any line is read.
    const std::vector<std::string> &Debut();
    // The number of the last line given, from 1.
    std::size_t NumeroLigne() const { return numero_; }
    const std::string &NomFichier() const { return nomFichier_; }
    void Suivre(SuiviLecture *Suivi) { suivi_ = Suivi; }
    // The lines read as Windows-1252 so far; the readers add the lines they leave out.
    RemarquesLecture &Remarques() { return remarques_; }
    const RemarquesLecture &Remarques() const { return remarques_; }

private:
    SourceLignes(std::unique_ptr<FluxOctets> Flux, std::string NomFichier, std::size_t Bloc, bool Texte);
    bool Remplit();                         // false when nothing more came
    bool LitLigne(std::string_view &Ligne); // the next line of the flux, checked and decoded
    bool Decoupe(std::string_view &Ligne);  // the next line of the flux as it stands

    std::unique_ptr<FluxOctets> flux_;
    std::string nomFichier_;
    std::vector<char> tampon_;
    std::size_t bloc_; // what one reading asks of the flux
    std::size_t debut_ = 0, fin_ = 0;
    bool finDuFlux_ = false;
    bool texteAVerifier_; // the first block is yet to be checked for zero bytes
    bool premiereLigne_ = true;
    std::size_t numero_ = 0;
    SuiviLecture *suivi_ = nullptr;
    std::string decodee_; // a line read as Windows-1252, in UTF-8
    std::vector<std::string> lignesDebut_;
    bool debutLu_ = false;
    std::size_t rejouees_ = 0; // the kept first lines given again so far
    RemarquesLecture remarques_;
};

// The first lines of a source (at most NombreMax, and no more once Octets bytes were read), for recognising
// its layout; they are not given again (SourceLignes::Debut keeps them).
std::vector<std::string> PremieresLignes(SourceLignes &Source, std::size_t NombreMax = 60,
                                         std::size_t Octets = 4 << 20);

} // namespace caryo
