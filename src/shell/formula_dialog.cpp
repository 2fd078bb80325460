/*
 * Lets the user write a karyotype formula on a chosen species and judges it at every change of the
 * text. A change of species remakes the reference, hides the examples that do not hold on it and
 * judges the text again; an example clicked goes into the field and is judged as typed text is.
 * The filter and the verdict both rely on Juge, which parses, checks, builds and rewrites a
 * formula. The normalised text is the single mark of validity, and the OK button follows it. The
 * dialog keeps plain pointers to the species karyotypes, which must outlive it.
 */
#include "shell/formula_dialog.h"

#include "biology/chromosome.h"
#include "biology/iscn/iscn_builder.h"
#include "biology/iscn/iscn_check.h"
#include "biology/iscn/iscn_parser.h"
#include "biology/iscn/iscn_writer.h"
#include "biology/karyotype.h"
#include "biology/naming.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/iscn_messages.h"
#include "sheets/scroll_support.h"
#include "shell/application_state.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace caryo {

namespace {

bool ABandes(const TCaryotype &K)
{
    for (const TChromosome *c : K.ListeChromosomes) {
        // Passing over chromosomes without structures also makes the front() below valid.
        if (!c || c->ListeStructures.empty())
            continue;
        for (const auto &bandes : c->ListeStructures.front()->ListeBandes)
            if (!bandes.empty())
                return true;
    }
    return false;
}

// Genus and species must both match, in any letter case.
bool EstHumain(const TCaryotype &K)
{
    return QString::fromStdString(K.Espece.Genre.str()).compare(QLatin1String("Homo"), Qt::CaseInsensitive) ==
               0 &&
           QString::fromStdString(K.Espece.Espece.str())
                   .compare(QLatin1String("sapiens"), Qt::CaseInsensitive) == 0;
}

// Adds up the bands in the first structure of each chromosome, the same structure ABandes looks
// at. Lists of 3 and 5 bands in one chromosome and of 4 in another give 12.
int NombreBandes(const TCaryotype &K)
{
    int n = 0;
    for (const TChromosome *c : K.ListeChromosomes)
        if (c && !c->ListeStructures.empty())
            for (const auto &bandes : c->ListeStructures.front()->ListeBandes)
                n += static_cast<int>(bandes.size());
    return n;
}

// « Homo sapiens (homme) »; two karyotypes of one species are told apart by their bands.
QString NomDeLEspece(const TCaryotype &K)
{
    const QString nom = QString::fromStdString(NomEspece(K.Espece)).trimmed();
    const QString commun = QString::fromStdString(K.Espece.NomCommun.str()).trimmed();
    if (nom.isEmpty())
        return QCoreApplication::translate("TFFormule", "espèce sans nom");
    // A common name that is missing or repeats the name adds nothing, so the brackets are left
    // out.
    if (commun.isEmpty() || commun == nom)
        return nom;
    return QCoreApplication::translate("TFFormule", "%1 (%2)").arg(nom, commun);
}

// The title is only marked for translation here and is translated when the list is filled; the
// formula is the same in every language.
struct Exemple
{
    const char *Titre;
    const char *Formule;
};

// The classic abnormal karyotypes of a course, as their formulas write them.
constexpr Exemple LesExemples[] = {
    {QT_TRANSLATE_NOOP("TFFormule", "Trisomie 21"), "47,XY,+21"},
    {QT_TRANSLATE_NOOP("TFFormule", "Syndrome de Turner"), "45,X"},
    {QT_TRANSLATE_NOOP("TFFormule", "Syndrome de Klinefelter"), "47,XXY"},
    {QT_TRANSLATE_NOOP("TFFormule", "Translocation t(9;22) (chromosome de Philadelphie)"),
     "46,XY,t(9;22)(q34;q11.2)"},
    {QT_TRANSLATE_NOOP("TFFormule", "Translocation robertsonienne 14;21"), "45,XX,der(14;21)(q10;q10)"},
    {QT_TRANSLATE_NOOP("TFFormule", "Trisomie 21 par translocation"), "46,XY,der(14;21)(q10;q10),+21"},
    {QT_TRANSLATE_NOOP("TFFormule", "Maladie du cri du chat"), "46,XY,del(5)(p15.2)"},
    {QT_TRANSLATE_NOOP("TFFormule", "Isochromosome X"), "46,X,i(X)(q10)"},
    {QT_TRANSLATE_NOOP("TFFormule", "Chromosome 7 en anneau"), "46,XX,r(7)(p22q36)"},
    {QT_TRANSLATE_NOOP("TFFormule", "Mosaïque 45,X/46,XX"), "mos 45,X[6]/46,XX[14]"},
};

// Each line of the list keeps its bare formula under this role, apart from the translated label
// that is shown.
constexpr int RoleFormule = Qt::UserRole;

// The formula read, checked against the species and built: its normalised writing, or its fault.
struct Jugement
{
    std::string Normalisee;
    std::optional<iscn::ErreurIscn> Erreur;
};

// Stops at the first fault, with Normalisee left empty. A formula that passes the three steps is
// written back from its parsed form, not from the text typed.
Jugement Juge(const std::string &Texte, const iscn::ReferenceIscn &Reference, const TCaryotype &Espece)
{
    Jugement j;
    const iscn::AnalyseIscn a = iscn::AnalyseFormule(Texte);
    if (!a.Valide()) {
        j.Erreur = a.Erreur;
        return j;
    }
    // The check against the reference made for the species catches most faults at once; what passes is
    // built, which refuses what cannot be laid on the bands.
    if ((j.Erreur = iscn::VerifieFormule(a.Formule, Reference)))
        return j;
    // The karyotype built is dropped: only its error matters here. The condition assigns the
    // optional, then tests it.
    if ((j.Erreur = iscn::ConstruitCaryotype(a.Formule, Espece).Erreur))
        return j;
    j.Normalisee = iscn::EcritFormule(a.Formule);
    return j;
}

} // namespace

