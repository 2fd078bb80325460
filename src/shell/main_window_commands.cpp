// The commands of the main window's menus and tool buttons.
#include "biology/karyotype.h"
#include "biology/naming.h"
#include "drawing/bitmap32.h"
#include "drawing/clipboard.h"
#include "drawing/karyotype_ideogram.h"
#include "drawing/karyotype_maps.h"
#include "drawing/picture_files.h"
#include "files/document/document_reader.h"
#include "files/saving/document_saving.h"
#include "printing/pdf_names.h"
#include "printing/print_dialog.h"
#include "sheets/feuille_carte_geo.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/feuille_dessin.h"
#include "sheets/scroll_support.h"
#include "sheets/sheet_opener.h"
#include "shell/form_message.h"
#include "shell/geographic_commands.h"
#include "shell/main_window.h"
#include "shell/open_dialog.h"
#include "shell/table_opening.h"

#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace caryo {

namespace {

const QString FiltreDocuments = QStringLiteral("Fichier .XKyx (*.XKyx);;Tous (*)");

// A cancelled dialog gives an empty string, so both saving commands test the name before writing
// anything.
QString ChoisitEnregistrement(QWidget *parent)
{
    return QFileDialog::getSaveFileName(parent, QString(), QString(), FiltreDocuments);
}

} // namespace

void TFPrinc::MOuvrirClick()
{
    const QString nom = ChoisitFichierAOuvrir(this, Etat);
    if (!nom.isEmpty())
        OuvreDocument(nom);
}

// Tables are tried first, and when OuvreTable takes the file nothing below runs. Otherwise the
// reader fills Etat.Donnees and works on the sheets through the opener. The individuals are placed
// last, once the data is complete and the window has followed the new active sheet.
void TFPrinc::OuvreDocument(const QString &NomFichier)
{
    // A band, map or occurrence file opens as its import opens it.
    if (OuvreTable(*this, NomFichier))
        return;
    OuvreurFeuillesSupport ouvreur(*Etat.MonScrollSupport);
    try {
        OuvreFichierKyx(NomFichier.toStdString(), Etat.Donnees, &ouvreur);
    } catch (...) {
        // What was read before the error stays, with its sheets: the window follows them.
        FeuilleChange();
        // The error goes on to the caller, so the steps below are skipped after a partial read.
        throw;
    }
    MFermerP->setVisible(true);
    FeuilleChange();
    PlaceIndividusLocalises(Etat);
}

namespace {

// The karyotype of the active sheet's drawing, when it shows one.
TCaryotype *CaryotypeDeLaFeuille(const TScrollFeuille *feuille)
{
    if (!feuille || !feuille->ObjetRep)
        return nullptr;
    // The choice rests on the class of the drawing, not of the sheet. The karyotype stays owned
    // elsewhere and may be null, so callers test the result.
    if (auto *schema = dynamic_cast<TSchCaryotype *>(feuille->ObjetRep))
        return schema->Caryotype;
    if (auto *cartes = dynamic_cast<TCarteCaryotype *>(feuille->ObjetRep))
        return cartes->Caryotype;
    return nullptr;
}

} // namespace

void TFPrinc::MEnrCaryoClick()
{
    // Looked up before the dialog opens, so that no name is asked for when the active sheet has no
    // karyotype to save.
    TCaryotype *caryotype = CaryotypeDeLaFeuille(Etat.MonScrollSupport->LaFeuilleActive());
    if (!caryotype)
        return;
    const QString nom = ChoisitEnregistrement(this);
    if (!nom.isEmpty())
        EnregistreCaryotype(*caryotype, nom.toStdString());
}

// Unlike MEnrCaryoClick, this works on the document data in Etat.Donnees, whatever sheet is
// active, even none.
void TFPrinc::MEnrIndivClick()
{
    const QString nom = ChoisitEnregistrement(this);
    if (!nom.isEmpty())
        EnregistreIndividus(Etat.Donnees, nom.toStdString());
}

void TFPrinc::MEnregistrerImageClick()
{
    if (!Etat.MonScrollSupport->LaFeuilleActive())
        return;
    QFileDialog dialogue(this, QStringLiteral("Enregistrer l'image sous"));
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    // The text before the first space is read back as the type, so a label must keep the form "png
    // (*.png)", which gives "png". A label beginning with another word would change what
    // FormatDuType receives.
    dialogue.setNameFilters({QStringLiteral("jpeg (*.jpg)"), QStringLiteral("png (*.png)"),
                             QStringLiteral("svg (*.svg)"), QStringLiteral("pdf (*.pdf)")});
    // Matches the first filter, the one selected when the dialog opens: filterSelected comes only
    // when the user picks another, so the suffix needs this starting value.
    dialogue.setDefaultSuffix(QStringLiteral("jpg"));
    // The type is the filter's first word; its format's extension completes a name typed without one.
    const auto type = [](const QString &filtre) { return filtre.section(QLatin1Char(' '), 0, 0); };
    connect(&dialogue, &QFileDialog::filterSelected, &dialogue, [&dialogue, type](const QString &filtre) {
        dialogue.setDefaultSuffix(ExtensionDe(FormatDuType(type(filtre))));
    });
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return;
    EnregistreImage(dialogue.selectedFiles().first(), type(dialogue.selectedNameFilter()));
}

