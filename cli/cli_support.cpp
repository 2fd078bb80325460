#include "cli/cli_support.h"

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

} // namespace caryo::cli