// Gathers the store first, then the open pages, and moves the human karyotypes to the front last,
// once the list is complete.
std::vector<const TCaryotype *> EspecesAFormule(const EtatKyx &Etat)
{
    std::vector<const TCaryotype *> especes;
    // Lets in a species karyotype that is not a comparison and has bands. Identity is by pointer,
    // so one that is both in the store and on a page enters once. The null test serves pages
    // without a karyotype.
    const auto ajoute = [&especes](const TCaryotype *k) {
        if (k && k->CaryoEspece && !k->Comparaison && ABandes(*k) &&
            std::find(especes.begin(), especes.end(), k) == especes.end())
            especes.push_back(k);
    };
    for (const auto &k : Etat.Donnees.LesCaryotypes)
        ajoute(k.get());
    // Sheets of another kind fail the cast and are passed over.
    if (const TScrollSupport *support = Etat.MonScrollSupport)
        for (int i = 0; i < support->NombreFeuilles(); ++i)
            if (const auto *page = dynamic_cast<const TFeuilleCaryotype *>(support->Feuille(i)))
                ajoute(page->Caryotype);
    // The stable form keeps the order within both groups: A, human B, C, human D becomes B, D, A,
    // C.
    std::stable_partition(especes.begin(), especes.end(), [](const TCaryotype *k) { return EstHumain(*k); });
    return especes;
}

