#!/usr/bin/env python3
"""Generates the pictures of the KX-R10WLT Programming Software.

    assets/PIC/BK_1.jpg, BK_2.jpg       main window backgrounds (English, Chinese UI)
    assets/PIC/icons/*.png              24x24 toolbar and tree icons
    assets/desktop/kxr10wlt.png         256x256 application icon
    assets/desktop/kxr10wlt-64.png      64x64 application icon

Only the Python standard library is used for drawing; the JPEG files are
encoded by ImageMagick's `convert` from a temporary PPM file.

The main window tiles a background with a period of (w-2) x (h-2) pixels:
its outermost columns and rows are dropped between repeats.  The textures
are therefore drawn as periodic functions f(u, v) with period P and the
pixel (x, y) takes f((x-1) mod P, (y-1) mod P), so that column 0 equals
column w-2, column w-1 equals column 1, and likewise for the rows.

Usage: python3 tools/make_pictures.py [repository root]
"""

import math
import os
import struct
import subprocess
import sys
import tempfile
import zlib

# --------------------------------------------------------------------------
# Image files


def write_png(path, width, height, rgba):
    """rgba: list of rows, each a list of (r, g, b, a) tuples of ints."""
    raw = bytearray()
    for row in rgba:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def write_jpeg(path, width, height, rgb):
    """rgb: list of rows of (r, g, b). Encoded through ImageMagick."""
    with tempfile.NamedTemporaryFile(suffix=".ppm", delete=False) as tmp:
        tmp.write(b"P6\n%d %d\n255\n" % (width, height))
        for row in rgb:
            tmp.write(bytes(c for px in row for c in px))
        name = tmp.name
    try:
        subprocess.run(["convert", name, "-strip", "-quality", "98",
                        "-sampling-factor", "1x1", path], check=True)
    finally:
        os.unlink(name)


# --------------------------------------------------------------------------
# A tiny anti-aliased vector painter (supersampled inside tests)


def hexcol(s, a=255):
    s = s.lstrip("#")
    return (int(s[0:2], 16), int(s[2:4], 16), int(s[4:6], 16), a)


