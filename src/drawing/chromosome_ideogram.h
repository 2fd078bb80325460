#pragma once
// The banded ideogram of one chromosome structure: satellite, stalk, short arm and long arm from top to
// bottom, each band filled with its colour and outlined in black, with rounded telomeres, centromere and
// secondary constriction; one chromatid or two sister chromatids; the chromosome's name above. A rearranged
// chromosome shows where its parts were joined (a black line across, passing its sides) and any second
// centromere (a constriction as the first one); a ring is drawn as a closed ring of its bands. A drawing
// that knows which member of its pair it shows carries that member's mark beside its name; a recombinant
// chromatid (a rod whose structure tells where each stretch comes from) has a stripe along its right side,
// each stretch in its parent's colour and pattern (parental_marks).
#include "biology/band.h"
#include "drawing/drawable.h"
#include "drawing/polygon32.h"
#include "drawing/shape_geometry.h"

#include <QImage>
#include <QRect>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace caryo {

class TChromosome;
class TStructureChromosome;

class TSchChromosome : public TObjKyx
{
public:
    TSchChromosome();
    static std::unique_ptr<TSchChromosome> CreeAvec(TStructureChromosome *MaStructure);

    TChromosome *Chromosome = nullptr;         // not owned
    TStructureChromosome *Structure = nullptr; // not owned
    std::int32_t NumeroStructure = 0;
    Real Echelle = 0; // pixels per unit of the structure's sizes

    // Copies the settings, the references and the polygons (not the rotation centre nor NumeroStructure).
    void Assign(const TSchChromosome &Modele);
    std::unique_ptr<TObjKyx> Copie() const override;

    std::int32_t LargeurChromatide() const { return FLargeurChromatide; }
    bool DeuxChromatides() const { return FDeuxChromatides; }
    std::int32_t Rotation() const { return FRotation; }
    bool AfficheNomBandes() const { return FAfficheNomBandes; }
    bool AfficheNom() const { return FAfficheNom; }
    // A hidden name keeps its room above the bands: hiding it moves nothing (an exercise's worksheet).
    bool NomCache() const { return FNomCache; }
    void SetNomCache(bool Value);
    float CentreX() const { return FCentreX; }
    float CentreY() const { return FCentreY; }
    void SetLargeurChromatide(std::int32_t Value);
    void SetRotation(std::int32_t Value);
    void SetDeuxChromatides(bool Value);
    // Which member of its pair the drawing shows: 'a' the father's, 'b' the mother's, 0 untold (no mark);
    // any other value tells none.
    char Homologue() const { return FHomologue; }
    void SetHomologue(char Value);
    // Where the member's mark stands, as painted at (0, 0): after the name, on the middle of its letters;
    // empty when the drawing tells no member.
    TFloatRect CadreMarque();

    void SetLargeur(std::int32_t Value) override;
    void SetHauteur(std::int32_t Value) override;
    void EvalueFixeTaille(Real &Larg, Real &Haut) override;
    void Dessines(TToile &LeBitmap, TFloatPoint AuPoint) override;
    // "Chromosome 1 : 1p36.33, gneg, 0,0–2,3 Mb": the band under the point, its stain and its extent; a
    // rearranged chromosome names the band by its full address ("Chromosome der(22) : 9q34, …").
    std::string Designe(TFloatPoint Point) override;

    // The structure is a ring, or shows where its parts were joined.
    bool EnAnneau() const;
    bool AvecJonctions() const;
    // A rod whose structure tells where each stretch comes from: it shows them along its side.
    bool Recombinant() const;
    // The ring's place in the construction's coordinates: the centre of each chromatid's ring (one or two,
    // side by side), the radius of the middle circle (whose circumference is the chromosome's length at the
    // scale, RayonMinAnneau chromatid widths at least) and the ring's width, one chromatid.
    struct GeometrieAnneau
    {
        std::vector<TFloatPoint> Centres;
        Real Rayon = 0;
        Real Largeur = 0;
        Real Longueur = 0; // the structure's length, in its unit: a full turn
    };
    GeometrieAnneau Anneau() const;

    // One polygon per fill colour, one contour per band (two with two chromatids).
    void ConstruitPolygones();
    // The same, unless the polygons already stand for the structure's bands, scale and chromatids as they
    // are now: a sheet measures and paints its drawings again and again without any of them changing.
    void AssurePolygones();
    void RazPolygones();
    std::int32_t IndiceCouleur(TColor32 LaCouleur);
    std::int32_t NombreCouleurs() const { return static_cast<std::int32_t>(LesCouleurs.size()); }
    const std::vector<TColor32> &Couleurs() const { return LesCouleurs; }
    const std::vector<TPolygon32> &Polygones() const { return LesPolygones; }
    // The outline of each polygon: black, but for the stripe of a recombinant chromatid's stretches.
    TColor32 CouleurContour(std::size_t Indice) const;
    // Width reserved on the right for band names (0 unless they are shown).
    Real TailleTexte() const;

