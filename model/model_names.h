#pragma once
// Display names of the radio models. Every model of the family carries the model code
// "KX517"; the user tells them apart by band.

#include <string>
#include <string_view>

namespace kx {

inline constexpr std::string_view kFamilyModelCode = "KX517";

// Display name of a model code (raw or cut) and band text: a code other than "KX517" is
// shown as its cut value; "KX517" by its band ("KX-R10WLT" on "446 - 447 MHz"), or
// "Unknown" for a band without a model.
std::string ModelDisplayName(std::string_view modelCode, std::string_view bandText);

} // namespace kx
