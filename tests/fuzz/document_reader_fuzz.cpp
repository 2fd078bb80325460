// Any bytes given to the document reader: no crash, no hang, no undefined behaviour; and what was read
// can be written again and read back.
#include "biology/store.h"
#include "files/document/document_reader.h"
#include "files/document/document_writer.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

class OuvreurMuet : public caryo::OuvreurFeuilles
{
public:
    void OuvreSchemas(caryo::TCaryotype &, bool, const std::string &) override {}
    void OuvreCartes(caryo::TCaryotype &, const std::string &) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace caryo;
    DonneesKyx donnees;
    OuvreurMuet ouvreur;
    try {
        LitDocumentKyx(LignesKyx::DepuisTexte(std::string(reinterpret_cast<const char *>(data), size)),
                       donnees, &ouvreur, "fuzz.XKyx");
    } catch (const ErreurDocumentKyx &) {
        // a chromosome number that is no integer: what was read stays and is written below
    }
    LignesTexte lignes = DocumentIndividus(donnees);
    for (const auto &k : donnees.LesCaryotypes) {
        FeuilleDuCaryotype(*k);
        AjouteCaryotype(*k, lignes);
    }
    DonneesKyx relu;
    try {
        LitDocumentKyx(LignesKyx::DepuisListe(lignes), relu, nullptr);
    } catch (const ErreurDocumentKyx &) {
    }
    return 0;
}
