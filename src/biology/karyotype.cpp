#include "biology/karyotype.h"

#include "biology/chromosome.h"
#include "biology/naming.h"
#include "biology/text_utils.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <unordered_set>

namespace caryo {

namespace {

bool EstLettreSexuelle(char l)
{
    return l == 'X' || l == 'Y' || l == 'Z' || l == 'W';
}
char Lettre(const TChromosome *c)
{
    return LettreChromosome(c->Nom);
}
bool EstAutosome(const TChromosome *c)
{
    return !EstLettreSexuelle(Lettre(c));
}

// A derived karyotype copies its source's species and sex system; it is neither a species karyotype
// nor a comparison.
std::unique_ptr<TCaryotype> Derive(const TCaryotype &source, std::string nom, std::string court)
{
    auto k = std::make_unique<TCaryotype>();
    k->Nom = std::move(nom);
    k->NomCourt = std::move(court);
    k->EspeceDiploide = source.EspeceDiploide;
    k->ChromSexDet = source.ChromSexDet;
    k->TypeDetSexe = source.TypeDetSexe;
    k->Espece = source.Espece;
    return k;
}

// Names equal ignoring ASCII case fall together.
class NomsVus
{
public:
    // True when the name was new.
    bool Ajoute(const std::string &nom) { return vus_.insert(Majuscules(nom)).second; }

private:
    std::unordered_set<std::string> vus_;
};

} // namespace

bool TCaryotype::XYZW() const
{
    for (const TChromosome *c : ListeChromosomes)
        if (!EstAutosome(c))
            return true;
    return false;
}

// The letters in list order, then an exchange sort that only ever swaps a Y with a later X and a W with
// a later Z: the X/Y letters keep their places as a set and end as all X then all Y, and so do Z/W.
std::string TCaryotype::ChromSexuels() const
{
    std::string lettres;
    for (const TChromosome *c : ListeChromosomes)
        if (!EstAutosome(c))
            lettres += Lettre(c);
    std::size_t nbX = 0, nbZ = 0;
    for (char l : lettres) {
        nbX += l == 'X';
        nbZ += l == 'Z';
    }
    for (char &l : lettres) {
        if (l == 'X' || l == 'Y')
            l = nbX > 0 ? (--nbX, 'X') : 'Y';
        else if (l == 'Z' || l == 'W')
            l = nbZ > 0 ? (--nbZ, 'Z') : 'W';
    }
    return lettres;
}

TSexe TCaryotype::Sexe() const
{
    if (Comparaison)
        return smIndet;
    if (!CaryoEspece && TypeDetSexe == tsHD)
        return Diploide() ? smFemelle : smMale;
    if (CaryoEspece || TypeDetSexe == ts00 || !Diploide() || !XYZW())
        return smIndet;
    const std::string s = ChromSexuels();
    auto compte = [&s](char l) { return static_cast<std::size_t>(std::count(s.begin(), s.end(), l)); };
    if (TypeDetSexe == tsX0 || TypeDetSexe == tsZ0) {
        if (s.size() == 1)
            return TypeDetSexe == tsX0 ? smMale : smFemelle;
        return TypeDetSexe == tsX0 ? smFemelle : smMale;
    }
    switch (ChromSexDet) {
    case 'Y':
        return compte('Y') > 0 ? smMale : smFemelle;
    case 'W':
        return compte('W') > 0 ? smFemelle : smMale;
    case 'X':
        if (compte('Y') == 0)
            return smFemelle;
        return compte('X') > compte('Y') ? smFemelle : smMale;
    case 'Z':
        if (compte('W') == 0)
            return smMale;
        return compte('Z') > compte('W') ? smMale : smFemelle;
    default:
        return smIndet;
    }
}

bool TCaryotype::Diploide() const
{
    if (CaryoEspece)
        return false;
    const std::int64_t n = static_cast<std::int64_t>(ListeChromosomes.size());
    std::int64_t seuil = std::max<std::int64_t>(n / 2 - 2, 0);
    if (seuil > 0 && XYZW())
        --seuil;
    NomsVus vus;
    std::int64_t repetitions = 0;
    for (const TChromosome *c : ListeChromosomes) {
        // A rearranged chromosome ("der(22)") counts in the pair it stands in; a marker stands in none.
        const std::string paire = PaireDuChromosome(c->Nom);
        if (!paire.empty() && !vus.Ajoute(paire) && ++repetitions > seuil)
            return true;
    }
    return false;
}

std::int32_t TCaryotype::NombreTypes() const
{
    if (CaryoEspece)
        return static_cast<std::int32_t>(ListeChromosomes.size());
    NomsVus vus;
    std::int32_t types = 0;
    for (const TChromosome *c : ListeChromosomes)
        types += vus.Ajoute(c->Nom) ? 1 : 0;
    return types;
}

std::unique_ptr<TCaryotype> TCaryotype::CaryoMale() const
{
    if (Comparaison)
        return nullptr;
    const bool sexuels = XYZW();
    const bool male = TypeDetSexe == tsHD || sexuels;
    auto k = Derive(*this, "Caryotype " + DApostropheEspece(Espece, male ? smMale : smIndet),
                    male ? "Mâle" : "Individu");
    if (TypeDetSexe == tsHD) {
        k->ListeChromosomes = ListeChromosomes;
        return k;
    }
    for (TChromosome *c : ListeChromosomes)
        if (EstAutosome(c))
            k->ListeChromosomes.insert(k->ListeChromosomes.end(), 2, c);
    if (sexuels) {
        for (TChromosome *c : ListeChromosomes) {
            const char l = Lettre(c);
            if (l == 'X' || l == 'Y')
                k->ListeChromosomes.push_back(c);
            else if (l == 'Z')
                k->ListeChromosomes.insert(k->ListeChromosomes.end(), 2, c);
        }
    }
    return k;
}

std::unique_ptr<TCaryotype> TCaryotype::CaryoFemelle() const
{
    if (Comparaison)
        return nullptr;
    const bool sexuels = XYZW();
    // A haplodiploid female is named without sex word, but its tab still tells it from the male.
    auto k = Derive(*this, "Caryotype " + DApostropheEspece(Espece, sexuels ? smFemelle : smIndet),
                    (sexuels || TypeDetSexe == tsHD) ? "Femelle" : "Individu");
    for (TChromosome *c : ListeChromosomes)
        if (EstAutosome(c))
            k->ListeChromosomes.insert(k->ListeChromosomes.end(), 2, c);
    if (sexuels) {
        for (TChromosome *c : ListeChromosomes) {
            const char l = Lettre(c);
            if (l == 'X')
                k->ListeChromosomes.insert(k->ListeChromosomes.end(), 2, c);
            else if (l == 'Z' || l == 'W')
                k->ListeChromosomes.push_back(c);
        }
    }
    return k;
}

namespace {

// "Gamète (X)" after the sex chromosome the gamete carries, "Gamète" without one.
std::string NomCourtGamete(const TCaryotype &Gamete)
{
    const std::string sexuels = Gamete.ChromSexuels();
    return sexuels.empty() ? std::string("Gamète") : "Gamète (" + sexuels + ")";
}

} // namespace

std::unique_ptr<TCaryotype> TCaryotype::CaryoGamete(const std::string &ChS) const
{
    if (Comparaison)
        return nullptr;
    const std::string lettreVoulue = Majuscules(ChS);
    auto estPris = [&lettreVoulue](const TChromosome *c) {
        return EstAutosome(c) || (lettreVoulue.size() == 1 && Lettre(c) == lettreVoulue[0]);
    };
    if (CaryoEspece) {
        auto k = Derive(*this, "Caryotype de gamète " + DApostropheEspece(Espece, smIndet), {});
        for (TChromosome *c : ListeChromosomes)
            if (estPris(c))
                k->ListeChromosomes.push_back(c);
        k->NomCourt = NomCourtGamete(*k);
        return k;
    }
    if (!Diploide())
        return nullptr;
    std::string nom = "Caryotype de gamète ";
    const TSexe sexe = Sexe();
    if (sexe == smFemelle)
        nom += "femelle ";
    else if (sexe == smMale)
        nom += "mâle ";
    auto k = Derive(*this, nom + DApostropheEspece(Espece, smIndet), {});
    NomsVus vus;
    for (TChromosome *c : ListeChromosomes)
        if (vus.Ajoute(c->Nom) && estPris(c))
            k->ListeChromosomes.push_back(c);
    k->NomCourt = NomCourtGamete(*k);
    return k;
}

namespace {

// The word found somewhere beyond the first character of the name.
bool ContientApresDebut(const std::string &nom, const std::string &mot)
{
    const std::size_t p = nom.find(mot);
    return p != std::string::npos && p >= 1;
}

} // namespace

std::unique_ptr<TCaryotype> TCaryotype::FusionCaryotypes(const TCaryotype &Caryo2) const
{
    const TCaryotype &k1 = *this;
    const TCaryotype &k2 = Caryo2;
    auto r = std::make_unique<TCaryotype>();
    r->CaryoEspece = false;
    r->Comparaison = true;
    r->EspeceDiploide = k1.EspeceDiploide && k2.EspeceDiploide;

    const std::size_t n1 = k1.ListeChromosomes.size(), n2 = k2.ListeChromosomes.size();
    r->ListeChromosomes.reserve(n1 + n2);
    for (std::size_t k = 0; k < n1; ++k) {
        r->ListeChromosomes.push_back(k1.ListeChromosomes[k]);
        if (k < n2)
            r->ListeChromosomes.push_back(k2.ListeChromosomes[k]);
    }
    for (std::size_t k = n1; k < n2; ++k)
        r->ListeChromosomes.push_back(k2.ListeChromosomes[k]);

    if (k1.CaryoEspece && k2.CaryoEspece) {
        r->Nom = "Comparaison des chromosomes " + DApostropheEspece(k1.Espece, smIndet) + " et " +
                 DApostropheEspece(k2.Espece, smIndet);
        r->NomCourt = "Comparaison";
        return r;
    }
    const bool d1 = k1.Diploide(), d2 = k2.Diploide();
    if (!d1 && !d2 && EstLaMemeEspece(k1.Espece, k2.Espece) && !k1.CaryoEspece && !k2.CaryoEspece) {
        r->Espece = k1.Espece;
        r->ChromSexDet = k1.ChromSexDet;
        r->TypeDetSexe = k1.TypeDetSexe;
        const std::string espece = DApostropheEspece(k1.Espece, smIndet);
        if (ContientApresDebut(k1.Nom, "mâle") && ContientApresDebut(k2.Nom, "mâle")) {
            r->Nom = "Réunion artificielle des chromosomes de 2 gamètes mâles " + espece;
            r->NomCourt = "Gamètes mâles";
        } else if (ContientApresDebut(k1.Nom, "femelle") && ContientApresDebut(k2.Nom, "femelle")) {
            r->Nom = "Réunion artificielle des chromosomes de 2 gamètes femelles " + espece;
            r->NomCourt = "Gamètes femelles";
        } else {
            r->Comparaison = false; // a zygote
            r->Nom = "Caryotype " + DApostropheEspece(k1.Espece, r->Sexe());
            r->NomCourt = "Zygote";
        }
        return r;
    }
    if (d1 || d2) {
        r->Nom = "Caryotype hypothétique anormal";
        r->NomCourt = "Anormal";
        return r;
    }
    r->Nom = "Caryotype hypothétique d'hybryde " + DApostropheEspece(k1.Espece, smIndet) + " et " +
             DApostropheEspece(k2.Espece, smIndet);
    r->NomCourt = "Hybride";
    return r;
}

// Rejection sampling as the draw is defined, with a membership table so each try costs O(1).
void IndicesAleatoires(std::int32_t N, TListeAleatoire &Liste)
{
    std::mt19937 generateur(
        static_cast<std::uint32_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    Liste.assign(static_cast<std::size_t>(std::max(N, 0)), 0);
    if (N <= 0)
        return;
    std::uniform_int_distribution<std::int32_t> tirage(0, N - 1);
    std::vector<bool> pris(static_cast<std::size_t>(N), false);
    for (std::int32_t i = 0; i < N; ++i) {
        std::int32_t v;
        do {
            v = tirage(generateur);
        } while (pris[static_cast<std::size_t>(v)]);
        pris[static_cast<std::size_t>(v)] = true;
        Liste[static_cast<std::size_t>(i)] = v;
    }
}

} // namespace caryo
