/*
 * Turns a chromosome's arms and bands into coloured polygons and paints them with the name and the
 * parental mark. AssurePolygones() compares a fingerprint of the inputs and has
 * ConstruitPolygones() rebuild when it differs. The construction goes from top to bottom,
 * AjouteBande() passing Y2_, Reliquat_ and Extr_ from one band to the next, so bands must come in
 * order. EvalueFixeTaille() measures the polygons and sets the centre a turned drawing needs, so
 * it must run before Dessines() paints one. Dessines() keeps the pixels of its last plain painting
 * and copies them when the same is asked again.
 */
#include "drawing/chromosome_ideogram.h"
#include "drawing/colours.h"

#include "biology/chromosome.h"
#include "biology/naming.h"
#include "drawing/bitmap32.h"
#include "drawing/parental_marks.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace caryo {

namespace {

// Gives each field its own decimal place, so that 2, 1, 3, 0 becomes 2130. This holds while the
// last three fields are below 10; ClasseBandes() has a separate path for equal keys.
std::int32_t CleBande(const TBandeChrom &b)
{
    return b.Numero1 * 1000 + b.Numero2 * 100 + b.SousBande1 * 10 + b.SousBande2;
}

} // namespace

// One part of the chromosome: its horizontal span, its extent and its two rounded zones.
struct TSchChromosome::Partie
{
    TBrasChrom Bras;
    bool AvecSatellite;
    // XG and XD are the left and right sides. The part runs from YSH down to YBB, rounded from YSH
    // to YBH and from YSB to YBB, with straight sides between.
    Real XG, XD, YSH, YBH, YSB, YBB;
    // A piece of an arm cut at another centromere: that end is narrowed as at the centromere.
    bool CentromereHaut = false;
    bool CentromereBas = false;

    // Gives the shape for a band at the top of the part. With two chromatids the variant is that
    // of the left one, which is mirrored later. A cut at another centromere goes before the arm's
    // own end, and a stalk keeps the shape it is given.
    TExtremite Haut(bool deux, TExtremite actuelle) const
    {
        if (CentromereHaut)
            return deux ? teInfCentroDCG : teInfCentro;
        switch (Bras) {
        case bcSat:
            return teHaut;
        case bcCourt:
            return AvecSatellite ? teInfCS : teHaut;
        case bcLong:
            return deux ? teInfCentroDCG : teInfCentro;
        case bcStalk:
            break;
        }
        return actuelle;
    }
    TExtremite Bas(bool deux, TExtremite actuelle) const
    {
        if (CentromereBas)
            return deux ? teSupCentroDCG : teSupCentro;
        switch (Bras) {
        case bcSat:
            return teSupCS;
        case bcCourt:
            return deux ? teSupCentroDCG : teSupCentro;
        case bcLong:
            return teBas;
        case bcStalk:
            break;
        }
        return actuelle;
    }
    // Gives the shape for a band that reaches from the top rounded zone into the bottom one, so
    // both ends count.
    TExtremite Entier(bool deux, TExtremite actuelle) const
    {
        if (CentromereHaut || CentromereBas) {
            // A short arm ends at the centromere below, a long arm starts at it above.
            const bool centromereEnHaut = CentromereHaut || Bras == bcLong;
            // A long arm cut below is narrowed at both ends: above because it is a long arm, below
            // by CentromereBas. It then takes the shape between two centromeres.
            const bool centromereEnBas = CentromereBas || Bras == bcCourt;
            if (centromereEnHaut && centromereEnBas)
                return deux ? teEntreCentromeresG : teEntreCentromeres;
            if (centromereEnBas)
                return deux ? teBrasCG : teBrasC;
            return deux ? teBrasLG : teBrasL;
        }
        switch (Bras) {
        case bcSat:
            return teSat;
        case bcCourt:
            return deux ? teBrasCG : teBrasC;
        case bcLong:
            return deux ? teBrasLG : teBrasL;
        case bcStalk:
            break;
        }
        return actuelle;
    }
};

TSchChromosome::TSchChromosome()
{
    FLargeur = 15;
    FHauteur = 200;
    SetLargeurChromatide(15);
    Position = {0, 0};
    Sorte = sdSchChromosome;
}

// The pointer is kept and read again at each check of the polygons, so the structure has to live
// as long as this object is measured or painted.
std::unique_ptr<TSchChromosome> TSchChromosome::CreeAvec(TStructureChromosome *MaStructure)
{
    auto sch = std::make_unique<TSchChromosome>();
    sch->Structure = MaStructure;
    return sch;
}

void TSchChromosome::Assign(const TSchChromosome &Modele)
{
    if (&Modele == this)
        return;
    FLargeur = Modele.FLargeur;
    FHauteur = Modele.FHauteur;
    FRotation = Modele.FRotation;
    Nom = Modele.Nom;
    Position = Modele.Position;
    FonteTitre = Modele.FonteTitre;
    FonteMini = Modele.FonteMini;
    FLargeurChromatide = Modele.FLargeurChromatide;
    FDeuxChromatides = Modele.FDeuxChromatides;
    FAfficheNomBandes = Modele.FAfficheNomBandes;
    FAfficheNom = Modele.FAfficheNom;
    FNomCache = Modele.FNomCache;
    FHomologue = Modele.FHomologue;
    Chromosome = Modele.Chromosome;
    Structure = Modele.Structure;
    Echelle = Modele.Echelle;
    LesCouleurs = Modele.LesCouleurs;
    LesPolygones.clear();
    for (const TPolygon32 &p : Modele.LesPolygones)
        LesPolygones.push_back(CopiePolygone(p));
    LesContours = Modele.LesContours;
    // The fingerprint goes with the polygons, so the copy finds them current and rebuilds nothing
    // while the inputs stay the same. The kept pixels are not taken over, nor is the centre of
    // rotation, which EvalueFixeTaille() sets.
    construits_ = Modele.construits_;
    Sorte = sdSchChromosome;
    MenuPopup = Modele.MenuPopup;
}

