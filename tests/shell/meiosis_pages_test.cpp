// The « Gamètes » menu and its pages, driven as the user does: the menu's presence, the meiosis dialog, the
// meiosis and segregation pages with their gametes' titles and their gametes side by side, gametes let go
// on other gametes of the same page or of a page on either side (zygotes), gametes opened as pages, and
// every page made from a meiosis still usable once the meiosis page is closed.
#include "biology/chromosome.h"
#include "biology/iscn/karyotype_formula.h"
#include "biology/karyotype.h"
#include "drag_support.h"
#include "drawing/bitmap32.h"
#include "drawing/meiosis_groups.h"
#include "drawing/picture_files.h"
#include "next_modal.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/feuille_meiose.h"
#include "sheets/scroll_support.h"
#include "shell/form_message.h"
#include "shell/meiosis_dialog.h"
#include "window_fixture.h"
#include "window_test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <algorithm>

namespace caryo {
namespace {

using test::SurProchainModal;

const QString Humain = QStringLiteral(CARYO_SOURCE_DIR "/samples/homo-sapiens-400.XKyx");
const QString SourisCartes = QStringLiteral(CARYO_SOURCE_DIR "/samples/mus-musculus-cartes.XKyx");

class PagesDeMeiose : public test::FenetreMontree
{
protected:
    TScrollSupport &Support() { return *fenetre.Etat.MonScrollSupport; }
    TScrollFeuille *Active() { return Support().LaFeuilleActive(); }

