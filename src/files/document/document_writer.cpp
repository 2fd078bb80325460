#include "files/document/document_writer.h"

#include "biology/chromosome.h"
#include "biology/karyotype.h"
#include "biology/naming.h"
#include "biology/numbers.h"
#include "biology/store.h"
#include "files/document/document_codes.h"
#include "files/document/document_origins.h"

#include <cstdio>

namespace caryo {

namespace {

constexpr std::string_view Declaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="no"?>)";

std::string Couleur(TColor32 c)
{
    char tampon[9];
    std::snprintf(tampon, sizeof tampon, "%08X", static_cast<unsigned>(c));
    return tampon;
}

// Joins values with TABs.
template <typename... Valeurs> std::string Tabule(const Valeurs &...valeurs)
{
    std::string ligne;
    bool premier = true;
    auto ajoute = [&](std::string_view v) {
        if (!premier)
            ligne += '\t';
        ligne += v;
        premier = false;
    };
    (ajoute(valeurs), ...);
    return ligne;
}

} // namespace

void AjouteCodeSimple(std::string_view LeCode, std::string_view Valeur, LignesTexte &LeFichier)
{
    std::string ligne = "<";
    ligne += LeCode;
    ligne += ' ';
    ligne += Valeur;
    ligne += " />";
    LeFichier.push_back(std::move(ligne));
}

void AjouteEspece(const TEspece &LEspece, LignesTexte &LeFichier)
{
    if (LEspece.Genre.empty())
        return;
    AjouteCodeSimple("Sp",
                     Tabule(LEspece.Genre.str(), LEspece.Espece.str(), LEspece.SousEspece.str(),
                            LEspece.Variete.str(), LEspece.Auteur.str(), LEspece.NomCommun.str(),
                            std::to_string(LEspece.IdNCBI)),
                     LeFichier);
}

void AjouteBande(const TBandeChrom &LaBande, LignesTexte &LeFichier)
{
    std::string ligne =
        Tabule(NomBande(LaBande), Couleur(LaBande.Couleur), ReelEnTexte(LaBande.Debut),
               ReelEnTexte(LaBande.Fin), std::to_string(LaBande.DebutPB), std::to_string(LaBande.FinPB));
    // The band's own name follows as a seventh value, which readers of the six values pass over; its code,
    // the first value, keeps the band in its place whoever reads it.
    if (!LaBande.Libelle.empty())
        ligne.append("\t").append(LaBande.Libelle);
    LeFichier.push_back(std::move(ligne));
}

namespace {

// Distances separated by spaces, each as the document writes a real.
std::string Distances(const std::vector<Real> &Liste)
{
    std::string texte;
    for (const Real d : Liste) {
        if (!texte.empty())
            texte += ' ';
        texte += ReelEnTexte(d);
    }
    return texte;
}

} // namespace

void AjouteStructChr(const TStructureChromosome &LaStructure, LignesTexte &LeFichier)
{
    const CodesBrasKyx codes = InitialiseCodesKyx();
    std::string ouverture =
        "<S " + Tabule(LaStructure.Nom, ReelEnTexte(LaStructure.Taille), CodesUnites[LaStructure.TypeMesure]);
    // A rearranged chromosome's ring, joins and other centromeres follow the unit, where readers of the first
    // three values pass over them, then a recombinant chromatid's stretches, which readers of six values pass
    // over; any other structure's line stays as it always was.
    const std::string origines = TexteOrigines(LaStructure.Origines);
    if (LaStructure.Anneau || !LaStructure.Jonctions.empty() || !LaStructure.AutresCentromeres.empty() ||
        !origines.empty())
        ouverture.append("\t").append(Tabule(LaStructure.Anneau ? "Anneau" : "",
                                             Distances(LaStructure.Jonctions),
                                             Distances(LaStructure.AutresCentromeres)));
    if (!origines.empty())
        ouverture.append("\t").append(origines);
    LeFichier.push_back(ouverture.append(" >"));
    for (TBrasChrom bras : TousLesBras) {
        if (!(LaStructure.TaillesBras[bras] > 0))
            continue; // an absent part goes with its bands
        const std::string code(codes[bras]);
        LeFichier.push_back("<" + code + " " + ReelEnTexte(LaStructure.TaillesBras[bras]) + " >");
        for (const TBandeChrom &bande : LaStructure.ListeBandes[bras])
            AjouteBande(bande, LeFichier);
        LeFichier.push_back("</" + code + ">");
    }
    LeFichier.push_back("</S>");
}

void AjouteCarte(const TDonneesCarte &LaCarte, LignesTexte &LeFichier)
{
    std::string ouverture =
        "<CarteG " + Tabule(LaCarte.Nom, CodesUnites[LaCarte.TypeMesure], ReelEnTexte(LaCarte.Debut),
                            ReelEnTexte(LaCarte.Fin), ReelEnTexte(LaCarte.TailleSat),
                            ReelEnTexte(LaCarte.TailleBrasCourt), ReelEnTexte(LaCarte.TailleBrasLong));
    // A recombinant chromatid's stretches follow as an eighth value, which readers of seven pass over.
    if (const std::string origines = TexteOrigines(LaCarte.Origines); !origines.empty())
        ouverture.append("\t").append(origines);
    LeFichier.push_back(ouverture.append(" >"));
    for (const auto &locus : LaCarte.ListeEmplacements)
        LeFichier.push_back(
            Tabule(locus->Nom, locus->Synonymes, NomBande(locus->Bande), ReelEnTexte(locus->Position)));
    LeFichier.push_back("</CarteG>");
}

