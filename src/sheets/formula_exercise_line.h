#pragma once
// The line over a karyotype sheet during the formula exercise: what to do, the field where the student
// writes the formula, « Vérifier » and « Solution », and under them what the last check said, after a ✓ or
// a ✗ in its colour.
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace caryo {

struct VerdictFormule;

class LigneExerciceFormule : public QWidget
{
public:
    explicit LigneExerciceFormule(QWidget *Parent);

    QLabel *Consigne = nullptr;
    QLineEdit *Champ = nullptr;
    QPushButton *BVerifier = nullptr;
    QPushButton *BSolution = nullptr;
    QLabel *Marque = nullptr;
    QLabel *Verdict = nullptr;

    // What a check said, in green or red, the part of the field at fault selected.
    void MontreVerdict(const VerdictFormule &LeVerdict);
    // The right formula; the field and the buttons are left as they are, nothing is checked any more.
    void MontreSolution(const QString &Formule);
    // An empty field ready for the student, nothing said.
    void Efface();
    // The height the line takes at a width, its last verdict wrapped.
    int Hauteur(int Largeur) const;

private:
    void Colore(QLabel *Etiquette, QColor Couleur);
};

} // namespace caryo
