#pragma once
// Data objects list the drawings that show them (references, never owned); the drawing layer defines them.
#include <algorithm>
#include <vector>

namespace caryo {

class TObjKyx;
using ListeDessins = std::vector<TObjKyx *>;

inline void RetireDessin(ListeDessins &liste, const TObjKyx *dessin)
{
    liste.erase(std::remove(liste.begin(), liste.end(), dessin), liste.end());
}

} // namespace caryo