void AjouteChromosome(const TChromosome &LeChromosome, bool Isole, LignesTexte &LeFichier, char Homologue)
{
    std::string ouverture =
        "<Ch " + Tabule(LeChromosome.Nom, LeChromosome.Anomalie, std::to_string(LeChromosome.Numero));
    // The member's mark follows the number, where readers of the first three values pass over it; a
    // chromosome whose karyotype does not tell it is written as it always was.
    if (Homologue != 0)
        ouverture.append("\t").append(1, Homologue);
    LeFichier.push_back(ouverture.append(" >"));
    if (Isole)
        AjouteEspece(LeChromosome.Espece, LeFichier);
    for (const auto &structure : LeChromosome.ListeStructures)
        AjouteStructChr(*structure, LeFichier);
    for (const auto &carte : LeChromosome.ListeDonneesCartes)
        AjouteCarte(*carte, LeFichier);
    LeFichier.push_back("</Ch>");
}

void AjouteCaryotype(const TCaryotype &LeCaryotype, LignesTexte &LeFichier)
{
    // A karyotype that nothing gave a letter holds the zero character, which reads back as a space: the
    // space keeps the text file free of a zero byte and reads back the same.
    const char lettre = LeCaryotype.ChromSexDet == '\0' ? ' ' : LeCaryotype.ChromSexDet;
    LeFichier.push_back("<Caryo " +
                        Tabule(LeCaryotype.Nom, LeCaryotype.FormuleChrom,
                               LeCaryotype.CaryoEspece ? "Espece" : "Individu",
                               LeCaryotype.EspeceDiploide ? "EspeceDiploide" : "EspeceHaploide",
                               CodesDetSexe[LeCaryotype.TypeDetSexe], std::string(1, lettre)) +
                        " >");
    AjouteEspece(LeCaryotype.Espece, LeFichier);
    for (std::size_t i = 0; i < LeCaryotype.ListeChromosomes.size(); ++i)
        if (const TChromosome *chromosome = LeCaryotype.ListeChromosomes[i])
            AjouteChromosome(*chromosome, false, LeFichier, LeCaryotype.Homologue(i));
    LeFichier.push_back("</Caryo>");
}

void AjouteLocalisation(const TLocGeo &LaLocalisation, LignesTexte &LeFichier)
{
    AjouteCodeSimple("LocGeo",
                     Tabule(ReelEnTexte(LaLocalisation.Latitude), ReelEnTexte(LaLocalisation.Longitude),
                            ReelEnTexte(LaLocalisation.Altitude)),
                     LeFichier);
}

void AjouteIndividu(const TIndividu &LIndividu, LignesTexte &LeFichier)
{
    LeFichier.push_back(
        "<Indiv " + Tabule(LIndividu.Nom, CodeSexe(LIndividu.Sexe), std::to_string(LIndividu.Age)) + " >");
    AjouteEspece(LIndividu.Espece, LeFichier);
    AjouteCodeSimple("Nombre", std::to_string(LIndividu.Nombre), LeFichier);
    AjouteLocalisation(LIndividu.LocalisationGeo, LeFichier);
    AjouteCodeSimple("Description", LIndividu.Description, LeFichier);
    if (LIndividu.Caryotype)
        AjouteCaryotype(*LIndividu.Caryotype, LeFichier);
    LeFichier.push_back("</Indiv>");
}

LignesTexte DocumentCaryotype(const TCaryotype &LeCaryotype)
{
    return DocumentCaryotypes({&LeCaryotype});
}

LignesTexte DocumentCaryotypes(const std::vector<const TCaryotype *> &LesCaryotypes)
{
    LignesTexte lignes{std::string(Declaration), "<XKyx>"};
    for (const TCaryotype *caryotype : LesCaryotypes)
        if (caryotype)
            AjouteCaryotype(*caryotype, lignes);
    lignes.push_back("</XKyx>");
    return lignes;
}

LignesTexte DocumentIndividus(const DonneesKyx &Donnees)
{
    LignesTexte lignes{std::string(Declaration), "<XKyx>"};
    for (const auto &individu : Donnees.LesIndividus)
        if (individu)
            AjouteIndividu(*individu, lignes);
    lignes.push_back("</XKyx>");
    return lignes;
}

std::string TexteDocumentKyx(const LignesTexte &LeFichier)
{
    std::size_t taille = 0;
    for (const std::string &ligne : LeFichier)
        taille += ligne.size() + 2;
    std::string texte;
    texte.reserve(taille);
    for (const std::string &ligne : LeFichier) {
        texte += ligne;
        texte += "\r\n";
    }
    return texte;
}

} // namespace caryo
