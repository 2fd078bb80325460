/*
 * Looks a formula's names up in an index of the species and stops at the first fault.
 * ReferenceIscn reduces the karyotype to one entry per chromosome name and resolves breakpoints to
 * bands of the first structure. Verificateur then takes each cell line through its sex letters,
 * its changes and their origins, and compares chromosome counts once every line has passed. Within
 * a change the order matters: names are checked before breakpoint counts, counts before bands and
 * bands before arms, since each step relies on what the one before has established. The index
 * keeps pointers into the karyotype, which must therefore outlive it.
 */
#include "biology/iscn/iscn_check.h"

#include "biology/chromosome.h"
#include "biology/iscn/iscn_writer.h"
#include "biology/karyotype.h"
#include "biology/naming.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

namespace caryo::iscn {

std::string NomBandeIscn(const TBandeChrom &Bande)
{
    return Bande.Libelle.empty() ? NomBande(Bande) : Bande.Libelle;
}

namespace {

// Covers both the XY and the ZW systems; which of these letters a given species has is settled by
// ReferenceIscn.
bool EstSexuelle(char c)
{
    return c == 'X' || c == 'Y' || c == 'Z' || c == 'W';
}

// A band written at the document's level, or at a coarser one: "34" names 34.1 to 34.3, "34.1" names 34.11,
// "C1" names C1.1, "A" names A1; "3" does not name 34 (a region is not a band).
bool Nomme(std::string_view ecrit, std::string_view bande)
{
    if (bande == ecrit)
        return true;
    // Past this test the document's name is strictly longer than the written one, so reading the
    // character just after the prefix stays in range.
    if (bande.size() <= ecrit.size() || bande.substr(0, ecrit.size()) != ecrit)
        return false;
    const char suite = bande[ecrit.size()];
    if (suite == '.')
        return true;
    const char dernier = ecrit.back();
    // Once the written name has its dot, a further digit is a finer sub-band: "34.1" takes in
    // "34.11".
    if (ecrit.find('.') != std::string_view::npos)
        return suite >= '0' && suite <= '9';
    // Without a dot, a digit may only follow a letter: "A" takes in "A1", but "3" is refused for
    // "34" and "C1" for "C12".
    return dernier >= 'A' && dernier <= 'Z' && suite >= '0' && suite <= '9';
}

} // namespace

ReferenceIscn::ReferenceIscn(const TCaryotype &Caryotype)
{
    for (const TChromosome *c : Caryotype.ListeChromosomes) {
        // The lookup reads the list being filled, so the second copy of a pair is skipped and
        // counts once. The first copy met is the one whose bands later serve for that name.
        if (!c || Chromosome(c->Nom))
            continue;
        chromosomes_.push_back({c->Nom, c});
        const char l = LettreChromosome(c->Nom);
        // A name longer than one character counts as an autosome even if it begins with a sex
        // letter. The letters are kept in the order the karyotype lists them.
        if (c->Nom.size() == 1 && EstSexuelle(l))
            sexuelles_ += l;
        else
            ++autosomes_;
    }
}

// Gives null for a name the species lacks; VerifieAnomalie turns that into a fault before anything
// dereferences the result.
const TChromosome *ReferenceIscn::Chromosome(std::string_view Nom) const
{
    for (const Entree &e : chromosomes_)
        if (e.Nom == Nom)
            return e.Chromosome;
    return nullptr;
}

std::optional<BandesNommees> ReferenceIscn::Bandes(const TChromosome &LeChromosome,
                                                   const PointCassure &Point) const
{
    const TStructureChromosome *s =
        LeChromosome.ListeStructures.empty() ? nullptr : LeChromosome.ListeStructures.front().get();
    // The short arm reads from its top: satellite, stalk, then the arm itself.
    static constexpr TBrasChrom partiesP[] = {bcSat, bcStalk, bcCourt};
    static constexpr TBrasChrom partiesQ[] = {bcLong};
    const auto parties =
        Point.Bras == 'p' ? std::span<const TBrasChrom>(partiesP) : std::span<const TBrasChrom>(partiesQ);
    BandesNommees b;
    // A break at the centromere is answered before the structure is required: p10 and q10 hold
    // even on a chromosome with no structure or no bands on that arm, and are then marked Vide.
    if (Point.Centromere()) {
        b.Centromere = true;
        const TBrasChrom bras = Point.Bras == 'p' ? bcCourt : bcLong;
        const std::size_t n = s ? s->ListeBandes[bras].size() : 0;
        if (n == 0)
            b.Vide = true;
        else
            b.Premiere = b.Derniere = {bras, Point.Bras == 'p' ? n - 1 : 0};
        return b;
    }
    if (!s)
        return std::nullopt;
    bool trouve = false;
    for (TBrasChrom bras : parties) {
        const auto &bandes = s->ListeBandes[bras];
        for (std::size_t k = 0; k < bandes.size(); ++k) {
            if (!Nomme(Point.Bande, NomBandeIscn(bandes[k])))
                continue;
            // The first match fixes the top and each later match moves the bottom: "34" against
            // 34.1, 34.2 and 34.3 at indices 7 to 9 gives 7 and 9. For a p break the range may
            // span several parts of the arm.
            if (!trouve)
                b.Premiere = {bras, k};
            b.Derniere = {bras, k};
            trouve = true;
        }
    }
    if (!trouve)
        return std::nullopt;
    return b;
}

namespace {

bool EntierDeux(const Anomalie &a)
{
    return a.Chromosomes.size() >= 2;
}

// One chromosome fewer: two chromosomes joined into one.
bool JointDeux(const Remaniement &r)
{
    const Anomalie &a = r.Principale;
    // A der with origins, such as der(9)t(9;22), stands for a single chromosome and is left out
    // here, while der(14;21)(q10;q10) takes the place of two.
    return a.Genre == GenreRemaniement::Rob || (a.Genre == GenreRemaniement::Dic && EntierDeux(a)) ||
           (a.Genre == GenreRemaniement::Der && r.Origines.empty() && EntierDeux(a));
}

// A structurally abnormal sex chromosome is not in the sex field, which lists the normal ones only: a change
// written alone adds the sex chromosomes it names ("46,X,i(X)(q10)") where it replaces the autosomes.
int SexuelsNommes(const Remaniement &r)
{
    const Anomalie &a = r.Principale;
    int n = 0;
    // Only the main change is counted, not its origins: der(X)t(X;9) adds one for the X it names.
    for (const ChromosomeNomme &c : a.Chromosomes)
        n += c.Nom.size() == 1 && EstSexuelle(c.Nom[0]);
    return n;
}

// Each check returns an error or nothing, and callers pass the first error straight up, so the
// order of the calls decides which fault is reported when there are several.
class Verificateur
{
public:
    explicit Verificateur(const ReferenceIscn &ref) : ref_(ref) {}

