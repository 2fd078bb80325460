#pragma once
// Scalar types and enumerations shared by the whole biological model.
#include <array>
#include <cstdint>

namespace caryo {

using Real = double;
using TColor32 = std::uint32_t; // alpha in the top byte, then red, green, blue

// Parts of a chromosome from the top end down; many tables are indexed by it, always in this order.
enum TBrasChrom : std::uint8_t { bcSat, bcStalk, bcCourt, bcLong };
inline constexpr std::array<TBrasChrom, 4> TousLesBras{bcSat, bcStalk, bcCourt, bcLong};

// Unit of a length or position.
enum TUniteChrom : std::uint8_t { ucCM0, ucCMc, ucPB, ucMM };

enum TSexe : std::uint8_t { smFemelle, smMale, smIndet };

// Sex determination system of a species.
enum TTypeDetSexe : std::uint8_t { tsXY, tsX0, tsZW, tsZ0, tsHD, ts00 };

template <typename T> using ParBras = std::array<T, 4>; // an array over TBrasChrom

} // namespace caryo
