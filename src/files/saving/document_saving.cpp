/*
 * Each save function turns its data into document lines, which EcritDocumentKyx joins into one
 * text and passes as bytes to EnregistreOctets.
 */
#include "files/saving/document_saving.h"

#include "drawing/file_saving.h"

#include <QFile>

namespace caryo {

void EcritDocumentKyx(const LignesTexte &LeFichier, const std::string &NomFichier)
{
    // The text is complete before EnregistreOctets is called, so an exception while building it
    // leaves the disk untouched.
    const std::string texte = TexteDocumentKyx(LeFichier);
    // The explicit size keeps any zero byte in the text.
    EnregistreOctets(QFile::decodeName(NomFichier.c_str()),
                     QByteArray(texte.data(), static_cast<qsizetype>(texte.size())));
}

void EnregistreCaryotype(const TCaryotype &LeCaryotype, const std::string &NomFichier)
{
    EcritDocumentKyx(DocumentCaryotype(LeCaryotype), NomFichier);
}

void EnregistreCaryotypes(const std::vector<const TCaryotype *> &LesCaryotypes, const std::string &NomFichier)
{
    EcritDocumentKyx(DocumentCaryotypes(LesCaryotypes), NomFichier);
}

void EnregistreIndividus(const DonneesKyx &Donnees, const std::string &NomFichier)
{
    EcritDocumentKyx(DocumentIndividus(Donnees), NomFichier);
}

} // namespace caryo
