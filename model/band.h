#pragma once
// The band table: band codes as the memory image and data files store them, and the band
// texts the document and the windows show.

#include <array>
#include <string>
#include <string_view>

namespace kx {

// Lower and upper band edge in MHz (BandLimit(0 To 1)).
using BandLimits = std::array<double, 2>;

// The band of model KX-R10WLT; several channel rules apply to exactly this band text.
inline constexpr std::string_view kPmrBandText = "446 - 447 MHz";
inline constexpr int kPmrBandCode = 4;

// Band text of a band code; empty for a code the table does not list.
std::string BandName(int code);

// Band code of a band text (compared exactly); 0 for a text the table does not list.
int BandCode(std::string_view bandText);

// The number formed by the first 3 characters and the one formed by the 3 characters from
// character 7 ("446 - 447 MHz" gives 446 and 447). A part that is no number gives 0.
BandLimits CalcBandLimit(std::string_view bandText);

} // namespace kx
