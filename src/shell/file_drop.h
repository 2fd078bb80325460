#pragma once
// Files dropped on the main window open as "Ouvrir" opens them: documents, and band, map and occurrence
// files.
#include <QObject>

namespace caryo {

class TFPrinc;

class DepotFichiers : public QObject
{
public:
    // Watches Fenetre's drops; owned by it.
    explicit DepotFichiers(TFPrinc &Fenetre);

protected:
    bool eventFilter(QObject *Objet, QEvent *Evenement) override;

private:
    TFPrinc &fenetre_;
};

} // namespace caryo
