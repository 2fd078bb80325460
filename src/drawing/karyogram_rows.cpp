#include "drawing/karyogram_rows.h"

#include "biology/chromosome.h"
#include "biology/karyogram_groups.h"
#include "biology/text_utils.h"

#include <algorithm>
#include <map>

namespace caryo {

namespace {

// The pair a drawing stands in: that of a rearranged chromosome ("22" for "der(22)"), else its name
// ("mar", which stands in none, with the other markers).
std::string PaireDe(const std::string &Nom)
{
    std::string paire = PaireDuChromosome(Nom);
    return paire.empty() ? Nom : paire;
}

// The runs of drawings of the same pair (letter case ignored) among Indices, in order: the pairs, a
// rearranged chromosome with the normal homologues it follows.
std::vector<std::vector<int>> Paires(const std::vector<DessinARanger> &Dessins,
                                     const std::vector<int> &Indices)
{
    std::vector<std::vector<int>> paires;
    std::string precedente;
    for (int i : Indices) {
        const std::string paire = PaireDe(Dessins[static_cast<std::size_t>(i)].Nom);
        if (paires.empty() || !EgauxSansCasse(precedente, paire))
            paires.emplace_back();
        paires.back().push_back(i);
        precedente = paire;
    }
    return paires;
}

// Places slots from left to right, row after row.
class Disposeur
{
public:
    Disposeur(const std::vector<DessinARanger> &Dessins, const OptionsRangees &Options)
        : dessins_(Dessins), o_(Options)
    {
    }

    int LargeurCase(int I) const { return std::max(o_.Pas, dessins_[static_cast<std::size_t>(I)].Largeur); }
    int LargeurPaire(const std::vector<int> &Paire) const
    {
        int largeur = (static_cast<int>(Paire.size()) - 1) * o_.Espace;
        for (int i : Paire)
            largeur += LargeurCase(i);
        return largeur;
    }
    int LargeurPaires(const std::vector<std::vector<int>> &Paires) const
    {
        int largeur = 0;
        for (const auto &paire : Paires)
            largeur += (largeur > 0 ? 2 * o_.Espace : 0) + LargeurPaire(paire);
        return largeur;
    }

    // The pairs from where the row stands, a new row taking those that would pass the right edge; with a
    // group letter, each row's part of the pairs gets its label. A group starts on a new row when it does
    // not fit whole on the current one.
    void Place(const std::vector<std::vector<int>> &Paires, char Groupe)
    {
        if (Paires.empty())
            return;
        if (!lignes_.empty() && !lignes_.back().Places.empty() && Groupe != 0 &&
            Debut(4 * o_.Espace) + LargeurPaires(Paires) > o_.Droite)
            NouvelleLigne();
        int ecart = 4 * o_.Espace;
        int debutEtiquette = -1, finEtiquette = 0;
        for (const auto &paire : Paires) {
            if (lignes_.empty() ||
                (!lignes_.back().Places.empty() && Debut(ecart) + LargeurPaire(paire) > o_.Droite)) {
                Etiquette(Groupe, debutEtiquette, finEtiquette);
                debutEtiquette = -1;
                NouvelleLigne();
            }
            int x = Debut(ecart);
            for (int i : paire) {
                lignes_.back().Places.push_back({i, x});
                if (debutEtiquette < 0)
                    debutEtiquette = x;
                finEtiquette = x + LargeurCase(i);
                x += LargeurCase(i) + o_.Espace;
            }
            x_ = x - o_.Espace;
            ecart = 2 * o_.Espace;
        }
        Etiquette(Groupe, debutEtiquette, finEtiquette);
    }

