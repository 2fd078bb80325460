#include "biology/iscn/iscn_builder.h"

#include "biology/chromosome.h"
#include "biology/karyotype.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace caryo::iscn {

namespace {

Real LongueurBande(const TBandeChrom &b)
{
    return std::max<Real>(0, b.Fin - b.Debut);
}

// The bands of a chromosome's first structure as one line from top to bottom: satellite, stalk, short arm,
// long arm. A place on it is a plain index; the centromere lies between Court() - 1 and Court().
class Axe
{
public:
    explicit Axe(const TChromosome &c)
        : s_(c.ListeStructures.empty() ? nullptr : c.ListeStructures.front().get())
    {
        std::size_t n = 0;
        for (TBrasChrom b : TousLesBras) {
            debut_[b] = n;
            n += s_ ? s_->ListeBandes[b].size() : 0;
        }
        total_ = n;
    }

    std::size_t Total() const { return total_; }
    std::size_t Court() const { return debut_[bcLong]; }
    std::size_t Indice(RepereBande r) const { return debut_[r.Bras] + r.Indice; }
    RepereBande Repere(std::size_t i) const
    {
        TBrasChrom bras = bcSat;
        for (TBrasChrom b : TousLesBras)
            if (debut_[b] <= i)
                bras = b;
        return {bras, i - debut_[bras]};
    }
    const TBandeChrom &Bande(std::size_t i) const
    {
        const RepereBande r = Repere(i);
        return s_->ListeBandes[r.Bras][r.Indice];
    }
    Real Longueur() const
    {
        Real l = 0;
        for (std::size_t i = 0; i < total_; ++i)
            l += LongueurBande(Bande(i));
        return l;
    }

private:
    const TStructureChromosome *s_;
    std::array<std::size_t, 4> debut_{};
    std::size_t total_ = 0;
};

// A segment while building: bands [Debut, Fin) of the axis, and how many bands at its axis top and bottom are
// a break's bands shared with the other side. No chromosome: unknown material of Longueur's length.
struct Morceau
{
    const TChromosome *Chromosome = nullptr;
    std::size_t Debut = 0;
    std::size_t Fin = 0;
    bool Inverse = false;
    std::size_t CoupeDebut = 0;
    std::size_t CoupeFin = 0;
    Real Longueur = 0;
};
using Morceaux = std::vector<Morceau>;

// A break on one chromosome: the part above it ends before HautFin, the part below starts at BasDebut. The
// Partagees bands the break was named in are on both sides; at p10 or q10 the break is the centromere itself
// and none are shared.
struct Coupure
{
    std::size_t HautFin = 0;
    std::size_t BasDebut = 0;
    char Bras = 'q';
    std::size_t Partagees = 0;
};

Morceau Tout(const TChromosome &c)
{
    return {&c, 0, Axe(c).Total()};
}

// The part above a break, and the part below it.
Morceau Haut(const TChromosome &c, const Coupure &x)
{
    return {&c, 0, x.HautFin, false, 0, x.Partagees};
}

Morceau Bas(const TChromosome &c, const Coupure &x)
{
    return {&c, x.BasDebut, Axe(c).Total(), false, x.Partagees, 0};
}

Morceau Inconnu(Real longueur)
{
    Morceau m;
    m.Longueur = longueur;
    return m;
}

Morceau Renverse(Morceau m)
{
    m.Inverse = !m.Inverse;
    return m;
}

Morceaux Renverse(const Morceaux &l)
{
    Morceaux r;
    for (auto it = l.rbegin(); it != l.rend(); ++it)
        r.push_back(Renverse(*it));
    return r;
}

void Ajoute(Morceaux &l, const Morceau &m)
{
    if (!m.Chromosome || m.Debut < m.Fin)
        l.push_back(m);
}

Morceaux Suite(std::initializer_list<Morceaux> parts)
{
    Morceaux l;
    for (const Morceaux &p : parts)
        for (const Morceau &m : p)
            Ajoute(l, m);
    return l;
}

SegmentIscn Segment(const Morceau &m)
{
    SegmentIscn s;
    s.Chromosome = m.Chromosome;
    s.Inverse = m.Inverse;
    s.Longueur = m.Longueur;
    if (m.Chromosome) {
        const Axe axe(*m.Chromosome);
        s.Debut = axe.Repere(m.Debut);
        s.Fin = axe.Repere(m.Fin - 1);
    }
    s.CoupeesHaut = m.Inverse ? m.CoupeFin : m.CoupeDebut;
    s.CoupeesBas = m.Inverse ? m.CoupeDebut : m.CoupeFin;
    return s;
}

Real Longueur(const Morceaux &l)
{
    Real n = 0;
    for (const Morceau &m : l)
        for (const BandeGardee &b : BandesGardees(Segment(m)))
            n += b.Fin - b.Debut;
    return n;
}

// A list cut at a break of one of its chromosomes: what lies above the break and below it as read, each
// keeping the break's bands; Inverse when the segment cut is read upwards, its chromosome's top then below.
struct Partage
{
    Morceaux Dessus;
    Morceaux Dessous;
    bool Inverse = false;
};

std::optional<Partage> Coupe(const Morceaux &l, const TChromosome &c, const Coupure &x)
{
    for (std::size_t k = 0; k < l.size(); ++k) {
        const Morceau &m = l[k];
        if (m.Chromosome != &c || x.BasDebut < m.Debut || x.HautFin > m.Fin)
            continue;
        Morceau haut = m, bas = m;
        haut.Fin = x.HautFin;
        haut.CoupeFin = x.Partagees;
        bas.Debut = x.BasDebut;
        bas.CoupeDebut = x.Partagees;
        Partage p;
        p.Inverse = m.Inverse;
        p.Dessus.assign(l.begin(), l.begin() + static_cast<std::ptrdiff_t>(k));
        Ajoute(p.Dessus, m.Inverse ? bas : haut);
        Ajoute(p.Dessous, m.Inverse ? haut : bas);
        p.Dessous.insert(p.Dessous.end(), l.begin() + static_cast<std::ptrdiff_t>(k) + 1, l.end());
        return p;
    }
    return std::nullopt;
}

// The side of a break toward the end of the arm it lies on, the part a terminal change acts on: above it as
// read, or below.
bool VersLeHaut(const Coupure &x, const Partage &p)
{
    return (x.Bras == 'p') != p.Inverse;
}

// A list cut at two breaks of one chromosome: above the first met, between them, below the second.
struct TroisParts
{
    Morceaux Dessus;
    Morceaux Milieu;
    Morceaux Dessous;
};

std::optional<TroisParts> Extrait(const Morceaux &l, const TChromosome &c, const Coupure &x, const Coupure &y)
{
    const std::optional<Partage> p = Coupe(l, c, x);
    if (!p)
        return std::nullopt;
    if (const std::optional<Partage> q = Coupe(p->Dessous, c, y))
        return TroisParts{p->Dessus, q->Dessus, q->Dessous};
    if (const std::optional<Partage> q = Coupe(p->Dessus, c, y))
        return TroisParts{q->Dessus, q->Dessous, p->Dessous};
    return std::nullopt;
}

// Two segments read on, the second going on where the first ends (the two sides of a break put back
// together): one segment. Only a real rejoin is a join.
Morceaux Fusionne(const Morceaux &l)
{
    Morceaux r;
    for (const Morceau &m : l) {
        if (!r.empty()) {
            Morceau &p = r.back();
            const Morceau &haut = p.Inverse ? m : p, &bas = p.Inverse ? p : m;
            if (p.Chromosome && p.Chromosome == m.Chromosome && p.Inverse == m.Inverse &&
                haut.Fin - haut.CoupeFin == bas.Debut && haut.CoupeFin == bas.CoupeDebut) {
                Morceau u = p;
                u.Debut = haut.Debut;
                u.CoupeDebut = haut.CoupeDebut;
                u.Fin = bas.Fin;
                u.CoupeFin = bas.CoupeFin;
                p = u;
                continue;
            }
        }
        r.push_back(m);
    }
    return r;
}

// Every breakpoint of a one-chromosome change, whether written in one group or split by ";".
std::vector<PointCassure> TousLesPoints(const Anomalie &a)
{
    std::vector<PointCassure> p;
    for (const auto &g : a.Points)
        p.insert(p.end(), g.begin(), g.end());
    return p;
}

bool EstSexuelle(const std::string &nom)
{
    return nom.size() == 1 && (nom[0] == 'X' || nom[0] == 'Y' || nom[0] == 'Z' || nom[0] == 'W');
}

class Constructeur
{
public:
    Constructeur(const ReferenceIscn &ref, const TCaryotype &k) : ref_(ref)
    {
        // One entry per name, the one the formula's names resolve to, as the reference counts them.
        for (const TChromosome *c : k.ListeChromosomes)
            if (c && ref_.Chromosome(c->Nom) == c &&
                std::find(ordre_.begin(), ordre_.end(), c) == ordre_.end())
                ordre_.push_back(c);
        // A marker is half the smallest autosome.
        Real plusPetit = std::numeric_limits<Real>::max();
        for (const TChromosome *c : ordre_)
            if (!EstSexuelle(c->Nom))
                plusPetit = std::min(plusPetit, Axe(*c).Longueur());
        marqueur_ = plusPetit < std::numeric_limits<Real>::max() ? plusPetit / 2 : 0;
    }