class Canvas:
    """Drawing in design units; `scale` pixels per unit."""

    def __init__(self, size, units, ss=4):
        self.size = size
        self.scale = size / units
        self.ss = ss
        self.px = [[[0.0, 0.0, 0.0, 0.0] for _ in range(size)] for _ in range(size)]

    def _paint(self, inside, bbox, color):
        x0, y0, x1, y1 = bbox
        s = self.scale
        ss = self.ss
        px0 = max(0, int(math.floor(x0 * s)) - 1)
        py0 = max(0, int(math.floor(y0 * s)) - 1)
        px1 = min(self.size, int(math.ceil(x1 * s)) + 1)
        py1 = min(self.size, int(math.ceil(y1 * s)) + 1)
        offs = [(i + 0.5) / ss for i in range(ss)]
        n = float(ss * ss)
        for py in range(py0, py1):
            for px in range(px0, px1):
                hits = 0
                for oy in offs:
                    uy = (py + oy) / s
                    for ox in offs:
                        if inside((px + ox) / s, uy):
                            hits += 1
                if hits == 0:
                    continue
                cov = hits / n
                if callable(color):
                    col = color((px + 0.5) / s, (py + 0.5) / s)
                else:
                    col = color
                a = col[3] / 255.0 * cov
                dst = self.px[py][px]
                da = dst[3]
                oa = a + da * (1 - a)
                if oa <= 0:
                    continue
                for k in range(3):
                    dst[k] = (col[k] * a + dst[k] * da * (1 - a)) / oa
                dst[3] = oa

    # shapes ---------------------------------------------------------------
    def rect(self, x0, y0, x1, y1, color, r=0.0):
        def inside(x, y):
            if x < x0 or x > x1 or y < y0 or y > y1:
                return False
            if r <= 0:
                return True
            cx = min(max(x, x0 + r), x1 - r)
            cy = min(max(y, y0 + r), y1 - r)
            return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
        self._paint(inside, (x0, y0, x1, y1), color)

    def frame(self, x0, y0, x1, y1, w, color, r=0.0):
        """Outline of a rounded rectangle, stroke width w inside the box."""
        ri = max(0.0, r - w)

        def in_rr(x, y, a0, b0, a1, b1, rr):
            if x < a0 or x > a1 or y < b0 or y > b1:
                return False
            if rr <= 0:
                return True
            cx = min(max(x, a0 + rr), a1 - rr)
            cy = min(max(y, b0 + rr), b1 - rr)
            return (x - cx) ** 2 + (y - cy) ** 2 <= rr * rr

        def inside(x, y):
            return in_rr(x, y, x0, y0, x1, y1, r) and not in_rr(x, y, x0 + w, y0 + w, x1 - w, y1 - w, ri)
        self._paint(inside, (x0, y0, x1, y1), color)

    def circle(self, cx, cy, r, color):
        self._paint(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r,
                    (cx - r, cy - r, cx + r, cy + r), color)

    def ring(self, cx, cy, r, w, color, a0=None, a1=None):
        """Ring of mean radius r and width w; optional angle range in degrees
        (0 = right, counter-clockwise, y axis pointing down on screen)."""
        ro, ri = r + w / 2.0, r - w / 2.0

        def inside(x, y):
            d2 = (x - cx) ** 2 + (y - cy) ** 2
            if d2 > ro * ro or d2 < ri * ri:
                return False
            if a0 is None:
                return True
            ang = math.degrees(math.atan2(cy - y, x - cx)) % 360.0
            lo, hi = a0 % 360.0, a1 % 360.0
            return lo <= ang <= hi if lo <= hi else (ang >= lo or ang <= hi)
        self._paint(inside, (cx - ro, cy - ro, cx + ro, cy + ro), color)

    def poly(self, pts, color):
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]

        def inside(x, y):
            c = False
            j = len(pts) - 1
            for i in range(len(pts)):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    c = not c
                j = i
            return c
        self._paint(inside, (min(xs), min(ys), max(xs), max(ys)), color)

    def line(self, x0, y0, x1, y1, w, color):
        dx, dy = x1 - x0, y1 - y0
        ll = dx * dx + dy * dy or 1e-9
        h = w / 2.0

        def inside(x, y):
            t = ((x - x0) * dx + (y - y0) * dy) / ll
            t = min(1.0, max(0.0, t))
            qx, qy = x0 + t * dx - x, y0 + t * dy - y
            return qx * qx + qy * qy <= h * h
        self._paint(inside, (min(x0, x1) - h, min(y0, y1) - h, max(x0, x1) + h, max(y0, y1) + h), color)

    def rows(self):
        out = []
        for row in self.px:
            out.append([(int(round(p[0])), int(round(p[1])), int(round(p[2])),
                         int(round(p[3] * 255))) for p in row])
        return out


# --------------------------------------------------------------------------
# Palette shared by every icon

BLUE = hexcol("#2f6fb3")
BLUE_D = hexcol("#1f4f86")
BLUE_L = hexcol("#cfe0f3")
SLATE = hexcol("#37474f")
SLATE_L = hexcol("#607d8b")
GREY = hexcol("#8a96a3")
GREY_L = hexcol("#e6eaee")
PAPER = hexcol("#ffffff")
OUTLINE = hexcol("#5b6773")
ORANGE = hexcol("#f0a030")
ORANGE_D = hexcol("#c77d12")
GREEN = hexcol("#3c9a5f")
RED = hexcol("#d0463c")
BROWN = hexcol("#9c6b3f")
CYAN = hexcol("#8fe3f0")


