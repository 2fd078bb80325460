/*
 * Checks how tab-separated lines of species and coordinates become individuals in a DonneesKyx
 * store: one individual per species and exact position, with repeats raising its Nombre. Some
 * tests run ImporteTableGeo from a title line down to the store; others call GroupementGeo, the
 * grouping step, directly. A listener passed along hears of new species and new individuals, and
 * may be null. The grouping is also compared, entry by entry and in order, with a plain scan fed
 * the same random lines. The store outlives each import, so later lines count on individuals that
 * are already there.
 */
#include "biology/naming.h"
#include "biology/store.h"
#include "files/imports/geographic_import.h"

#include <gtest/gtest.h>
#include <limits>
#include <random>

using namespace caryo;

namespace {

// Records what the import announces.
struct Journal : RecepteurImportGeo
{
    std::vector<std::string> Especes;
    // Borrowed pointers: the individuals belong to the store, which must outlive this list.
    std::vector<TIndividu *> Individus;
    void EspeceNouvelle(const TEspece &Espece) override { Especes.push_back(NomEspece(Espece)); }
    void IndividuNouveau(TIndividu &Individu) override { Individus.push_back(&Individu); }
};

// The grouping as a scan of the whole list for every line.
struct GroupementDirect
{
    std::vector<TIndividu> Individus;
    std::vector<std::string> Especes;
    // The first individual in list order with the same species and position takes the count. A
    // species is known as soon as one individual carries it, wherever that individual lies, so a
    // new place of a known species adds an individual but no name.
    void Ajoute(const TEspece &Espece, const TLocGeo &Lieu)
    {
        bool connue = false;
        for (TIndividu &i : Individus)
            if (EstLaMemeEspece(i.Espece, Espece)) {
                connue = true;
                if (EstALaMemePosition(i.LocalisationGeo, Lieu)) {
                    ++i.Nombre;
                    return;
                }
            }
        if (!connue)
            Especes.push_back(NomEspece(Espece));
        TIndividu nouveau;
        nouveau.Espece = Espece;
        nouveau.LocalisationGeo = Lieu;
        Individus.push_back(nouveau);
    }
};

} // namespace

TEST(ImportGeo, ExempleEtRegroupement)
{
    DonneesKyx donnees;
    Journal journal;
    // The first line is a title and is skipped. The data lines mix spaces around the genus, a
    // decimal comma, a surplus eighth column, a latitude that is not a number and an empty
    // longitude.
    const LignesKyx lignes{"genre\tespece\tssp\tvar\tdescription\tlat\tlong",
                           " Mus \tmusculus\tdomesticus\t\tMontpellier\t43,61\t3,87",
                           "Mus\tmusculus\tdomesticus\t\tautre description\t43.61\t3.87",
                           "Mus\tspretus\t\t\tGrenade\t37.18\t-3.6\textra",
                           "Mus\tspretus\t\t\tGrenade\t37.180001\t-3.6",
                           "Mus\tspretus\t\t\tpas un nombre\tabc\t"};
    // The result counts data lines, not individuals: the first two of the five share species and
    // position, which leaves four individuals.
    EXPECT_EQ(ImporteTableGeo(lignes, donnees, &journal, "geo.tsv"), 5u);
    ASSERT_EQ(donnees.NombreIndividus(), 4);
    // This reference is read again after the second import; it holds because the list stores
    // pointers, so its growth does not move the individuals.
    const TIndividu &souris = *donnees.LesIndividus[0];
    EXPECT_EQ(souris.Nombre, 2);
    EXPECT_EQ(souris.Espece.Genre, "Mus");
    EXPECT_EQ(souris.Espece.SousEspece, "domesticus");
    // The description plays no part in the grouping, and the first line's text stays.
    EXPECT_EQ(souris.Description, "Montpellier");
    EXPECT_EQ(souris.LocalisationGeo.Latitude, 43.61);
    EXPECT_EQ(souris.LocalisationGeo.Longitude, 3.87);
    EXPECT_EQ(souris.LocalisationGeo.Altitude, 0);
    EXPECT_EQ(donnees.LesIndividus[1]->Nombre, 1);
    EXPECT_EQ(donnees.LesIndividus[2]->LocalisationGeo.Latitude, 37.180001); // a hair apart: another one
    EXPECT_EQ(donnees.LesIndividus[3]->LocalisationGeo.Latitude, 0);         // does not convert: 0
    EXPECT_EQ(journal.Especes, (std::vector<std::string>{"Mus musculus ssp. domesticus", "Mus spretus"}));
    EXPECT_EQ(journal.Individus.size(), 4u);

    // A second import adds to the first; an identical line counts on the existing individual.
    EXPECT_EQ(
        ImporteTableGeo(LignesKyx{"titre", "Mus\tmusculus\tdomesticus\t\tx\t43.61\t3.87"}, donnees, &journal),
        1u);
    EXPECT_EQ(donnees.NombreIndividus(), 4);
    EXPECT_EQ(souris.Nombre, 3);
    EXPECT_EQ(journal.Especes.size(), 2u);

    // A title alone imports nothing.
    EXPECT_EQ(ImporteTableGeo(LignesKyx{"titre"}, donnees, nullptr), 0u);
}

