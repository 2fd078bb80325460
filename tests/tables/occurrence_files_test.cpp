/*
 * Checks the reading of species occurrences, where rows with the same taxon and place become one
 * individual with a count. Lit reads a text held in memory in a fixed layout, while
 * LitFichierOccurrences opens a file and can recognise the layout itself. Individus flattens the
 * result into plain values that compare with ==. The tests cover the naming of taxa, rows left out
 * for their coordinates, refused files, partial results kept with an error, and text encoding. One
 * test also compares grouping first and then filling the store with adding the lines to the store
 * one by one.
 */
#include "biology/naming.h"
#include "biology/store.h"
#include "files/document/document_error.h"
#include "files/tables/occurrence_files.h"
#include "table_test_support.h"

#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <set>

using namespace caryo;
using namespace caryo::test;
using D = DispositionTable;

namespace {

IndividusLus Lit(std::string_view Texte, DispositionTable Disposition)
{
    const auto source = SourceLignes::DepuisOctets(Texte, "occ.csv");
    return LitOccurrences(*source, Disposition);
}

struct Individu
{
    std::string genre, espece, sousEspece, variete, description;
    Real latitude, longitude;
    std::int32_t nombre;
    bool operator==(const Individu &) const = default;
};

std::ostream &operator<<(std::ostream &o, const Individu &i)
{
    return o << i.genre << " " << i.espece << " " << i.sousEspece << " " << i.variete << " (" << i.latitude
             << ", " << i.longitude << ") x" << i.nombre << " " << i.description;
}

// Copies the values out of the individuals pointed to, for a reading's own list as for the
// store's. The list order is kept, so comparing two results checks the order too.
template <typename Liste> std::vector<Individu> Individus(const Liste &L)
{
    std::vector<Individu> v;
    for (const auto &i : L)
        v.push_back({i->Espece.Genre, i->Espece.Espece, i->Espece.SousEspece, i->Espece.Variete,
                     i->Description, i->LocalisationGeo.Latitude, i->LocalisationGeo.Longitude, i->Nombre});
    return v;
}

// Turns callbacks into text as they come, so that two runs can be compared event by event. The
// text is built during the call and does not follow later changes to the individual.
struct Journal : RecepteurImportGeo
{
    std::vector<std::string> Evenements;
    void EspeceNouvelle(const TEspece &Espece) override
    {
        Evenements.push_back("espece " + NomEspece(Espece));
    }
    void IndividuNouveau(TIndividu &Individu) override
    {
        Evenements.push_back("individu " + NomEspece(Individu.Espece) + " " + Individu.Description);
    }
};

} // namespace

// The GBIF download holds the very records of Caryo's geographic table: both give the same individuals, and
// as many as the table has different taxa and places, counted here from its lines.
TEST(FichiersDOccurrences, GbifEtLaTableGeographiqueDonnentLesMemesIndividus)
{
    const IndividusLus gbif = LitFichierOccurrences(Donnee("geo/gbif-quercus-mexico.csv"));
    const IndividusLus table = LitFichierOccurrences(Donnee("geo/geo-quercus-conabio.tsv"));
    EXPECT_EQ(gbif.Disposition, D::Gbif);
    EXPECT_EQ(table.Disposition, D::TableGeo);
    EXPECT_EQ(Individus(gbif.Individus), Individus(table.Individus));
    EXPECT_EQ(gbif.SansCoordonnees, 0u);

    // One individual per taxon (the first four fields) and place (the last two), one count per line.
    std::set<std::vector<std::string>> differents;
    const std::vector<std::string> lignes = LignesDuFichier(Donnee("geo/geo-quercus-conabio.tsv"));
    for (std::size_t i = 1; i < lignes.size(); ++i) {
        std::vector<std::string> champs;
        std::istringstream s(lignes[i]);
        for (std::string c; std::getline(s, c, '\t');)
            champs.push_back(c);
        // Field 4, the description, is left out of the key: lines that differ only there belong to
        // the same individual. The indices need seven fields on the line, the last not empty, as
        // getline gives nothing after a final tab.
        differents.insert({champs[0], champs[1], champs[2], champs[3], champs[5], champs[6]});
    }
    EXPECT_EQ(gbif.Individus.size(), differents.size());
    std::int64_t total = 0;
    for (const auto &i : gbif.Individus)
        total += i->Nombre;
    EXPECT_EQ(total, static_cast<std::int64_t>(lignes.size() - 1));
    EXPECT_EQ(gbif.Observations, lignes.size() - 1);
}