def page(c, x0, y0, x1, y1, fold=4.0, lines=True):
    """A sheet of paper with a folded corner."""
    c.poly([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)], OUTLINE)
    c.poly([(x0 + 1, y0 + 1), (x1 - fold - 0.4, y0 + 1), (x1 - 1, y0 + fold + 0.4),
            (x1 - 1, y1 - 1), (x0 + 1, y1 - 1)], PAPER)
    c.poly([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)], GREY)
    if lines:
        y = y0 + fold + 3
        while y < y1 - 2.5:
            c.line(x0 + 3, y, x1 - 3, y, 1.0, BLUE_L)
            y += 2.5


def radio(c, x, y, s, body=SLATE, screen=CYAN, ant=SLATE):
    """Handheld radio silhouette; (x, y) top-left of the body, s = scale of a 10x14 body."""
    c.rect(x + 6.8 * s, y - 6.0 * s, x + 8.4 * s, y + 0.5 * s, ant, r=0.8 * s)   # antenna
    c.circle(x + 7.6 * s, y - 6.0 * s, 1.1 * s, ant)                              # antenna tip
    c.rect(x + 1.6 * s, y - 1.6 * s, x + 3.6 * s, y + 0.5 * s, ant, r=0.5 * s)   # knob
    c.rect(x, y, x + 10 * s, y + 14 * s, body, r=1.6 * s)                        # body
    c.rect(x + 1.6 * s, y + 1.8 * s, x + 8.4 * s, y + 5.2 * s, screen, r=0.6 * s)  # display
    for i in range(3):                                                          # grille
        yy = y + (7.4 + i * 1.9) * s
        c.line(x + 2.4 * s, yy, x + 7.6 * s, yy, 0.9 * s, (255, 255, 255, 150))


def arrow(c, x0, y0, x1, y1, w, head, color):
    """Straight arrow from (x0, y0) to (x1, y1) with a triangular head."""
    dx, dy = x1 - x0, y1 - y0
    ln = math.hypot(dx, dy)
    ux, uy = dx / ln, dy / ln
    bx, by = x1 - ux * head, y1 - uy * head
    c.line(x0, y0, bx, by, w, color)
    px, py = -uy, ux
    c.poly([(x1 + ux * 0.3, y1 + uy * 0.3), (bx + px * head * 0.85, by + py * head * 0.85),
            (bx - px * head * 0.85, by - py * head * 0.85)], color)


def rows_list(c, x0, y0, x1, n=3, gap=4.5, h=2.6, color=GREY):
    for i in range(n):
        c.rect(x0, y0 + i * gap, x1, y0 + i * gap + h, color, r=0.8)


# --------------------------------------------------------------------------
# Icons (24 x 24 design units)


def icon_new(c):
    page(c, 4, 2, 18, 22)
    c.circle(18, 17, 4.6, GREEN)
    c.rect(17.2, 14.2, 18.8, 19.8, PAPER)
    c.rect(15.2, 16.2, 20.8, 17.8, PAPER)


def icon_open(c):
    c.poly([(2, 6), (9, 6), (11, 8), (20, 8), (20, 19), (2, 19)], ORANGE_D)
    c.rect(4.5, 9.5, 18.5, 17, PAPER)
    c.poly([(5, 11), (23, 11), (19.5, 20), (2, 20)], ORANGE)


def icon_save(c):
    c.rect(3, 3, 21, 21, BLUE, r=2)
    c.rect(6.5, 3, 17.5, 10, PAPER, r=0.6)
    c.rect(13.5, 4.2, 16, 8.8, BLUE_D)
    c.rect(6, 13, 18, 21, GREY_L, r=0.6)
    c.line(8, 15.5, 16, 15.5, 1.0, GREY)
    c.line(8, 18, 16, 18, 1.0, GREY)


