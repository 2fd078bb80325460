// « Fichier > Nouveau caryotype d'après une formule… » driven as a teacher does: the human sample opened, the
// dialog opened from the menu, a formula typed and judged at each key, an example picked, and the pages of
// the karyotypes it gives, which the page commands print and save like any other.
#include "biology/chromosome.h"
#include "biology/iscn/iscn_builder.h"
#include "biology/iscn/iscn_parser.h"
#include "biology/iscn/karyotype_formula.h"
#include "biology/karyotype.h"
#include "drawing/karyotype_ideogram.h"
#include "file_dialog_typing.h"
#include "modal_steps.h"
#include "next_modal.h"
#include "picture_fidelity.h"
#include "printing/print_dialog.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/iscn_messages.h"
#include "sheets/scroll_support.h"
#include "shell/form_message.h"
#include "shell/formula_dialog.h"
#include "shell/main_window.h"
#include "window_fixture.h"
#include "window_test_support.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace caryo;
using namespace caryo::test;

namespace {

// Drives the formula dialog through the window's own menus and checks both what it says and the
// pages it opens. Each test opens samples, or none, then chooses this menu entry while a handler
// registered beforehand acts on the modal dialog and closes it. Accepted formulas come back as the
// pages added after those already open, and the tests read their tabs, titles, chromosomes and
// pictures. The last test takes such a page through printing, saving as a picture, and saving as a
// document that is read again.
const QString Entree = QStringLiteral("Nouveau caryotype d'après une formule…");

class NouveauCaryotypeDApresUneFormule : public FenetreMontree
{
protected:
    TScrollSupport &Support() { return *fenetre.Etat.MonScrollSupport; }
    // Null when the active page is not a karyotype page, or when there is none.
    TFeuilleCaryotype *Active() { return dynamic_cast<TFeuilleCaryotype *>(Support().LaFeuilleActive()); }
    // A page's Numero serves as its index in the tab bar, so the caption is read where the user
    // sees it.
    QString Onglet(const TScrollFeuille *Page) { return Support().Header->tabText(Page->Numero); }

    void OuvreExemple(const QString &Nom)
    {
        ChoisitDansLeSousMenu(fenetre, QStringLiteral("Fichier"), QStringLiteral("Exemples"), Nom);
        ASSERT_GT(Support().NombreFeuilles(), 0);
    }

    // The dialog opened from the menu, Action run on it (which answers it).
    void Dialogue(const std::function<void(TFFormule *)> &Action)
    {
        // Has to exist before the menu entry is chosen: the dialog is modal, so Action can only
        // run while the menu call below is still under way. Action must close the dialog, or that
        // call does not return.
        const SurProchainModal<TFFormule> reponse(Action);
        ChoisitDansLeMenu(fenetre, QStringLiteral("Fichier"), Entree);
    }

    // Empties the field with a key before typing, so an empty Texte leaves it empty. Real key
    // events are sent, not setText, so the dialog judges the formula at each character and the
    // last verdict is for the whole text.
    static void Tape(TFFormule *D, const QString &Texte)
    {
        D->Formule->selectAll();
        QTest::keyClick(D->Formule, Qt::Key_Delete);
        QTest::keyClicks(D->Formule, Texte);
    }