    std::optional<ErreurIscn> Ligne(const LigneCellulaire &l, LigneConstruite &sortie)
    {
        sortie.Cellules = l.Cellules;
        sortie.Nombre = l.Nombre;
        std::vector<ChromosomeConstruit> &liste = sortie.Chromosomes;
        const int sexe = static_cast<int>(l.Sexe.size());
        const int types = ref_.NombreTypesAutosomes();
        const int ploidie =
            types > 0
                ? std::max(1, static_cast<int>(std::lround(static_cast<double>(l.Nombre - sexe) / types)))
                : 2;
        for (const TChromosome *c : ordre_)
            if (!EstSexuelle(c->Nom))
                for (int k = 0; k < ploidie; ++k)
                    liste.push_back(Normal(*c));
        for (char s : l.Sexe)
            if (const TChromosome *c = ref_.Chromosome(std::string(1, s)))
                liste.push_back(Normal(*c));
        for (std::size_t k = 0; k < l.Remaniements.size(); ++k)
            if (auto e = Applique(l.Remaniements[k], k, liste))
                return e;
        std::stable_sort(liste.begin(), liste.end(),
                         [this](const ChromosomeConstruit &a, const ChromosomeConstruit &b) {
                             const std::size_t ra = Rang(a.Paire), rb = Rang(b.Paire);
                             return ra != rb ? ra < rb : (!a.Anormal && b.Anormal);
                         });
        return std::nullopt;
    }

private:
    const ReferenceIscn &ref_;
    std::vector<const TChromosome *> ordre_;
    Real marqueur_ = 0;

