/*
 * Drives the karyotype sheet through its click handlers and menu actions, then checks the state
 * left behind: drawing positions, menus, representation, framing and width. Sheets come either
 * from reading a document, after which the active sheet is taken, or empty from `support`, to be
 * filled by loading a band table or by adding chromosomes one at a time. Several tests call
 * Afficher after a change and only then look at LesMobiles, where each entry pairs a position with
 * the object it draws. Dialogs are answered by a callback set up before the click that opens them.
 */
#include "next_modal.h"
#include "sheet_fixture.h"

#include "biology/karyotype.h"
#include "drawing/chromosome_ideogram.h"
#include "drawing/karyotype_ideogram.h"
#include "drawing/karyotype_maps.h"
#include "drawing/shape_geometry.h"
#include "files/document/document_reader.h"
#include "sheets/choix_chromosomes_dialog.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/feuille_dessin.h"
#include "sheets/sheet_opener.h"

#include <QFile>
#include <QMenu>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

using namespace caryo;
using namespace caryo::test;

namespace {

class FeuilleCaryotypeTest : public EspaceDeTravail
{
protected:
    // Opens the test species (1, 2, 3, X, Y, each with a structure and a map) as the reader does.
    TFeuilleCaryotype *OuvreEspece()
    {
        // The opener places what the reader finds in `support`, so the new sheet is reached as the
        // active one. Each call opens another sheet, and the cast gives null if the active sheet
        // is of another kind.
        OuvreurFeuillesSupport ouvreur(*support);
        OuvreFichierKyx(CARYO_TEST_DATA "/shell/karyotype_xy.XKyx", donnees, &ouvreur);
        return dynamic_cast<TFeuilleCaryotype *>(support->LaFeuilleActive());
    }
};

} // namespace

TEST_F(FeuilleCaryotypeTest, LesChromosomesEnUneRangee)
{
    TFeuilleCaryotype *f = OuvreEspece();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->NombreMobiles(), 5);
    // The first drawing's width serves for the whole row, so the check also requires equal steps.
    // With w = 40, chromosome 2 would stand at 10 + 2 * (10 + 40) = 110.
    const int w = f->SchemaCaryotype->LeChromosome(0)->GetLargeur();
    for (int i = 0; i < f->NombreMobiles(); ++i) {
        const TFloatPoint p = f->LesMobiles[static_cast<std::size_t>(i)]->GetPosition();
        EXPECT_EQ(p.X, static_cast<float>(10 + i * (10 + w))) << i;
        EXPECT_EQ(p.Y, 10.f);
    }
    EXPECT_EQ(f->Titre, QStringLiteral("Chromosomes de souris (Mus musculus)"));
}

TEST_F(FeuilleCaryotypeTest, DesNomsPlusLargesQueLesChromosomesNeSeRecouvrentPas)
{
    // Declared before the file so that it is destroyed after it; the directory and the table are
    // removed when the test ends.
    QTemporaryDir dossier;
    const QString table = dossier.filePath(QStringLiteral("bandes.tsv"));
    QFile fichier(table);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write("chromosome\tarm\tband\tiscn_start\tiscn_end\tbp_start\tbp_end\tstain\tdensity\tarm\n");
    // Each name gets the same five rows: one spanning 0 to 20, one for each arm (0 to 10, 10 to
    // 20) and one band in each arm. The chromosomes therefore differ only by name, and a
    // difference in width can come only from the title.
    for (const char *nom : {"1", "chr12", "2"})
        fichier.write(QByteArray(nom) + "\tp\t\t0\t20\t1\t20\t\t\t20\n" + nom +
                      "\tp\t\t0\t10\t1\t10\t\t\t10\n" + nom + "\tp\t11\t0\t10\t1\t10\tgpos\t50\t\n" + nom +
                      "\tq\t\t10\t20\t11\t20\t\t\t10\n" + nom + "\tq\t11\t10\t20\t11\t20\tgneg\t\t\n");
    // Flushes the buffered rows to disk before ChargeSchema opens the table by its path.
    fichier.close();
    TFeuilleCaryotype *f = support->NvFSchemaCaryo();
    ASSERT_TRUE(f->ChargeSchema(table));
    f->SchemaCaryotype->SetClasses(true); // 1, 2, chr12: the widest name comes last
    f->Afficher();
    ASSERT_EQ(f->NombreMobiles(), 3);
    const auto &m = f->LesMobiles;
    ASSERT_EQ(m[2]->ObjetRep->Nom, "chr12");
    EXPECT_GE(m[2]->ObjetRep->GetLargeur(), LongueurTexte("chr12", m[2]->ObjetRep->FonteTitre));
    // Equal steps, wide enough for the widest drawing.
    const float pas = m[1]->GetPosition().X - m[0]->GetPosition().X;
    EXPECT_EQ(m[2]->GetPosition().X - m[1]->GetPosition().X, pas);
    for (const auto &mobile : m)
        EXPECT_LE(static_cast<float>(mobile->Bitmap->Width()), pas) << mobile->ObjetRep->Nom;
}

