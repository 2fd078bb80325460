/*
 * Builds one drawing per chromosome of a karyotype, then orders, scales and places them in a
 * single line. schemas_ owns the drawings in the order they were added, while FListeChromosomes
 * holds plain pointers to them in display order, with FListePositions parallel to it. Classifying,
 * shuffling or imposing an order changes the display list alone, then raises FAInitialiser and
 * calls InitialisePositions, which sizes the drawings before placing them. Sorting keys come from
 * the chromosome names, by number first, then sex chromosomes, then names that belong to no pair.
 */
#include "drawing/karyotype_ideogram.h"

#include "biology/chromosome.h"
#include "biology/karyotype.h"
#include "biology/numbers.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>

namespace caryo {

TSchCaryotype::TSchCaryotype()
{
    FLargeur = 200;
    FHauteur = 200;
    Position = {0, 0};
    Sorte = sdSchCaryotype;
}

std::unique_ptr<TSchCaryotype> TSchCaryotype::CreeAvec(TCaryotype *LeCaryotype)
{
    auto sch = std::make_unique<TSchCaryotype>();
    sch->ConserverChromosomesXY = false;
    sch->Caryotype = LeCaryotype;
    if (LeCaryotype)
        sch->Nom = LeCaryotype->Nom;
    sch->AjusteSur(LeCaryotype);
    return sch;
}

TSchCaryotype::~TSchCaryotype()
{
    // The display list points into schemas_, so it is emptied before the drawings are destroyed.
    FListeChromosomes.clear();
    schemas_.clear();
}

// Appends a drawing of the first structure of each chromosome; null chromosomes and those without
// structures are passed over.
void TSchCaryotype::AjusteSur(TCaryotype *LeCaryotype)
{
    Caryotype = LeCaryotype;
    if (!LeCaryotype)
        return;
    const std::vector<TChromosome *> &chromosomes = LeCaryotype->ListeChromosomes;
    for (std::size_t i = 0; i < chromosomes.size(); ++i) {
        TChromosome *c = chromosomes[i];
        if (!c || c->NombreStructures() == 0)
            continue;
        AjouteChromosome(c, 0);
        // The test above guarantees that structure 0 exists, so back() is the drawing just added.
        // The mark is looked up by i, the chromosome's index in the karyotype, not by the
        // drawing's.
        schemas_.back()->SetHomologue(LeCaryotype->Homologue(i));
    }
}

void TSchCaryotype::AjouteChromosome(TChromosome *Chromosome, std::int32_t N)
{
    if (!Chromosome)
        return;
    // A number past the end falls back to the last structure: with 2 structures, N = 5 gives 1. A
    // negative N, or a chromosome without structures, adds nothing.
    std::int32_t nc = N;
    while (nc >= 0 && nc >= Chromosome->NombreStructures())
        --nc;
    if (nc < 0)
        return;
    TSchChromosome *sch = AjouteSchema(Chromosome->ListeStructures[static_cast<std::size_t>(nc)].get());
    NumerosStruct.push_back(nc);
    sch->NumeroStructure = nc;
}

TSchChromosome *TSchCaryotype::AjouteSchema(TStructureChromosome *StrucChromosome)
{
    auto sch = TSchChromosome::CreeAvec(StrucChromosome);
    if (StrucChromosome) {
        sch->Chromosome = StrucChromosome->Chromosome;
        if (sch->Chromosome)
            sch->Nom = sch->Chromosome->Nom;
    }
    return AjouteSchema(std::move(sch));
}

TSchChromosome *TSchCaryotype::AjouteSchema(std::unique_ptr<TSchChromosome> SchChromosome)
{
    if (!SchChromosome)
        return nullptr;
    // The plain pointer is taken before the move empties SchChromosome. It stays valid when
    // schemas_ grows, since the vector moves the owners and not the drawings.
    TSchChromosome *sch = SchChromosome.get();
    schemas_.push_back(std::move(SchChromosome));
    FListeChromosomes.push_back(sch);
    return sch;
}

void TSchCaryotype::RetireChromosome(TSchChromosome *SchChromosome)
{
    const std::int32_t n = NumeroChromosome(SchChromosome);
    if (Caryotype && n >= 0 && n < static_cast<std::int32_t>(Caryotype->ListeChromosomes.size())) {
        Caryotype->ListeChromosomes.erase(Caryotype->ListeChromosomes.begin() + n);
        // The members told stay at the index of their chromosomes.
        if (n < static_cast<std::int32_t>(Caryotype->Homologues.size()))
            Caryotype->Homologues.erase(Caryotype->Homologues.begin() + n);
    }
    if (n >= 0 && n < NombreChromosomes()) {
        // This destroys the drawing, so the caller's pointer is dead afterwards. The display list
        // is then refilled in the order of schemas_, not in the order last shown.
        schemas_.erase(schemas_.begin() + n);
        FListeChromosomes.clear();
        for (const auto &s : schemas_)
            FListeChromosomes.push_back(s.get());
        FListePositions.resize(FListeChromosomes.size());
    }
}

// Counts in schemas_, whereas LeChromosome counts in display order: once sorted or shuffled, the
// same drawing may have two different numbers.
std::int32_t TSchCaryotype::NumeroChromosome(const TSchChromosome *Chromosome) const
{
    for (std::size_t i = 0; i < schemas_.size(); ++i)
        if (schemas_[i].get() == Chromosome)
            return static_cast<std::int32_t>(i);
    return -1;
}

TSchChromosome *TSchCaryotype::LeChromosome(std::int32_t I) const
{
    if (I < 0 || I >= static_cast<std::int32_t>(FListeChromosomes.size()))
        return nullptr;
    return FListeChromosomes[static_cast<std::size_t>(I)];
}

TChromosome *TSchCaryotype::LeChromosomeNomme(const std::string &Nm) const
{
    for (const auto &s : schemas_)
        if (s->Chromosome && s->Chromosome->Nom == Nm)
            return s->Chromosome;
    return nullptr;
}

std::int32_t TSchCaryotype::NombreTypes() const
{
    return Caryotype ? Caryotype->NombreTypes() : 0;
}

bool TSchCaryotype::MontreDesJonctions() const
{
    return std::any_of(schemas_.begin(), schemas_.end(), [](const auto &s) { return s->AvecJonctions(); });
}

bool TSchCaryotype::MontreDesHomologues() const
{
    // A hidden name hides its mark: an exercise's key says nothing of marks it does not show.
    return std::any_of(schemas_.begin(), schemas_.end(),
                       [](const auto &s) { return s->Homologue() != 0 && !s->NomCache(); });
}

bool TSchCaryotype::MontreDesRecombinants() const
{
    return std::any_of(schemas_.begin(), schemas_.end(), [](const auto &s) { return s->Recombinant(); });
}

// Rings count only when there is nothing else: widths 23 and 23 with a ring of 60 give 23, a ring
// alone gives 60.
std::int32_t TSchCaryotype::LargeurCase()
{
    std::int32_t rods = 0, tous = 0;
    for (const auto &s : schemas_) {
        Real largeur = 0, hauteur = 0;
        s->EvalueFixeTaille(largeur, hauteur);
        tous = std::max(tous, s->GetLargeur());
        if (!s->EnAnneau())
            rods = std::max(rods, s->GetLargeur());
    }
    return rods > 0 ? rods : tous;
}

// Turning the flag off moves nothing at once; the next ConstruitListe reads it and shuffles.
void TSchCaryotype::SetClasses(bool Value)
{
    if (Value == FClasses)
        return;
    FClasses = Value;
    if (Value)
        ClasseChromosomes();
}

void TSchCaryotype::RepartitDimensionsChromosomes()
{
    if (!schemas_.empty()) {
        // A width of 0 asks for the default: with two chromatids 10, hence a drawing 2 * 10 + 3 =
        // 23 wide, with one chromatid 15.
        if (LargeurChromatide == 0)
            LargeurChromatide = DeuxChromatides ? 10 : 15;
        const std::int32_t lgt = DeuxChromatides ? 2 * LargeurChromatide + 3 : LargeurChromatide;
        Real lgMax = 0;
        for (const auto &s : schemas_) {
            s->SetDeuxChromatides(DeuxChromatides);
            s->SetLargeurChromatide(LargeurChromatide);
            s->SetLargeur(lgt);
            if (s->Structure)
                lgMax = std::max(lgMax, s->Structure->Taille);
        }
        if (lgMax > 0) { // all sizes 0: the scale stays as it was
            // One scale for all keeps relative lengths true: with a maximum height of 200 and a
            // longest structure of 250 it is 0.8, and a structure of 50 is drawn 40 high.
            const Real echelle = HauteurMaxChromatide / lgMax;
            for (const auto &s : schemas_) {
                s->Echelle = echelle;
                s->SetHauteur(rnd(echelle * (s->Structure ? s->Structure->Taille : 0)));
            }
        }
    }
    // A pending flag rebuilds the display list. InitialisePositions lowers it before calling here,
    // otherwise the two would call each other without end.
    if (FAInitialiser)
        ConstruitListe();
}

void TSchCaryotype::ConstruitListe()
{
    if (schemas_.empty())
        return;
    FListeChromosomes.clear();
    FListePositions.assign(schemas_.size(), TFloatPoint{});
    for (const auto &s : schemas_) {
        s->SetDeuxChromatides(DeuxChromatides);
        FListeChromosomes.push_back(s.get());
    }
    if (FClasses)
        ClasseChromosomes();
    else
        DeclasseChromosomes();
}

// Strips the end of the name back to its last digit; a name ending in a digit comes back whole
// with Suffixe 0. The result need not be a number: "X" gives an empty text, but "mar" gives "m"
// and the suffix a, so callers must expect the conversion to fail.
std::string TSchCaryotype::PartieNumerique(const std::string &Nom, char &Suffixe)
{
    const auto chiffre = [](char c) { return c >= '0' && c <= '9'; };
    std::string numStr = Nom;
    Suffixe = 0;
    if (numStr.empty() || !chiffre(numStr.back())) {
        // the suffix is the first character after the digits: 12a and 12ab both give 12 and a
        do {
            Suffixe = numStr.empty() ? 0 : numStr.back();
            if (!numStr.empty())
                numStr.pop_back();
        } while (!numStr.empty() && !chiffre(numStr.back()) && (numStr.back() < '0' || numStr.size() > 1));
    }
    return numStr;
}

// The key of one name, N being at least the greatest number in use: "12a" gives 12 + 97 / 1000 =
// 12.097. With N = 22, the first X gets 23.1, the second 23.2 and the first Y 23.91. NX and NY
// carry the ranks from call to call and must start at 0 for each karyotype.
Real TSchCaryotype::CleClassement(const std::string &Nom, std::int32_t N, std::int32_t &NX, std::int32_t &NY)
{
    char cs = 0;
    const std::string numStr = PartieNumerique(Nom, cs);
    if (!numStr.empty()) {
        Real cle;
        try {
            cle = StrToInt(numStr);
        } catch (const ErreurConversion &) {
            cle = N + 1;
        }
        if (cs != 0)
            cle += static_cast<unsigned char>(cs) / 1000.0;
        return cle;
    }
    Real cle = N + 1;
    if (Nom.find_first_of("XZ") != std::string::npos) {
        ++NX;
        cle += NX / 10.0;
    } else if (Nom.find_first_of("YW") != std::string::npos) {
        ++NY;
        cle += 0.9 + NY / 100.0;
    }
    return cle;
}

// Works in three passes, because each needs the keys of the one before: names that are their own
// pair, then rearranged chromosomes, then names without a pair. With a 22 present, "der(22)" gets
// 22.000001, between 22 and 23.
std::vector<Real> TSchCaryotype::ClesClassement(const std::vector<std::string> &Noms, std::int32_t N)
{
    // Past any gap between two keys of normal names (a thousandth of a letter at least), short of the next.
    constexpr Real Apres = 1e-6;
    std::vector<Real> cles(Noms.size());
    std::vector<std::string> paires(Noms.size());
    std::int32_t nx = 0, ny = 0;
    for (std::size_t i = 0; i < Noms.size(); ++i) {
        paires[i] = PaireDuChromosome(Noms[i]);
        if (paires[i] == Noms[i])
            cles[i] = CleClassement(Noms[i], N, nx, ny);
    }
    Real derniere = N + 1;
    for (std::size_t i = 0; i < Noms.size(); ++i) {
        if (paires[i] == Noms[i]) {
            derniere = std::max(derniere, cles[i]);
            continue;
        }
        if (paires[i].empty())
            continue;
        // After the last homologue of its pair; with none, where a homologue would come after the others.
        std::optional<Real> homologue;
        for (std::size_t j = 0; j < Noms.size(); ++j)
            if (paires[j] == Noms[j] && Noms[j] == paires[i])
                homologue = std::max(homologue.value_or(cles[j]), cles[j]);
        // value_or evaluates its argument even when a homologue was found, so the ranks are
        // counted on copies; the real ones would shift for each rearranged chromosome.
        std::int32_t nxSuite = nx, nySuite = ny;
        cles[i] = homologue.value_or(CleClassement(paires[i], N, nxSuite, nySuite)) + Apres;
        derniere = std::max(derniere, cles[i]);
    }
    // Names without a pair share one key above all the others, so only a stable sort keeps them in
    // their order.
    for (std::size_t i = 0; i < Noms.size(); ++i)
        if (paires[i].empty() && paires[i] != Noms[i])
            cles[i] = derniere + 1;
    return cles;
}

void TSchCaryotype::ClasseChromosomes()
{
    // Names without a number come after every numbered one, even when numbers run past the count of
    // drawings (a karyotype holding 1 to 5 and 10): their key starts above the greatest number.
    std::int32_t n = static_cast<std::int32_t>(FListeChromosomes.size());
    for (const TSchChromosome *s : FListeChromosomes) {
        char cs = 0;
        const std::string numStr = PartieNumerique(s->Nom, cs);
        try {
            // a number too large to count past is left to the key of names that are not numbers
            const std::int32_t numero = numStr.empty() ? 0 : StrToInt(numStr);
            // Keeps n + 1, computed for the keys, within the 32-bit range.
            if (numero < std::numeric_limits<std::int32_t>::max() - 1)
                n = std::max(n, numero);
        } catch (const ErreurConversion &) {
        }
    }
    std::vector<std::string> noms;
    for (const TSchChromosome *s : FListeChromosomes)
        noms.push_back(s->Nom);
    const std::vector<Real> clesNoms = ClesClassement(noms, n);
    std::vector<std::pair<Real, TSchChromosome *>> cles;
    cles.reserve(FListeChromosomes.size());
    for (std::size_t i = 0; i < FListeChromosomes.size(); ++i)
        cles.emplace_back(clesNoms[i], FListeChromosomes[i]);
    // Moving each smaller key in front of the greater ones keeps equal keys in their order: a stable sort.
    std::stable_sort(cles.begin(), cles.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    // Only the display list is reordered; schemas_ keeps the order of adding.
    for (std::size_t i = 0; i < cles.size(); ++i)
        FListeChromosomes[i] = cles[i].second;
    FAInitialiser = true;
    InitialisePositions();
}

void TSchCaryotype::DeclasseChromosomes()
{
    if (!FListeChromosomes.empty()) {
        TListeAleatoire p;
        IndicesAleatoires(static_cast<std::int32_t>(FListeChromosomes.size()), p);
        // The shuffle reads from a copy: writing in place would overwrite drawings not yet moved
        // and show others twice.
        const std::vector<TSchChromosome *> ancienne = FListeChromosomes;
        for (std::size_t i = 0; i < ancienne.size() && i < p.size(); ++i)
            FListeChromosomes[i] = ancienne[static_cast<std::size_t>(p[i])];
    }
    FAInitialiser = true;
    InitialisePositions();
}

// Takes an order only if it holds exactly the drawings owned, each once; a missing, repeated, null
// or foreign pointer leaves everything as it was. Comparing sorted copies checks all this at once.
void TSchCaryotype::SetOrdreAffichage(const std::vector<TSchChromosome *> &Ordre)
{
    std::vector<const TSchChromosome *> donnes(Ordre.begin(), Ordre.end()), tenus;
    for (const auto &s : schemas_)
        tenus.push_back(s.get());
    std::sort(donnes.begin(), donnes.end());
    std::sort(tenus.begin(), tenus.end());
    if (donnes != tenus)
        return;
    FListeChromosomes = Ordre;
    // Positions follow the new order; the order itself stays until the next classification or shuffle.
    FAInitialiser = true;
    InitialisePositions();
}

void TSchCaryotype::InitialisePositions()
{
    if (FListeChromosomes.empty() || !FAInitialiser)
        return;
    // Lowered before the sizing, which would otherwise start a new classification or shuffle from
    // here.
    FAInitialiser = false;
    RepartitDimensionsChromosomes();
    // Read after the sizing, since the step depends on it: width 23, gap 10 and left margin 5 put
    // the drawings at 5, 38 and 71 when Position.X is 0.
    const std::int32_t lg = FListeChromosomes.front()->GetLargeur();
    FListePositions.assign(FListeChromosomes.size(), TFloatPoint{});
    for (std::size_t i = 0; i < FListeChromosomes.size(); ++i)
        FListePositions[i] = {static_cast<float>(FMargeGauche + Position.X + i * (lg + FEspaceChroms)),
                              static_cast<float>(FMargeHaut + Position.Y)};
}

// Positions already include the left and top margins, so only the right and bottom ones are added:
// a last drawing at 71, 23 wide, with a margin of 5 gives 99. Without drawings the margins alone
// remain.
void TSchCaryotype::EvalueFixeTaille(Real &Larg, Real &Haut)
{
    Larg = FMargeGauche + FMargeDroite;
    Haut = FMargeHaut + FMargeBas;
    for (std::size_t i = 0; i < FListeChromosomes.size() && i < FListePositions.size(); ++i) {
        const TSchChromosome *s = FListeChromosomes[i];
        Larg = std::max<Real>(Larg, s->GetLargeur() + FListePositions[i].X + FMargeDroite);
        Haut = std::max<Real>(Haut, s->GetHauteur() + FListePositions[i].Y + FMargeBas);
    }
}

// The stored positions decide where each drawing goes, so the point received plays no part; a move
// of Position shows once InitialisePositions has run again.
void TSchCaryotype::Dessines(TToile &LeBitmap, TFloatPoint)
{
    for (std::size_t i = 0; i < FListeChromosomes.size() && i < FListePositions.size(); ++i)
        FListeChromosomes[i]->Dessines(LeBitmap, FListePositions[i]);
}

} // namespace caryo