// Rows without a latitude or a longitude are left out and counted; individualCount counts.
TEST(FichiersDOccurrences, LignesSansCoordonneesEtEffectifs)
{
    // Rows 1 and 2 share taxon and place and merge: 3, plus 1 for the empty count, gives 4, with
    // the first row's locality. A count of 0 gives 1. taxonRank decides where the epithet goes:
    // domesticus to the subspecies, major to the variety, and attenuata, a form, to neither. Rows
    // 3, 4 and 7 lack a coordinate, row 7 because it stops after the species.
    const IndividusLus lus =
        Lit("gbifID\tspecies\tinfraspecificEpithet\ttaxonRank\tlocality\tindividualCount\t"
            "decimalLatitude\tdecimalLongitude\n"
            "1\tMus musculus\tdomesticus\tSUBSPECIES\tMontpellier\t3\t43.61\t3.87\n"
            "2\tMus musculus\tdomesticus\tSUBSPECIES\tailleurs\t\t43.61\t3.87\n"
            "3\tMus musculus\t\tSPECIES\tsans lieu\t\t\t\n"
            "4\tMus spretus\t\tSPECIES\tsans longitude\t\t37.18\tNA\n"
            "5\tQuercus laurina\tmajor\tVARIETY\tOrizaba\t0\t19.1\t-97.1\n"
            "6\tQuercus canbyi\tattenuata\tFORM\tGuajuco\t\t25.27\t-100.08\n"
            "7\tMus spretus\n"
            "\n",
            D::Gbif);
    EXPECT_EQ(lus.SansCoordonnees, 3u);
    // Counts the rows kept (1, 2, 5 and 6), not the sum of individualCount; the blank last line
    // enters neither total.
    EXPECT_EQ(lus.Observations, 4u);
    EXPECT_EQ(Individus(lus.Individus),
              (std::vector<Individu>{{"Mus", "musculus", "domesticus", "", "Montpellier", 43.61, 3.87, 4},
                                     {"Quercus", "laurina", "", "major", "Orizaba", 19.1, -97.1, 1},
                                     {"Quercus", "canbyi", "", "", "Guajuco", 25.27, -100.08, 1}}));
}

TEST(FichiersDOccurrences, DarwinCoreEtCsvSimple)
{
    // The first row names its species by genus and epithet. The other two have only
    // scientificName: the second must give genus and species without the author, and in the third
    // the capitalised word after Rattus must not become the species.
    const IndividusLus dwc = Lit("occurrenceID,genus,specificEpithet,scientificName,decimalLatitude,"
                                 "decimalLongitude,locality\n"
                                 "a,Mus,musculus,Mus musculus L.,43.61,3.87,\"Montpellier, Hérault\"\n"
                                 ",,,Apodemus sylvaticus (Linnaeus 1758),45,5,\n"
                                 ",,,Rattus Fischer,46,6,\n",
                                 D::DarwinCore);
    EXPECT_EQ(Individus(dwc.Individus),
              (std::vector<Individu>{{"Mus", "musculus", "", "", "Montpellier, Hérault", 43.61, 3.87, 1},
                                     {"Apodemus", "sylvaticus", "", "", "", 45, 5, 1},
                                     {"Rattus", "", "", "", "", 46, 6, 1}}));
    // Semicolons, decimal commas, a genus column beside the epithet.
    const IndividusLus csv =
        Lit("genre;espece;lat;lng\nMus;spretus;37,18;-3,6\nMus;spretus;37,18;-3,6\n", D::OccurrencesCsv);
    EXPECT_EQ(Individus(csv.Individus),
              (std::vector<Individu>{{"Mus", "spretus", "", "", "", 37.18, -3.6, 2}}));
    try {
        Lit("species,altitude\nMus musculus,12\n", D::OccurrencesCsv);
        ADD_FAILURE() << "no error";
    } catch (const ErreurFormatTable &e) {
        EXPECT_EQ(e.Ligne(), 1u);
        EXPECT_NE(std::string(e.what()).find("latitude"), std::string::npos);
    }
}

