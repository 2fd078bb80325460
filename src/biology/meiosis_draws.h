#pragma once
// The seeded draws of a meiosis, from the Mersenne twister's own numbers: the generator is the same on every
// system, which the standard distributions are not, so that a seed gives the same meiosis everywhere.
#include "biology/enums.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace caryo {

class TirageMeiose
{
public:
    explicit TirageMeiose(std::uint32_t Graine) : generateur_(Graine) {}

    // A draw below N (N at least 1).
    std::size_t Entier(std::size_t N)
    {
        return static_cast<std::size_t>(generateur_() % static_cast<std::uint32_t>(N));
    }

    // A real strictly between 0 and 1: the middle of one of 2^32 equal steps.
    Real Reel() { return (static_cast<Real>(generateur_()) + 0.5) / 4294967296.0; }

    // Knuth's product of uniforms, exact for the small means of chiasmata; a mean this large would mean a
    // map whose unit is no centimorgan, and is bounded so that the draw ends quickly.
    std::size_t Poisson(Real Moyenne)
    {
        if (!(Moyenne > 0))
            return 0;
        const Real limite = std::exp(-std::min<Real>(Moyenne, 200));
        std::size_t k = 0;
        for (Real p = Reel(); p > limite; p *= Reel())
            ++k;
        return k;
    }

    template <typename T> void Permute(std::vector<T> &Liste)
    {
        for (std::size_t i = Liste.size(); i > 1; --i)
            std::swap(Liste[i - 1], Liste[Entier(i)]);
    }

private:
    std::mt19937 generateur_;
};

} // namespace caryo
