#include "biology/iscn/iscn_karyotype.h"

#include "biology/chromosome.h"
#include "biology/iscn/iscn_builder.h"
#include "biology/iscn/iscn_parser.h"
#include "biology/iscn/iscn_writer.h"
#include "biology/karyotype.h"
#include "biology/naming.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace caryo::iscn {

namespace {

// Unknown material is drawn plain.
constexpr TColor32 CouleurInconnue = 0xFFFFFFFF;

// One band of the rearranged chromosome, top to bottom, with the part it goes in.
struct Morceau
{
    const TBandeChrom *Bande = nullptr; // none: unknown material
    const TChromosome *Source = nullptr;
    TBrasChrom BrasSource = bcLong;
    Real Debut = 0; // the part kept, along the band's own length
    Real Fin = 0;
    TBrasChrom Partie = bcLong;
};

// The digits that rank a band k-th from the centromere among n in its part: digits 1 to 9 only, on as many
// places as the part needs, so that the codes grow with the rank, read back as written and are never empty.
void ChiffresDuRang(std::size_t k, std::size_t n, TBandeChrom &b)
{
    const int niveaux = n <= 9 ? 1 : n <= 81 ? 2 : n <= 729 ? 3 : 4;
    k = std::min<std::size_t>(k, 9 * 9 * 9 * 9 - 1);
    std::array<std::uint8_t, 4> chiffres{};
    for (int i = niveaux - 1; i >= 0; --i) {
        chiffres[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(1 + k % 9);
        k /= 9;
    }
    b.Numero1 = chiffres[0];
    b.Numero2 = chiffres[1];
    b.SousBande1 = chiffres[2];
    b.SousBande2 = chiffres[3];
}

// The segment starts at its chromosome's own top, read downwards: a normal short arm's top.
bool HautNormal(const SegmentIscn &s)
{
    if (!s.Chromosome || s.Inverse || s.CoupeesHaut > 0 || s.Debut.Indice != 0 ||
        s.Chromosome->ListeStructures.empty())
        return false;
    const TStructureChromosome &st = *s.Chromosome->ListeStructures.front();
    for (TBrasChrom b : TousLesBras)
        if (b < s.Debut.Bras && !st.ListeBandes[b].empty())
            return false;
    return true;
}

// Where the centromere lies among a segment's bands as read: how many come above it.
std::size_t PlaceCentromere(const SegmentIscn &s, const std::vector<BandeGardee> &g)
{
    if (!s.Chromosome)
        return g.size(); // a marker's, between its halves
    // Read downwards the short-arm side comes first, read upwards the long arm.
    const auto it = std::find_if(g.begin(), g.end(), [&s](const BandeGardee &b) {
        return s.Inverse ? b.Bras != bcLong : b.Bras == bcLong;
    });
    return static_cast<std::size_t>(it - g.begin());
}

std::string Adresse(const Morceau &m)
{
    if (!m.Bande)
        return "?";
    return m.Source->Nom + (m.BrasSource == bcLong ? 'q' : 'p') + NomBandeIscn(*m.Bande);
}

TBandeChrom Bande(const Morceau &m, const std::string &nomChromosome)
{
    TBandeChrom b;
    if (m.Bande) {
        b = *m.Bande;
        // A band cut by a break keeps the matching part of its base pairs.
        const Real longueur = m.Bande->Fin - m.Bande->Debut;
        if (longueur > 0 && (m.Debut > 0 || m.Fin < longueur) && m.Bande->FinPB > m.Bande->DebutPB) {
            const Real paires = static_cast<Real>(m.Bande->FinPB - m.Bande->DebutPB);
            b.DebutPB =
                m.Bande->DebutPB + static_cast<std::uint32_t>(std::lround(paires * m.Debut / longueur));
            b.FinPB = m.Bande->DebutPB + static_cast<std::uint32_t>(std::lround(paires * m.Fin / longueur));
        }
    } else {
        b.Couleur = CouleurInconnue;
    }
    b.NomChrom = nomChromosome;
    b.Bras = m.Partie;
    b.Libelle = Adresse(m);
    return b;
}

void RemplitStructure(TChromosome &ch, const ChromosomeConstruit &c, TUniteChrom unite)
{
    std::vector<Morceau> morceaux;
    std::vector<std::size_t> debutSegment; // the first band of each segment
    std::vector<std::size_t> centromeres;  // how many bands lie above each
    for (std::size_t k = 0; k < c.Segments.size(); ++k) {
        const SegmentIscn &s = c.Segments[k];
        const std::vector<BandeGardee> g = BandesGardees(s);
        debutSegment.push_back(morceaux.size());
        if (std::find(c.SegmentsCentromere.begin(), c.SegmentsCentromere.end(), k) !=
            c.SegmentsCentromere.end())
            centromeres.push_back(morceaux.size() + PlaceCentromere(s, g));
        for (const BandeGardee &b : g)
            morceaux.push_back({b.Bande, s.Chromosome, b.Bras, b.Debut, b.Fin});
    }
    // The first centromere listed gives the pair: the arms are around it.
    if (!c.SegmentsCentromere.empty()) {
        const std::size_t cen = centromeres.front();
        std::size_t i = 0;
        // A satellite and stalk stay at the top of a normal short arm's top.
        if (!c.Segments.empty() && HautNormal(c.Segments.front())) {
            for (TBrasChrom partie : {bcSat, bcStalk})
                for (;
                     i < cen && i < morceaux.size() && morceaux[i].Bande && morceaux[i].BrasSource == partie;
                     ++i)
                    morceaux[i].Partie = partie;
        }
        for (; i < morceaux.size(); ++i)
            morceaux[i].Partie = i < cen ? bcCourt : bcLong;
    }

    // Positions from the top, the distance to each band's top.
    std::vector<Real> haut(morceaux.size() + 1, 0);
    for (std::size_t i = 0; i < morceaux.size(); ++i)
        haut[i + 1] = haut[i] + (morceaux[i].Fin - morceaux[i].Debut);

    TStructureChromosome &st = *ch.NouvelleStructure();
    st.Nom = ch.Nom;
    st.TypeMesure = unite;
    for (std::size_t i = 0; i < morceaux.size(); ++i) {
        TBandeChrom b = Bande(morceaux[i], ch.Nom);
        b.Debut = haut[i];
        b.Fin = haut[i + 1];
        st.TaillesBras[b.Bras] += b.Fin - b.Debut;
        st.TaillesBrasPB[b.Bras] += b.FinPB >= b.DebutPB ? b.FinPB - b.DebutPB : 0;
        st.AjouteBande(b.Bras, b);
    }
    st.Taille = haut.back();
    // The drawing orders the long arm by growing code, the other parts by falling code from their top.
    for (TBrasChrom partie : TousLesBras) {
        std::vector<TBandeChrom> &bandes = st.ListeBandes[partie];
        for (std::size_t i = 0; i < bandes.size(); ++i)
            ChiffresDuRang(partie == bcLong ? i : bandes.size() - 1 - i, bandes.size(), bandes[i]);
    }
    for (std::size_t k : c.Jonctions)
        if (k < debutSegment.size())
            st.Jonctions.push_back(haut[debutSegment[k]]);
    for (std::size_t j = 1; j < centromeres.size(); ++j)
        st.AutresCentromeres.push_back(haut[centromeres[j]]);
    st.Anneau = c.Anneau;
}

TUniteChrom UniteDeLEspece(const TCaryotype &Espece)
{
    for (const TChromosome *c : Espece.ListeChromosomes)
        if (c && !c->ListeStructures.empty())
            return c->ListeStructures.front()->TypeMesure;
    return ucCM0;
}

// The change as a normalised formula writes it, without the "+" of an extra chromosome.
std::string TexteAnomalie(const Remaniement &r)
{
    Remaniement sans = r;
    sans.Ajoute = false;
    return EcritRemaniement(sans);
}

LigneDeFormule Ligne(const LigneCellulaire &ecrite, const LigneConstruite &construite,
                     const TCaryotype &Espece)
{
    LigneDeFormule l;
    l.Cellules = construite.Cellules;
    auto k = std::make_unique<TCaryotype>();
    k->Espece = Espece.Espece;
    k->EspeceDiploide = Espece.EspeceDiploide;
    k->TypeDetSexe = Espece.TypeDetSexe;
    k->ChromSexDet = Espece.ChromSexDet;
    const TUniteChrom unite = UniteDeLEspece(Espece);
    for (const ChromosomeConstruit &c : construite.Chromosomes) {
        if (!c.Anormal) {
            const auto it =
                std::find(Espece.ListeChromosomes.begin(), Espece.ListeChromosomes.end(), c.Paire);
            if (it != Espece.ListeChromosomes.end())
                k->ListeChromosomes.push_back(*it);
            continue;
        }
        auto ch = std::make_unique<TChromosome>();
        ch->Nom = c.Nom;
        ch->Numero = c.Paire ? c.Paire->Numero : 0;
        ch->Espece = Espece.Espece;
        if (c.Changement < ecrite.Remaniements.size())
            ch->Anomalie = TexteAnomalie(ecrite.Remaniements[c.Changement]);
        RemplitStructure(*ch, c, unite);
        k->ListeChromosomes.push_back(ch.get());
        l.Chromosomes.push_back(std::move(ch));
    }
    // The builder lists each pair's normal copies before the rearranged chromosome taking a copy's place.
    k->Homologues = HomologuesDansLOrdre(k->ListeChromosomes);
    Formule seule;
    seule.Lignes = {ecrite};
    const std::string texte = EcritFormule(seule);
    seule.Lignes.front().Cellules.reset();
    k->FormuleChrom = EcritFormule(seule);
    k->NomCourt = texte;
    k->Nom = "Caryotype " + DApostropheEspece(k->Espece, k->Sexe()) + " : " + texte;
    l.Caryotype = std::move(k);
    return l;
}

} // namespace

CaryotypesFormule CaryotypesDeFormule(std::string_view Texte, const TCaryotype &Espece)
{
    CaryotypesFormule r;
    const AnalyseIscn a = AnalyseFormule(Texte);
    if (!a.Valide()) {
        r.Erreur = a.Erreur;
        return r;
    }
    r.Normalisee = EcritFormule(a.Formule);
    const CaryotypeConstruit k = ConstruitCaryotype(a.Formule, Espece);
    if (!k.Valide()) {
        r.Erreur = k.Erreur;
        return r;
    }
    for (std::size_t i = 0; i < k.Lignes.size() && i < a.Formule.Lignes.size(); ++i)
        r.Lignes.push_back(Ligne(a.Formule.Lignes[i], k.Lignes[i], Espece));
    return r;
}

} // namespace caryo::iscn
