/*
 * Shows how far a table reading has gone and lets the user stop it. The reader calls Continue with
 * the fraction done and stops when it answers false; Ferme hides the dialog at the end. The clock
 * starts with the object, so it is made just before the reading.
 */
#include "shell/import_progress.h"

#include <QApplication>
#include <QFileInfo>
#include <QProgressDialog>
#include <climits>

namespace caryo {

namespace {

constexpr int DelaiAvantAffichageMs = 500;
constexpr int Graduations = 1000;

} // namespace

ProgressionImport::ProgressionImport(QWidget *Parent, const QString &NomFichier)
    : dialogue_(std::make_unique<QProgressDialog>(
          QStringLiteral("Lecture de « %1 »…").arg(QFileInfo(NomFichier).fileName()),
          QStringLiteral("Annuler"), 0, Graduations, Parent))
{
    dialogue_->setWindowTitle(QStringLiteral("Importation"));
    dialogue_->setWindowModality(Qt::ApplicationModal);
    // Shown by Continue alone, at the time it decides.
    dialogue_->setMinimumDuration(INT_MAX);
    // Without these two, the dialog would hide or reset itself at its maximum; hiding it is left
    // to Ferme.
    dialogue_->setAutoClose(false);
    dialogue_->setAutoReset(false);
    dialogue_->hide();
    chrono_.start();
}

ProgressionImport::~ProgressionImport() = default;

bool ProgressionImport::Continue(double Fraction)
{
    if (!montre_ && chrono_.elapsed() >= DelaiAvantAffichageMs) {
        dialogue_->show();
        montre_ = true;
    }
    // While the dialog is hidden there is nothing to cancel, so no events are processed.
    if (!montre_)
        return true;
    // The value stops at 999, one short of the maximum, even when the reading is complete: 0.5
    // gives 499 and 1.0 gives 999. Fractions outside 0 to 1 are brought back to the nearer end.
    dialogue_->setValue(static_cast<int>(std::clamp(Fraction, 0.0, 1.0) * (Graduations - 1)));
    // A click on "Annuler" is delivered here, before the answer is read below.
    QApplication::processEvents();
    return !dialogue_->wasCanceled();
}

void ProgressionImport::Ferme()
{
    dialogue_->hide();
    // The clock is not stopped: past the delay, another call to Continue would show the dialog
    // again.
    montre_ = false;
}

} // namespace caryo