TEST(ImportGeo, NomsCoupesA30Octets)
{
    DonneesKyx donnees;
    const std::string long30(30, 'g');
    // Both genera are 33 bytes long and differ only in the last three; cut to 30 they are equal,
    // so the two lines make one individual.
    const LignesKyx lignes{"titre", long30 + "ABC\tsp\t\t\td\t1\t1", long30 + "XYZ\tsp\t\t\td\t1\t1"};
    ImporteTableGeo(lignes, donnees, nullptr);
    ASSERT_EQ(donnees.NombreIndividus(), 1);
    EXPECT_EQ(donnees.LesIndividus[0]->Espece.Genre, long30);
    EXPECT_EQ(donnees.LesIndividus[0]->Nombre, 2);
}

TEST(ImportGeo, LigneTropCourteArreteLImport)
{
    DonneesKyx donnees;
    const LignesKyx lignes{"titre", "Mus\tm\t\t\td\t1\t1", "Mus\tm\t\t\td\t1", "Mus\tx\t\t\td\t2\t2"};
    try {
        ImporteTableGeo(lignes, donnees, nullptr, "geo.tsv");
        FAIL() << "no error";
    } catch (const ErreurDocumentKyx &e) {
        EXPECT_EQ(e.Ligne(), 3u);
        EXPECT_EQ(e.Fichier(), "geo.tsv");
    }
    // The line read before the error stays in the store, and the valid one after it is not
    // imported.
    EXPECT_EQ(donnees.NombreIndividus(), 1);
    EXPECT_THROW(ImporteTableGeo(LignesKyx{"titre", ""}, donnees, nullptr), ErreurDocumentKyx);
    EXPECT_THROW(LitFichierGeo(CARYO_TEST_DATA "/geo/absent.tsv"), ErreurDocumentKyx);
}

TEST(ImportGeo, IndexDonneLeMemeResultatQueLeParcours)
{
    // Individuals already in the store (from a document: one without location, one at -0 longitude)
    // take part in the grouping exactly as the scan would.
    std::mt19937 alea(11);
    std::uniform_int_distribution<int> espece(0, 6), lieu(0, 5);
    DonneesKyx donnees;
    GroupementDirect direct;
    // Numbers 0 to 6 give seven species whose epithets are shared across two genera: 2 is Pinus e1
    // and 3 is Quercus e1, so comparing epithets alone would merge them.
    const auto especeNumero = [](int n) {
        TEspece e;
        e.Genre = n % 2 ? "Quercus" : "Pinus";
        e.Espece = "e" + std::to_string(n / 2);
        return e;
    };
    for (const auto &[n, lat, lon] : std::vector<std::tuple<int, Real, Real>>{{1, 100, 200}, {2, 0, -0.0}}) {
        TIndividu *i = donnees.NouvelIndividu();
        i->Espece = especeNumero(n);
        i->LocalisationGeo.Latitude = lat;
        i->LocalisationGeo.Longitude = lon;
        direct.Ajoute(i->Espece, i->LocalisationGeo);
    }
    // The journal hears only of species met during the grouping, so the names noted while filling
    // the store are dropped. The individuals stay, and keep their species known.
    direct.Especes.clear();
    Journal journal;
    GroupementGeo groupement(donnees);
    for (int k = 0; k < 2000; ++k) {
        const TEspece e = especeNumero(espece(alea));
        TLocGeo l;
        // Seven latitudes, seven longitudes and seven species allow at most 343 combinations, so
        // 2000 lines are bound to repeat many. A longitude of 0.0 must also match the stored -0.0.
        l.Latitude = lieu(alea) == 0 ? 100 : lieu(alea);
        l.Longitude = lieu(alea) == 0 ? 200 : (lieu(alea) == 1 ? 0.0 : lieu(alea));
        groupement.Ajoute(e, l, "d", &journal);
        direct.Ajoute(e, l);
    }
    ASSERT_EQ(donnees.LesIndividus.size(), direct.Individus.size());
    for (std::size_t i = 0; i < direct.Individus.size(); ++i) {
        EXPECT_TRUE(EstLaMemeEspece(donnees.LesIndividus[i]->Espece, direct.Individus[i].Espece));
        EXPECT_TRUE(EstALaMemePosition(donnees.LesIndividus[i]->LocalisationGeo,
                                       direct.Individus[i].LocalisationGeo));
        EXPECT_EQ(donnees.LesIndividus[i]->Nombre, direct.Individus[i].Nombre) << i;
    }
    EXPECT_EQ(journal.Especes, direct.Especes);
}

