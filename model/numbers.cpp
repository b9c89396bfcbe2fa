/*
 * Reads and writes numbers without the locale. NumberPrefix scans the accepted shape (sign,
 * digits, one dot), and IsNumeric requires that prefix to cover the whole trimmed text.
 * ParseNumber, LeadingNumber and ParseCode all end in ParsePrefix, which strips the sign and hands
 * the rest to std::from_chars. Formatting goes the other way: ToUnits turns MHz into whole 10 Hz
 * units, and FormatUnits5 splits those units into whole and decimal digits with integer
 * arithmetic.
 */
#include "model/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace kx {

std::string_view TrimBlanks(std::string_view t) {
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    return t;
}

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of the longest prefix of t of the form sign? digits* ("." digits*)?, and whether
// it holds a digit.
std::size_t NumberPrefix(std::string_view t, bool& hasDigit) {
    std::size_t i = 0;
    hasDigit = false;
    // A lone "+" or "-" still advances i, but hasDigit stays false, so callers reject it.
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    bool dot = false;
    for (; i < t.size(); ++i) {
        if (IsDigit(t[i])) {
            hasDigit = true;
        } else if (t[i] == '.' && !dot) {
            dot = true;
        } else {
            break;
        }
    }
    return i;
}

double ParsePrefix(std::string_view t) {
    bool neg = false;
    // The sign is taken off here because std::from_chars does not accept a leading "+"; it is put
    // back on the result at the end.
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        neg = t.front() == '-';
        t.remove_prefix(1);
    }
    // std::from_chars rejects a leading "." only in some library versions: give it a "0".
    std::string buf;
    if (!t.empty() && t.front() == '.') {
        buf.reserve(t.size() + 1);
        buf.push_back('0');
        buf.insert(buf.end(), t.begin(), t.end());
        t = buf;
    }
    double v = 0.0;
    // The fixed format keeps exponents out. An out-of-range result is mapped to the largest
    // double, and any other error gives 0.
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::fixed);
    if (ec == std::errc::result_out_of_range)
        v = std::numeric_limits<double>::max();
    else if (ec != std::errc())
        v = 0.0;
    (void)ptr;
    return neg ? -v : v;
}

} // namespace

bool IsNumeric(std::string_view text) {
    std::string_view t = TrimBlanks(text);
    bool hasDigit = false;
    std::size_t n = NumberPrefix(t, hasDigit);
    // "12a" gives n = 2 against a size of 3, so it is not numeric even though it starts with
    // digits.
    return hasDigit && n == t.size();
}

std::optional<double> ParseNumber(std::string_view text) {
    if (!IsNumeric(text)) return std::nullopt;
    return ParsePrefix(TrimBlanks(text));
}

double LeadingNumber(std::string_view text) {
    // Only leading blanks are dropped; whatever follows the number is ignored. "446 - 447 MHz"
    // stops at the first blank, so n = 3 and the result is 446.
    std::string_view t = text;
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    bool hasDigit = false;
    std::size_t n = NumberPrefix(t, hasDigit);
    // A text with no digit before the first other character, such as "MHz" or "-", gives 0.
    return hasDigit ? ParsePrefix(t.substr(0, n)) : 0.0;
}

std::int16_t ParseCode(std::string_view text) {
    auto v = ParseNumber(text);
    if (!v) return 0;
    // std::round rounds half away from zero: "2.5" gives 3 and "-2.5" gives -3, before the result
    // is held to the 16-bit range.
    double r = std::round(*v);
    if (r < -32768.0) return -32768;
    if (r > 32767.0) return 32767;
    return static_cast<std::int16_t>(r);
}

std::int64_t ToUnits(double mhz) {
    constexpr double kLimit = 1e12;
    if (std::isnan(mhz)) return 0;
    // Rounding absorbs the binary error of the product: 446.00625 times 100000 may come out a hair
    // below 44600625, and rounding restores the whole unit.
    double u = std::round(mhz * 100000.0);
    // Holding the value to plus or minus 1e12 keeps the cast to int64 in range for any finite
    // input.
    if (u > kLimit) return static_cast<std::int64_t>(kLimit);
    if (u < -kLimit) return -static_cast<std::int64_t>(kLimit);
    return static_cast<std::int64_t>(u);
}

std::string FormatUnits5(std::int64_t units) {
    bool neg = units < 0;
    // The magnitude is negated in unsigned arithmetic, so the most negative int64 does not
    // overflow.
    std::uint64_t a = neg ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    std::string frac = std::to_string(a % 100000);
    std::string out = neg ? "-" : "";
    out += std::to_string(a / 100000);
    out += '.';
    // The fraction is padded to five digits: 44600625 units give whole "446" and remainder 625,
    // padded to "00625", so the result is "446.00625".
    out.append(5 - frac.size(), '0');
    out += frac;
    return out;
}

std::string FormatFixed5(double value) {
    // A tiny negative value rounds to 0 units, which is not negative, so the output is "0.00000"
    // and never "-0.00000".
    if (std::isfinite(value) && std::fabs(value) < 1e12) return FormatUnits5(ToUnits(value));
    // Beyond any frequency: let the library do it, still locale-free.
    char buf[400];
    // The 400-byte buffer holds the longest fixed form of a double (about 309 whole digits) plus
    // the sign, the point and five decimals.
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 5);
    if (ec != std::errc()) return "0.00000";
    return std::string(buf, ptr);
}

std::string NumberText(double value) {
    char buf[64];
    // With no format given, std::to_chars writes the shortest text that reads back as exactly the
    // same double.
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return "0";
    return std::string(buf, ptr);
}

} // namespace kx
