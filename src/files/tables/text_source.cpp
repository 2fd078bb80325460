/*
 * Turns a file or a block of bytes, gzip or not, into numbered lines of UTF-8 text. A FluxOctets
 * supplies raw bytes; SourceLignes gathers them in a growing buffer, cuts them at LF, CR or CRLF
 * and converts lines that are not UTF-8 from Windows-1252. Calls run from Suivante through
 * LitLigne and Decoupe down to Remplit, the one place that reads the stream. Debut reads some
 * lines ahead and keeps copies, which Suivante then replays, so a layout can be recognised without
 * opening the file twice; it must be called before reading has gone past those lines.
 */
#include "files/tables/text_source.h"

#include "files/document/document_error.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sys/stat.h>
#include <zlib.h>

namespace caryo {

LectureAnnulee::LectureAnnulee() : std::runtime_error("lecture annulée") {}

ErreurPasDuTexte::ErreurPasDuTexte(std::string Fichier)
    : ErreurDocumentKyx(std::move(Fichier), 0, "ce n'est pas un fichier texte (il contient des octets nuls)")
{
}

// Every row left out is counted, but only the first keeps its line number and reason.
void RemarquesLecture::Ignore(std::size_t Ligne, std::string_view Raison)
{
    if (LignesIgnorees++ == 0) {
        PremiereIgnoree = Ligne;
        RaisonPremiereIgnoree = std::string(Raison);
    }
}

// Where the bytes come from. Lit may return fewer bytes than asked for, and only 0 means the end;
// Avancement gives the share already read, from 0 to 1.
class FluxOctets
{
public:
    virtual ~FluxOctets() = default;
    // Up to Taille bytes into Tampon; 0 at the end.
    virtual std::size_t Lit(char *Tampon, std::size_t Taille) = 0;
    virtual double Avancement() const = 0;
};

namespace {

constexpr unsigned char SignatureGzip[] = {0x1f, 0x8b};

bool CommenceParGzip(std::string_view Octets)
{
    return Octets.size() >= 2 && static_cast<unsigned char>(Octets[0]) == SignatureGzip[0] &&
           static_cast<unsigned char>(Octets[1]) == SignatureGzip[1];
}

// Keeps a view and no copy: the bytes must outlive the stream.
class FluxMemoire : public FluxOctets
{
public:
    explicit FluxMemoire(std::string_view Octets) : octets_(Octets) {}
    std::size_t Lit(char *Tampon, std::size_t Taille) override
    {
        const std::size_t n = std::min(Taille, octets_.size() - position_);
        std::memcpy(Tampon, octets_.data() + position_, n);
        position_ += n;
        return n;
    }
    double Avancement() const override
    {
        // No bytes means all is read, which also avoids dividing zero by zero.
        return octets_.empty() ? 1 : static_cast<double>(position_) / static_cast<double>(octets_.size());
    }

private:
    std::string_view octets_;
    std::size_t position_ = 0;
};

namespace {

// A gzip stream zlib could not inflate, in French: zlib's own message is English.
std::string GzipEndommage(int Code)
{
    switch (Code) {
    // Kept apart from the cases below because the file itself is not at fault.
    case Z_MEM_ERROR:
        return "fichier gzip : mémoire insuffisante pour le décompresser";
    case Z_DATA_ERROR:
    case Z_NEED_DICT:
        return "fichier gzip endommagé : ses données compressées sont invalides";
    default:
        return "fichier gzip endommagé (erreur de zlib n° " + std::to_string(Code) + ")";
    }
}

} // namespace

// gzip in memory, member after member; what follows the last member unless it is another one is ignored,
// as gzip itself does.
class FluxGzipMemoire : public FluxOctets
{
public:
    FluxGzipMemoire(std::string_view Octets, std::string NomFichier)
        : octets_(Octets), nomFichier_(std::move(NomFichier))
    {
        // zlib declares its input pointer without const but does not write through it.
        flux_.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(octets_.data()));
        flux_.avail_in = static_cast<uInt>(std::min<std::size_t>(octets_.size(), 1u << 30));
        // Adding 16 to the window bits makes zlib expect a gzip wrapper. When this throws, the
        // destructor does not run, so inflateEnd is not called on a stream that was never set up.
        if (inflateInit2(&flux_, 16 + MAX_WBITS) != Z_OK)
            throw ErreurDocumentKyx(nomFichier_, 0, "décompression impossible (mémoire insuffisante)");
    }
    ~FluxGzipMemoire() override { inflateEnd(&flux_); }

