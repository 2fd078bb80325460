/*
 * Works out which layout a table has from its first lines, so that the right reading can be
 * chosen. One static table ties a layout to its kind of data, its option name and its description,
 * and the error messages draw on it too. Recognition runs a list of probes in a fixed order and
 * stops at the first that accepts, so a loose probe relies on the stricter ones placed before it.
 * The probes keep nothing between calls. DispositionALire sits on top: it takes a requested layout
 * of the right kind, else probes the source, else falls back on a default or throws.
 */
#include "files/tables/table_formats.h"

#include "biology/numbers.h"
#include "biology/text_utils.h"
#include "files/tables/fields.h"
#include "files/tables/text_source.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace caryo {

// Built on the first call and kept for the life of the program, so the references that Format
// hands out stay valid. The views in it point to string literals.
const std::vector<FormatTable> &FormatsTables()
{
    using D = DispositionTable;
    using S = SorteTable;
    static const std::vector<FormatTable> formats{
        {D::TableBandes, S::Bandes, "table", "table de bandes"},
        {D::IdeogrammeNcbi, S::Bandes, "ncbi", "idéogramme NCBI"},
        {D::CytoBandUcsc, S::Bandes, "ucsc", "cytoBand UCSC"},
        {D::CaryotypeCircos, S::Bandes, "circos", "caryotype Circos"},
        {D::TableCartes, S::Cartes, "table", "table de carte génétique"},
        {D::RqtlCsv, S::Cartes, "rqtl-csv", "croisement R/qtl csv"},
        {D::RqtlCsvr, S::Cartes, "rqtl-csvr", "croisement R/qtl csvr"},
        {D::Qtl2, S::Cartes, "qtl2", "carte qtl2"},
        {D::CarteColonnes, S::Cartes, "columns", "carte en colonnes"},
        {D::TableGeo, S::Occurrences, "table", "table géographique"},
        {D::Gbif, S::Occurrences, "gbif", "téléchargement GBIF"},
        {D::DarwinCore, S::Occurrences, "dwc", "occurrences Darwin Core"},
        {D::OccurrencesCsv, S::Occurrences, "csv", "occurrences CSV"},
    };
    return formats;
}

// A layout without a row would come back as the first one, the band table, so a new enumerator
// needs its row in FormatsTables.
const FormatTable &Format(DispositionTable Disposition)
{
    for (const FormatTable &f : FormatsTables())
        if (f.Disposition == Disposition)
            return f;
    return FormatsTables().front();
}

// The kind is part of the key because names repeat between kinds: "table" names a band table, a
// map table or a geographic table depending on Sorte.
std::optional<DispositionTable> DispositionNommee(SorteTable Sorte, std::string_view Nom)
{
    for (const FormatTable &f : FormatsTables())
        if (f.Sorte == Sorte && EgauxSansCasse(f.Nom, Nom))
            return f.Disposition;
    return std::nullopt;
}

std::string_view NomSorte(SorteTable Sorte)
{
    switch (Sorte) {
    case SorteTable::Bandes:
        return "fichier de bandes";
    case SorteTable::Cartes:
        return "fichier de carte génétique";
    case SorteTable::Occurrences:
        // Leaves the switch for the final return, so that the function ends with a value on every
        // path.
        break;
    }
    return "fichier d'occurrences";
}

