#pragma once
// Saving a file without harming the user's: the new contents replace an existing file only once they are
// wholly written; a symbolic link keeps pointing where it did and the file it points to is written; the file
// keeps its permissions; a file the user may not write stays as it is. Documents and pictures go through it.
#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace caryo {

// A file that could not be saved: "Impossible d'enregistrer « Fichier » : Raison.", in French.
class ErreurEnregistrement : public std::runtime_error
{
public:
    ErreurEnregistrement(const QString &Fichier, const QString &Raison);
    const QString &Fichier() const { return fichier_; }
    const QString &Raison() const { return raison_; }

private:
    QString fichier_;
    QString raison_;
};

// Writes Octets as NomFichier through a temporary file of the same folder renamed over it (QSaveFile). A
// writable file in a folder where no file can be created is written in place; so is a device (/dev/null),
// which a rename would replace. Throws ErreurEnregistrement, the previous file then being as it was (but for
// a file written in place whose writing failed halfway).
void EnregistreOctets(const QString &NomFichier, const QByteArray &Octets);

} // namespace caryo