    // The species page of a sample document, and the page of a formula on it.
    TFeuilleCaryotype *Espece(const QString &Document)
    {
        fenetre.OuvreDocument(Document);
        return dynamic_cast<TFeuilleCaryotype *>(Support().Feuille(0));
    }
    TFeuilleCaryotype *DeFormule(const std::string &Formule)
    {
        auto *espece = dynamic_cast<TFeuilleCaryotype *>(Support().Feuille(0));
        const auto pages = fenetre.OuvreCaryotypesDeFormule(*espece->Caryotype, Formule);
        return pages.empty() ? nullptr : pages.front();
    }
    bool MenuGametesVisible() const
    {
        for (QAction *a : fenetre.menuBar()->actions())
            if (a->isVisible() && test::Legende(a) == QStringLiteral("Gamètes"))
                return true;
        return false;
    }
    // « Méiose… » of the active page, the dialog answered by Reponse.
    TFeuilleMeiose *MeioseParLeDialogue(const std::function<void(TFMeiose *)> &Reponse)
    {
        const int avant = Support().NombreFeuilles();
        {
            const SurProchainModal<TFMeiose> reponse([&](TFMeiose *d) {
                Reponse(d);
                QTest::mouseClick(d->Boutons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            });
            test::ChoisitDansLeMenu(fenetre, QStringLiteral("Gamètes"), QStringLiteral("Méiose…"));
        }
        QApplication::processEvents();
        if (Support().NombreFeuilles() != avant + 1)
            return nullptr;
        return dynamic_cast<TFeuilleMeiose *>(Active());
    }
    static void Choisit(QComboBox *Liste, const QString &Texte)
    {
        const int i = Liste->findText(Texte);
        ASSERT_GE(i, 0) << Texte.toStdString();
        test::ChoisitDansLaListe(Liste, i);
    }
    // The titles of a page's gametes, in order.
    static std::vector<std::string> Titres(const TFeuilleMeiose &Page)
    {
        std::vector<std::string> titres;
        for (TDessinIndep *m : Page.MobilesGametes())
            titres.push_back(TFeuilleMeiose::Groupe(m)->Lignes.front());
        return titres;
    }
    static std::vector<std::string> Formules(const TFeuilleMeiose &Page)
    {
        std::vector<std::string> formules;
        for (const GameteMeiose &g : Page.Donnees()->Resultat.Gametes)
            formules.push_back(g.Formule);
        return formules;
    }
    // The page's gamete whose formula is that one.
    static TDessinIndep *GameteDeFormule(const TFeuilleMeiose &Page, const std::string &Formule)
    {
        for (TDessinIndep *m : Page.MobilesGametes())
            if (TFeuilleMeiose::Groupe(m)->Lignes.front() == Formule)
                return m;
        return nullptr;
    }
    // The middle of a mobile, in the window's client area, as the screen shows it now.
    QPoint CentreDansLaFenetre(const TScrollFeuille &Page, const TDessinIndep &Mobile)
    {
        const TFloatRect r = Mobile.Cadre->Location();
        const double z = Page.Zoom();
        const QPoint ecran(static_cast<int>((r.Left + r.Right) / 2 * z),
                           static_cast<int>((r.Top + r.Bottom) / 2 * z));
        return Page.Dessin->mapTo(fenetre.centralWidget(), ecran);
    }
    // The visible area of the strip of pages, in the window's client area.
    QRect ZoneVisible()
    {
        const QPoint coin = Support().PanelFond->mapTo(fenetre.centralWidget(), QPoint(0, 0));
        return {coin, QSize(Support().LargeurDispo(), Support().PanelFond->height())};
    }
    // Drags a gamete of Source onto Cible's gamete, Cible's page lying left or right of Source's in the
    // strip: the strip panned first so that both the gamete taken and Cible's gamete show.
    void GlisseSurGamete(TFeuilleMeiose *Source, TDessinIndep *Gamete, TScrollFeuille *Cible,
                         TDessinIndep *CibleGamete)
    {
        Support().Affiche(Source);
        QApplication::processEvents();
        const bool aDroite = Cible->Numero > Source->Numero;
        for (int essai = 0; essai < 80; ++essai) {
            const QPoint p = CentreDansLaFenetre(*Cible, *CibleGamete);
            const QPoint surSource = Source->Dessin->mapFrom(fenetre.centralWidget(), p);
            const TFloatPoint g = Gamete->GetPosition();
            const QPoint prise = Source->Dessin->mapTo(
                fenetre.centralWidget(), QPoint(static_cast<int>(g.X) + 5, static_cast<int>(g.Y) + 20));
            const QRect zone = ZoneVisible().adjusted(40, 0, -40, 0);
            const bool horsDeLaSource =
                aDroite ? surSource.x() > Source->Dessin->width() + 20 : surSource.x() < -20;
            if (horsDeLaSource && zone.left() < p.x() && p.x() < zone.right() && zone.left() < prise.x() &&
                prise.x() < zone.right())
                break;
            test::GlisseLeFond(Source, QPoint(5, Source->Dessin->height() - 5), aDroite ? -40 : 40);
        }
        test::GlisseMobile(fenetre, Source, Gamete, std::function<QPoint()>([&] {
                               return CentreDansLaFenetre(*Cible, *CibleGamete);
                           }));
    }
    void FermeLaPage(TScrollFeuille *Page)
    {
        Support().Affiche(Page);
        const SurProchainModal<TFMessage> oui(
            [](TFMessage *d) { QTest::mouseClick(d->BOui, Qt::LeftButton); });
        QTest::mouseClick(fenetre.BPoubelle, Qt::LeftButton);
        QApplication::processEvents();
    }
    std::unique_ptr<TCaryotype> CopieDe(const TFeuilleCaryotype *Page)
    {
        return CopieCaryotype(*Page->Caryotype);
    }
};

// The menu is in the bar, as Bgametes is offered, and « Ségrégation… » works only on a translocation carrier.
TEST_F(PagesDeMeiose, LeMenuSuitLaPageActive)
{
    EXPECT_FALSE(MenuGametesVisible()); // no page
    TFeuilleCaryotype *espece = Espece(Humain);
    ASSERT_NE(espece, nullptr);
    struct Cas
    {
        std::string Formule; // empty: the species page
        bool Segregation;
    };
    for (const Cas &c : {Cas{"", false}, Cas{"46,XY", false}, Cas{"45,XX,der(14;21)(q10;q10)", true},
                         Cas{"46,XY,t(11;22)(q23;q11.2)", true}, Cas{"47,XY,+21", false}}) {
        TFeuilleCaryotype *page = c.Formule.empty() ? espece : DeFormule(c.Formule);
        ASSERT_NE(page, nullptr) << c.Formule;
        Support().Affiche(page);
        QApplication::processEvents();
        EXPECT_TRUE(MenuGametesVisible()) << c.Formule;
        EXPECT_FALSE(fenetre.Bgametes->isHidden()) << c.Formule;
        EXPECT_TRUE(fenetre.MMeiose->isEnabled()) << c.Formule;
        EXPECT_EQ(fenetre.MSegregation->isEnabled(), c.Segregation) << c.Formule;
    }
    // Its button's drop-down is that menu; a plain click still derives the gametes.
    EXPECT_EQ(fenetre.Bgametes->menu(), fenetre.MGametes);
    Support().Affiche(DeFormule("46,XY"));
    const int avant = Support().NombreFeuilles();
    QTest::mouseClick(fenetre.Bgametes, Qt::LeftButton, {}, QPoint(8, fenetre.Bgametes->height() / 2));
    EXPECT_EQ(Support().NombreFeuilles(), avant + 2);
    // A gamete's page (haploid) offers no meiosis.
    ASSERT_NE(dynamic_cast<TFeuilleCaryotype *>(Active()), nullptr);
    EXPECT_FALSE(MenuGametesVisible());
    EXPECT_FALSE(fenetre.MMeiose->isEnabled());
}

// The dialog's choices reach the engine: a non-disjunction of 21 in the first division of a man gives two
// gametes with both 21 and the same sex chromosome, two with none; the same seed gives the same page again.
TEST_F(PagesDeMeiose, LeDialogueDonneLaMeioseChoisie)
{
    Espece(Humain);
    TFeuilleCaryotype *homme = DeFormule("46,XY");
    ASSERT_NE(homme, nullptr);
    auto reponse = [](TFMeiose *d) {
        EXPECT_FALSE(d->Individus->isVisible()); // an individual's own page
        EXPECT_FALSE(d->Paire->isEnabled());
        EXPECT_FALSE(d->Enjambements->isEnabled()); // no maps
        Choisit(d->Division, QStringLiteral("méiose I"));
        EXPECT_TRUE(d->Paire->isEnabled());
        // The autosomes in order, then the sex chromosomes.
        ASSERT_EQ(d->Paire->count(), 24);
        EXPECT_EQ(d->Paire->itemText(0), QStringLiteral("1"));
        EXPECT_EQ(d->Paire->itemText(21), QStringLiteral("22"));
        EXPECT_EQ(d->Paire->itemText(22), QStringLiteral("X"));
        EXPECT_EQ(d->Paire->itemText(23), QStringLiteral("Y"));
        Choisit(d->Paire, QStringLiteral("21"));
        d->Graine->setValue(4321);
    };
    TFeuilleMeiose *premiere = MeioseParLeDialogue(reponse);
    ASSERT_NE(premiere, nullptr);
    EXPECT_FALSE(premiere->EstSegregation());
    EXPECT_TRUE(premiere->Titre.startsWith(QStringLiteral("Méiose de ")));
    EXPECT_EQ(premiere->Precision(),
              QStringLiteral("non-disjonction de la paire 21 en méiose I, graine 4321"));
    EXPECT_EQ(Support().Header->tabText(premiere->Numero), QStringLiteral("Méiose"));

    const std::vector<std::string> titres = Titres(*premiere);
    ASSERT_EQ(titres.size(), 4u);
    EXPECT_EQ(titres, Formules(*premiere));
    std::vector<std::string> avec, sans;
    for (const std::string &t : titres)
        (t.find("+21") != std::string::npos ? avec : sans).push_back(t);
    ASSERT_EQ(avec.size(), 2u);
    ASSERT_EQ(sans.size(), 2u);
    EXPECT_EQ(avec[0], avec[1]);
    EXPECT_EQ(sans[0], sans[1]);
    // One side took the X, the other the Y.
    EXPECT_TRUE((avec[0] == "24,X,+21" && sans[0] == "22,Y,-21") ||
                (avec[0] == "24,Y,+21" && sans[0] == "22,X,-21"))
        << avec[0] << " " << sans[0];

    Support().Affiche(homme);
    TFeuilleMeiose *seconde = MeioseParLeDialogue(reponse);
    ASSERT_NE(seconde, nullptr);
    EXPECT_EQ(Titres(*seconde), titres);
    const auto a = PeintBitmap(premiere->Image()), b = PeintBitmap(seconde->Image());
    EXPECT_EQ(a->Image(), b->Image());
}

// A species page's meiosis is that of the male or the female derived from it, said in the dialog.
TEST_F(PagesDeMeiose, UnePageDEspeceDonneLaMeioseDUnIndividu)
{
    Espece(SourisCartes);
    TFeuilleMeiose *page = MeioseParLeDialogue([](TFMeiose *d) {
        EXPECT_TRUE(d->Individus->isVisible());
        ASSERT_EQ(d->Individus->count(), 2);
        Choisit(d->Individus, QStringLiteral("femelle"));
        EXPECT_EQ(d->Paire->findText(QStringLiteral("Y")), -1);
        EXPECT_TRUE(d->Enjambements->isEnabled());
        d->Enjambements->setChecked(true);
    });
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Donnees()->Parent->Sexe(), smFemelle);
    for (const GameteMeiose &g : page->Donnees()->Resultat.Gametes)
        EXPECT_NE(g.Formule.find('X'), std::string::npos) << g.Formule;
    EXPECT_FALSE(page->Donnees()->Resultat.Chromosomes.empty()); // recombinant chromatids
}

// The carrier's page names every gamete kind with its mode and balance, under its formula.
TEST_F(PagesDeMeiose, LaSegregationDUnPorteurRobertsonien)
{
    Espece(Humain);
    ASSERT_NE(DeFormule("45,XX,der(14;21)(q10;q10)"), nullptr);
    test::ChoisitDansLeMenu(fenetre, QStringLiteral("Gamètes"), QStringLiteral("Ségrégation…"));
    auto *page = dynamic_cast<TFeuilleMeiose *>(Active());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->EstSegregation());
    EXPECT_TRUE(page->Titre.startsWith(QStringLiteral("Ségrégation de ")));
    EXPECT_EQ(Support().Header->tabText(page->Numero), QStringLiteral("Ségrégation"));
    const std::vector<TDessinIndep *> gametes = page->MobilesGametes();
    const auto &attendus = page->Donnees()->Resultat.Gametes;
    ASSERT_EQ(gametes.size(), 6u);
    ASSERT_EQ(attendus.size(), 6u);
    std::vector<std::string> modes;
    for (std::size_t i = 0; i < gametes.size(); ++i) {
        const TSchGroupe *g = TFeuilleMeiose::Groupe(gametes[i]);
        ASSERT_EQ(g->Lignes.size(), 2u);
        EXPECT_EQ(g->Lignes[0], attendus[i].Formule);
        modes.push_back(g->Lignes[1]);
    }
    const std::vector<std::string> sortes{"alterne, équilibré", "adjacent-1, déséquilibré",
                                          "adjacent-2, déséquilibré"};
    for (const std::string &s : sortes)
        EXPECT_EQ(std::count(modes.begin(), modes.end(), s), 2) << s;
    EXPECT_NE(GameteDeFormule(*page, "23,X,der(14;21)(q10;q10),+21"), nullptr);
    EXPECT_NE(GameteDeFormule(*page, "23,X"), nullptr);
}

// A gamete let go on another page's gamete makes the zygote, whose page shows its formula; the zygote stays
// usable once both meiosis pages are closed.
TEST_F(PagesDeMeiose, DeuxGametesFontUnZygote)
{
    Espece(Humain);
    TFeuilleCaryotype *femme = DeFormule("46,XX");
    TFeuilleMeiose *ovules = fenetre.OuvreMeiose(CopieDe(femme), OptionsMeiose{}, {});
    ASSERT_NE(ovules, nullptr);
    TFeuilleCaryotype *homme = DeFormule("46,XY");
    OptionsMeiose nd;
    nd.Division = DivisionFautive::MeioseI;
    nd.Paire = "21";
    nd.Graine = 7;
    TFeuilleMeiose *spermatozoides = fenetre.OuvreMeiose(CopieDe(homme), nd, {});
    ASSERT_NE(spermatozoides, nullptr);
    TDessinIndep *disomique = GameteDeFormule(*spermatozoides, "24,Y,+21");
    std::string attendu = "47,XY,+21";
    if (!disomique) {
        disomique = GameteDeFormule(*spermatozoides, "24,X,+21");
        attendu = "47,XX,+21";
    }
    ASSERT_NE(disomique, nullptr);
    const int avant = Support().NombreFeuilles();
    GlisseSurGamete(spermatozoides, disomique, ovules, ovules->MobilesGametes().front());
    ASSERT_EQ(Support().NombreFeuilles(), avant + 1);
    auto *zygote = dynamic_cast<TFeuilleCaryotype *>(Active());
    ASSERT_NE(zygote, nullptr);
    ASSERT_NE(zygote->Caryotype, nullptr);
    EXPECT_EQ(FormuleDuCaryotype(*zygote->Caryotype), attendu);
    EXPECT_EQ(zygote->Formule().Texte, attendu);
    EXPECT_EQ(Support().Header->tabText(zygote->Numero), QStringLiteral("Zygote"));

    // The translocation Down syndrome: the carrier's unbalanced gamete with a normal sperm.
    TFeuilleCaryotype *porteuse = DeFormule("45,XX,der(14;21)(q10;q10)");
    Support().Affiche(porteuse);
    test::ChoisitDansLeMenu(fenetre, QStringLiteral("Gamètes"), QStringLiteral("Ségrégation…"));
    auto *segregation = dynamic_cast<TFeuilleMeiose *>(Active());
    ASSERT_NE(segregation, nullptr);
    TFeuilleMeiose *normaux = fenetre.OuvreMeiose(CopieDe(homme), OptionsMeiose{}, {});
    ASSERT_NE(normaux, nullptr);
    TDessinIndep *y = GameteDeFormule(*normaux, "23,Y");
    ASSERT_NE(y, nullptr);
    GlisseSurGamete(normaux, y, segregation, GameteDeFormule(*segregation, "23,X,der(14;21)(q10;q10),+21"));
    auto *down = dynamic_cast<TFeuilleCaryotype *>(Active());
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(FormuleDuCaryotype(*down->Caryotype), "46,XY,der(14;21)(q10;q10),+21");

    // Closed, the meiosis pages leave the zygotes whole: displayed, painted, fused again.
    for (TScrollFeuille *p :
         {static_cast<TScrollFeuille *>(spermatozoides), static_cast<TScrollFeuille *>(ovules),
          static_cast<TScrollFeuille *>(segregation), static_cast<TScrollFeuille *>(normaux)})
        FermeLaPage(p);
    for (TFeuilleCaryotype *z : {zygote, down}) {
        Support().Affiche(z);
        z->Afficher();
        EXPECT_FALSE(PeintBitmap(z->Image())->Empty());
        EXPECT_EQ(z->Caryotype->ListeChromosomes.size(), z == down ? 46u : 47u);
        for (const TChromosome *c : z->Caryotype->ListeChromosomes)
            EXPECT_FALSE(c->Nom.empty());
    }
}

// A gamete fuses with another page's gamete whether that page lies left or right of its own in the strip:
// the nullisomic gamete of a man's non-disjunction of 21 with a woman's first gamete.
TEST_F(PagesDeMeiose, UnGameteFusionneAGaucheCommeADroite)
{
    Espece(Humain);
    TFeuilleCaryotype *femme = DeFormule("46,XX");
    TFeuilleCaryotype *homme = DeFormule("46,XY");
    OptionsMeiose nd;
    nd.Division = DivisionFautive::MeioseI;
    nd.Paire = "21";
    nd.Graine = 7;
    for (const bool aDroite : {true, false}) {
        // The page opened first lies on the left.
        TFeuilleMeiose *premiere = aDroite ? fenetre.OuvreMeiose(CopieDe(homme), nd, {})
                                           : fenetre.OuvreMeiose(CopieDe(femme), OptionsMeiose{}, {});
        TFeuilleMeiose *seconde = aDroite ? fenetre.OuvreMeiose(CopieDe(femme), OptionsMeiose{}, {})
                                          : fenetre.OuvreMeiose(CopieDe(homme), nd, {});
        ASSERT_TRUE(premiere && seconde);
        TFeuilleMeiose *spermatozoides = aDroite ? premiere : seconde;
        TFeuilleMeiose *ovules = aDroite ? seconde : premiere;
        // The man's last gamete that lacks the 21; the woman's first, normal.
        TDessinIndep *nullisomique = nullptr;
        for (TDessinIndep *m : spermatozoides->MobilesGametes())
            if (TFeuilleMeiose::Groupe(m)->Lignes.front().find("-21") != std::string::npos)
                nullisomique = m;
        ASSERT_NE(nullisomique, nullptr);
        const TFloatPoint depart = nullisomique->GetPosition();
        const std::string formule = TFeuilleMeiose::Groupe(nullisomique)->Lignes.front();
        ASSERT_TRUE(formule == "22,X,-21" || formule == "22,Y,-21") << formule;
        const std::string attendu = formule == "22,X,-21" ? "45,XX,-21" : "45,XY,-21";
        TDessinIndep *ovule = ovules->MobilesGametes().front();
        const int avant = Support().NombreFeuilles();
        GlisseSurGamete(spermatozoides, nullisomique, ovules, ovule);
        ASSERT_EQ(Support().NombreFeuilles(), avant + 1) << (aDroite ? "à droite" : "à gauche");
        auto *zygote = dynamic_cast<TFeuilleCaryotype *>(Active());
        ASSERT_NE(zygote, nullptr);
        EXPECT_EQ(FormuleDuCaryotype(*zygote->Caryotype), attendu) << (aDroite ? "à droite" : "à gauche");
        // The gamete taken is back in its place.
        EXPECT_EQ(nullisomique->GetPosition(), depart);
    }
}

// The four gametes of a meiosis stand side by side at the top of their row, left to right within the page
// width, and the page fits the visible area without scrolling sideways, on a projector as on a wider
// screen; a segregation's gametes stand several to a row.
TEST_F(PagesDeMeiose, LesGametesSontCoteACote)
{
    Espece(Humain);
    TFeuilleCaryotype *homme = DeFormule("46,XY");
    TFeuilleCaryotype *porteuse = DeFormule("45,XX,der(14;21)(q10;q10)");
    struct Cas
    {
        QSize Fenetre;
        bool Segregation;
        std::size_t AuMoinsParRangee;
    };
    OptionsMeiose nd;
    nd.Division = DivisionFautive::MeioseI;
    nd.Paire = "21";
    for (const Cas &c : {Cas{{1024, 768}, false, 4}, Cas{{1400, 900}, false, 4}, Cas{{1024, 768}, true, 3},
                         Cas{{1400, 900}, true, 3}}) {
        fenetre.resize(c.Fenetre);
        QApplication::processEvents();
        TFeuilleMeiose *page = c.Segregation ? fenetre.OuvreSegregation(CopieDe(porteuse), {})
                                             : fenetre.OuvreMeiose(CopieDe(homme), nd, {});
        ASSERT_NE(page, nullptr);
        QApplication::processEvents();
        const std::string nom = std::to_string(c.Fenetre.width()) + (c.Segregation ? " ségrégation" : "");
        EXPECT_LE(page->LargeurMise(), Support().LargeurDispo()) << nom;
        const std::vector<TDessinIndep *> gametes = page->MobilesGametes();
        ASSERT_GE(gametes.size(), c.AuMoinsParRangee) << nom;
        const float haut = gametes.front()->Cadre->Location().Top;
        for (std::size_t i = 0; i < c.AuMoinsParRangee; ++i) {
            const TFloatRect r = gametes[i]->Cadre->Location();
            EXPECT_EQ(r.Top, haut) << nom << " " << i;
            EXPECT_LE(r.Right, page->LargeurMise()) << nom << " " << i;
            if (i > 0)
                EXPECT_GT(r.Left, gametes[i - 1]->Cadre->Location().Right) << nom << " " << i;
        }
        // Every gamete within the page width, the title over its chromosomes.
        for (TDessinIndep *m : gametes) {
            EXPECT_LE(m->Cadre->Location().Right, page->LargeurMise()) << nom;
            auto *groupe = const_cast<TSchGroupe *>(TFeuilleMeiose::Groupe(m));
            EXPECT_GT(groupe->PositionElement(0).Y, 12.f) << nom;
            EXPECT_GT(groupe->Colonnes, 0u) << nom;
            EXPECT_LT(groupe->Colonnes, groupe->NombreElements()) << nom; // several rows
        }
        // The page's picture is no wider than the visible area.
        EXPECT_LE(page->Image().Largeur(), Support().LargeurDispo()) << nom;
    }
}

// Two gametes of the same page fuse as well.
TEST_F(PagesDeMeiose, DeuxGametesDeLaMemePage)
{
    Espece(Humain);
    TFeuilleCaryotype *porteuse = DeFormule("45,XX,der(14;21)(q10;q10)");
    TFeuilleMeiose *page = fenetre.OuvreSegregation(CopieDe(porteuse), {});
    ASSERT_NE(page, nullptr);
    TDessinIndep *premier = GameteDeFormule(*page, "23,X,der(14;21)(q10;q10),+21");
    TDessinIndep *second = GameteDeFormule(*page, "23,X");
    ASSERT_TRUE(premier && second);
    const TFloatRect cible = second->Cadre->Location();
    const TFloatPoint depart = premier->GetPosition();
    const int avant = Support().NombreFeuilles();
    test::DeplaceDansLaFeuille(page, premier,
                               QPoint(static_cast<int>((cible.Left + cible.Right) / 2 - depart.X - 5),
                                      static_cast<int>((cible.Top + cible.Bottom) / 2 - depart.Y - 20)));
    ASSERT_EQ(Support().NombreFeuilles(), avant + 1);
    auto *zygote = dynamic_cast<TFeuilleCaryotype *>(Active());
    ASSERT_NE(zygote, nullptr);
    EXPECT_EQ(FormuleDuCaryotype(*zygote->Caryotype), "46,XX,der(14;21)(q10;q10),+21");
    // Let go elsewhere, a gamete goes back to its place and nothing is made.
    test::DeplaceDansLaFeuille(page, premier, QPoint(0, 3));
    EXPECT_EQ(premier->GetPosition(), depart);
    EXPECT_EQ(Support().NombreFeuilles(), avant + 1);
}

// A double click, or the context menu, opens a gamete as a karyotype page, which offers the fusion menu and
// its maps, its recombinant chromatids alive after the meiosis page is closed.
TEST_F(PagesDeMeiose, UnGameteSOuvreDansUnePage)
{
    TFeuilleCaryotype *espece = Espece(SourisCartes);
    OptionsMeiose o;
    o.CrossingOver = true;
    o.Graine = 11;
    TFeuilleMeiose *page = fenetre.OuvreMeiose(espece->Caryotype->CaryoMale(), o, {});
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->Donnees()->Resultat.Chromosomes.empty());
    TDessinIndep *gamete = page->MobilesGametes().at(1);
    const TFloatRect r = gamete->Cadre->Location();
    const QPoint dedans(static_cast<int>(r.Left + 4), static_cast<int>(r.Top + 4));
    const int avant = Support().NombreFeuilles();
    QTest::mouseDClick(page->Dessin, Qt::LeftButton, {}, dedans);
    QApplication::processEvents();
    ASSERT_EQ(Support().NombreFeuilles(), avant + 1);
    auto *ouvert = dynamic_cast<TFeuilleCaryotype *>(Active());
    ASSERT_NE(ouvert, nullptr);
    EXPECT_EQ(FormuleDuCaryotype(*ouvert->Caryotype), page->Donnees()->Resultat.Gametes[1].Formule);

