/*
 * Turns a karyotype into a sheet kind and a French title without changing the karyotype; the
 * species joins the title only when its name holds more than blanks.
 */
#include "files/document/sheet_opening.h"

#include "biology/chromosome.h"
#include "biology/karyotype.h"
#include "biology/naming.h"
#include "biology/text_utils.h"

namespace caryo {

FeuilleKyx FeuilleDuCaryotype(const TCaryotype &Caryotype)
{
    FeuilleKyx feuille;
    // An empty list or a null first entry gives the default result, and the test must precede the
    // dereference below.
    if (Caryotype.ListeChromosomes.empty() || !Caryotype.ListeChromosomes.front())
        return feuille;
    const TChromosome &premier = *Caryotype.ListeChromosomes.front();
    const std::string nomEsp = NomEspece(Caryotype.Espece);
    const bool avecEspece = !TrimVue(nomEsp).empty();
    // Structures win over maps: 2 structures and 1 map give Schemas with AvecCartes true, while 0
    // and 1 give Cartes.
    if (premier.NombreStructures() > 0) {
        feuille.Sorte = SorteFeuilleKyx::Schemas;
        feuille.AvecCartes = premier.NombreCartes() > 0;
        feuille.Titre = Caryotype.CaryoEspece ? "Chromosomes " : "Caryotype ";
        if (avecEspece)
            feuille.Titre += DApostropheEspece(Caryotype.Espece, Caryotype.Sexe());
    } else if (premier.NombreCartes() > 0) {
        feuille.Sorte = SorteFeuilleKyx::Cartes;
        feuille.Titre = "Cartes génétiques des chromosomes ";
        if (avecEspece)
            feuille.Titre += DApostrophe(nomEsp) + nomEsp;
        const std::string &nomCom = Caryotype.Espece.NomCommun.str();
        if (!TrimVue(nomCom).empty())
            feuille.Titre += " (" + nomCom + ")";
    }
    return feuille;
}

} // namespace caryo
