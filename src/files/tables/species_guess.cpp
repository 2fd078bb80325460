/*
 * Guesses which of three species (man, mouse, rat) a band file describes, and turns species names
 * to and from text. EspeceDuFichierBandes tries the evidence in turn: the first lines, the file's
 * name, then the chromosomes already read; the first answer ends the search. Each test yields a
 * Connue, which EspeceConnue alone turns into a full TEspece, so a species is spelled the same
 * whatever revealed it. An empty optional means no evidence, and the functions keep no state
 * between calls.
 */
#include "files/tables/species_guess.h"

#include "biology/karyogram_groups.h"
#include "biology/text_utils.h"
#include "files/tables/text_source.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <set>

namespace caryo {

namespace {

TEspece Espece(const char *Genre, const char *Epithete, const char *NomCommun)
{
    TEspece e;
    e.Genre = Genre;
    e.Espece = Epithete;
    e.NomCommun = NomCommun;
    return e;
}

enum class Connue { Homme, Souris, Rat };

// The rat is returned after the switch, so every path returns a value; a new enumerator without
// its own case would also come out as the rat.
TEspece EspeceConnue(Connue C)
{
    switch (C) {
    case Connue::Homme:
        return Espece("Homo", "sapiens", "homme");
    case Connue::Souris:
        return Espece("Mus", "musculus", "souris");
    case Connue::Rat:
        break;
    }
    return Espece("Rattus", "norvegicus", "rat");
}

struct Assemblage
{
    std::string_view Nom;
    Connue Espece;
};

// The count must equal the number of entries: a larger one would leave an empty name at the end,
// which could match the empty word EspeceDeLAssemblage gets after a trailing separator.
constexpr std::array<Assemblage, 14> Assemblages{{
    {"hg19", Connue::Homme},
    {"hg38", Connue::Homme},
    {"GRCh37", Connue::Homme},
    {"GRCh38", Connue::Homme},
    {"mm10", Connue::Souris},
    {"mm39", Connue::Souris},
    {"GRCm38", Connue::Souris},
    {"GRCm39", Connue::Souris},
    {"rn4", Connue::Rat},
    {"rn5", Connue::Rat},
    {"rn6", Connue::Rat},
    {"rn7", Connue::Rat},
    {"Rnor", Connue::Rat},
    {"mRatBN7", Connue::Rat},
}};

bool EstAlphanumerique(char c)
{
    // Without the cast, a byte above 127 may be a negative char, for which std::isalnum is
    // undefined.
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// The prefix of a Circos id before its number or sex letter: "hs" of hs1 and hsX.
std::string_view PrefixeId(std::string_view Id)
{
    std::size_t n = 0;
    // Any other letter stays in the prefix: hsUn gives "hsUn", which names no species, and an id
    // that starts with a digit gives an empty prefix.
    while (n < Id.size() && std::isalpha(static_cast<unsigned char>(Id[n])) && Id[n] != 'X' && Id[n] != 'Y' &&
           Id[n] != 'x' && Id[n] != 'y')
        ++n;
    return Id.substr(0, n);
}

std::optional<Connue> EspeceDuPrefixe(std::string_view Prefixe)
{
    if (EgauxSansCasse(Prefixe, "hs"))
        return Connue::Homme;
    if (EgauxSansCasse(Prefixe, "mm"))
        return Connue::Souris;
    if (EgauxSansCasse(Prefixe, "rn"))
        return Connue::Rat;
    return std::nullopt;
}

// The words are views into Ligne, so its text must outlive them; LitNomEspece also relies on this
// to find a word's offset.
std::vector<std::string_view> Mots(std::string_view Ligne)
{
    std::vector<std::string_view> mots;
    std::size_t i = 0;
    while (i < Ligne.size()) {
        while (i < Ligne.size() && EstBlanc(Ligne[i]))
            ++i;
        const std::size_t debut = i;
        while (i < Ligne.size() && !EstBlanc(Ligne[i]))
            ++i;
        if (i > debut)
            mots.push_back(Ligne.substr(debut, i - debut));
    }
    return mots;
}

bool PorteP36(const TChromosome &Chromosome)
{
    for (const auto &structure : Chromosome.ListeStructures)
        for (const TBandeChrom &b : structure->ListeBandes[bcCourt])
            if (b.Libelle.empty() && b.Numero1 == 3 && b.Numero2 == 6)
                return true;
    return false;
}

} // namespace

std::optional<TEspece> LitNomEspece(std::string_view Texte)
{
    std::string_view nom = TrimVue(Texte);
    std::string_view commun;
    if (const std::size_t ouvrante = nom.find('('); ouvrante != std::string_view::npos) {
        std::string_view reste = nom.substr(ouvrante + 1);
        // Without a closing bracket find gives npos and the rest of the text is the common name;
        // what follows a closing bracket is dropped.
        reste = reste.substr(0, reste.find(')'));
        commun = TrimVue(reste);
        nom = TrimVue(nom.substr(0, ouvrante));
    }
    const std::vector<std::string_view> mots = Mots(nom);
    if (mots.empty() && commun.empty())
        return std::nullopt;
    TEspece e;
    if (!mots.empty())
        e.Genre = std::string(mots[0]);
    if (mots.size() > 1) {
        // Words after the epithet (a subspecies, an author) stay with it.
        const std::size_t debut = static_cast<std::size_t>(mots[1].data() - nom.data());
        e.Espece = std::string(TrimVue(nom.substr(debut)));
    }
    e.NomCommun = std::string(commun);
    return e;
}

std::string EcritNomEspece(const TEspece &Espece)
{
    std::string nom = Espece.Genre.str();
    if (!Espece.Espece.empty())
        nom += (nom.empty() ? "" : " ") + Espece.Espece.str();
    if (!Espece.NomCommun.empty())
        nom += (nom.empty() ? "(" : " (") + Espece.NomCommun.str() + ")";
    return nom;
}

std::vector<TEspece> EspecesProposees()
{
    return {EspeceConnue(Connue::Homme), EspeceConnue(Connue::Souris), EspeceConnue(Connue::Rat)};
}

std::optional<TEspece> EspeceDeLAssemblage(std::string_view Texte)
{
    std::size_t i = 0;
    while (i < Texte.size()) {
        while (i < Texte.size() && !EstAlphanumerique(Texte[i]))
            ++i;
        const std::size_t debut = i;
        while (i < Texte.size() && EstAlphanumerique(Texte[i]))
            ++i;
        // Only whole words count: cytoBand_hg38.txt splits into cytoBand, hg38 and txt and is
        // recognised, while hg38b would not be.
        const std::string_view mot = Texte.substr(debut, i - debut);
        for (const Assemblage &a : Assemblages)
            if (EgauxSansCasse(mot, a.Nom))
                return EspeceConnue(a.Espece);
    }
    return std::nullopt;
}

std::optional<TEspece> EspeceDesPremieresLignes(const std::vector<std::string> &Lignes)
{
    std::set<std::string_view> prefixes;
    for (const std::string &ligne : Lignes) {
        const std::string_view l = TrimVue(ligne);
        if (!l.empty() && l.front() == '#') {
            // An assembly in a comment wins at once, even over chr lines already collected.
            if (auto espece = EspeceDeLAssemblage(l))
                return espece;
            continue;
        }
        const std::vector<std::string_view> mots = Mots(l);
        if (mots.size() >= 3 && mots[0] == "chr" && mots[1] == "-")
            prefixes.insert(PrefixeId(mots[2]));
    }
    // Ids with differing prefixes, as in a file that mixes hs and mm, leave the species undecided.
    if (prefixes.size() == 1)
        if (const auto connue = EspeceDuPrefixe(*prefixes.begin()))
            return EspeceConnue(*connue);
    return std::nullopt;
}

std::optional<TEspece> EspeceDesChromosomes(const BandesLues &Lues)
{
    std::set<std::string> autosomes;
    bool x = false, p36 = false;
    for (const auto &c : Lues.Chromosomes) {
        const std::string nom = Majuscules(c->Nom);
        // A single chromosome outside the human groups rules man out.
        if (GroupeHumain(nom) == 0)
            return std::nullopt;
        if (nom == "X")
            x = true;
        else if (nom != "Y")
            autosomes.insert(nom);
        if (nom == "1")
            p36 = PorteP36(*c);
    }
    if (autosomes.size() != 22 || !x || !p36)
        return std::nullopt;
    return EspeceConnue(Connue::Homme);
}

std::optional<TEspece> EspeceDuFichierBandes(const std::string &NomFichier, const BandesLues &Lues)
{
    std::error_code erreur;
    // With the error code, a missing or unreadable path gives false instead of throwing, and the
    // guess goes on from the name.
    if (std::filesystem::is_regular_file(NomFichier, erreur)) {
        try {
            const auto source = SourceLignes::DepuisFichier(NomFichier);
            if (auto espece = EspeceDesPremieresLignes(PremieresLignes(*source, 60, 1 << 16)))
                return espece;
        } catch (const std::exception &) {
            // The file was read once already: what cannot be read again says nothing.
        }
    }
    // Only the last part of the path is searched, so a folder called hg38 decides nothing.
    if (auto espece = EspeceDeLAssemblage(std::filesystem::path(NomFichier).filename().string()))
        return espece;
    return EspeceDesChromosomes(Lues);
}

} // namespace caryo
