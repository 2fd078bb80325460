/*
 * Measures and paints a genetic map: a vertical axis with a tick at each position, names to its
 * right joined by leader lines, a title above, a key and a count below. The data are sorted by
 * position first; EvalueFixeTaille then derives the scale and column widths, which Dessines reads
 * without working them out again, so measuring comes before painting. Each paint chooses the
 * colours anew unless the map keeps its own: plain or rainbow, or taken from a reference map
 * through homologous loci. Taking them from a reference also resets that map's colour list.
 */
#include "drawing/chromosome_map.h"

#include "biology/genetic_map.h"
#include "drawing/bitmap32.h"
#include "drawing/bounded_round.h"
#include "drawing/colours.h"
#include "drawing/ellipse.h"
#include "drawing/homologous_loci.h"
#include "drawing/parental_marks.h"
#include "drawing/shape_geometry.h"

#include <QCoreApplication>
#include <algorithm>
#include <string>

namespace caryo {

namespace {

constexpr TColor32 Rouge = 0xFFFF0000;

// Real maps hold markers a millionth of a centimorgan apart: keeping those apart would ask for a height no
// picture can hold, so the spacing of the closest positions raises the height up to this bound only.
constexpr Real HauteurEcartsMax = 16000;

// "Pp" has both a capital's top and a descender, so it gives the height of a full line whatever
// the real text is. The 6 pixels hold the gap of 4 that Dessines leaves above the lines under the
// axis, and 2 more.
std::int32_t BandeTexte(const TFonte &Fonte)
{
    return rndBorne(HauteurTexte("Pp", Fonte)) + 6;
}

// Three pixels wide, centred on X, so that the axis stands out from the ticks and can be
// recoloured by painting over it with the same call.
void TraitAxe(TToile &Bitmap, int X, int Y1, int Y2, TColor32 Couleur)
{
    for (int dx = -1; dx <= 1; ++dx)
        Bitmap.VertLine(X + dx, Y1, Y2, Couleur);
}

// The key of a recombinant chromatid's map: a line per member, its mark then its words.
std::string TexteCle(char Homologue)
{
    return QCoreApplication::translate("TCarteChromosome", Homologue == 'a' ? "paternel (a)" : "maternel (b)")
        .toStdString();
}

// Height of one key line, fitted to the taller of text and mark. EvalueFixeTaille reserves two of
// these and Dessines moves down by the same amount, so both must go on using this function.
int LigneCle(const TFonte &Fonte)
{
    return std::max(rndBorne(HauteurTexte("Pp", Fonte)), rndBorne(DiametreMarque)) + 2;
}

// The mark, a gap of 3 and the longer of the two texts: the same offsets as Dessines uses when it
// paints the key. Changing one without the other would let the key pass the map's width.
int LargeurCle(const TFonte &Fonte)
{
    return rndBorne(DiametreMarque) + 3 +
           rndBorne(std::max(LongueurTexte(TexteCle('a'), Fonte), LongueurTexte(TexteCle('b'), Fonte))) + 1;
}

} // namespace

TCarteChromosome::TCarteChromosome()
{
    Sorte = sdCarteChromosome;
    FLargeur = 30;
    FHauteur = 400;
    HauteurTitre = BandeTexte(FonteTitre);
    HauteurInfos = HauteurTitre;
    // LgRep pixels on each side of the axis column: with LgRep at 7 the drawing is 15 wide and the
    // axis stands at offset 7, which is how Dessines finds xAxe.
    LargeurDessin = 2 * LgRep + 1;
}

std::unique_ptr<TCarteChromosome> TCarteChromosome::CreeAvec(TDonneesCarte *MesDonnees)
{
    auto carte = std::make_unique<TCarteChromosome>();
    carte->Donnees = MesDonnees;
    if (!MesDonnees)
        return carte;
    carte->Nom = MesDonnees->Nom;
    carte->ClasseGenes();
    if (carte->NbPositions >= 2) {
        const auto &positions = MesDonnees->ListePositions;
        // Three pixels per unit of position, a first height until the map is measured: positions
        // from 10 to 130 give 360. Positions that are too few, or so close that this rounds to 0,
        // get 100 instead.
        carte->HauteurDessin = rndBorne((positions.back() - positions.front()) * 3);
    }
    if (carte->NbPositions < 2 || carte->HauteurDessin == 0)
        carte->HauteurDessin = 100;
    return carte;
}

// Donnees and LaCarteComp are shared with the model, not duplicated. NbPositions, CarteRef and
// ConserverLesCouleurs are not taken over, and CouleursComp is turned off, so the count of matched
// positions is not painted on the receiving map.
void TCarteChromosome::Assign(const TCarteChromosome &Modele)
{
    FLargeur = Modele.FLargeur;
    FHauteur = Modele.FHauteur;
    Nom = Modele.Nom;
    Position = Modele.Position;
    FonteTitre = Modele.FonteTitre;
    FonteMini = Modele.FonteMini;
    Chromosome = Modele.Chromosome;
    LaCarteComp = Modele.LaCarteComp;
    Donnees = Modele.Donnees;
    ListeCouleurs = Modele.ListeCouleurs;
    Echelle = Modele.Echelle;
    AfficherNoms = Modele.AfficherNoms;
    EnCouleur = Modele.EnCouleur;
    ArcEnCiel = Modele.ArcEnCiel;
    CouleurRef = Modele.CouleurRef;
    TailleReduite = Modele.TailleReduite;
    EspG = Modele.EspG;
    LgRep = Modele.LgRep;
    LgTrait = Modele.LgTrait;
    HauteurDessin = Modele.HauteurDessin;
    HauteurTitre = Modele.HauteurTitre;
    HauteurInfos = Modele.HauteurInfos;
    LargeurDessin = Modele.LargeurDessin;
    LargeurLegendeG = Modele.LargeurLegendeG;
    LargeurLegendeD = Modele.LargeurLegendeD;
    Sorte = sdCarteChromosome;
    CouleursComp = false;
}

void TCarteChromosome::ClasseGenes()
{
    if (!Donnees)
        return;
    Donnees->ClasseGenes();
    // A copy of the data's count, which the loops of this class rely on: it has to be refreshed
    // here whenever the loci may have changed. Without data the former count stays.
    NbPositions = Donnees->NbPositions;
}

void TCarteChromosome::CouleursParDefaut()
{
    CouleursComp = false;
    if (!Donnees)
        return;
    if (Donnees->NbPositions == 0)
        ClasseGenes();
    const std::int32_t n = Donnees->NbPositions;
    ListeCouleurs.assign(static_cast<std::size_t>(n), CouleurRef);
    // The hue is i / n, so it stops short of a full turn, where the last colour would be the first
    // again: four positions get 0, 0.25, 0.5 and 0.75.
    if (ArcEnCiel)
        for (std::int32_t i = 0; i < n; ++i)
            ListeCouleurs[static_cast<std::size_t>(i)] = HSLtoRGB(static_cast<float>(i) / n, 1, 0.5f);
}

// For each position, the first of its loci (in order) that has a homologue on the reference decides, and
// among that locus's homologues the first reference position: exactly the first pair met by comparing
// every locus with every reference locus in order, reached through an index of the reference's stems.
std::int32_t TCarteChromosome::AjusterCouleursSur()
{
    // When colours are off or either map lacks its data, the colours already in the list stay as
    // they are and 0 is returned.
    if (!EnCouleur || !LaCarteComp || !Donnees || !LaCarteComp->Donnees)
        return 0;
    CouleursComp = true;
    // The reference's colours must be settled before they are read below; this also sorts its data
    // if that was not done yet.
    LaCarteComp->CouleursParDefaut();
    if (Donnees->NbPositions == 0)
        ClasseGenes();
    NbPositions = Donnees->NbPositions;
    const IndexHomologues index(*LaCarteComp->Donnees);
    const auto &couleursRef = LaCarteComp->ListeCouleurs;
    // Black marks a position without a homologue; Dessines tests for it to leave the axis and the
    // leader line plain.
    ListeCouleurs.assign(static_cast<std::size_t>(NbPositions), Noir);
    const std::vector<IndexHomologues::Occurrence> loci = LociParPosition(*Donnees);
    std::int32_t trouves = 0;
    std::int32_t decidee = -1; // the last position that found its colour
    for (std::size_t j = 0; j < loci.size(); ++j) {
        if (j + AvanceLecture < loci.size())
            __builtin_prefetch(loci[j + AvanceLecture].Locus);
        const std::int32_t i = loci[j].Position;
        // Once a position has its colour its other loci are passed over, so the result counts
        // positions, not loci: three loci at one position, two of them with homologues, add 1.
        // Remembering only the last decided position is enough as long as the loci come grouped by
        // position.
        if (i == decidee)
            continue;
        const std::int32_t k = index.PremierePosition(loci[j].Locus->Nom);
        if (k < 0)
            continue;
        if (static_cast<std::size_t>(k) < couleursRef.size())
            ListeCouleurs[static_cast<std::size_t>(i)] = couleursRef[static_cast<std::size_t>(k)];
        ++trouves;
        decidee = i;
    }
    return trouves;
}

bool TCarteChromosome::AvecOrigines() const
{
    return Donnees && !Donnees->Origines.empty();
}

std::unique_ptr<TObjKyx> TCarteChromosome::Copie() const
{
    auto copie = CreeAvec(Donnees);
    copie->Assign(*this);
    // Assign has turned the comparison off, so without this flag the copy's first paint would
    // replace the colours just copied with the default ones.
    copie->ConserverLesCouleurs = true;
    return copie;
}

// Widening grows the names column so that maps side by side are equally wide; a width that cannot hold
// the columns is refused and the width falls back to the columns themselves.
void TCarteChromosome::SetLargeur(std::int32_t Value)
{
    if (FLargeur == static_cast<float>(Value))
        return;
    const std::int32_t colonnes = LargeurLegendeG + LargeurDessin + LargeurLegendeD;
    if (colonnes < Value) {
        // The names column moves by the change in total width, not by the gap to the columns:
        // going from 120 to 150 adds 30, even if the columns add up to only 100 because the line
        // under the axis had set the width.
        LargeurLegendeD += Value - rndBorne(FLargeur);
        FLargeur = static_cast<float>(Value);
    } else {
        FLargeur = static_cast<float>(colonnes);
    }
}

void TCarteChromosome::SetHauteur(std::int32_t Value)
{
    FHauteur = static_cast<float>(Value < 30 ? 30 : Value);
}

void TCarteChromosome::EvalueFixeTaille(Real &Larg, Real &Haut)
{
    ClasseGenes();
    AfficherNoms = !TailleReduite;
    HauteurTitre = BandeTexte(FonteTitre);
    HauteurInfos = HauteurTitre;
    if (AvecOrigines())
        HauteurInfos += 2 * LigneCle(FonteMini);
    LargeurDessin = 2 * LgRep + 1;

    const std::vector<Real> *positions = Donnees ? &Donnees->ListePositions : nullptr;
    if (positions && positions->size() >= 2)
        Taille = positions->back() - positions->front();
    else if (positions && positions->size() == 1)
        Taille = std::abs(positions->front());
    // Echelle is a height divided by Taille, so a lone position at 0, or several giving no extent,
    // must not leave it null.
    if (Taille == 0)
        Taille = 10;

    if (TailleReduite) {
        if (Haut == 0)
            Haut = 600;
        // Here the height is given and the scale follows: 600 pixels with 20 for the title and 20
        // below leave 560, so an extent of 100 is drawn at 5.6 pixels per unit.
        HauteurDessin = rndBorne(Haut) - HauteurInfos - HauteurTitre;
        Echelle = HauteurDessin / Taille;
        // No names: the legends go back to nothing, whatever a developed size or an earlier widening to
        // the maps' common width left in them, so that every evaluation gives the same width.
        LargeurLegendeG = 0;
        LargeurLegendeD = 0;
        Larg = 3 * LargeurDessin;
    } else {
        const Real hLigne = HauteurTexte("Pp", FonteMini) + 3;
        Real largeurNoms = 0;
        std::size_t nbGenes = 0;
        Real dMini = 1;
        if (Donnees) {
            for (const auto &locus : Donnees->ListeEmplacements)
                largeurNoms = std::max<Real>(largeurNoms, LongueurTexte(locus->Nom, FonteMini));
            nbGenes = Donnees->ListeEmplacements.size();
            if (positions->size() >= 2) {
                // Comparing neighbours is enough because the positions are sorted. With fewer than
                // two positions dMini stays at 1, which keeps the division below defined.
                dMini = (*positions)[1] - (*positions)[0];
                for (std::size_t k = 2; k < positions->size(); ++k)
                    dMini = std::min(dMini, (*positions)[k] - (*positions)[k - 1]);
            }
        }
        LargeurLegendeD = LgTrait + rndBorne(largeurNoms);
        LargeurLegendeG = 0;
        Larg = LargeurLegendeG + LargeurDessin + LargeurLegendeD;
        Haut = static_cast<Real>(nbGenes) * hLigne * 1.5;
        // The height that keeps the closest two positions EspG pixels apart. With EspG at 10, an
        // extent of 100 and a smallest gap of 0.01, that would be 100000, held to 16000; the bound
        // never cuts the height the names need, so names asking for 20000 keep it.
        if (dMini > 0 && EspG * Taille / dMini > Haut)
            Haut = std::max(Haut, std::min(EspG * Taille / dMini, HauteurEcartsMax));
        HauteurDessin = rndBorne(Haut);
        Echelle = HauteurDessin / Taille;
        Haut = HauteurInfos + HauteurTitre + HauteurDessin;
    }

    // The number of matched positions is known only when painting, so the total stands in for it,
    // as it can have no more digits.
    const std::string infos = std::to_string(NbPositions) + "/" + std::to_string(NbPositions) + "/";
    Larg = std::max<Real>(Larg, LongueurTexte(infos, FonteTitre));
    if (AvecOrigines())
        Larg = std::max<Real>(Larg, LargeurCle(FonteMini));
    FLargeur = static_cast<float>(Larg);
    FHauteur = static_cast<float>(Haut);
}

// Returns one centre line per name, top to bottom, in the order of the positions and of the names
// within each. Names start at Y0, follow their positions where there is room, and the last
// position's names are set from the bottom.
std::vector<int> PlaceNoms(const std::vector<int> &YPositions, const std::vector<int> &NomsParPosition,
                           int Y0, int Bas, int H)
{
    std::vector<int> centres;
    long long restants = 0;
    for (int n : NomsParPosition)
        restants += n;
    centres.reserve(static_cast<std::size_t>(restants));
    const std::size_t nb = std::min(YPositions.size(), NomsParPosition.size());
    int yt = Y0; // centre line of the next name
    for (std::size_t i = 0; i < nb; ++i) {
        const int y = YPositions[i];
        const int apres = static_cast<int>(nb - 1 - i);
        if (i == 0) {
            yt = Y0;
        } else if (apres == 0) {
            // Counted back from Bas, whatever line was reached: with Bas 400, H 10 and two names,
            // the centres are 388 and 398.
            yt = static_cast<int>(Bas - H * restants + 3 + H / 2);
        } else {
            yt += 3;
            if (yt + H / 2 < y) {
                // Room for this position's names and those after it, with the gaps of 3 between
                // groups. With Bas 400, H 10, one name here and one at the last position, espNec
                // is 15: a tick at 395 gets its name at 385, leaving the last one its place at
                // 398.
                const long long espNec = (apres - 1) * 3LL + H * restants - H / 2;
                yt = static_cast<int>(std::min<long long>(y, Bas - espNec));
            }
        }
        for (int k = 0; k < NomsParPosition[i]; ++k) {
            centres.push_back(yt);
            --restants;
            yt += H;
        }
    }
    return centres;
}

void TCarteChromosome::Dessines(TToile &LeBitmap, TFloatPoint AuPoint)
{
    ClasseGenes();
    TColor32 couleurTitre = Noir;
    std::int32_t nbTrouves = 0;
    if (!ConserverLesCouleurs) {
        // A reference map is marked by its red title and is not itself compared with another.
        if (CarteRef) {
            couleurTitre = Rouge;
            CouleursComp = false;
        }
        if (CouleursComp)
            nbTrouves = AjusterCouleursSur();
        else
            CouleursParDefaut();
    }

    LeBitmap.BeginUpdate();
    LeBitmap.Font = FonteTitre;
    LeBitmap.Font.Couleur = couleurTitre;
    LeBitmap.Textout(rndBorne(AuPoint.X), rndBorne(AuPoint.Y), Nom);
    if (!Donnees) {
        LeBitmap.EndUpdate();
        return;
    }
    TDonneesCarte &carte = *Donnees;

    const int y0 = HauteurTitre + rndBorne(AuPoint.Y);
    const int bas = y0 + rndBorne((carte.Fin - carte.Debut) * Echelle);
    const int xg = LargeurLegendeG + rndBorne(AuPoint.X);
    const int xAxe = xg + LgRep;
    const int xd = xg + LargeurDessin;
    const int xt = xd + LgTrait;
    // Positions count from Debut, which need not be 0: with Debut 20 and a scale of 3, position 30
    // falls 30 pixels below y0.
    const auto yDe = [&](Real p) { return y0 + rndBorne((p - carte.Debut) * Echelle); };

    int h = 0;
    std::vector<int> centresNoms;
    std::size_t nom = 0;
    if (AfficherNoms) {
        h = rndBorne(HauteurTexte("Pp", FonteMini));
        LeBitmap.Font = FonteMini;
        LeBitmap.Font.Couleur = Noir;
        std::vector<int> yPositions, nombres;
        for (std::int32_t i = 0; i < NbPositions; ++i) {
            yPositions.push_back(yDe(carte.ListePositions[static_cast<std::size_t>(i)]));
            nombres.push_back(
                static_cast<int>(carte.ListeGenesParPosition[static_cast<std::size_t>(i)].size()));
        }
        centresNoms = PlaceNoms(yPositions, nombres, y0, bas, h);
    }

    TraitAxe(LeBitmap, xAxe, y0, bas, Noir);
    // A recombinant chromatid's stretches along the axis: solid for the father's, dashed for the mother's.
    const bool origines = AvecOrigines();
    if (origines)
        for (const EtendueParentale &e : Etendues(carte.Origines, carte.Debut, carte.Fin)) {
            const int y1 = yDe(e.Debut), y2 = yDe(e.Fin);
            if (e.Homologue == 'a')
                TraitAxe(LeBitmap, xAxe, y1, y2, BleuPaternel);
            else if (e.Homologue == 'b')
                for (int y = y1; y <= y2; y += static_cast<int>(PasEchelon))
                    TraitAxe(LeBitmap, xAxe, y, std::min(y + 2, y2), VermillonMaternel);
        }
    int yPrecedent = y0;
    for (std::int32_t i = 0; i < NbPositions; ++i) {
        const Real position = carte.ListePositions[static_cast<std::size_t>(i)];
        const int y = yDe(position);
        const char parent = origines ? HomologueA(carte.Origines, position) : 0;
        TColor32 couleur = static_cast<std::size_t>(i) < ListeCouleurs.size()
                               ? ListeCouleurs[static_cast<std::size_t>(i)]
                               : Noir;
        // A known parent decides the colour of tick, name and leader line, and the axis keeps its
        // stretches. Otherwise a coloured position also colours the axis from the previous
        // position down to itself: ticks at 100 in red, 130 in black and 160 in blue leave the
        // axis black only between 100 and 130.
        if (HomologueConnu(parent))
            couleur = CouleurHomologue(parent);
        else if (couleur != Noir)
            TraitAxe(LeBitmap, xAxe, yPrecedent, y, couleur);
        yPrecedent = y;
        if (carte.EstCentromere(i))
            TraceEllipse(LeBitmap, QPoint(xAxe, y), 6, 6, 2, Transparent, Noir);
        else
            LeBitmap.HorzLine(xg, y, xd, couleur);

        if (!AfficherNoms)
            continue;
        for (const TEmplacementGene *locus : carte.ListeGenesParPosition[static_cast<std::size_t>(i)]) {
            // The centres form one flat list over all positions, so this loop must visit positions
            // and names in the same order as the counts given to PlaceNoms.
            const int yt = centresNoms[nom++];
            LeBitmap.Font.Couleur = HomologueConnu(parent) ? couleur : Noir;
            LeBitmap.Textout(xt, yt - h / 2, locus->Nom);
            LeBitmap.Line(xd + 2, y, xt - 1, yt, couleur);
            // A second line one pixel lower thickens a coloured leader line, since a thin one
            // would show its colour poorly.
            if (couleur != Noir)
                LeBitmap.Line(xd + 2, y + 1, xt - 1, yt + 1, couleur);
            // The member's mark ends the leader line, before the name.
            if (HomologueConnu(parent))
                DessineMarqueHomologue(LeBitmap, parent,
                                       {static_cast<float>(xt) - 2 - static_cast<float>(DiametreMarque) / 2,
                                        static_cast<float>(yt) + 0.5f});
        }
    }

    const std::int32_t centromere = carte.NumCentromere();
    // Painted after the loop, because the axis segment of the next position starts at this height
    // and would otherwise be drawn over the ellipse.
    if (centromere >= 0)
        TraceEllipse(LeBitmap, QPoint(xAxe, yDe(carte.ListePositions[static_cast<std::size_t>(centromere)])),
                     8, 6, 2, Transparent, Noir);

    int yInfos = bas + 4;
    if (origines) {
        LeBitmap.Font = FonteMini;
        LeBitmap.Font.Couleur = Noir;
        const int ligne = LigneCle(FonteMini);
        const int hTexte = rndBorne(LeBitmap.TextHeight("Pp"));
        const int xc = rndBorne(AuPoint.X);
        for (const char homologue : {'a', 'b'}) {
            DessineMarqueHomologue(LeBitmap, homologue,
                                   {static_cast<float>(xc) + static_cast<float>(DiametreMarque) / 2,
                                    static_cast<float>(yInfos + ligne / 2) + 0.5f});
            LeBitmap.Textout(xc + rndBorne(DiametreMarque) + 3, yInfos + (ligne - hTexte) / 2,
                             TexteCle(homologue));
            yInfos += ligne;
        }
    }
    // Stands below the key when there is one, as yInfos has moved down by two key lines, which the
    // measured height includes.
    if (CouleursComp) {
        LeBitmap.Font = FonteTitre;
        LeBitmap.Font.Couleur = Noir;
        LeBitmap.Textout(xg, yInfos, std::to_string(nbTrouves) + "/" + std::to_string(NbPositions));
    }
    LeBitmap.EndUpdate();
}

} // namespace caryo
