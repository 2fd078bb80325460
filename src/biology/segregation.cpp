// A translocation carrier's gametes: every way its trivalent or quadrivalent can part, each once.
#include "biology/meiosis.h"

#include "biology/chromosome.h"
#include "biology/iscn/iscn_parser.h"
#include "biology/iscn/iscn_writer.h"
#include "biology/karyotype.h"
#include "biology/meiosis_gamete.h"
#include "biology/meiosis_parent.h"
#include "biology/text_utils.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace caryo {

namespace {

// One way a complex parts: the members one gamete takes, by their rank in the complex.
struct Pole
{
    const char *Mode;
    std::vector<std::size_t> Membres;
};

// The chromosomes of one translocation that pair together, with their genetic material in segments: a gamete
// is balanced when it carries every segment once, a segment that may be lacking at most once.
struct Complexe
{
    std::vector<std::size_t> Indices;               // in the parent's list: A, B, then the derivative(s)
    std::vector<std::vector<std::size_t>> Segments; // of each member
    std::vector<bool> Facultatif;                   // of each segment
    std::vector<Pole> Poles;
};

bool Equilibre(const Complexe &c, const std::vector<std::size_t> &Membres)
{
    std::vector<int> compte(c.Facultatif.size(), 0);
    for (const std::size_t m : Membres)
        for (const std::size_t s : c.Segments[m])
            ++compte[s];
    for (std::size_t s = 0; s < compte.size(); ++s)
        if (compte[s] > 1 || (compte[s] == 0 && !c.Facultatif[s]))
            return false;
    return true;
}

// A whole-arm translocation der(A;B)(q10;q10) or rob(A;B): a trivalent of A, B and the derivative, which
// carries A's centromere. Segments: 0 the arm of A it keeps, 1 A's other arm, 2 and 3 the same of B. The
// arms it loses are the short arms of acrocentric chromosomes, whose genes (the ribosomal ones) the other
// acrocentrics carry too: a gamete may lack them.
Complexe Trivalent(std::size_t a, std::size_t b, std::size_t derive)
{
    Complexe c;
    c.Indices = {a, b, derive};
    c.Segments = {{0, 1}, {2, 3}, {0, 2}};
    c.Facultatif = {false, true, false, true};
    c.Poles = {{"alterne", {0, 1}}, {"alterne", {2}},       {"adjacent-1", {2, 1}},
               {"adjacent-1", {0}}, {"adjacent-2", {2, 0}}, {"adjacent-2", {1}}};
    return c;
}

// A reciprocal translocation t(A;B): a quadrivalent of A, B, der(A) and der(B). Segments: 0 the part of A
// with its centromere, 1 the part beyond the break, 2 and 3 the same of B; der(A) is 0 and 3, der(B) 2 and 1.
Complexe Quadrivalent(std::size_t a, std::size_t b, std::size_t deriveA, std::size_t deriveB)
{
    Complexe c;
    c.Indices = {a, b, deriveA, deriveB};
    c.Segments = {{0, 1}, {2, 3}, {0, 3}, {2, 1}};
    c.Facultatif = {false, false, false, false};
    c.Poles = {{"alterne", {0, 1}},    {"alterne", {2, 3}},    {"adjacent-1", {0, 3}}, {"adjacent-1", {2, 1}},
               {"adjacent-2", {0, 2}}, {"adjacent-2", {1, 3}}, {"3:1", {0}},           {"3:1", {1, 2, 3}},
               {"3:1", {1}},           {"3:1", {0, 2, 3}},     {"3:1", {2}},           {"3:1", {0, 1, 3}},
               {"3:1", {3}},           {"3:1", {0, 1, 2}}};
    return c;
}

// What a rearranged chromosome is, as far as segregation cares, read from its change.
struct Derive
{
    enum class Sorte { Autre, BrasEntiers, Reciproque } Genre = Sorte::Autre;
    std::string A, B;  // the chromosomes the translocation joins, A first as written
    std::string Porte; // a reciprocal derivative: the chromosome whose centromere it has
    std::string Cle;   // a reciprocal derivative: the translocation, shared by both derivatives
};

Derive LitDerive(const TChromosome &c)
{
    Derive d;
    const iscn::AnalyseIscn lu = iscn::AnalyseFormule("1,X," + c.Anomalie);
    if (!lu.Valide() || lu.Formule.Lignes.size() != 1 || lu.Formule.Lignes[0].Remaniements.size() != 1)
        return d;
    const iscn::Remaniement &r = lu.Formule.Lignes[0].Remaniements[0];
    const iscn::Anomalie &p = r.Principale;
    auto auCentromere = [&p] {
        return p.Points.size() == 2 && std::all_of(p.Points.begin(), p.Points.end(), [](const auto &g) {
                   return g.size() == 1 && g.front().Centromere();
               });
    };
    if (r.Origines.empty() && p.Chromosomes.size() == 2 &&
        (p.Genre == iscn::GenreRemaniement::Rob ||
         (p.Genre == iscn::GenreRemaniement::Der && auCentromere()))) {
        d.Genre = Derive::Sorte::BrasEntiers;
        d.A = p.Chromosomes[0].Nom;
        d.B = p.Chromosomes[1].Nom;
        return d;
    }
    // "t(11;22)(q23;q11.2)" on each derivative of a translocation written whole, "der(11)t(11;22)(q23;q11.2)"
    // on one written alone.
    const iscn::Anomalie *t = nullptr;
    std::string porte;
    if (r.Origines.empty() && p.Genre == iscn::GenreRemaniement::T) {
        t = &p;
        porte = PaireDuChromosome(c.Nom);
    } else if (p.Genre == iscn::GenreRemaniement::Der && p.Chromosomes.size() == 1 &&
               r.Origines.size() == 1 && r.Origines[0].Genre == iscn::GenreRemaniement::T) {
        t = &r.Origines[0];
        porte = p.Chromosomes[0].Nom;
    }
    if (!t || t->Chromosomes.size() != 2)
        return d;
    iscn::Remaniement seule;
    seule.Principale = *t;
    d.Genre = Derive::Sorte::Reciproque;
    d.A = t->Chromosomes[0].Nom;
    d.B = t->Chromosomes[1].Nom;
    d.Porte = porte;
    d.Cle = iscn::EcritRemaniement(seule);
    return d;
}

// The balanced translocations of the carrier, each with the one normal copy of both chromosomes it joins.
std::vector<Complexe> Complexes(const TCaryotype &Porteur)
{
    const std::vector<TChromosome *> &liste = Porteur.ListeChromosomes;
    std::map<std::string, std::vector<std::size_t>> normaux;
    std::vector<std::optional<Derive>> derives(liste.size());
    for (std::size_t i = 0; i < liste.size(); ++i) {
        if (!liste[i])
            continue;
        if (liste[i]->Anomalie.empty())
            normaux[Majuscules(liste[i]->Nom)].push_back(i);
        else
            derives[i] = LitDerive(*liste[i]);
    }
    std::set<std::size_t> pris;
    // The one normal copy of a chromosome, not yet in another complex.
    auto seulNormal = [&](const std::string &nom) -> std::optional<std::size_t> {
        const auto it = normaux.find(Majuscules(nom));
        if (it == normaux.end() || it->second.size() != 1 || pris.count(it->second.front()))
            return std::nullopt;
        return it->second.front();
    };
    // A reciprocal derivative of the translocation standing in that chromosome, not yet in a complex.
    auto deriveDe = [&](const std::string &cle, const std::string &porte) -> std::optional<std::size_t> {
        for (std::size_t j = 0; j < liste.size(); ++j)
            if (derives[j] && derives[j]->Genre == Derive::Sorte::Reciproque && derives[j]->Cle == cle &&
                Majuscules(derives[j]->Porte) == Majuscules(porte) && !pris.count(j))
                return j;
        return std::nullopt;
    };

    std::vector<Complexe> complexes;
    for (std::size_t i = 0; i < liste.size(); ++i) {
        if (!derives[i] || pris.count(i) || Majuscules(derives[i]->A) == Majuscules(derives[i]->B))
            continue;
        const Derive &d = *derives[i];
        const std::optional<std::size_t> a = seulNormal(d.A), b = seulNormal(d.B);
        if (!a || !b)
            continue;
        if (d.Genre == Derive::Sorte::BrasEntiers) {
            complexes.push_back(Trivalent(*a, *b, i));
        } else if (d.Genre == Derive::Sorte::Reciproque) {
            const std::optional<std::size_t> deriveA = deriveDe(d.Cle, d.A), deriveB = deriveDe(d.Cle, d.B);
            if (!deriveA || !deriveB)
                continue;
            complexes.push_back(Quadrivalent(*a, *b, *deriveA, *deriveB));
        } else {
            continue;
        }
        pris.insert(complexes.back().Indices.begin(), complexes.back().Indices.end());
    }
    return complexes;
}

} // namespace

