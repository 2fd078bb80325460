#pragma once
// A classification exercise on a karyotype drawing: its chromosomes shuffled, their names hidden, a few
// turned upside down. Each place of the display order is meant for the chromosome name the classified
// karyotype puts there; homologues are interchangeable and a chromosome upside down is misplaced.
#include "drawing/karyogram_rows.h"
#include "drawing/types2d.h"

#include <QRect>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace caryo {

class TSchCaryotype;
class TToile;

// An empty place of a worksheet's karyogram, where the student pastes a chromosome cut out: its frame and
// the name of the chromosome it awaits.
struct CaseVide
{
    QRect Cadre;
    std::string Nom;
};

class ExerciceClassement
{
public:
    // Starts the exercise on the drawing, which must outlive it: a draw made from Graine gives the order
    // and the chromosomes turned, the same seed the same draw.
    ExerciceClassement(TSchCaryotype &Schema, std::uint32_t Graine);

    // A new draw: order, chromosomes turned, names hidden; the checks are forgotten.
    void Melange(std::uint32_t Graine);
    int NombrePlaces() const { return static_cast<int>(nomsClasses_.size()); }
    // The name the classified karyotype puts at each place.
    const std::vector<std::string> &NomsClasses() const { return nomsClasses_; }
    // The chromosome at place I bears the name of its place and stands upright.
    bool BienPlace(int I) const;

    // Checks every place and returns how many are right; the results stay until the next move.
    int Verifie();
    // What a check tells the student: "N chromosomes bien placés sur M" (in the singular for 0 and 1).
    static std::string Bilan(int Justes, int Places);
    // What it tells once every place is right: "Bravo : les N chromosomes sont bien placés" (the one
    // chromosome of a page of one in the singular).
    static std::string Bravo(int Places);
    bool Verifiee() const { return !resultats_.empty(); }
    const std::vector<bool> &Resultats() const { return resultats_; }
    // The chromosomes at places I and J change places; the checks are forgotten.
    void Echange(int I, int J);
    // The end: names shown, every chromosome upright, the karyotype classified as "Classer" does.
    void Solution();

    // The places in rows as the classified karyotype has them (the rows of the human karyogram for a human
    // karyotype): the drawing at place i, in display order, stands in slot i, on the line of its row. The
    // groups' letters, a clue, are left off a worksheet: only the sheet on the screen asks for them.
    Caryogramme Cases(const std::vector<DessinARanger> &Dessins, OptionsRangees Options,
                      bool Lettres = false) const;

    // The places of the karyogram left empty, for a worksheet: laid out as Cases lays them, each as tall as
    // the tallest drawing of its name, so that a chromosome cut out of the sheet fits its place.
    std::vector<CaseVide> CasesVides(const std::vector<DessinARanger> &Dessins, OptionsRangees Options) const;
    // Each place's frame and, under each run of places of one name (a pair), that name; no group letter,
    // which would tell the student which chromosomes go together.
    static void PeintCasesVides(TToile &Toile, const std::vector<CaseVide> &Cases);
    static constexpr TColor32 GrisCase = 0xFF909090;

    // The head of a worksheet, from (Gauche, Haut): its title, then the line where the student writes name
    // and date. Its height, and the width its longer line takes.
    static void PeintEntete(TToile &Toile, int Gauche, int Haut, std::string_view Titre,
                            std::string_view NomDate);
    static int HauteurEntete();
    static int LargeurEntete(std::string_view Titre, std::string_view NomDate);
    // Its texts: the title, naming the karyotype when it has a name, and the line the student fills in.
    static std::string TitreFiche(std::string_view Caryotype);
    static std::string LigneNomDate();

    // The green or red frame of each checked place around the rectangle the drawing there fills, with its
    // mark, a tick or a cross, for whoever cannot tell red from green.
    static void PeintCadres(TToile &Toile, const std::vector<QRect> &Places, const std::vector<bool> &Justes);
    // Where the mark of a place stands: a square of the frame's colour across the middle of its top edge.
    static QRect Marque(const QRect &Place);
    static constexpr TColor32 VertJuste = 0xFF00A000;
    static constexpr TColor32 RougeFaux = 0xFFE00000;

private:
    TSchCaryotype &schema_;
    std::vector<std::string> nomsClasses_;
    std::vector<bool> resultats_;
};

} // namespace caryo