    // A marker, standing in no pair, comes last.
    std::size_t Rang(const TChromosome *c) const
    {
        return static_cast<std::size_t>(std::find(ordre_.begin(), ordre_.end(), c) - ordre_.begin());
    }

    static ErreurIscn PasConstruit(const Remaniement &r, GenreRemaniement g)
    {
        return ErreurIscn{CodeErreur::NonConstruit, r.Place, {MotGenre(g)}, {}};
    }

    static ChromosomeConstruit Normal(const TChromosome &c)
    {
        ChromosomeConstruit n;
        n.Nom = c.Nom;
        n.Paire = &c;
        Termine(n, {Tout(c)}, false);
        return n;
    }

    // Every boundary between two segments is a join; the centromere is found from the segments' bands: the
    // segment whose bands run across it, else the first that ends at it; a dicentric keeps every one.
    static void Termine(ChromosomeConstruit &n, const Morceaux &brut, bool dicentrique)
    {
        const Morceaux m = Fusionne(brut);
        std::vector<std::size_t> bord;
        for (std::size_t k = 0; k < m.size(); ++k) {
            if (m[k].Chromosome) {
                const std::size_t cen = Axe(*m[k].Chromosome).Court();
                if (m[k].Debut < cen && m[k].Fin > cen)
                    n.SegmentsCentromere.push_back(k);
                else if (m[k].Debut == cen || m[k].Fin == cen)
                    (dicentrique ? n.SegmentsCentromere : bord).push_back(k);
            }
            n.Segments.push_back(Segment(m[k]));
            if (k > 0)
                n.Jonctions.push_back(k);
        }
        std::sort(n.SegmentsCentromere.begin(), n.SegmentsCentromere.end());
        if (n.SegmentsCentromere.empty() && !bord.empty())
            n.SegmentsCentromere.push_back(bord.front());
        if (!n.SegmentsCentromere.empty())
            n.Paire = m[n.SegmentsCentromere.front()].Chromosome;
        else if (!n.Paire)
            for (const Morceau &x : m)
                if (!n.Paire && x.Chromosome)
                    n.Paire = x.Chromosome;
    }

