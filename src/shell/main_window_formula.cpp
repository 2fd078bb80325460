// « Nouveau caryotype d'après une formule… »: the dialog, and the pages of the karyotypes a formula gives.
#include "biology/chromosome.h"
#include "biology/iscn/iscn_karyotype.h"
#include "biology/karyogram_groups.h"
#include "biology/karyotype.h"
#include "drawing/karyotype_ideogram.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/iscn_messages.h"
#include "sheets/scroll_support.h"
#include "shell/form_message.h"
#include "shell/formula_dialog.h"
#include "shell/main_window.h"
#include "shell/sample_documents.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <stdexcept>

namespace caryo {

namespace {

// The human sample at 400 bands, the level of a course, else another human one; empty when none is found.
QString ExempleHumain()
{
    const QStringList documents = DocumentsExemples();
    for (const QString &debut : {QStringLiteral("homo-sapiens-400."), QStringLiteral("homo-sapiens")})
        for (const QString &document : documents)
            if (QFileInfo(document).fileName().startsWith(debut))
                return document;
    return {};
}

bool EspeceHumaine(const TCaryotype &Espece)
{
    std::vector<std::string> noms;
    for (const TChromosome *c : Espece.ListeChromosomes)
        if (c)
            noms.push_back(c->Nom);
    return EstCaryotypeHumain(Espece.Espece, noms);
}

} // namespace

void TFPrinc::MNouveauCaryotypeClick()
{
    std::vector<const TCaryotype *> especes = EspecesAFormule(Etat);
    if (especes.empty()) {
        // Rather than an empty dialog, the way to a species to write on.
        const QString exemple = ExempleHumain();
        if (exemple.isEmpty()) {
            QMessageBox::information(this, tr("Nouveau caryotype d'après une formule"),
                                     tr("Une formule s'écrit sur le caryotype d'une espèce à bandes : ouvrez "
                                        "d'abord un document d'espèce (Fichier > Ouvrir)."));
            return;
        }
        TFMessage question(this);
        question.setWindowTitle(tr("Nouveau caryotype d'après une formule"));
        question.MonMessage->setText(tr("Aucun caryotype d'espèce à bandes n'est ouvert. Ouvrir l'exemple "
                                        "humain %1 ?")
                                         .arg(QFileInfo(exemple).completeBaseName()));
        question.Ajuster();
        if (question.exec() != QDialog::Accepted)
            return;
        OuvreDocument(exemple);
        especes = EspecesAFormule(Etat);
        if (especes.empty())
            return;
    }
    TFFormule dialogue(especes, this);
    dialogue.Reprend(derniereEspece_, derniereFormule_);
    const int reponse = dialogue.exec();
    // Remembered even when cancelled: a formula being corrected is offered again.
    derniereEspece_ = dialogue.EspeceChoisie();
    derniereFormule_ = dialogue.Formule->text();
    if (reponse != QDialog::Accepted || !dialogue.FormuleValide() || !dialogue.EspeceChoisie())
        return;
    OuvreCaryotypesDeFormule(*dialogue.EspeceChoisie(), dialogue.FormuleNormalisee());
}

std::vector<TFeuilleCaryotype *> TFPrinc::OuvreCaryotypesDeFormule(const TCaryotype &Espece,
                                                                   const std::string &Formule)
{
    iscn::CaryotypesFormule resultat = iscn::CaryotypesDeFormule(Formule, Espece);
    if (!resultat.Valide())
        throw std::runtime_error(MessageIscn(*resultat.Erreur).toStdString());
    const bool humain = EspeceHumaine(Espece);
    TScrollSupport *support = Etat.MonScrollSupport;
    std::vector<TFeuilleCaryotype *> pages;
    for (iscn::LigneDeFormule &ligne : resultat.Lignes) {
        // The pages own their karyotypes; the new chromosomes may be dragged to other pages: they stay.
        for (std::unique_ptr<TChromosome> &chromosome : ligne.Chromosomes)
            Etat.Donnees.Conserve(std::move(chromosome));
        TFeuilleCaryotype *page = support->NvFSchemaCaryo();
        page->PrendCaryotype(std::move(ligne.Caryotype));
        // Shown as "Classer" shows a karyotype: in pairs, and in the groups of the karyogram.
        page->SchemaCaryotype->SetClasses(true);
        page->SchemaCaryotype->ConserverChromosomesXY = true;
        if (humain)
            page->MRangees->setChecked(true);
        page->AjusteMenus();
        page->Afficher();
        // The whole karyotype at once, its formula and what makes it abnormal in view.
        page->AjusteALaFenetre();
        pages.push_back(page);
    }
    if (!pages.empty())
        support->Affiche(pages.front());
    MFermerP->setVisible(support->NombreFeuilles() > 0);
    FeuilleChange();
    return pages;
}

} // namespace caryo