std::unique_ptr<TObjKyx> TSchChromosome::Copie() const
{
    auto copie = CreeAvec(Structure);
    copie->Assign(*this);
    return copie;
}

// Only records the width and notifies. The width is part of the fingerprint, so the next
// AssurePolygones() rebuilds the polygons.
void TSchChromosome::SetLargeurChromatide(std::int32_t Value)
{
    if (Value == FLargeurChromatide)
        return;
    FLargeurChromatide = Value;
    NotifieChangement();
}

void TSchChromosome::SetRotation(std::int32_t Value)
{
    if (Value == FRotation)
        return;
    FRotation = Value;
    NotifieChangement();
}

void TSchChromosome::SetNomCache(bool Value)
{
    if (Value == FNomCache)
        return;
    FNomCache = Value;
    NotifieChangement();
}

void TSchChromosome::SetHomologue(char Value)
{
    // An unknown value becomes 0, which means no mark. The comparison comes after this, so going
    // from one unknown value to another notifies nobody.
    const char homologue = HomologueConnu(Value) ? Value : 0;
    if (homologue == FHomologue)
        return;
    FHomologue = homologue;
    NotifieChangement();
}

void TSchChromosome::SetDeuxChromatides(bool Value)
{
    if (Value == FDeuxChromatides)
        return;
    FDeuxChromatides = Value;
    // The polygons are rebuilt before the notification, so that whoever reacts to it finds them up
    // to date.
    AssurePolygones();
    NotifieChangement();
}

void TSchChromosome::SetLargeur(std::int32_t Value)
{
    const Real texte = TailleTexte();
    // Value is the width of the whole drawing: the band names' room comes off first, then 3 for
    // two chromatids, which share the rest. Without names, 43 gives two chromatids of 20 or a
    // single one of 43.
    const std::int32_t w = FDeuxChromatides ? rnd((Value - texte - 3) / 2) : Value - rnd(texte);
    if (FAfficheNomBandes) {
        // A request that leaves 9 or less beside the names is ignored and the old width stays.
        if (Value - texte <= 9)
            return;
        FLargeur = static_cast<float>(Value);
        SetLargeurChromatide(w);
        return;
    }
    if (Value <= 9 || Value == FLargeurChromatide)
        return;
    FLargeur = static_cast<float>(Value);
    SetLargeurChromatide(w);
    if (!Updating) {
        BeginUpdate();
        AssurePolygones();
        EndUpdate();
    }
}

// Only stores the value, and ignores 10 or less. The bands' height comes from Echelle, and
// EvalueFixeTaille() overwrites this one as soon as there is something to draw.
void TSchChromosome::SetHauteur(std::int32_t Value)
{
    if (Value > 10)
        FHauteur = static_cast<float>(Value);
}

// The colours and polygons go together by index, so they are emptied together. Emptying
// construits_ makes the next AssurePolygones() rebuild.
void TSchChromosome::RazPolygones()
{
    LesCouleurs.clear();
    LesPolygones.clear();
    LesContours.clear();
    construits_ = {};
}

TColor32 TSchChromosome::CouleurContour(std::size_t Indice) const
{
    // LesContours is filled only when there is a parental ribbon; without an entry, a polygon is
    // outlined in black.
    return Indice < LesContours.size() ? LesContours[Indice] : Noir;
}

// Bands of one colour share one polygon, and a new colour adds a polygon at the same index as its
// colour. The fingerprint is dropped because the caller is about to change the polygon;
// ConstruitPolygones() sets it again when it is done.
std::int32_t TSchChromosome::IndiceCouleur(TColor32 LaCouleur)
{
    construits_ = {};
    const auto it = std::find(LesCouleurs.begin(), LesCouleurs.end(), LaCouleur);
    if (it != LesCouleurs.end())
        return static_cast<std::int32_t>(it - LesCouleurs.begin());
    LesCouleurs.push_back(LaCouleur);
    LesPolygones.emplace_back();
    return static_cast<std::int32_t>(LesCouleurs.size() - 1);
}

Real TSchChromosome::TailleTexte() const
{
    if (!FAfficheNomBandes || !Structure)
        return 0;
    Real plusGrande = 0;
    // The stalk is left out, so names of its bands would not widen the drawing.
    for (TBrasChrom bras : {bcSat, bcCourt, bcLong})
        for (const TBandeChrom &b : Structure->ListeBandes[bras])
            plusGrande = std::max<Real>(plusGrande, LongueurTexte(NomBande(b), FonteMini));
    return plusGrande;
}

void TSchChromosome::ClasseBandes(bool Croissant, std::vector<TBandeChrom> &ListeBandes)
{
    // With distinct keys the exchange sort gives the sorted order; only equal keys need the exchanges
    // themselves, whose order depends on every comparison.
    std::vector<std::int32_t> cles(ListeBandes.size());
    std::transform(ListeBandes.begin(), ListeBandes.end(), cles.begin(), CleBande);
    std::sort(cles.begin(), cles.end());
    if (std::adjacent_find(cles.begin(), cles.end()) == cles.end()) {
        if (Croissant)
            std::sort(ListeBandes.begin(), ListeBandes.end(),
                      [](const TBandeChrom &a, const TBandeChrom &b) { return CleBande(a) < CleBande(b); });
        else
            std::sort(ListeBandes.begin(), ListeBandes.end(),
                      [](const TBandeChrom &a, const TBandeChrom &b) { return CleBande(a) > CleBande(b); });
        return;
    }
    const std::size_t n = ListeBandes.size();
    // For equal keys the test is false == Croissant: they are exchanged in descending order and
    // left alone in ascending order.
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if ((CleBande(ListeBandes[i]) > CleBande(ListeBandes[j])) == Croissant)
                std::swap(ListeBandes[i], ListeBandes[j]);
}

