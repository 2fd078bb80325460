/*
 * Builds chromosomes, maps, loci, genes and map drawings from markers, in the order they were
 * read. ConstruitCartes makes one ConstructeurCartes per import, whose name table sends a marker
 * to an existing drawing or has a new one made. The first marker of a new name sets the map's
 * starting range and unit, and later ones can widen that range. The loading functions obtain a
 * CartesLues and pass it on; a reading error travels inside it and is rethrown once the markers
 * are placed.
 */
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

namespace {

// The markers of one file made into the maps of one karyotype maps drawing.
class ConstructeurCartes
{
public:
    ConstructeurCartes(TCarteCaryotype &Cible, DonneesKyx &Donnees) : cible_(Cible), donnees_(Donnees)
    {
        caryotype_ = Cible.Caryotype;
        if (!caryotype_) {
            // Referred to by the chromosomes of this import only; it lists them so that it can be saved.
            caryotype_ = Donnees.Conserve(std::make_unique<TCaryotype>());
            // Tells NouvelleCarte to create its chromosomes through the store call that takes the
            // karyotype.
            caryotypePropre_ = true;
        }
        // Maps already in the drawing are entered first, so an import adds markers to them. As
        // emplace keeps an existing entry, two maps named "1" leave the earlier one receiving the
        // markers.
        for (const auto &carte : Cible.ListeChromosomes)
            parNom_.emplace(carte->Nom, carte.get());
    }

    void Ajoute(const MarqueurLu &Marqueur)
    {
        TCarteChromosome *dessin = nullptr;
        // Names must match exactly: "1" and "chr1" give two maps.
        if (const auto it = parNom_.find(Marqueur.Chromosome); it != parNom_.end())
            dessin = it->second;
        else
            dessin = NouvelleCarte(Marqueur.Chromosome, Marqueur.Position);
        TDonneesCarte &carte = *dessin->Donnees;
        TChromosome &chromosome = *dessin->Chromosome;

        TEmplacementGene *locus = carte.NouvelEmplacement();
        locus->Chromosome = &chromosome;
        locus->Unite = carte.TypeMesure;
        locus->Nom = Marqueur.Nom;
        locus->Synonymes = Marqueur.Synonymes;
        // No gene of the same name is looked for, so a marker listed twice gives two genes. Gene
        // and locus refer to each other, and both links are set here.
        TGene *gene = chromosome.NouveauGene();
        gene->Nom = locus->Nom;
        gene->ListeEmplacements.push_back(locus);
        locus->Gene = gene;

        locus->Position = StrToReel(TrimVue(Marqueur.Position));
        // A map started at 5 has Debut and Fin at 5; a marker at -2 makes it run from -2 to 5 and
        // turns its unit to ucCMc, then one at 12 moves Fin to 12. Nothing here turns the unit
        // back.
        if (locus->Position < carte.Debut) {
            carte.Debut = locus->Position;
            if (carte.Debut < 0)
                carte.TypeMesure = ucCMc;
        }
        if (locus->Position > carte.Fin)
            carte.Fin = locus->Position;
    }

private:
    TCarteChromosome *NouvelleCarte(const std::string &Nom, std::string_view ChampPos)
    {
        TChromosome *chromosome = nullptr;
        if (caryotypePropre_) {
            chromosome = donnees_.NouveauChromosome(caryotype_);
        } else {
            // With the drawing's own karyotype, the back link and the species are set by hand, and
            // the karyotype's list of chromosomes is not touched here.
            chromosome = donnees_.NouveauChromosome();
            chromosome->Caryotypes = {caryotype_};
            chromosome->Espece = caryotype_->Espece;
        }
        chromosome->Nom = Nom;
        chromosome->Sexuel = EstChromosomeSexuel(Nom);

        TDonneesCarte *carte = chromosome->NouvelleCarte();
        carte->Nom = Nom;
        // Both ends start on the first marker, so Ajoute compares with a real position. The sign
        // is tested here too, because Ajoute looks at it only when a marker lowers Debut.
        carte->Debut = StrToReel(ChampPos);
        carte->Fin = carte->Debut;
        carte->TypeMesure = carte->Debut < 0 ? ucCMc : ucCM0;

        auto dessin = TCarteChromosome::CreeAvec(carte);
        dessin->Nom = Nom;
        dessin->Chromosome = chromosome;
        dessin->InscritDans(carte->ListeCartes);
        TCarteChromosome *ajoute = cible_.AjouteChromosome(std::move(dessin));
        // Uses ajoute, as dessin is null after the move; the next marker of this name then finds
        // the drawing.
        parNom_.emplace(Nom, ajoute);
        return ajoute;
    }

    TCarteCaryotype &cible_;
    DonneesKyx &donnees_;
    TCaryotype *caryotype_ = nullptr;
    bool caryotypePropre_ = false;
    std::unordered_map<std::string, TCarteChromosome *> parNom_; // the first map of each name
};

} // namespace

bool ConstruitCartes(CartesLues &&Lues, std::unique_ptr<TCarteCaryotype> &CarteCaryotype, DonneesKyx &Donnees)
{
    if (Lues.AucuneLigne)
        return false;
    if (!CarteCaryotype)
        CarteCaryotype = std::make_unique<TCarteCaryotype>();
    ConstructeurCartes constructeur(*CarteCaryotype, Donnees);
    for (const MarqueurLu &m : Lues.Marqueurs)
        constructeur.Ajoute(m);
    if (Lues.Erreur)
        std::rethrow_exception(Lues.Erreur);
    return true;
}

bool ChargeCarteCaryotype(const LignesKyx &Lignes, std::unique_ptr<TCarteCaryotype> &CarteCaryotype,
                          DonneesKyx &Donnees, const std::string &NomFichier)
{
    // The lines are already apart: they are read again as one text.
    std::string texte;
    // Each line gets its end back, the last included, so the reader splits the text where the
    // lines were apart.
    for (std::size_t i = 0; i < Lignes.size(); ++i)
        texte.append(Lignes[i]).push_back('\n');
    const auto source = SourceLignes::DepuisOctets(texte, NomFichier, false);
    return ConstruitCartes(LitTableCartes(*source), CarteCaryotype, Donnees);
}

bool ChargeCarteCaryotype(const std::string &NomFichier, std::unique_ptr<TCarteCaryotype> &CarteCaryotype,
                          DonneesKyx &Donnees)
{
    return ChargeCarteCaryotype(ChargeLignesKyx(NomFichier), CarteCaryotype, Donnees, NomFichier);
}

bool ChargeFichierCartes(const std::string &NomFichier, std::optional<DispositionTable> Disposition,
                         std::unique_ptr<TCarteCaryotype> &CarteCaryotype, DonneesKyx &Donnees,
                         RemarquesLecture *Remarques)
{
    CartesLues lues = LitFichierCartes(NomFichier, Disposition);
    // Handed over before the build, so the caller has the remarks even when ConstruitCartes
    // rethrows an error.
    if (Remarques)
        *Remarques = lues.Remarques;
    return ConstruitCartes(std::move(lues), CarteCaryotype, Donnees);
}

} // namespace caryo
