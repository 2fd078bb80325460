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

// Each chromosome inserted with its mark, so that the two lists stay parallel.
void Ajoute(TCaryotype &k, TChromosome *c, char homologue)
{
    k.ListeChromosomes.push_back(c);
    k.Homologues.push_back(homologue);
}

// A pair: the father's copy, then the mother's.
void AjoutePaire(TCaryotype &k, TChromosome *c)
{
    Ajoute(k, c, 'a');
    Ajoute(k, c, 'b');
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
    // A haplodiploid male has no pairs to tell apart.
    if (TypeDetSexe == tsHD) {
        k->ListeChromosomes = ListeChromosomes;
        return k;
    }
    for (TChromosome *c : ListeChromosomes)
        if (EstAutosome(c))
            AjoutePaire(*k, c);
    if (sexuels) {
        // The father gave the Y (or, in an X0 system, nothing), so the one X is the mother's.
        for (TChromosome *c : ListeChromosomes) {
            const char l = Lettre(c);
            if (l == 'X')
                Ajoute(*k, c, 'b');
            else if (l == 'Y')
                Ajoute(*k, c, 'a');
            else if (l == 'Z')
                AjoutePaire(*k, c);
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
            AjoutePaire(*k, c);
    if (sexuels) {
        // The mother gave the W (or, in a Z0 system, nothing), so the one Z is the father's.
        for (TChromosome *c : ListeChromosomes) {
            const char l = Lettre(c);
            if (l == 'X')
                AjoutePaire(*k, c);
            else if (l == 'Z')
                Ajoute(*k, c, 'a');
            else if (l == 'W')
                Ajoute(*k, c, 'b');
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
    bool ditHomologues = false;
    for (std::size_t i = 0; i < ListeChromosomes.size(); ++i) {
        TChromosome *c = ListeChromosomes[i];
        if (vus.Ajoute(c->Nom) && estPris(c)) {
            Ajoute(*k, c, Homologue(i));
            ditHomologues = ditHomologues || Homologue(i) != 0;
        }
    }
    if (!ditHomologues)
        k->Homologues.clear();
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

bool PorteLaPaire(const TCaryotype &k, const char *paire)
{
    return std::any_of(k.ListeChromosomes.begin(), k.ListeChromosomes.end(), [paire](const TChromosome *c) {
        return c && Majuscules(PaireDuChromosome(c->Nom)) == paire;
    });
}

// Whether the first of two gametes is the father's: the one carrying a Y, else the one without a W, else the
// male one by name (or the other of a female one), else the first.
bool PremierEstDuPere(const TCaryotype &k1, const TCaryotype &k2)
{
    const bool y1 = PorteLaPaire(k1, "Y"), y2 = PorteLaPaire(k2, "Y");
    if (y1 != y2)
        return y1;
    const bool w1 = PorteLaPaire(k1, "W"), w2 = PorteLaPaire(k2, "W");
    if (w1 != w2)
        return w2;
    const bool m1 = ContientApresDebut(k1.Nom, "mâle"), m2 = ContientApresDebut(k2.Nom, "mâle");
    if (m1 != m2)
        return m1;
    const bool f1 = ContientApresDebut(k1.Nom, "femelle"), f2 = ContientApresDebut(k2.Nom, "femelle");
    if (f1 != f2)
        return f2;
    return true;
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
    // Which gamete each chromosome comes from, kept for a zygote's Homologues.
    std::vector<bool> duPremier;
    r->ListeChromosomes.reserve(n1 + n2);
    for (std::size_t k = 0; k < n1; ++k) {
        r->ListeChromosomes.push_back(k1.ListeChromosomes[k]);
        duPremier.push_back(true);
        if (k < n2) {
            r->ListeChromosomes.push_back(k2.ListeChromosomes[k]);
            duPremier.push_back(false);
        }
    }
    for (std::size_t k = n1; k < n2; ++k) {
        r->ListeChromosomes.push_back(k2.ListeChromosomes[k]);
        duPremier.push_back(false);
    }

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
            const bool pere1 = PremierEstDuPere(k1, k2);
            for (const bool premier : duPremier)
                r->Homologues.push_back(premier == pere1 ? 'a' : 'b');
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

std::vector<char> HomologuesDansLOrdre(const std::vector<TChromosome *> &Liste)
{
    std::vector<char> marques(Liste.size(), 0);
    // A Y or a W says whose it is wherever it stands; with a Y, the first X is the mother's. With a W the
    // first Z is the father's, as any first copy.
    bool pereDonneY = false;
    for (std::size_t i = 0; i < Liste.size(); ++i) {
        const std::string paire = Liste[i] ? Majuscules(PaireDuChromosome(Liste[i]->Nom)) : std::string();
        if (paire == "Y") {
            marques[i] = 'a';
            pereDonneY = true;
        } else if (paire == "W") {
            marques[i] = 'b';
        }
    }
    std::unordered_set<std::string> vues;
    for (std::size_t i = 0; i < Liste.size(); ++i) {
        if (marques[i] != 0 || !Liste[i])
            continue;
        const std::string paire = PaireDeMeiose(Liste[i]->Nom);
        if (paire.empty())
            continue; // a marker stands in no pair
        const bool premier = vues.insert(paire).second;
        char marque = premier ? 'a' : 'b';
        if (premier && paire == "XY" && pereDonneY)
            marque = 'b';
        marques[i] = marque;
    }
    return marques;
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