// Whatever ConstruitPolygones() reads from the structure has to be mixed in here: a value left out
// could change without the polygons being rebuilt. Without a structure the fingerprint stays 0.
TSchChromosome::Construction TSchChromosome::CetteConstruction() const
{
    Construction c{Structure, Echelle, FLargeurChromatide, FDeuxChromatides, 0};
    if (!Structure)
        return c;
    // Every value the construction reads, each widened to 64 bits and mixed in.
    std::uint64_t h = 14695981039346656037ull;
    const auto ajoute = [&h](auto valeur) {
        // Starting from zero keeps the bytes above a narrower value at 0, so that equal values mix
        // in equally.
        std::uint64_t v = 0;
        static_assert(sizeof valeur <= sizeof v);
        std::memcpy(&v, &valeur, sizeof valeur);
        h = (h ^ v) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    };
    for (TBrasChrom bras : TousLesBras) {
        ajoute(Structure->TaillesBras[bras]);
        // The count goes in before the items, so that a band moving from the end of one arm's list
        // to the start of the next changes the fingerprint.
        ajoute(Structure->ListeBandes[bras].size());
        for (const TBandeChrom &b : Structure->ListeBandes[bras]) {
            ajoute(CleBande(b));
            ajoute(b.Couleur);
            ajoute(b.Debut);
            ajoute(b.Fin);
        }
    }
    ajoute(Structure->Jonctions.size());
    for (Real j : Structure->Jonctions)
        ajoute(j);
    ajoute(Structure->AutresCentromeres.size());
    for (Real c2 : Structure->AutresCentromeres)
        ajoute(c2);
    ajoute(Structure->Anneau);
    ajoute(Structure->Origines.size());
    for (const TronconParental &t : Structure->Origines) {
        ajoute(t.Debut);
        ajoute(t.Homologue);
    }
    c.Empreinte = h;
    return c;
}

// Without a structure nothing counts as current, and ConstruitPolygones() is called each time; it
// then clears the lists, prepares the corners and returns.
void TSchChromosome::AssurePolygones()
{
    if (construits_.Structure && construits_ == CetteConstruction())
        return;
    ConstruitPolygones();
}