namespace {

bool EstVide(std::string_view Ligne)
{
    return TrimVue(Ligne).empty();
}

// Only a '#' in the very first column counts: a line with a blank before it is taken as data.
bool EstCommentaireDiese(std::string_view Ligne)
{
    return !Ligne.empty() && Ligne[0] == '#';
}

// A signed whole number, as the band tables write their coordinates.
bool EstEntier(std::string_view Texte)
{
    const std::string_view t = TrimVue(Texte);
    // One leading sign is dropped before the digits are tested: "-120" is judged on "120". The
    // emptiness test comes first because t[0] needs a character.
    return !t.empty() && EstEntierPositif(t[0] == '-' || t[0] == '+' ? t.substr(1) : t);
}

// Every line that Garde keeps satisfies Test, and at least one does.
bool ToutesLesLignes(const std::vector<std::string> &Lignes, std::size_t Depuis,
                     const std::function<bool(std::string_view)> &Garde,
                     const std::function<bool(std::string_view)> &Test)
{
    std::size_t n = 0;
    for (std::size_t i = Depuis; i < Lignes.size(); ++i) {
        if (!Garde(Lignes[i]))
            continue;
        if (!Test(Lignes[i]))
            return false;
        ++n;
    }
    // With no line kept nothing has been shown, so an empty or all-blank file is not recognised.
    return n > 0;
}

// At least two lines in three that Garde keeps satisfy Test: a file is recognised despite a faulty row, which
// its reading then reports with its line.
bool LaPlupartDesLignes(const std::vector<std::string> &Lignes, std::size_t Depuis,
                        const std::function<bool(std::string_view)> &Garde,
                        const std::function<bool(std::string_view)> &Test)
{
    std::size_t oui = 0, non = 0;
    for (std::size_t i = Depuis; i < Lignes.size(); ++i)
        if (Garde(Lignes[i]))
            ++(Test(Lignes[i]) ? oui : non);
    // With 4 good rows and 2 bad ones, 4 >= 4 accepts; with 3 and 2, 3 >= 4 fails. The first
    // condition turns away a file with no kept line, where 0 >= 0 would pass.
    return oui > 0 && oui >= 2 * non;
}

bool DonneeDiese(std::string_view Ligne)
{
    return !EstVide(Ligne) && !EstCommentaireDiese(Ligne);
}

bool NonVide(std::string_view Ligne)
{
    return !EstVide(Ligne);
}

// Band rows alone are not enough: at least one "chr -" row must be met among the lines, which the
// captured flag records while the rows are being counted.
bool Circos(const std::vector<std::string> &Lignes)
{
    bool chr = false;
    // Declared outside the lambda so that its storage is reused from line to line.
    std::vector<std::string_view> mots;
    const bool toutes = LaPlupartDesLignes(Lignes, 0, DonneeDiese, [&](std::string_view l) {
        DecoupeBlancs(l, mots);
        if (mots.size() >= 6 && mots[0] == "chr" && mots[1] == "-")
            return chr = true;
        return mots.size() >= 7 && mots[0] == "band";
    });
    return toutes && chr;
}

// A row of a band table or of an NCBI ideogram: chromosome, p or q, band, then integers.
bool LigneBande(std::string_view Ligne, bool *SansCode = nullptr)
{
    std::vector<std::string_view> champs;
    DecrypteLigne2(Ligne, "\t", champs);
    // Eight fields are the least that both kinds of band table have here; the check also guards
    // the indexes used below.
    if (champs.size() < 8 || champs[0].empty())
        return false;
    const std::string bras = Majuscules(champs[1]);
    if (bras != "P" && bras != "Q")
        return false;
    if (!EstEntier(champs[3]) || !EstEntier(champs[4]))
        return false;
    // Written only for a row that is accepted, so a caller must look at the result before the
    // flag. An empty third field marks a row for a whole arm.
    if (SansCode)
        *SansCode = champs[2].empty();
    return true;
}

// Separates two layouts whose rows LigneBande accepts alike. It must be tried before TableBandes,
// which takes rows with or without a band code and would claim these files as well.
bool IdeogrammeNcbi(const std::vector<std::string> &Lignes)
{
    if (Lignes.empty())
        return false;
    const auto bande = [](std::string_view l) {
        bool sansCode = false;
        return LigneBande(l, &sansCode) && !sansCode;
    };
    // A row of an arm (without band code) is Caryo's own table.
    for (const std::string &l : Lignes) {
        // One valid arm row anywhere in the lines is enough to refuse, however many coded bands
        // surround it.
        bool sansCode = false;
        if (LigneBande(l, &sansCode) && sansCode)
            return false;
    }
    // After a '#' header some faulty rows are tolerated. Without one, every non-blank line must be
    // a coded band, the first included, so a table opening with plain column names fails here and
    // is left to TableBandes, which skips that line.
    if (EstCommentaireDiese(Lignes[0]))
        return LaPlupartDesLignes(Lignes, 1, DonneeDiese, bande);
    return ToutesLesLignes(Lignes, 0, NonVide, bande);
}

// The first line is skipped unread as the header, so a table holding a single line is never
// recognised.
bool TableBandes(const std::vector<std::string> &Lignes)
{
    return LaPlupartDesLignes(Lignes, 1, NonVide, [](std::string_view l) { return LigneBande(l); });
}

bool CytoBandUcsc(const std::vector<std::string> &Lignes)
{
    std::vector<std::string_view> champs;
    return LaPlupartDesLignes(Lignes, 0, DonneeDiese, [&](std::string_view l) {
        DecrypteLigne2(l, "\t", champs);
        // At most six fields, where LigneBande wants at least eight: no row can satisfy both
        // tests. A row such as "chr1, 0, 2300000, p36.33, gneg" has five.
        return champs.size() >= 4 && champs.size() <= 6 && !champs[0].empty() &&
               EstEntierPositif(champs[1]) && EstEntierPositif(champs[2]);
    });
}

// Changes ASCII letters only; the bytes of accented letters pass through as they are. The names it
// is compared with must therefore be written in lower case.
std::vector<std::string> EnMinuscules(std::vector<std::string> Noms)
{
    for (std::string &n : Noms)
        for (char &c : n)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
    return Noms;
}

// The pointer is into Lignes and lasts no longer than it does; null when there are only blank
// lines and comments.
const std::string *PremiereDonnee(const std::vector<std::string> &Lignes)
{
    for (const std::string &l : Lignes)
        if (DonneeDiese(l))
            return &l;
    return nullptr;
}

bool Contient(const std::vector<std::string> &Noms, std::string_view Nom)
{
    return std::find(Noms.begin(), Noms.end(), Nom) != Noms.end();
}

bool ContientUn(const std::vector<std::string> &Noms, std::initializer_list<std::string_view> Candidats)
{
    return std::any_of(Candidats.begin(), Candidats.end(),
                       [&](std::string_view c) { return Contient(Noms, c); });
}

// Goes by the column names alone, in any order, and does not look at the rows. Comment lines
// before the header are passed over, unlike in NomsDeColonnes, which takes the very first line.
bool Qtl2(const std::vector<std::string> &Lignes)
{
    const std::string *entete = PremiereDonnee(Lignes);
    if (!entete)
        return false;
    std::vector<std::string> noms;
    DecoupeCsv(*entete, ',', noms);
    noms = EnMinuscules(noms);
    return Contient(noms, "marker") && Contient(noms, "chr") && Contient(noms, "pos");
}

// The column names of a header line, in lower case.
std::vector<std::string> NomsDeColonnes(const std::vector<std::string> &Lignes)
{
    std::vector<std::string> noms;
    if (!Lignes.empty())
        DecoupeCsv(Lignes[0], SeparateurProbable(Lignes[0]), noms);
    return EnMinuscules(noms);
}

// DarwinCoreSeulement restricts the match to the two standard terms; otherwise the usual short
// forms are accepted too, and the two columns need not use the same style.
bool NomsDeLatitudeEtLongitude(const std::vector<std::string> &Noms, bool DarwinCoreSeulement)
{
    if (DarwinCoreSeulement)
        return Contient(Noms, "decimallatitude") && Contient(Noms, "decimallongitude");
    return ContientUn(Noms, {"decimallatitude", "latitude", "lat"}) &&
           ContientUn(Noms, {"decimallongitude", "longitude", "lon", "lng", "long"});
}

bool Gbif(const std::vector<std::string> &Lignes)
{
    // The tab is required as well as the names: a comma-separated file with a gbifID column goes
    // on to the later probes.
    if (Lignes.empty() || Lignes[0].find('\t') == std::string::npos)
        return false;
    const std::vector<std::string> noms = NomsDeColonnes(Lignes);
    return Contient(noms, "gbifid") && NomsDeLatitudeEtLongitude(noms, true);
}

// Looser than Gbif, whose files often carry these columns too, hence its later place in
// OrdreDEssai.
bool DarwinCore(const std::vector<std::string> &Lignes)
{
    const std::vector<std::string> noms = NomsDeColonnes(Lignes);
    return NomsDeLatitudeEtLongitude(noms, true) &&
           ContientUn(noms, {"genus", "specificepithet", "scientificname", "species"});
}

// The loosest of the probes by column name, so it is tried after Gbif, DarwinCore and the
// geographic table.
bool OccurrencesCsv(const std::vector<std::string> &Lignes)
{
    const std::vector<std::string> noms = NomsDeColonnes(Lignes);
    return NomsDeLatitudeEtLongitude(noms, false) &&
           ContientUn(noms, {"species", "scientificname", "genus", "taxon", "espece", "espèce"});
}

// Compares the first two rows: "poids,M1,M2" over ",1,1" is accepted, with three fields in each, a
// blank first chromosome and a chromosome further on. The rows below are not examined.
bool RqtlCsv(const std::vector<std::string> &Lignes)
{
    if (Lignes.size() < 2)
        return false;
    const char separateur = SeparateurProbable(Lignes[0]);
    if (separateur == '\t')
        return false;
    std::vector<std::string> noms, chromosomes;
    DecoupeCsv(Lignes[0], separateur, noms);
    DecoupeCsv(Lignes[1], separateur, chromosomes);
    // The phenotype columns have no chromosome: the second row starts blank.
    return noms.size() >= 2 && !noms[0].empty() && chromosomes.size() == noms.size() &&
           chromosomes[0].empty() &&
           std::any_of(chromosomes.begin(), chromosomes.end(),
                       [](const std::string &c) { return !c.empty(); });
}

// The same cross turned on its side: each row starts with a name, a chromosome and a position. A
// row with neither of the last two is a phenotype, and at least one marker row is needed.
bool RqtlCsvr(const std::vector<std::string> &Lignes)
{
    if (Lignes.empty())
        return false;
    const char separateur = SeparateurProbable(Lignes[0]);
    if (separateur == '\t')
        return false;
    std::vector<std::string> champs;
    bool marqueur = false;
    const bool toutes = ToutesLesLignes(Lignes, 0, NonVide, [&](std::string_view l) {
        DecoupeCsv(l, separateur, champs);
        if (champs.size() < 3 || champs[0].empty())
            return false;
        if (champs[1].empty())
            return champs[2].empty(); // a phenotype
        // The assignment is intended. A false value also ends the scan with a refusal, so when all
        // the lines pass, the flag tells whether a marker was seen.
        return marqueur = EstNombre(champs[2]);
    });
    return toutes && marqueur;
}

bool TableCartes(const std::vector<std::string> &Lignes)
{
    if (Lignes.empty())
        return false;
    // A first line opening with ';' or '>' settles the matter without a look at the rows.
    if (!Lignes[0].empty() && (Lignes[0][0] == ';' || Lignes[0][0] == '>'))
        return true;
    std::vector<std::string_view> champs;
    return LaPlupartDesLignes(
        Lignes, 0, [](std::string_view l) { return !l.empty() && l[0] != ';' && l[0] != '>'; },
        [&](std::string_view l) {
            DecrypteLigne2(l, "\t", champs);
            // The rows of a band table also have a number fifth.
            return champs.size() >= 5 && EstNombre(champs[4]) && !LigneBande(l);
        });
}

// A latitude and a longitude in degrees, as the places of the world have them.
bool EstCoordonnee(std::string_view Texte, Real Limite)
{
    // EstNombre goes first so that only text known to be a number is converted. The limit itself
    // is allowed: 90 is a valid latitude.
    return EstNombre(Texte) && std::fabs(StrToReel(TrimVue(Texte))) <= Limite;
}

// The title line is skipped unread. The sixth field must lie within 90 and the seventh within 180,
// so a row with 120 in the sixth counts against the layout.
bool TableGeo(const std::vector<std::string> &Lignes)
{
    std::vector<std::string_view> champs;
    return LaPlupartDesLignes(Lignes, 1, NonVide, [&](std::string_view l) {
        DecrypteLigne2(l, "\t", champs);
        return champs.size() >= 7 && EstCoordonnee(champs[5], 90) && EstCoordonnee(champs[6], 180);
    });
}

bool CarteColonnes(const std::vector<std::string> &Lignes)
{
    std::vector<std::string_view> mots;
    bool premiere = true;
    std::size_t nombres = 0;
    const bool toutes = ToutesLesLignes(Lignes, 0, DonneeDiese, [&](std::string_view l) {
        DecoupeBlancs(l, mots);
        // Only the first data line may be a header: three words whose third is not a number, such
        // as "chr marker pos". Later lines must all end with a number.
        const bool enTete = premiere && mots.size() == 3 && !EstNombre(mots[2]);
        premiere = false;
        if (enTete)
            return true;
        nombres += mots.size() == 3 && EstNombre(mots[2]);
        return mots.size() == 3 && EstNombre(mots[2]);
    });
    // A header passes the line test on its own, so a file with nothing else has to be turned away
    // here.
    return toutes && nombres > 0;
}

struct Reconnaissance
{
    DispositionTable Disposition;
    bool (*Reconnait)(const std::vector<std::string> &);
};

// A header line naming the columns of an NCBI ideogram ("#chromosome arm band iscn_start ...") or of a UCSC
// cytoBand ("#chrom chromStart chromEnd name gieStain").
std::optional<DispositionTable> DispositionDeLEnTete(const std::vector<std::string> &Lignes)
{
    if (Lignes.empty() || !EstCommentaireDiese(Lignes[0]))
        return std::nullopt;
    std::vector<std::string_view> mots;
    // The '#' is cut off first, so that "#chrom" and "# chrom" give the same first word.
    DecoupeBlancs(std::string_view(Lignes[0]).substr(1), mots);
    std::vector<std::string> noms(mots.begin(), mots.end());
    noms = EnMinuscules(noms);
    if (Contient(noms, "chromosome") && Contient(noms, "arm") && Contient(noms, "iscn_start") &&
        Contient(noms, "bp_start"))
        return DispositionTable::IdeogrammeNcbi;
    if (Contient(noms, "chrom") && Contient(noms, "chromstart") && Contient(noms, "chromend"))
        return DispositionTable::CytoBandUcsc;
    return std::nullopt;
}

// The layouts that ReconnaitDisposition leaves out when a header points to another kind.
bool TableDeCaryo(DispositionTable Disposition)
{
    return Disposition == DispositionTable::TableBandes || Disposition == DispositionTable::TableCartes ||
           Disposition == DispositionTable::TableGeo;
}

// The most telling layouts first.
constexpr Reconnaissance OrdreDEssai[] = {
    {DispositionTable::CaryotypeCircos, Circos},
    {DispositionTable::IdeogrammeNcbi, IdeogrammeNcbi},
    {DispositionTable::CytoBandUcsc, CytoBandUcsc},
    {DispositionTable::TableBandes, TableBandes},
    {DispositionTable::Qtl2, Qtl2},
    {DispositionTable::Gbif, Gbif},
    {DispositionTable::DarwinCore, DarwinCore},
    // Caryo's own geographic table often names its columns too, but in its fixed order.
    {DispositionTable::TableGeo, TableGeo},
    {DispositionTable::OccurrencesCsv, OccurrencesCsv},
    {DispositionTable::RqtlCsv, RqtlCsv},
    {DispositionTable::RqtlCsvr, RqtlCsvr},
    {DispositionTable::TableCartes, TableCartes},
    {DispositionTable::CarteColonnes, CarteColonnes},
};

} // namespace