TEST_F(FeuilleCaryotypeTest, ChoixCompletsRedessineAvecLesValeursChoisies)
{
    TFeuilleCaryotype *f = OuvreEspece();
    {
        // Must exist before the click: the dialog is modal, so ChoixCompletsClick returns only
        // once the callback has closed it. The block ends the helper's life before the next dialog
        // is prepared.
        const SurProchainModal<TFChoixChrom> reponse([](TFChoixChrom *dialogue) {
            // Index 1 selects two chromatids, as the menu and drawing checks below confirm.
            dialogue->SetItemIndex(1);
            dialogue->LargeurChromatide->setValue(25);
            dialogue->LongueurChromatideMax->setValue(300);
            dialogue->accept();
        });
        f->ChoixCompletsClick();
    }
    EXPECT_TRUE(f->MDeuxChromatides->isChecked());
    EXPECT_FALSE(f->MUneChromatide->isChecked());
    EXPECT_EQ(f->FLargeurChromatide, 25);
    EXPECT_EQ(f->HauteurMaxChromatide, 300);
    EXPECT_TRUE(f->SchemaCaryotype->DeuxChromatides);
    EXPECT_EQ(f->SchemaCaryotype->LeChromosome(0)->LargeurChromatide(), 25);

    // Cancelled: nothing changes.
    {
        const SurProchainModal<TFChoixChrom> reponse([](TFChoixChrom *dialogue) { dialogue->reject(); });
        f->ChoixCompletsClick();
    }
    EXPECT_EQ(f->FLargeurChromatide, 25);
}

TEST_F(FeuilleCaryotypeTest, LesMenusSuiventLaRepresentation)
{
    TFeuilleCaryotype *f = OuvreEspece();
    EXPECT_TRUE(f->MMale->isVisible());
    EXPECT_TRUE(f->MFemelle->isVisible());
    EXPECT_TRUE(f->MIndividu->isVisible());
    EXPECT_TRUE(f->MGametes->isVisible());
    // The entry names the representation a click would switch to, not the current one: "Carte"
    // over the schema, "Schéma" over the map.
    EXPECT_EQ(f->MSchemaCarte->text(), QStringLiteral("Carte"));
    EXPECT_FALSE(f->MDotPlot->isVisible());

    f->MSchemaCarteClick();
    ASSERT_EQ(f->TypeRep(), rcCarte);
    EXPECT_EQ(f->MSchemaCarte->text(), QStringLiteral("Schéma"));
    EXPECT_FALSE(f->MMale->isVisible());
    // A submenu is hidden through its menuAction; isVisible on the QMenu itself would only tell
    // whether it is popped up.
    EXPECT_FALSE(f->MCaryotype->menuAction()->isVisible());
    EXPECT_TRUE(f->MDotPlot->isVisible());
    EXPECT_TRUE(f->MRefSuiv->isVisible());
    EXPECT_EQ(f->NombreMobiles(), 0); // the maps are painted on the background

    // The next reference cycles through the five maps.
    std::vector<int> references;
    for (int i = 0; i < 6; ++i) {
        // Six clicks over five maps show the wrap: the first lands on 1, the fifth goes from 4
        // back to 0, and the sixth is on 1 again.
        f->RefSuivClick();
        references.push_back(f->NumRef);
    }
    EXPECT_EQ(references, (std::vector<int>{1, 2, 3, 4, 0, 1}));
    EXPECT_EQ(f->CarteCaryotype->NumRef, 1);

    // Black and white: no reference.
    f->MNB->trigger();
    EXPECT_EQ(f->CarteCaryotype->NumRef, -1);
    EXPECT_FALSE(f->CarteCaryotype->EnCouleur);
}