// Lays one chromatid between x = 0 and w, with y = 0 at the top of the structure, then mirrors it
// if there are two. The centromere squares, the joins and the parental ribbon follow, and a last
// shift brings the joins' left ends to x = 0.
void TSchChromosome::ConstruitPolygones()
{
    const Real w = FLargeurChromatide;
    // The rounded zones grow with the chromatid: for w = 15 the ends are 7.5 by 5, the centromere
    // 7.5 by 6 and the satellite's constriction 5 by 3.75.
    Real dxSo = w / 2, dySo = w / 3, dxCe = w / 2, dyCe = w / 2.5, dxCs = w / 3, dyCs = w / 4;
    RazPolygones();
    InitialiseArrondis(LesCoinsArrondis, dxSo, dySo, dxCe, dyCe, dxCs, dyCs);
    const auto entre = [this](TExtremite Haut, TExtremite Bas) {
        return TCornersInd{LesCoinsArrondis[Haut][crTopLeft], LesCoinsArrondis[Haut][crTopRight],
                           LesCoinsArrondis[Bas][crBottomRight], LesCoinsArrondis[Bas][crBottomLeft]};
    };
    // A piece between two centromeres takes its upper corners from the shape below a centromere
    // and its lower ones from the shape above one. The first entry is for a single chromatid, the
    // second for two; Coins() picks between them.
    LesCoinsEntreCentromeres = {entre(teInfCentro, teSupCentro), entre(teInfCentroDCG, teSupCentroDCG)};
    Reliquat_ = 0;
    if (!Structure)
        return;
    // A ring is built wholly by ConstruitAnneau(): the arms, the mirroring and the additions below
    // are for straight chromosomes.
    if (Structure->Anneau) {
        ConstruitAnneau();
        construits_ = CetteConstruction();
        return;
    }
    const auto &tailles = Structure->TaillesBras;
    const bool avecSatellite = tailles[bcSat] > 0;
    Real ybb = 0;
    for (TBrasChrom bras : TousLesBras) {
        // Written this way round, the test also skips an undefined size, which would let <= 0 pass
        // as false.
        if (!(tailles[bras] > 0))
            continue;
        Partie p{bras, avecSatellite, 0, w, 0, 0, 0, 0};
        p.YSH = ybb;
        // Each arm starts exactly where the last one ended, without rounding: at scale 2, sizes 10
        // and 30 give 0 to 20 and 20 to 80.
        ybb = p.YSH + Echelle * tailles[bras];
        p.YBB = ybb;
        Y2_ = p.YSH;
        switch (bras) {
        case bcSat:
            p.YBH = p.YSH + dySo;
            p.YSB = p.YBB - dyCs;
            break;
        case bcStalk:
            p.YBH = p.YSH;
            p.YSB = p.YBB;
            break;
        case bcCourt:
            p.YBH = p.YSH + (avecSatellite ? dyCs : dySo);
            p.YSB = p.YBB - dyCe;
            break;
        case bcLong:
            // With w = 15, a long arm from 100 to 200 has straight sides from 106 to 195.
            p.YBH = p.YSH + dyCe;
            p.YSB = p.YBB - dySo;
            break;
        }
        // This is the structure's own list, not a copy: the sorting below reorders it for every
        // other reader.
        std::vector<TBandeChrom> &bandes = Structure->ListeBandes[bras];
        const std::vector<Real> coupes =
            bras == bcCourt || bras == bcLong ? AutresCentromeresEntre(p.YSH, p.YBB) : std::vector<Real>{};
        if (!coupes.empty() && !bandes.empty()) {
            ClasseBandes(bras == bcLong, bandes);
            AjouteBandesCoupees(p, bandes, coupes, dyCe);
        } else if (bandes.size() >= 2) {
            // Bands are numbered outwards from the centromere, so top to bottom means ascending on
            // the long arm and descending on the others.
            ClasseBandes(bras == bcLong, bandes);
            if (bras == bcSat)
                Extr_ = teHaut;
            else if (bras == bcCourt)
                Extr_ = avecSatellite ? teInfCS : teHaut;
            else if (bras == bcLong)
                Extr_ = teInfCentro;
            for (const TBandeChrom &b : bandes)
                AjouteBande(p, b);
        } else if (bandes.size() == 1) {
            // Either value sends a lone band through the whole-rectangle path of AjouteBande():
            // teSat satisfies its test outright, and a stalk has no rounded zone to cross.
            Extr_ = bras == bcStalk ? teStalk : teSat;
            AjouteBande(p, bandes.front());
        }
    }
    if (FDeuxChromatides && !LesPolygones.empty()) {
        // The axis is the middle of the gap, so the second chromatid runs from w + EspChrom to 2 *
        // w + EspChrom.
        for (TPolygon32 &poly : LesPolygones)
            AjoutePolygoneSymY(poly, static_cast<float>(w + EspChrom / 2));
        // The centromere lies under all that precedes the long arm: sizes 5, 3 and 22 at scale 2
        // put it at 60. The square, EspChrom on a side, is centred there and fills the gap.
        const Real yc = (tailles[bcSat] + tailles[bcStalk] + tailles[bcCourt]) * Echelle;
        TPolygon32 carre;
        carre.Add(FixedPoint(w, yc - EspChrom / 2));
        carre.Add(FixedPoint(w + EspChrom, yc - EspChrom / 2));
        carre.Add(FixedPoint(w + EspChrom, yc + EspChrom / 2));
        carre.Add(FixedPoint(w, yc + EspChrom / 2));
        // The chromatids hold together at every centromere.
        std::vector<Real> autres = AutresCentromeresEntre(Echelle * (tailles[bcSat] + tailles[bcStalk]), yc);
        for (Real y : AutresCentromeresEntre(yc, yc + Echelle * tailles[bcLong]))
            autres.push_back(y);
        for (Real y : autres) {
            carre.NewLine();
            carre.Add(FixedPoint(w, y - EspChrom / 2));
            carre.Add(FixedPoint(w + EspChrom, y - EspChrom / 2));
            carre.Add(FixedPoint(w + EspChrom, y + EspChrom / 2));
            carre.Add(FixedPoint(w, y + EspChrom / 2));
        }
        // The squares are added after the mirroring because they lie on its axis: mirrored, they
        // would be laid twice on the same place.
        LesCouleurs.push_back(Noir);
        LesPolygones.push_back(std::move(carre));
    }
    AjouteJonctions();
    AjouteOrigines();
    // Joins start at a negative x, outside the chromatid. The shift comes last so that bands,
    // joins and ribbon move together.
    if (const Real debord = Debord(); debord > 0)
        for (TPolygon32 &poly : LesPolygones)
            poly.Offset(debord, 0.0);
    construits_ = CetteConstruction(); // after the bands were put in order
}

std::vector<Real> TSchChromosome::AutresCentromeresEntre(Real Haut, Real Bas) const
{
    // Too near an end, a centromere would narrow nothing: a constriction needs room on both sides.
    std::vector<Real> ys;
    for (Real c : Structure->AutresCentromeres) {
        const Real y = Echelle * c;
        if (y > Haut + 1 && y < Bas - 1)
            ys.push_back(y);
    }
    // Callers cut the arm piece by piece downwards, which needs the positions in ascending order
    // whatever their order in the structure.
    std::sort(ys.begin(), ys.end());
    return ys;
}

// Draws an arm narrowed at other centromeres: it is split into pieces at the cuts, each with its
// own rounded zones, and each band goes to the piece or pieces it lies in.
void TSchChromosome::AjouteBandesCoupees(const Partie &P, const std::vector<TBandeChrom> &Bandes,
                                         const std::vector<Real> &Coupes, Real DYCe)
{
    std::vector<Real> bornes{P.YSH};
    bornes.insert(bornes.end(), Coupes.begin(), Coupes.end());
    bornes.push_back(P.YBB);
    // An arm from 0 to 100 cut at 40 has the bounds 0, 40 and 100: piece 0 runs to 40 and is
    // narrowed below, piece 1 starts there and is narrowed above. The arm's own two ends keep the
    // zones of P.
    const auto morceau = [&](std::size_t i) {
        Partie m = P;
        m.YSH = bornes[i];
        m.YBB = bornes[i + 1];
        m.CentromereHaut = i > 0;
        m.CentromereBas = i + 2 < bornes.size();
        m.YBH = m.CentromereHaut ? m.YSH + DYCe : P.YBH;
        m.YSB = m.CentromereBas ? m.YBB - DYCe : P.YSB;
        return m;
    };
    std::size_t k = 0;
    Partie partie = morceau(0);
    if (P.Bras == bcLong)
        Extr_ = teInfCentro;
    else
        Extr_ = P.AvecSatellite ? teInfCS : teHaut;
    Y2_ = P.YSH;
    Real y = P.YSH; // where the band starts, as its length lays it
    for (const TBandeChrom &bande : Bandes) {
        TBandeChrom reste = bande;
        const Real fin = y + (bande.Fin - bande.Debut) * Echelle;
        // A band crossing a cut gives a piece on each side, both of its colour.
        while (k + 2 < bornes.size() && fin > bornes[k + 1]) {
            // The band's length above the cut, back in the structure's unit: at scale 2, a band
            // starting at 30 with a cut at 40 gives 5. It is 0 when the band starts right at the
            // cut or when two cuts coincide, and no piece is drawn.
            const Real avant = (bornes[k + 1] - y) / Echelle;
            if (avant > 0) {
                TBandeChrom haut = bande;
                haut.Debut = reste.Debut;
                haut.Fin = reste.Debut + avant;
                AjouteBande(partie, haut);
                reste.Debut = haut.Fin;
            }
            partie = morceau(++k);
            // The next piece starts exactly at the cut, even if a sliver too thin to draw was left
            // above it. That sliver is dropped, not lent across the centromere.
            y = Y2_ = bornes[k];
            Reliquat_ = 0;
            Extr_ = FDeuxChromatides ? teInfCentroDCG : teInfCentro;
        }
        AjouteBande(partie, reste);
        y = fin;
    }
}