    // The context menu's entry.
    Support().Affiche(page);
    QTest::mousePress(page->Dessin, Qt::RightButton, {}, dedans);
    QTest::mouseRelease(page->Dessin, Qt::RightButton, {}, dedans);
    ASSERT_TRUE(page->MenuGamete->isVisible());
    QTest::mouseClick(page->MenuGamete, Qt::LeftButton, {},
                      page->MenuGamete->actionGeometry(page->MOuvrirGamete).center());
    QApplication::processEvents();
    ASSERT_EQ(Support().NombreFeuilles(), avant + 2);

    FermeLaPage(page);
    Support().Affiche(ouvert);
    QApplication::processEvents();
    EXPECT_TRUE(fenetre.MFusionnerPages->menuAction()->isVisible());
    ASSERT_TRUE(ouvert->MSchemaCarte->isVisible());
    test::ChoisitDansLeMenu(fenetre, QStringLiteral("Affichage"), QStringLiteral("Carte"));
    EXPECT_EQ(ouvert->TypeRep(), rcCarte);
    EXPECT_FALSE(PeintBitmap(ouvert->Image())->Empty());
    bool recombinant = false;
    for (const TChromosome *c : ouvert->Caryotype->ListeChromosomes)
        recombinant = recombinant || !c->ListeStructures.front()->Origines.empty();
    EXPECT_TRUE(recombinant);
}

