// What the drawings name under the pointer: the band of an ideogram, the loci of a genetic map, the
// marks of the world map. Each finds its object by the geometry its painting uses, with the drawing
// painted at (0, 0).
#include "biology/chromosome.h"
#include "biology/french_numbers.h"
#include "biology/genetic_map.h"
#include "biology/naming.h"
#include "drawing/bounded_round.h"
#include "drawing/chromosome_ideogram.h"
#include "drawing/chromosome_map.h"
#include "drawing/geographic_map.h"
#include "drawing/karyotype_maps.h"
#include "drawing/parental_marks.h"
#include "drawing/world_picture.h"

#include <QPointF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace caryo {

namespace {

// The stain of a band in words, from the colour the band tables give each stain.
std::string Coloration(const TBandeChrom &Bande, TBrasChrom Bras)
{
    if (Bras == bcStalk)
        return "stalk";
    const TColor32 rvb = Bande.Couleur & 0xFFFFFF;
    if (rvb == 0x00FF00)
        return "centromère";
    if (rvb == 0x00FFFF)
        return "hétérochromatine (gvar)";
    if (rvb == 0xFFFFFF)
        return "gneg";
    const int rouge = (rvb >> 16) & 0xFF, vert = (rvb >> 8) & 0xFF, bleu = rvb & 0xFF;
    if (rouge != vert || vert != bleu)
        return {};
    if (rouge == 223) // the grey of a gpos band without its density
        return "gpos";
    const int pourcent = static_cast<int>(std::lround((1 - rouge / 255.0) * 100));
    return "gpos " + std::to_string(pourcent) + " %";
}

std::string Etendue(const TBandeChrom &Bande)
{
    if (Bande.FinPB == 0 || Bande.FinPB < Bande.DebutPB)
        return {};
    const Real debut = Bande.DebutPB / 1e6, fin = Bande.FinPB / 1e6;
    // A band shorter than a megabase keeps its size readable.
    const int decimales = fin - debut < 1 ? 2 : 1;
    return NombreFrancais(debut, decimales) + "–" + NombreFrancais(fin, decimales) + " Mb";
}

std::string Unite(TUniteChrom Unite)
{
    switch (Unite) {
    case ucPB:
        return "pb";
    case ucMM:
        return "mm";
    case ucCM0:
    case ucCMc:
        break;
    }
    return "cM";
}

} // namespace

std::string TSchChromosome::Designe(TFloatPoint Point)
{
    Real distance = -1;
    const std::string texte = DesigneBande(Point, distance);
    if (texte.empty())
        return texte;
    // Over a band of a recombinant chromatid, the member its stretch comes from; elsewhere, the drawing's.
    if (distance >= 0 && Echelle > 0 && !Structure->Origines.empty())
        if (const char parent = HomologueA(Structure->Origines, distance / Echelle); HomologueConnu(parent))
            return AvecHomologue(texte, parent, true);
    return AvecHomologue(texte, FHomologue, false);
}

std::string TSchChromosome::DesigneBande(TFloatPoint Point, Real &Distance)
{
    if (!Structure)
        return {};
    const std::string nomChrom = Structure->Nom.empty() ? Nom : Structure->Nom;
    const std::string chromosome = "Chromosome " + nomChrom;
    QPointF p(Point.X, Point.Y);
    if (FRotation != 0) {
        // Painting turns the bands about the centre: the point is turned back.
        QTransform rotation;
        rotation.translate(FCentreX, FCentreY);
        rotation.rotate(FRotation);
        rotation.translate(-FCentreX, -FCentreY);
        p = rotation.inverted().map(p);
    }
    const Real w = FLargeurChromatide;
    const Real x = p.x() - Debord(), y = p.y() - (HauteurTexte(Nom, FonteTitre) + 4);
    // The distance from the top, in pixels of a rod, of the band under the point.
    Real le = 0;
    if (EnAnneau()) {
        // On a ring, the band is found by its angle, clockwise from the top, on the ring nearest the point.
        const GeometrieAnneau g = Anneau();
        const Real xa = p.x(), ya = y;
        const TFloatPoint *centre = nullptr;
        Real ecart = g.Largeur / 2 + 2;
        for (const TFloatPoint &c : g.Centres) {
            const Real e = std::fabs(std::hypot(xa - c.X, ya - c.Y) - g.Rayon);
            if (e <= ecart) {
                ecart = e;
                centre = &c;
            }
        }
        if (!centre || !(g.Longueur > 0))
            return chromosome;
        Real angle = std::atan2(xa - centre->X, centre->Y - ya);
        if (angle < 0)
            angle += 2 * std::numbers::pi;
        le = angle / (2 * std::numbers::pi) * g.Longueur * Echelle;
    } else {
        // A recombinant chromatid's stripe names the band beside it.
        const Real largeur = (FDeuxChromatides ? 2 * w + EspChrom : w) + TailleTexte() +
                             (Recombinant() ? EcartOrigines + LargeurOrigines : 0);
        const Real debord = Debord();
        if (x < -1 - debord || x > largeur + 1 + debord || y < 0)
            return chromosome;
        le = y;
    }

    // The parts and their bands from the top down, as the construction lays them.
    const TChromosome *porteur = Chromosome ? Chromosome : Structure->Chromosome;
    const bool remanie = porteur && !porteur->Anomalie.empty();
    Real haut = 0;
    for (TBrasChrom bras : TousLesBras) {
        const Real taille = Structure->TaillesBras[bras];
        if (!(taille > 0))
            continue;
        const Real bas = haut + Echelle * taille;
        if (le >= bas) {
            haut = bas;
            continue;
        }
        const std::string brasTexte = nomChrom + (bras == bcLong ? "q" : "p");
        Real y1 = haut;
        for (const TBandeChrom &bande : Structure->ListeBandes[bras]) {
            const Real y2 = y1 + (bande.Fin - bande.Debut) * Echelle;
            if (le < y1 || le >= y2) {
                y1 = y2;
                continue;
            }
            // A rearranged chromosome's band comes from anywhere: its full address names it.
            const std::string code = bande.Libelle.empty() ? NomBande(bande) : bande.Libelle;
            std::string texte =
                chromosome + " : " + (remanie && !bande.Libelle.empty() ? bande.Libelle : brasTexte + code);
            for (const std::string &detail : {Coloration(bande, bras), Etendue(bande)})
                if (!detail.empty())
                    texte += ", " + detail;
            Distance = le;
            return texte;
        }
        return remanie ? chromosome : chromosome + " : " + brasTexte;
    }
    return chromosome;
}