TEST_F(FeuilleCaryotypeTest, SansCartesLaCarteEstRefusee)
{
    TFeuilleCaryotype *f = OuvreEspece();
    // The maps are removed directly on the drawing, so AjusteMenus has to be called for the menu
    // to reflect it.
    f->CarteCaryotype->RazCartesChromosomes(true);
    f->AjusteMenus();
    EXPECT_FALSE(f->MSchemaCarte->isVisible());
    // A refused representation leaves the current one in place, here the schema, for the map and
    // then for the photo.
    f->SetTypeRep(rcCarte);
    EXPECT_EQ(f->TypeRep(), rcSchema);
    f->SetTypeRep(rcPhoto);
    EXPECT_EQ(f->TypeRep(), rcSchema);
}

TEST_F(FeuilleCaryotypeTest, RecadrerSurLaDernierePageOuUneAutre)
{
    TFeuilleCaryotype *premiere = OuvreEspece();
    // The only page is the last one: it stays framed to the window.
    premiere->CadrageClick();
    EXPECT_TRUE(premiere->FenetreComplete);
    EXPECT_EQ(premiere->MCadrage->text(), QStringLiteral("Recadrer"));
    // A second sheet means the first is no longer the last page, which is what lets CadrageClick
    // toggle its framing.
    OuvreEspece();
    premiere->AjusteMenus();
    EXPECT_TRUE(premiere->MCadrage->isVisible());
    premiere->CadrageClick();
    EXPECT_FALSE(premiere->FenetreComplete);
    EXPECT_EQ(premiere->MCadrage->text(), QStringLiteral("Fenêtre complête"));
    premiere->CadrageClick();
    EXPECT_TRUE(premiere->FenetreComplete);
    EXPECT_EQ(premiere->MCadrage->text(), QStringLiteral("Recadrer"));
}

TEST_F(FeuilleCaryotypeTest, SansCaryotypeRienNeSeFait)
{
    TFeuilleCaryotype *vide = support->NvFSchemaCaryo();
    vide->AjusteMenus();
    vide->CaryoGametesClick();
    vide->CaryotypeClick(1);
    vide->MSchemaCarteClick();
    vide->RefSuivClick();
    vide->Afficher();
    // Still one sheet: with no karyotype, the gametes and karyotype commands open nothing.
    EXPECT_EQ(support->NombreFeuilles(), 1);
    EXPECT_EQ(vide->NombreMobiles(), 0);
}

TEST_F(FeuilleCaryotypeTest, LaComparaisonRecoitDeuxFoisLeMemeChromosome)
{
    TFeuilleCaryotype *source = OuvreEspece();
    TFeuilleCaryotype *comp = support->NvFSchemaCaryo();
    // Belongs to the source sheet, which stays open, so it remains usable after the comparison has
    // been emptied.
    auto *chromosome = dynamic_cast<TSchChromosome *>(source->LesMobiles[0]->ObjetRep);
    comp->AjouteChromosome(chromosome->Chromosome, 0);
    comp->AjouteChromosome(chromosome->Chromosome, 0);
    // A null chromosome is ignored: three calls leave two entries.
    comp->AjouteChromosome(nullptr, 0);
    comp->Afficher();
    ASSERT_NE(comp->Caryotype, nullptr);
    EXPECT_EQ(comp->Caryotype->ListeChromosomes.size(), 2u);
    EXPECT_EQ(comp->NombreMobiles(), 2);
    // The drawing to remove is looked up in LesMobiles each time, because the list changes after a
    // removal and a redraw.
    comp->RetireChromosome(dynamic_cast<TSchChromosome *>(comp->LesMobiles[0]->ObjetRep));
    comp->Afficher();
    EXPECT_EQ(comp->Caryotype->ListeChromosomes.size(), 1u);
    EXPECT_EQ(comp->NombreMobiles(), 1);
    // Removing the last chromosome also drops the drawing, and ObjetRep must be cleared with it so
    // that the sheet keeps no pointer to it.
    comp->RetireChromosome(dynamic_cast<TSchChromosome *>(comp->LesMobiles[0]->ObjetRep));
    EXPECT_EQ(comp->SchemaCaryotype, nullptr);
    EXPECT_EQ(comp->ObjetRep, nullptr);
    // A later chromosome finds a drawing again.
    comp->AjouteChromosome(chromosome->Chromosome, 0);
    comp->Afficher();
    EXPECT_EQ(comp->NombreMobiles(), 1);
}

