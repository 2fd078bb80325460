/*
 * Builds the input row of the formula exercise and moves it between three states: blank, judged
 * and solved. The constructor ends in the blank state. A verdict colours the mark and the sentence
 * and points the field at the fault, but leaves it editable for another try. The solution locks
 * the field and both buttons until Efface unlocks them. Judging happens elsewhere; the row only
 * displays the results it is given.
 */
#include "sheets/formula_exercise_line.h"

#include "drawing/classing_exercise.h"
#include "sheets/formula_exercise.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace caryo {

namespace {

// Same translation context as the judging code, so the exercise's sentences are translated
// together.
QString Tr(const char *Texte)
{
    return QCoreApplication::translate("ExerciceFormule", Texte);
}

} // namespace

LigneExerciceFormule::LigneExerciceFormule(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("LigneExerciceFormule"));
    Consigne = new QLabel(Tr("Écrivez la formule ISCN de ce caryotype, puis Vérifier"), this);
    Consigne->setObjectName(QStringLiteral("ConsigneFormule"));
    Champ = new QLineEdit(this);
    Champ->setObjectName(QStringLiteral("ChampFormule"));
    Champ->setPlaceholderText(Tr("par exemple 46,XX"));
    // Room for a formula of a few changes without scrolling.
    Champ->setMinimumWidth(
        Champ->fontMetrics().horizontalAdvance(QStringLiteral("47,XY,t(9;22)(q34;q11.2),+21")) + 24);
    BVerifier = new QPushButton(Tr("Vérifier"), this);
    BVerifier->setObjectName(QStringLiteral("BVerifierFormule"));
    BSolution = new QPushButton(Tr("Solution"), this);
    BSolution->setObjectName(QStringLiteral("BSolutionFormule"));
    for (QPushButton *b : {BVerifier, BSolution}) {
        // Enter in the field checks; no button of the sheet takes it.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    Marque = new QLabel(this);
    Marque->setObjectName(QStringLiteral("MarqueFormule"));
    QFont gras = Marque->font();
    gras.setBold(true);
    Marque->setFont(gras);
    Verdict = new QLabel(this);
    Verdict->setObjectName(QStringLiteral("VerdictFormule"));
    Verdict->setWordWrap(true);
    Verdict->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The line keeps its height from one check to the next: the sheet under it does not jump.
    Verdict->setMinimumHeight(Verdict->fontMetrics().height());

    auto *haut = new QHBoxLayout;
    haut->addWidget(Consigne);
    haut->addWidget(Champ, 1);
    haut->addWidget(BVerifier);
    haut->addWidget(BSolution);
    auto *bas = new QHBoxLayout;
    bas->addWidget(Marque);
    bas->addWidget(Verdict, 1);
    auto *lignes = new QVBoxLayout(this);
    lignes->setContentsMargins(0, 0, 0, 0);
    lignes->setSpacing(2);
    lignes->addLayout(haut);
    lignes->addLayout(bas);
    Efface();
}

void LigneExerciceFormule::Colore(QLabel *Etiquette, QColor Couleur)
{
    QPalette palette = Etiquette->palette();
    palette.setColor(QPalette::WindowText, Couleur);
    Etiquette->setPalette(palette);
}

// Debut and Longueur count characters of the judged text, so the field must still hold that text
// when this runs.
void LigneExerciceFormule::MontreVerdict(const VerdictFormule &LeVerdict)
{
    // The colours and marks of the classification exercise's frames.
    const QColor couleur =
        QColor::fromRgba(LeVerdict.Juste ? ExerciceClassement::VertJuste : ExerciceClassement::RougeFaux);
    Marque->setText(LeVerdict.Juste ? QStringLiteral("✓") : QStringLiteral("✗"));
    Verdict->setText(LeVerdict.Texte);
    Colore(Marque, couleur);
    Colore(Verdict, couleur);
    if (!LeVerdict.Juste) {
        // In 47,XY,+21, Debut 6 and Longueur 3 select +21, ready to be overtyped; Debut 5 and
        // Longueur 0 put the cursor just after 47,XY.
        if (LeVerdict.Longueur > 0)
            Champ->setSelection(LeVerdict.Debut, LeVerdict.Longueur);
        else
            Champ->setCursorPosition(LeVerdict.Debut);
    }
    Champ->setFocus();
}

void LigneExerciceFormule::MontreSolution(const QString &Formule)
{
    Marque->clear();
    Verdict->setText(Tr("Solution : %1").arg(Formule));
    // Goes back to the row's own text colour, since an earlier verdict may have left the label
    // green or red.
    Colore(Verdict, palette().color(QPalette::WindowText));
    // Read-only rather than disabled, so the student's text can still be selected and copied.
    Champ->setReadOnly(true);
    BVerifier->setEnabled(false);
    BSolution->setEnabled(false);
}

// Label colours stay as they were: the labels are empty, and whichever method fills one next
// colours it too.
void LigneExerciceFormule::Efface()
{
    Champ->clear();
    Champ->setReadOnly(false);
    BVerifier->setEnabled(true);
    BSolution->setEnabled(true);
    Marque->clear();
    Verdict->clear();
}

// The verdict wraps, so a narrower row may need more height; sizeHint, which ignores Largeur, is
// only the fallback.
int LigneExerciceFormule::Hauteur(int Largeur) const
{
    return hasHeightForWidth() ? heightForWidth(Largeur) : sizeHint().height();
}

} // namespace caryo
