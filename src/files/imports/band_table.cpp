/*
 * Turns chromosomes read from a band table into a karyotype held by the store and a drawing of it.
 * Each loading function first gets a BandesLues, which carries the chromosomes together with any
 * error met, then hands it to ConstruitCaryotypeBandes. That function moves the chromosomes into
 * the store and links them to the karyotype and to their ideograms. It rethrows the error only
 * afterwards, so a caller that catches it still finds the partial result in its drawing.
 */
#include "files/imports/band_table.h"

#include "biology/chromosome.h"
#include "biology/karyotype.h"
#include "biology/store.h"
#include "drawing/karyotype_ideogram.h"
#include "files/tables/species_guess.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace caryo {

void ConstruitCaryotypeBandes(BandesLues &&Lues, std::unique_ptr<TSchCaryotype> &SchemaCaryotype,
                              DonneesKyx &Donnees)
{
    // Leaving before the drawing is made keeps a null SchemaCaryotype null.
    if (Lues.AucuneLigne)
        return;
    if (!SchemaCaryotype)
        SchemaCaryotype = std::make_unique<TSchCaryotype>();
    TSchCaryotype &schema = *SchemaCaryotype;
    auto nouveau = std::make_unique<TCaryotype>();
    nouveau->CaryoEspece = true;
    // The species the file named, given to its chromosomes, is the karyotype's.
    if (!Lues.Chromosomes.empty())
        nouveau->Espece = Lues.Chromosomes.front()->Espece;
    TCaryotype *k = Donnees.Conserve(std::move(nouveau));
    // The drawing must leave the old karyotype's list before Caryotype is overwritten, because the
    // old list is reached through that pointer.
    if (schema.Caryotype)
        schema.RetireDe(schema.Caryotype->ListeSchemas);
    schema.Caryotype = k;
    schema.InscritDans(k->ListeSchemas);
    for (std::unique_ptr<TChromosome> &lu : Lues.Chromosomes) {
        // Kept alive by the store for the run, but not registered in its list of chromosomes.
        TChromosome *c = Donnees.Conserve(std::move(lu));
        k->ListeChromosomes.push_back(c);
        // Precondition: each chromosome read holds at least one structure, since front() on an
        // empty list is undefined.
        TStructureChromosome *st = c->ListeStructures.front().get();
        auto ideogramme = TSchChromosome::CreeAvec(st);
        ideogramme->Chromosome = c;
        ideogramme->Nom = c->Nom;
        ideogramme->InscritDans(st->ListeSchemas);
        schema.AjouteSchema(std::move(ideogramme));
    }
    // The moves above left null pointers in the list, so it is emptied.
    Lues.Chromosomes.clear();
    if (Lues.Erreur)
        std::rethrow_exception(Lues.Erreur);
}

bool ChargeTexteCaryotype2(std::string_view Texte, std::unique_ptr<TSchCaryotype> &SchemaCaryotype,
                           DonneesKyx &Donnees, const std::string &NomFichier)
{
    const auto source = SourceLignes::DepuisOctets(Texte, NomFichier);
    ConstruitCaryotypeBandes(LitTableBandes(*source), SchemaCaryotype, Donnees);
    return true;
}

bool ChargeFichierCaryotype2(const std::string &NomFichier, std::unique_ptr<TSchCaryotype> &SchemaCaryotype,
                             DonneesKyx &Donnees)
{
    std::error_code erreur;
    std::ifstream fichier(NomFichier, std::ios::binary);
    // On some platforms a directory opens as a stream without failing, hence the separate test;
    // passing an error_code makes it report a file system error without throwing.
    if (!fichier || std::filesystem::is_directory(NomFichier, erreur))
        throw ErreurFichierTable("Impossible d'ouvrir le fichier \"" + NomFichier + "\"");
    std::ostringstream texte;
    texte << fichier.rdbuf();
    if (fichier.bad())
        throw ErreurFichierTable("Impossible de lire le fichier \"" + NomFichier + "\"");
    const std::string contenu = texte.str();
    const auto source = SourceLignes::DepuisOctets(contenu, NomFichier);
    // A reading stopped by an error skips the refusal below even when it gave no bands, so that
    // the build can rethrow its own error.
    BandesLues lues = LitTableBandes(*source);
    // A file of another kind only opens chromosomes: it is refused before anything is built.
    if (!lues.Erreur && !DonneDesBandes(lues))
        throw ErreurFichierTable("« " + NomFichier +
                                 " » ne contient aucune ligne de table de bandes utilisable");
    ConstruitCaryotypeBandes(std::move(lues), SchemaCaryotype, Donnees);
    return true;
}

void DonneEspece(BandesLues &Lues, const TEspece &Espece)
{
    for (const auto &c : Lues.Chromosomes)
        c->Espece = Espece;
}

bool ReconnaitEspece(const std::string &NomFichier, BandesLues &Lues)
{
    const std::optional<TEspece> espece = EspeceDuFichierBandes(NomFichier, Lues);
    if (espece)
        DonneEspece(Lues, *espece);
    return espece.has_value();
}

RemarquesLecture ChargeFichierBandes(const std::string &NomFichier,
                                     std::optional<DispositionTable> Disposition,
                                     std::unique_ptr<TSchCaryotype> &SchemaCaryotype, DonneesKyx &Donnees)
{
    BandesLues lues = LitFichierBandes(NomFichier, Disposition);
    // Must run before the build, which copies the karyotype's species from the first chromosome.
    ReconnaitEspece(NomFichier, lues);
    // Copied now because lues is moved from on the next line.
    RemarquesLecture remarques = lues.Remarques;
    ConstruitCaryotypeBandes(std::move(lues), SchemaCaryotype, Donnees);
    return remarques;
}

} // namespace caryo
