#pragma once
// Builds karyotypes from lists of chromosome names for the genetics tests; the store keeps the objects.
#include "biology/naming.h"
#include "biology/store.h"

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace caryo::test {

inline TEspece EspeceNommee(const char *commun, const char *genre, const char *espece)
{
    TEspece e;
    e.NomCommun = commun;
    e.Genre = genre;
    e.Espece = espece;
    return e;
}

inline TEspece Souris()
{
    return EspeceNommee("souris", "Mus", "musculus");
}
inline TEspece Ours()
{
    return EspeceNommee("ours", "Ursus", "arctos");
}

// One chromosome object per distinct name, so that a name listed twice is the same object twice, as in
// the karyotypes the derivations make.
class Fabrique
{
public:
    TChromosome *Chromosome(const std::string &nom)
    {
        TChromosome *&c = parNom_[nom];
        if (!c) {
            c = donnees_.NouveauChromosome();
            c->Nom = nom;
        }
        return c;
    }

    // A karyotype listing these names; a species karyotype when espece is true.
    TCaryotype *Caryotype(std::initializer_list<const char *> noms, bool espece = false,
                          TTypeDetSexe systeme = tsXY, char lettre = 'Y')
    {
        return Caryotype(std::vector<std::string>(noms.begin(), noms.end()), espece, systeme, lettre);
    }

    TCaryotype *Caryotype(const std::vector<std::string> &noms, bool espece = false,
                          TTypeDetSexe systeme = tsXY, char lettre = 'Y')
    {
        TCaryotype *k = donnees_.NouveauCaryotype();
        k->CaryoEspece = espece;
        k->EspeceDiploide = true;
        k->TypeDetSexe = systeme;
        k->ChromSexDet = lettre;
        k->Espece = Souris();
        for (const std::string &nom : noms)
            k->ListeChromosomes.push_back(Chromosome(nom));
        return k;
    }

    DonneesKyx &Donnees() { return donnees_; }

private:
    DonneesKyx donnees_;
    std::map<std::string, TChromosome *> parNom_;
};

inline std::vector<std::string> Noms(const TCaryotype &k)
{
    std::vector<std::string> noms;
    for (const TChromosome *c : k.ListeChromosomes)
        noms.push_back(c->Nom);
    return noms;
}

inline std::vector<std::string> Noms(std::initializer_list<const char *> noms)
{
    return {noms.begin(), noms.end()};
}

} // namespace caryo::test
