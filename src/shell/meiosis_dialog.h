#pragma once
// « Méiose… »: the individual whose meiosis is shown (a species page's male or female), the division that
// fails (« aucune », « méiose I », « méiose II ») and the pair that does not part in it, the seed of the
// draws, and crossing-over on the genetic maps.
#include "biology/meiosis.h"

#include <QDialog>
#include <QString>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QSpinBox;

namespace caryo {

class TCaryotype;

// The pairs a meiosis may fail to part, by their chromosomes' names: the autosomes in their order, then the
// sex chromosomes present (X before Y, Z before W).
std::vector<std::string> PairesProposees(const TCaryotype &Caryotype);

class TFMeiose : public QDialog
{
    Q_OBJECT
public:
    // Each individual offered with its caption (one, uncaptioned, for an individual's own page).
    struct Individu
    {
        QString Legende;
        const TCaryotype *Caryotype = nullptr;
    };
    TFMeiose(QWidget *Parent, const std::vector<Individu> &Individus);

    QComboBox *Individus;
    QComboBox *Division;
    QComboBox *Paire;
    QSpinBox *Graine;
    QCheckBox *Enjambements;
    QDialogButtonBox *Boutons;

    // The index of the individual chosen, and the options as the engine takes them.
    int IndividuChoisi() const;
    OptionsMeiose Options() const;

private:
    void IndividuChange();
    void DivisionChange();
    std::vector<Individu> individus_;
    QLabel *etiquetteIndividu_ = nullptr;
};

} // namespace caryo