Real TSchChromosome::Debord() const
{
    return AvecJonctions() ? DebordJonction : 0;
}

bool TSchChromosome::EnAnneau() const
{
    return Structure && Structure->Anneau;
}

bool TSchChromosome::AvecJonctions() const
{
    return Structure && !Structure->Jonctions.empty();
}

void TSchChromosome::AjouteJonctions()
{
    if (!AvecJonctions())
        return;
    const Real w = FLargeurChromatide, e = EpaisseurJonction / 2, d = DebordJonction;
    TPolygon32 traits;
    const auto trait = [&](Real Gauche, Real Droite, Real Y) {
        // A new polygon already has an empty contour, which the first line fills; only the
        // following ones open another.
        if (!traits.DernierContour().empty())
            traits.NewLine();
        traits.Add(FixedPoint(Gauche, Y - e));
        traits.Add(FixedPoint(Droite, Y - e));
        traits.Add(FixedPoint(Droite, Y + e));
        traits.Add(FixedPoint(Gauche, Y + e));
    };
    for (Real j : Structure->Jonctions) {
        const Real y = Echelle * j;
        if (FDeuxChromatides) {
            // Each chromatid crossed, the two lines apart in the gap between them.
            trait(-d, w + EspChrom / 2 - 1, y);
            // This is the mirror image of the first line about the middle of the gap, with 2 units
            // left free between them.
            trait(w + EspChrom / 2 + 1, 2 * w + EspChrom + d, y);
        } else {
            trait(-d, w + d, y);
        }
    }
    // A polygon of its own, over the bands: a black band under a join would cut it out (even-odd).
    LesCouleurs.push_back(Noir);
    LesPolygones.push_back(std::move(traits));
}

bool TSchChromosome::Recombinant() const
{
    return Structure && !Structure->Anneau && !Structure->Origines.empty();
}

// Draws the ribbon that tells which parent each stretch comes from, to the right of the chromatids
// and at the same scale as the bands. Rings have none.
void TSchChromosome::AjouteOrigines()
{
    if (!Recombinant() || !(Echelle > 0))
        return;
    // Arms are counted by the same test as in ConstruitPolygones(), so that the ribbon ends level
    // with the last arm.
    Real longueur = 0;
    for (TBrasChrom bras : TousLesBras)
        if (Structure->TaillesBras[bras] > 0)
            longueur += Structure->TaillesBras[bras];
    const Real w = FLargeurChromatide;
    // The joins' overhang counted here is the one on the right; the one on the left is made up for
    // by the later shift of all the polygons.
    const Real gauche =
        (FDeuxChromatides ? 2 * w + EspChrom : w) + (AvecJonctions() ? DebordJonction : 0) + EcartOrigines;
    // The shapes of one fill and outline in one polygon, in the order they first come: a frame before its
    // rungs.
    std::vector<FormeParentale> formes;
    for (const EtendueParentale &e : Etendues(Structure->Origines, 0, longueur))
        for (FormeParentale &f : BandeParentale(e.Homologue, gauche, Echelle * e.Debut,
                                                gauche + LargeurOrigines, Echelle * e.Fin)) {
            const auto meme = std::find_if(formes.begin(), formes.end(), [&](const FormeParentale &g) {
                return g.Remplissage == f.Remplissage && g.Contour == f.Contour;
            });
            if (meme == formes.end()) {
                formes.push_back(std::move(f));
                continue;
            }
            // A shape with a fill and outline already met adds its contours to the polygon there,
            // each opened by NewLine() so that it does not run on from the previous one.
            for (const TContour &contour : f.Polygone.Contours()) {
                meme->Polygone.NewLine();
                for (const TFixedPoint &p : contour)
                    meme->Polygone.Add(p);
            }
        }
    // The polygons so far have no outline entry. Filling up with black first keeps the ribbon's
    // outlines at the index of their polygons.
    LesContours.resize(LesPolygones.size(), Noir);
    for (FormeParentale &f : formes) {
        LesCouleurs.push_back(f.Remplissage);
        LesPolygones.push_back(std::move(f.Polygone));
        LesContours.push_back(f.Contour);
    }
}

// The shapes between two centromeres are numbered from NombreExtremites on and lie outside the
// main table, so indexing it with them would run past its end.
TCornersInd &TSchChromosome::Coins(TExtremite Extremite)
{
    if (Extremite < NombreExtremites)
        return LesCoinsArrondis[Extremite];
    return LesCoinsEntreCentromeres[Extremite == teEntreCentromeres ? 0 : 1];
}

