/*
 * Builds a PNG file in memory while its rows arrive. The constructor writes the signature and the
 * header, AjouteLignes filters each row against the one above and feeds a single zlib stream,
 * whose output is cut into IDAT chunks, and Termine closes the stream and hands over the bytes.
 * Rows must come from top to bottom, exactly as many as the height. A refused row or a zlib error
 * in AjouteLignes clears Valide for good, and Termine then returns nothing.
 */
#include "drawing/png_writer.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <vector>
#include <zlib.h>

namespace caryo {

namespace {

constexpr std::size_t TailleIdat = 1 << 16; // compressed bytes per IDAT chunk

// PNG stores its numbers with the high byte first: 800 is written 00 00 03 20.
void AjouteMot(QByteArray &Octets, quint32 Mot)
{
    const quint32 gros = qToBigEndian(Mot);
    Octets.append(reinterpret_cast<const char *>(&gros), 4);
}

void AjouteBloc(QByteArray &Fichier, const char *Type, const QByteArray &Donnees)
{
    AjouteMot(Fichier, static_cast<quint32>(Donnees.size()));
    // An offset, not a pointer, since the appends may move the array. The checksum starts here: it
    // covers the type and the data, not the length before them.
    const qsizetype debut = Fichier.size();
    Fichier.append(Type, 4);
    Fichier.append(Donnees);
    const auto *octets = reinterpret_cast<const Bytef *>(Fichier.constData() + debut);
    AjouteMot(Fichier, static_cast<quint32>(crc32(0, octets, static_cast<uInt>(Fichier.size() - debut))));
}

} // namespace

struct EcrivainPng::Etat
{
    int Largeur = 0, Hauteur = 0, Ecrites = 0;
    bool Valide = true;
    z_stream Flux{};
    QByteArray Fichier;
    std::vector<unsigned char> Ligne, Precedente, Filtree, Sortie;
    std::vector<QRgb> PixelsPrecedents; // the last row given, as it came