    std::optional<ErreurIscn> Verifie(const Formule &f)
    {
        for (const LigneCellulaire &l : f.Lignes) {
            if (auto e = VerifieLigne(l))
                return e;
        }
        // Counts wait until every line has passed the other checks, because they depend on the
        // changes being sound: an unknown band in the second line is reported before a wrong count
        // in the first.
        for (std::size_t k = 0; k < f.Lignes.size(); ++k) {
            const LigneCellulaire &l = f.Lignes[k];
            const int attendu = NombreAttendu(l, ref_);
            if (attendu != l.Nombre) {
                // The suggested text is the whole formula with this line's count alone replaced;
                // lines further on have not been counted yet and keep what they had.
                Formule juste = f;
                juste.Lignes[k].Nombre = attendu;
                return ErreurIscn{CodeErreur::NombreChromosomes,
                                  l.PlaceNombre,
                                  {std::to_string(l.Nombre), std::to_string(attendu)},
                                  EcritFormule(juste)};
            }
        }
        return std::nullopt;
    }

private:
    const ReferenceIscn &ref_;

    static ErreurIscn Erreur(CodeErreur code, Etendue place, std::vector<std::string> args = {})
    {
        return ErreurIscn{code, place, std::move(args), {}};
    }

    std::optional<ErreurIscn> VerifieLigne(const LigneCellulaire &l)
    {
        const std::string &lettres = ref_.LettresSexuelles();
        // An empty sex field is a fault only if the species has sex chromosomes. The place has
        // zero length, just after the count, where the letters should go.
        if (l.Sexe.empty() && !lettres.empty())
            return Erreur(CodeErreur::SexeManquant, {l.PlaceNombre.Position + l.PlaceNombre.Longueur, 0});
        for (std::size_t k = 0; k < l.Sexe.size(); ++k)
            if (lettres.find(l.Sexe[k]) == std::string::npos)
                return Erreur(CodeErreur::SexeInconnu, {l.PlaceSexe.Position + k, 1},
                              {std::string(1, l.Sexe[k])});
        for (const Remaniement &r : l.Remaniements) {
            if (auto e = VerifieAnomalie(r.Principale, r.Origines.empty()))
                return e;
            for (const Anomalie &o : r.Origines)
                if (auto e = VerifieAnomalie(o, true))
                    return e;
            // VerifieAnomalie has already required exactly one chromosome of a der with origins,
            // so taking the first is valid here.
            if (!r.Origines.empty()) {
                // der(9)t(9;22): the derivative is one of the chromosomes of its origin.
                const ChromosomeNomme &d = r.Principale.Chromosomes.front();
                bool dedans = false;
                for (const Anomalie &o : r.Origines)
                    for (const ChromosomeNomme &c : o.Chromosomes)
                        dedans |= c.Nom == d.Nom;
                if (!dedans)
                    return Erreur(CodeErreur::DeriveHorsOrigine, d.Place,
                                  {d.Nom, MotGenre(r.Origines.front().Genre)});
            }
        }
        return std::nullopt;
    }