    Coupure Point(const TChromosome &c, const PointCassure &p) const
    {
        const Axe axe(c);
        Coupure k;
        k.Bras = p.Bras;
        const std::optional<BandesNommees> b = ref_.Bandes(c, p);
        if (!b || b->Centromere) {
            k.HautFin = k.BasDebut = axe.Court();
            return k;
        }
        k.HautFin = axe.Indice(b->Derniere) + 1;
        k.BasDebut = axe.Indice(b->Premiere);
        k.Partagees = k.HautFin - k.BasDebut;
        return k;
    }

    // The two breaks of one chromosome, the upper first.
    std::pair<Coupure, Coupure> Deux(const TChromosome &c, const PointCassure &p0,
                                     const PointCassure &p1) const
    {
        Coupure a = Point(c, p0), b = Point(c, p1);
        if (b.BasDebut < a.BasDebut)
            std::swap(a, b);
        return {a, b};
    }

    // The changes below act on a chromosome already made of segments, so that a derivative can go through
    // several: each finds its breaks where the segments still hold them, and gives nothing when a break lies
    // on a part an earlier change took away.

    // del(5)(p14): 5p14→5qter; del(5)(q13q33): 5pter→5q13::5q33→5qter.
    std::optional<Morceaux> Deletion(const Morceaux &l, const TChromosome &c,
                                     const std::vector<PointCassure> &p) const
    {
        if (p.size() == 1) {
            const Coupure x = Point(c, p[0]);
            const std::optional<Partage> d = Coupe(l, c, x);
            if (!d)
                return std::nullopt;
            return VersLeHaut(x, *d) ? d->Dessous : d->Dessus;
        }
        const std::optional<TroisParts> t = Extrait(l, c, Point(c, p[0]), Point(c, p[1]));
        if (!t)
            return std::nullopt;
        return Suite({t->Dessus, t->Dessous});
    }

    // Written top to bottom, a direct copy: 2pter→2q31::2q21→2qter. Written bottom to top, the second copy is
    // reversed: 2pter→2q31::2q31→2q21::2q31→2qter.
    std::optional<Morceaux> Duplication(const Morceaux &l, const TChromosome &c,
                                        const std::vector<PointCassure> &p) const
    {
        const Coupure x = Point(c, p[0]), y = Point(c, p[1]);
        const std::optional<TroisParts> t = Extrait(l, c, x, y);
        if (!t)
            return std::nullopt;
        return Suite(
            {t->Dessus, t->Milieu, x.BasDebut <= y.BasDebut ? t->Milieu : Renverse(t->Milieu), t->Dessous});
    }

    // 9pter→9p13::9q22→9p13::9q22→9qter
    std::optional<Morceaux> Inversion(const Morceaux &l, const TChromosome &c,
                                      const std::vector<PointCassure> &p) const
    {
        const std::optional<TroisParts> t = Extrait(l, c, Point(c, p[0]), Point(c, p[1]));
        if (!t)
            return std::nullopt;
        return Suite({t->Dessus, Renverse(t->Milieu), t->Dessous});
    }

    // add(7)(q22): 7pter→7q22::?, the unknown material as long as the part it takes the place of.
    std::optional<Morceaux> Addition(const Morceaux &l, const TChromosome &c, const PointCassure &p) const
    {
        const Coupure x = Point(c, p);
        const std::optional<Partage> d = Coupe(l, c, x);
        if (!d)
            return std::nullopt;
        if (VersLeHaut(x, *d))
            return Suite({{Inconnu(Longueur(d->Dessus))}, d->Dessous});
        return Suite({d->Dessus, {Inconnu(Longueur(d->Dessous))}});
    }