def icon_print(c):
    c.rect(6.5, 2.5, 17.5, 10, PAPER)
    c.frame(6.5, 2.5, 17.5, 10, 1.0, OUTLINE)
    c.rect(2.5, 8.5, 21.5, 17.5, SLATE_L, r=2)
    c.rect(2.5, 8.5, 21.5, 11, SLATE, r=1.2)
    c.circle(18.5, 13.3, 1.1, GREEN)
    c.rect(6.5, 14.5, 17.5, 21.5, PAPER)
    c.frame(6.5, 14.5, 17.5, 21.5, 1.0, OUTLINE)
    c.line(8.5, 17, 15.5, 17, 1.0, BLUE_L)
    c.line(8.5, 19.2, 14, 19.2, 1.0, BLUE_L)


def icon_read(c):
    radio(c, 2.5, 8.5, 0.95)
    arrow(c, 13.0, 15.0, 23.0, 15.0, 3.0, 4.8, GREEN)


def icon_write(c):
    radio(c, 12.0, 8.5, 0.95)
    arrow(c, 1.0, 15.0, 11.0, 15.0, 3.0, 4.8, ORANGE_D)


def icon_port(c):
    # cable and DE-9 style connector shell with two rows of pins
    c.line(12, 2, 12, 7, 3.0, SLATE)
    c.rect(9.5, 6, 14.5, 9.5, SLATE_L, r=0.8)
    c.poly([(2.5, 9), (21.5, 9), (19, 20), (5, 20)], BLUE_D)
    c.poly([(4.3, 10.6), (19.7, 10.6), (17.6, 18.4), (6.4, 18.4)], BLUE)
    for i in range(5):
        c.circle(6.6 + i * 2.7, 13.2, 0.9, PAPER)
    for i in range(4):
        c.circle(8.0 + i * 2.7, 16.0, 0.9, PAPER)


def icon_cut(c):
    c.line(7, 2.5, 15.5, 15, 2.0, SLATE_L)
    c.line(17, 2.5, 8.5, 15, 2.0, SLATE_L)
    c.circle(12, 10.2, 1.0, SLATE)
    c.ring(7, 18, 3.0, 2.0, RED)
    c.ring(17, 18, 3.0, 2.0, RED)


def icon_copy(c):
    page(c, 3, 2, 15, 17, fold=3.5)
    page(c, 9, 7, 21, 22, fold=3.5)


def icon_paste(c):
    c.rect(3.5, 4, 18.5, 22, BROWN, r=1.8)
    c.rect(7.5, 2, 14.5, 6.5, GREY, r=1.2)
    c.rect(9.5, 2.8, 12.5, 4.2, SLATE)
    page(c, 10, 9, 22, 23, fold=3.5)


def icon_insert(c):
    rows_list(c, 8, 3.5, 22, n=1)
    c.rect(8, 10.5, 22, 14, BLUE_L, r=0.8)
    c.frame(8, 10.5, 22, 14, 0.9, BLUE, r=0.8)
    rows_list(c, 8, 18.5, 22, n=1)
    arrow(c, 0.5, 12.25, 7.5, 12.25, 2.6, 4.0, GREEN)


def icon_delete(c):
    rows_list(c, 2, 3.5, 16, n=1)
    c.rect(2, 10.5, 16, 14, BLUE_L, r=0.8)
    rows_list(c, 2, 18.5, 16, n=1)
    c.line(14, 10, 22, 18, 2.6, RED)
    c.line(22, 10, 14, 18, 2.6, RED)


def icon_moveup(c):
    rows_list(c, 2, 4, 12, n=3, gap=6.5, h=3)
    arrow(c, 17.5, 21.5, 17.5, 2.5, 3.0, 5.5, BLUE)


def icon_movedown(c):
    rows_list(c, 2, 4, 12, n=3, gap=6.5, h=3)
    arrow(c, 17.5, 2.5, 17.5, 21.5, 3.0, 5.5, BLUE)


def icon_about(c):
    c.circle(12, 12, 10, BLUE)
    c.circle(12, 7.2, 1.7, PAPER)
    c.rect(10.5, 10.2, 13.5, 18.5, PAPER, r=0.8)


