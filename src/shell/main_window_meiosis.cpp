// The « Gamètes » menu: a meiosis with its dialog, a carrier's segregation, each on a page of its own, and
// the gametes of such pages let go on another page's gamete.
#include "biology/karyotype.h"
#include "drawing/meiosis_groups.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/feuille_meiose.h"
#include "sheets/layered_image_widget.h"
#include "sheets/scroll_support.h"
#include "shell/main_window.h"
#include "shell/meiosis_dialog.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace caryo {

namespace {

// An engine refusal becomes a sentence for the user. A code without a case falls through to an
// empty string, and OuvreMeiose and OuvreSegregation then stay silent, since they report only a
// message that is not empty.
QString MessageMeiose(const ErreurMeiose &Erreur)
{
    switch (Erreur.Code) {
    case CodeMeiose::PasDiploide:
        return TFPrinc::tr("La méiose demande le caryotype d'un individu diploïde.");
    case CodeMeiose::PaireAbsente:
        // The pair's name is the first argument of the error; the list is tested first because
        // front() on an empty vector is undefined.
        return TFPrinc::tr("Ce caryotype n'a pas de paire %1.")
            .arg(QString::fromStdString(Erreur.Arguments.empty() ? std::string() : Erreur.Arguments.front()));
    case CodeMeiose::SansTranslocation:
        return TFPrinc::tr("Ce caryotype ne porte pas de translocation équilibrée.");
    }
    return {};
}

// The options of a meiosis in words, for its page. Every variant ends with the seed, so the same
// draw can be asked for again: pair 21, meiosis I, seed 4821 and no crossing-over give «
// non-disjonction de la paire 21 en méiose I, graine 4821 ».
QString PrecisionMeiose(const OptionsMeiose &o)
{
    const QString paire = QString::fromStdString(o.Paire);
    if (o.CrossingOver) {
        switch (o.Division) {
        case DivisionFautive::MeioseI:
            return TFPrinc::tr("non-disjonction de la paire %1 en méiose I, avec enjambements, graine %2")
                .arg(paire)
                .arg(o.Graine);
        case DivisionFautive::MeioseII:
            return TFPrinc::tr("non-disjonction de la paire %1 en méiose II, avec enjambements, graine %2")
                .arg(paire)
                .arg(o.Graine);
        case DivisionFautive::Aucune:
            return TFPrinc::tr("avec enjambements, graine %1").arg(o.Graine);
        }
    }
    switch (o.Division) {
    case DivisionFautive::MeioseI:
        return TFPrinc::tr("non-disjonction de la paire %1 en méiose I, graine %2").arg(paire).arg(o.Graine);
    case DivisionFautive::MeioseII:
        return TFPrinc::tr("non-disjonction de la paire %1 en méiose II, graine %2").arg(paire).arg(o.Graine);
    case DivisionFautive::Aucune:
        break;
    }
    return TFPrinc::tr("graine %1").arg(o.Graine);
}

// The karyotype page that offers gametes, as Bgametes is offered.
TFeuilleCaryotype *PageAGametes(TScrollFeuille *Feuille)
{
    // A null page is accepted: dynamic_cast then gives null, and so does this function.
    auto *caryo = dynamic_cast<TFeuilleCaryotype *>(Feuille);
    if (!caryo || caryo->TypeRep() != rcSchema || !caryo->Caryotype)
        return nullptr;
    const TCaryotype &k = *caryo->Caryotype;
    // The same condition shows Bgametes in AjusterBoutons, so a change to one must be made in the
    // other. A species karyotype passes without Diploide() being asked of it.
    return k.EspeceDiploide && (k.CaryoEspece || k.Diploide()) && !k.Comparaison ? caryo : nullptr;
}

} // namespace

// Must run before the first FeuilleChange: RetireMenusFeuille and AjusteMenuGametes use MGametes
// without testing it.
void TFPrinc::ConstruitMenuGametes()
{
    MGametes = new QMenu(tr("Gamètes"), this);
    MMeiose = MGametes->addAction(tr("Méiose…"));
    connect(MMeiose, &QAction::triggered, this, [this] { Protege([this] { MMeioseClick(); }); });
    MSegregation = MGametes->addAction(tr("Ségrégation…"));
    connect(MSegregation, &QAction::triggered, this, [this] { Protege([this] { MSegregationClick(); }); });
    // The button's plain click still derives the gametes; its arrow drops the menu down.
    Bgametes->setMenu(MGametes);
    Bgametes->setPopupMode(QToolButton::MenuButtonPopup);
}