    // ins(2)(p13q21q31): the segment 2q21→2q31 taken out and put in at 2p13. Direct (the band nearer the
    // centromere written first) it keeps its side toward the centromere, so that it turns over when it
    // moves to the other arm: 2pter→2p13::2q31→2q21::2p13→2q21::2q31→2qter; inverted, the other way.
    std::optional<Morceaux> InsertionInterne(const Morceaux &l, const TChromosome &c,
                                             const std::vector<PointCassure> &p) const
    {
        const Coupure s1 = Point(c, p[1]), s2 = Point(c, p[2]);
        const std::optional<TroisParts> t = Extrait(l, c, s1, s2);
        if (!t)
            return std::nullopt;
        const std::optional<Partage> d = Coupe(Suite({t->Dessus, t->Dessous}), c, Point(c, p[0]));
        if (!d)
            return std::nullopt; // put in where it was taken from
        const bool premierEnHaut = s1.BasDebut <= s2.BasDebut;
        const bool direct =
            p[1].Bras != p[2].Bras ? premierEnHaut : (p[1].Bras == 'q' ? premierEnHaut : !premierEnHaut);
        const bool autreBras = p[0].Bras != p[1].Bras;
        return Suite({d->Dessus, autreBras == direct ? Renverse(t->Milieu) : t->Milieu, d->Dessous});
    }

    // ins(5;2)(p14;q22q32): the segment 2q22→2q32 put in at 5p14, der(2) 2pter→2q22::2q32→2qter. As within
    // one chromosome, a direct insertion (the band nearer the donor's centromere written first) keeps that
    // side toward the receiver's centromere, so that into a short arm it turns over:
    // der(5) is 5pter→5p14::2q32→2q22::5p14→5qter; inverted, the other way.
    std::optional<Morceaux> Insertion(const Morceaux &l, const Anomalie &a, const TChromosome &c) const
    {
        const TChromosome &receveur = *ref_.Chromosome(a.Chromosomes[0].Nom);
        const TChromosome &donneur = *ref_.Chromosome(a.Chromosomes[1].Nom);
        const PointCassure &p0 = a.Points[1][0], &p1 = a.Points[1][1];
        const auto [h, b] = Deux(donneur, p0, p1);
        if (&c == &receveur) {
            const std::optional<Partage> d = Coupe(l, receveur, Point(receveur, a.Points[0][0]));
            if (!d)
                return std::nullopt;
            const bool premierEnHaut = Point(donneur, p0).BasDebut <= Point(donneur, p1).BasDebut;
            const bool direct =
                p0.Bras != p1.Bras ? premierEnHaut : (p0.Bras == 'q' ? premierEnHaut : !premierEnHaut);
            const bool renverse = (a.Points[0][0].Bras != p0.Bras) == direct;
            const Morceau insere{&donneur, h.BasDebut, b.HautFin, renverse, h.Partagees, b.Partagees};
            return Suite({d->Dessus, {insere}, d->Dessous});
        }
        if (&c != &donneur)
            return std::nullopt;
        const std::optional<TroisParts> t = Extrait(l, donneur, h, b);
        if (!t)
            return std::nullopt;
        return Suite({t->Dessus, t->Dessous});
    }

    // The derivative of the k-th chromosome of a t: the part beyond its break goes away, and the part beyond
    // the break of the chromosome written before it (the first takes the last's) comes in its place, the two
    // breaks joined. In t(2;8;14)(p21;q24;q32) the part of 2 beyond 2p21 goes to 8 at 8q24, that of 8 to 14,
    // that of 14 to 2.
    std::optional<Morceaux> Translocation(const Morceaux &l, const Anomalie &a, std::size_t k) const
    {
        const std::size_t n = a.Chromosomes.size();
        const std::size_t avant = (k + n - 1) % n;
        const TChromosome &c = *ref_.Chromosome(a.Chromosomes[k].Nom);
        const TChromosome &autre = *ref_.Chromosome(a.Chromosomes[avant].Nom);
        const Coupure x = Point(c, a.Points[k][0]), y = Point(autre, a.Points[avant][0]);
        const std::optional<Partage> d = Coupe(l, c, x);
        if (!d)
            return std::nullopt;
        const bool dessus = VersLeHaut(x, *d);
        // The other part meets the break with its own: the part below a break starts at it, the part above
        // ends at it.
        Morceau recu = y.Bras == 'q' ? Bas(autre, y) : Haut(autre, y);
        if (dessus == (y.Bras == 'q'))
            recu = Renverse(recu);
        return dessus ? Suite({{recu}, d->Dessous}) : Suite({d->Dessus, {recu}});
    }