def icon_factory(c):
    # gear
    cx, cy = 12, 12
    for k in range(8):
        a = math.radians(k * 45)
        x, y = cx + math.cos(a) * 8.6, cy + math.sin(a) * 8.6
        c.line(cx, cy, x, y, 3.6, SLATE_L)
    c.circle(cx, cy, 7.2, SLATE_L)
    c.circle(cx, cy, 3.0, PAPER)
    c.ring(cx, cy, 3.0, 1.0, SLATE)


def icon_lock(c):
    c.ring(12, 10, 5.0, 2.4, GREY, 0, 180)
    c.rect(4.6, 9.5, 7.8, 12, GREY)
    c.rect(16.2, 9.5, 19.4, 12, GREY)
    c.rect(3.5, 11, 20.5, 22, ORANGE, r=2)
    c.circle(12, 15.6, 1.8, SLATE)
    c.rect(11.1, 15.6, 12.9, 19.5, SLATE, r=0.5)


def icon_hex(c):
    # memory chip with pins and a grid of bytes
    for i in range(5):
        y = 5.5 + i * 3.25
        c.rect(1.5, y - 0.7, 5, y + 0.7, GREY)
        c.rect(19, y - 0.7, 22.5, y + 0.7, GREY)
    c.rect(4.5, 2.5, 19.5, 21.5, SLATE, r=1.6)
    c.circle(7.2, 5.2, 1.0, SLATE_L)
    for r_ in range(3):
        for k in range(3):
            x = 7.6 + k * 3.6
            y = 9.0 + r_ * 3.8
            c.rect(x, y, x + 2.4, y + 2.4, CYAN if (r_ + k) % 2 == 0 else GREEN, r=0.4)


def icon_close(c):
    c.line(5.5, 5.5, 18.5, 18.5, 3.0, SLATE)
    c.line(18.5, 5.5, 5.5, 18.5, 3.0, SLATE)


def icon_tree_root(c):
    radio(c, 4.0, 8.5, 1.0)
    c.ring(11.6, 2.6, 3.6, 1.3, BLUE, 300, 60)
    c.ring(11.6, 2.6, 6.6, 1.3, BLUE, 310, 50)


def icon_tree_item(c):
    c.rect(3, 3, 21, 21, BLUE, r=3)
    c.rect(5, 5, 19, 19, PAPER, r=1.6)
    for i in range(3):
        y = 8 + i * 4
        c.circle(8, y, 1.2, BLUE)
        c.line(11, y, 16.5, y, 1.4, GREY)


ICONS = {
    "new": icon_new, "open": icon_open, "save": icon_save, "print": icon_print,
    "read": icon_read, "port": icon_port, "write": icon_write,
    "cut": icon_cut, "copy": icon_copy, "paste": icon_paste,
    "insert": icon_insert, "delete": icon_delete,
    "moveup": icon_moveup, "movedown": icon_movedown,
    "about": icon_about, "factory": icon_factory, "lock": icon_lock, "hex": icon_hex,
    "close": icon_close, "tree_root": icon_tree_root, "tree_item": icon_tree_item,
}


# --------------------------------------------------------------------------
# Application icon (256 design units)


def app_icon(c):
    top, bot = hexcol("#4a8fd6"), hexcol("#1d4f8a")

    def grad(x, y):
        t = min(1.0, max(0.0, y / 256.0))
        return tuple(int(top[k] + (bot[k] - top[k]) * t) for k in range(3)) + (255,)
    c.rect(12, 12, 244, 244, grad, r=46)
    # radio waves from the antenna tip
    for r, a in ((24, 235), (40, 170), (56, 110)):
        c.ring(149, 64, r, 9, (255, 255, 255, a), 300, 50)
    # antenna
    c.rect(140, 58, 158, 116, hexcol("#263238"), r=8)
    c.circle(149, 62, 12, hexcol("#263238"))
    # knob
    c.rect(88, 92, 110, 116, hexcol("#263238"), r=5)
    # body
    c.rect(70, 108, 178, 236, hexcol("#263238"), r=20)
    c.rect(78, 114, 170, 230, hexcol("#37474f"), r=15)
    # display
    c.rect(88, 126, 160, 160, CYAN, r=6)
    c.line(96, 136, 126, 136, 4, hexcol("#2f6f7a"))
    c.line(96, 148, 142, 148, 4, hexcol("#2f6f7a"))
    # speaker grille
    for i in range(4):
        y = 176 + i * 12
        c.line(94, y, 154, y, 5, (255, 255, 255, 120))
    # PTT key on the side
    c.rect(62, 140, 72, 176, hexcol("#f0a030"), r=4)