    std::size_t Lit(char *Tampon, std::size_t Taille) override
    {
        if (fini_)
            return 0;
        flux_.next_out = reinterpret_cast<Bytef *>(Tampon);
        flux_.avail_out = static_cast<uInt>(std::min<std::size_t>(Taille, 1u << 30));
        // Goes on until the buffer is full or the last member ends; one call may therefore span
        // several members.
        while (flux_.avail_out > 0 && !fini_) {
            const int r = inflate(&flux_, Z_NO_FLUSH);
            if (r == Z_STREAM_END) {
                const std::string_view reste(reinterpret_cast<const char *>(flux_.next_in), flux_.avail_in);
                // A gzip file may be several members end to end. inflateReset prepares for the
                // next one and leaves the input position where it is; anything else after a member
                // ends the stream.
                if (CommenceParGzip(reste))
                    inflateReset(&flux_);
                else
                    fini_ = true;
            } else if (r == Z_BUF_ERROR && flux_.avail_in == 0) {
                throw ErreurDocumentKyx(nomFichier_, 0, "fichier gzip tronqué");
            } else if (r != Z_OK) {
                throw ErreurDocumentKyx(nomFichier_, 0, GzipEndommage(r));
            }
        }
        return Taille - flux_.avail_out;
    }
    double Avancement() const override
    {
        return octets_.empty() ? 1
                               : static_cast<double>(octets_.size() - flux_.avail_in) /
                                     static_cast<double>(octets_.size());
    }

private:
    std::string_view octets_;
    std::string nomFichier_;
    z_stream flux_{};
    bool fini_ = false;
};

// A file through zlib, which reads a file that is not gzip as it stands.
class FluxFichier : public FluxOctets
{
public:
    explicit FluxFichier(const std::string &NomFichier) : nomFichier_(NomFichier)
    {
        struct stat etat
        {
        };
        // Gives the size that Avancement needs, and a clear cause before zlib is involved.
        if (::stat(NomFichier.c_str(), &etat) != 0)
            throw ErreurDocumentKyx(
                NomFichier, 0, std::string("impossible d'ouvrir le fichier (") + RaisonSysteme(errno) + ")");
        // Opening a directory for reading can succeed and fail only at the first read, so it is
        // refused here.
        if (S_ISDIR(etat.st_mode))
            throw ErreurDocumentKyx(
                NomFichier, 0, std::string("impossible de lire le fichier (") + RaisonSysteme(EISDIR) + ")");
        taille_ = static_cast<double>(etat.st_size);
        fichier_ = gzopen(NomFichier.c_str(), "rb");
        // EIO stands in when errno holds nothing, so that the message still gives a cause.
        if (!fichier_)
            throw ErreurDocumentKyx(NomFichier, 0,
                                    std::string("impossible d'ouvrir le fichier (") +
                                        RaisonSysteme(errno ? errno : EIO) + ")");
        // zlib accepts a new buffer size only before the first read.
        gzbuffer(fichier_, 1 << 17);
    }
    ~FluxFichier() override { gzclose(fichier_); }

