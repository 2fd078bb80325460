#pragma once
// The species a band file names, when it names one: a band table carries no species field, but the files the
// field publishes say it in their own ways: the genome assembly in the file's name or in a comment of its
// header (hg38, GRCh38, mm39, rn4...), the ids of a Circos karyotype (hs1, mm1, rn1...), or a chromosome set
// that only the human karyotype has (22 numbered autosomes and X, 1p36 at the tip of chromosome 1).
#include "biology/taxon.h"
#include "files/tables/band_files.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace caryo {

// The species of a genome assembly named as a word of Texte (letters and digits between other characters,
// letter case ignored): hg19, hg38, GRCh37, GRCh38 for Homo sapiens; mm10, mm39, GRCm38, GRCm39 for Mus
// musculus; rn4 to rn7 and mRatBN7 for Rattus norvegicus.
std::optional<TEspece> EspeceDeLAssemblage(std::string_view Texte);

// The species the first lines of a band file say: an assembly in a comment line (from '#'), or the one
// prefix of the ids of its Circos chr lines (hs, mm, rn).
std::optional<TEspece> EspeceDesPremieresLignes(const std::vector<std::string> &Lignes);

// Homo sapiens for the chromosomes of a human ideogram: named 1 to 22, X and maybe Y, every autosome there,
// and chromosome 1 carrying the band p36 that only the human numbering has.
std::optional<TEspece> EspeceDesChromosomes(const BandesLues &Lues);

// The species of a band file from what it says: its first lines (read again only from a regular file, so
// that a pipe is never read twice), then its name, then its chromosomes. None when it says nothing.
std::optional<TEspece> EspeceDuFichierBandes(const std::string &NomFichier, const BandesLues &Lues);

// The species a user names: "Genre espèce (nom commun)", the common name in brackets optional; a single
// word is a genus. None for a text without a name.
std::optional<TEspece> LitNomEspece(std::string_view Texte);
// The species written as LitNomEspece reads it.
std::string EcritNomEspece(const TEspece &Espece);
// The species offered when a file does not say its own: man first, then the mouse and the rat.
std::vector<TEspece> EspecesProposees();

} // namespace caryo