    // "t(2;8;14)": the change up to its breakpoints, to name it.
    static std::string Entete(const Anomalie &a)
    {
        std::string s = MotGenre(a.Genre);
        s += '(';
        for (std::size_t k = 0; k < a.Chromosomes.size(); ++k)
            s += (k ? ";" : "") + a.Chromosomes[k].Nom;
        return s + ')';
    }

    // A zero-length place right after the change, to point at a bracket that was not written.
    static Etendue FinAnomalie(const Anomalie &a) { return {a.Place.Position + a.Place.Longueur, 0}; }

    std::optional<ErreurIscn> NombreChromosomes(const Anomalie &a, std::size_t attendu, bool auMoins = false)
    {
        const std::size_t n = a.Chromosomes.size();
        if (auMoins ? n >= attendu : n == attendu)
            return std::nullopt;
        return Erreur(CodeErreur::NombreChromosomesRemaniement, a.Place,
                      {MotGenre(a.Genre), std::to_string(attendu), std::to_string(n)});
    }

    std::optional<ErreurIscn> NombrePoints(const Anomalie &a, std::size_t attendu)
    {
        if (!a.AvecPoints)
            return Erreur(CodeErreur::ParentheseAttendue, FinAnomalie(a));
        const std::size_t n = a.NombrePoints();
        if (n == attendu)
            return std::nullopt;
        return Erreur(CodeErreur::NombrePoints, a.Place,
                      {Entete(a), std::to_string(attendu), std::to_string(n)});
    }

    // One breakpoint per chromosome, in one group each: t(9;22)(q34;q11.2).
    std::optional<ErreurIscn> UnParChromosome(const Anomalie &a)
    {
        // The total alone is not enough: t(9;22)(q34q11.2) has two points for two chromosomes but
        // puts both in one group, which the loop below refuses.
        if (auto e = NombrePoints(a, a.Chromosomes.size()))
            return e;
        for (const auto &g : a.Points)
            if (g.size() != 1 || a.Points.size() != a.Chromosomes.size())
                return Erreur(
                    CodeErreur::NombrePoints, a.Place,
                    {Entete(a), std::to_string(a.Chromosomes.size()), std::to_string(a.NombrePoints())});
        return std::nullopt;
    }

