// A karyotype sheet "en rangées" and with its "Légende des bandes": rows within the visible width, pairs
// kept whole, chromosomes still dragged about, the key of the band colours beside or under them; back "en
// une ligne", the one row of every chromosome.
#include "sheet_fixture.h"

#include "biology/chromosome.h"
#include "drawing/band_legend.h"
#include "drawing/chromosome_ideogram.h"
#include "drawing/karyogram_label.h"
#include "drawing/karyotype_ideogram.h"
#include "files/document/document_reader.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/sheet_opener.h"

#include <map>

using namespace caryo;
using namespace caryo::test;

namespace {

class FeuilleEnRangees : public EspaceDeTravail
{
protected:
    TFeuilleCaryotype *Ouvre(const char *document)
    {
        OuvreurFeuillesSupport ouvreur(*support);
        OuvreFichierKyx(document, donnees, &ouvreur);
        return dynamic_cast<TFeuilleCaryotype *>(support->LaFeuilleActive());
    }

    // The classified male of the mouse sample: 19 pairs, X and Y, wider than the visible area in one row.
    TFeuilleCaryotype *MaleDeSourisClasse()
    {
        TFeuilleCaryotype *espece = Ouvre(CARYO_SOURCE_DIR "/samples/mus-musculus.XKyx");
        EXPECT_NE(espece, nullptr);
        espece->MMale->trigger();
        auto *male = dynamic_cast<TFeuilleCaryotype *>(support->LaFeuilleActive());
        EXPECT_NE(male, espece);
        // What "Classer" does.
        male->SchemaCaryotype->SetClasses(true);
        male->Afficher();
        return male;
    }

    template <typename T> static std::vector<TDessinIndep *> Mobiles(const TFeuilleCaryotype *f)
    {
        std::vector<TDessinIndep *> mobiles;
        for (const auto &m : f->LesMobiles)
            if (dynamic_cast<T *>(m->ObjetRep))
                mobiles.push_back(m.get());
        return mobiles;
    }
    static TFloatRect Cadre(const TDessinIndep *m) { return m->Cadre->Location(); }
    static bool SeRecouvrent(const TFloatRect &a, const TFloatRect &b)
    {
        return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
    }
};

} // namespace

TEST_F(FeuilleEnRangees, LesRangeesTiennentDansLaLargeurVisibleSansCouperDePaire)
{
    TFeuilleCaryotype *f = MaleDeSourisClasse();
    ASSERT_NE(f, nullptr);
    const std::vector<TDessinIndep *> enLigne = Mobiles<TSchChromosome>(f);
    ASSERT_EQ(enLigne.size(), 40u);
    ASSERT_GT(Cadre(enLigne.back()).Right, support->LargeurDispo());

    f->MRangees->trigger();
    const std::vector<TDessinIndep *> chromosomes = Mobiles<TSchChromosome>(f);
    ASSERT_EQ(chromosomes.size(), 40u);
    EXPECT_TRUE(Mobiles<TEtiquetteRangee>(f).empty()); // groups are those of the human karyogram
    EXPECT_EQ(f->Dessin->width(), support->LargeurDispo() - 1);
    std::map<int, std::vector<TDessinIndep *>> rangees; // by bottom line
    int bas = 0;
    for (TDessinIndep *m : chromosomes) {
        const TFloatRect r = Cadre(m);
        EXPECT_LE(r.Right, f->LargeurRangees() - f->FMargeDroite) << m->Nom;
        EXPECT_GE(r.Left, f->FMargeGauche) << m->Nom;
        rangees[rnd(r.Bottom)].push_back(m);
        bas = std::max(bas, rnd(r.Bottom));
    }
    EXPECT_GE(rangees.size(), 2u);
    EXPECT_GE(f->Dessin->height(), bas + f->FMargeBas);
    // The display order read row after row, left to right, and every pair in one row.
    std::vector<TDessinIndep *> lu;
    for (auto &[ligne, mobiles] : rangees) {
        std::sort(mobiles.begin(), mobiles.end(),
                  [](const TDessinIndep *a, const TDessinIndep *b) { return Cadre(a).Left < Cadre(b).Left; });
        lu.insert(lu.end(), mobiles.begin(), mobiles.end());
    }
    EXPECT_EQ(lu, chromosomes);
    for (std::size_t i = 1; i < chromosomes.size(); ++i) {
        if (chromosomes[i]->Nom == chromosomes[i - 1]->Nom) {
            EXPECT_EQ(rnd(Cadre(chromosomes[i]).Bottom), rnd(Cadre(chromosomes[i - 1]).Bottom))
                << "pair " << chromosomes[i]->Nom << " split";
        }
    }

    // Back in one row, as a karyotype sheet shows its chromosomes: equal steps from the margin, at its top.
    f->MUneLigne->trigger();
    ASSERT_EQ(f->NombreMobiles(), 40);
    const float pas = f->LesMobiles[1]->GetPosition().X - f->LesMobiles[0]->GetPosition().X;
    EXPECT_GT(pas, 10.f);
    for (int i = 0; i < f->NombreMobiles(); ++i) {
        EXPECT_EQ(f->LesMobiles[static_cast<std::size_t>(i)]->GetPosition(),
                  (TFloatPoint{10 + static_cast<float>(i) * pas, 10}))
            << i;
    }
}

