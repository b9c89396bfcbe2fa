/*
 * Converts between tone codes and the texts shown in tone lists. Two tables back the code space:
 * CTCSS tones in tenths of a hertz, and DCS codes used once for each polarity. ToneText picks the
 * table by code range and formats the entry, and ToneCodeOf inverts it by generating each code's
 * text and comparing. ToneTexts builds the full list, in which the position of an entry equals its
 * code.
 */
#include "model/tones.h"

#include <array>

namespace kx {

namespace {

// CTCSS tones in tenths of a hertz, codes 1..50.
constexpr std::array<int, 50> kCtcss = {
    670,  693,  719,  744,  770,  797,  825,  854,  885,  915,  948,  974,  1000, 1035, 1072, 1109, 1148,
    1188, 1230, 1273, 1318, 1365, 1413, 1462, 1514, 1567, 1598, 1622, 1655, 1679, 1713, 1738, 1773, 1799,
    1835, 1862, 1899, 1928, 1966, 1995, 2035, 2065, 2107, 2181, 2257, 2291, 2336, 2418, 2503, 2541,
};

// DCS codes as their three octal digits read as a decimal number, codes 51..166.
constexpr std::array<int, kDcsCount> kDcs = {
    17,  23,  25,  26,  31,  32,  36,  43,  47,  50,  51,  53,  54,  55,  65,  71,  72,  73,  74,  114,
    115, 116, 122, 125, 131, 132, 134, 135, 143, 145, 152, 155, 156, 162, 165, 172, 174, 205, 212, 217,
    223, 225, 226, 243, 244, 245, 246, 251, 252, 254, 255, 261, 263, 265, 266, 271, 274, 305, 306, 311,
    315, 325, 331, 332, 343, 345, 346, 351, 356, 364, 365, 371, 411, 412, 413, 423, 425, 431, 432, 445,
    446, 452, 454, 455, 462, 464, 465, 466, 503, 506, 516, 523, 526, 532, 534, 546, 565, 606, 612, 624,
    627, 631, 632, 645, 654, 662, 664, 703, 712, 723, 731, 732, 734, 743, 754, 765,
};

// These checks tie the table sizes to the code boundaries in tones.h, so resizing a table without
// moving the constants fails to compile.
static_assert(kFirstDcsNormal - kFirstCtcss == static_cast<int>(kCtcss.size()));
static_assert(kFirstDcsInverted - kFirstDcsNormal == kDcsCount);
static_assert(kLastToneCode + 1 == kFirstDcsInverted + kDcsCount);

std::string ThreeDigits(int n) {
    std::string s = std::to_string(n);
    return std::string(3 - s.size(), '0') + s;
}

} // namespace

std::string ToneText(int code) {
    if (code >= kFirstCtcss && code < kFirstDcsNormal) {
        int tenths = kCtcss[static_cast<std::size_t>(code - kFirstCtcss)];
        // 670 becomes "67.0" and 1000 becomes "100.0": the whole hertz, then the single tenth
        // digit.
        return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
    }
    // Both polarities index the same DCS table, offset by 116. Code 51 gives kDcs[0] = 17, which
    // is written "017N", and code 167 gives "017I".
    if (code >= kFirstDcsNormal && code < kFirstDcsInverted)
        return ThreeDigits(kDcs[static_cast<std::size_t>(code - kFirstDcsNormal)]) + "N";
    if (code >= kFirstDcsInverted && code <= kLastToneCode)
        return ThreeDigits(kDcs[static_cast<std::size_t>(code - kFirstDcsInverted)]) + "I";
    // Code 0 and any code outside 0..282 get an empty text.
    return {};
}

int ToneCodeOf(std::string_view text) {
    if (text.empty()) return kToneNone;
    // A linear scan that builds each code's text. The comparison is exact, so "67" or "67.00"
    // returns -1; only "67.0" matches code 1.
    for (int code = kFirstCtcss; code <= kLastToneCode; ++code)
        if (ToneText(code) == text) return code;
    return -1;
}

std::vector<std::string> ToneTexts(std::string_view noneText) {
    std::vector<std::string> out;
    // The list holds 283 entries, and the index of each entry equals its tone code.
    out.reserve(kLastToneCode + 1);
    out.emplace_back(noneText);
    for (int code = kFirstCtcss; code <= kLastToneCode; ++code)
        out.push_back(ToneText(code));
    return out;
}

} // namespace kx
