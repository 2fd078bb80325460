#pragma once
// How the drawings tell the members of a pair apart: the father's member ('a') by a filled dot in Okabe–Ito
// blue, the mother's ('b') by a hollow ring in vermillion; along a recombinant chromatid, a stripe per
// stretch, solid blue for the father's, a vermillion ladder in a black frame for the mother's. Filled
// against hollow, solid against ladder: grey levels and black and white tell them apart as well as colours.
#include "biology/enums.h"
#include "drawing/polygon32.h"
#include "drawing/types2d.h"

#include <string>
#include <vector>

namespace caryo {

class TToile;
struct TronconParental;

// A blue and a vermillion that colour-blind eyes still tell apart (Okabe and Ito).
inline constexpr TColor32 BleuPaternel = 0xFF0072B2;
inline constexpr TColor32 VermillonMaternel = 0xFFD55E00;

// 'a' and 'b' tell a member; any other value tells none.
bool HomologueConnu(char Homologue);
// The member's colour; opaque black for none.
TColor32 CouleurHomologue(char Homologue);

// « homologue paternel (a) », « homologue maternel (b) »; empty for none.
std::string NomHomologue(char Homologue);
// Texte followed by the member (« …, homologue paternel (a) »), or by the stretch of a recombinant chromatid
// it comes from (« …, segment de l'homologue paternel (a) »); Texte alone for none.
std::string AvecHomologue(const std::string &Texte, char Homologue, bool Segment);

// The mark of a member, Diametre across and centred at Centre: a disc for 'a', a ring EpaisseurAnneauMarque
// thick for 'b'; no contour for none.
inline constexpr Real DiametreMarque = 9;
inline constexpr Real EpaisseurAnneauMarque = 2;
TPolygon32 MarqueHomologue(char Homologue, TFloatPoint Centre, Real Diametre = DiametreMarque);
// Paints the mark, filled and without an outline, the ring's hole white.
void DessineMarqueHomologue(TToile &Toile, char Homologue, TFloatPoint Centre,
                            Real Diametre = DiametreMarque);

// The shapes of a stretch's stripe standing from (Gauche, Haut) to (Droite, Bas), to be painted in order,
// each filled and outlined in its colours: a blue bar outlined in black for 'a'; for 'b' a white frame
// outlined in black with vermillion rungs across it, PasEchelon apart.
struct FormeParentale
{
    TPolygon32 Polygone;
    TColor32 Remplissage;
    TColor32 Contour;
};
inline constexpr Real PasEchelon = 5;
inline constexpr Real HauteurEchelon = 2;
std::vector<FormeParentale> BandeParentale(char Homologue, Real Gauche, Real Haut, Real Droite, Real Bas);

// The member a point of a recombinant chromatid comes from, at Position (a distance from the top, or a map
// position): that of the last run starting at or before it, of the first run before them all; 0 without
// runs.
char HomologueA(const std::vector<TronconParental> &Origines, Real Position);

// The runs between Debut and Fin, each from its start (Debut at least) to the next one's (Fin at most); the
// runs of no length left out.
struct EtendueParentale
{
    Real Debut = 0;
    Real Fin = 0;
    char Homologue = 0;
};
std::vector<EtendueParentale> Etendues(const std::vector<TronconParental> &Origines, Real Debut, Real Fin);

} // namespace caryo