std::optional<DispositionTable> ReconnaitDisposition(const std::vector<std::string> &Lignes,
                                                     std::optional<SorteTable> Sorte)
{
    // Read before the probes because it serves twice: to rule out some of them, and as the answer
    // when none accepts.
    const std::optional<DispositionTable> enTete = DispositionDeLEnTete(Lignes);
    for (const Reconnaissance &r : OrdreDEssai) {
        if (Sorte && Format(r.Disposition).Sorte != *Sorte)
            continue;
        // A header of the field says the kind: Caryo's own tables of another kind, which recognise little
        // more than columns of numbers, are not tried.
        if (enTete && TableDeCaryo(r.Disposition) && Format(r.Disposition).Sorte != Format(*enTete).Sorte)
            continue;
        if (r.Reconnait(Lignes))
            return r.Disposition;
    }
    // With a cytoBand header over 3 good rows and 2 bad ones, CytoBandUcsc refuses; if no other
    // probe accepts, the header decides, provided the caller did not ask for another kind.
    if (enTete && (!Sorte || Format(*enTete).Sorte == *Sorte))
        return enTete;
    return std::nullopt;
}

std::optional<DispositionTable> ReconnaitFichier(const std::string &NomFichier,
                                                 std::optional<SorteTable> Sorte)
{
    // This source lives only for the call, so a later reading opens the file again;
    // ReconnaitSource avoids that.
    const auto source = SourceLignes::DepuisFichier(NomFichier);
    return ReconnaitSource(*source, Sorte);
}

