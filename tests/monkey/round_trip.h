#pragma once
// The end of a lesson: every karyotype of the open pages and the individuals, saved as the menus save
// them, must read back to the same documents.
#include <QString>
#include <QStringList>

namespace caryo {
class TFPrinc;
}

namespace caryo::singe {

// The faults found, one a line; empty when every document came back the same. Saves into Dossier.
QStringList EnregistreEtRelit(const TFPrinc &Fenetre, const QString &Dossier);

} // namespace caryo::singe
