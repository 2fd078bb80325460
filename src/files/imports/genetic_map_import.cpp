#include "files/imports/genetic_map_import.h"

#include "biology/chromosome.h"
#include "biology/karyotype.h"
#include "biology/numbers.h"
#include "biology/store.h"
#include "biology/text_utils.h"
#include "drawing/chromosome_map.h"
#include "drawing/karyotype_maps.h"

#include <unordered_map>

namespace caryo {

void DecrypteLigne2(std::string_view StrLigne, std::string_view Delimiter, std::vector<std::string_view> &MaListe)
{
    MaListe.clear();
    if (StrLigne.empty() || Delimiter.empty()) {
        if (!StrLigne.empty())
            MaListe.push_back(StrLigne);
        return;
    }
    const char separateur = Delimiter.front();
    std::size_t debut = 0;
    for (;;) {
        const std::size_t fin = StrLigne.find(separateur, debut);
        if (fin == std::string_view::npos) {
            MaListe.push_back(StrLigne.substr(debut));
            return;
        }
        MaListe.push_back(StrLigne.substr(debut, fin - debut));
        debut = fin + 1;
    }
}

namespace {

bool EstCommentaire(std::string_view Ligne) { return !Ligne.empty() && (Ligne[0] == ';' || Ligne[0] == '>'); }

constexpr std::int32_t Aucune = 0;

} // namespace

ColonnesCarte LitEnTeteCarte(std::string_view Ligne)
{
    ColonnesCarte colonnes;
    colonnes.Code = Aucune;
    std::vector<std::string_view> items;
    std::size_t debut = 0;
    for (;;) {
        const std::size_t fin = Ligne.find('/', debut);
        items.push_back(Ligne.substr(debut, fin == std::string_view::npos ? std::string_view::npos : fin - debut));
        if (fin == std::string_view::npos)
            break;
        debut = fin + 1;
    }
    struct MotCle
    {
        std::string_view Mot;
        std::int32_t *Colonne;
        std::int32_t Repli; // when the number after the keyword is not an integer
    };
    const MotCle motsCles[] = {
        {"ColNomChrom", &colonnes.NomChrom, 1},     {"ColSynonymes", &colonnes.Synonymes, Aucune},
        {"ColNomMarqueur", &colonnes.NomMarqueur, 3}, {"ColPos", &colonnes.Pos, 4},
        {"ColCode", &colonnes.Code, Aucune},
    };
    for (const MotCle &mc : motsCles)
        for (std::size_t k = 0; k < items.size(); ++k)
            if (EgauxSansCasse(items[k], mc.Mot)) {
                if (k > 0 && k + 1 < items.size())
                    *mc.Colonne = StrToIntDef(items[k + 1], mc.Repli);
                break;
            }
    return colonnes;
}

namespace {

// One table read into one karyotype maps drawing.
class LecteurCarte
{
public:
    LecteurCarte(TCarteCaryotype &Cible, DonneesKyx &Donnees, const std::string &NomFichier)
        : cible_(Cible), donnees_(Donnees), fichier_(NomFichier)
    {
        caryotype_ = Cible.Caryotype;
        if (!caryotype_) {
            // Referred to by the chromosomes of this import only; it lists them so that it can be saved.
            caryotype_ = Donnees.Conserve(std::make_unique<TCaryotype>());
            caryotypePropre_ = true;
        }
        for (const auto &carte : Cible.ListeChromosomes)
            parNom_.emplace(carte->Nom, carte.get());
    }

    void Lit(const LignesKyx &Lignes)
    {
        for (std::size_t i = 0; i < Lignes.size(); ++i) {
            const std::string_view ligne = Lignes[i];
            if (i == 0 && EstCommentaire(ligne))
                colonnes_ = LitEnTeteCarte(ligne);
            if (ligne.empty() || EstCommentaire(ligne))
                continue;
            LitLigne(ligne, i + 1);
        }
    }

private:
    std::string_view Champ(std::int32_t Colonne, const char *Nom, std::size_t NumLigne) const
    {
        if (Colonne < 1)
            throw ErreurDocumentKyx(fichier_, NumLigne,
                                    std::string("la colonne ") + Nom + " n'a pas de numéro valide dans l'en-tête");
        if (static_cast<std::size_t>(Colonne) > champs_.size())
            throw ErreurDocumentKyx(fichier_, NumLigne,
                                    std::string("la colonne ") + Nom + " (" + std::to_string(Colonne) +
                                        ") manque : la ligne n'a que " + std::to_string(champs_.size()) +
                                        " champ(s)");
        return champs_[static_cast<std::size_t>(Colonne - 1)];
    }