    // Orders a band list by code, ascending or descending, exactly as an exchange sort would.
    static void ClasseBandes(bool Croissant, std::vector<TBandeChrom> &ListeBandes);

    static constexpr Real EspChrom = 3; // gap between the two chromatids
    // A join is a black line this thick across each chromatid, passing its sides by DebordJonction: wider
    // than a band's border, so that it reads as a join. The bands move right by as much, to leave it room.
    static constexpr Real EpaisseurJonction = 2;
    static constexpr Real DebordJonction = 3;
    static constexpr Real RayonMinAnneau = 1;
    // The stripe of a recombinant chromatid's stretches: this far right of the bands (and of the joins
    // passing them), this wide.
    static constexpr Real EcartOrigines = 2;
    static constexpr Real LargeurOrigines = 5;
    // Between the name and the member's mark.
    static constexpr Real EcartMarque = 3;

private:
    struct Partie; // one part of the chromosome being built
    void AjouteBande(Partie &P, const TBandeChrom &Bande);
    // The bands of an arm cut at other centromeres (pixels from the top): each piece between two cuts is
    // shaped as a part of its own, narrowed at the cuts as at the centromere.
    void AjouteBandesCoupees(const Partie &P, const std::vector<TBandeChrom> &Bandes,
                             const std::vector<Real> &Coupes, Real DYCe);
    std::vector<Real> AutresCentromeresEntre(Real Haut, Real Bas) const;
    void AjouteJonctions();
    void AjouteOrigines();
    // The text Designe gives without the member; Distance, pixels from the top of a rod, of the band named
    // (negative when no band is).
    std::string DesigneBande(TFloatPoint Point, Real &Distance);
    void ConstruitAnneau();
    // How far right the bands stand: the room of the joins passing the left side.
    Real Debord() const;
    // The corners of a band's end: the table's, or those of a piece between two centromeres, which the
    // table has not.
    TCornersInd &Coins(TExtremite Extremite);
    static constexpr TExtremite teEntreCentromeres = static_cast<TExtremite>(NombreExtremites);
    static constexpr TExtremite teEntreCentromeresG = static_cast<TExtremite>(NombreExtremites + 1);

    std::int32_t FLargeurChromatide = 15;
    bool FDeuxChromatides = false;
    bool FAfficheNomBandes = false;
    bool FAfficheNom = true;
    bool FNomCache = false;
    std::int32_t FRotation = 0;
    char FHomologue = 0;
    float FCentreX = 0;
    float FCentreY = 0;
    // What the polygons were built from; Structure null: to be built.
    struct Construction
    {
        const TStructureChromosome *Structure = nullptr;
        Real Echelle = 0;
        std::int32_t LargeurChromatide = 0;
        bool DeuxChromatides = false;
        std::uint64_t Empreinte = 0; // of the sizes and bands, as ConstruitPolygones left them
        bool operator==(const Construction &) const = default;
    };
    Construction CetteConstruction() const;

    std::vector<TColor32> LesCouleurs;
    std::vector<TPolygon32> LesPolygones;
    std::vector<TColor32> LesContours; // by polygon; shorter: black beyond
    Construction construits_;
    // The name's measures in the title font, kept while both stay the same.
    struct MesureNom
    {
        std::string Nom;
        TFonte Fonte;
        Real Hauteur = 0, Longueur = 0;
        Real MilieuLettres = 0; // from the top of the name's line to the middle of its capitals
        bool Faite = false;
    };
    const MesureNom &MesureLeNom();
    MesureNom mesureNom_;
    // The pixels of the last paint onto a white zone of a bitmap, with what decided them: the same paint
    // onto the same white zone copies them instead of painting again.
    struct PixelsPeints
    {
        Construction Polygones;
        std::string Nom;
        TFonte Fonte;
        bool NomCache = false;
        char Homologue = 0;
        TFloatPoint Point{};
        QRect Zone;            // the zone painted, from the painter's origin
        QImage::Format Format; // of the bitmap
        int Dpm = 0;           // the bitmap's dots per metre, which the name's height follows
        QImage Pixels;
        bool EstLaMeme(const PixelsPeints &Autre) const;
    };
    // The zone of the bitmap, in its pixels, a paint at the painter's state can change, when the painter
    // paints plain pixels onto a bitmap, moved by whole pixels, cut to a zone that is all white; else null.
    static QImage *ZoneBlanche(QPainter &Peintre, QRect &Zone, QPoint &Origine);
    PixelsPeints pixelsPeints_;
    TTableArrondis LesCoinsArrondis{};
    std::array<TCornersInd, 2> LesCoinsEntreCentromeres{}; // teEntreCentromeres, teEntreCentromeresG
    // State shared by the bands of one construction.
    Real Y2_ = 0;
    Real Reliquat_ = 0;
    TExtremite Extr_ = teHaut;
};

} // namespace caryo