    // One change acting on the chromosome c already made of segments l.
    std::optional<Morceaux> Change(const Morceaux &l, const TChromosome &c, const Anomalie &a) const
    {
        using G = GenreRemaniement;
        const std::vector<PointCassure> p = TousLesPoints(a);
        const TChromosome *premier = a.Chromosomes.empty() ? nullptr : ref_.Chromosome(a.Chromosomes[0].Nom);
        if (!premier)
            return std::nullopt;
        switch (a.Genre) {
        case G::Del:
            return Deletion(l, *premier, p);
        case G::Dup:
            return Duplication(l, *premier, p);
        case G::Inv:
            return Inversion(l, *premier, p);
        case G::Add:
            return Addition(l, *premier, p[0]);
        case G::Ins:
            if (a.Chromosomes.size() == 1)
                return InsertionInterne(l, *premier, p);
            return Insertion(l, a, c);
        case G::T:
            for (std::size_t k = 0; k < a.Chromosomes.size(); ++k)
                if (ref_.Chromosome(a.Chromosomes[k].Nom) == &c)
                    return Translocation(l, a, k);
            return std::nullopt;
        default:
            return std::nullopt;
        }
    }

    // Takes out one normal copy of the chromosome; a sex chromosome's change adds to the sex field instead.
    static bool Retire(std::vector<ChromosomeConstruit> &liste, const TChromosome &c)
    {
        if (EstSexuelle(c.Nom))
            return true;
        for (auto it = liste.begin(); it != liste.end(); ++it)
            if (!it->Anormal && it->Paire == &c) {
                liste.erase(it);
                return true;
            }
        return false;
    }

    static std::string Nom(const Anomalie &a)
    {
        std::string s = std::string(MotGenre(a.Genre)) + '(';
        for (std::size_t k = 0; k < a.Chromosomes.size(); ++k)
            s += (k ? ";" : "") + a.Chromosomes[k].Nom;
        return s + ')';
    }

    // A chromosome a change gives: its name, its segments, whether a ring or a dicentric.
    struct Resultat
    {
        std::string Nom;
        Morceaux Segments;
        bool Anneau = false;
        bool Dicentrique = false;
    };

    // A marker: a small chromosome of unknown material, its centromere between its two halves. Written
    // without "+", it would stand for a chromosome the formula does not name.
    std::optional<ErreurIscn> Marqueur(const Remaniement &r, std::size_t indice,
                                       std::vector<ChromosomeConstruit> &liste) const
    {
        if (!r.Ajoute)
            return ErreurIscn{CodeErreur::MarqueurSansPlus, r.Place, {}, {}};
        ChromosomeConstruit m;
        m.Nom = std::string(r.Incertain ? "?" : "") + "mar";
        m.Anormal = true;
        m.Changement = indice;
        m.Segments = {Segment(Inconnu(marqueur_ / 2)), Segment(Inconnu(marqueur_ / 2))};
        m.SegmentsCentromere = {0};
        liste.push_back(std::move(m));
        return std::nullopt;
    }

