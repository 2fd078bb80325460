#pragma once
// The sizes of the large inputs that some benchmarks build. With CARYO_BENCH_REDUIT set (to anything but
// "0") they are built small, so that the whole program runs in a test within a minute, even under the
// sanitizers: it then shows that every benchmark runs to its end, its times meaning nothing.
#include <cstdlib>
#include <cstring>

namespace caryo::bench {

inline bool TaillesReduites()
{
    const char *valeur = std::getenv("CARYO_BENCH_REDUIT");
    return valeur && *valeur && std::strcmp(valeur, "0") != 0;
}

// Pleine, or Reduite when the sizes are reduced.
inline int Taille(int Pleine, int Reduite)
{
    return TaillesReduites() ? Reduite : Pleine;
}

} // namespace caryo::bench