TEST_F(FeuilleCaryotypeTest, LaFeuilleDeDessinGardeDesCopiesIndependantes)
{
    TFeuilleCaryotype *source = OuvreEspece();
    TFeuilleDessin *dessin = support->NvFDessin();
    TObjKyx *original = source->LesMobiles[1]->ObjetRep;
    dessin->AjouteCopie(original->Copie());
    dessin->AjouteCopie(original->Copie());
    dessin->Afficher();
    ASSERT_EQ(dessin->NombreMobiles(), 2);
    EXPECT_NE(dessin->LesMobiles[0]->ObjetRep, original);
    EXPECT_NE(dessin->LesMobiles[0]->ObjetRep, dessin->LesMobiles[1]->ObjetRep);
    // Takes the sheet's mobile, not the drawing it holds; the other copy must survive, since the
    // two share no object.
    dessin->DetruitCopie(dessin->LesMobiles[0].get());
    dessin->Afficher();
    EXPECT_EQ(dessin->NombreMobiles(), 1);
    EXPECT_EQ(dessin->SorteFenetre, sfDessin);
    EXPECT_FALSE(dessin->FenetreComplete);
}

// A click on a chromosome, or a chromosome moved within the sheet, re-frames a karyotype wider than the
// window: the sheet keeps the width of its row of chromosomes, and panning brings the last one into view.
TEST_F(FeuilleCaryotypeTest, LaFeuilleGardeLaLargeurDeSaRangee)
{
    OuvreurFeuillesSupport ouvreur(*support);
    OuvreFichierKyx(CARYO_SOURCE_DIR "/samples/homo-sapiens-400.XKyx", donnees, &ouvreur);
    auto *espece = dynamic_cast<TFeuilleCaryotype *>(support->LaFeuilleActive());
    ASSERT_NE(espece, nullptr);
    espece->MMale->trigger(); // 46 chromosomes in a row
    auto *f = dynamic_cast<TFeuilleCaryotype *>(support->LaFeuilleActive());
    // The male karyotype opens in a sheet of its own and leaves the species page as it was.
    ASSERT_NE(f, espece);
    const int droite = rnd(f->LesMobiles.back()->Cadre->Location().Right);
    // Precondition of the test: if the row fitted in the window, there would be nothing to pan.
    ASSERT_GT(droite, support->LargeurDispo());

    // Computes a point inside the first chromosome's frame at each call, because a gesture may
    // have moved that frame.
    auto premier = [f] {
        const TFloatRect r = f->LesMobiles.front()->Cadre->Location();
        return QPoint(rnd(r.Left) + 3, rnd(r.Top) + 20);
    };
    const std::vector<std::pair<std::string, std::function<void()>>> gestes{
        {"clic sur un chromosome",
         [&] {
             Appuie(f->Dessin, premier());
             Lache(f->Dessin, premier());
         }},
        {"chromosome déplacé dans la feuille",
         [&] {
             // Read once, so that press, move and release are all measured from the same start.
             // Only the first chromosome is dragged, so `droite`, the right edge of the last one,
             // still holds.
             const QPoint p = premier();
             Appuie(f->Dessin, p);
             Glisse(f->Dessin, p + QPoint(4, 30));
             Lache(f->Dessin, p + QPoint(4, 30));
         }},
    };
    for (const auto &[nom, geste] : gestes) {
        // Shows the sheet afresh, so that the second gesture does not start from the panned
        // position the first one left.
        support->Affiche(f);
        geste();
        EXPECT_GE(f->GetWidth(), droite + f->FMargeDroite) << nom;
        // The background dragged leftwards as a pointer does, 10 px at a time, under the chromosomes.
        const QPoint depart =
            f->Dessin->mapToGlobal(QPoint(support->LargeurDispo() - 20, f->Dessin->height() - 20));
        // The pointer's path is kept in global coordinates and converted at each event, because
        // panning moves the drawing under the pointer. A fixed local point would travel with the
        // sheet and distort the distance dragged.
        Appuie(f->Dessin, f->Dessin->mapFromGlobal(depart));
        // Eighty steps of 10 px end 800 px to the left, the point where the button is then
        // released.
        for (int pas = 1; pas <= 80; ++pas)
            Glisse(f->Dessin, f->Dessin->mapFromGlobal(depart - QPoint(10 * pas, 0)));
        Lache(f->Dessin, f->Dessin->mapFromGlobal(depart - QPoint(800, 0)));
        // Converts the row's right edge from drawing to panel coordinates, which include the
        // panning. It must lie inside the drawing and also within the visible width.
        const int dernierAlEcran = f->Dessin->mapTo(support->PanelFond, QPoint(droite, 0)).x();
        EXPECT_LT(droite, f->Dessin->width()) << nom;
        EXPECT_LE(dernierAlEcran, support->LargeurDispo()) << nom;
    }
}
