// libFuzzer target: any bytes (gzip-compressed or not) read as a band file in each layout and in the layout
// their first lines show. Whatever is read keeps the promises the drawing relies on (each part in position
// order for the layouts of the field, its codes ordering it as its positions do), and a document written
// from it reads back with the same bands and names. A row that does not fit may stop the reading with its
// error; nothing may crash, hang or read out of bounds.
#include "biology/karyotype.h"
#include "biology/naming.h"
#include "biology/store.h"
#include "files/document/document_reader.h"
#include "files/document/document_writer.h"
#include "files/tables/band_files.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using namespace caryo;

int Cle(const TBandeChrom &b)
{
    return b.Numero1 * 1000 + b.Numero2 * 100 + b.SousBande1 * 10 + b.SousBande2;
}

void Verifie(BandesLues &Lues)
{
    const bool duTerrain = Lues.Disposition != DispositionTable::TableBandes;
    TCaryotype k;
    k.CaryoEspece = true;
    for (const auto &c : Lues.Chromosomes) {
        k.ListeChromosomes.push_back(c.get());
        if (!duTerrain)
            continue;
        for (TBrasChrom partie : TousLesBras) {
            const auto &bandes = c->ListeStructures.at(0)->ListeBandes[partie];
            for (std::size_t i = 1; i < bandes.size(); ++i) {
                if (bandes[i].Debut < bandes[i - 1].Debut)
                    std::abort(); // out of position order
                const bool enOrdre = partie == bcLong ? Cle(bandes[i - 1]) < Cle(bandes[i])
                                                      : Cle(bandes[i - 1]) > Cle(bandes[i]);
                if (!enOrdre && bandes.size() <= 6561)
                    std::abort(); // the drawing would not keep the order
            }
        }
    }
    // Written and read back: the same bands, with their names, unless a name holds what a line cannot.
    DonneesKyx relu;
    const DocumentKyxLu lu = LitDocumentKyx(LignesKyx::DepuisListe(DocumentCaryotype(k)), relu, nullptr);
    if (lu.CaryotypesPrincipaux.size() != 1)
        std::abort();
    const TCaryotype &r = *lu.CaryotypesPrincipaux[0];
    if (r.ListeChromosomes.size() != k.ListeChromosomes.size())
        std::abort();
    for (std::size_t c = 0; c < k.ListeChromosomes.size(); ++c) {
        const TStructureChromosome &a = *k.ListeChromosomes[c]->ListeStructures.at(0);
        if (r.ListeChromosomes[c]->ListeStructures.empty())
            continue; // a name that the document line cuts (a TAB, a line break) loses its chromosome
        const TStructureChromosome &b = *r.ListeChromosomes[c]->ListeStructures.at(0);
        for (TBrasChrom partie : TousLesBras) {
            if (!(a.TaillesBras[partie] > 0))
                continue; // a part of no length is not written
            const auto &x = a.ListeBandes[partie], &y = b.ListeBandes[partie];
            if (x.size() != y.size())
                std::abort();
            for (std::size_t i = 0; i < x.size(); ++i)
                if (duTerrain && (Cle(x[i]) != Cle(y[i]) || x[i].Libelle != y[i].Libelle))
                    std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    const std::string_view octets(reinterpret_cast<const char *>(Data), Size);
    for (const DispositionTable d : {DispositionTable::TableBandes, DispositionTable::IdeogrammeNcbi,
                                     DispositionTable::CytoBandUcsc, DispositionTable::CaryotypeCircos}) {
        try {
            auto source = SourceLignes::DepuisOctets(octets, "fuzz.txt");
            BandesLues lues = LitBandes(*source, d);
            Verifie(lues);
        } catch (const ErreurDocumentKyx &) {
            // a row that does not fit its layout, or damaged gzip
        }
    }
    try {
        auto apercu = SourceLignes::DepuisOctets(octets);
        if (const auto d = ReconnaitDisposition(PremieresLignes(*apercu));
            d && Format(*d).Sorte == SorteTable::Bandes) {
            auto source = SourceLignes::DepuisOctets(octets, "fuzz.txt");
            BandesLues lues = LitBandes(*source, *d);
            Verifie(lues);
        }
    } catch (const ErreurDocumentKyx &) {
    }
    return 0;
}