// Returns false only when no sheet is active; a failed write throws with the message EcritImage
// left in erreur. A caller therefore has to handle both outcomes.
bool TFPrinc::EnregistreImage(const QString &NomFichier, const QString &Type)
{
    TScrollFeuille *feuille = Etat.MonScrollSupport->LaFeuilleActive();
    if (!feuille)
        return false;
    // A known extension typed by the user decides the format, so that the file is what its name says; the
    // chosen type decides for a name without one.
    const FormatImage format = FormatDuNom(NomFichier).value_or(FormatDuType(Type));
    QString erreur;
    if (!EcritImage(feuille->Image(), NomFichier, format, 1, feuille->Titre, &erreur))
        throw std::runtime_error(erreur.toStdString());
    return true;
}

void TFPrinc::MCopierClick()
{
    TScrollFeuille *feuille = Etat.MonScrollSupport->LaFeuilleActive();
    if (!feuille)
        return;
    CopieImage(feuille->Image(), feuille->Titre);
}

void TFPrinc::FusionPage(int I)
{
    TScrollSupport *support = Etat.MonScrollSupport;
    auto *active = dynamic_cast<TFeuilleCaryotype *>(support->LaFeuilleActive());
    auto *autre = dynamic_cast<TFeuilleCaryotype *>(support->Feuille(I));
    if (!active || !autre || !active->Caryotype || !autre->Caryotype)
        return;
    TFeuilleCaryotype *fusion =
        active->NouvelleFeuille(active->Caryotype->FusionCaryotypes(*autre->Caryotype));
    // The other page's chromosomes too may live only as long as what it keeps.
    if (fusion)
        for (const auto &g : autre->Gardes())
            fusion->Garde(g);
}

void TFPrinc::MFermerPClick()
{
    if (!Etat.MonScrollSupport->LaFeuilleActive())
        return;
    TFMessage dialogue(this);
    dialogue.setWindowTitle(QStringLiteral("Attention !"));
    dialogue.MonMessage->setText(QStringLiteral("Supprimer la page affichée (et perdre ses informations)"));
    dialogue.Ajuster();
    if (dialogue.exec() == QDialog::Accepted)
        FermerP();
}

// Closes the active sheet without asking; the confirmation belongs to MFermerPClick. Etat's direct
// pointers to the sheet are cleared before it is removed, because BCompClick and BDessinClick hand
// them to Affiche after a mere null test.
void TFPrinc::FermerP()
{
    TScrollSupport *support = Etat.MonScrollSupport;
    TScrollFeuille *active = support->LaFeuilleActive();
    if (!active)
        return;
    if (active == Etat.LaFeuilleDessin)
        Etat.LaFeuilleDessin = nullptr;
    if (active == Etat.LaFeuilleComp)
        Etat.LaFeuilleComp = nullptr;
    if (active == Etat.LaCarteGeo)
        Etat.LaCarteGeo = nullptr;
    support->RetireFeuille(active);
    // Read again after the removal: the support has chosen another active sheet, or has none left
    // and this becomes null.
    Etat.MaScrollFeuille = support->LaFeuilleActive();
    if (TScrollFeuille *voisine = Etat.MaScrollFeuille) {
        voisine->Cadre(true);
        // Framing cleared its background: a sheet painted there shows its picture again.
        if (voisine->PeintSurLeFond())
            voisine->Afficher();
    }
    MFermerP->setVisible(support->NombreFeuilles() > 0);
    FeuilleChange();
}

// Shows the remembered comparison sheet if there is one, otherwise the next sheet marked
// Comparaison, wrapping round. With five sheets and number 2 active, it tries 3, 4, then 0, 1.
// With no active sheet depart is -1: the first loop covers them all and the second does not run.
// Numero has to equal the sheet's position in the support.
void TFPrinc::BCompClick()
{
    TScrollSupport *support = Etat.MonScrollSupport;
    if (Etat.LaFeuilleComp) {
        support->Affiche(Etat.LaFeuilleComp);
        return;
    }
    TScrollFeuille *active = support->LaFeuilleActive();
    const int depart = active ? active->Numero : -1;
    for (int i = depart + 1; i < support->NombreFeuilles(); ++i)
        if (support->Feuille(i)->Comparaison) {
            support->Affiche(support->Feuille(i));
            return;
        }
    for (int i = 0; i < depart; ++i)
        if (support->Feuille(i)->Comparaison) {
            support->Affiche(support->Feuille(i));
            return;
        }
}

void TFPrinc::BDessinClick()
{
    if (!Etat.LaFeuilleDessin)
        return;
    Etat.MonScrollSupport->Affiche(Etat.LaFeuilleDessin);
    PlaceBoutons();
}