    // Rows stand one under the other, each on the line of its tallest drawing, its labels under it.
    Caryogramme Resultat(bool AvecEtiquettes) const
    {
        Caryogramme c;
        c.Positions.assign(dessins_.size(), QPoint(o_.Gauche, o_.Haut));
        c.Rangees.assign(dessins_.size(), 0);
        int haut = o_.Haut, rangee = 0;
        c.Bas = o_.Haut;
        for (const Ligne &ligne : lignes_) {
            if (ligne.Places.empty())
                continue;
            int hauteur = 0;
            for (const auto &[i, x] : ligne.Places)
                hauteur = std::max(hauteur, dessins_[static_cast<std::size_t>(i)].Hauteur);
            for (const auto &[i, x] : ligne.Places) {
                c.Positions[static_cast<std::size_t>(i)] =
                    QPoint(x, haut + hauteur - dessins_[static_cast<std::size_t>(i)].Hauteur);
                c.Rangees[static_cast<std::size_t>(i)] = rangee;
                c.Droite = std::max(c.Droite, x + LargeurCase(i));
            }
            int bas = haut + hauteur;
            if (AvecEtiquettes) {
                for (EtiquetteGroupe e : ligne.Etiquettes) {
                    e.Y = bas + 4;
                    c.Etiquettes.push_back(e);
                    c.Droite = std::max(c.Droite, e.X + e.Largeur);
                }
                bas += 4 + o_.HauteurEtiquette;
            }
            c.Bas = bas;
            haut = bas + 2 * o_.Espace;
            ++rangee;
        }
        return c;
    }

    // Pairs of several groups, 4 × Espace between groups, fit after the last slot of the current row.
    bool TientALaSuite(const std::vector<std::vector<std::vector<int>>> &Groupes) const
    {
        if (lignes_.empty() || lignes_.back().Places.empty())
            return false;
        int largeur = 0;
        for (const auto &paires : Groupes)
            largeur += (largeur > 0 ? 4 * o_.Espace : 0) + LargeurPaires(paires);
        return Debut(4 * o_.Espace) + largeur <= o_.Droite;
    }

    void NouvelleLigne()
    {
        lignes_.emplace_back();
        x_ = o_.Gauche;
    }

private:
    struct Ligne
    {
        std::vector<std::pair<int, int>> Places; // drawing, left of its slot
        std::vector<EtiquetteGroupe> Etiquettes;
    };

    // Where the next slot starts, Ecart after the last one of the row.
    int Debut(int Ecart) const { return lignes_.back().Places.empty() ? o_.Gauche : x_ + Ecart; }
    void Etiquette(char Groupe, int Debut, int Fin)
    {
        if (Groupe != 0 && Debut >= 0)
            lignes_.back().Etiquettes.push_back({Groupe, Debut, 0, Fin - Debut});
    }

    const std::vector<DessinARanger> &dessins_;
    const OptionsRangees &o_;
    std::vector<Ligne> lignes_;
    int x_ = 0; // right of the last slot placed
};

} // namespace

Caryogramme DisposeEnRangees(const std::vector<DessinARanger> &Dessins, const OptionsRangees &Options)
{
    Disposeur disposeur(Dessins, Options);
    if (!Options.GroupesHumains) {
        std::vector<int> tous(Dessins.size());
        for (std::size_t i = 0; i < Dessins.size(); ++i)
            tous[i] = static_cast<int>(i);
        disposeur.Place(Paires(Dessins, tous), 0);
        return disposeur.Resultat(false);
    }
    std::map<char, std::vector<int>> groupes;
    std::vector<int> marqueurs, autres;
    for (std::size_t i = 0; i < Dessins.size(); ++i) {
        // A rearranged chromosome goes in the group of its pair; one standing in no pair ("mar") ends the
        // last row.
        const std::string paire = PaireDuChromosome(Dessins[i].Nom);
        const char g = GroupeHumain(paire);
        (g != 0 ? groupes[g] : paire.empty() ? marqueurs : autres).push_back(static_cast<int>(i));
    }
    for (std::string_view rangee : RangeesCaryogrammeHumain) {
        std::vector<char> lettres;
        std::vector<std::vector<std::vector<int>>> paires;
        for (char g : rangee) {
            const auto it = groupes.find(g);
            if (it == groupes.end())
                continue;
            lettres.push_back(g);
            paires.push_back(Paires(Dessins, it->second));
        }
        if (lettres.empty())
            continue;
        if (!Options.JoindreRangees || !disposeur.TientALaSuite(paires))
            disposeur.NouvelleLigne();
        for (std::size_t k = 0; k < lettres.size(); ++k)
            disposeur.Place(paires[k], lettres[k]);
    }
    if (!marqueurs.empty())
        disposeur.Place(Paires(Dessins, marqueurs), 0);
    // What is no human chromosome comes last, unlabelled.
    if (!autres.empty()) {
        disposeur.NouvelleLigne();
        disposeur.Place(Paires(Dessins, autres), 0);
    }
    return disposeur.Resultat(true);
}

} // namespace caryo
