/*
 * Converts frequencies and offsets between 8-digit stored text, 7-digit offset text and "#0.00000"
 * display text, doing the arithmetic on integer 10 Hz units. TxDisplay builds a transmit text from
 * the receive frequency plus the signed offset. OffsetFromTx turns such a text back into offset
 * digits and a direction. SnapChannelFre uses both: it snaps the receive frequency, then rebuilds
 * the offset from the snapped transmit value. Only DigitsToFre and ClampFre reach the Host.
 */
#include "model/frequency.h"

#include <charconv>
#include <cstdlib>

#include "model/numbers.h"

namespace kx {

namespace {

constexpr std::int64_t kMaxOffsetUnits = 9999999; // 99.99999 MHz, the most 7 digits hold

bool AllDigits(std::string_view t) {
    if (t.empty()) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

// Offset digits of a magnitude in 10 Hz units, held to 0..9999999 and left-padded with zeros:
// 500000 (5 MHz) gives "0500000".
std::string SevenDigits(std::int64_t units) {
    if (units < 0) units = 0;
    if (units > kMaxOffsetUnits) units = kMaxOffsetUnits;
    std::string s = std::to_string(units);
    return std::string(7 - s.size(), '0') + s;
}

// Signed offset in 10 Hz units as the offset display gives it: the sign decides, a display
// without sign (direction 0 or unknown) means no offset.
std::int64_t SignedOffsetUnits(std::string_view display) {
    // A display of "0.00000" (direction 0) starts with a digit and so gives 0, even though it
    // parses as a number; "+5.00000" gives 500000.
    if (display.empty() || (display.front() != '+' && display.front() != '-')) return 0;
    auto v = ParseNumber(display);
    return v ? ToUnits(*v) : 0;
}

struct Snap {
    int step;
    std::int64_t units;
};

// Raster classification of a frequency m (10 Hz units) against the band base.
Snap SnapUnits(std::int64_t m, std::int64_t base) {
    // The remainders are taken on the distance from the band base in 10 Hz units: 500 is 5 kHz,
    // 625 is 6.25 kHz and 2500 is 25 kHz. Within each 25 kHz cell, 833 stands for one 8.33 kHz
    // step and k counts the whole steps.
    std::int64_t o = m - base;
    std::int64_t r5 = o % 500, r625 = o % 625, r25 = o % 2500;
    std::int64_t r833 = r25 % 833;
    std::int64_t k = (r25 - r833) / 833;
    // 5 kHz is tried first, so a point on both rasters (o = 2500) takes step 0. With base
    // 44600000, m = 44600625 gives step 1 unchanged, m = 44602499 gives step 2 and 44602500, and m
    // = 44600300 gives step 0 and 44600000.
    if (r5 == 0) return {0, m};
    if (r625 == 0) return {1, m};
    // Three 8.33 kHz steps fall 10 Hz short of the next 25 kHz point: land on it.
    if (r833 == 0) return {2, k == 3 ? m + 1 : m};
    return {0, m - r5};
}

} // namespace

bool IsNoFrequency(std::string_view digits) {
    return digits.empty() || digits == kNoFrequency;
}

std::string FreToDigits(std::string_view text, const BandLimits& limit) {
    if (text.empty()) return {};
    std::string source = IsNumeric(text) ? std::string(TrimBlanks(text)) : NumberText(limit[0]);
    std::string_view s = source;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);