// Each click reverses the classified state, on a karyotype sheet currently shown as a schema only.
// ConserverChromosomesXY is set in both directions, and the flags are changed before Afficher so
// that the redraw uses them.
void TFPrinc::BClasserClick()
{
    auto *feuille = dynamic_cast<TFeuilleCaryotype *>(Etat.MonScrollSupport->LaFeuilleActive());
    if (!feuille || feuille->TypeRep() != rcSchema || !feuille->SchemaCaryotype)
        return;
    feuille->SchemaCaryotype->SetClasses(!feuille->SchemaCaryotype->Classes());
    feuille->SchemaCaryotype->ConserverChromosomesXY = true;
    feuille->Afficher();
}

namespace {

// Triggers the sheet's own menu action, so that button and menu run the same code. A hidden entry
// counts as not offered and is left alone.
void DeclencheEntree(TScrollFeuille *feuille, int Tag)
{
    auto *caryo = dynamic_cast<TFeuilleCaryotype *>(feuille);
    if (!caryo)
        return;
    QAction *entree = caryo->EntreeCaryotype(Tag);
    if (entree && entree->isVisible())
        entree->trigger();
}

} // namespace

// The buttons are placed after the entry has run, since it may have changed the active page. Tag
// must be one that EntreeCaryotype knows: the four buttons below pass 0 to 3.
void TFPrinc::DeriveParBouton(int Tag)
{
    DeclencheEntree(Etat.MonScrollSupport->LaFeuilleActive(), Tag);
    PlaceBoutons();
}

void TFPrinc::BfemelleClick()
{
    DeriveParBouton(2);
}

void TFPrinc::BmaleClick()
{
    DeriveParBouton(1);
}

void TFPrinc::BIndividuClick()
{
    DeriveParBouton(3);
}

void TFPrinc::BgametesClick()
{
    DeriveParBouton(0);
}

void TFPrinc::BfusionnerClick()
{
    // The point is in ScrollBoxMenu's coordinates, which holds while the button is its direct
    // child. A button at (4, 100), 40 wide, opens the menu at (46, 70): 2 pixels to its right and
    // 30 above its top.
    const QPoint point(Bfusionner->x() + Bfusionner->width() + 2, Bfusionner->y() - 30);
    PopupMFusionner->popup(ScrollBoxMenu->mapToGlobal(point));
}

void TFPrinc::BCadrerClick()
{
    if (TScrollFeuille *feuille = Etat.MonScrollSupport->LaFeuilleActive())
        feuille->Cadre(false);
}

} // namespace caryo

namespace caryo {

void TFPrinc::MOuvrirSchemaClick()
{
    const QString nom = ChoisitFichierAOuvrir(this, Etat);
    if (!nom.isEmpty())
        ImporteSchema(nom);
}

// The sheet is created first because loading fills it, and the title comes after loading because
// it is made from the loaded sheet. FeuilleChange is last, so the window sees the finished sheet.
void TFPrinc::ImporteSchema(const QString &nom)
{
    TFeuilleCaryotype *feuille = Etat.MonScrollSupport->NvFSchemaCaryo();
    Etat.MaScrollFeuille = feuille;
    feuille->ChargeSchema(nom);
    feuille->Titre = TitreBandesImportees(*feuille);
    FeuilleChange();
}

void TFPrinc::MOuvrirCarteClick()
{
    const QString nom = ChoisitFichierAOuvrir(this, Etat);
    if (!nom.isEmpty())
        ImporteCarte(nom);
}

void TFPrinc::ImporteCarte(const QString &nom)
{
    TFeuilleCaryotype *feuille = Etat.MonScrollSupport->NvFCarteCaryo();
    Etat.MaScrollFeuille = feuille;
    feuille->ChargeCarte(nom);
    feuille->Titre = TitreCartesImportees(*feuille);
    FeuilleChange();
}

// The dialog has the window as parent and is also held by fgestimp_. The member is destroyed
// before the QMainWindow base deletes its children, so the dialog is freed once.
TFgestimp &TFPrinc::AssureDialogueImpression()
{
    if (!fgestimp_)
        fgestimp_ = std::make_unique<TFgestimp>(this);
    return *fgestimp_;
}

void TFPrinc::MImprimerClick()
{
    TScrollFeuille *feuille = Etat.MonScrollSupport->LaFeuilleActive();
    if (!feuille)
        return;
    // The local pointer keeps the bitmap alive until Imprime returns.
    const std::unique_ptr<TBitmap32> image = feuille->BitmapCopie32();
    AssureDialogueImpression().Imprime(image->Image(), NomPdfDuTitre(feuille->Titre));
}

// Acts only on a karyotype sheet that carries an exercise. When BitmapCorrection gives null,
// nothing is printed and the print dialog is not even created.
void TFPrinc::MImprimerCorrectionClick()
{
    auto *feuille = dynamic_cast<TFeuilleCaryotype *>(Etat.MonScrollSupport->LaFeuilleActive());
    if (!feuille || !feuille->Exercice())
        return;
    // The answer key gets a name of its own, so that it never replaces the worksheet's file.
    if (const std::unique_ptr<TBitmap32> image = feuille->BitmapCorrection())
        AssureDialogueImpression().Imprime(image->Image(), NomPdfCorrection(NomPdfDuTitre(feuille->Titre)));
}

} // namespace caryo
