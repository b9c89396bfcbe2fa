#pragma once
// Byte helpers shared by every byte layout of the radio: big-endian words, BCD, hexadecimal
// nibble digits, bit fields and fixed texts.
//
// Every accessor takes the whole buffer and an offset and checks the range itself: a read
// outside the buffer yields 0 (or an empty text), a write outside it does nothing. Callers
// still keep their offsets in range; the check only makes a mistake harmless.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kx {

using ByteSpan = std::span<std::uint8_t>;
using ConstByteSpan = std::span<const std::uint8_t>;

// True when n bytes from off lie inside a buffer of the given size.
constexpr bool InRange(std::size_t size, std::size_t off, std::size_t n) {
    return off <= size && n <= size - off;
}

// --- big-endian words ------------------------------------------------------------------

// Unsigned 16-bit big-endian number at off; 0 outside the buffer.
inline std::uint16_t GetBE16(ConstByteSpan b, std::size_t off) {
    if (!InRange(b.size(), off, 2)) return 0;
    return static_cast<std::uint16_t>((b[off] << 8) | b[off + 1]);
}

inline void PutBE16(ByteSpan b, std::size_t off, std::uint16_t v) {
    if (!InRange(b.size(), off, 2)) return;
    b[off] = static_cast<std::uint8_t>(v >> 8);
    b[off + 1] = static_cast<std::uint8_t>(v);
}

// Unsigned 32-bit big-endian number at off; 0 outside the buffer.
inline std::uint32_t GetBE32(ConstByteSpan b, std::size_t off) {
    if (!InRange(b.size(), off, 4)) return 0;
    return (std::uint32_t{b[off]} << 24) | (std::uint32_t{b[off + 1]} << 16) |
           (std::uint32_t{b[off + 2]} << 8) | std::uint32_t{b[off + 3]};
}

inline void PutBE32(ByteSpan b, std::size_t off, std::uint32_t v) {
    if (!InRange(b.size(), off, 4)) return;
    b[off] = static_cast<std::uint8_t>(v >> 24);
    b[off + 1] = static_cast<std::uint8_t>(v >> 16);
    b[off + 2] = static_cast<std::uint8_t>(v >> 8);
    b[off + 3] = static_cast<std::uint8_t>(v);
}

// --- nibble digits and BCD ---------------------------------------------------------------

// Value of one hexadecimal digit character ("0"-"9", "A"-"F", either case), or -1.
constexpr int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Upper-case digit character of a nibble 0..15.
constexpr char HexDigitChar(unsigned nibble) {
    nibble &= 0x0F;
    return static_cast<char>(nibble < 10 ? '0' + nibble : 'A' + nibble - 10);
}

// Stores a text of digit characters two per byte, the first in the high nibble, over
// exactly nBytes bytes. Missing characters count as "0"; characters that are no hexadecimal
// digit store 0 as well.
inline void PutNibbleDigits(ByteSpan b, std::size_t off, std::size_t nBytes, std::string_view digits) {
    if (!InRange(b.size(), off, nBytes)) return;
    auto nibble = [&](std::size_t i) -> unsigned {
        if (i >= digits.size()) return 0;
        int v = HexDigitValue(digits[i]);
        return v < 0 ? 0u : static_cast<unsigned>(v);
    };
    for (std::size_t i = 0; i < nBytes; ++i)
        b[off + i] = static_cast<std::uint8_t>(nibble(2 * i) << 4 | nibble(2 * i + 1));
}

// The first nDigits nibbles from off as upper-case digit characters (high nibble first).
inline std::string GetNibbleDigits(ConstByteSpan b, std::size_t off, std::size_t nDigits) {
    std::size_t nBytes = (nDigits + 1) / 2;
    if (!InRange(b.size(), off, nBytes)) return {};
    std::string out;
    out.reserve(nDigits);
    for (std::size_t i = 0; i < nDigits; ++i) {
        std::uint8_t byte = b[off + i / 2];
        out.push_back(HexDigitChar(i % 2 == 0 ? byte >> 4 : byte));
    }
    return out;
}

// Binary-coded decimal of a number 0..99.
constexpr std::uint8_t ToBCD(unsigned v) {
    return static_cast<std::uint8_t>(((v / 10) % 10) << 4 | (v % 10));
}

// Number of a BCD byte, or -1 when a nibble is above 9.
constexpr int FromBCD(std::uint8_t b) {
    int hi = b >> 4, lo = b & 0x0F;
    return (hi > 9 || lo > 9) ? -1 : hi * 10 + lo;
}

// --- bit fields ----------------------------------------------------------------------------

// A field of `width` bits whose lowest bit is bit `shift` (bit 7 is the most significant).
struct BitField {
    unsigned shift;
    unsigned width;

    constexpr unsigned mask() const { return (1u << width) - 1u; }
    constexpr unsigned get(std::uint8_t byte) const { return (byte >> shift) & mask(); }
    // Writes the low `width` bits of v; the other bits of the byte stay as they are.
    constexpr void put(std::uint8_t& byte, unsigned v) const {
        byte = static_cast<std::uint8_t>((byte & ~(mask() << shift)) | ((v & mask()) << shift));
    }
};

// A field spanning bits hi..lo, as the layout tables write it ("3-2").
constexpr BitField Bits(unsigned hi, unsigned lo) {
    return BitField{lo, hi - lo + 1};
}
constexpr BitField Bit(unsigned n) {
    return BitField{n, 1};
}

// --- fixed texts -------------------------------------------------------------------------

// Writes the characters of text into a field of size bytes; the rest is filled with `fill`.
// A longer text is cut to the field.
inline void PutFieldText(ByteSpan b, std::size_t off, std::size_t size, std::string_view text,
                         std::uint8_t fill) {
    if (!InRange(b.size(), off, size)) return;
    for (std::size_t i = 0; i < size; ++i)
        b[off + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : fill;
}

// The bytes of a field of size bytes up to (not including) the first stop byte.
inline std::string GetFieldText(ConstByteSpan b, std::size_t off, std::size_t size, bool stopAtNul,
                                bool stopAtFF) {
    if (!InRange(b.size(), off, size)) return {};
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        std::uint8_t c = b[off + i];
        if ((stopAtNul && c == 0x00) || (stopAtFF && c == 0xFF)) break;
        out.push_back(static_cast<char>(c));
    }
    return out;
}

} // namespace kx
