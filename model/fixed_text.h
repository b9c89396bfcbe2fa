#pragma once
// Fixed-length single-byte texts as the records and data files hold them.
//
// A field of n characters keeps its exact stored bytes, so a data file written by any
// version of the program round-trips byte for byte. Writers store the value, then (when it
// is shorter than n) one NUL, then blanks up to n. Readers take the "cut value": everything
// before the first NUL with trailing blanks removed.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kx {

// Cut value of raw text bytes: up to the first NUL, trailing blanks removed.
std::string CutText(std::string_view raw);

template <std::size_t N> struct FixedText {
    std::array<char, N> bytes{}; // all NUL: the empty value of a fresh record

    // The cut value.
    std::string cut() const { return CutText(std::string_view(bytes.data(), N)); }

    // Stores a value: its first N characters, then NUL and blanks when shorter.
    void set(std::string_view value) {
        std::size_t n = value.size() < N ? value.size() : N;
        for (std::size_t i = 0; i < n; ++i)
            bytes[i] = value[i];
        if (n < N) {
            bytes[n] = '\0';
            for (std::size_t i = n + 1; i < N; ++i)
                bytes[i] = ' ';
        }
    }

    // Every byte NUL (the "empty" offset of a simplex channel, for instance).
    void clear() { bytes.fill('\0'); }

    bool operator==(const FixedText&) const = default;
};

} // namespace kx