TFFormule::TFFormule(std::vector<const TCaryotype *> Especes, QWidget *parent)
    : QDialog(parent), especes_(std::move(Especes))
{
    setObjectName(QStringLiteral("TFFormule"));
    setWindowTitle(tr("Nouveau caryotype d'après une formule"));

    Espece = new QComboBox(this);
    Espece->setObjectName(QStringLiteral("Espece"));
    // The plain names are compared, not those already lengthened, so every karyotype that shares
    // its name gets its band count, the first one included. The rows are added in the order of
    // especes_, which EspeceChoisie relies on.
    for (const TCaryotype *k : especes_) {
        QString nom = NomDeLEspece(*k);
        for (const TCaryotype *autre : especes_)
            if (autre != k && NomDeLEspece(*autre) == nom) {
                nom = tr("%1, %2 bandes").arg(nom).arg(NombreBandes(*k));
                break;
            }
        Espece->addItem(nom);
    }

    Formule = new QLineEdit(this);
    Formule->setObjectName(QStringLiteral("Formule"));
    // The field takes no more than the limit the notation code declares; a longer paste is cut.
    Formule->setMaxLength(static_cast<int>(iscn::LongueurMaxFormule));
    Formule->setPlaceholderText(tr("par exemple 47,XY,+21"));
    Formule->setMinimumWidth(Formule->fontMetrics().averageCharWidth() * 40);
    Verdict = new QLabel(this);
    Verdict->setObjectName(QStringLiteral("Verdict"));
    Verdict->setWordWrap(true);
    Curseur = new QLabel(this);
    Curseur->setObjectName(QStringLiteral("Curseur"));
    // A fixed-width font keeps the caret under the character it points at.
    Curseur->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Curseur->setStyleSheet(QStringLiteral("color: #b00000;"));
    // What the user typed is shown here as it stands, not read as rich text.
    Curseur->setTextFormat(Qt::PlainText);
    // A long formula is cut at the dialog's edge rather than widen it past the screen.
    Curseur->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Two lines each, written or not, so that the dialog keeps its layout while the formula is typed.
    Verdict->setMinimumHeight(2 * Verdict->fontMetrics().lineSpacing());
    Curseur->setMinimumHeight(2 * QFontMetrics(Curseur->font()).lineSpacing());
    Verdict->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Curseur->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *colonneFormule = new QVBoxLayout;
    colonneFormule->setContentsMargins(0, 0, 0, 0);
    colonneFormule->setSpacing(2);
    colonneFormule->addWidget(Formule);
    colonneFormule->addWidget(Verdict);
    colonneFormule->addWidget(Curseur);

    Exemples = new QListWidget(this);
    Exemples->setObjectName(QStringLiteral("Exemples"));
    for (const Exemple &e : LesExemples) {
        const QString formule = QString::fromLatin1(e.Formule);
        // Giving the list as parent adds the item to it.
        auto *item = new QListWidgetItem(tr("%1 : %2").arg(tr(e.Titre), formule), Exemples);
        item->setData(RoleFormule, formule);
    }
    // Every line shows whole without scrolling, and no empty room is left under the last.
    Exemples->setMinimumWidth(Exemples->sizeHintForColumn(0) + 2 * Exemples->frameWidth() + 8);
    // The height counts all the examples, before the filter hides some, so the list keeps its size
    // when the species changes.
    Exemples->setFixedHeight(Exemples->sizeHintForRow(0) * Exemples->count() + 2 * Exemples->frameWidth() +
                             4);
    // Setting the text emits textChanged, which runs Verifie: an example needs no check of its
    // own.
    const auto prend = [this](QListWidgetItem *item) {
        if (item)
            Formule->setText(item->data(RoleFormule).toString());
    };
    // The click serves the mouse and the activation serves the keyboard. When both come for one
    // double click, the same text is set twice, without effect.
    connect(Exemples, &QListWidget::itemClicked, this, prend);
    connect(Exemples, &QListWidget::itemActivated, this, prend);

    auto *formulaire = new QFormLayout;
    const auto etiquette = [this](const QString &Texte, QWidget *Champ) {
        auto *libelle = new QLabel(Texte, this);
        // The buddy is set by hand because the formula's row holds a layout, for which the form
        // sets none. The letter marked by & then moves the focus to the field.
        libelle->setBuddy(Champ);
        return libelle;
    };
    formulaire->addRow(etiquette(tr("&Espèce :"), Espece), Espece);
    formulaire->addRow(etiquette(tr("&Formule :"), Formule), colonneFormule);
    formulaire->addRow(etiquette(tr("E&xemples :"), Exemples), Exemples);

    auto *boutons = new QDialogButtonBox(this);
    BOk = boutons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    BOk->setObjectName(QStringLiteral("BOk"));
    BOk->setDefault(true);
    BAnnuler = boutons->addButton(tr("Annuler"), QDialogButtonBox::RejectRole);
    BAnnuler->setObjectName(QStringLiteral("BAnnuler"));
    // The validity is tested again here, so the dialog is not accepted without a valid formula
    // whatever path emits the signal.
    connect(boutons, &QDialogButtonBox::accepted, this, [this] {
        if (FormuleValide())
            accept();
    });
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *mise = new QVBoxLayout(this);
    mise->addLayout(formulaire, 1);
    mise->addWidget(boutons);

    // Connected after the combo box is filled: its first item becomes current by itself and would
    // call EspeceChange before the other widgets exist.
    connect(Espece, &QComboBox::currentIndexChanged, this, [this] { EspeceChange(); });
    connect(Formule, &QLineEdit::textChanged, this, [this] { Verifie(); });
    // Does by hand the first pass that the late connection missed: the reference, the examples
    // offered and the opening verdict.
    EspeceChange();
    Formule->setFocus();
}

