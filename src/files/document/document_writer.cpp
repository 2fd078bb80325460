#include "files/document/document_writer.h"

#include "biology/chromosome.h"
#include "biology/karyotype.h"
#include "biology/naming.h"
#include "biology/numbers.h"
#include "biology/store.h"
#include "files/document/document_codes.h"
#include "files/document/document_error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

void AjouteStructChr(const TStructureChromosome &LaStructure, LignesTexte &LeFichier)
{
    const CodesBrasKyx codes = InitialiseCodesKyx();
    LeFichier.push_back(
        "<S " +
        Tabule(LaStructure.Nom, ReelEnTexte(LaStructure.Taille), CodesUnites[LaStructure.TypeMesure]) + " >");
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
    LeFichier.push_back("<CarteG " +
                        Tabule(LaCarte.Nom, CodesUnites[LaCarte.TypeMesure], ReelEnTexte(LaCarte.Debut),
                               ReelEnTexte(LaCarte.Fin), ReelEnTexte(LaCarte.TailleSat),
                               ReelEnTexte(LaCarte.TailleBrasCourt), ReelEnTexte(LaCarte.TailleBrasLong)) +
                        " >");
    for (const auto &locus : LaCarte.ListeEmplacements)
        LeFichier.push_back(
            Tabule(locus->Nom, locus->Synonymes, NomBande(locus->Bande), ReelEnTexte(locus->Position)));
    LeFichier.push_back("</CarteG>");
}

void AjouteChromosome(const TChromosome &LeChromosome, bool Isole, LignesTexte &LeFichier)
{
    LeFichier.push_back(
        "<Ch " + Tabule(LeChromosome.Nom, LeChromosome.Anomalie, std::to_string(LeChromosome.Numero)) + " >");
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
    for (const TChromosome *chromosome : LeCaryotype.ListeChromosomes)
        if (chromosome)
            AjouteChromosome(*chromosome, false, LeFichier);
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
    LignesTexte lignes{std::string(Declaration), "<XKyx>"};
    AjouteCaryotype(LeCaryotype, lignes);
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

void EcritDocumentKyx(const LignesTexte &LeFichier, const std::string &NomFichier)
{
    const std::string texte = TexteDocumentKyx(LeFichier);
    auto echec = [&NomFichier](const char *quoi, int erreur) {
        return ErreurDocumentKyx(NomFichier, 0, std::string(quoi) + " (" + std::strerror(erreur) + ")");
    };

    std::string temporaire = NomFichier + ".XXXXXX";
    const int fd = ::mkstemp(temporaire.data());
    if (fd < 0)
        throw echec("impossible de créer le fichier", errno);
    // The new file keeps the permissions of the one it replaces, or gets those of a newly created file.
    struct stat ancien
    {
    };
    mode_t mode;
    if (::stat(NomFichier.c_str(), &ancien) == 0) {
        mode = ancien.st_mode & 07777;
    } else {
        const mode_t masque = ::umask(0);
        ::umask(masque);
        mode = 0666 & ~masque;
    }
    ::fchmod(fd, mode);

    const char *p = texte.data();
    std::size_t reste = texte.size();
    int erreur = 0;
    while (reste > 0) {
        const ssize_t ecrits = ::write(fd, p, reste);
        if (ecrits < 0) {
            if (errno == EINTR)
                continue;
            erreur = errno;
            break;
        }
        p += ecrits;
        reste -= static_cast<std::size_t>(ecrits);
    }
    if (erreur == 0 && ::fsync(fd) != 0)
        erreur = errno;
    if (::close(fd) != 0 && erreur == 0)
        erreur = errno;
    if (erreur == 0 && std::rename(temporaire.c_str(), NomFichier.c_str()) != 0)
        erreur = errno;
    if (erreur != 0) {
        ::unlink(temporaire.c_str());
        throw echec("impossible d'écrire le fichier", erreur);
    }
}

void EnregistreCaryotype(const TCaryotype &LeCaryotype, const std::string &NomFichier)
{
    EcritDocumentKyx(DocumentCaryotype(LeCaryotype), NomFichier);
}

void EnregistreIndividus(const DonneesKyx &Donnees, const std::string &NomFichier)
{
    EcritDocumentKyx(DocumentIndividus(Donnees), NomFichier);
}

} // namespace caryo
