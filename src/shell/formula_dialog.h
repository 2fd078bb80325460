#pragma once
// TFFormule, the dialog of « Nouveau caryotype d'après une formule… »: a species karyotype with bands, a
// karyotype formula checked against it as it is typed (the fault worded in French and pointed at, or the
// formula as the notation orders it), and classic abnormal karyotypes to start from.
#include <QDialog>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace caryo {

class TCaryotype;
struct EtatKyx;

namespace iscn {
class ReferenceIscn;
}

// The species karyotypes a formula can be written on: those of the store and of the open pages that have
// bands (a chromosome whose first structure has some), the human ones first, each once.
std::vector<const TCaryotype *> EspecesAFormule(const EtatKyx &Etat);

class TFFormule : public QDialog
{
    Q_OBJECT
public:
    // Especes: what « Espèce : » offers, in that order (never empty).
    explicit TFFormule(std::vector<const TCaryotype *> Especes, QWidget *parent = nullptr);
    ~TFFormule() override;

    QComboBox *Espece;
    QLineEdit *Formule;
    // Under the field: the verdict (green when the formula holds, red with the fault otherwise) and, for a
    // fault, the formula with a caret under its place (empty otherwise).
    QLabel *Verdict;
    QLabel *Curseur;
    QListWidget *Exemples;
    QPushButton *BOk;
    QPushButton *BAnnuler;

    const TCaryotype *EspeceChoisie() const;
    // The formula as the notation orders it, once it holds on the chosen species; empty otherwise.
    const std::string &FormuleNormalisee() const { return normalisee_; }
    bool FormuleValide() const { return !normalisee_.empty(); }
    // Starts from a species and a formula chosen before (a species no longer offered is passed over).
    void Reprend(const TCaryotype *LEspece, const QString &LaFormule);

private:
    void EspeceChange();
    void Verifie();
    // The examples that hold on the chosen species alone are offered.
    void FiltreExemples();

    std::vector<const TCaryotype *> especes_;
    // What a formula may name in the chosen species: made once per choice, used at every keystroke.
    std::unique_ptr<iscn::ReferenceIscn> reference_;
    std::string normalisee_;
};

} // namespace caryo
