#include "files/imports/band_table.h"

#include "biology/chromosome.h"
#include "biology/karyotype.h"
#include "biology/naming.h"
#include "biology/numbers.h"
#include "biology/store.h"
#include "biology/text_utils.h"
#include "drawing/karyotype_ideogram.h"
#include "files/document/document_error.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace caryo {

namespace {

constexpr std::size_t NombreColonnes = 10;
using Valeurs = std::array<std::string_view, NombreColonnes>;

// The pieces between TABs, completed with empty values up to ten; pieces beyond the tenth are ignored.
Valeurs DecoupeValeurs(std::string_view ligne)
{
    Valeurs v{};
    std::size_t debut = 0;
    for (std::size_t i = 0; i < NombreColonnes; ++i) {
        const std::size_t tab = ligne.find('\t', debut);
        v[i] = ligne.substr(debut, tab == std::string_view::npos ? std::string_view::npos : tab - debut);
        if (tab == std::string_view::npos)
            break;
        debut = tab + 1;
    }
    return v;
}

std::optional<std::int32_t> Entier(std::string_view texte)
{
    try {
        return StrToInt(texte);
    } catch (const ErreurConversion &) {
        return std::nullopt;
    }
}

TColor32 Gris(std::uint32_t niveau)
{
    return 0xFF000000u | (niveau << 16) | (niveau << 8) | niveau;
}

// The chromosome being read: its structure, the parts whose size a row gave, and the ideogram not yet
// given to the karyotype drawing.
struct ChromosomeEnCours
{
    TStructureChromosome *Structure = nullptr;
    ParBras<bool> TailleLue{};
    std::unique_ptr<TSchChromosome> Schema;
};

// A part whose size no row gave spans its bands, from the first start to the last end on each scale, so
// that a table without arm rows still gives a chromosome to draw and to save.
void TaillesDesBandes(ChromosomeEnCours &c)
{
    if (!c.Structure)
        return;
    TStructureChromosome &st = *c.Structure;
    bool change = false;
    for (TBrasChrom bras : TousLesBras) {
        const std::vector<TBandeChrom> &bandes = st.ListeBandes[bras];
        if (c.TailleLue[bras] || bandes.empty())
            continue;
        Real debut = bandes.front().Debut, fin = bandes.front().Fin;
        std::uint32_t debutPB = bandes.front().DebutPB, finPB = bandes.front().FinPB;
        for (const TBandeChrom &b : bandes) {
            debut = std::min(debut, b.Debut);
            fin = std::max(fin, b.Fin);
            debutPB = std::min(debutPB, b.DebutPB);
            finPB = std::max(finPB, b.FinPB);
        }
        st.TaillesBras[bras] = fin - debut;
        st.TaillesBrasPB[bras] = finPB - debutPB;
        change = true;
    }
    if (change)
        st.Taille = st.TaillesBras[bcCourt] + st.TaillesBras[bcLong];
}

void Termine(ChromosomeEnCours &c, TSchCaryotype &schema)
{
    TaillesDesBandes(c);
    if (c.Schema)
        schema.AjouteSchema(std::move(c.Schema));
}

// Some row gave a band or an arm size: the rows of a file of another kind only open chromosomes.
bool DonneDesBandes(const TCaryotype &k)
{
    for (const TChromosome *c : k.ListeChromosomes)
        for (const auto &structure : c->ListeStructures)
            for (TBrasChrom bras : TousLesBras)
                if (!structure->ListeBandes[bras].empty() || structure->TaillesBras[bras] != 0)
                    return true;
    return false;
}

} // namespace

std::vector<std::string_view> DecoupeLignes(std::string_view Texte)
{
    std::vector<std::string_view> lignes;
    std::size_t debut = 0;
    while (debut < Texte.size()) {
        const std::size_t fin = Texte.find_first_of("\r\n", debut);
        if (fin == std::string_view::npos) {
            lignes.push_back(Texte.substr(debut));
            break;
        }
        lignes.push_back(Texte.substr(debut, fin - debut));
        debut = fin + ((Texte[fin] == '\r' && fin + 1 < Texte.size() && Texte[fin + 1] == '\n') ? 2 : 1);
    }
    return lignes;
}