// Lays a band directly under the last one drawn, from Y2_ down. Only its length counts, not its
// Debut, so a gap between two bands of the list does not show. Extr_ is left holding the shape
// reached, which the next band may start from.
void TSchChromosome::AjouteBande(Partie &P, const TBandeChrom &Bande)
{
    const Real y1 = Y2_;
    const Real longueur = Bande.Fin - Bande.Debut;
    // At scale 0.5, a band of length 1 is half a pixel: it is not drawn and its length is kept. A
    // second one then makes (1 + 1) * 0.5 = 1 pixel and is drawn for both, so the total height is
    // not lost.
    if ((Reliquat_ + longueur) * Echelle < 1) {
        Reliquat_ += longueur; // too thin to draw: lent to the next drawn band
        return;
    }
    const Real y2 = y1 + (Reliquat_ + longueur) * Echelle;
    Y2_ = y2;
    Reliquat_ = 0;
    const bool deux = FDeuxChromatides;
    // The reference holds only until another colour is added, since a new polygon may move the
    // whole vector.
    TPolygon32 &poly = LesPolygones[static_cast<std::size_t>(IndiceCouleur(Bande.Couleur))];
    const auto rect = [](Real l, Real t, Real r, Real b) {
        return TFloatRect{static_cast<float>(l), static_cast<float>(t), static_cast<float>(r),
                          static_cast<float>(b)};
    };

    // The bottom is compared in whole pixels, because a sum of scaled lengths may miss YBB by a
    // rounding error.
    const bool atteintBas = P.YBH <= y1 && y1 <= P.YSB && rnd(y2) == rnd(P.YBB);
    const bool partDuHaut = P.YBH <= y2 && y2 <= P.YSB;
    const bool auMilieu = y1 >= P.YBH && y2 <= P.YSB;
    // True when no rounded zone is cut partway by the band, which is then drawn as a rectangle
    // with the corners of its place.
    const bool plein = Extr_ == teSat || Extr_ == teBrasC || Extr_ == teBrasL || Extr_ == teBrasCG ||
                       Extr_ == teBrasLG || (rnd(y1) == rnd(P.YSH) && partDuHaut) || auMilieu || atteintBas;
    if (plein) {
        // The bottom is tested before the middle: a stalk has no rounded zones, so its lone band
        // meets both tests, and only Bas() leaves it the teStalk shape.
        if (atteintBas)
            Extr_ = P.Bas(deux, Extr_);
        else if (y1 == P.YSH && partDuHaut)
            Extr_ = P.Haut(deux, Extr_);
        else if (auMilieu)
            Extr_ = teMilieu;
        if (P.Bras == bcStalk) {
            // The stalk is a line one unit wide starting at the middle of the chromatid: from 7.5
            // to 8.5 for a width of 15.
            const Real milieu = (P.XG + P.XD) / 2;
            AjouteNouvRoundRect(poly, rect(milieu, y1, milieu + 1, y2), Coins(Extr_));
        } else {
            AjouteNouvRoundRect(poly, rect(P.XG, y1, P.XD, y2), Coins(Extr_));
        }
        return;
    }
    // The band crosses a rounded zone: it is cut out of a larger shaped rectangle.
    if (y2 < P.YBH) {
        // The band ends inside the top zone: the shape is the whole zone, of which only y1 to y2
        // is kept, so successive slices follow one curve.
        Extr_ = P.Haut(deux, Extr_);
        AjouteNouvRoundRectLimite(poly, rect(P.XG, P.YSH, P.XD, P.YBH), y1, y2, Coins(Extr_));
    } else if (P.YSH <= y1 && y1 < P.YBH && y2 > P.YSB) {
        // The band goes from one rounded zone into the other, so it is cut from the shape of the
        // entire part. Extr_ then moves on to the bottom shape for what follows.
        Extr_ = P.Entier(deux, Extr_);
        AjouteNouvRoundRectLimite(poly, rect(P.XG, P.YSH, P.XD, P.YBB), y1, y2, Coins(Extr_));
        Extr_ = P.Bas(deux, Extr_);
    } else if (P.YSH <= y1 && y1 < P.YBH && partDuHaut) {
        if (Extr_ == teInfCentroDCD)
            Extr_ = teInfCentroDCG;
        // The band before, ending inside the top zone, left that zone's shape in Extr_. The
        // rectangle starts at YSH so that the curve goes on from that band, and ends at y2 among
        // the straight sides.
        AjouteNouvRoundRectLimite(poly, rect(P.XG, P.YSH, P.XD, y2), y1, y2, Coins(Extr_));
        Extr_ = teMilieu;
    } else if (y1 > P.YSB) {
        Extr_ = P.Bas(deux, Extr_);
        AjouteNouvRoundRectLimite(poly, rect(P.XG, P.YSB, P.XD, P.YBB), y1, y2, Coins(Extr_));
    } else if (y1 > P.YBH) {
        Extr_ = P.Bas(deux, Extr_);
        // The band starts among the straight sides and stops short of the bottom. The shape still
        // runs to YBB, so that the curve is that of the full zone, and is cut at y2.
        AjouteNouvRoundRectLimite(poly, rect(P.XG, y1, P.XD, P.YBB), y1, y2, Coins(Extr_));
    }
}

const TSchChromosome::MesureNom &TSchChromosome::MesureLeNom()
{
    // The name and font are compared at each call, so changing either needs no notice to this
    // cache.
    if (!mesureNom_.Faite || mesureNom_.Nom != Nom || !(mesureNom_.Fonte == FonteTitre)) {
        // The last measure is the distance from the top of the text to mid-height of its capitals:
        // an ascent of 12 and capitals 8 high give 8.
        const QFontMetricsF mesures(FonteTitre.VersQFont());
        mesureNom_ = {Nom,
                      FonteTitre,
                      HauteurTexte(Nom, FonteTitre),
                      LongueurTexte(Nom, FonteTitre),
                      mesures.ascent() - mesures.capHeight() / 2,
                      true};
    }
    return mesureNom_;
}