    // The formula typed, accepted with OK: the pages it opened.
    std::vector<TFeuilleCaryotype *> Cree(const QString &Formule)
    {
        // Taken before the dialog opens: the pages a formula gives are those numbered from here
        // on.
        const int avant = Support().NombreFeuilles();
        Dialogue([&](TFFormule *d) {
            Tape(d, Formule);
            // An expectation, not an assertion: on a refused formula the handler must still go on
            // and close the dialog. The click then does nothing on the disabled button, the dialog
            // stays visible, and reject() ends it.
            EXPECT_TRUE(d->BOk->isEnabled()) << d->Verdict->text().toStdString();
            QTest::mouseClick(d->BOk, Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
        // The window then lays itself out (scroll bars shown or hidden), as it does before the next action.
        QApplication::processEvents();
        std::vector<TFeuilleCaryotype *> pages;
        // With one page open and a mosaic of two lines, avant is 1 and pages 1 and 2 are
        // collected, in the order of their tabs. A page of another kind would come back as null.
        for (int i = avant; i < Support().NombreFeuilles(); ++i)
            pages.push_back(dynamic_cast<TFeuilleCaryotype *>(Support().Feuille(i)));
        return pages;
    }

    // A page without a classed drawing counts 0, so a missing drawing fails the comparison with
    // the expected number instead of crashing.
    static int Chromosomes(const TFeuilleCaryotype *Page)
    {
        return Page->SchemaCaryotype ? Page->SchemaCaryotype->NombreChromosomes() : 0;
    }

    // An entry reads as its title, " : ", then the rest. The separator is part of the prefix
    // sought, so a title that merely begins a longer one does not match it. Null when no entry has
    // that title.
    static QListWidgetItem *Exemple(TFFormule *D, const QString &Titre)
    {
        for (int i = 0; i < D->Exemples->count(); ++i)
            if (D->Exemples->item(i)->text().startsWith(Titre + QStringLiteral(" : ")))
                return D->Exemples->item(i);
        return nullptr;
    }
    // Entries that do not suit the species stay in the list but hidden, so count() would not tell
    // how many are offered.
    static QStringList ExemplesOfferts(TFFormule *D)
    {
        QStringList offerts;
        for (int i = 0; i < D->Exemples->count(); ++i)
            if (!D->Exemples->item(i)->isHidden())
                offerts << D->Exemples->item(i)->text();
        return offerts;
    }
};

// What the window shows under the field for a formula refused on the human sample.
struct CasRefus
{
    const char *Formule;
};

} // namespace

TEST_F(NouveauCaryotypeDApresUneFormule, UneFauteEstDiteEtMontreeOKNeVientQuAvecUneFormuleJuste)
{
    OuvreExemple(QStringLiteral("homo-sapiens-400"));
    // The human sample is the only one open here, so its karyotype is the first. The pointer is
    // borrowed from the window's data and serves both as the expected choice and as the reference
    // for building.
    const TCaryotype *humain = fenetre.Etat.Donnees.LesCaryotypes.front().get();
    ASSERT_TRUE(humain->CaryoEspece);

    // A slip with a correction, a fault of the count, a band the reference lacks, a change the bands refuse.
    const CasRefus refus[] = {{"47,XY+21"}, {"46,XY,+21"}, {"46,XY,del(5)(p99)"}, {"43,XX,-21,-21,-21"}};
    // Two of the refusals by their numbers: "46,XY,+21" announces 46 where 46 + 1 makes 47;
    // "43,XX,-21,-21,-21" counts rightly, 46 - 3 = 43, but a third chromosome 21 is taken where
    // there are only two.
    Dialogue([&](TFFormule *d) {
        EXPECT_EQ(d->EspeceChoisie(), humain);
        // Nothing is typed yet: an empty formula cannot be accepted.
        EXPECT_FALSE(d->BOk->isEnabled());
        for (const CasRefus &cas : refus) {
            SCOPED_TRACE(cas.Formule);
            Tape(d, QString::fromLatin1(cas.Formule));
            // The expected fault is worked out as a formula is processed: first the reading, then,
            // only if the text reads well, the building on the human karyotype. A formula that
            // cannot be read is never built.
            const iscn::AnalyseIscn a = iscn::AnalyseFormule(cas.Formule);
            const std::optional<iscn::ErreurIscn> faute =
                a.Valide() ? iscn::ConstruitCaryotype(a.Formule, *humain).Erreur : a.Erreur;
            ASSERT_TRUE(faute.has_value());
            const QString suggestion = SuggestionIscn(*faute);
            // The correction, when there is one, goes on a second line; without one, the message
            // stands alone with no trailing line break.
            EXPECT_EQ(d->Verdict->text(), suggestion.isEmpty()
                                              ? MessageIscn(*faute)
                                              : MessageIscn(*faute) + QLatin1Char('\n') + suggestion);
            EXPECT_TRUE(d->Verdict->styleSheet().contains(QStringLiteral("#b00000")));
            EXPECT_TRUE(d->Curseur->isVisible());
            EXPECT_TRUE(d->Curseur->styleSheet().contains(QStringLiteral("#b00000")));
            EXPECT_EQ(d->Curseur->text(), LigneCurseurIscn(cas.Formule, *faute));
            EXPECT_FALSE(d->BOk->isEnabled());
            // Enter does not take a refused formula.
            QTest::keyClick(d->Formule, Qt::Key_Return);
            EXPECT_TRUE(d->isVisible());
        }
        // Written out of order, it holds, and the window says how the notation orders it.
        Tape(d, QStringLiteral("48,XY,+21,+13"));
        // 46 + 2 = 48, so the count holds; only the order of the gains differs, and the verdict
        // gives them by rising chromosome number.
        EXPECT_EQ(d->Verdict->text(), QStringLiteral("Formule valide : 48,XY,+13,+21"));
        EXPECT_TRUE(d->Curseur->text().isEmpty());
        EXPECT_TRUE(d->BOk->isEnabled());
        QTest::mouseClick(d->BAnnuler, Qt::LeftButton);
    });
    // Only the sample's page: cancelling after a valid formula opens nothing.
    EXPECT_EQ(Support().NombreFeuilles(), 1);
}

TEST_F(NouveauCaryotypeDApresUneFormule, UneTrisomie21OuvreSaPageClasseeEnRangeesAvecSaFormule)
{
    OuvreExemple(QStringLiteral("homo-sapiens-400"));
    // Counted once the sample is open, so that later differences come from the formulas alone.
    const std::size_t objets = fenetre.Etat.Donnees.NombreObjets();
    const std::vector<TFeuilleCaryotype *> pages = Cree(QStringLiteral("47,XY,+21"));
    ASSERT_EQ(pages.size(), 1u);
    TFeuilleCaryotype *page = pages.front();
    EXPECT_EQ(Active(), page);
    EXPECT_EQ(Onglet(page), QStringLiteral("47,XY,+21"));
    EXPECT_EQ(page->Titre.toStdString(), page->Caryotype->Nom);
    EXPECT_TRUE(page->Titre.endsWith(QStringLiteral("47,XY,+21")));
    EXPECT_EQ(fenetre.windowTitle(), page->Titre);
    EXPECT_EQ(Chromosomes(page), 47);
    EXPECT_TRUE(page->SchemaCaryotype->Classes());
    EXPECT_TRUE(page->EnRangees());
    EXPECT_EQ(page->Formule().Texte, "47,XY,+21");
    bool ecrite = false;
    // Looks for a text of the picture equal to the whole formula; a longer caption containing it
    // would not do.
    for (const TexteEcrit &t : TextesDe(page->Image()))
        ecrite = ecrite || t.Texte == QStringLiteral("47,XY,+21");
    EXPECT_TRUE(ecrite) << "the formula under the karyotype";
    // Made during the session: quitting asks. No chromosome is new: nothing more is kept for the run.
    EXPECT_TRUE(page->Derivee);
    EXPECT_TRUE(fenetre.PagesDerivees());
    EXPECT_EQ(fenetre.Etat.Donnees.NombreObjets(), objets);

    // A translocation's two derivatives are new chromosomes, kept for the run.
    const std::vector<TFeuilleCaryotype *> philadelphie = Cree(QStringLiteral("46,XY,t(9;22)(q34;q11.2)"));
    ASSERT_EQ(philadelphie.size(), 1u);
    // Still 46: the two derivatives take the place of one normal 9 and one normal 22, and these
    // two are the objects added to the store.
    EXPECT_EQ(Chromosomes(philadelphie.front()), 46);
    EXPECT_EQ(fenetre.Etat.Donnees.NombreObjets(), objets + 2);
    EXPECT_EQ(philadelphie.front()->Formule().Texte, "46,XY,t(9;22)(q34;q11.2)");
}

TEST_F(NouveauCaryotypeDApresUneFormule, UneMosaiqueOuvreUnePageParLigne)
{
    OuvreExemple(QStringLiteral("homo-sapiens-400"));
    const std::vector<TFeuilleCaryotype *> pages = Cree(QStringLiteral("mos 45,X[6]/46,XX[14]"));
    ASSERT_EQ(pages.size(), 2u);
    // The number of cells in brackets belongs to the tab and the title; the formula drawn on the
    // page, checked below, leaves it out. The "mos" prefix appears in neither.
    EXPECT_EQ(Onglet(pages[0]), QStringLiteral("45,X[6]"));
    EXPECT_EQ(Onglet(pages[1]), QStringLiteral("46,XX[14]"));
    EXPECT_TRUE(pages[0]->Titre.endsWith(QStringLiteral("45,X[6]")));
    EXPECT_TRUE(pages[1]->Titre.endsWith(QStringLiteral("46,XX[14]")));
    EXPECT_EQ(Chromosomes(pages[0]), 45);
    EXPECT_EQ(Chromosomes(pages[1]), 46);
    EXPECT_EQ(pages[0]->Formule().Texte, "45,X");
    EXPECT_EQ(pages[1]->Formule().Texte, "46,XX");
    // The first line shown.
    EXPECT_EQ(Active(), pages[0]);
}

TEST_F(NouveauCaryotypeDApresUneFormule, UnExempleChoisiRemplitLaFormuleSeulsCeuxDeLEspeceSontOfferts)
{
    OuvreExemple(QStringLiteral("mus-musculus"));
    OuvreExemple(QStringLiteral("homo-sapiens-400"));
    Dialogue([&](TFFormule *d) {
        // The human species first, though opened last.
        ASSERT_EQ(d->Espece->count(), 2);
        EXPECT_TRUE(d->Espece->itemText(0).startsWith(QStringLiteral("Homo sapiens")));
        EXPECT_EQ(ExemplesOfferts(d).size(), 10);
        QListWidgetItem *cri = Exemple(d, QStringLiteral("Maladie du cri du chat"));
        ASSERT_NE(cri, nullptr);
        // An item view receives its mouse events through its viewport, and visualItemRect() is
        // given in the viewport's coordinates.
        QTest::mouseClick(d->Exemples->viewport(), Qt::LeftButton, {},
                          d->Exemples->visualItemRect(cri).center());
        EXPECT_EQ(d->Formule->text(), QStringLiteral("46,XY,del(5)(p15.2)"));
        EXPECT_EQ(d->Verdict->text(), QStringLiteral("Formule valide : 46,XY,del(5)(p15.2)"));
        EXPECT_TRUE(d->BOk->isEnabled());

        // On the mouse none of them holds (its chromosomes, its number): none is offered, and the formula
        // is judged against the mouse.
        ChoisitDansLaListe(d->Espece, 1);
        // The mouse is at index 1, since the human species is listed first. Changing the species
        // judges again without a key typed: OK goes off at once.
        EXPECT_TRUE(ExemplesOfferts(d).isEmpty());
        EXPECT_FALSE(d->BOk->isEnabled());
        // The mouse has 40 chromosomes, so one more 19 makes 41.
        Tape(d, QStringLiteral("41,XY,+19"));
        EXPECT_TRUE(d->BOk->isEnabled()) << d->Verdict->text().toStdString();
        d->reject();
    });
}

TEST_F(NouveauCaryotypeDApresUneFormule, LeDialogueTientEn1024Sur768EtReprendLaDerniereFormule)
{
    OuvreExemple(QStringLiteral("mus-musculus"));
    OuvreExemple(QStringLiteral("homo-sapiens-400"));
    Dialogue([&](TFFormule *d) {
        // Its whole content shows within a 1024 × 768 screen, with room for the window's frame.
        EXPECT_LE(d->width(), 1000);
        EXPECT_LE(d->height(), 700);
        // The current size could fit with the content squeezed; the layout's own minimum has to
        // fit as well.
        EXPECT_LE(d->minimumSizeHint().width(), 1000);
        EXPECT_LE(d->minimumSizeHint().height(), 700);
        // The casts give the braced list a single element type, which the loop needs to deduce it.
        for (QWidget *w : {static_cast<QWidget *>(d->Espece), static_cast<QWidget *>(d->Formule),
                           static_cast<QWidget *>(d->Exemples), static_cast<QWidget *>(d->BOk),
                           static_cast<QWidget *>(d->BAnnuler)}) {
            EXPECT_TRUE(w->isVisible());
            // mapTo() brings the widget's corner into the dialog's coordinates, whatever
            // containers lie between them.
            EXPECT_TRUE(d->rect().contains(QRect(w->mapTo(d, QPoint(0, 0)), w->size())))
                << w->objectName().toStdString();
        }
        // Every example shows whole, without scrolling.
        for (int i = 0; i < d->Exemples->count(); ++i) {
            const QRect ligne = d->Exemples->visualItemRect(d->Exemples->item(i));
            // The width of the text itself is measured, as the row's rectangle alone would not
            // show whether the text is cut.
            const int largeur = d->Exemples->fontMetrics().horizontalAdvance(d->Exemples->item(i)->text());
            EXPECT_TRUE(d->Exemples->viewport()->rect().contains(
                QRect(ligne.topLeft(), QSize(largeur, ligne.height()))))
                << d->Exemples->item(i)->text().toStdString();
        }
        ChoisitDansLaListe(d->Espece, 1);
        // 40 - 1 = 39, with a single X: valid on the mouse, so OK must be enabled as soon as the
        // dialog opens again.
        Tape(d, QStringLiteral("39,X"));
        d->reject();
    });
    // Cancelled, the species and the formula are offered again.
    Dialogue([&](TFFormule *d) {
        EXPECT_EQ(d->Espece->currentIndex(), 1);
        EXPECT_EQ(d->Formule->text(), QStringLiteral("39,X"));
        EXPECT_TRUE(d->BOk->isEnabled());
        d->reject();
    });
}

TEST_F(NouveauCaryotypeDApresUneFormule, SansEspeceOuverteLEntreeProposeLExempleHumain)
{
    // Declined: nothing opens.
    {
        // The inner block ends this handler before the sequence of dialogs below is prepared.
        const SurProchainModal<TFMessage> reponse([](TFMessage *m) {
            EXPECT_TRUE(m->MonMessage->text().contains(QStringLiteral("homo-sapiens-400")));
            QTest::mouseClick(m->BNon, Qt::LeftButton);
        });
        ChoisitDansLeMenu(fenetre, QStringLiteral("Fichier"), Entree);
    }
    EXPECT_EQ(Support().NombreFeuilles(), 0);

    // Accepted: the human sample opens, then the dialog on it.
    Dialogues dialogues;
    // The steps are queued in the order the dialogs appear, the question and then the formula
    // dialog, and started before the menu entry that sets them off. A missing dialog shows as
    // Fini() being false.
    dialogues.Puis<TFMessage>([](TFMessage *m) { QTest::mouseClick(m->BOui, Qt::LeftButton); });
    QString espece;
    dialogues.Puis<TFFormule>([&](TFFormule *d) {
        // Copied while the dialog is up, to be checked once it has closed.
        espece = d->Espece->currentText();
        d->reject();
    });
    dialogues.Demarre();
    ChoisitDansLeMenu(fenetre, QStringLiteral("Fichier"), Entree);
    dialogues.Attend();
    EXPECT_TRUE(dialogues.Fini());
    EXPECT_EQ(Support().NombreFeuilles(), 1);
    EXPECT_TRUE(espece.startsWith(QStringLiteral("Homo sapiens")));
}

TEST_F(NouveauCaryotypeDApresUneFormule, LaPageSImprimeEtSEnregistreEtSeRelitAvecSesChromosomesEtSaFormule)
{
    OuvreExemple(QStringLiteral("homo-sapiens-400"));
    const std::vector<TFeuilleCaryotype *> pages = Cree(QStringLiteral("46,XY,t(9;22)(q34;q11.2)"));
    ASSERT_EQ(pages.size(), 1u);
    TFeuilleCaryotype *page = pages.front();

    {
        const SurProchainModal<TFgestimp> reponse([](TFgestimp *d) { d->reject(); });
        ChoisitDansLeMenu(fenetre, QStringLiteral("Fichier"), QStringLiteral("Imprimer"));
    }
    ASSERT_NE(fenetre.DialogueImpression(), nullptr);
    // The print dialog was cancelled, yet it still holds the picture it was given, which must be
    // the page's own.
    EXPECT_EQ(fenetre.DialogueImpression()->MonBitmap(), page->BitmapCopie32()->Image());

    // The folder and both files are deleted when this object is destroyed, so it has to outlive
    // the reading back.
    QTemporaryDir dossier;
    const QString image = dossier.filePath(QStringLiteral("philadelphie.png"));
    {
        Dialogues dialogues;
        dialogues.Puis<QFileDialog>([&](QFileDialog *d) { TapeEtValide(d, image); });
        dialogues.Demarre();
        ChoisitDansLeMenu(fenetre, QStringLiteral("Fichier"), QStringLiteral("Enregistrer l'image sous..."));
        dialogues.Attend();
    }
    // Both sides are brought to one format, because QImage's equality also depends on the format
    // and a PNG need not load in that of the page's bitmap.
    EXPECT_EQ(QImage(image).convertToFormat(QImage::Format_RGB32),
              page->BitmapCopie32()->Image().convertToFormat(QImage::Format_RGB32));

    // « Enregistrer le caryotype », then the file opened: the same chromosomes, band for band, and formula.
    const QString document = dossier.filePath(QStringLiteral("philadelphie.XKyx"));
    {
        Dialogues dialogues;
        dialogues.Puis<QFileDialog>([&](QFileDialog *d) { TapeEtValide(d, document); });
        dialogues.Demarre();
        fenetre.MEnrCaryo->trigger();
        dialogues.Attend();
    }
    fenetre.OuvreDocument(document);
    TFeuilleCaryotype *relue = Active();
    // Had the document not opened, the original page would still be active and would be compared
    // with itself.
    ASSERT_NE(relue, page);
    ASSERT_NE(relue->Caryotype, nullptr);
    EXPECT_EQ(FormuleDuCaryotype(*relue->Caryotype), "46,XY,t(9;22)(q34;q11.2)");
    EXPECT_EQ(relue->Caryotype->FormuleChrom, page->Caryotype->FormuleChrom);
    const auto &avant = page->Caryotype->ListeChromosomes;
    const auto &apres = relue->Caryotype->ListeChromosomes;
    // The sizes must agree before the loop indexes both lists together; the same holds for the
    // bands of each arm below.
    ASSERT_EQ(apres.size(), avant.size());
    for (std::size_t i = 0; i < avant.size(); ++i) {
        SCOPED_TRACE(avant[i]->Nom);
        EXPECT_EQ(apres[i]->Nom, avant[i]->Nom);
        EXPECT_EQ(apres[i]->Anomalie, avant[i]->Anomalie);
        // Only the first structure is compared, so there must be no other.
        ASSERT_EQ(apres[i]->NombreStructures(), 1);
        const auto &bandesAvant = avant[i]->ListeStructures.front()->ListeBandes;
        const auto &bandesApres = apres[i]->ListeStructures.front()->ListeBandes;
        for (TBrasChrom bras : TousLesBras) {
            ASSERT_EQ(bandesApres[bras].size(), bandesAvant[bras].size());
            for (std::size_t b = 0; b < bandesAvant[bras].size(); ++b)
                EXPECT_EQ(bandesApres[bras][b].Libelle, bandesAvant[bras][b].Libelle);
        }
    }
}