ResultatMeiose Segregation(const TCaryotype &Porteur)
{
    ResultatMeiose r;
    if (!ParentDiploide(Porteur)) {
        r.Erreur = ErreurMeiose{CodeMeiose::PasDiploide, {}};
        return r;
    }
    const std::vector<Complexe> complexes = Complexes(Porteur);
    if (complexes.empty()) {
        r.Erreur = ErreurMeiose{CodeMeiose::SansTranslocation, {}};
        return r;
    }
    const std::vector<char> marques = MarquesDuParent(Porteur);

    // Every other pair parts normally: each gamete kind takes the same member of it, its 'a' one.
    std::set<std::size_t> dansUnComplexe;
    for (const Complexe &c : complexes)
        dansUnComplexe.insert(c.Indices.begin(), c.Indices.end());
    std::vector<std::size_t> autres;
    for (const PaireDuParent &p : PairesDuParent(Porteur)) {
        std::vector<std::size_t> membres;
        for (const std::size_t i : p.Indices)
            if (!dansUnComplexe.count(i))
                membres.push_back(i);
        if (membres.empty())
            continue;
        const auto a =
            std::find_if(membres.begin(), membres.end(), [&](std::size_t i) { return marques[i] == 'a'; });
        autres.push_back(a != membres.end() ? *a : membres.front());
    }

    // Every combination of one way of parting per complex, the first complex's ways slowest.
    std::vector<std::size_t> choix(complexes.size(), 0);
    for (std::size_t numero = 1;; ++numero) {
        std::vector<std::size_t> indices = autres;
        std::string mode;
        bool equilibre = true;
        for (std::size_t k = 0; k < complexes.size(); ++k) {
            const Complexe &c = complexes[k];
            const Pole &pole = c.Poles[choix[k]];
            for (const std::size_t m : pole.Membres)
                indices.push_back(c.Indices[m]);
            mode += (mode.empty() ? "" : ", ") + std::string(pole.Mode);
            equilibre = equilibre && Equilibre(c, pole.Membres);
        }
        std::sort(indices.begin(), indices.end());
        std::vector<ChromatideMeiose> chromatides;
        for (const std::size_t i : indices)
            chromatides.push_back({Porteur.ListeChromosomes[i], marques[i]});
        r.Gametes.push_back(FaitGamete(Porteur, chromatides, numero, mode, equilibre));

        std::size_t k = complexes.size();
        while (k > 0 && ++choix[k - 1] == complexes[k - 1].Poles.size())
            choix[--k] = 0;
        if (k == 0)
            break;
    }
    return r;
}

} // namespace caryo
