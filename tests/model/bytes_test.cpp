/*
 * Checks the byte helpers of model/bytes.h on an 8-byte buffer: big-endian 16- and 32-bit words,
 * packed nibble digits, BCD bytes, bit fields inside one byte and fixed-width text fields. Each
 * test writes with a Put function and reads back with the matching Get, comparing exact byte
 * contents. One test shows that a write that would cross the buffer's end leaves every byte
 * unchanged, and that a read there gives zero or empty text.
 */
#include "model/bytes.h"

#include <array>
#include <gtest/gtest.h>

namespace kx {
namespace {

using Buf = std::array<std::uint8_t, 8>;

TEST(model_Bytes, BigEndianWordsMatchKnownBytes) {
    Buf b{};
    // 44600625 is 0x02A88D31, so offset 1 receives 02 A8 8D 31, highest byte first, while bytes 0
    // and 5..7 keep the zeros of Buf{}.
    PutBE32(b, 1, 44600625); // 446.00625 MHz
    EXPECT_EQ((Buf{0x00, 0x02, 0xA8, 0x8D, 0x31, 0x00, 0x00, 0x00}), b);
    EXPECT_EQ(44600625u, GetBE32(b, 1));
    PutBE16(b, 6, 0x1FF0);
    EXPECT_EQ(0x1F, b[6]);
    EXPECT_EQ(0xF0, b[7]);
    EXPECT_EQ(0x1FF0, GetBE16(b, 6));
}

TEST(model_Bytes, AccessOutsideTheBufferIsHarmless) {
    Buf b;
    b.fill(0x5A);
    // Offset 5 plus 4 bytes would reach index 8, one past the end, so nothing at all is written;
    // the buffer is not partly changed.
    PutBE32(b, 5, 0xFFFFFFFF);
    PutBE16(b, 7, 0xFFFF);
    PutNibbleDigits(b, 6, 3, "123456");
    PutFieldText(b, 4, 5, "abcde", 0);
    for (auto v : b)
        EXPECT_EQ(0x5A, v);
    EXPECT_EQ(0u, GetBE32(b, 6));
    // An offset this close to SIZE_MAX checks that the bound still rejects a read where offset
    // plus length overflows size_t.
    EXPECT_EQ(0u, GetBE32(b, SIZE_MAX - 1));
    EXPECT_EQ("", GetNibbleDigits(b, 7, 4));
}

TEST(model_Bytes, NibbleDigitsTwoPerByteHighFirst) {
    Buf b;
    b.fill(0xFF);
    PutNibbleDigits(b, 0, 3, "12EF3"); // odd count: completed with a 0 nibble
    // The five digits fill bytes 0..2 as 12, EF and 3 plus the 0 nibble; only the 3 counted bytes
    // change, so byte 3 onward keeps 0xFF.
    EXPECT_EQ((Buf{0x12, 0xEF, 0x30, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), b);
    EXPECT_EQ("12EF3", GetNibbleDigits(b, 0, 5));
    PutNibbleDigits(b, 0, 2, "4x"); // not a digit: 0
    EXPECT_EQ(0x40, b[0]);
    // Byte 1 held 0xEF and is now 0x00: every counted byte is rewritten, and nibbles past the
    // given characters become 0.
    EXPECT_EQ(0x00, b[1]);
}

TEST(model_Bytes, Bcd) {
    EXPECT_EQ(0x43, ToBCD(43));
    EXPECT_EQ(0x09, ToBCD(9));
    EXPECT_EQ(51, FromBCD(0x51));
    // A nibble above 9 in either half makes the byte invalid, and FromBCD gives -1.
    EXPECT_EQ(-1, FromBCD(0x4A));
    EXPECT_EQ(-1, FromBCD(0xF0));
}

TEST(model_Bytes, BitFieldsTouchOnlyTheirBits) {
    std::uint8_t byte = 0xFF;
    // Bits(3, 2) spans bits 3..2 with bit 2 as the low bit, so writing 1 clears bit 3 and sets bit
    // 2: 0xFF becomes 0xF7.
    Bits(3, 2).put(byte, 1);
    EXPECT_EQ(0xF7, byte);
    Bits(3, 2).put(byte, 0x7); // wider value: only its low 2 bits
    EXPECT_EQ(0xFF, byte);
    Bit(7).put(byte, 0);
    EXPECT_EQ(0x7F, byte);
    // Bits 6..4 of 0101'0000 are 101, which reads as 5.
    EXPECT_EQ(0x5u, Bits(6, 4).get(0b0101'0000));
    EXPECT_EQ(1u, Bit(0).get(0x01));
}

TEST(model_Bytes, FieldTexts) {
    Buf b;
    b.fill(0xEE);
    PutFieldText(b, 1, 5, "AB", 0x00);
    // "AB" goes to offset 1 and the other 3 of the 5 bytes take the fill 0x00; bytes 0, 6 and 7
    // keep 0xEE.
    EXPECT_EQ((Buf{0xEE, 'A', 'B', 0, 0, 0, 0xEE, 0xEE}), b);
    // With the first flag set the trailing zero bytes are dropped; with only the second flag they
    // stay, but a 0xFF byte ends the text, as the following check shows.
    EXPECT_EQ("AB", GetFieldText(b, 1, 5, true, false));
    EXPECT_EQ(std::string("AB\0\0\0", 5), GetFieldText(b, 1, 5, false, true));
    b[2] = 0xFF;
    EXPECT_EQ("A", GetFieldText(b, 1, 5, false, true));
}

} // namespace
} // namespace kx
