#pragma once
// caryo-cli run as a program, in the C locale, its standard output and error kept in the test's own folder.
#include "temporary_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace caryo::test {

inline std::string Contenu(const std::filesystem::path &p)
{
    std::ostringstream s;
    s << std::ifstream(p, std::ios::binary).rdbuf();
    return s.str();
}

struct Sortie
{
    int Statut;
    std::string Texte, Erreurs;
};

inline Sortie Execute(const std::vector<std::string> &Args)
{
    const std::filesystem::path out = Temporaire("out.txt"), err = Temporaire("err.txt");
    std::string ligne = "LC_ALL=C '" CARYO_CLI "'";
    for (const std::string &a : Args)
        ligne += " '" + a + "'";
    ligne += " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int statut = std::system(ligne.c_str());
    return {WIFEXITED(statut) ? WEXITSTATUS(statut) : -1, Contenu(out), Contenu(err)};
}

} // namespace caryo::test