TEST_F(FeuilleEnRangees, UnChromosomeSeDeplaceToujoursDansLesRangees)
{
    TFeuilleCaryotype *f = MaleDeSourisClasse();
    ASSERT_NE(f, nullptr);
    f->MRangees->trigger();
    const std::vector<TDessinIndep *> chromosomes = Mobiles<TSchChromosome>(f);
    ASSERT_EQ(chromosomes.size(), 40u);
    std::vector<TFloatPoint> avant;
    for (const TDessinIndep *m : chromosomes)
        avant.push_back(m->GetPosition());

    // The sixth chromosome taken by the middle of its frame and put 25 px right and 37 px lower.
    TDessinIndep *deplace = chromosomes[5];
    const TFloatRect r = Cadre(deplace);
    const QPoint depart(rnd((r.Left + r.Right) / 2), rnd((r.Top + r.Bottom) / 2));
    Appuie(f->Dessin, depart);
    for (int pas = 1; pas <= 5; ++pas)
        Glisse(f->Dessin, depart + QPoint(5 * pas, 7 * pas) + QPoint(0, pas == 5 ? 2 : 0));
    Lache(f->Dessin, depart + QPoint(25, 37));
    EXPECT_EQ(deplace->GetPosition(), (TFloatPoint{avant[5].X + 25, avant[5].Y + 37}));
    for (std::size_t i = 0; i < chromosomes.size(); ++i) {
        if (i != 5) {
            EXPECT_EQ(chromosomes[i]->GetPosition(), avant[i]) << i;
        }
    }
    EXPECT_GE(f->Dessin->height(), rnd(Cadre(deplace).Bottom) + f->FMargeBas);
}

TEST_F(FeuilleEnRangees, LaLegendeDesBandesAcoteOuSousLesChromosomes)
{
    // Five chromosomes leave room on their right: the key stands there, at the top.
    TFeuilleCaryotype *espece = Ouvre(CARYO_TEST_DATA "/shell/karyotype_xy.XKyx");
    ASSERT_NE(espece, nullptr);
    ASSERT_EQ(espece->NombreMobiles(), 5);
    espece->MLegende->trigger();
    ASSERT_TRUE(espece->MLegende->isChecked());
    std::vector<TDessinIndep *> legende = Mobiles<TLegendeBandes>(espece);
    ASSERT_EQ(legende.size(), 1u);
    EXPECT_EQ(espece->NombreMobiles(), 6);
    float droite = 0;
    for (const TDessinIndep *m : Mobiles<TSchChromosome>(espece))
        droite = std::max(droite, Cadre(m).Right);
    EXPECT_GT(Cadre(legende[0]).Left, droite);
    EXPECT_EQ(Cadre(legende[0]).Top, 10.f);
    EXPECT_LE(Cadre(legende[0]).Right, static_cast<float>(espece->LargeurRangees()));
    espece->MLegende->trigger();
    EXPECT_TRUE(Mobiles<TLegendeBandes>(espece).empty());
    EXPECT_EQ(espece->NombreMobiles(), 5);

    // Rows that fill the width leave it no room: it goes under them, and the sheet grows to hold it.
    TFeuilleCaryotype *f = MaleDeSourisClasse();
    ASSERT_NE(f, nullptr);
    f->MRangees->trigger();
    f->MLegende->trigger();
    legende = Mobiles<TLegendeBandes>(f);
    ASSERT_EQ(legende.size(), 1u);
    const TFloatRect cle = Cadre(legende[0]);
    for (const TDessinIndep *m : Mobiles<TSchChromosome>(f))
        EXPECT_GT(cle.Top, Cadre(m).Bottom) << m->Nom;
    EXPECT_GE(f->Dessin->height(), rnd(cle.Top) + legende[0]->Bitmap->Height());
}