# --------------------------------------------------------------------------
# Backgrounds


def _hash(u, v, seed):
    n = (u * 374761393 + v * 668265263 + seed * 2246822519) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((n ^ (n >> 16)) & 0xFFFF) / 65535.0


def background(size, base, line, accent, seed, centre):
    """Periodic texture with period P = size - 2 in both directions."""
    p = size - 2
    tau = 2 * math.pi
    cu, cv = centre[0] * p, centre[1] * p
    field = []
    for v in range(p):
        row = []
        for u in range(p):
            # soft periodic light: one slow wave each way
            shade = 5.5 * math.cos(tau * (u + v) / p) + 3.0 * math.cos(tau * (u - 2 * v) / p)
            col = [base[k] + shade for k in range(3)]
            # faint grid every p/8 pixels
            g = p // 8
            if u % g == 0 or v % g == 0:
                col = [col[k] * 0.85 + line[k] * 0.15 for k in range(3)]
            # concentric radio waves around a point, distance on the torus
            du = min(abs(u - cu), p - abs(u - cu))
            dv = min(abs(v - cv), p - abs(v - cv))
            d = math.hypot(du, dv)
            if 6 < d < 112:
                fade = math.sin(math.pi * (d - 6) / 106) ** 2
                ring = (0.5 + 0.5 * math.cos(tau * d / 18.0)) ** 10
                a = 0.16 * fade * ring
                col = [col[k] * (1 - a) + accent[k] * a for k in range(3)]
            # a touch of periodic noise against banding
            n = (_hash(u, v, seed) - 0.5) * 2.2
            row.append(tuple(max(0, min(255, int(round(col[k] + n)))) for k in range(3)))
        field.append(row)
    out = []
    for y in range(size):
        src = field[(y - 1) % p]
        out.append([src[(x - 1) % p] for x in range(size)])
    return out


# --------------------------------------------------------------------------


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    pic = os.path.join(root, "assets", "PIC")
    icons = os.path.join(pic, "icons")
    desk = os.path.join(root, "assets", "desktop")
    for d in (pic, icons, desk):
        os.makedirs(d, exist_ok=True)

    size = 258   # period 256 x 256
    bk1 = background(size, base=(212, 221, 232), line=(150, 168, 192), accent=(120, 150, 190),
                     seed=1, centre=(0.30, 0.66))
    write_jpeg(os.path.join(pic, "BK_1.jpg"), size, size, bk1)
    bk2 = background(size, base=(214, 225, 226), line=(148, 176, 178), accent=(110, 160, 165),
                     seed=2, centre=(0.68, 0.34))
    write_jpeg(os.path.join(pic, "BK_2.jpg"), size, size, bk2)

    for name, draw in ICONS.items():
        c = Canvas(24, 24, ss=5)
        draw(c)
        write_png(os.path.join(icons, name + ".png"), 24, 24, c.rows())

    for px, fname, ss in ((256, "kxr10wlt.png", 3), (64, "kxr10wlt-64.png", 5)):
        c = Canvas(px, 256, ss=ss)
        app_icon(c)
        write_png(os.path.join(desk, fname), px, px, c.rows())


if __name__ == "__main__":
    main()