void TFPrinc::AjusteMenuGametes()
{
    const bool feuilles = Etat.MonScrollSupport && Etat.MonScrollSupport->NombreFeuilles() > 0;
    TFeuilleCaryotype *caryo = feuilles ? PageAGametes(Etat.MaScrollFeuille) : nullptr;
    // Taken out at every change of page and put back last, after the page's own menus, where it applies.
    menuBar()->removeAction(MGametes->menuAction());
    if (caryo)
        menuBar()->addMenu(MGametes);
    // The entries are disabled as well as the menu being taken out of the bar, because Bgametes
    // drops down the same menu. In the test below, a null page or a species karyotype stops the
    // evaluation before the engine is run.
    MMeiose->setEnabled(caryo != nullptr);
    // Offered exactly when the engine would not refuse: a balanced translocation is there.
    MSegregation->setEnabled(caryo && !caryo->Caryotype->CaryoEspece &&
                             Segregation(*caryo->Caryotype).Valide());
}

void TFPrinc::MMeioseClick()
{
    TFeuilleCaryotype *caryo = PageAGametes(Etat.MaScrollFeuille);
    if (!caryo)
        return;
    const TCaryotype &k = *caryo->Caryotype;
    // Both lists are filled in step, so one index serves both: when only a female can be derived,
    // she is entry 0 in each. individus holds bare pointers to what derives owns, so derives has
    // to live as long as the dialog.
    std::vector<std::unique_ptr<TCaryotype>> derives;
    std::vector<TFMeiose::Individu> individus;
    if (k.CaryoEspece) {
        // A species page lists both sexes' chromosomes: a male or a female is derived first.
        std::unique_ptr<TCaryotype> male = k.CaryoMale(), femelle = k.CaryoFemelle();
        // The bare pointer is taken before the move, which leaves male null but does not change
        // the address of the karyotype.
        if (male) {
            individus.push_back({tr("mâle"), male.get()});
            derives.push_back(std::move(male));
        }
        if (femelle) {
            individus.push_back({tr("femelle"), femelle.get()});
            derives.push_back(std::move(femelle));
        }
    } else {
        // An individual's page offers its own karyotype; derives stays empty in this case and is
        // not consulted below.
        individus.push_back({QString::fromStdString(k.Nom), &k});
    }
    if (individus.empty())
        return;
    TFMeiose dialogue(this, individus);
    if (dialogue.exec() != QDialog::Accepted)
        return;
    // IndividuChoisi gives -1 only for an empty list, which was turned away above, so the cast
    // cannot wrap round.
    const auto choisi = static_cast<std::size_t>(dialogue.IndividuChoisi());
    // The new page needs a parent of its own: a derived individual is handed over, while the
    // karyotype of an open page is copied, so that page keeps its own.
    std::unique_ptr<TCaryotype> parent = k.CaryoEspece ? std::move(derives.at(choisi)) : CopieCaryotype(k);
    OuvreMeiose(std::move(parent), dialogue.Options(), caryo->Gardes());
}

// There is no dialog here because a segregation takes no options. A species karyotype is refused,
// as it is when AjusteMenuGametes enables the entry.
void TFPrinc::MSegregationClick()
{
    TFeuilleCaryotype *caryo = PageAGametes(Etat.MaScrollFeuille);
    if (!caryo || caryo->Caryotype->CaryoEspece)
        return;
    OuvreSegregation(CopieCaryotype(*caryo->Caryotype), caryo->Gardes());
}

namespace {

// The engine's result on the parent, kept with what the parent's page kept alive; null when the engine
// refused (its message then said).
template <typename Moteur>
std::shared_ptr<MeioseDeLaPage> Calcule(std::unique_ptr<TCaryotype> Parent,
                                        const std::vector<std::shared_ptr<const void>> &Gardes, Moteur Calcul,
                                        QString &Erreur)
{
    // Without a parent Erreur is left untouched, so the callers return null without a message.
    if (!Parent)
        return nullptr;
    auto donnees = std::make_shared<MeioseDeLaPage>();
    donnees->Gardes = Gardes;
    donnees->Parent = std::move(Parent);
    // The engine runs on the stored parent; the parameter is null since the move above.
    donnees->Resultat = Calcul(*donnees->Parent);
    if (!donnees->Resultat.Valide()) {
        Erreur = MessageMeiose(*donnees->Resultat.Erreur);
        return nullptr;
    }
    return donnees;
}

} // namespace