    std::size_t Lit(char *Tampon, std::size_t Taille) override
    {
        const int lus =
            gzread(fichier_, Tampon, static_cast<unsigned>(std::min<std::size_t>(Taille, 1u << 30)));
        if (lus < 0) {
            int code = 0;
            // With Z_ERRNO the failure comes from the system and errno explains it; other codes
            // are about the compressed data.
            gzerror(fichier_, &code);
            throw ErreurDocumentKyx(nomFichier_, 0,
                                    code == Z_ERRNO ? std::string("impossible de lire le fichier (") +
                                                          RaisonSysteme(errno) + ")"
                                                    : GzipEndommage(code));
        }
        // zlib reports a file cut short only once it has given all it could.
        if (lus == 0) {
            int code = Z_OK;
            gzerror(fichier_, &code);
            if (code == Z_BUF_ERROR)
                throw ErreurDocumentKyx(nomFichier_, 0, "fichier gzip tronqué");
        }
        return static_cast<std::size_t>(lus);
    }
    double Avancement() const override
    {
        // Both figures are in bytes of the file on disk, so the share also holds for gzip, whose
        // inflated size is not known ahead.
        return taille_ > 0 ? std::min(1.0, static_cast<double>(gzoffset(fichier_)) / taille_) : 1;
    }

private:
    std::string nomFichier_;
    gzFile fichier_ = nullptr;
    double taille_ = 0;
};

constexpr std::size_t TailleBloc = 1 << 18;
constexpr std::size_t LignesEntreDeuxSuivis = 4096;
// Debut stops at whichever limit it meets first, the number of lines or the number of bytes.
constexpr std::size_t LignesDuDebut = 60;
constexpr std::size_t OctetsDuDebut = 4 << 20;

constexpr std::string_view MarqueUtf8 = "\xEF\xBB\xBF";

// Well-formed UTF-8: no stray continuation byte, no overlong form, no surrogate, nothing beyond U+10FFFF.
bool EstUtf8(std::string_view Texte)
{
    const auto *const p = reinterpret_cast<const unsigned char *>(Texte.data());
    const std::size_t n = Texte.size();
    std::size_t i = 0;
    while (i < n) {
        // Eight bytes of ASCII at once: most lines of a table are nothing else.
        if (n - i >= 8) {
            std::uint64_t mot = 0;
            // Copied rather than read through a cast pointer, as p + i need not be aligned.
            std::memcpy(&mot, p + i, 8);
            // The mask picks the top bit of each of the eight bytes; ASCII has them all clear.
            if ((mot & 0x8080808080808080u) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t suite = 0;
        unsigned bas = 0x80, haut = 0xBF; // the bounds of the second byte
        // C0 and C1 are left out: they could only begin overlong forms of ASCII.
        if (c >= 0xC2 && c <= 0xDF) {
            suite = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            suite = 2;
            // After E0, a second byte under A0 would be overlong; after ED, one above 9F would be
            // a surrogate. F0 and F4 are bounded below in the same way, against overlong forms and
            // values past U+10FFFF.
            bas = c == 0xE0 ? 0xA0 : 0x80;
            haut = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            suite = 3;
            bas = c == 0xF0 ? 0x90 : 0x80;
            haut = c == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        // Tests the length before touching p[i + 1]. With E2 82 at the end of the text, suite is 2
        // and 2 bytes are left, so 2 <= 2 refuses the cut sequence.
        if (n - i <= suite || p[i + 1] < bas || p[i + 1] > haut)
            return false;
        for (std::size_t k = 2; k <= suite; ++k)
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
        i += suite + 1;
    }
    return true;
}

// The characters of Windows-1252 from 0x80 to 0x9F; above, it is Latin-1, which is Unicode's first 256. The
// five bytes it leaves undefined stand for the control characters of the same value.
constexpr char16_t Windows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Byte 80 maps to U+20AC and is written E2 82 AC; byte E9 keeps its value and is written C3 A9.
// Three bytes are enough, as the table holds nothing above U+FFFF. Utf8 is cleared first, so it
// must not be the storage Texte views.
void Windows1252EnUtf8(std::string_view Texte, std::string &Utf8)
{
    Utf8.clear();
    for (const char octet : Texte) {
        const auto c = static_cast<unsigned char>(octet);
        const char16_t u = c >= 0x80 && c < 0xA0 ? Windows1252[c - 0x80] : c;
        if (u < 0x80) {
            Utf8.push_back(static_cast<char>(u));
        } else if (u < 0x800) {
            Utf8.push_back(static_cast<char>(0xC0 | (u >> 6)));
            Utf8.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else {
            Utf8.push_back(static_cast<char>(0xE0 | (u >> 12)));
            Utf8.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            Utf8.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
}

[[noreturn]] void LigneTropLongue(const std::string &NomFichier, std::size_t Numero)
{
    throw ErreurDocumentKyx(NomFichier, 0,
                            "ligne " + std::to_string(Numero) + " trop longue (plus de " +
                                std::to_string(LongueurMaxLigne >> 20) + " Mio) : ce n'est pas une table");
}

} // namespace

SourceLignes::SourceLignes(std::unique_ptr<FluxOctets> Flux, std::string NomFichier, std::size_t Bloc,
                           bool Texte)
    : flux_(std::move(Flux)), nomFichier_(std::move(NomFichier)), bloc_(Bloc), texteAVerifier_(Texte)
{
}

// Defined here, where FluxOctets is a complete type, as destroying it through a unique_ptr
// requires.
SourceLignes::~SourceLignes() = default;

// The streams only view Octets, which must outlive the source. With Decompresse false, gzip bytes
// are read as they stand.
std::unique_ptr<SourceLignes> SourceLignes::DepuisOctets(std::string_view Octets, std::string NomFichier,
                                                         bool Decompresse)
{
    std::unique_ptr<FluxOctets> flux;
    // A small text in memory needs no large block.
    std::size_t bloc = TailleBloc;
    if (Decompresse && CommenceParGzip(Octets)) {
        flux = std::make_unique<FluxGzipMemoire>(Octets, NomFichier);
    } else {
        flux = std::make_unique<FluxMemoire>(Octets);
        // 10 bytes give a block of 64, 1000 bytes one of 1002, and a large text stops at
        // TailleBloc.
        bloc = std::clamp<std::size_t>(Octets.size() + 2, 64, TailleBloc);
    }
    return std::unique_ptr<SourceLignes>(
        new SourceLignes(std::move(flux), std::move(NomFichier), bloc, false));
}

std::unique_ptr<SourceLignes> SourceLignes::DepuisFichier(const std::string &NomFichier)
{
    return std::unique_ptr<SourceLignes>(
        new SourceLignes(std::make_unique<FluxFichier>(NomFichier), NomFichier, TailleBloc, true));
}

// Adds bytes after those not yet used and says whether any came. It may move or reallocate the
// buffer, so pointers and views into it are void afterwards and positions must be kept relative to
// debut_.
bool SourceLignes::Remplit()
{
    if (finDuFlux_)
        return false;
    // What is left of the last block goes to the front; a line longer than the block makes it grow.
    if (debut_ > 0) {
        std::memmove(tampon_.data(), tampon_.data() + debut_, fin_ - debut_);
        fin_ -= debut_;
        debut_ = 0;
    }
    // Ensures room for at least half a block. The first call goes from 0 to bloc_; later the size
    // doubles when an unfinished line holds most of the buffer.
    if (tampon_.size() - fin_ < bloc_ / 2)
        tampon_.resize(std::max(tampon_.size() * 2, bloc_));
    std::size_t lus = 0;
    try {
        lus = flux_->Lit(tampon_.data() + fin_, tampon_.size() - fin_);
    } catch (const ErreurDocumentKyx &e) {
        // The line where the damage was met helps to find it.
        throw ErreurDocumentKyx(e.Fichier(), numero_ + 1, e.Detail());
    }
    if (texteAVerifier_) {
        // Only the first block is checked for null bytes, and only for a source made with that
        // check on.
        texteAVerifier_ = false;
        if (std::memchr(tampon_.data() + fin_, '\0', lus))
            throw ErreurPasDuTexte(nomFichier_);
    }
    fin_ += lus;
    if (lus == 0)
        finDuFlux_ = true;
    return lus > 0;
}

// The view may point into the buffer or into decodee_, so a caller must copy it to keep it past
// the next call.
bool SourceLignes::Suivante(std::string_view &Ligne)
{
    // Progress is reported once every 4096 lines, before the next one is fetched; a refusal by the
    // follower ends the reading with an exception.
    if (suivi_ && numero_ > 0 && numero_ % LignesEntreDeuxSuivis == 0 &&
        !suivi_->Continue(flux_->Avancement()))
        throw LectureAnnulee();
    if (rejouees_ < lignesDebut_.size()) {
        // Counting goes up again during the replay, so a line has the same number as when it was
        // first read, and LitLigne carries on from there.
        Ligne = lignesDebut_[rejouees_++];
        ++numero_;
        return true;
    }
    return LitLigne(Ligne);
}

const std::vector<std::string> &SourceLignes::Debut()
{
    if (!debutLu_) {
        if (numero_ > 0)
            throw std::logic_error("SourceLignes::Debut after the first line");
        std::size_t total = 0;
        std::string_view ligne;
        // The limits are tested before LitLigne, so that no line is taken from the stream and then
        // dropped.
        while (lignesDebut_.size() < LignesDuDebut && total < OctetsDuDebut && LitLigne(ligne)) {
            lignesDebut_.emplace_back(ligne);
            total += ligne.size() + 1;
        }
        // A further call is allowed while nothing beyond the kept lines has been read: with 60
        // kept, after the 60th line but not after the 61st.
        debutLu_ = true;
    } else if (numero_ > lignesDebut_.size()) {
        throw std::logic_error("SourceLignes::Debut after the lines kept");
    }
    rejouees_ = 0;
    numero_ = 0;
    return lignesDebut_;
}

bool SourceLignes::LitLigne(std::string_view &Ligne)
{
    if (premiereLigne_) {
        premiereLigne_ = false;
        // A read may bring fewer than three bytes, so it is repeated until the mark can be
        // compared or the stream ends.
        while (fin_ - debut_ < MarqueUtf8.size() && Remplit()) {
        }
        if (std::string_view(tampon_.data() + debut_, fin_ - debut_).substr(0, MarqueUtf8.size()) ==
            MarqueUtf8)
            debut_ += MarqueUtf8.size();
    }
    if (!Decoupe(Ligne))
        return false;
    // Decoupe checks the length only while it finds no line end; a line already complete in a
    // large buffer is caught here.
    if (Ligne.size() > LongueurMaxLigne)
        LigneTropLongue(nomFichier_, numero_);
    // Decided line by line, so a file mixing both encodings is still read. Replayed lines do not
    // come back through here and are counted once in the remarks.
    if (!EstUtf8(Ligne)) {
        Windows1252EnUtf8(Ligne, decodee_);
        Ligne = decodee_;
        if (remarques_.LignesWindows1252++ == 0)
            remarques_.PremiereWindows1252 = numero_;
    }
    return true;
}

bool SourceLignes::Decoupe(std::string_view &Ligne)
{
    std::size_t cherche = debut_;
    for (;;) {
        const char *const base = tampon_.data();
        std::size_t i = cherche;
        while (i < fin_ && base[i] != '\n' && base[i] != '\r')
            ++i;
        if (i < fin_) {
            // A CR at the end of the block may be followed by the LF of the next one.
            if (base[i] == '\r' && i + 1 == fin_ && !finDuFlux_) {
                const std::size_t decalage = i - debut_;
                Remplit();
                cherche = debut_ + decalage;
                continue;
            }
            Ligne = std::string_view(tampon_.data() + debut_, i - debut_);
            // CRLF counts as one line end; a lone CR or LF does as well.
            const std::size_t apres =
                (base[i] == '\r' && i + 1 < fin_ && base[i + 1] == '\n') ? i + 2 : i + 1;
            debut_ = apres;
            ++numero_;
            return true;
        }
        const std::size_t decalage = fin_ - debut_;
        // A line is never held beyond the longest a table may have.
        if (decalage > LongueurMaxLigne)
            LigneTropLongue(nomFichier_, numero_ + 1);
        if (!Remplit()) {
            // The last line need not end with a line break, and a final line break does not create
            // an empty line after it.
            if (debut_ == fin_)
                return false;
            Ligne = std::string_view(tampon_.data() + debut_, fin_ - debut_);
            debut_ = fin_;
            ++numero_;
            return true;
        }
        // The search resumes where it stopped, so a long line is not scanned again from its start
        // after each read.
        cherche = debut_ + decalage;
    }
}

// Unlike Debut, this uses the lines up: the next call to Suivante gives the line after them. The
// byte limit is tested before each line, so the last one may go past it.
std::vector<std::string> PremieresLignes(SourceLignes &Source, std::size_t NombreMax, std::size_t Octets)
{
    std::vector<std::string> lignes;
    std::size_t total = 0;
    std::string_view ligne;
    while (lignes.size() < NombreMax && total < Octets && Source.Suivante(ligne)) {
        lignes.emplace_back(ligne);
        total += ligne.size() + 1;
    }
    return lignes;
}

} // namespace caryo
