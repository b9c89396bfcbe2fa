#pragma once
// The CTCSS/DCS tone code space shared by every tone list: code 0 is "no tone", 1..50 the
// CTCSS tones, 51..166 the DCS codes with normal and 167..282 with inverted polarity. A
// position in a tone list is the tone code.

#include <string>
#include <string_view>
#include <vector>

namespace kx {

inline constexpr int kToneNone = 0;
inline constexpr int kFirstCtcss = 1;
inline constexpr int kFirstDcsNormal = 51;
inline constexpr int kFirstDcsInverted = 167;
inline constexpr int kLastToneCode = 282;
inline constexpr int kDcsCount = 116;

// True for a code 0..282.
constexpr bool IsToneCode(int code) {
    return code >= 0 && code <= kLastToneCode;
}

// List text of a tone code: "67.0" (CTCSS, one decimal), "023N", "017I" (DCS, three octal
// digits and the polarity). Empty for code 0, whose text is a language text the caller
// supplies, and for codes outside 0..282.
std::string ToneText(int code);

// Code of a list text (the inverse of ToneText); 0 for an empty text, -1 for an unknown one.
int ToneCodeOf(std::string_view text);

// The 283 list entries in code order, with noneText as entry 0.
std::vector<std::string> ToneTexts(std::string_view noneText);

} // namespace kx