    // sansOrigine is true for a change written alone and for each origin of a derivative; it
    // matters to der alone, whose breakpoints are its own in the first case and its origin's in
    // the other.
    std::optional<ErreurIscn> VerifieAnomalie(const Anomalie &a, bool sansOrigine)
    {
        for (const ChromosomeNomme &c : a.Chromosomes)
            if (!ref_.Chromosome(c.Nom))
                return Erreur(CodeErreur::ChromosomeInconnu, c.Place, {c.Nom});
        using G = GenreRemaniement;
        std::optional<ErreurIscn> e;
        switch (a.Genre) {
        case G::Gain:
        case G::Perte:
        case G::Mar:
            return std::nullopt;
        case G::Del:
            if ((e = NombreChromosomes(a, 1)))
                return e;
            if (!a.AvecPoints)
                return Erreur(CodeErreur::ParentheseAttendue, FinAnomalie(a));
            // One point is a terminal deletion and two an interstitial one. Any other number is
            // reported as if two were expected.
            if (a.NombrePoints() != 1 && (e = NombrePoints(a, 2)))
                return e;
            break;
        case G::Dup:
        case G::Inv:
        case G::R:
            if ((e = NombreChromosomes(a, 1)) || (e = NombrePoints(a, 2)))
                return e;
            break;
        case G::I:
        case G::Add:
            if ((e = NombreChromosomes(a, 1)) || (e = NombrePoints(a, 1)))
                return e;
            break;
        case G::T:
            if ((e = NombreChromosomes(a, 2, true)) || (e = UnParChromosome(a)))
                return e;
            break;
        case G::Rob:
        case G::Dic:
            if ((e = NombreChromosomes(a, 2)) || (e = UnParChromosome(a)))
                return e;
            break;
        case G::Ins:
            if (a.Chromosomes.size() == 1) {
                if ((e = NombrePoints(a, 3)))
                    return e;
            } else {
                if ((e = NombreChromosomes(a, 2)) || (e = NombrePoints(a, 3)))
                    return e;
                // With three points in all, a single one in the first group leaves two for the
                // second: the insertion point on the receiving chromosome, then the two ends of
                // the inserted segment, as in ins(5;2)(p14;q22q32).
                if (a.Points.size() != 2 || a.Points[0].size() != 1)
                    return Erreur(CodeErreur::NombrePoints, a.Place,
                                  {Entete(a), "3", std::to_string(a.NombrePoints())});
            }
            break;
        case G::Der:
            if (!sansOrigine) {
                // der(9) then its origin: the origin carries the breakpoints.
                if ((e = NombreChromosomes(a, 1)))
                    return e;
                if (a.AvecPoints)
                    return Erreur(CodeErreur::NombrePoints, a.Place,
                                  {Entete(a), "0", std::to_string(a.NombrePoints())});
                return std::nullopt;
            }
            // A der of one chromosome with no origin does not say how it arose; with two or more
            // it is a whole change and needs one breakpoint on each.
            if (a.Chromosomes.size() < 2)
                return Erreur(CodeErreur::DeriveSansOrigine, a.Place, {Entete(a)});
            if ((e = UnParChromosome(a)))
                return e;
            break;
        }
        if ((e = VerifieBandes(a)))
            return e;
        return VerifieBras(a);
    }

    const TChromosome *ChromosomeDuGroupe(const Anomalie &a, std::size_t g) const
    {
        // All groups of a one-chromosome change lie on that chromosome; otherwise group and
        // chromosome go by the same index, held to the last one. At least one chromosome is
        // needed, which the counts checked earlier ensure.
        const std::size_t k = a.Chromosomes.size() == 1 ? 0 : std::min(g, a.Chromosomes.size() - 1);
        return ref_.Chromosome(a.Chromosomes[k].Nom);
    }