    std::string out;
    std::size_t dot = s.find('.');
    if (dot == std::string_view::npos) {
        out = std::string(s);
    } else {
        std::string_view whole = s.substr(0, dot);
        // Leading zeros beyond three whole digits are dropped ("0446.5" reads as 446), and a short
        // whole part is zero-padded: "5.5" gives "00550000".
        while (whole.size() > 3 && whole.front() == '0')
            whole.remove_prefix(1);
        if (whole.size() > 3) return "99999999";
        out = std::string(3 - whole.size(), '0');
        out += whole;
        out += s.substr(dot + 1);
    }
    // Decimals past the fifth are cut, not rounded: "446.006259" gives "44600625".
    if (out.size() > 8) out.resize(8);
    out.append(8 - out.size(), '0');
    return out;
}

std::string DigitsToFre(std::string_view digits, const BandLimits& limit, Host& host) {
    if (IsNoFrequency(digits)) return {};
    std::string composed;
    if (digits.size() > 3) {
        composed = std::string(digits.substr(0, 3)) + "." + std::string(digits.substr(3));
    } else {
        composed = std::string(digits) + ".";
    }
    auto v = IsNumeric(digits) ? ParseNumber(composed) : std::nullopt;
    if (!v) {
        host.messageText(std::string(kNotNumericText), MsgIcon::None, MsgButtons::Ok);
        return NumberText(limit[0]);
    }
    return FormatFixed5(*v);
}

std::string FreDigitsOfUnits(std::uint32_t units) {
    if (units > 99999999u) return "99999999";
    std::string s = std::to_string(units);
    return std::string(8 - s.size(), '0') + s;
}

double ClampFre(double mhz, const BandLimits& limit, bool warn, Host& host) {
    double out = mhz;
    if (mhz < limit[0])
        out = limit[0];
    else if (mhz > limit[1])
        out = limit[1];
    if (out != mhz && warn) host.message(kMsgOutOfBand, MsgIcon::Warning, MsgButtons::Ok);
    return out;
}

std::string FormatFre(std::string_view value, const BandLimits& limit, bool warn, Host& host) {
    auto v = ParseNumber(value);
    if (!v) return {};
    return FormatFixed5(ClampFre(*v, limit, warn, host));
}

std::string OffsetDisplay(std::string_view offset, int dir) {
    std::string sign = dir == 1 ? "-" : dir == 2 ? "+" : "";
    if (offset.size() == 7 && AllDigits(offset)) {
        std::int64_t units = 0;
        std::from_chars(offset.data(), offset.data() + offset.size(), units);
        return sign + FormatUnits5(units);
    }
    return sign + "0.00000";
}

std::string TxDisplay(const CHInfo& ch, int mode, const BandLimits& limit, Host& host) {
    std::string rx = DigitsToFre(ch.RxFre.cut(), limit, host);
    auto rxValue = ParseNumber(rx);
    if (!rxValue) return {};
    std::string offset = OffsetDisplay(ch.OffsetFre.cut(), ch.OffsetDir);
    if (mode != 0) return offset;
    // OffsetDisplay never returns an empty text, so front() always has a character, and an
    // unsigned offset means simplex. Example: rx 446.00625 with "+5.00000" sums 44600625 and
    // 500000 units, giving 451.00625.
    if (offset.front() != '+' && offset.front() != '-') return rx;
    return FormatUnits5(ToUnits(*rxValue) + SignedOffsetUnits(offset));
}

TxOffset OffsetFromTx(std::string_view rxDigits, std::string_view tx, int mode, std::string_view oldOffset,
                      int oldDir, const BandLimits& limit, Host& host) {
    std::int64_t keep = std::llabs(ToUnits(ParseNumber(OffsetDisplay(oldOffset, oldDir)).value_or(0.0)));
    std::string rxd = DigitsToFre(rxDigits, limit, host);
    auto rxValue = ParseNumber(rxd);
    auto txValue = ParseNumber(tx);

    Byte dir = 0;
    std::int64_t magnitude = keep;
    if (rxValue && txValue) {
        if (mode != 0) {
            std::string_view t = TrimBlanks(tx);
            // In offset mode the sign of the typed text decides the direction; an unsigned value
            // gives direction 0 yet still sets the magnitude.
            dir = t.front() == '-' ? 1 : t.front() == '+' ? 2 : 0;
            magnitude = std::llabs(ToUnits(*txValue));
        } else {
            // Example: rx 446.00625 and tx 441.00625 give diff -500000, so direction 1 and
            // "0500000". Equal values leave direction 0 with the old magnitude.
            std::int64_t diff = ToUnits(*txValue) - ToUnits(*rxValue);
            if (diff > 0) {
                dir = 2;
                magnitude = diff;
            } else if (diff < 0) {
                dir = 1;
                magnitude = -diff;
            }
        }
    }
    TxOffset out;
    out.OffsetFre.set(SevenDigits(magnitude));
    out.OffsetDir = dir;
    return out;
}

void SnapChannelFre(CHInfo& ch, const BandLimits& limit, Host& host) {
    std::string rxDigits = ch.RxFre.cut();
    if (!IsNumeric(rxDigits)) return;
    double rxMHz = ParseNumber(DigitsToFre(rxDigits, limit, host)).value_or(limit[0]);
    std::int64_t base = ToUnits(limit[0]);
    std::int64_t m = ToUnits(rxMHz);

    Snap rx = SnapUnits(m, base);
    ch.RxStep = static_cast<Integer>(rx.step);
    ch.RxFre.set(FreToDigits(FormatUnits5(rx.units), limit));
    if (ch.OffsetDir == 0) {
        ch.TxStep = ch.RxStep;
        return;
    }

    std::string oldOffset = ch.OffsetFre.cut();
    // The transmit frequency is built from the unsnapped receive value m plus the signed old
    // offset. It is taken by absolute value, as the channel table shows it, and then snapped on
    // its own.
    std::int64_t t = std::llabs(m + SignedOffsetUnits(OffsetDisplay(oldOffset, ch.OffsetDir)));
    Snap tx = SnapUnits(t, base);
    ch.TxStep = static_cast<Integer>(tx.step);
    // RxFre already holds the snapped receive digits, so mode 0 measures the new offset and
    // direction from the snapped receive to the snapped transmit frequency.
    TxOffset o =
        OffsetFromTx(ch.RxFre.cut(), FormatUnits5(tx.units), 0, oldOffset, ch.OffsetDir, limit, host);
    ch.OffsetFre = o.OffsetFre;
    ch.OffsetDir = o.OffsetDir;
}

} // namespace kx
