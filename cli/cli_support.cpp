#include "cli/cli_support.h"

#include "biology/text_utils.h"

#include <iostream>

namespace caryo::cli {

bool DemandeAide(const Arguments &Args)
{
    for (const std::string &a : Args)
        if (a == "-h" || a == "--help")
            return true;
    return false;
}

int Aide(std::string_view Usage)
{
    std::cout << Usage;
    return 0;
}

int ErreurUsage(std::string_view Message, std::string_view Usage)
{
    std::cerr << "caryo-cli: " << Message << "\n" << Usage;
    return 1;
}

int Erreur(std::string_view Message)
{
    std::cerr << "caryo-cli: " << Message << "\n";
    return 1;
}

bool EstDocumentKyx(const std::string &Chemin)
{
    return Chemin.size() >= 5 && EgauxSansCasse(std::string_view(Chemin).substr(Chemin.size() - 5), ".XKyx");
}

bool LitFormat(const std::optional<std::string> &Nom, SorteTable Sorte,
               std::optional<DispositionTable> &Format, std::string &Message)
{
    Format.reset();
    if (!Nom)
        return true;
    Format = DispositionNommee(Sorte, *Nom);
    if (!Format)
        Message = "unknown layout '" + *Nom + "' for --format (" + NomsDesFormats(Sorte) + ")";
    return Format.has_value();
}

std::string NomsDesFormats(SorteTable Sorte)
{
    std::string noms;
    for (const FormatTable &f : FormatsTables())
        if (f.Sorte == Sorte)
            noms.append(noms.empty() ? "" : ", ").append(f.Nom);
    return noms;
}

} // namespace caryo::cli