std::string TCarteChromosome::Designe(TFloatPoint Point)
{
    if (!Donnees)
        return {};
    TDonneesCarte &carte = *Donnees;
    const int y0 = HauteurTitre;
    const int bas = y0 + rndBorne((carte.Fin - carte.Debut) * Echelle);
    const int xg = LargeurLegendeG, xd = xg + LargeurDessin, xt = xd + LgTrait;
    const auto yDe = [&](Real p) { return y0 + rndBorne((p - carte.Debut) * Echelle); };
    const std::size_t n = std::min({static_cast<std::size_t>(std::max(NbPositions, 0)),
                                    carte.ListePositions.size(), carte.ListeGenesParPosition.size()});
    const auto texte = [&](const std::string &Noms, std::size_t Indice) {
        const int decimales = carte.TypeMesure == ucPB ? 0 : 1;
        const Real position = carte.ListePositions[Indice];
        // On a recombinant chromatid's map, the member the position's stretch comes from.
        return AvecHomologue(Noms + " — " + NombreFrancais(position, decimales) + " " +
                                 Unite(carte.TypeMesure),
                             HomologueA(carte.Origines, position), true);
    };

    if (AfficherNoms && Point.X >= xd + 2) {
        // The name whose line holds the point, placed as painting places them.
        const int h = rndBorne(HauteurTexte("Pp", FonteMini));
        std::vector<int> yPositions, nombres;
        for (std::size_t i = 0; i < n; ++i) {
            yPositions.push_back(yDe(carte.ListePositions[i]));
            nombres.push_back(static_cast<int>(carte.ListeGenesParPosition[i].size()));
        }
        const std::vector<int> centres = PlaceNoms(yPositions, nombres, y0, bas, h);
        std::size_t nom = 0;
        for (std::size_t i = 0; i < n; ++i)
            for (const TEmplacementGene *locus : carte.ListeGenesParPosition[i]) {
                const int yt = centres[nom++];
                if (Point.X >= xt && yt - h / 2 <= Point.Y && Point.Y < yt - h / 2 + h)
                    return texte(locus->Nom, i);
            }
        return {};
    }
    if (Point.X < xg - 3 || Point.X > xd + 3)
        return {};
    // The nearest tick, when the pointer is on it or next to it.
    std::size_t plusPres = n;
    float ecart = 4;
    for (std::size_t i = 0; i < n; ++i) {
        const float e = std::abs(static_cast<float>(yDe(carte.ListePositions[i])) - Point.Y);
        if (e < ecart) {
            ecart = e;
            plusPres = i;
        }
    }
    if (plusPres == n)
        return {};
    std::string noms;
    for (const TEmplacementGene *locus : carte.ListeGenesParPosition[plusPres])
        noms += (noms.empty() ? "" : ", ") + locus->Nom;
    return texte(noms, plusPres);
}

std::string TCarteCaryotype::Designe(TFloatPoint Point)
{
    if (FNombreChromosomes <= 0 || ListeChromosomes.empty())
        return {};
    const std::int32_t lg = ListeChromosomes.front()->GetLargeur();
    const float pas = static_cast<float>(FEspaceChroms + lg);
    const float x = Point.X - static_cast<float>(FMargeGauche);
    if (x < 0 || pas <= 0)
        return {};
    const auto i = static_cast<std::size_t>(x / pas);
    if (i >= ListeChromosomes.size() || i >= static_cast<std::size_t>(FNombreChromosomes))
        return {};
    return ListeChromosomes[i]->Designe(
        {x - static_cast<float>(i) * pas, Point.Y - static_cast<float>(FMargeHaut)});
}

std::string TCarteGeo::Designe(TFloatPoint Point)
{
    if (FLargeur <= 0 || FHauteur <= 0)
        return {};
    FenetreCarteGeo f;
    try {
        const QImage &image = Planisphere();
        f = Fenetre(image.width(), image.height());
    } catch (const ErreurPlanisphere &) {
        return {};
    }
    // A mark too small to aim at is found a pixel or two around it.
    const int portee = std::max(LgSigne, 2);
    std::map<std::string, std::int64_t> nombres;
    for (const TIndividu *individu : MesIndividus) {
        if (!individu || !individu->Espece.Afficher)
            continue;
        const QPoint c = f.CentreMarque(individu->LocalisationGeo, {0, 0});
        if (std::abs(Point.X - c.x()) <= portee && std::abs(Point.Y - c.y()) <= portee)
            nombres[NomEspece(individu->Espece)] += individu->Nombre;
    }
    std::string texte;
    for (const auto &[espece, nombre] : nombres)
        texte += (texte.empty() ? "" : " ; ") + espece + " : " +
                 NombreFrancais(static_cast<Real>(nombre), 0) + (nombre > 1 ? " individus" : " individu");
    return texte;
}

} // namespace caryo
