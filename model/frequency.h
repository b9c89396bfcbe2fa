#pragma once
// Conversions between the stored and the displayed forms of frequencies and offsets, band
// clamping and the snapping of channel frequencies to the synthesiser rasters.
//
// Stored digits: 8 decimal digits in units of 10 Hz, the first 3 the whole MHz (44600625).
// Display text: MHz formatted "#0.00000" (446.00625). Offset digits: 7 digits DDddddd, the
// first 2 the whole MHz (0500000). Offset display: sign and "#0.00000" (+5.00000).
//
// Everything is pure text and number work, except that DigitsToFre reports a non-numeric
// stored value and ClampFre reports a clamped value through the Host. Every function
// accepts any text: a stored value read from a damaged file or image never makes one fail.

#include <cstdint>
#include <string>
#include <string_view>

#include "model/band.h"
#include "model/host.h"
#include "model/records.h"

namespace kx {

// Message shown when a frequency was moved to the nearer band edge.
inline constexpr int kMsgOutOfBand = 9021;
// Fixed text shown when a stored frequency is not a number.
inline constexpr std::string_view kNotNumericText = "Not IsNumeric";

inline constexpr std::string_view kNoFrequency = "FFFFFFFF";

// True when a stored frequency text holds no frequency: empty or "FFFFFFFF".
bool IsNoFrequency(std::string_view digits);

// Display text -> stored digits. Empty stays empty; a non-numeric text is taken as the lower
// band edge. The whole MHz are padded to 3 digits, further decimals beyond the 8th digit are
// dropped (not rounded), short results are completed with "0". A sign is ignored; a value
// of 1000 MHz or more gives "99999999". The result is empty or 8 decimal digits.
std::string FreToDigits(std::string_view text, const BandLimits& limit);

// Stored digits -> display text ("#0.00000"). Empty or "FFFFFFFF" gives an empty text; a
// text that does not read as a number shows "Not IsNumeric" and gives the lower band edge
// as text ("446").
std::string DigitsToFre(std::string_view digits, const BandLimits& limit, Host& host);

// Stored digits of a value in 10 Hz units: 8 digits with leading zeros (5 MHz gives
// "00500000"); values of 1000 MHz or more, which 8 digits cannot hold, give "99999999".
std::string FreDigitsOfUnits(std::uint32_t units);

// The value held to the band; when it was moved and warn is set, message 9021 is shown
// (warning icon, OK) before returning.
double ClampFre(double mhz, const BandLimits& limit, bool warn, Host& host);

// A numeric text clamped to the band (ClampFre) and formatted "#0.00000"; any other text
// gives an empty text.
std::string FormatFre(std::string_view value, const BandLimits& limit, bool warn, Host& host);

// Offset display text of an offset and direction: "-" for direction 1, "+" for 2, nothing
// otherwise, then the 7 offset digits as "#0.00000"; "0.00000" when the offset is not
// exactly 7 decimal digits.
std::string OffsetDisplay(std::string_view offset, int dir);

// Text of the transmit column: empty when the channel has no numeric receive frequency;
// with mode != 0 the offset display; otherwise the transmit frequency "#0.00000" (receive
// frequency plus signed offset; the sum may be negative, the channel table shows its
// absolute value).
std::string TxDisplay(const CHInfo& ch, int mode, const BandLimits& limit, Host& host);

// A transmit offset as a channel stores it.
struct TxOffset {
    FixedText<7> OffsetFre; // 7 digits
    Byte OffsetDir = 0;     // 0 simplex, 1 minus, 2 plus
};

// New offset and direction for a transmit value: with mode != 0 tx is a signed offset,
// otherwise a transmit frequency compared with the receive frequency. When tx equals the
// receive frequency or either is missing or not numeric, the direction becomes 0 and the
// old magnitude is kept. Magnitudes of 100 MHz or more are held to 99.99999 MHz.
TxOffset OffsetFromTx(std::string_view rxDigits, std::string_view tx, int mode, std::string_view oldOffset,
                      int oldDir, const BandLimits& limit, Host& host);

// Snaps the receive frequency to the 5 kHz, 6.25 kHz or 8.33 kHz raster counted from the
// lower band edge and sets RxStep; does the same for the transmit frequency of a channel
// with an offset and sets TxStep, OffsetFre and OffsetDir. A channel whose RxFre is not
// numeric is left as it is.
void SnapChannelFre(CHInfo& ch, const BandLimits& limit, Host& host);

} // namespace kx