TEST(ImportGeo, TableReelle)
{
    DonneesKyx donnees;
    Journal journal;
    const std::string fichier = CARYO_TEST_DATA "/geo/geo-quercus-conabio.tsv";
    EXPECT_EQ(ImporteTableGeo(LitFichierGeo(fichier), donnees, &journal, fichier), 458u);
    int total = 0;
    for (const auto &i : donnees.LesIndividus) {
        total += i->Nombre;
        EXPECT_EQ(i->Espece.Genre, "Quercus");
        EXPECT_TRUE(i->LocalisationGeo.EstLocalise());
    }
    // Each line either creates an individual counted once or adds one to an existing count, so the
    // counts sum to the lines read.
    EXPECT_EQ(total, 458);
    EXPECT_GT(journal.Especes.size(), 100u);
    EXPECT_EQ(journal.Individus.size(), donnees.LesIndividus.size());
}

TEST(ImportGeo, LePremierDeDeuxIndividusEgauxPrendEtNaNNeRegroupeRien)
{
    DonneesKyx donnees;
    TEspece a, b;
    a.Genre = b.Genre = "Mus";
    a.Espece = "a";
    b.Espece = "b";
    const Real nan = std::numeric_limits<Real>::quiet_NaN();
    // Two individuals of one species at the same place, then one whose latitude is NaN.
    for (const Real lat : {1.0, 1.0, nan}) {
        TIndividu *i = donnees.NouvelIndividu();
        i->Espece = a;
        i->LocalisationGeo.Latitude = lat;
        i->LocalisationGeo.Longitude = 2;
    }
    TLocGeo ici;
    ici.Latitude = 1;
    ici.Longitude = 2;
    TLocGeo sansNombre = ici;
    sansNombre.Latitude = nan;
    Journal journal;
    GroupementGeo groupement(donnees);
    EXPECT_EQ(groupement.Ajoute(a, ici, "d", &journal).Individu, donnees.LesIndividus[0].get());
    // NaN differs from itself, so each such line makes another individual, though its species is
    // already known.
    const GroupementGeo::Resultat seul = groupement.Ajoute(a, sansNombre, "d", &journal);
    EXPECT_TRUE(seul.Nouveau);
    EXPECT_FALSE(seul.EspeceNouvelle);
    EXPECT_TRUE(groupement.Ajoute(a, sansNombre, "d", &journal).Nouveau);
    // The place is taken, but by the other species, so this makes a new individual.
    const GroupementGeo::Resultat nouvelle = groupement.Ajoute(b, ici, "d", &journal);
    EXPECT_TRUE(nouvelle.EspeceNouvelle);
    EXPECT_EQ(groupement.Ajoute(b, ici, "d", &journal).Individu, nouvelle.Individu);
    EXPECT_EQ(donnees.LesIndividus[0]->Nombre, 2);
    EXPECT_EQ(donnees.LesIndividus[1]->Nombre, 1);
    EXPECT_EQ(nouvelle.Individu->Nombre, 2);
    EXPECT_EQ(journal.Especes, std::vector<std::string>{"Mus b"});
    // Three from the start, two with NaN and one of species b.
    EXPECT_EQ(donnees.NombreIndividus(), 6);

    // Thousands of places, each met twice, the index growing on the way: each place is one individual.
    for (int fois = 0; fois < 2; ++fois)
        for (int k = 0; k < 5000; ++k) {
            TLocGeo l;
            // Integer division: k = 102 gives latitude 1 and longitude 2, and the 5000 values of k
            // give 5000 different places.
            l.Latitude = k / 100;
            l.Longitude = k % 100;
            groupement.Ajoute(b, l, "d", nullptr);
        }
    ASSERT_EQ(donnees.NombreIndividus(), 6 + 5000 - 1); // (1, 2) was there
    // The first six predate the loops; the others are created in the first round and counted again
    // in the second.
    for (std::size_t i = 6; i < donnees.LesIndividus.size(); ++i)
        EXPECT_EQ(donnees.LesIndividus[i]->Nombre, 2) << i;
    // Two before the loops, plus one in each round.
    EXPECT_EQ(nouvelle.Individu->Nombre, 4);
}