// Defined here, where ReferenceIscn is a complete type, as the unique_ptr needs in order to delete
// it.
TFFormule::~TFFormule() = default;

const TCaryotype *TFFormule::EspeceChoisie() const
{
    // Rows and especes_ share their indices. An empty combo box has index -1 and gives null.
    const int i = Espece->currentIndex();
    return i >= 0 && i < static_cast<int>(especes_.size()) ? especes_[static_cast<std::size_t>(i)] : nullptr;
}

void TFFormule::Reprend(const TCaryotype *LEspece, const QString &LaFormule)
{
    // The species comes before the text, so that the text is judged on the right reference. An
    // unknown species leaves the current choice, and the text is still set.
    const auto it = std::find(especes_.begin(), especes_.end(), LEspece);
    if (it != especes_.end())
        Espece->setCurrentIndex(static_cast<int>(it - especes_.begin()));
    Formule->setText(LaFormule);
    // With everything selected, the first key typed replaces the old formula.
    Formule->selectAll();
}

void TFFormule::EspeceChange()
{
    const TCaryotype *espece = EspeceChoisie();
    // Made before the two calls below, which both read it. Without a species it is null, and both
    // then take their neutral path.
    reference_ = espece ? std::make_unique<iscn::ReferenceIscn>(*espece) : nullptr;
    FiltreExemples();
    Verifie();
}

void TFFormule::FiltreExemples()
{
    const TCaryotype *espece = EspeceChoisie();
    for (int i = 0; i < Exemples->count(); ++i) {
        QListWidgetItem *item = Exemples->item(i);
        const std::string formule = item->data(RoleFormule).toString().toStdString();
        // Each example goes through the whole judgement, trial construction included, so this runs
        // on a change of species and not at each key. Lines are hidden rather than removed, so
        // that another species can bring them back.
        item->setHidden(!espece || !reference_ || Juge(formule, *reference_, *espece).Erreur.has_value());
    }
}

void TFFormule::Verifie()
{
    // Emptied first, so that no path out of here leaves an earlier formula counted as valid.
    normalisee_.clear();
    const TCaryotype *espece = EspeceChoisie();
    const QString texte = Formule->text();
    Curseur->clear();
    // An empty or blank field is no fault: it gets a hint in the ordinary colour, while OK stays
    // disabled.
    if (texte.trimmed().isEmpty() || !espece || !reference_) {
        Verdict->setStyleSheet(QString());
        Verdict->setText(tr("Écrivez une formule, ou choisissez un exemple."));
        BOk->setEnabled(false);
        return;
    }
    const std::string formule = texte.toStdString();
    const Jugement j = Juge(formule, *reference_, *espece);
    if (j.Erreur) {
        const QString suggestion = SuggestionIscn(*j.Erreur);
        Verdict->setStyleSheet(QStringLiteral("color: #b00000;"));
        // A suggestion, when there is one, takes the second of the two lines reserved for the
        // verdict.
        Verdict->setText(suggestion.isEmpty() ? MessageIscn(*j.Erreur)
                                              : tr("%1\n%2").arg(MessageIscn(*j.Erreur), suggestion));
        Curseur->setText(LigneCurseurIscn(formule, *j.Erreur));
    } else {
        normalisee_ = j.Normalisee;
        Verdict->setStyleSheet(QStringLiteral("color: #1a7a1a;"));
        Verdict->setText(tr("Formule valide : %1").arg(QString::fromStdString(normalisee_)));
    }
    // Follows normalisee_, set just above or left empty by a fault.
    BOk->setEnabled(FormuleValide());
}

} // namespace caryo
