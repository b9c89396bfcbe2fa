/*
 * Maps band codes to band texts and back through one fixed table, and reads a band's edges in MHz
 * from fixed character positions of its text. Both lookups are linear scans in which the first
 * matching row wins.
 */
#include "model/band.h"

#include <utility>

#include "model/numbers.h"

namespace kx {

namespace {

constexpr std::pair<int, std::string_view> kBands[] = {
    {0, "400 - 470 MHz"},  {1, "430 - 450 MHz"},  {2, "400 - 440 MHz"},  {3, "440 - 512 MHz"},
    {4, "446 - 447 MHz"},  {5, "450 - 480 MHz"},  {6, "430 - 440 MHz"},  {7, "430 - 480 MHz"},
    {8, "136 - 174 MHz"},  {9, "136 - 150 MHz"},  {10, "150 - 174 MHz"}, {11, "136 - 145 MHz"},
    {12, "145 - 174 MHz"}, {13, "144 - 146 MHz"}, {14, "144 - 148 MHz"}, {16, "350 - 400 MHz"},
    {32, "450 - 520 MHz"},
};

// Only the digits, blanks, sign and "." of a short slice count, as a leading number.
double SliceNumber(std::string_view text, std::size_t pos, std::size_t len) {
    // substr throws std::out_of_range when pos exceeds the size, so a text too short for the
    // slice, the empty text included, reads as 0 here.
    if (pos >= text.size()) return 0.0;
    return LeadingNumber(text.substr(pos, len));
}

} // namespace

std::string BandName(int code) {
    for (const auto& [c, text] : kBands)
        if (c == code) return std::string(text);
    return {};
}

int BandCode(std::string_view bandText) {
    for (const auto& [c, text] : kBands)
        if (text == bandText) return c;
    return 0;
}

BandLimits CalcBandLimit(std::string_view bandText) {
    return {SliceNumber(bandText, 0, 3), SliceNumber(bandText, 6, 3)};
}

} // namespace kx
