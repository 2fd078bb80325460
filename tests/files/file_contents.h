#pragma once
// The bytes of a file, for comparing saved documents.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace caryo::test {

inline std::string ContenuFichier(const std::filesystem::path &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

} // namespace caryo::test
