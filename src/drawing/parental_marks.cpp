/*
 * Gives the two homologues, 'a' and 'b', their colours, names and shapes, and finds which one a
 * position or an interval of a chromosome comes from. Marks and bands are built as polygons: a
 * disc or a ring, a plain band or a ladder of rungs. Any other homologue character counts as
 * unknown and yields black, an empty text or no shape. The lookups at the end read a list of
 * stretches in which each one runs until the next begins.
 */
#include "drawing/parental_marks.h"

#include "biology/genetic_map.h"
#include "drawing/canvas.h"
#include "drawing/colours.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace caryo {

namespace {

// Enough points that a mark a few pixels across looks round at any scale a picture is written at.
constexpr int PointsParCercle = 32;

void AjouteCercle(TPolygon32 &Polygone, TFloatPoint Centre, Real Rayon)
{
    // A new contour is opened only when the current one holds points, so the first shape fills the
    // polygon's initial contour instead of leaving an empty one.
    if (!Polygone.DernierContour().empty())
        Polygone.NewLine();
    for (int i = 0; i < PointsParCercle; ++i) {
        const Real a = 2 * std::numbers::pi * i / PointsParCercle;
        // Starts at the top and turns clockwise, y growing downwards: i = 0 gives (X, Y - Rayon),
        // i = 8 gives (X + Rayon, Y).
        Polygone.Add(FixedPoint(Centre.X + Rayon * std::sin(a), Centre.Y - Rayon * std::cos(a)));
    }
}

void AjouteRectangle(TPolygon32 &Polygone, Real Gauche, Real Haut, Real Droite, Real Bas)
{
    if (!Polygone.DernierContour().empty())
        Polygone.NewLine();
    Polygone.Add(FixedPoint(Gauche, Haut));
    Polygone.Add(FixedPoint(Droite, Haut));
    Polygone.Add(FixedPoint(Droite, Bas));
    Polygone.Add(FixedPoint(Gauche, Bas));
}

// Texts marked where they are written (QT_TRANSLATE_NOOP), so that the translation tools find them.
QString Traduit(const char *Texte)
{
    return QCoreApplication::translate("MarquesParentales", Texte);
}

} // namespace

bool HomologueConnu(char Homologue)
{
    return Homologue == 'a' || Homologue == 'b';
}

TColor32 CouleurHomologue(char Homologue)
{
    if (Homologue == 'a')
        return BleuPaternel;
    if (Homologue == 'b')
        return VermillonMaternel;
    return Noir;
}

std::string NomHomologue(char Homologue)
{
    if (Homologue == 'a')
        return Traduit(QT_TRANSLATE_NOOP("MarquesParentales", "homologue paternel (a)")).toStdString();
    if (Homologue == 'b')
        return Traduit(QT_TRANSLATE_NOOP("MarquesParentales", "homologue maternel (b)")).toStdString();
    return {};
}

std::string AvecHomologue(const std::string &Texte, char Homologue, bool Segment)
{
    if (!HomologueConnu(Homologue))
        return Texte;
    const char *modele =
        Homologue == 'a'
            ? (Segment ? QT_TRANSLATE_NOOP("MarquesParentales", "%1, segment de l'homologue paternel (a)")
                       : QT_TRANSLATE_NOOP("MarquesParentales", "%1, homologue paternel (a)"))
            : (Segment ? QT_TRANSLATE_NOOP("MarquesParentales", "%1, segment de l'homologue maternel (b)")
                       : QT_TRANSLATE_NOOP("MarquesParentales", "%1, homologue maternel (b)"));
    // The model is translated with its %1 still in place, since that is the text the translation
    // is looked up by; the caller's text goes in afterwards.
    return Traduit(modele).arg(QString::fromStdString(Texte)).toStdString();
}

// An unknown homologue gives an empty polygon. For 'b', a diameter of at most twice
// EpaisseurAnneauMarque brings the inner radius to 0, which leaves a full disc.
TPolygon32 MarqueHomologue(char Homologue, TFloatPoint Centre, Real Diametre)
{
    TPolygon32 marque;
    if (!HomologueConnu(Homologue))
        return marque;
    AjouteCercle(marque, Centre, Diametre / 2);
    // Even-odd: the inner circle makes the mother's mark a ring.
    if (Homologue == 'b')
        AjouteCercle(marque, Centre, std::max<Real>(Diametre / 2 - EpaisseurAnneauMarque, 0));
    return marque;
}

// The 'a' shape serves as a full disc of the same diameter, and must be painted before the ring,
// which it would otherwise cover.
void DessineMarqueHomologue(TToile &Toile, char Homologue, TFloatPoint Centre, Real Diametre)
{
    // The ring's hole stays white over anything drawn below it (a map's leader line), so that it reads
    // hollow.
    if (Homologue == 'b')
        MarqueHomologue('a', Centre, Diametre).Dessine(Toile, Blanc, Transparent);
    MarqueHomologue(Homologue, Centre, Diametre).Dessine(Toile, CouleurHomologue(Homologue), Transparent);
}

std::vector<FormeParentale> BandeParentale(char Homologue, Real Gauche, Real Haut, Real Droite, Real Bas)
{
    std::vector<FormeParentale> formes;
    if (!HomologueConnu(Homologue) || !(Bas > Haut) || !(Droite > Gauche))
        return formes;
    TPolygon32 cadre;
    AjouteRectangle(cadre, Gauche, Haut, Droite, Bas);
    if (Homologue == 'a') {
        formes.push_back({std::move(cadre), BleuPaternel, Noir});
        return formes;
    }
    formes.push_back({std::move(cadre), Blanc, Noir});
    // The rungs stand inside the frame's outline; a stretch shorter than a step still shows one.
    TPolygon32 echelons;
    // From Haut 10 to Bas 20 the rungs start at 11 and are cut at 19. The inner max keeps a rung's
    // bottom from rising above its top when the band is too short.
    for (Real y = Haut + 1; y < Bas - 1 || echelons.SansPoint(); y += PasEchelon)
        AjouteRectangle(echelons, Gauche + 1, y, Droite - 1,
                        std::min(y + HauteurEchelon, std::max(Bas - 1, y)));
    formes.push_back({std::move(echelons), VermillonMaternel, VermillonMaternel});
    return formes;
}

// The last stretch starting at or before the position wins, so the list must be sorted by Debut.
// With 'a' from 0 and 'b' from 50, position 50 gives 'b'; a position before the first stretch
// takes the first one's homologue.
char HomologueA(const std::vector<TronconParental> &Origines, Real Position)
{
    if (Origines.empty())
        return 0;
    char homologue = Origines.front().Homologue;
    for (const TronconParental &t : Origines)
        if (t.Debut <= Position)
            homologue = t.Homologue;
    return homologue;
}

// Clips the stretches to the interval, the first being extended back to Debut. With 'a' from 0 and
// 'b' from 50, the interval 20 to 80 gives 20–50 'a' and 50–80 'b'; from 60 to 80 the first comes
// out reversed and is dropped.
std::vector<EtendueParentale> Etendues(const std::vector<TronconParental> &Origines, Real Debut, Real Fin)
{
    std::vector<EtendueParentale> etendues;
    for (std::size_t i = 0; i < Origines.size(); ++i) {
        const Real debut = i == 0 ? Debut : std::max(Debut, Origines[i].Debut);
        const Real fin = i + 1 < Origines.size() ? std::min(Fin, Origines[i + 1].Debut) : Fin;
        if (fin > debut)
            etendues.push_back({debut, fin, Origines[i].Homologue});
    }
    return etendues;
}

} // namespace caryo
