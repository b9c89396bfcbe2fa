#pragma once
// Locale-free number texts. The program reads and writes every number with "." as the
// decimal separator, whatever the user's locale says, so nothing here touches the C or C++
// locale: parsing goes through std::from_chars and formatting through integer arithmetic or
// std::to_chars.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kx {

// The text without leading and trailing blanks.
std::string_view TrimBlanks(std::string_view text);

// True when the text is what a user reads as a number: optional blanks, an optional "+" or
// "-", digits with at most one ".", at least one digit, optional blanks. "446.00625",
// "-5", "+.5" and " 12 " are numeric; "", ".", "1e5", "1.2.3" and "0x10" are not.
bool IsNumeric(std::string_view text);

// The value of a numeric text (see IsNumeric); nothing for any other text.
std::optional<double> ParseNumber(std::string_view text);

// Leading-number value: blanks, sign, digits and one "." from the start of the text up to
// the first other character; 0 when there is none ("446 - 447 MHz" gives 446).
double LeadingNumber(std::string_view text);

// Integer value of a text for a coded field: a numeric text rounded to the nearest whole
// number and held to -32768..32767; 0 for any other text.
std::int16_t ParseCode(std::string_view text);

// A number formatted "#0.00000": at least one whole digit, exactly five decimals, "." as
// separator, rounded half away from zero; never "-0.00000".
std::string FormatFixed5(double value);

// A value in units of 10 Hz (1/100000 MHz) formatted "#0.00000".
std::string FormatUnits5(std::int64_t units);

// Shortest text that reads back as the same number ("446", "446.5").
std::string NumberText(double value);

// A MHz value in whole units of 10 Hz, rounded to the nearest unit; values too large for
// any frequency are held to +-1e12 units.
std::int64_t ToUnits(double mhz);

} // namespace kx