    std::optional<ErreurIscn> Applique(const Remaniement &r, std::size_t indice,
                                       std::vector<ChromosomeConstruit> &liste) const
    {
        using G = GenreRemaniement;
        const Anomalie &a = r.Principale;
        if (a.Genre == G::Mar)
            return Marqueur(r, indice, liste);
        std::vector<const TChromosome *> cs;
        for (const ChromosomeNomme &n : a.Chromosomes)
            cs.push_back(ref_.Chromosome(n.Nom));
        if (cs.empty() || std::find(cs.begin(), cs.end(), nullptr) != cs.end())
            return PasConstruit(r, a.Genre);
        const TChromosome &c = *cs.front();
        if (a.Genre == G::Gain) {
            liste.push_back(Normal(c));
            return std::nullopt;
        }
        if (a.Genre == G::Perte) {
            for (auto it = liste.begin(); it != liste.end(); ++it)
                if (!it->Anormal && it->Paire == &c) {
                    liste.erase(it);
                    return std::nullopt;
                }
            // No normal copy left to lose ("43,XX,-21,-21,-21"): named by the loss as written.
            return ErreurIscn{CodeErreur::PerteSansCopie, r.Place, {c.Nom}, {}};
        }
        const std::vector<PointCassure> p = TousLesPoints(a);
        std::vector<Resultat> faits;
        std::vector<const TChromosome *> remplaces = {&c};
        switch (a.Genre) {
        case G::Del:
        case G::Dup:
        case G::Inv:
        case G::Add:
        case G::Ins:
            if (a.Genre == G::Ins && cs.size() == 2) {
                // Both derivatives, the receiver's first.
                for (const TChromosome *x : cs) {
                    const std::optional<Morceaux> m = Change({Tout(*x)}, *x, a);
                    if (!m)
                        return PasConstruit(r, a.Genre);
                    faits.push_back({"der(" + x->Nom + ')', *m});
                }
                remplaces = cs;
            } else {
                const std::optional<Morceaux> m = Change({Tout(c)}, c, a);
                if (!m)
                    return PasConstruit(r, a.Genre);
                faits.push_back({Nom(a), *m});
            }
            break;
        case G::R: {
            // The segment 7p21→7q35 closed on itself.
            const auto [h, b] = Deux(c, p[0], p[1]);
            faits.push_back({Nom(a), {{&c, h.BasDebut, b.HautFin, false, h.Partagees, b.Partagees}}, true});
            break;
        }
        case G::I: {
            // i(X)(q10): Xqter→Xq10::Xq10→Xqter; i(X)(p10): Xpter→Xp10::Xp10→Xpter.
            const Coupure x = Point(c, p[0]);
            const Morceau bras = x.Bras == 'p' ? Haut(c, x) : Bas(c, x);
            faits.push_back(
                {Nom(a), x.Bras == 'p' ? Morceaux{bras, Renverse(bras)} : Morceaux{Renverse(bras), bras}});
            break;
        }
        case G::T:
            for (std::size_t k = 0; k < cs.size(); ++k) {
                const std::optional<Morceaux> m = Translocation({Tout(*cs[k])}, a, k);
                if (!m)
                    return PasConstruit(r, a.Genre);
                faits.push_back({"der(" + cs[k]->Nom + ')', *m});
            }
            remplaces = cs;
            break;
        case G::Dic: {
            // dic(9;20)(p13;q11.2): 9qter→9p13::20q11.2→20pter, each chromosome's part that holds its
            // centromere, joined at the breaks.
            if (cs.size() != 2)
                return PasConstruit(r, a.Genre);
            const Coupure x = Point(*cs[0], a.Points[0][0]), y = Point(*cs[1], a.Points[1][0]);
            const Morceau premier = x.Bras == 'p' ? Renverse(Bas(*cs[0], x)) : Haut(*cs[0], x);
            const Morceau second = y.Bras == 'q' ? Renverse(Haut(*cs[1], y)) : Bas(*cs[1], y);
            faits.push_back({Nom(a), Suite({{premier}, {second}}), false, true});
            remplaces = cs;
            break;
        }
        case G::Der:
        case G::Rob: {
            if (!r.Origines.empty()) {
                // der(22)t(9;22)(q34;q11.2), der(1)t(1;3)(p32;q21)t(1;11)(q25;q13): the chromosome through
                // each of its changes in turn.
                if (cs.size() != 1)
                    return PasConstruit(r, a.Genre);
                Morceaux m = {Tout(c)};
                for (const Anomalie &o : r.Origines) {
                    const std::optional<Morceaux> suite = Change(m, c, o);
                    if (!suite)
                        return PasConstruit(r, o.Genre);
                    m = *suite;
                }
                faits.push_back({Nom(a), m});
                break;
            }
            // der(13;14)(q10;q10): 13qter→13q10::14q10→14qter, the short arms lost.
            if (cs.size() != 2)
                return PasConstruit(r, a.Genre);
            const Coupure x = Point(*cs[0], a.Points[0][0]), y = Point(*cs[1], a.Points[1][0]);
            const Morceau premier = x.Bras == 'q' ? Renverse(Bas(*cs[0], x)) : Haut(*cs[0], x);
            const Morceau second = y.Bras == 'q' ? Bas(*cs[1], y) : Renverse(Haut(*cs[1], y));
            faits.push_back({Nom(a), Suite({{premier}, {second}})});
            remplaces = cs;
            break;
        }
        default:
            return PasConstruit(r, a.Genre);
        }
        if (!r.Ajoute)
            for (const TChromosome *x : remplaces)
                if (!Retire(liste, *x))
                    return PasConstruit(r, a.Genre);
        for (Resultat &f : faits) {
            ChromosomeConstruit ch;
            ch.Nom = (r.Incertain ? "?" : "") + f.Nom;
            ch.Anormal = true;
            ch.Anneau = f.Anneau;
            ch.Changement = indice;
            Termine(ch, f.Segments, f.Dicentrique);
            liste.push_back(std::move(ch));
        }
        return std::nullopt;
    }
};

} // namespace