TColor32 CouleurColoration(std::string_view Coloration, std::string_view Densite, bool &Valide)
{
    Valide = true;
    if (Coloration == "gvar")
        return 0xFF00FFFF;
    if (Coloration == "acen")
        return 0xFF00FF00;
    if (Coloration == "gpos") {
        if (Densite.empty())
            return Gris(223);
        const std::optional<std::int32_t> d = Entier(Densite);
        if (!d) {
            Valide = false;
            return 0;
        }
        // the level keeps its low 8 bits, also for densities outside 0 to 100
        const long long niveau = std::llrint((1 - *d / 100.0) * 255);
        return Gris(static_cast<std::uint32_t>(niveau) & 0xFFu);
    }
    return 0xFFFFFFFF; // "stalk" and every other stain
}

bool ChargeTexteCaryotype2(std::string_view Texte, std::unique_ptr<TSchCaryotype> &SchemaCaryotype,
                           DonneesKyx &Donnees, const std::string &NomFichier)
{
    const std::vector<std::string_view> lignes = DecoupeLignes(Texte);
    if (lignes.empty())
        return true;
    if (!SchemaCaryotype)
        SchemaCaryotype = std::make_unique<TSchCaryotype>();
    TSchCaryotype &schema = *SchemaCaryotype;
    auto nouveau = std::make_unique<TCaryotype>();
    nouveau->CaryoEspece = true;
    TCaryotype *k = Donnees.Conserve(std::move(nouveau));
    if (schema.Caryotype)
        schema.RetireDe(schema.Caryotype->ListeSchemas);
    schema.Caryotype = k;
    schema.InscritDans(k->ListeSchemas);

    std::string nomPrecedent;
    std::int32_t nombre = 0;
    ChromosomeEnCours courant;
    bool estSat = false;
    TBrasChrom leBras = bcCourt;
    try {
        for (std::size_t i = 1; i < lignes.size(); ++i) {
            const Valeurs v = DecoupeValeurs(lignes[i]);
            if (v[0] != nomPrecedent) {
                Termine(courant, schema);
                nomPrecedent = std::string(v[0]);
                ++nombre;
                // Kept alive by the store for the run, but not registered in its list of chromosomes.
                TChromosome *c = Donnees.Conserve(std::make_unique<TChromosome>());
                c->Nom = nomPrecedent;
                c->Numero = nombre;
                c->Sexuel = c->Nom == "X" || c->Nom == "Y" || c->Nom == "Z" || c->Nom == "W";
                k->ListeChromosomes.push_back(c);
                TStructureChromosome *st = c->NouvelleStructure();
                st->Nom = c->Nom;
                st->Chromosome = c;
                courant.Structure = st;
                courant.TailleLue = {};
                courant.Schema = TSchChromosome::CreeAvec(st);
                courant.Schema->Chromosome = c;
                courant.Schema->Nom = c->Nom;
                courant.Schema->InscritDans(st->ListeSchemas);
                estSat = true;
                continue;
            }
            if (!courant.Structure)
                continue; // rows with an empty name before any chromosome: there is nothing to fill
            TStructureChromosome &st = *courant.Structure;
            const std::string_view coloration = v[7];
            const std::string bras = Majuscules(v[1]);
            if (bras == "P") {
                leBras = bcCourt;
                if (estSat && coloration == "gvar") {
                    leBras = bcSat;
                } else if (estSat && coloration == "stalk") {
                    // The conversion error names the file and the line, as the other imports do.
                    const auto entier = [&NomFichier, i](std::string_view texte) {
                        try {
                            return StrToInt(texte);
                        } catch (const ErreurConversion &e) {
                            throw ErreurConversion(MessageErreurKyx(NomFichier, i + 1, e.what()));
                        }
                    };
                    const std::int32_t v3 = entier(v[3]), v4 = entier(v[4]);
                    const std::int32_t v5 = entier(v[5]), v6 = entier(v[6]);
                    st.TaillesBras[bcSat] = v3;
                    courant.TailleLue[bcSat] = courant.TailleLue[bcStalk] = true;
                    st.TaillesBrasPB[bcSat] = static_cast<std::uint32_t>(v5);
                    st.TaillesBras[bcCourt] -= v4;
                    st.TaillesBrasPB[bcCourt] -= static_cast<std::uint32_t>(v6);
                    estSat = false;
                    leBras = bcStalk;
                    st.TaillesBras[bcStalk] = static_cast<Real>(v4) - v3;
                    st.TaillesBrasPB[bcStalk] =
                        static_cast<std::uint32_t>(v6) - static_cast<std::uint32_t>(v5);
                } else if (!coloration.empty()) {
                    estSat = false;
                }
            } else if (bras == "Q") {
                leBras = bcLong;
            } else {
                continue;
            }
            if (v[2].empty()) { // an arm row
                const std::optional<std::int32_t> v3 = Entier(v[3]), v4 = Entier(v[4]);
                if (!v3 || !v4)
                    continue;
                st.TaillesBras[leBras] = static_cast<Real>(*v4) - *v3;
                courant.TailleLue[leBras] = true;
                const std::optional<std::int32_t> v9 = Entier(v[9]);
                if (!v9)
                    continue;
                st.TaillesBrasPB[leBras] = static_cast<std::uint32_t>(*v9);
                if (leBras == bcLong)
                    st.Taille = st.TaillesBras[bcCourt] + st.TaillesBras[bcLong];
                continue;
            }
            // A band row: codes ending with a letter and bands without a stain are skipped.
            if (static_cast<unsigned char>(v[2].back()) >= 58 || coloration.empty())
                continue;
            TBandeChrom b;
            LitCodeBande(v[2], b);
            b.NomChrom = v[0];
            b.Bras = leBras;
            const std::optional<std::int32_t> debut = Entier(v[3]), fin = Entier(v[4]);
            const std::optional<std::int32_t> debutPB = Entier(v[5]), finPB = Entier(v[6]);
            bool densiteValide = true;
            b.Couleur = CouleurColoration(coloration, v[8], densiteValide);
            if (!densiteValide || !debut || !fin || !debutPB || !finPB)
                continue;
            b.Debut = *debut;
            b.Fin = *fin;
            b.DebutPB = static_cast<std::uint32_t>(*debutPB);
            b.FinPB = static_cast<std::uint32_t>(*finPB);
            if (coloration == "stalk") {
                b.Bras = bcStalk;
                leBras = bcStalk;
            }
            st.AjouteBande(leBras, b);
        }
    } catch (...) {
        Termine(courant, schema); // what was read before stays in the karyotype drawing
        throw;
    }
    Termine(courant, schema);
    return true;
}

bool ChargeFichierCaryotype2(const std::string &NomFichier, std::unique_ptr<TSchCaryotype> &SchemaCaryotype,
                             DonneesKyx &Donnees)
{
    std::error_code erreur;
    std::ifstream fichier(NomFichier, std::ios::binary);
    if (!fichier || std::filesystem::is_directory(NomFichier, erreur))
        throw ErreurFichierTable("Impossible d'ouvrir le fichier \"" + NomFichier + "\"");
    std::ostringstream texte;
    texte << fichier.rdbuf();
    if (fichier.bad())
        throw ErreurFichierTable("Impossible de lire le fichier \"" + NomFichier + "\"");
    const TCaryotype *avant = SchemaCaryotype ? SchemaCaryotype->Caryotype : nullptr;
    ChargeTexteCaryotype2(texte.str(), SchemaCaryotype, Donnees, NomFichier);
    const TCaryotype *lu = SchemaCaryotype ? SchemaCaryotype->Caryotype : nullptr;
    if (!lu || lu == avant || !DonneDesBandes(*lu))
        throw ErreurFichierTable("« " + NomFichier +
                                 " » ne contient aucune ligne de table de bandes utilisable");
    return true;
}

} // namespace caryo