// Grouped apart first, then given to the store, the observations end as they would have one by one: with
// the individuals the store already had, the callbacks in the same order.
TEST(FichiersDOccurrences, AppliquerCommeUneAUne)
{
    std::mt19937 alea(5);
    std::uniform_int_distribution<int> espece(0, 5), lieu(0, 4);
    std::string texte = "titre\n";
    // Two genera, six epithets and 25 places give at most 300 combinations for 3000 lines, so many
    // lines fall on an individual already there. The description carries k, different on each
    // line, and so shows which line created an individual.
    for (int k = 0; k < 3000; ++k)
        texte += "G" + std::to_string(espece(alea) % 2) + "\te" + std::to_string(espece(alea)) + "\t\t\td" +
                 std::to_string(k) + "\t" + std::to_string(lieu(alea)) + "\t" + std::to_string(lieu(alea)) +
                 "\n";
    const auto dejaLa = [](DonneesKyx &d) {
        // G0 e1 at (2, 1) and G1 e4 at (0, 1) are among the taxa and places the lines can draw, so
        // observations may join individuals already in the store. The place (100, 200) is outside
        // the drawn range.
        for (const auto &[g, e, lat] : std::vector<std::tuple<const char *, const char *, Real>>{
                 {"G0", "e1", 2}, {"G1", "e3", 100}, {"G1", "e4", 0}}) {
            TIndividu *i = d.NouvelIndividu();
            i->Espece.Genre = g;
            i->Espece.Espece = e;
            i->LocalisationGeo.Latitude = lat;
            i->LocalisationGeo.Longitude = lat == 100 ? 200 : 1;
        }
    };
    DonneesKyx uneAUne, groupes;
    dejaLa(uneAUne);
    dejaLa(groupes);
    Journal a, b;
    {
        const auto source = SourceLignes::DepuisOctets(texte);
        std::string_view l;
        // Takes the title line off before the loop, which parses what follows as observations.
        source->Suivante(l);
        // The reference: each line goes straight into the store, with its callbacks sent to a.
        GroupementGeo g(uneAUne);
        while (source->Suivante(l)) {
            const ObservationGeo o = LitObservationGeo(l, "t", source->NumeroLigne());
            g.Ajoute(o.Espece, o.Lieu, o.Description, &a);
        }
    }
    IndividusLus lus = Lit(texte, D::TableGeo);
    AppliqueIndividus(lus, groupes, &b);
    EXPECT_EQ(Individus(groupes.LesIndividus), Individus(uneAUne.LesIndividus));
    EXPECT_EQ(b.Evenements, a.Evenements);
}

// A short line of Caryo's own table stops the reading; what came before is kept, with the error.
TEST(FichiersDOccurrences, LaTableGeographiqueGardeCeQuiPrecedeUneLigneCourte)
{
    // The second observation has six fields, the longitude missing. The last line is well formed
    // but comes after the fault, so Mus x gives no individual.
    const IndividusLus lus =
        Lit("t\nMus\tm\t\t\td\t1\t1\nMus\tm\t\t\td\t1\nMus\tx\t\t\td\t2\t2\n", D::TableGeo);
    EXPECT_EQ(lus.Individus.size(), 1u);
    ASSERT_TRUE(lus.Erreur);
    EXPECT_THROW(std::rethrow_exception(lus.Erreur), ErreurDocumentKyx);
}

// A place on no Earth (latitude beyond 90 degrees, longitude beyond 180) is left out and counted with the
// rows without coordinates, in every layout; the poles and the antimeridian are places.
TEST(FichiersDOccurrences, LesCoordonneesImpossiblesSontLaisseesDeCote)
{
    struct Cas
    {
        DispositionTable disposition;
        std::string texte;
    };
    // In each text the third and fifth rows are kept, as they lie on the limits themselves: 90 and
    // -180, then -90 and 180. The fourth row has blank coordinates in two layouts; in the
    // geographic table it holds 100 and 200, out of range.
    const std::vector<Cas> cas{
        {D::OccurrencesCsv, "species,latitude,longitude\n"
                            "Quercus rugosa,-91,10\nQuercus rugosa,45,200\nQuercus rugosa,90,-180\n"
                            "Quercus rugosa,,\nQuercus rugosa,-90,180\nQuercus rugosa,1e3,0\n"},
        {D::Gbif, "gbifID\tspecies\tdecimalLatitude\tdecimalLongitude\n"
                  "1\tQuercus rugosa\t-91\t10\n2\tQuercus rugosa\t45\t200\n3\tQuercus rugosa\t90\t-180\n"
                  "4\tQuercus rugosa\t\t\n5\tQuercus rugosa\t-90\t180\n6\tQuercus rugosa\t1e3\t0\n"},
        {D::TableGeo, "titre\n"
                      "Quercus\trugosa\t\t\t\t-91\t10\nQuercus\trugosa\t\t\t\t45\t200\n"
                      "Quercus\trugosa\t\t\t\t90\t-180\nQuercus\trugosa\t\t\t\t100\t200\n"
                      "Quercus\trugosa\t\t\t\t-90\t180\nQuercus\trugosa\t\t\t\t1e3\t0\n"},
    };
    for (const Cas &c : cas) {
        const IndividusLus lus = Lit(c.texte, c.disposition);
        EXPECT_EQ(lus.SansCoordonnees, 4u) << c.texte;
        EXPECT_EQ(lus.Observations, 2u) << c.texte;
        EXPECT_EQ(Individus(lus.Individus),
                  (std::vector<Individu>{{"Quercus", "rugosa", "", "", "", 90, -180, 1},
                                         {"Quercus", "rugosa", "", "", "", -90, 180, 1}}))
            << c.texte;
    }
}