CaryotypeConstruit ConstruitCaryotype(const Formule &LaFormule, const TCaryotype &Caryotype)
{
    CaryotypeConstruit k;
    const ReferenceIscn ref(Caryotype);
    if ((k.Erreur = VerifieFormule(LaFormule, ref)))
        return k;
    Constructeur c(ref, Caryotype);
    for (const LigneCellulaire &l : LaFormule.Lignes) {
        LigneConstruite sortie;
        if ((k.Erreur = c.Ligne(l, sortie))) {
            k.Lignes.clear();
            return k;
        }
        k.Lignes.push_back(std::move(sortie));
    }
    return k;
}

std::vector<std::string> TexteBandes(const ChromosomeConstruit &Chromosome)
{
    std::vector<std::string> t;
    for (const SegmentIscn &s : Chromosome.Segments) {
        if (!s.Chromosome) {
            t.push_back("?");
            continue;
        }
        const Axe axe(*s.Chromosome);
        const std::size_t d = axe.Indice(s.Debut), f = axe.Indice(s.Fin);
        for (std::size_t k = 0; k <= f - d; ++k) {
            const std::size_t i = s.Inverse ? f - k : d + k;
            t.push_back(s.Chromosome->Nom + (axe.Repere(i).Bras == bcLong ? 'q' : 'p') +
                        NomBandeIscn(axe.Bande(i)));
        }
    }
    return t;
}

std::vector<BandeGardee> BandesGardees(const SegmentIscn &Segment)
{
    std::vector<BandeGardee> g;
    if (!Segment.Chromosome) {
        g.push_back({nullptr, bcLong, 0, Segment.Longueur});
        return g;
    }
    const Axe axe(*Segment.Chromosome);
    const std::size_t d = axe.Indice(Segment.Debut), f = axe.Indice(Segment.Fin) + 1;
    if (f <= d || f > axe.Total())
        return g;
    const std::size_t n = f - d;
    // Positions along the segment, from its top on its chromosome.
    std::vector<Real> pos(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i)
        pos[i + 1] = pos[i] + LongueurBande(axe.Bande(d + i));
    const std::size_t haut = std::min(Segment.Inverse ? Segment.CoupeesBas : Segment.CoupeesHaut, n);
    const std::size_t bas = std::min(Segment.Inverse ? Segment.CoupeesHaut : Segment.CoupeesBas, n);
    const Real debut = haut ? pos[haut] / 2 : 0;
    const Real fin = bas ? (pos[n - bas] + pos[n]) / 2 : pos[n];
    for (std::size_t i = 0; i < n; ++i) {
        const Real bd = std::max(pos[i], debut), bf = std::min(pos[i + 1], fin);
        // A band of no length is kept where it lies within the segment's part.
        if (bf > bd || (pos[i + 1] == pos[i] && bf >= bd))
            g.push_back({&axe.Bande(d + i), axe.Repere(d + i).Bras, bd - pos[i], bf - pos[i]});
    }
    if (Segment.Inverse)
        std::reverse(g.begin(), g.end());
    return g;
}

} // namespace caryo::iscn