    void LitLigne(std::string_view Ligne, std::size_t NumLigne)
    {
        DecrypteLigne2(Ligne, "\t", champs_);
        // Every field is checked before anything is created: a bad line leaves no half-made map.
        const std::string_view nomChrom = Champ(colonnes_.NomChrom, "du chromosome", NumLigne);
        const std::string_view champPos = Champ(colonnes_.Pos, "des positions", NumLigne);
        const std::string_view marqueur = Champ(colonnes_.NomMarqueur, "des marqueurs", NumLigne);
        const std::string_view synonymes = Champ(colonnes_.Synonymes, "des synonymes", NumLigne);

        TCarteChromosome *dessin = nullptr;
        if (const auto it = parNom_.find(std::string(nomChrom)); it != parNom_.end())
            dessin = it->second;
        else
            dessin = NouvelleCarte(std::string(nomChrom), champPos);
        TDonneesCarte &carte = *dessin->Donnees;
        TChromosome &chromosome = *dessin->Chromosome;

        TEmplacementGene *locus = carte.NouvelEmplacement();
        locus->Chromosome = &chromosome;
        locus->Unite = carte.TypeMesure;
        locus->Nom = std::string(marqueur);
        locus->Synonymes = std::string(synonymes);
        TGene *gene = chromosome.NouveauGene();
        gene->Nom = locus->Nom;
        gene->ListeEmplacements.push_back(locus);
        locus->Gene = gene;

        locus->Position = StrToReel(TrimVue(champPos));
        if (locus->Position < carte.Debut) {
            carte.Debut = locus->Position;
            if (carte.Debut < 0)
                carte.TypeMesure = ucCMc;
        }
        if (locus->Position > carte.Fin)
            carte.Fin = locus->Position;
    }

    TCarteChromosome *NouvelleCarte(const std::string &Nom, std::string_view ChampPos)
    {
        TChromosome *chromosome = nullptr;
        if (caryotypePropre_) {
            chromosome = donnees_.NouveauChromosome(caryotype_);
        } else {
            chromosome = donnees_.NouveauChromosome();
            chromosome->Caryotypes = {caryotype_};
            chromosome->Espece = caryotype_->Espece;
        }
        chromosome->Nom = Nom;
        chromosome->Sexuel = EstChromosomeSexuel(Nom);

        TDonneesCarte *carte = chromosome->NouvelleCarte();
        carte->Nom = Nom;
        carte->Debut = StrToReel(ChampPos);
        carte->Fin = carte->Debut;
        carte->TypeMesure = carte->Debut < 0 ? ucCMc : ucCM0;

        auto dessin = TCarteChromosome::CreeAvec(carte);
        dessin->Nom = Nom;
        dessin->Chromosome = chromosome;
        dessin->InscritDans(carte->ListeCartes);
        TCarteChromosome *ajoute = cible_.AjouteChromosome(std::move(dessin));
        parNom_.emplace(Nom, ajoute);
        return ajoute;
    }

    TCarteCaryotype &cible_;
    DonneesKyx &donnees_;
    const std::string &fichier_;
    TCaryotype *caryotype_ = nullptr;
    bool caryotypePropre_ = false;
    ColonnesCarte colonnes_;
    std::vector<std::string_view> champs_;
    std::unordered_map<std::string, TCarteChromosome *> parNom_; // the first map of each name
};

} // namespace

bool ChargeCarteCaryotype(const LignesKyx &Lignes, std::unique_ptr<TCarteCaryotype> &CarteCaryotype,
                          DonneesKyx &Donnees, const std::string &NomFichier)
{
    if (Lignes.empty())
        return false;
    if (!CarteCaryotype)
        CarteCaryotype = std::make_unique<TCarteCaryotype>();
    LecteurCarte lecteur(*CarteCaryotype, Donnees, NomFichier);
    lecteur.Lit(Lignes);
    return true;
}

bool ChargeCarteCaryotype(const std::string &NomFichier, std::unique_ptr<TCarteCaryotype> &CarteCaryotype,
                          DonneesKyx &Donnees)
{
    return ChargeCarteCaryotype(ChargeLignesKyx(NomFichier), CarteCaryotype, Donnees, NomFichier);
}

} // namespace caryo