// Common end of both commands. The title is set and the page made active before FeuilleChange,
// which reads the active page and copies its title to the window and the information panel.
TFeuilleMeiose *TFPrinc::MontreMeiose(std::shared_ptr<MeioseDeLaPage> Donnees, const QString &Titre,
                                      const QString &Precision, bool Segregation)
{
    TFeuilleMeiose *feuille = Etat.MonScrollSupport->NvFMeiose();
    feuille->Titre = Titre;
    feuille->Montre(std::move(Donnees), Precision, Segregation);
    Etat.MonScrollSupport->SetLaFeuilleActive(feuille);
    FeuilleChange();
    return feuille;
}

// Returns null when the engine refuses, after showing its reason. The lambda may hold Options by
// reference because Calcule calls it before returning.
TFeuilleMeiose *TFPrinc::OuvreMeiose(std::unique_ptr<TCaryotype> Parent, const OptionsMeiose &Options,
                                     const std::vector<std::shared_ptr<const void>> &Gardes)
{
    QString erreur;
    auto donnees = Calcule(
        std::move(Parent), Gardes, [&Options](const TCaryotype &P) { return Meiose(P, Options); }, erreur);
    if (!donnees) {
        if (!erreur.isEmpty())
            SignaleErreur(erreur);
        return nullptr;
    }
    // Built in a statement of its own: inside the call below, donnees could already have been
    // moved from when its parent's name is read, as the order of arguments is not fixed.
    const QString titre = tr("Méiose de %1").arg(QString::fromStdString(donnees->Parent->Nom));
    return MontreMeiose(std::move(donnees), titre, PrecisionMeiose(Options), false);
}

TFeuilleMeiose *TFPrinc::OuvreSegregation(std::unique_ptr<TCaryotype> Parent,
                                          const std::vector<std::shared_ptr<const void>> &Gardes)
{
    QString erreur;
    auto donnees = Calcule(
        std::move(Parent), Gardes, [](const TCaryotype &P) { return Segregation(P); }, erreur);
    if (!donnees) {
        if (!erreur.isEmpty())
            SignaleErreur(erreur);
        return nullptr;
    }
    const QString titre = tr("Ségrégation de %1").arg(QString::fromStdString(donnees->Parent->Nom));
    // Also read before donnees is moved. It counts the entries of the result: six of them give « 6
    // sortes de gamètes ».
    const QString precision =
        tr("%1 sortes de gamètes").arg(static_cast<qulonglong>(donnees->Resultat.Gametes.size()));
    return MontreMeiose(std::move(donnees), titre, precision, true);
}

// Finds the gamete under a point given in the central widget's coordinates. The pointer returned
// is not owned by the caller; Gardes receives the objects to hold along with it, and is left as it
// was when null is returned.
const TCaryotype *TFPrinc::GameteEn(int X, int Y, std::vector<std::shared_ptr<const void>> &Gardes) const
{
    TScrollSupport *support = Etat.MonScrollSupport;
    // Pages are looked up by their distance from the splitter's right edge: with that edge at 200,
    // X = 650 asks for the page at 450.
    const int limite = Splitter->x() + Splitter->width();
    TScrollFeuille *feuille = support ? support->LaFeuilleAX(X - limite) : nullptr;
    if (!feuille)
        return nullptr;
    if (auto *meiose = dynamic_cast<TFeuilleMeiose *>(feuille)) {
        const QPoint ecran = feuille->Dessin->mapFrom(centralWidget(), QPoint(X, Y));
        // The drawing is shown enlarged by the zoom, but gametes are looked up in unzoomed image
        // points: at zoom 2, the point (300, 150) of the widget is (150, 75) in the image.
        const double z = feuille->Zoom();
        const QPoint image(static_cast<int>(ecran.x() / z), static_cast<int>(ecran.y() / z));
        const TSchGroupe *gamete = TFeuilleMeiose::Groupe(meiose->GameteAuPoint(image));
        if (!gamete || !meiose->Donnees())
            return nullptr;
        // The page's shared data is what keeps the gamete alive, so a reference to it is handed
        // back.
        Gardes = {meiose->Donnees()};
        return gamete->Gamete;
    }
    // A karyotype page can be a target too, when the karyotype it shows is itself a gamete.
    if (auto *caryo = dynamic_cast<TFeuilleCaryotype *>(feuille);
        caryo && caryo->Caryotype && EstGamete(*caryo->Caryotype)) {
        Gardes = caryo->Gardes();
        return caryo->Caryotype;
    }
    return nullptr;
}

} // namespace caryo
