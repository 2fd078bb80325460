#include "biology/individual.h"
#include "drawing/geographic_legend.h"
#include "drawing/geographic_map.h"
#include "next_modal.h"
#include "sheet_fixture.h"
#include "sheets/choix_carte_dialog.h"
#include "sheets/feuille_carte_geo.h"

#include <QAction>
#include <QColorDialog>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>

using namespace caryo;

namespace {

// Where the mark of an individual at (Latitude, Longitude) lies on the sheet's map of a 360 × 180 world
// picture (one pixel a degree), worked out here from the painting rule rather than asked of the map: the
// window x1..x2, y1..y2 around the frame and its margins, fitted to the map's size (widened about its
// centre at scale 1 when narrower, shrunk to it otherwise), the map painted at (10, 10).
std::pair<int, int> MarqueSelonLaRegle(const TCarteGeo &Carte, Real Latitude, Real Longitude)
{
    const Real L = Carte.Largeur(), H = Carte.Hauteur();
    int x1 = std::max(rnd(180 + Carte.LongMin - Carte.MargeLong), 0);
    int y1 = std::max(rnd(90 - Carte.LatMax - Carte.MargeLat), 0);
    int x2 = std::min(rnd(Carte.MargeLong + 180 + Carte.LongMax), 360);
    int y2 = std::min(rnd(90 - Carte.LatMin + Carte.MargeLat), 180);
    Real c = 1;
    if (L > x2 - x1 && L > x2) {
        x2 = rnd(L);
        x1 = 0;
    } else if (L > x2 - x1) {
        x1 = std::max(x1 - rnd((x1 + L - x2) / 2), 0);
        x2 = x1 + rnd(L);
    } else {
        c = L / (x2 - x1);
    }
    if (H > (y2 - y1) * c && H > y2 * c) {
        y2 = rnd(H / c);
        y1 = 0;
    } else if (H > (y2 - y1) * c) {
        const int t = rnd(H / c);
        y1 = std::max(y1 - (t - y2 + y1) / 2, 0);
        y2 = y1 + t;
    } else if (c > H / (y2 - y1)) {
        c = H / (y2 - y1);
    }
    return {rnd((rnd(180 + Longitude) - x1) * c + 10), rnd((rnd(90 - Latitude) - y1) * c + 10)};
}

class FeuilleGeo : public caryo::test::EspaceDeTravail
{
protected:
    void SetUp() override
    {
        EspaceDeTravail::SetUp();
        feuille = support->NvCarteGeo();
        // A small world picture, one pixel per degree, blue: marks are easy to tell from it.
        auto monde = std::make_shared<QImage>(360, 180, QImage::Format_RGB32);
        monde->fill(QColor(0, 0, 200));
        feuille->Carte->SetPlanisphere(monde);
    }

    TIndividu *Individu(const char *genre, const char *espece, Real lat, Real lon)
    {
        TIndividu *i = donnees.NouvelIndividu();
        i->Espece.Genre = genre;
        i->Espece.Espece = espece;
        i->LocalisationGeo.Latitude = lat;
        i->LocalisationGeo.Longitude = lon;
        return i;
    }
    // As opening a document does: every individual on the map, then menus, species, frame and picture.
    void Place()
    {
        for (const auto &i : donnees.LesIndividus)
            feuille->AjouteIndividu(i.get());
        feuille->CreeSousMenus();
        feuille->Recenser();
        feuille->Recadrer();
        feuille->Afficher();
    }
    void TroisEspeces()
    {
        Individu("Quercus", "robur", 45, 5);
        Individu("Mus", "musculus", 43, 3);
        Individu("Quercus", "ilex", 40, -4);
        Individu("Quercus", "robur", 48, 2);
        Place();
    }
    std::vector<std::string> EtiquettesLegende() const { return feuille->Legende->Etiquettes; }
    struct Cadre
    {
        Real LatMin, LatMax, LongMin, LongMax;
        friend bool operator==(const Cadre &, const Cadre &) = default;
    };
    Cadre CadreCarte() const
    {
        const TCarteGeo &c = *feuille->Carte;
        return {c.LatMin, c.LatMax, c.LongMin, c.LongMax};
    }