std::optional<DispositionTable> ReconnaitSource(SourceLignes &Source, std::optional<SorteTable> Sorte)
{
    return ReconnaitDisposition(Source.Debut(), Sorte);
}

DispositionTable DispositionALire(SourceLignes &Source, SorteTable Sorte,
                                  std::optional<DispositionTable> Disposition)
{
    // A requested layout of another kind is passed over, not reported, and recognition takes its
    // place.
    if (Disposition && Format(*Disposition).Sorte == Sorte)
        return *Disposition;
    // No kind is given, on purpose: a file of another kind is then recognised and can be named in
    // the error instead of looking like an unknown layout.
    const std::optional<DispositionTable> trouvee = ReconnaitSource(Source);
    if (trouvee && Format(*trouvee).Sorte != Sorte)
        throw ErreurFormatTable::AutreSorte(Source.NomFichier(), *trouvee, Sorte);
    if (trouvee)
        return *trouvee;
    // Nothing was recognised: the kind's own table is assumed, and its reading has to deal with
    // the rows.
    switch (Sorte) {
    case SorteTable::Bandes:
        return DispositionTable::TableBandes;
    case SorteTable::Cartes:
        return DispositionTable::TableCartes;
    case SorteTable::Occurrences:
        break;
    }
    return DispositionTable::TableGeo;
}

ErreurFormatTable::ErreurFormatTable(std::string Fichier, std::size_t Ligne, std::string Detail)
    : ErreurDocumentKyx(std::move(Fichier), Ligne, std::move(Detail))
{
}

ErreurFormatTable::ErreurFormatTable(std::string Fichier, std::string Detail, const std::string &Message)
    : ErreurDocumentKyx(std::move(Fichier), 0, std::move(Detail), Message)
{
}

ErreurFormatTable ErreurFormatTable::AutreSorte(const std::string &Fichier, DispositionTable Trouvee,
                                                SorteTable Attendue)
{
    // The detail is kept apart from the full message, which repeats it after the quoted file name.
    const FormatTable &f = Format(Trouvee);
    std::string detail = "est un ";
    detail.append(NomSorte(f.Sorte)).append(" (").append(f.Description).append("), pas un ");
    detail.append(NomSorte(Attendue));
    return ErreurFormatTable(Fichier, detail, "« " + Fichier + " » " + detail);
}

} // namespace caryo
