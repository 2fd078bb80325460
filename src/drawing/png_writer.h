#pragma once
// EcrivainPng: a PNG picture written row by row, so that a large picture need never be held whole: 8-bit
// RGB, each row filtered with its upper neighbour, deflated by zlib at a fast level.
#include <QByteArray>
#include <QImage>
#include <memory>

namespace caryo {

class EcrivainPng
{
public:
    // Niveau: zlib's compression level, 1 (fastest) to 9.
    EcrivainPng(int Largeur, int Hauteur, int Niveau = 3);
    ~EcrivainPng();
    EcrivainPng(const EcrivainPng &) = delete;
    EcrivainPng &operator=(const EcrivainPng &) = delete;

    // Appends Nombre rows of Bande from its row Premiere (an opaque picture of the writer's width, 32-bit
    // RGB or ARGB); false once more rows are given than the picture has, or when zlib fails.
    bool AjouteLignes(const QImage &Bande, int Premiere, int Nombre);
    // Ends the picture once every row was given: the whole file, or empty.
    QByteArray Termine();

private:
    struct Etat;
    std::unique_ptr<Etat> etat_;
};

} // namespace caryo