// A file that gives no individual is refused, as a band file without bands is: empty, a header alone, or
// rows without coordinates only.
TEST(FichiersDOccurrences, UnFichierSansOccurrenceEstRefuse)
{
    struct Cas
    {
        std::string texte;
        std::optional<DispositionTable> disposition;
        std::string suite; // what the message says after the file's name
    };
    // With no layout given, the reader must cope with the text alone, be it empty or a header
    // ending in a carriage return. In the last case empty and NA cells both count as missing,
    // which makes the 2 in the message.
    const std::vector<Cas> cas{
        {"", std::nullopt, " ne contient aucune ligne d'occurrence utilisable"},
        {"genre\tespece\tsous-espece\tvariete\tdescription\tlatitude\tlongitude\n", D::TableGeo,
         " ne contient aucune ligne d'occurrence utilisable"},
        {"gbifID\tspecies\tdecimalLatitude\tdecimalLongitude\n", std::nullopt,
         " ne contient aucune ligne d'occurrence utilisable"},
        {"species,latitude,longitude\r\n", std::nullopt, " ne contient aucune ligne d'occurrence utilisable"},
        {"species,latitude,longitude\nQuercus rugosa,,\nQuercus rugosa,NA,NA\n", std::nullopt,
         " ne contient aucune ligne d'occurrence utilisable (2 lignes sans coordonnées)"},
    };
    for (const Cas &c : cas) {
        const FichierTemporaire f("occurrences-vides.txt", c.texte);
        try {
            LitFichierOccurrences(f.Chemin(), c.disposition);
            ADD_FAILURE() << "no error: " << c.texte;
        } catch (const ErreurFichierTable &e) {
            EXPECT_EQ(std::string(e.what()), "« " + f.Chemin() + " »" + c.suite) << c.texte;
        }
    }
}

// A table in Latin-1 (Windows-1252), as spreadsheets and old editors write it, gives its names in UTF-8 and
// says it was so read; a table in UTF-8 gives the same names and says nothing.
TEST(FichiersDOccurrences, UneTableEnLatin1EstLueEnWindows1252)
{
    // Byte 0x96 is a dash in Windows-1252 but a control character in Latin-1, so it tells the two
    // readings apart. The literal is cut after \xE1 because a hex escape takes the hex digits that
    // follow, and the c of cuaro is one.
    const std::string latin1 = "species,decimalLatitude,decimalLongitude,locality\n"
                               "Quercus rugosa,19.5,-99.2,Cerro de la Estrella\n"
                               "Quercus laurina,19.3,-99.3,Desierto de los Leones, \xC1lvaro Obreg\xF3n\n"
                               "Quercus crassifolia,19.4,-100.3,Pr\xE8s de Zit\xE1"
                               "cuaro \x96 Michoac\xE1n\n";
    const std::string utf8 = "species,decimalLatitude,decimalLongitude,locality\n"
                             "Quercus rugosa,19.5,-99.2,Cerro de la Estrella\n"
                             "Quercus laurina,19.3,-99.3,Desierto de los Leones, Álvaro Obregón\n"
                             "Quercus crassifolia,19.4,-100.3,Près de Zitácuaro – Michoacán\n";
    const FichierTemporaire f1("quercus-latin1.csv", latin1), f2("quercus-utf8.csv", utf8);
    const IndividusLus lus = LitFichierOccurrences(f1.Chemin()),
                       attendus = LitFichierOccurrences(f2.Chemin());
    EXPECT_EQ(lus.Disposition, D::DarwinCore);
    EXPECT_EQ(Individus(lus.Individus), Individus(attendus.Individus));
    // Checked against a literal too, since the comparison above would pass if both files were read
    // wrong in the same way.
    EXPECT_EQ(lus.Individus.at(2)->Description, "Près de Zitácuaro – Michoacán");
    EXPECT_EQ(lus.Remarques.LignesWindows1252, 2u);
    EXPECT_EQ(lus.Remarques.PremiereWindows1252, 3u);
    EXPECT_EQ(attendus.Remarques.LignesWindows1252, 0u);
    // Caryo's own table alike: the species' names themselves.
    const IndividusLus table = Lit("g\xE9nre\tesp\xE8"
                                   "ce\tsous-esp\xE8"
                                   "ce\tvari\xE9t\xE9\tlieu\tlatitude\tlongitude\n"
                                   "Quercus\tcrassifolia\t\t\tSierra de Ju\xE1rez\t17.2\t-96.6\n",
                                   D::TableGeo);
    EXPECT_EQ(Individus(table.Individus), (std::vector<Individu>{{"Quercus", "crassifolia", "", "",
                                                                  "Sierra de Juárez", 17.2, -96.6, 1}}));
    // The title line counts here: it holds accented bytes too, so the first such line is 1.
    EXPECT_EQ(table.Remarques.LignesWindows1252, 2u);
    EXPECT_EQ(table.Remarques.PremiereWindows1252, 1u);
}
