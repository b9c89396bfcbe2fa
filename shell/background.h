#pragma once
// The tiled background of the main window's client area.

#include <QImage>
#include <QSize>

namespace kx {

// Fills an area of the given size with the picture repeated every w-2 by h-2 pixels:
// the first band takes columns 1..w-2 of the picture, then rows 1..h-2 of that band repeat
// downwards, so the picture's outer columns and rows never show between repeats (its top
// row stays at the very top). A null result means "no picture": the file was missing or
// is narrower or lower than 3 pixels, and the plain background is used.
QImage TileBackground(const QImage& picture, QSize area);

} // namespace kx