// The page's picture holds every gamete with its title: dark text where each title stands, and the picture
// reaches the last gamete.
TEST_F(PagesDeMeiose, LImageTientLesTitresDesGametes)
{
    Espece(Humain);
    OptionsMeiose o;
    o.Division = DivisionFautive::MeioseII;
    o.Paire = "X";
    TFeuilleMeiose *page = fenetre.OuvreMeiose(CopieDe(DeFormule("46,XX")), o, {});
    ASSERT_NE(page, nullptr);
    const ImageFeuille image = page->Image();
    const auto bitmap = PeintBitmap(image);
    const QImage pixels = bitmap->Image();
    for (TDessinIndep *m : page->MobilesGametes()) {
        const TFloatRect r = m->Cadre->Location();
        ASSERT_LE(r.Bottom, pixels.height());
        ASSERT_LE(r.Right, pixels.width());
        int sombres = 0;
        for (int y = static_cast<int>(r.Top) + 6; y < static_cast<int>(r.Top) + 20; ++y)
            for (int x = static_cast<int>(r.Left) + 6; x < static_cast<int>(r.Left) + 50; ++x)
                sombres += qGray(pixels.pixel(x, y)) < 100;
        EXPECT_GT(sombres, 10) << TFeuilleMeiose::Groupe(m)->Lignes.front();
    }
}

} // namespace
} // namespace caryo
