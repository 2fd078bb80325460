#pragma once
// The progress of a long table reading: a dialog with "Annuler" that shows only once the reading has lasted
// half a second, so that short imports never flash it.
#include "files/tables/text_source.h"

#include <QElapsedTimer>
#include <QString>
#include <memory>

class QProgressDialog;
class QWidget;

namespace caryo {

class ProgressionImport : public SuiviLecture
{
public:
    ProgressionImport(QWidget *Parent, const QString &NomFichier);
    ~ProgressionImport() override;

    // Shows the dialog past half a second, lets the user's events through, and answers false once "Annuler"
    // was clicked.
    bool Continue(double Fraction) override;
    // The reading is over: the dialog goes, whatever comes next cannot be cancelled.
    void Ferme();

private:
    std::unique_ptr<QProgressDialog> dialogue_;
    QElapsedTimer chrono_;
    bool montre_ = false;
};

} // namespace caryo