TFloatRect TSchChromosome::CadreMarque()
{
    if (!HomologueConnu(FHomologue))
        return {};
    // On whole pixels, so that the mark is the same shape after every name.
    const MesureNom &mesure = MesureLeNom();
    // The 1 here and the 2 below are the offsets at which Dessines() writes the name; they have to
    // change together. Rounding up keeps the mark at least EcartMarque from the name.
    const Real gauche = std::ceil(1 + mesure.Longueur + EcartMarque);
    const Real haut = std::round(2 + mesure.MilieuLettres - DiametreMarque / 2);
    return {static_cast<float>(gauche), static_cast<float>(haut), static_cast<float>(gauche + DiametreMarque),
            static_cast<float>(haut + DiametreMarque)};
}

void TSchChromosome::EvalueFixeTaille(Real &Larg, Real &Haut)
{
    AssurePolygones();
    bool vide = true;
    // The bounds start reversed, so that the first polygon replaces them all. lowest() is needed
    // because min() of a float is the smallest positive value.
    float xMin = std::numeric_limits<float>::max(), yMin = xMin;
    float xMax = std::numeric_limits<float>::lowest(), yMax = xMax;
    for (const TPolygon32 &p : LesPolygones) {
        if (p.SansPoint())
            continue;
        vide = false;
        const TFloatRect r = p.BoundingRect();
        xMin = std::min(xMin, r.Left);
        yMin = std::min(yMin, r.Top);
        xMax = std::max(xMax, r.Right);
        yMax = std::max(yMax, r.Bottom);
    }
    if (vide)
        return; // nothing to draw: the size stays as it was
    if (EnAnneau()) {
        // A ring's box is that of its circles, whose middle it turns about: a narrowing on one side
        // neither shrinks it nor moves the ring when turned.
        const GeometrieAnneau g = Anneau();
        const Real exterieur = g.Rayon + g.Largeur / 2 + Debord();
        xMin = yMin = 0;
        xMax = std::max(xMax, static_cast<float>(g.Centres.back().X + exterieur));
        yMax = std::max(yMax, static_cast<float>(g.Centres.back().Y + exterieur));
    }
    // Painting keeps the construction's origin at the top-left corner: parts without bands above the
    // first drawn band keep their room, so that every band drawn below them stays inside the size.
    Larg = static_cast<Real>(xMax) - std::min(xMin, 0.0f);
    // Bands drawn from y = 20 to 100 give a height of 100, not 80.
    Haut = static_cast<Real>(yMax) - std::min(yMin, 0.0f);
    const MesureNom &mesure = MesureLeNom();
    const Real h = mesure.Hauteur;
    FCentreX = (xMin + xMax) / 2;
    // The centre is that of the polygons as painted at (0, 0), where Dessines() puts them h + 4
    // below the top: with h = 16 and bands from 0 to 200, it is at 120.
    FCentreY = static_cast<float>(h + (static_cast<Real>(yMin) + yMax) / 2 + 3 + 1);
    Larg = 2 + Larg + TailleTexte();
    // The name is written from x = 1 above the bands: a name wider than them widens the drawing.
    Larg = std::max<Real>(Larg, mesure.Longueur + 2);
    // A hidden name hides its mark, which then takes no room: the width would tell the name's length.
    if (!FNomCache && HomologueConnu(FHomologue))
        Larg = std::max<Real>(Larg, CadreMarque().Right + 1);
    if (FAfficheNom)
        Haut = h + 3 + Haut;
    FLargeur = static_cast<float>(Larg);
    FHauteur = static_cast<float>(Haut);
}

// Whatever can change the painted pixels has to be compared here, or an outdated picture would be
// copied. A key without a structure, such as the initial one, matches nothing.
bool TSchChromosome::PixelsPeints::EstLaMeme(const PixelsPeints &Autre) const
{
    return Polygones.Structure && Polygones == Autre.Polygones && Nom == Autre.Nom && Fonte == Autre.Fonte &&
           NomCache == Autre.NomCache && Homologue == Autre.Homologue && Point.X == Autre.Point.X &&
           Point.Y == Autre.Point.Y && Zone == Autre.Zone && Format == Autre.Format && Dpm == Autre.Dpm;
}