    // Deflates the bytes given (none with Z_FINISH), each full output buffer becoming an IDAT chunk.
    bool Deflate(const unsigned char *Octets, std::size_t Nombre, int Mode)
    {
        Flux.next_in = const_cast<Bytef *>(Octets);
        Flux.avail_in = static_cast<uInt>(Nombre);
        // A full output buffer means zlib may hold more, hence another turn. With Z_FINISH only
        // the end of the stream or an error stops the loop.
        do {
            Flux.next_out = Sortie.data();
            Flux.avail_out = static_cast<uInt>(Sortie.size());
            const int r = deflate(&Flux, Mode);
            // Z_BUF_ERROR is no failure: it comes when the last turn filled the buffer exactly and
            // nothing was left. That turn produces no bytes and so no chunk.
            if (r == Z_STREAM_ERROR)
                return false;
            const std::size_t produits = Sortie.size() - Flux.avail_out;
            if (produits > 0)
                AjouteBloc(Fichier, "IDAT",
                           QByteArray(reinterpret_cast<const char *>(Sortie.data()),
                                      static_cast<qsizetype>(produits)));
            if (Mode == Z_FINISH && r == Z_STREAM_END)
                return true;
        } while (Flux.avail_out == 0 || (Mode == Z_FINISH));
        return true;
    }
};

EcrivainPng::EcrivainPng(int Largeur, int Hauteur, int Niveau) : etat_(std::make_unique<Etat>())
{
    Etat &e = *etat_;
    // PNG has no empty pictures, hence at least 1 for each side.
    e.Largeur = std::max(1, Largeur);
    e.Hauteur = std::max(1, Hauteur);
    const std::size_t octetsLigne = static_cast<std::size_t>(e.Largeur) * 3;
    e.Ligne.resize(octetsLigne);
    // The filter takes the row above the first as zeros.
    e.Precedente.assign(octetsLigne, 0);
    // One byte more than the row, for the filter's type in front of it.
    e.Filtree.resize(octetsLigne + 1);
    e.PixelsPrecedents.resize(static_cast<std::size_t>(e.Largeur));
    e.Sortie.resize(TailleIdat);
    // The constructor reports nothing itself: a failed start shows at the first AjouteLignes.
    e.Valide = deflateInit(&e.Flux, std::clamp(Niveau, 1, 9)) == Z_OK;

    e.Fichier.append("\x89PNG\r\n\x1a\n", 8);
    QByteArray entete;
    AjouteMot(entete, static_cast<quint32>(e.Largeur));
    AjouteMot(entete, static_cast<quint32>(e.Hauteur));
    entete.append(char(8));    // bits per sample
    entete.append(char(2));    // RGB
    entete.append(3, char(0)); // deflate, adaptive filtering, no interlace
    AjouteBloc(e.Fichier, "IHDR", entete);
}

EcrivainPng::~EcrivainPng()
{
    deflateEnd(&etat_->Flux);
}

bool EcrivainPng::AjouteLignes(const QImage &Bande, int Premiere, int Nombre)
{
    Etat &e = *etat_;
    // All is checked before the first row, so a band that does not fit adds none of its rows.
    if (!e.Valide || Bande.width() != e.Largeur || Premiere < 0 || Premiere + Nombre > Bande.height() ||
        e.Ecrites + Nombre > e.Hauteur || Bande.depth() != 32) {
        e.Valide = false;
        return false;
    }
    const std::size_t octets = static_cast<std::size_t>(e.Largeur) * sizeof(QRgb);
    for (int y = Premiere; y < Premiere + Nombre; ++y) {
        const auto *pixels = reinterpret_cast<const QRgb *>(Bande.constScanLine(y));
        // Filter "Up": a row like the one above becomes zeros, which deflate all but ignores. Pictures
        // repeat rows often (a band of a chromosome, a blank margin): such a row is not worked through.
        e.Filtree[0] = 2;
        // Before the first row there is nothing valid to compare with. The comparison includes the
        // unused fourth byte: a difference there only takes the longer way to the same zeros.
        // After a repeated row both kept rows are still right and need no update.
        if (e.Ecrites > 0 && std::memcmp(pixels, e.PixelsPrecedents.data(), octets) == 0) {
            std::fill(e.Filtree.begin() + 1, e.Filtree.end(), 0);
        } else {
            unsigned char *ligne = e.Ligne.data();
            for (int x = 0; x < e.Largeur; ++x) {
                ligne[3 * x] = static_cast<unsigned char>(qRed(pixels[x]));
                ligne[3 * x + 1] = static_cast<unsigned char>(qGreen(pixels[x]));
                ligne[3 * x + 2] = static_cast<unsigned char>(qBlue(pixels[x]));
            }
            // The difference wraps modulo 256: 10 under 250 gives 16, and the reader finds 250 +
            // 16 = 266, that is 10.
            for (std::size_t i = 0; i < e.Ligne.size(); ++i)
                e.Filtree[i + 1] = static_cast<unsigned char>(e.Ligne[i] - e.Precedente[i]);
            // Makes this row the upper neighbour of the next without a copy; the old one will be
            // overwritten.
            std::swap(e.Ligne, e.Precedente);
            std::memcpy(e.PixelsPrecedents.data(), pixels, octets);
        }
        if (!e.Deflate(e.Filtree.data(), e.Filtree.size(), Z_NO_FLUSH)) {
            e.Valide = false;
            return false;
        }
        ++e.Ecrites;
    }
    return true;
}

QByteArray EcrivainPng::Termine()
{
    Etat &e = *etat_;
    if (!e.Valide || e.Ecrites != e.Hauteur || !e.Deflate(nullptr, 0, Z_FINISH))
        return {};
    AjouteBloc(e.Fichier, "IEND", {});
    // The bytes are moved out, so a second call must return empty.
    e.Valide = false;
    return std::move(e.Fichier);
}

} // namespace caryo