    TFeuilleCarteGeo *feuille = nullptr;
};

TEST_F(FeuilleGeo, CreationMenusEtCarte)
{
    EXPECT_EQ(feuille->SorteFenetre, sfCarteGeo);
    EXPECT_FALSE(feuille->FenetreComplete);
    EXPECT_TRUE(feuille->RedessinerFond);
    EXPECT_EQ(feuille->LgSigne, 2);
    EXPECT_EQ(feuille->Carte->LgSigne, 2);
    EXPECT_EQ(feuille->Carte->MargeLat, 4);
    EXPECT_EQ(feuille->Carte->MargeLong, 4);
    EXPECT_EQ(feuille->Carte->Legende, feuille->Legende.get());
    EXPECT_EQ(feuille->Legende->FonteMini.Taille, 8);
    ASSERT_EQ(feuille->NombreMobiles(), 1);
    EXPECT_EQ(feuille->MobileLegende, feuille->LesMobiles.front().get());
    // The map takes the available area within the margins.
    EXPECT_FLOAT_EQ(feuille->Carte->Largeur(), static_cast<float>(support->LargeurDispo() - 1 - 20));
    QStringList titres;
    for (QAction *a : feuille->MAffichage->actions())
        titres << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(titres, (QStringList{"Choix généraux", "Tout sélectionner", "Tout Désélectionner", "-",
                                   "Agrandir les marques", "Rétrécir les marques", "-"}));
    EXPECT_EQ(feuille->Dessin->width(), support->PanelFond->width() - 1);
    EXPECT_EQ(feuille->Bitmap().Height(), support->PanelFond->height());
}

TEST_F(FeuilleGeo, MenusDesEspecesParGenre)
{
    TroisEspeces();
    ASSERT_EQ(feuille->Carte->NombreEspeces, 3);
    // Genus entries after the fixed ones, species in order of first appearance, all checked.
    const QList<QAction *> entrees = feuille->MAffichage->actions();
    ASSERT_EQ(entrees.size(), 9);
    EXPECT_EQ(entrees[7]->text(), QStringLiteral("Quercus"));
    EXPECT_EQ(entrees[8]->text(), QStringLiteral("Mus"));
    const QList<QAction *> chenes = entrees[7]->menu()->actions();
    ASSERT_EQ(chenes.size(), 2);
    EXPECT_EQ(chenes[0]->text(), QStringLiteral("robur"));
    EXPECT_EQ(chenes[1]->text(), QStringLiteral("ilex"));
    for (QAction *e : chenes) {
        EXPECT_TRUE(e->isChecked());
        EXPECT_EQ(e->data().toInt(), TFeuilleCarteGeo::TagEspece);
    }
    EXPECT_EQ(EtiquettesLegende(),
              (std::vector<std::string>{"Quercus robur", "Mus musculus", "Quercus ilex"}));
    EXPECT_EQ(feuille->Carte->MesEspeces[0].Couleur, 0xFFFF0000u);
    EXPECT_EQ(CadreCarte(), (Cadre{40, 48, -4, 5}));

    // Hiding one species fits the frame to the others; clicking again gives the previous display back.
    chenes[1]->trigger();
    EXPECT_FALSE(chenes[1]->isChecked());
    EXPECT_EQ(EtiquettesLegende(), (std::vector<std::string>{"Quercus robur", "Mus musculus"}));
    EXPECT_EQ(CadreCarte(), (Cadre{43, 48, 2, 5}));
    chenes[1]->trigger();
    EXPECT_TRUE(chenes[1]->isChecked());
    EXPECT_EQ(CadreCarte(), (Cadre{40, 48, -4, 5}));
    EXPECT_EQ(EtiquettesLegende().size(), 3u);
}

TEST_F(FeuilleGeo, ToutDeselectionnerPuisToutSelectionner)
{
    TroisEspeces();
    const TIndividu &mus = *donnees.LesIndividus[1];
    const auto [x, y] = MarqueSelonLaRegle(*feuille->Carte, 43, 3);
    EXPECT_EQ(feuille->Bitmap().Pixel(x, y), mus.Espece.Couleur);

    feuille->MRien->trigger();
    EXPECT_TRUE(EtiquettesLegende().empty());
    EXPECT_EQ(CadreCarte(), (Cadre{-90, 90, -180, 180}));
    for (const auto &i : donnees.LesIndividus)
        EXPECT_FALSE(i->Espece.Afficher);
    // No mark anywhere: only the picture's blue and the sheet's white are left.
    const QImage pixels = feuille->Bitmap().VersImage();
    for (int py = 0; py < pixels.height(); py += 3)
        for (int px = 0; px < pixels.width(); px += 3)
            ASSERT_TRUE(pixels.pixel(px, py) == 0xFF0000C8u || pixels.pixel(px, py) == 0xFFFFFFFFu)
                << px << "," << py;

    feuille->MTout->trigger();
    EXPECT_EQ(EtiquettesLegende().size(), 3u);
    EXPECT_EQ(CadreCarte(), (Cadre{40, 48, -4, 5}));
}

TEST_F(FeuilleGeo, TailleDesMarquesBornee)
{
    TroisEspeces();
    for (int k = 0; k < 5; ++k)
        feuille->MAgrandir->trigger();
    EXPECT_EQ(feuille->LgSigne, 5);
    EXPECT_EQ(feuille->Carte->LgSigne, 5);
    EXPECT_EQ(feuille->Legende->LgSigne, 5);
    for (int k = 0; k < 6; ++k)
        feuille->MRetrecir->trigger();
    EXPECT_EQ(feuille->LgSigne, 1);
    EXPECT_EQ(feuille->Carte->LgSigne, 1);
    EXPECT_EQ(feuille->Legende->LgSigne, 1);
    feuille->MChangeTailleClick(nullptr);
    EXPECT_EQ(feuille->LgSigne, 1);
}

TEST_F(FeuilleGeo, DialogueCadreEtCouleurs)
{
    TroisEspeces();
    feuille->MAffichage->actions()[8]->menu()->actions()[0]->trigger(); // hide Mus musculus
    const std::unique_ptr<TFChoixCarte> choix = feuille->PrepareChoix();
    EXPECT_EQ(choix->windowTitle(), QStringLiteral("Choix pour la carte"));
    EXPECT_EQ(choix->LatMin->value(), 40);
    EXPECT_EQ(choix->LongMax->value(), 5);
    EXPECT_EQ(choix->LatMin->minimum(), -90);
    EXPECT_EQ(choix->LongMax->maximum(), 180);
    ASSERT_EQ(choix->PCouleurs.size(), 2u); // the displayed species only
    EXPECT_EQ(choix->NumEspeces, (std::vector<int>{0, 2}));
    EXPECT_EQ(choix->PCouleurs[1]->geometry(), QRect(216, 48 + 16, 21, 14));
    EXPECT_EQ(choix->height(), 112 + 16 * 2 + 37 + 52);

    // Equal latitudes are ignored, valid longitudes applied; the colour comes back opaque.
    choix->LatMin->setValue(-10);
    choix->LatMax->setValue(-10);
    choix->LongMin->setValue(-30);
    choix->LongMax->setValue(60);
    choix->PCouleurs[1]->SetCouleur(QColor(0x12, 0x34, 0x56));
    feuille->AppliqueChoix(*choix);
    EXPECT_EQ(CadreCarte(), (Cadre{40, 48, -30, 60}));
    EXPECT_EQ(feuille->Carte->MesEspeces[2].Couleur, 0xFF123456u);
    EXPECT_EQ(donnees.LesIndividus[2]->Espece.Couleur, 0xFF123456u);
    EXPECT_EQ(feuille->Legende->LesCouleurs[1], 0xFF123456u);

    // An inverted pair is ignored too.
    choix->LatMin->setValue(50);
    choix->LatMax->setValue(10);
    choix->LongMin->setValue(20);
    choix->LongMax->setValue(-20);
    feuille->AppliqueChoix(*choix);
    EXPECT_EQ(CadreCarte(), (Cadre{40, 48, -30, 60}));

    // The next change of the selection fits the frame again.
    feuille->MAffichage->actions()[8]->menu()->actions()[0]->trigger();
    EXPECT_EQ(CadreCarte(), (Cadre{40, 48, -4, 5}));
}

TEST_F(FeuilleGeo, AnnulerLeDialogueNeChangeRien)
{
    TroisEspeces();
    const Cadre avant = CadreCarte();
    const TColor32 couleur = feuille->Carte->MesEspeces[0].Couleur;
    bool vu = false;
    {
        const test::SurProchainModal<TFChoixCarte> reponse([&](TFChoixCarte *choix) {
            vu = true;
            // A colour picked in the colour dialog, then the whole dialog cancelled.
            {
                const test::SurProchainModal<QColorDialog> couleur([](QColorDialog *dialogue) {
                    dialogue->setCurrentColor(Qt::green);
                    dialogue->accept();
                });
                choix->PCouleursClick(choix->PCouleurs[0]);
            }
            EXPECT_EQ(choix->PCouleurs[0]->Couleur(), QColor(Qt::green));
            choix->LatMin->setValue(-60);
            choix->BitBtn2->click();
        });
        feuille->MChoixGene->trigger();
    }
    EXPECT_TRUE(vu);
    EXPECT_EQ(CadreCarte(), avant);
    EXPECT_EQ(feuille->Carte->MesEspeces[0].Couleur, couleur);
}

TEST_F(FeuilleGeo, FermerLaCarteOublieLesIndividus)
{
    TroisEspeces();
    ASSERT_EQ(donnees.NombreIndividus(), 4);
    support->RetireFeuille(feuille);
    support->LibereFeuillesRetirees();
    EXPECT_EQ(donnees.NombreIndividus(), 0);
}

// A lesson closes the world map and opens it again: the picture decoded the first time serves again (a new
// decoding would give an image of another cache key).
class CartesDuMonde : public caryo::test::EspaceDeTravail
{
};

TEST_F(CartesDuMonde, UneCarteRouverteReprendLImageDuMondeDejaDecodee)
{
    TFeuilleCarteGeo *premiere = support->NvCarteGeo();
    const QImage monde = premiere->Carte->Planisphere();
    ASSERT_FALSE(monde.isNull());
    support->RetireFeuille(premiere);
    support->LibereFeuillesRetirees();
    TFeuilleCarteGeo *seconde = support->NvCarteGeo();
    EXPECT_EQ(seconde->Carte->Planisphere().cacheKey(), monde.cacheKey());
}

} // namespace