// Returns the image under the painter, with the zone to paint in its pixels, only if the result
// can be reproduced by a plain copy; null sends Dessines() to ordinary painting.
QImage *TSchChromosome::ZoneBlanche(QPainter &Peintre, QRect &Zone, QPoint &Origine)
{
    QPaintDevice *device = Peintre.device();
    if (!device || device->devType() != QInternal::Image || !Peintre.hasClipping() ||
        Peintre.opacity() != 1 || Peintre.compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    auto *image = static_cast<QImage *>(device);
    const QTransform vers = Peintre.combinedTransform();
    // A scale, a turn or an offset by part of a pixel would change how shapes fall on the pixels,
    // so only whole-pixel shifts qualify.
    if (image->depth() != 32 || vers.type() > QTransform::TxTranslate || vers.dx() != std::floor(vers.dx()) ||
        vers.dy() != std::floor(vers.dy()))
        return nullptr;
    Origine = QPoint(static_cast<int>(vers.dx()), static_cast<int>(vers.dy()));
    // Pixels outside the cut but inside its bounding box are white before and stay so.
    Zone = Peintre.clipBoundingRect().translated(Origine).toAlignedRect().intersected(image->rect());
    if (Zone.isEmpty())
        return nullptr;
    const QImage &lue = *image; // reading does not detach
    // Smoothed edges blend with the ground, so kept pixels fit only the ground they were painted
    // on: a single pixel that is not opaque white rules the copy out.
    for (int y = Zone.top(); y <= Zone.bottom(); ++y) {
        const auto *ligne = reinterpret_cast<const std::uint32_t *>(lue.constScanLine(y)) + Zone.left();
        if (!std::all_of(ligne, ligne + Zone.width(), [](std::uint32_t p) { return p == 0xFFFFFFFFu; }))
            return nullptr;
    }
    return image;
}

void TSchChromosome::Dessines(TToile &LeBitmap, TFloatPoint AuPoint)
{
    // The canvas's font is borrowed, since the name's height below is measured in it, and given
    // back on both ways out. The update bracket makes the whole painting a single notification.
    const TFonte fonteGardee = LeBitmap.Font;
    LeBitmap.BeginUpdate();
    LeBitmap.Font = FonteTitre;
    AssurePolygones();
    // Plain pixels onto a white zone: the same paint as the last one copies its pixels.
    QRect zone;
    QPoint origine;
    QImage *image = nullptr;
    PixelsPeints cette;
    if (QPainter *p = LeBitmap.Peintre(); p && FRotation == 0 && LeBitmap.Rendu() == TRendu::Pixels)
        image = ZoneBlanche(*p, zone, origine);
    if (image) {
        // The key is taken after AssurePolygones(), so that it describes the current polygons. The
        // zone is noted relative to the painter's origin: the same drawing matches again elsewhere
        // in the image.
        cette = {construits_,
                 Nom,
                 FonteTitre,
                 FNomCache,
                 FHomologue,
                 AuPoint,
                 zone.translated(-origine),
                 image->format(),
                 image->dotsPerMeterX() ^ (image->dotsPerMeterY() << 16),
                 {}};
        if (cette.EstLaMeme(pixelsPeints_)) {
            // ZoneBlanche() accepts only 32-bit images, hence 4 bytes a pixel: a zone 50 wide
            // copies 200 bytes a row. Rows are copied one by one because the two images may differ
            // in row length.
            const qsizetype octets = static_cast<qsizetype>(zone.width()) * 4;
            for (int y = 0; y < zone.height(); ++y)
                std::memcpy(image->scanLine(zone.top() + y) + static_cast<qsizetype>(zone.left()) * 4,
                            pixelsPeints_.Pixels.constScanLine(y), static_cast<std::size_t>(octets));
            // The pixels were written without any canvas operation, so the change has to be
            // reported here.
            LeBitmap.Changed();
            LeBitmap.EndUpdate();
            LeBitmap.Font = fonteGardee;
            return;
        }
    }
    QTransform rotation;
    const bool tourne = FRotation != 0;
    // Qt applies the last step first: the centre is moved to the origin, the drawing turned, and
    // the centre moved back. The centre comes from the last EvalueFixeTaille().
    if (tourne) {
        rotation.translate(FCentreX, FCentreY);
        rotation.rotate(FRotation);
        rotation.translate(-FCentreX, -FCentreY);
    }
    const Real h = LeBitmap.TextHeight(Nom);
    bool dessine = false;
    // The 4 under the name matches the 3 + 1 that EvalueFixeTaille() counts in the centre; the two
    // must stay equal.
    const TFixed dx = Fixed(static_cast<Real>(AuPoint.X)), dy = Fixed(AuPoint.Y + h + 4);
    // Upright, the polygons stay where they were built, so that they keep their paths: the painter moves
    // instead, by the same fixed-point offset the points would have moved by. Turned, the rotation is
    // about the moved points.
    QPainter *peintre = tourne ? nullptr : LeBitmap.Peintre();
    if (peintre) {
        peintre->save();
        peintre->translate(FixedToReal(dx), FixedToReal(dy));
    }
    for (std::size_t i = 0; i < LesPolygones.size(); ++i) {
        if (LesPolygones[i].SansPoint())
            continue;
        // Beyond the screen's pixels (a vector file), each band is a shape of its own.
        const bool parContour = LeBitmap.Rendu() == TRendu::Lisse;
        // Offset() moves the points themselves, so a copy is moved and the built polygon keeps its
        // place for the next painting.
        if (tourne) {
            TPolygon32 copie = LesPolygones[i];
            copie.Offset(dx, dy);
            copie.Dessine(LeBitmap, LesCouleurs[i], CouleurContour(i), &rotation, parContour);
        } else {
            LesPolygones[i].Dessine(LeBitmap, LesCouleurs[i], CouleurContour(i), nullptr, parContour);
        }
        dessine = true;
    }
    if (peintre)
        peintre->restore();
    // The name is written only if some polygon was painted: a chromosome without bands shows no
    // name either.
    if (dessine && !FNomCache)
        LeBitmap.Textout(rnd(AuPoint.X) + 1, rnd(AuPoint.Y) + 2, Nom);
    // The mark stands after the name: with the name hidden (an exercise) its place would tell the name's
    // length, so it goes too.
    if (dessine && !FNomCache && HomologueConnu(FHomologue)) {
        const TFloatRect m = CadreMarque();
        // The frame is relative to the drawing's corner, which is rounded as for the name, so that
        // the space between the two does not vary with AuPoint.
        DessineMarqueHomologue(LeBitmap, FHomologue,
                               {static_cast<float>(rnd(AuPoint.X)) + (m.Left + m.Right) / 2,
                                static_cast<float>(rnd(AuPoint.Y)) + (m.Top + m.Bottom) / 2});
    }
    if (image) {
        // copy() gives the kept picture pixels of its own, which later painting on the image does
        // not touch. Only the last painting is kept.
        cette.Pixels = image->copy(zone);
        pixelsPeints_ = std::move(cette);
    }
    LeBitmap.EndUpdate();
    LeBitmap.Font = fonteGardee;
}

} // namespace caryo
