#include "biology/iscn/karyotype_formula.h"

#include "biology/chromosome.h"
#include "biology/iscn/iscn_parser.h"
#include "biology/iscn/iscn_writer.h"
#include "biology/karyotype.h"
#include "biology/naming.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

namespace caryo {

namespace {

using Chromosomes = std::vector<const TChromosome *>;

bool EstNomSexuel(const std::string &Nom)
{
    return Nom == "X" || Nom == "Y" || Nom == "Z" || Nom == "W";
}

bool EstNormal(const TChromosome &c)
{
    return c.Anomalie.empty();
}

Chromosomes Presents(const TCaryotype &k)
{
    Chromosomes liste;
    for (const TChromosome *c : k.ListeChromosomes)
        if (c)
            liste.push_back(c);
    return liste;
}

std::size_t Compte(const std::string &Lettres, char l)
{
    return static_cast<std::size_t>(std::count(Lettres.begin(), Lettres.end(), l));
}

// The normal sex chromosomes, X before Y and Z before W, whatever the order of the list.
std::string ChampSexe(const Chromosomes &Liste)
{
    std::string lettres;
    for (const TChromosome *c : Liste)
        if (EstNormal(*c) && EstNomSexuel(c->Nom))
            lettres += c->Nom;
    std::string champ;
    for (char l : {'X', 'Y', 'Z', 'W'})
        champ.append(Compte(lettres, l), l);
    return champ;
}

// The autosome types of a list: the names of its normal autosomes and the pairs its rearranged chromosomes
// stand in, each once.
std::vector<std::string> TypesAutosomes(const Chromosomes &Liste)
{
    std::vector<std::string> types;
    for (const TChromosome *c : Liste) {
        const std::string type = EstNormal(*c) ? c->Nom : PaireDuChromosome(c->Nom);
        if (!type.empty() && !EstNomSexuel(type) &&
            std::find(types.begin(), types.end(), type) == types.end())
            types.push_back(type);
    }
    return types;
}

bool PlusieursEspeces(const Chromosomes &Liste)
{
    for (const TChromosome *c : Liste)
        if (!EstLaMemeEspece(c->Espece, Liste.front()->Espece))
            return true;
    return false;
}

// The species karyotype that a normal chromosome of the list was read into, if any: a gamete that lacks a
// chromosome must still know the species has it.
const TCaryotype *CaryotypeDeLEspece(const Chromosomes &Liste)
{
    for (const TChromosome *c : Liste) {
        if (!EstNormal(*c))
            continue;
        for (const TCaryotype *k : c->Caryotypes)
            if (k && k->CaryoEspece)
                return k;
    }
    return nullptr;
}

// Two species karyotypes put side by side: every chromosome comes from a species karyotype that is there
// whole. A hybrid of two gametes is a comparison too, but lacks some sex chromosome of its species.
bool JuxtaposeDesEspeces(const Chromosomes &Liste)
{
    std::vector<const TCaryotype *> especes;
    for (const TChromosome *c : Liste) {
        const auto it = std::find_if(c->Caryotypes.begin(), c->Caryotypes.end(),
                                     [](const TCaryotype *k) { return k && k->CaryoEspece; });
        if (it == c->Caryotypes.end())
            return false;
        if (std::find(especes.begin(), especes.end(), *it) == especes.end())
            especes.push_back(*it);
    }
    for (const TCaryotype *k : especes)
        for (const TChromosome *c : k->ListeChromosomes)
            if (c && std::find(Liste.begin(), Liste.end(), c) == Liste.end())
                return false;
    return true;
}

// Both sexes' formulas of a species karyotype, female first as a textbook writes them ("46,XX ou 46,XY");
// which pair of sex fields follows from the sex chromosomes the species lists.
std::string FormulesDeLEspece(const TCaryotype &Espece, const Chromosomes &Liste)
{
    const int paires = static_cast<int>(TypesAutosomes(Liste).size());
    std::string lettres;
    for (const TChromosome *c : Liste)
        if (EstNomSexuel(c->Nom))
            lettres += c->Nom;
    auto formule = [paires](const std::string &sexe) {
        return std::to_string(2 * paires + static_cast<int>(sexe.size())) + "," + sexe;
    };
    auto a = [&lettres](char l) { return lettres.find(l) != std::string::npos; };
    if (a('Y'))
        return formule("XX") + " ou " + formule("XY");
    if (a('X'))
        return formule("XX") + " ou " + formule("X");
    if (a('W'))
        return formule("ZZ") + " ou " + formule("ZW");
    if (a('Z'))
        return formule("ZZ") + " ou " + formule("Z");
    if (Espece.TypeDetSexe == tsHD) // diploid females, haploid males
        return std::to_string(2 * paires) + " ou " + std::to_string(paires);
    return std::to_string(2 * paires);
}

// One structural change of the karyotype, as the formula writes it without its sign, with the autosomes
// whose normal copies it stands in for.
struct Changement
{
    std::string Texte;
    std::vector<std::string> Autosomes;
    bool Marqueur = false;
    bool Ajoute = false;
};

// A chromosome's Anomalie read as one change of a formula; none when it does not read so.
std::optional<iscn::Remaniement> LitChangement(const std::string &Texte)
{
    const iscn::AnalyseIscn lu = iscn::AnalyseFormule("1,X," + Texte);
    if (!lu.Valide() || lu.Formule.Lignes.size() != 1 || lu.Formule.Lignes[0].Remaniements.size() != 1)
        return std::nullopt;
    iscn::Remaniement r = lu.Formule.Lignes[0].Remaniements[0];
    if (r.Numerique())
        return std::nullopt;
    r.Ajoute = false; // whether it adds is decided here, from the whole karyotype
    return r;
}

// A translocation or an insertion between chromosomes written whole: every derivative carries it.
bool ChangementPartage(const iscn::Remaniement &r)
{
    const iscn::Anomalie &a = r.Principale;
    return r.Origines.empty() && a.Chromosomes.size() >= 2 &&
           (a.Genre == iscn::GenreRemaniement::T || a.Genre == iscn::GenreRemaniement::Ins);
}

void AjouteAutosome(const std::string &Nom, std::vector<std::string> &Autosomes)
{
    if (!Nom.empty() && !EstNomSexuel(Nom))
        Autosomes.push_back(Nom);
}

Changement ChangementSeul(const iscn::Remaniement &r)
{
    Changement ch{iscn::EcritRemaniement(r), {}, r.Genre() == iscn::GenreRemaniement::Mar, false};
    const auto &noms = r.Principale.Chromosomes;
    // A derivative named after its origin replaces its own chromosome only; any other change every one it
    // names (a whole-arm der, rob or dic two).
    if (!r.Origines.empty())
        AjouteAutosome(noms.front().Nom, ch.Autosomes);
    else
        for (const iscn::ChromosomeNomme &c : noms)
            AjouteAutosome(c.Nom, ch.Autosomes);
    return ch;
}

// "der(9)" for a derivative of t(9;22) written alone, from its name.
std::string NomDuDerive(const TChromosome &c)
{
    const std::string_view nom = c.Nom;
    const std::string_view sansDoute = !nom.empty() && nom.front() == '?' ? nom.substr(1) : nom;
    if (sansDoute.starts_with("der("))
        return c.Nom;
    return "der(" + PaireDuChromosome(c.Nom) + ")";
}

// The changes in list order. The derivatives of one translocation written whole are counted by the
// chromosome each stands in for: as many whole sets as every named chromosome has derivatives are written
// once each, the others alone.
std::vector<Changement> Changements(const Chromosomes &Liste)
{
    std::vector<Changement> changements;
    std::vector<std::string> partagesVus;
    for (const TChromosome *c : Liste) {
        if (EstNormal(*c))
            continue;
        const std::optional<iscn::Remaniement> r = LitChangement(c->Anomalie);
        if (!r) {
            // A text the notation does not read: kept as it is, in place of its name's pair.
            Changement ch{c->Anomalie, {}, false, false};
            AjouteAutosome(PaireDuChromosome(c->Nom), ch.Autosomes);
            changements.push_back(std::move(ch));
            continue;
        }
        if (!ChangementPartage(*r)) {
            changements.push_back(ChangementSeul(*r));
            continue;
        }
        if (std::find(partagesVus.begin(), partagesVus.end(), c->Anomalie) != partagesVus.end())
            continue;
        partagesVus.push_back(c->Anomalie);
        const std::string texte = iscn::EcritRemaniement(*r);
        Chromosomes derives;
        for (const TChromosome *d : Liste)
            if (d->Anomalie == c->Anomalie)
                derives.push_back(d);
        std::map<std::string, int> parPaire;
        for (const TChromosome *d : derives)
            ++parPaire[PaireDuChromosome(d->Nom)];
        int entiers = static_cast<int>(derives.size());
        for (const iscn::ChromosomeNomme &n : r->Principale.Chromosomes)
            entiers = std::min(entiers, parPaire[n.Nom]);
        for (int k = 0; k < entiers; ++k) {
            Changement ch{texte, {}, false, false};
            for (const iscn::ChromosomeNomme &n : r->Principale.Chromosomes)
                AjouteAutosome(n.Nom, ch.Autosomes);
            changements.push_back(std::move(ch));
        }
        std::map<std::string, int> pris;
        for (const TChromosome *d : derives) {
            const std::string paire = PaireDuChromosome(d->Nom);
            if (pris[paire]++ < entiers)
                continue;
            Changement ch{NomDuDerive(*d) + texte, {}, false, false};
            AjouteAutosome(paire, ch.Autosomes);
            changements.push_back(std::move(ch));
        }
    }
    return changements;
}

std::string FormuleDIndividu(const Chromosomes &Liste)
{
    const std::string sexe = ChampSexe(Liste);
    const int nombre = static_cast<int>(Liste.size());
    const TCaryotype *espece = CaryotypeDeLEspece(Liste);
    const std::vector<std::string> types = TypesAutosomes(espece ? Presents(*espece) : Liste);

    // The ploidy as the formula checker finds it from a written count: 23,X haploid, 69,XXY triploid.
    int ploidie = 2;
    if (!types.empty())
        ploidie = std::max(1, static_cast<int>(std::lround(static_cast<double>(nombre - sexe.size()) /
                                                           static_cast<double>(types.size()))));
    // Copies of each autosome type still free for a change to stand in for.
    std::map<std::string, int> libres;
    for (const std::string &t : types)
        libres[t] = ploidie;
    for (const TChromosome *c : Liste)
        if (EstNormal(*c)) {
            const auto it = libres.find(c->Nom);
            if (it != libres.end())
                --it->second;
        }

    std::vector<Changement> changements = Changements(Liste);
    for (Changement &ch : changements) {
        if (ch.Marqueur) {
            ch.Ajoute = true;
            continue;
        }
        std::vector<int *> remplaces;
        bool libre = false;
        for (const std::string &a : ch.Autosomes) {
            const auto it = libres.find(a);
            if (it == libres.end())
                continue;
            remplaces.push_back(&it->second);
            libre |= it->second > 0;
        }
        // A change stands in for its chromosomes when one of them still has a free copy: the others then
        // show as gains ("der(14;21)(q10;q10),+21"); with none free it adds to the normal copies.
        if (remplaces.empty())
            continue;
        if (!libre) {
            ch.Ajoute = true;
            continue;
        }
        for (int *n : remplaces)
            --*n;
    }

    std::string texte = std::to_string(nombre);
    if (!sexe.empty())
        texte += "," + sexe;
    for (const Changement &ch : changements)
        texte += (ch.Ajoute ? ",+" : ",") + ch.Texte;
    for (const std::string &t : types) {
        const int libre = libres[t];
        for (int k = 0; k < std::abs(libre); ++k)
            texte += (libre > 0 ? ",-" : ",+") + t;
    }
    // The writer gives the one normalised order; a text it cannot read is given as assembled.
    const iscn::AnalyseIscn lu = iscn::AnalyseFormule(texte);
    return lu.Valide() ? iscn::EcritFormule(lu.Formule) : texte;
}

// A karyotype read back from its own document, without its species karyotype, cannot tell that its species
// has a pair it lacks whole (a gamete « 22,X,-21 » would read as « 22,X »): the formula it was saved with is
// kept when it still fits what it holds: one line without a cell count, of the same count and sex
// chromosomes.
std::optional<std::string> FormuleGardee(const TCaryotype &Caryotype, const Chromosomes &Liste)
{
    if (Caryotype.FormuleChrom.empty() || CaryotypeDeLEspece(Liste))
        return std::nullopt;
    const iscn::AnalyseIscn lu = iscn::AnalyseFormule(Caryotype.FormuleChrom);
    if (!lu.Valide() || lu.Formule.Lignes.size() != 1 || lu.Formule.Lignes.front().Cellules)
        return std::nullopt;
    const iscn::LigneCellulaire &ligne = lu.Formule.Lignes.front();
    if (ligne.Nombre != static_cast<int>(Liste.size()) || ligne.Sexe != ChampSexe(Liste))
        return std::nullopt;
    return iscn::EcritFormule(lu.Formule);
}

} // namespace

std::string FormuleDuCaryotype(const TCaryotype &Caryotype)
{
    const Chromosomes liste = Presents(Caryotype);
    if (liste.empty())
        return {};
    if (Caryotype.CaryoEspece)
        return FormulesDeLEspece(Caryotype, liste);
    // A hybrid stays a comparison in the model, so that nothing is derived from it, yet it is one
    // individual's karyotype: only its signs would mean nothing.
    const bool hybride = PlusieursEspeces(liste);
    if (Caryotype.Comparaison && (!hybride || JuxtaposeDesEspeces(liste)))
        return {};
    if (hybride) {
        const std::string sexe = ChampSexe(liste);
        return std::to_string(liste.size()) + (sexe.empty() ? "" : "," + sexe);
    }
    if (std::optional<std::string> gardee = FormuleGardee(Caryotype, liste))
        return *gardee;
    return FormuleDIndividu(liste);
}

} // namespace caryo