    std::optional<ErreurIscn> VerifieBandes(const Anomalie &a)
    {
        for (std::size_t g = 0; g < a.Points.size(); ++g) {
            const TChromosome *c = ChromosomeDuGroupe(a, g);
            for (const PointCassure &p : a.Points[g])
                if (!ref_.Bandes(*c, p))
                    return Erreur(CodeErreur::BandeInconnue, p.Place, {c->Nom + p.Texte()});
        }
        return std::nullopt;
    }

    // The breakpoint bracket's two points, from the first to the end of the second.
    static Etendue DeuxPoints(const Anomalie &a)
    {
        // Needs a first group of two points, which callers test beforehand. With "q21" at position
        // 10 and "q25" at 13, the place starts at 10 and is 6 long.
        const Etendue &p0 = a.Points[0][0].Place, &p1 = a.Points[0][1].Place;
        return {p0.Position, p1.Position + p1.Longueur - p0.Position};
    }

    std::optional<ErreurIscn> VerifieBras(const Anomalie &a)
    {
        using G = GenreRemaniement;
        // A terminal deletion has a single point, so it is not deux and passes the arm rules
        // below.
        const bool deux = a.Points.size() == 1 && a.Points[0].size() == 2;
        const bool memeBras = deux && a.Points[0][0].Bras == a.Points[0][1].Bras;
        switch (a.Genre) {
        case G::Del:
            if (deux && !memeBras)
                return Erreur(CodeErreur::DeletionTraverseCentromere, DeuxPoints(a));
            break;
        case G::Dup:
            if (deux && !memeBras)
                return Erreur(CodeErreur::DuplicationTraverseCentromere, DeuxPoints(a));
            break;
        // A ring needs one break on each arm, the reverse of del and dup, so that the centromere
        // lies between them. An inversion may have either form and falls to the default.
        case G::R:
            if (deux && memeBras)
                return Erreur(CodeErreur::AnneauMemeBras, DeuxPoints(a));
            break;
        case G::I:
        case G::Rob:
            for (const auto &g : a.Points)
                for (const PointCassure &p : g)
                    if (!p.Centromere())
                        return Erreur(CodeErreur::CentromereAttendu, p.Place, {MotGenre(a.Genre)});
            break;
        default:
            break;
        }
        return std::nullopt;
    }
};

} // namespace

int NombreAttendu(const LigneCellulaire &Ligne, const ReferenceIscn &Reference)
{
    const int sexe = static_cast<int>(Ligne.Sexe.size());
    const int types = Reference.NombreTypesAutosomes();
    int ploidie = 2;
    // Ploidy is rounded from the written count, so a small slip does not change it: 48,XX gives 46
    // / 22 = 2.09, hence 2, and 46 is expected. The floor of 1 keeps a very low count from giving
    // no autosomes at all.
    if (types > 0)
        ploidie =
            std::max(1, static_cast<int>(std::lround(static_cast<double>(Ligne.Nombre - sexe) / types)));
    int n = ploidie * types + sexe;
    for (const Remaniement &r : Ligne.Remaniements) {
        switch (r.Genre()) {
        case GenreRemaniement::Gain:
            ++n;
            break;
        case GenreRemaniement::Perte:
            --n;
            break;
        default:
            // An added change brings one chromosome whatever its kind. One that replaces is
            // neutral for autosomes, except that joining two costs one: rob(14;21) with XX gives
            // 44 + 2 - 1 = 45. In 46,X,i(X)(q10) the named X makes up for the single letter: 44 +
            // 1 + 1 = 46.
            if (r.Ajoute)
                ++n;
            else
                n += SexuelsNommes(r) - (JointDeux(r) ? 1 : 0);
            break;
        }
    }
    return n;
}

std::optional<ErreurIscn> VerifieFormule(const Formule &LaFormule, const ReferenceIscn &Reference)
{
    return Verificateur(Reference).Verifie(LaFormule);
}

std::optional<ErreurIscn> VerifieFormule(const Formule &LaFormule, const TCaryotype &Caryotype)
{
    // The index is rebuilt for each call and lasts until the check returns; a caller with many
    // formulas to check does better to keep one and use the other overload.
    return VerifieFormule(LaFormule, ReferenceIscn(Caryotype));
}

} // namespace caryo::iscn
