/*
 * Turns the lines of a genetic-map file into markers, one reader per layout. LitFichierCartes
 * opens the source, has DispositionALire settle the layout, and LitCartes passes the source to the
 * matching reader, which pulls lines one after the other until the end or the first line that does
 * not fit. Caryo's own table keeps the markers read before a bad line and stores the error beside
 * them, while the other layouts let the error through and give nothing. Positions stay text
 * throughout; those other layouts check that each is a number.
 */
#include "files/tables/map_files.h"

#include "biology/numbers.h"
#include "biology/text_utils.h"
#include "files/document/document_error.h"
#include "files/tables/fields.h"

#include <algorithm>

namespace caryo {

namespace {

// The mark counts in the first character alone: a line with a blank before it is read as data.
bool EstCommentaire(std::string_view Ligne)
{
    return !Ligne.empty() && (Ligne[0] == ';' || Ligne[0] == '>');
}

// Columns are counted from 1, so 0 can stand for no column; Champ refuses it.
constexpr std::int32_t Aucune = 0;

} // namespace

// The line is cut at each "/" and a keyword takes the item after it. For example
// ">/ColNomChrom/2/ColPos/5" gives the items ">", "ColNomChrom", "2", "ColPos", "5": the
// chromosome is then in column 2 and the position in column 5, and the columns not mentioned keep
// the defaults of ColonnesCarte, save Code, which starts at none.
ColonnesCarte LitEnTeteCarte(std::string_view Ligne)
{
    ColonnesCarte colonnes;
    colonnes.Code = Aucune;
    std::vector<std::string_view> items;
    std::size_t debut = 0;
    for (;;) {
        const std::size_t fin = Ligne.find('/', debut);
        items.push_back(
            Ligne.substr(debut, fin == std::string_view::npos ? std::string_view::npos : fin - debut));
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
        {"ColNomChrom", &colonnes.NomChrom, 1},       {"ColSynonymes", &colonnes.Synonymes, Aucune},
        {"ColNomMarqueur", &colonnes.NomMarqueur, 3}, {"ColPos", &colonnes.Pos, 4},
        {"ColCode", &colonnes.Code, Aucune},
    };
    // The first occurrence of a keyword decides, even when no number can follow it; later ones are
    // not looked at.
    for (const MotCle &mc : motsCles)
        for (std::size_t k = 0; k < items.size(); ++k)
            if (EgauxSansCasse(items[k], mc.Mot)) {
                // A keyword in the very first item, before any "/", is passed over, and one in the
                // last item has no number to take.
                if (k > 0 && k + 1 < items.size())
                    *mc.Colonne = StrToIntDef(items[k + 1], mc.Repli);
                break;
            }
    return colonnes;
}

namespace {

// The field of that column, checked: a line lacking it stops the reading.
std::string_view Champ(const std::vector<std::string_view> &Champs, std::int32_t Colonne, const char *Nom,
                       const SourceLignes &Source)
{
    // Tested first, because the casts below would turn a zero or negative column into a huge
    // index.
    if (Colonne < 1)
        throw ErreurDocumentKyx(Source.NomFichier(), Source.NumeroLigne(),
                                std::string("la colonne ") + Nom +
                                    " n'a pas de numéro valide dans l'en-tête");
    if (static_cast<std::size_t>(Colonne) > Champs.size())
        throw ErreurDocumentKyx(Source.NomFichier(), Source.NumeroLigne(),
                                std::string("la colonne ") + Nom + " (" + std::to_string(Colonne) +
                                    ") manque : la ligne n'a que " + std::to_string(Champs.size()) +
                                    " champ(s)");
    return Champs[static_cast<std::size_t>(Colonne - 1)];
}

} // namespace

// Without a comment as its first line, the table is read with the default columns: chromosome 1,
// name 3, synonyms 4, position 5. The four columns must be there in each data line, the synonyms
// included, though the fields themselves may be empty. Position text is taken as it stands.
CartesLues LitTableCartes(SourceLignes &Source)
{
    CartesLues lues;
    lues.Disposition = DispositionTable::TableCartes;
    ColonnesCarte colonnes;
    std::vector<std::string_view> champs;
    std::string_view ligne;
    try {
        while (Source.Suivante(ligne)) {
            lues.AucuneLigne = false;
            if (Source.NumeroLigne() == 1 && EstCommentaire(ligne))
                colonnes = LitEnTeteCarte(ligne);
            if (ligne.empty() || EstCommentaire(ligne))
                continue;
            DecrypteLigne2(ligne, "\t", champs);
            // Every field is checked before the marker is kept: a bad line gives nothing.
            MarqueurLu m;
            m.Chromosome = std::string(Champ(champs, colonnes.NomChrom, "du chromosome", Source));
            m.Position = std::string(Champ(champs, colonnes.Pos, "des positions", Source));
            m.Nom = std::string(Champ(champs, colonnes.NomMarqueur, "des marqueurs", Source));
            m.Synonymes = std::string(Champ(champs, colonnes.Synonymes, "des synonymes", Source));
            lues.Marqueurs.push_back(std::move(m));
        }
    } catch (const ErreurDocumentKyx &) {
        // The error is kept rather than thrown on, so the caller still receives the markers in
        // lues. Exceptions of other types pass through and lose them.
        lues.Erreur = std::current_exception();
    }
    return lues;
}

namespace {

[[noreturn]] void ErreurLigne(const SourceLignes &Source, const std::string &Detail)
{
    throw ErreurDocumentKyx(Source.NomFichier(), Source.NumeroLigne(), Detail);
}

// A check and nothing more: the text is kept as the file writes it, with its own decimal mark.
void VerifiePosition(const SourceLignes &Source, const std::string &Marqueur, const std::string &Position)
{
    if (TrimVue(Position).empty())
        ErreurLigne(Source,
                    "position du marqueur « " + Marqueur + " » : un nombre est attendu, la case est vide");
    if (!EstNombre(Position))
        ErreurLigne(Source, "position du marqueur « " + Marqueur + " » : un nombre est attendu, « " +
                                Position + " » trouvé");
}

// The map lies across three rows, one column per marker: names, chromosomes, positions. With
// "pheno,m1,m2", then ",1,1", then ",0,12.5", column 0 has no chromosome and is a phenotype, and
// the markers are m1 at 0 and m2 at 12.5 on chromosome 1. The separator found in the first row
// serves all three.
CartesLues LitRqtlCsv(SourceLignes &Source)
{
    CartesLues lues;
    lues.Disposition = DispositionTable::RqtlCsv;
    std::string_view ligne;
    if (!Source.Suivante(ligne))
        return lues;
    lues.AucuneLigne = false;
    const char separateur = SeparateurProbable(ligne);
    std::vector<std::string> noms, chromosomes, positions;
    DecoupeCsv(ligne, separateur, noms);
    if (!Source.Suivante(ligne))
        ErreurLigne(Source, "la deuxième ligne, celle des chromosomes des marqueurs, manque");
    DecoupeCsv(ligne, separateur, chromosomes);
    // The third row is the map when it is blank under the phenotypes, as the second is.
    if (!Source.Suivante(ligne) || (DecoupeCsv(ligne, separateur, positions), positions.empty()) ||
        !positions[0].empty())
        ErreurLigne(Source,
                    "la troisième ligne doit donner les positions des marqueurs (en cM), vide sous les "
                    "phénotypes");
    // The chromosome row sets how many columns are looked at. A name row that is too short gives
    // an empty name, whereas a missing position becomes an empty text that VerifiePosition
    // refuses.
    for (std::size_t j = 0; j < chromosomes.size(); ++j) {
        if (chromosomes[j].empty())
            continue; // a phenotype
        MarqueurLu m;
        m.Chromosome = chromosomes[j];
        m.Nom = j < noms.size() ? noms[j] : std::string();
        m.Position = j < positions.size() ? positions[j] : std::string();
        VerifiePosition(Source, m.Nom, m.Position);
        lues.Marqueurs.push_back(std::move(m));
    }
    return lues; // the genotypes below are not read
}

// The same table turned on its side: each row is a marker, with its name, chromosome and position
// in the first three fields. The genotypes after them are cut but not used.
CartesLues LitRqtlCsvr(SourceLignes &Source)
{
    CartesLues lues;
    lues.Disposition = DispositionTable::RqtlCsvr;
    std::vector<std::string> champs;
    std::string_view ligne;
    char separateur = ',';
    while (Source.Suivante(ligne)) {
        // AucuneLigne is still true on the first line alone, so it must be tested before it is
        // cleared below; the separator then holds for the whole file.
        if (lues.AucuneLigne)
            separateur = SeparateurProbable(ligne);
        lues.AucuneLigne = false;
        if (TrimVue(ligne).empty())
            continue;
        DecoupeCsv(ligne, separateur, champs);
        if (champs.size() < 3)
            ErreurLigne(Source, "il faut au moins trois champs : nom, chromosome, position");
        // The field count is checked before this, so a phenotype row needs three fields too.
        if (champs[1].empty())
            continue; // a phenotype
        MarqueurLu m;
        m.Chromosome = champs[1];
        m.Nom = champs[0];
        m.Position = champs[2];
        VerifiePosition(Source, m.Nom, m.Position);
        lues.Marqueurs.push_back(std::move(m));
    }
    return lues;
}

// A name that is not found gives Noms.size(), one past the last column, which the caller's range
// test catches.
std::size_t ColonneNommee(const std::vector<std::string> &Noms, std::string_view Nom)
{
    for (std::size_t j = 0; j < Noms.size(); ++j)
        if (EgauxSansCasse(Noms[j], Nom))
            return j;
    return Noms.size();
}

CartesLues LitQtl2(SourceLignes &Source)
{
    CartesLues lues;
    lues.Disposition = DispositionTable::Qtl2;
    std::vector<std::string> champs;
    std::size_t marqueur = 0, chromosome = 0, position = 0;
    bool enTete = true;
    std::string_view ligne;
    while (Source.Suivante(ligne)) {
        lues.AucuneLigne = false;
        // The blank test comes first because ligne[0] must not be read on an empty line.
        if (TrimVue(ligne).empty() || ligne[0] == '#')
            continue;
        DecoupeCsv(ligne, ',', champs);
        if (enTete) {
            marqueur = ColonneNommee(champs, "marker");
            chromosome = ColonneNommee(champs, "chr");
            position = ColonneNommee(champs, "pos");
            // One comparison covers the three columns: a missing one equals champs.size() and so
            // becomes the maximum.
            if (std::max({marqueur, chromosome, position}) >= champs.size())
                ErreurLigne(Source, "l'en-tête doit nommer les colonnes marker, chr et pos");
            enTete = false;
            continue;
        }
        // Here the same test finds short rows: with the columns at 0, 1 and 2, a row of two fields
        // gives 2 >= 2 and is refused.
        if (std::max({marqueur, chromosome, position}) >= champs.size())
            ErreurLigne(Source, "il manque des champs : marqueur, chromosome et position sont attendus");
        MarqueurLu m;
        m.Chromosome = champs[chromosome];
        m.Nom = champs[marqueur];
        m.Position = champs[position];
        VerifiePosition(Source, m.Nom, m.Position);
        lues.Marqueurs.push_back(std::move(m));
    }
    return lues;
}

// Words are separated by blanks, so a name containing a blank makes a fourth word and the line is
// refused.
CartesLues LitCarteColonnes(SourceLignes &Source)
{
    CartesLues lues;
    lues.Disposition = DispositionTable::CarteColonnes;
    std::vector<std::string_view> mots;
    bool premiere = true;
    std::string_view ligne;
    while (Source.Suivante(ligne)) {
        lues.AucuneLigne = false;
        if (TrimVue(ligne).empty() || ligne[0] == '#')
            continue;
        DecoupeBlancs(ligne, mots);
        // A first line whose third word is no number names the columns.
        const bool enTete = premiere && mots.size() == 3 && !EstNombre(mots[2]);
        // Cleared by the first line with data, heading or not: "chr marker pos" is skipped at the
        // top of the file but refused further down, where its third word is no number.
        premiere = false;
        if (enTete)
            continue;
        if (mots.size() != 3)
            ErreurLigne(Source, "il faut trois colonnes : chromosome, marqueur, position ; la ligne en a " +
                                    std::to_string(mots.size()));
        MarqueurLu m;
        m.Chromosome = std::string(mots[0]);
        m.Nom = std::string(mots[1]);
        m.Position = std::string(mots[2]);
        VerifiePosition(Source, m.Nom, m.Position);
        lues.Marqueurs.push_back(std::move(m));
    }
    return lues;
}

} // namespace

CartesLues LitCartes(SourceLignes &Source, DispositionTable Disposition)
{
    CartesLues lues;
    switch (Disposition) {
    case DispositionTable::RqtlCsv:
        lues = LitRqtlCsv(Source);
        break;
    case DispositionTable::RqtlCsvr:
        lues = LitRqtlCsvr(Source);
        break;
    case DispositionTable::Qtl2:
        lues = LitQtl2(Source);
        break;
    case DispositionTable::CarteColonnes:
        lues = LitCarteColonnes(Source);
        break;
    default:
        lues = LitTableCartes(Source);
        break;
    }
    // Taken after the reading, since the individual readers do not fill it in.
    lues.Remarques = Source.Remarques();
    return lues;
}

CartesLues LitFichierCartes(const std::string &NomFichier, std::optional<DispositionTable> Disposition,
                            SuiviLecture *Suivi)
{
    const std::unique_ptr<SourceLignes> source = SourceLignes::DepuisFichier(NomFichier);
    source->Suivre(Suivi);
    return LitFichierCartes(*source, Disposition);
}

CartesLues LitFichierCartes(SourceLignes &Source, std::optional<DispositionTable> Disposition)
{
    try {
        // The layout is settled inside the try as well, so running out of memory at that stage is
        // reported in the same way.
        return LitCartes(Source, DispositionALire(Source, SorteTable::Cartes, Disposition));
    } catch (const std::bad_alloc &) {
        throw ErreurDocumentKyx(Source.NomFichier(), Source.NumeroLigne(),
                                "mémoire insuffisante pour le lire");
    }
}

} // namespace caryo
