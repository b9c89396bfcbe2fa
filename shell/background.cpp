#include "shell/background.h"

#include <QPainter>

namespace kx {

QImage TileBackground(const QImage& picture, QSize area) {
    const int w = picture.width();
    const int h = picture.height();
    if (picture.isNull() || w < 3 || h < 3 || area.isEmpty()) return {};
    const int W = area.width();
    const int H = area.height();
    QImage out(W, H, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    // The first band: blocks w-2 wide taken one column in from the left edge.
    for (int x = 0; x <= W; x += w - 2)
        p.drawImage(QPoint(x, 0), picture, QRect(1, 0, w - 2, h));
    // Then that band's rows 1..h-2, as one strip, repeated downwards.
    const QImage strip = out.copy(0, 1, W, h - 2);
    for (int y = h - 2; y <= H; y += h - 2)
        p.drawImage(QPoint(0, y), strip);
    p.end();
    return out;
}

} // namespace kx
