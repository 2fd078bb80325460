#include "biology/iscn/iscn_builder.h"

#include "biology/chromosome.h"
#include "biology/karyotype.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace caryo::iscn {

namespace {

// The bands of a chromosome's first structure as one line from top to bottom: satellite, stalk, short arm,
// long arm. A place on it is a plain index; the centromere lies between Court() - 1 and Court().
class Axe
{
public:
    explicit Axe(const TChromosome &c)
    {
        const TStructureChromosome *s = c.ListeStructures.empty() ? nullptr : c.ListeStructures.front().get();
        std::size_t n = 0;
        for (TBrasChrom b : TousLesBras) {
            debut_[b] = n;
            n += s ? s->ListeBandes[b].size() : 0;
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

private:
    std::array<std::size_t, 4> debut_{};
    std::size_t total_ = 0;
};

// A segment while building: bands [Debut, Fin) of the axis.
struct Morceau
{
    const TChromosome *Chromosome;
    std::size_t Debut;
    std::size_t Fin;
    bool Inverse;
};

// A break on one chromosome: the part above it ends before HautFin, the part below starts at BasDebut. The
// band the break lies in is on both sides; at p10 or q10 the break is the centromere itself.
struct Coupure
{
    std::size_t HautFin = 0;
    std::size_t BasDebut = 0;
    char Bras = 'q';
};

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
        for (const Remaniement &r : l.Remaniements)
            if (auto e = Applique(r, liste))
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

    std::size_t Rang(const TChromosome *c) const
    {
        return static_cast<std::size_t>(std::find(ordre_.begin(), ordre_.end(), c) - ordre_.begin());
    }

    static ErreurIscn PasConstruit(const Remaniement &r, GenreRemaniement g)
    {
        return ErreurIscn{CodeErreur::NonPrisEnCharge, r.Place, {MotGenre(g)}, {}};
    }

    static ChromosomeConstruit Normal(const TChromosome &c)
    {
        ChromosomeConstruit n;
        n.Nom = c.Nom;
        n.Paire = &c;
        std::vector<Morceau> m;
        Ajoute(m, c, 0, Axe(c).Total(), false);
        Termine(n, m);
        return n;
    }

    static void Ajoute(std::vector<Morceau> &m, const TChromosome &c, std::size_t debut, std::size_t fin,
                       bool inverse)
    {
        if (debut < fin)
            m.push_back({&c, debut, fin, inverse});
    }

    // Every boundary between two segments is a join; the centromere is found from the segments' bands.
    static void Termine(ChromosomeConstruit &n, const std::vector<Morceau> &m)
    {
        std::vector<std::size_t> bord;
        for (std::size_t k = 0; k < m.size(); ++k) {
            const Axe axe(*m[k].Chromosome);
            const std::size_t cen = axe.Court();
            if (m[k].Debut < cen && m[k].Fin > cen)
                n.SegmentsCentromere.push_back(k);
            else if (m[k].Debut == cen || m[k].Fin == cen)
                bord.push_back(k);
            n.Segments.push_back(
                {m[k].Chromosome, axe.Repere(m[k].Debut), axe.Repere(m[k].Fin - 1), m[k].Inverse});
            if (k > 0)
                n.Jonctions.push_back(k);
        }
        if (n.SegmentsCentromere.empty() && !bord.empty())
            n.SegmentsCentromere.push_back(bord.front());
        if (!n.SegmentsCentromere.empty())
            n.Paire = m[n.SegmentsCentromere.front()].Chromosome;
        else if (!m.empty() && !n.Paire)
            n.Paire = m.front().Chromosome;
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
        return k;
    }

    // The two breaks of one chromosome, the upper first.
    std::pair<Coupure, Coupure> Deux(const TChromosome &c, const std::vector<PointCassure> &g) const
    {
        Coupure a = Point(c, g[0]), b = Point(c, g[1]);
        if (b.BasDebut < a.BasDebut)
            std::swap(a, b);
        return {a, b};
    }

    // One chromosome of a reciprocal t: its own part that keeps the centromere, and the partner's part beyond
    // the partner's break, joined at the breaks.
    static std::vector<Morceau> DeriveT(const TChromosome &a, Coupure ca, const TChromosome &b, Coupure cb)
    {
        std::vector<Morceau> m;
        const std::size_t nb = Axe(b).Total();
        const std::size_t pd = cb.Bras == 'q' ? cb.BasDebut : 0;
        const std::size_t pf = cb.Bras == 'q' ? nb : cb.HautFin;
        if (ca.Bras == 'q') {
            Ajoute(m, a, 0, ca.HautFin, false);
            Ajoute(m, b, pd, pf, cb.Bras == 'p');
        } else {
            Ajoute(m, b, pd, pf, cb.Bras == 'q');
            Ajoute(m, a, ca.BasDebut, Axe(a).Total(), false);
        }
        return m;
    }

    // A chromosome a change gives: its name, its segments, whether a ring.
    struct Resultat
    {
        std::string Nom;
        std::vector<Morceau> Morceaux;
        bool Anneau = false;
    };

    // The derivatives of a t, one per chromosome in the written order. Each receives the part beyond the
    // break of the chromosome written before it, the first that of the last: in t(2;8;14)(p21;q24;q32) the
    // part of 2 beyond 2p21 goes to 8 at 8q24, that of 8 to 14, that of 14 to 2.
    std::vector<Resultat> DerivesT(const Anomalie &t, const std::vector<const TChromosome *> &cs) const
    {
        std::vector<Coupure> x;
        for (std::size_t k = 0; k < cs.size(); ++k)
            x.push_back(Point(*cs[k], t.Points[k][0]));
        std::vector<Resultat> d;
        for (std::size_t k = 0; k < cs.size(); ++k) {
            const std::size_t avant = (k + cs.size() - 1) % cs.size();
            d.push_back({"der(" + cs[k]->Nom + ')', DeriveT(*cs[k], x[k], *cs[avant], x[avant])});
        }
        return d;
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

    std::optional<ErreurIscn> Applique(const Remaniement &r, std::vector<ChromosomeConstruit> &liste)
    {
        using G = GenreRemaniement;
        const Anomalie &a = r.Principale;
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
            return ErreurIscn{CodeErreur::NonPrisEnCharge, r.Place, {"-" + c.Nom}, {}};
        }
        std::vector<Resultat> faits;
        std::vector<const TChromosome *> remplaces;
        const std::size_t n = Axe(c).Total();
        switch (a.Genre) {
        case G::Del: {
            Resultat f{Nom(a), {}};
            if (a.Points[0].size() == 1) {
                const Coupure x = Point(c, a.Points[0][0]);
                if (x.Bras == 'p')
                    Ajoute(f.Morceaux, c, x.BasDebut, n, false);
                else
                    Ajoute(f.Morceaux, c, 0, x.HautFin, false);
            } else {
                const auto [h, b] = Deux(c, a.Points[0]);
                Ajoute(f.Morceaux, c, 0, h.HautFin, false);
                Ajoute(f.Morceaux, c, b.BasDebut, n, false);
            }
            faits.push_back(std::move(f));
            remplaces = {&c};
            break;
        }
        case G::Dup: {
            // Written top to bottom, a direct copy: 2pter→2q31::2q21→2qter. Written bottom to top, the second
            // copy is reversed: 2pter→2q31::2q31→2q21::2q31→2qter.
            Resultat f{Nom(a), {}};
            const Coupure x = Point(c, a.Points[0][0]), y = Point(c, a.Points[0][1]);
            if (x.BasDebut <= y.BasDebut) {
                Ajoute(f.Morceaux, c, 0, y.HautFin, false);
                Ajoute(f.Morceaux, c, x.BasDebut, n, false);
            } else {
                Ajoute(f.Morceaux, c, 0, x.HautFin, false);
                Ajoute(f.Morceaux, c, y.BasDebut, x.HautFin, true);
                Ajoute(f.Morceaux, c, x.BasDebut, n, false);
            }
            faits.push_back(std::move(f));
            remplaces = {&c};
            break;
        }
        case G::Inv: {
            // 9pter→9p13::9q22→9p13::9q22→9qter
            Resultat f{Nom(a), {}};
            const auto [h, b] = Deux(c, a.Points[0]);
            Ajoute(f.Morceaux, c, 0, h.HautFin, false);
            Ajoute(f.Morceaux, c, h.BasDebut, b.HautFin, true);
            Ajoute(f.Morceaux, c, b.BasDebut, n, false);
            faits.push_back(std::move(f));
            remplaces = {&c};
            break;
        }
        case G::R: {
            Resultat f{Nom(a), {}, true};
            const auto [h, b] = Deux(c, a.Points[0]);
            Ajoute(f.Morceaux, c, h.BasDebut, b.HautFin, false);
            faits.push_back(std::move(f));
            remplaces = {&c};
            break;
        }
        case G::I: {
            // i(X)(q10): Xqter→Xq10::Xq10→Xqter; i(X)(p10): Xpter→Xp10::Xp10→Xpter.
            Resultat f{Nom(a), {}};
            const Coupure x = Point(c, a.Points[0][0]);
            if (x.Bras == 'p') {
                Ajoute(f.Morceaux, c, 0, x.HautFin, false);
                Ajoute(f.Morceaux, c, 0, x.HautFin, true);
            } else {
                Ajoute(f.Morceaux, c, x.BasDebut, n, true);
                Ajoute(f.Morceaux, c, x.BasDebut, n, false);
            }
            faits.push_back(std::move(f));
            remplaces = {&c};
            break;
        }
        case G::T:
            faits = DerivesT(a, cs);
            remplaces = cs;
            break;
        case G::Ins: {
            // ins(1;2)(p31;q21q31): der(1) is 1pter→1p31::2q21→2q31::1p31→1qter, der(2)
            // 2pter→2q21::2q31→2qter; the inserted part written bottom to top (q31q21) goes in reversed.
            if (cs.size() != 2)
                return PasConstruit(r, a.Genre);
            const TChromosome &b = *cs[1];
            const Coupure x = Point(c, a.Points[0][0]);
            const Coupure y0 = Point(b, a.Points[1][0]), y1 = Point(b, a.Points[1][1]);
            const auto [h, l] = Deux(b, a.Points[1]);
            Resultat receveur{"der(" + c.Nom + ')', {}};
            Ajoute(receveur.Morceaux, c, 0, x.HautFin, false);
            Ajoute(receveur.Morceaux, b, h.BasDebut, l.HautFin, y1.BasDebut < y0.BasDebut);
            Ajoute(receveur.Morceaux, c, x.BasDebut, n, false);
            Resultat donneur{"der(" + b.Nom + ')', {}};
            Ajoute(donneur.Morceaux, b, 0, h.HautFin, false);
            Ajoute(donneur.Morceaux, b, l.BasDebut, Axe(b).Total(), false);
            faits.push_back(std::move(receveur));
            faits.push_back(std::move(donneur));
            remplaces = cs;
            break;
        }
        case G::Der:
        case G::Rob: {
            if (!r.Origines.empty()) {
                // der(22)t(9;22)(q34;q11.2): one derivative of a t.
                const Anomalie &o = r.Origines.front();
                if (r.Origines.size() != 1 || o.Genre != G::T || cs.size() != 1)
                    return PasConstruit(r, r.Origines.size() == 1 ? o.Genre : a.Genre);
                std::vector<const TChromosome *> os;
                for (const ChromosomeNomme &n : o.Chromosomes)
                    os.push_back(ref_.Chromosome(n.Nom));
                const auto k = std::find(os.begin(), os.end(), &c);
                if (k == os.end() || std::find(os.begin(), os.end(), nullptr) != os.end())
                    return PasConstruit(r, o.Genre);
                std::vector<Resultat> tous = DerivesT(o, os);
                Resultat f = std::move(tous[static_cast<std::size_t>(k - os.begin())]);
                f.Nom = Nom(a);
                faits.push_back(std::move(f));
                remplaces = {&c};
                break;
            }
            // der(13;14)(q10;q10): 13qter→13q10::14q10→14qter, the short arms lost.
            if (cs.size() != 2)
                return PasConstruit(r, a.Genre);
            const Coupure x = Point(*cs[0], a.Points[0][0]), y = Point(*cs[1], a.Points[1][0]);
            Resultat f{Nom(a), {}};
            if (x.Bras == 'q')
                Ajoute(f.Morceaux, *cs[0], x.BasDebut, n, true);
            else
                Ajoute(f.Morceaux, *cs[0], 0, x.HautFin, false);
            if (y.Bras == 'q')
                Ajoute(f.Morceaux, *cs[1], y.BasDebut, Axe(*cs[1]).Total(), false);
            else
                Ajoute(f.Morceaux, *cs[1], 0, y.HautFin, true);
            faits.push_back(std::move(f));
            remplaces = cs;
            break;
        }
        default:
            return PasConstruit(r, a.Genre);
        }
        if (!r.Ajoute)
            for (const TChromosome *p : remplaces)
                if (!Retire(liste, *p))
                    return PasConstruit(r, a.Genre);
        for (Resultat &f : faits) {
            ChromosomeConstruit ch;
            ch.Nom = (r.Incertain ? "?" : "") + f.Nom;
            ch.Anormal = true;
            ch.Anneau = f.Anneau;
            Termine(ch, f.Morceaux);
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
        const TStructureChromosome *st = s.Chromosome->ListeStructures.front().get();
        const Axe axe(*s.Chromosome);
        const std::size_t d = axe.Indice(s.Debut), f = axe.Indice(s.Fin);
        for (std::size_t k = 0; k <= f - d; ++k) {
            const RepereBande r = axe.Repere(s.Inverse ? f - k : d + k);
            t.push_back(s.Chromosome->Nom + (r.Bras == bcLong ? 'q' : 'p') +
                        NomBandeIscn(st->ListeBandes[r.Bras][r.Indice]));
        }
    }
    return t;
}

} // namespace caryo::iscn