TEST_F(FeuilleEnRangees, LaLegendeDitLaJonctionQuandUnChromosomeEnMontre)
{
    TFeuilleCaryotype *f = Ouvre(CARYO_TEST_DATA "/shell/karyotype_xy.XKyx");
    ASSERT_NE(f, nullptr);
    f->MLegende->trigger();
    std::vector<TDessinIndep *> legende = Mobiles<TLegendeBandes>(f);
    ASSERT_EQ(legende.size(), 1u);
    EXPECT_FALSE(dynamic_cast<TLegendeBandes *>(legende[0]->ObjetRep)->Jonctions());
    const int hauteur = legende[0]->Bitmap->Height();

    // A chromosome joined from two parts: shown again, the key has the join's line.
    f->MLegende->trigger();
    TStructureChromosome *s = f->SchemaCaryotype->ListeSchemasChromosomes().front()->Structure;
    ASSERT_NE(s, nullptr);
    s->Jonctions = {s->Taille / 2};
    f->MLegende->trigger();
    legende = Mobiles<TLegendeBandes>(f);
    ASSERT_EQ(legende.size(), 1u);
    EXPECT_TRUE(dynamic_cast<TLegendeBandes *>(legende[0]->ObjetRep)->Jonctions());
    EXPECT_GT(legende[0]->Bitmap->Height(), hauteur);
    s->Jonctions.clear();
}

// The key of a page explains the members' marks when its chromosomes show them, as on every other page.
TEST_F(FeuilleEnRangees, LaLegendeDitLesMarquesDesMembresQuandLesChromosomesEnPortent)
{
    TFeuilleCaryotype *espece = Ouvre(CARYO_TEST_DATA "/shell/karyotype_xy.XKyx");
    ASSERT_NE(espece, nullptr);
    TFeuilleCaryotype *male = MaleDeSourisClasse();
    ASSERT_NE(male, nullptr);
    for (const auto &[f, marques] : {std::pair{espece, false}, std::pair{male, true}}) {
        f->MRangees->trigger();
        f->MLegende->trigger();
        const std::vector<TDessinIndep *> legende = Mobiles<TLegendeBandes>(f);
        ASSERT_EQ(legende.size(), 1u);
        const auto *cle = dynamic_cast<const TLegendeBandes *>(legende[0]->ObjetRep);
        EXPECT_EQ(cle->Homologues(), marques) << f->Titre.toStdString();
        EXPECT_EQ(cle->EntreesAffichees().size(),
                  TLegendeBandes::Entrees().size() +
                      (marques ? TLegendeBandes::EntreesHomologues().size() : 0));
    }
}

TEST_F(FeuilleEnRangees, UnCaryotypeDeriveSeMontreCommeSaSource)
{
    TFeuilleCaryotype *espece = Ouvre(CARYO_TEST_DATA "/shell/karyotype_xy.XKyx");
    ASSERT_NE(espece, nullptr);
    espece->MRangees->trigger();
    espece->MLegende->trigger();
    espece->MFemelle->trigger();
    auto *femelle = dynamic_cast<TFeuilleCaryotype *>(support->LaFeuilleActive());
    ASSERT_NE(femelle, espece);
    EXPECT_TRUE(femelle->MRangees->isChecked());
    EXPECT_FALSE(femelle->MUneLigne->isChecked());
    EXPECT_TRUE(femelle->MLegende->isChecked());
    EXPECT_EQ(Mobiles<TLegendeBandes>(femelle).size(), 1u);

    // A sheet on its own starts in one row, without the key.
    TFeuilleCaryotype *autre = Ouvre(CARYO_TEST_DATA "/shell/karyotype_xy.XKyx");
    ASSERT_NE(autre, nullptr);
    EXPECT_TRUE(autre->MUneLigne->isChecked());
    EXPECT_FALSE(autre->MLegende->isChecked());
}

TEST_F(FeuilleEnRangees, UneFenetrePlusEtroiteQuUnePaireGardeToutDansLaFeuille)
{
    TFeuilleCaryotype *f = MaleDeSourisClasse();
    ASSERT_NE(f, nullptr);
    // Narrower than a pair and narrower than the key: the sheet widens to hold them, to be panned.
    support->PanelFond->setGeometry(60, 0, 60, 622);
    f->MRangees->trigger();
    f->MLegende->trigger();
    ASSERT_EQ(Mobiles<TLegendeBandes>(f).size(), 1u);
    for (const auto &m : f->LesMobiles) {
        EXPECT_LE(Cadre(m.get()).Right, static_cast<float>(f->Dessin->width())) << m->Nom;
        EXPECT_LE(Cadre(m.get()).Bottom, static_cast<float>(f->Dessin->height())) << m->Nom;
    }
}
