#pragma once
// The radio's memory image and its codec.
//
// The radio keeps its whole configuration in a 2832-byte memory image (addresses
// 0x000-0xB0F). The radio link moves the image between the radio and an EEPImage; this
// codec packs the document's records into it before a write and unpacks them after a read.
// A second area of 496 bytes, the dealer and service information, is only ever read
// (RadioInfoBuf, UnpackRadioInfo).
//
// The layout lives in model/image_layout.h as tables of named offsets and bit fields; pack
// and unpack use those names only. All multi-byte numbers are big-endian.
//
// Robustness: the codec never trusts either side. Packing skips channels whose number is
// outside 1..128, holds counts and lengths to what the image can take and writes every
// field through its bit mask, so whatever the records hold nothing is written outside its
// field. Unpacking any 2832 bytes yields values inside the ranges of the records, and the
// result always packs again.

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/document.h"
#include "model/image_layout.h"

namespace kx {

inline constexpr std::size_t kImageSize = layout::Image::Size;
inline constexpr std::size_t kRadioInfoSize = layout::RadioInfo::Size;

// The memory image, byte n = address n. The only image type: the codec, the radio link
// and the virtual radio all hold their images as this.
using EEPImage = std::array<std::uint8_t, kImageSize>;
// The radio information area, byte n = radio address layout::RadioInfo::Address + n.
using RadioInfoBuf = std::array<std::uint8_t, kRadioInfoSize>;

// Fills the image with 0xFF, the erased state the radio reports for unwritten memory.
// The one way to clear an image, before a read and before a write's PackImage.
void ClearImage(EEPImage& image);

// Records -> image. Overwrites the channel slots, both bitmaps and 0x820-0xABF (filled with
// 0xFF first), the model area 0xB00-0xB0B and the settings; 0xAC0-0xAFF and 0xB0C-0xB0F
// keep what they held. Calls SyncModelInfo and sets IsEmpty of every used channel. A
// channel without frequency (empty or "FFFFFFFF") or with a number outside 1..128 is not
// packed.
void PackImage(Document& doc, EEPImage& image);

// Image -> records: the channel list (ascending CHNo), test pairs, model and band (through
// ApplyModelInfo), settings, alarm mode, RadioCaps and SetFlags. Values the records cannot
// hold are repaired (see image.cpp); FMRadio, Version and InitDisable's neighbours that
// the image does not carry keep their values.
void UnpackImage(Document& doc, const EEPImage& image);

// RadioCaps(0..3) <- bits 3..0 of the radio flag byte; each SetFlags(k) that is 0 takes the
// value of RadioCaps(k). Also done by UnpackImage; the radio link calls it after the
// identity step.
void ApplyRadioFlags(Document& doc, const EEPImage& image);

// RadioInfo <- the radio information area and the model area of the image. Texts are
// the raw single-byte characters (the window converts them from the system code page).
void UnpackRadioInfo(Document& doc, const RadioInfoBuf& info, const EEPImage& image);

} // namespace kx
