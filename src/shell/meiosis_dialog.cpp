/*
 * Asks for the settings of a meiosis: the individual, the division that fails, the pair that does
 * not separate, the seed and crossing-over. The caller passes the possible individuals, runs the
 * dialog, then reads IndividuChoisi and Options. The choices depend on one another: the individual
 * decides which pairs are listed and whether crossing-over can be ticked, and the division decides
 * whether a pair can be chosen. PairesProposees supplies the pairs in reading order, numbered
 * autosomes first and sex chromosomes last.
 */
#include "shell/meiosis_dialog.h"

#include "biology/chromosome.h"
#include "biology/karyotype.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <limits>

namespace caryo {

namespace {

// Autosomes by their number when they have one, the others after them by name.
bool AvantAutosome(const std::string &a, const std::string &b)
{
    // Reads the leading digits, so that 2 comes before 10, which plain text order would reverse. A
    // name without digits gets the largest value and goes last. Reading stops once n reaches
    // 100000, so n never exceeds 999999 and cannot overflow.
    auto numero = [](const std::string &nom) {
        std::size_t i = 0;
        long n = 0;
        while (i < nom.size() && std::isdigit(static_cast<unsigned char>(nom[i])) && n < 100000)
            n = n * 10 + (nom[i++] - '0');
        return i == 0 ? std::numeric_limits<long>::max() : n;
    };
    const long na = numero(a), nb = numero(b);
    // Equal numbers, or two names without one, are settled by the text.
    return na != nb ? na < nb : a < b;
}

} // namespace

std::vector<std::string> PairesProposees(const TCaryotype &Caryotype)
{
    std::vector<std::string> autosomes, sexuels;
    for (const TChromosome *c : Caryotype.ListeChromosomes) {
        if (!c)
            continue;
        const std::string paire = PaireDuChromosome(c->Nom);
        if (paire.empty())
            continue;
        auto &liste = EstChromosomeSexuel(paire) ? sexuels : autosomes;
        // Homologous chromosomes give the same pair name; it is kept once.
        if (std::find(liste.begin(), liste.end(), paire) == liste.end())
            liste.push_back(paire);
    }
    std::sort(autosomes.begin(), autosomes.end(), AvantAutosome);
    std::sort(sexuels.begin(), sexuels.end(), [](const std::string &a, const std::string &b) {
        static const std::string ordre = "XYZW";
        // The position in "XYZW" is the rank; a letter outside these four is not found, gives npos
        // and sorts last.
        return ordre.find(LettreChromosome(a)) < ordre.find(LettreChromosome(b));
    });
    autosomes.insert(autosomes.end(), sexuels.begin(), sexuels.end());
    return autosomes;
}

// The karyotypes are only pointed to, so the caller must keep them alive while the dialog is in
// use.
TFMeiose::TFMeiose(QWidget *Parent, const std::vector<Individu> &Individus_)
    : QDialog(Parent), individus_(Individus_)
{
    setWindowTitle(tr("Méiose"));
    auto *formulaire = new QFormLayout;
    Individus = new QComboBox(this);
    for (const Individu &i : individus_)
        Individus->addItem(i.Legende);
    etiquetteIndividu_ = new QLabel(tr("Méiose d'un individu"), this);
    formulaire->addRow(etiquetteIndividu_, Individus);
    // A species page lists both sexes' chromosomes: the meiosis is that of an individual derived from it.
    const bool choix = individus_.size() > 1;
    // With a single individual the hidden list still has entry 0 selected, and IndividuChoisi
    // returns it.
    Individus->setVisible(choix);
    etiquetteIndividu_->setVisible(choix);

    Division = new QComboBox(this);
    // The order must match the Divisions table in Options, which is read by index.
    Division->addItems({tr("aucune"), tr("méiose I"), tr("méiose II")});
    formulaire->addRow(tr("Division fautive"), Division);
    Paire = new QComboBox(this);
    formulaire->addRow(tr("Paire qui ne se sépare pas"), Paire);
    Graine = new QSpinBox(this);
    Graine->setRange(0, std::numeric_limits<int>::max());
    // A small number, easy to note and to type again to show the same meiosis.
    Graine->setValue(static_cast<int>(QRandomGenerator::global()->bounded(1, 100000)));
    formulaire->addRow(tr("Graine"), Graine);
    Enjambements = new QCheckBox(tr("Enjambements (cartes génétiques)"), this);
    formulaire->addRow(Enjambements);

    Boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Boutons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    Boutons->button(QDialogButtonBox::Cancel)->setText(tr("Annuler"));
    connect(Boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *colonne = new QVBoxLayout(this);
    colonne->addLayout(formulaire);
    colonne->addWidget(Boutons);

    connect(Individus, &QComboBox::currentIndexChanged, this, [this] { IndividuChange(); });
    connect(Division, &QComboBox::currentIndexChanged, this, [this] { DivisionChange(); });
    // The signals were connected after the lists were filled, so the first state is set by hand.
    // The pairs come first because DivisionChange looks at their count.
    IndividuChange();
    DivisionChange();
}

void TFMeiose::IndividuChange()
{
    const int i = IndividuChoisi();
    // Kept before the list is emptied, to be selected again if the new individual has that pair:
    // 21 survives a change from male to female, whereas a Y absent from the new list gives way to
    // the first entry.
    const QString avant = Paire->currentText();
    Paire->clear();
    bool cartes = false;
    if (i >= 0 && individus_[static_cast<std::size_t>(i)].Caryotype) {
        const TCaryotype &k = *individus_[static_cast<std::size_t>(i)].Caryotype;
        for (const std::string &p : PairesProposees(k))
            Paire->addItem(QString::fromStdString(p));
        cartes = std::any_of(k.ListeChromosomes.begin(), k.ListeChromosomes.end(),
                             [](const TChromosome *c) { return c && c->NombreCartes() > 0; });
    }
    if (const int garde = Paire->findText(avant); garde >= 0)
        Paire->setCurrentIndex(garde);
    Enjambements->setEnabled(cartes);
    // Unticked as well, because the user could not clear a disabled box.
    if (!cartes)
        Enjambements->setChecked(false);
}

void TFMeiose::DivisionChange()
{
    Paire->setEnabled(Division->currentIndex() > 0 && Paire->count() > 0);
}

int TFMeiose::IndividuChoisi() const
{
    // -1 means that there is no individual at all; a list without a current entry counts as its
    // first.
    return individus_.empty() ? -1 : std::max(0, Individus->currentIndex());
}

OptionsMeiose TFMeiose::Options() const
{
    OptionsMeiose o;
    static constexpr DivisionFautive Divisions[] = {DivisionFautive::Aucune, DivisionFautive::MeioseI,
                                                    DivisionFautive::MeioseII};
    // The clamp turns an index of -1, no selection, into no faulty division.
    o.Division = Divisions[std::clamp(Division->currentIndex(), 0, 2)];
    // The pair is left empty without a faulty division, even though the disabled list still shows
    // one.
    if (o.Division != DivisionFautive::Aucune)
        o.Paire = Paire->currentText().toStdString();
    o.Graine = static_cast<std::uint32_t>(Graine->value());
    o.CrossingOver = Enjambements->isEnabled() && Enjambements->isChecked();
    return o;
}

} // namespace caryo
