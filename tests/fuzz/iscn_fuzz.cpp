// libFuzzer target: any text read as a karyotype formula. The reader must refuse or accept it quickly, never
// crash; a fault's place lies within the text; an accepted formula is written back to a text that reads
// again into the same normalised formula; both are checked against the human sample document, and one that
// holds there gives its karyotypes, each with as many chromosomes as its line says.
#include "biology/iscn/iscn_check.h"
#include "biology/iscn/iscn_karyotype.h"
#include "biology/iscn/iscn_parser.h"
#include "biology/iscn/iscn_writer.h"
#include "biology/store.h"
#include "files/document/document_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

const caryo::TCaryotype &Humain()
{
    static caryo::DonneesKyx donnees;
    static const caryo::TCaryotype *k =
        caryo::OuvreFichierKyx(std::string(CARYO_SOURCE_DIR) + "/samples/homo-sapiens-400.XKyx", donnees,
                               nullptr)
            .CaryotypesPrincipaux.at(0);
    return *k;
}

const caryo::iscn::ReferenceIscn &Reference()
{
    static const caryo::iscn::ReferenceIscn ref(Humain());
    return ref;
}

void DansLeTexte(const caryo::iscn::ErreurIscn &e, std::size_t taille)
{
    if (e.Place.Position > taille || e.Place.Longueur > taille - e.Place.Position)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    using namespace caryo::iscn;
    const std::string_view texte(reinterpret_cast<const char *>(Data), Size);
    const AnalyseIscn a = AnalyseFormule(texte);
    if (!a.Valide()) {
        DansLeTexte(*a.Erreur, Size);
        return 0;
    }
    if (const auto e = VerifieFormule(a.Formule, Reference()))
        DansLeTexte(*e, Size);
    const std::string ecrite = EcritFormule(a.Formule);
    const AnalyseIscn b = AnalyseFormule(ecrite);
    if (!b.Valide() || EcritFormule(b.Formule) != ecrite)
        std::abort();
    if (const auto e = VerifieFormule(b.Formule, Reference())) {
        DansLeTexte(*e, ecrite.size());
        return 0;
    }
    const CaryotypesFormule k = CaryotypesDeFormule(texte, Humain());
    if (k.Erreur && k.Erreur->Code != CodeErreur::PerteSansCopie &&
        k.Erreur->Code != CodeErreur::MarqueurSansPlus && k.Erreur->Code != CodeErreur::NonConstruit)
        std::abort();
    for (std::size_t l = 0; l < k.Lignes.size(); ++l)
        if (static_cast<int>(k.Lignes[l].Caryotype->ListeChromosomes.size()) != a.Formule.Lignes.at(l).Nombre)
            std::abort();
    return 0;
}
