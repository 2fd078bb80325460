#pragma once
// Saving documents to disk: the writer's text (document_writer.h) written as the user expects of a file
// (drawing/file_saving.h): a failed save leaves the previous file as it was, a link keeps pointing to the
// file it names, which is the one written, and a protected file is not replaced.
#include "files/document/document_writer.h"

#include <string>
#include <vector>

namespace caryo {

// Each throws ErreurEnregistrement, in French and naming the file, when the file cannot be written.
void EcritDocumentKyx(const LignesTexte &LeFichier, const std::string &NomFichier);
void EnregistreCaryotype(const TCaryotype &LeCaryotype, const std::string &NomFichier);
void EnregistreCaryotypes(const std::vector<const TCaryotype *> &LesCaryotypes,
                          const std::string &NomFichier);
void EnregistreIndividus(const DonneesKyx &Donnees, const std::string &NomFichier);

} // namespace caryo
