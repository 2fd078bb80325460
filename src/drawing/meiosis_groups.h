#pragma once
// The drawings of a meiosis page: the chromatids of one chromosome in a cell (a dyad of two, or one),
// and a group of drawings in a grid under a few lines of title, inside a light rounded outline when it is a
// cell or a gamete. A gamete's group tells the karyotype it shows, which the page fuses or opens.
#include "drawing/chromosome_ideogram.h"
#include "drawing/drawable.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace caryo {

class TCaryotype;
class TStructureChromosome;

// One chromosome of a cell: its chromatids side by side (sisters touching), each a one-chromatid ideogram;
// the name and the member's mark are written once, over the first (a sister of another member, should
// there be one, keeps its own mark).
class TSchChromatides : public TObjKyx
{
public:
    // Each structure with its member ('a', 'b' or 0).
    struct Chromatide
    {
        TStructureChromosome *Structure = nullptr;
        char Homologue = 0;
    };
    TSchChromatides(const std::vector<Chromatide> &Chromatides, Real Echelle, std::int32_t LargeurChromatide);

    std::size_t NombreChromatides() const { return chromatides_.size(); }
    TSchChromosome &Dessin(std::size_t Indice) { return *chromatides_.at(Indice); }

    static constexpr Real EcartSoeurs = 1;

    void EvalueFixeTaille(Real &Larg, Real &Haut) override;
    void Dessines(TToile &LeBitmap, TFloatPoint AuPoint) override;
    std::string Designe(TFloatPoint Point) override;

private:
    std::vector<std::unique_ptr<TSchChromosome>> chromatides_;
    std::vector<Real> gauches_;
};

class TSchGroupe : public TObjKyx
{
public:
    TSchGroupe();

    // The first line in the title font, the others smaller, over the drawings.
    std::vector<std::string> Lignes;
    // A light rounded outline around the whole (a cell, a gamete).
    bool Contour = false;
    // Drawings per row, each column as wide as its widest; 0: as many as LargeurMax holds in columns as
    // wide as the widest drawing, the rows evened out, or without it all in one row, each as wide as it is.
    std::size_t Colonnes = 0;
    Real LargeurMax = 0;
    // Off, a grid's drawings keep their own widths in each row: one long name (a derivative) then widens
    // its row only, not a whole column.
    bool ColonnesAlignees = true;
    // The gamete's karyotype this group shows, not owned; null for any other group.
    const TCaryotype *Gamete = nullptr;
    // Its place among the gametes of its page.
    std::size_t Numero = 0;

    static constexpr Real Marge = 6;
    static constexpr Real Ecart = 4;
    static constexpr TColor32 CouleurContour = 0xFFA8B4C8;

    void Ajoute(std::unique_ptr<TObjKyx> Dessin) { elements_.push_back(std::move(Dessin)); }
    std::size_t NombreElements() const { return elements_.size(); }
    TObjKyx &Element(std::size_t Indice) { return *elements_.at(Indice); }
    // As painted at (0, 0), the sizes evaluated: where each drawing stands.
    TFloatPoint PositionElement(std::size_t Indice);

    void EvalueFixeTaille(Real &Larg, Real &Haut) override;
    void Dessines(TToile &LeBitmap, TFloatPoint AuPoint) override;
    // Over a drawing, what it names; over the title, the title.
    std::string Designe(TFloatPoint Point) override;

private:
    Real HauteurTitre() const;
    void Place();
    std::vector<std::unique_ptr<TObjKyx>> elements_;
    std::vector<TFloatPoint> positions_;
};

} // namespace caryo
