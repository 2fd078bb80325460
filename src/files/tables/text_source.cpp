#include "files/tables/text_source.h"

#include "files/document/document_error.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <zlib.h>

namespace caryo {

LectureAnnulee::LectureAnnulee() : std::runtime_error("lecture annulée") {}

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
        flux_.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(octets_.data()));
        flux_.avail_in = static_cast<uInt>(std::min<std::size_t>(octets_.size(), 1u << 30));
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
        while (flux_.avail_out > 0 && !fini_) {
            const int r = inflate(&flux_, Z_NO_FLUSH);
            if (r == Z_STREAM_END) {
                const std::string_view reste(reinterpret_cast<const char *>(flux_.next_in), flux_.avail_in);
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
        if (::stat(NomFichier.c_str(), &etat) != 0)
            throw ErreurDocumentKyx(
                NomFichier, 0, std::string("impossible d'ouvrir le fichier (") + RaisonSysteme(errno) + ")");
        if (S_ISDIR(etat.st_mode))
            throw ErreurDocumentKyx(
                NomFichier, 0, std::string("impossible de lire le fichier (") + RaisonSysteme(EISDIR) + ")");
        taille_ = static_cast<double>(etat.st_size);
        fichier_ = gzopen(NomFichier.c_str(), "rb");
        if (!fichier_)
            throw ErreurDocumentKyx(NomFichier, 0,
                                    std::string("impossible d'ouvrir le fichier (") +
                                        RaisonSysteme(errno ? errno : EIO) + ")");
        gzbuffer(fichier_, 1 << 17);
    }
    ~FluxFichier() override { gzclose(fichier_); }

    std::size_t Lit(char *Tampon, std::size_t Taille) override
    {
        const int lus =
            gzread(fichier_, Tampon, static_cast<unsigned>(std::min<std::size_t>(Taille, 1u << 30)));
        if (lus < 0) {
            int code = 0;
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
        return taille_ > 0 ? std::min(1.0, static_cast<double>(gzoffset(fichier_)) / taille_) : 1;
    }

private:
    std::string nomFichier_;
    gzFile fichier_ = nullptr;
    double taille_ = 0;
};

constexpr std::size_t TailleBloc = 1 << 18;
constexpr std::size_t LignesEntreDeuxSuivis = 4096;

} // namespace

SourceLignes::SourceLignes(std::unique_ptr<FluxOctets> Flux, std::string NomFichier, std::size_t Bloc)
    : flux_(std::move(Flux)), nomFichier_(std::move(NomFichier)), bloc_(Bloc)
{
}

SourceLignes::~SourceLignes() = default;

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
        bloc = std::clamp<std::size_t>(Octets.size() + 2, 64, TailleBloc);
    }
    return std::unique_ptr<SourceLignes>(new SourceLignes(std::move(flux), std::move(NomFichier), bloc));
}

std::unique_ptr<SourceLignes> SourceLignes::DepuisFichier(const std::string &NomFichier)
{
    return std::unique_ptr<SourceLignes>(
        new SourceLignes(std::make_unique<FluxFichier>(NomFichier), NomFichier, TailleBloc));
}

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
    if (tampon_.size() - fin_ < bloc_ / 2)
        tampon_.resize(std::max(tampon_.size() * 2, bloc_));
    std::size_t lus = 0;
    try {
        lus = flux_->Lit(tampon_.data() + fin_, tampon_.size() - fin_);
    } catch (const ErreurDocumentKyx &e) {
        // The line where the damage was met helps to find it.
        throw ErreurDocumentKyx(e.Fichier(), numero_ + 1, e.Detail());
    }
    fin_ += lus;
    if (lus == 0)
        finDuFlux_ = true;
    return lus > 0;
}

bool SourceLignes::Suivante(std::string_view &Ligne)
{
    if (suivi_ && numero_ > 0 && numero_ % LignesEntreDeuxSuivis == 0 &&
        !suivi_->Continue(flux_->Avancement()))
        throw LectureAnnulee();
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
            const std::size_t apres =
                (base[i] == '\r' && i + 1 < fin_ && base[i + 1] == '\n') ? i + 2 : i + 1;
            debut_ = apres;
            ++numero_;
            return true;
        }
        const std::size_t decalage = fin_ - debut_;
        if (!Remplit()) {
            if (debut_ == fin_)
                return false;
            Ligne = std::string_view(tampon_.data() + debut_, fin_ - debut_);
            debut_ = fin_;
            ++numero_;
            return true;
        }
        cherche = debut_ + decalage;
    }
}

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
