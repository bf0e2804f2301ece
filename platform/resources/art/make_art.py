#!/usr/bin/env python3
"""Draws the bitmaps, icons and cursors of the resource libraries.

The images are simple geometric drawings made here, so the resource libraries carry no
third-party artwork. Run it from this folder after changing a drawing; the outputs are
committed next to it so that the build needs no Python.
"""
import math
import os
import struct
import sys

OUT = os.path.dirname(os.path.abspath(__file__))


class Canvas:
    """RGBA canvas, origin top-left, colours as (r, g, b, a) with straight alpha."""

    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [list(fill) for _ in range(w * h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = list(c)

    def blend(self, x, y, c, cover=1.0):
        if not (0 <= x < self.w and 0 <= y < self.h) or cover <= 0:
            return
        d = self.px[y * self.w + x]
        sa = c[3] / 255.0 * min(cover, 1.0)
        da = d[3] / 255.0
        oa = sa + da * (1 - sa)
        if oa <= 0:
            return
        out = [int(round((c[i] * sa + d[i] * da * (1 - sa)) / oa)) for i in range(3)]
        self.px[y * self.w + x] = out + [int(round(oa * 255))]

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.blend(x, y, c)

    def vgradient(self, x0, y0, x1, y1, c0, c1):
        span = max(1, y1 - y0 - 1)
        for y in range(y0, y1):
            t = (y - y0) / span
            c = [int(round(c0[i] + (c1[i] - c0[i]) * t)) for i in range(4)]
            for x in range(x0, x1):
                self.blend(x, y, c)

    def ellipse(self, cx, cy, rx, ry, c):
        # 4x4 supersampling for smooth, antialiased edges.
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                hits = 0
                for sy in range(4):
                    for sx in range(4):
                        px = x + (sx + 0.5) / 4 - cx
                        py = y + (sy + 0.5) / 4 - cy
                        if (px * px) / (rx * rx) + (py * py) / (ry * ry) <= 1:
                            hits += 1
                self.blend(x, y, c, hits / 16.0)

    def round_rect(self, x0, y0, x1, y1, r, c):
        for y in range(y0, y1):
            for x in range(x0, x1):
                hits = 0
                for sy in range(4):
                    for sx in range(4):
                        px = x + (sx + 0.5) / 4
                        py = y + (sy + 0.5) / 4
                        qx = min(max(px, x0 + r), x1 - r)
                        qy = min(max(py, y0 + r), y1 - r)
                        if (px - qx) ** 2 + (py - qy) ** 2 <= r * r:
                            hits += 1
                self.blend(x, y, c, hits / 16.0)

    def polygon(self, pts, c):
        ys = [p[1] for p in pts]
        for y in range(int(min(ys)) - 1, int(max(ys)) + 2):
            for x in range(int(min(p[0] for p in pts)) - 1, int(max(p[0] for p in pts)) + 2):
                hits = 0
                for sy in range(4):
                    for sx in range(4):
                        if inside(pts, x + (sx + 0.5) / 4, y + (sy + 0.5) / 4):
                            hits += 1
                self.blend(x, y, c, hits / 16.0)

    def paste(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                self.blend(ox + x, oy + y, other.px[y * other.w + x])


def inside(pts, x, y):
    n, res = len(pts), False
    j = n - 1
    for i in range(n):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            res = not res
        j = i
    return res


def dib32(cv, premultiplied=False):
    rows = []
    for y in range(cv.h - 1, -1, -1):
        row = bytearray()
        for x in range(cv.w):
            r, g, b, a = cv.px[y * cv.w + x]
            if premultiplied:
                r, g, b = (r * a + 127) // 255, (g * a + 127) // 255, (b * a + 127) // 255
            row += bytes((b, g, r, a))
        rows.append(bytes(row))
    return b"".join(rows)


def write_bmp32(name, cv):
    bits = dib32(cv)
    info = struct.pack("<IiiHHIIiiII", 40, cv.w, cv.h, 1, 32, 0, len(bits), 2835, 2835, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(bits), 0, 0, 14 + len(info))
    save(name, head + info + bits)


def write_bmp24(name, cv, back=(255, 0, 255)):
    rows = []
    stride = (cv.w * 3 + 3) & ~3
    for y in range(cv.h - 1, -1, -1):
        row = bytearray()
        for x in range(cv.w):
            r, g, b, a = cv.px[y * cv.w + x]
            if a < 128:
                r, g, b = back
            elif a < 255:
                f = a / 255.0
                r, g, b = (int(r * f + back[0] * (1 - f)), int(g * f + back[1] * (1 - f)),
                           int(b * f + back[2] * (1 - f)))
            row += bytes((b, g, r))
        row += b"\0" * (stride - len(row))
        rows.append(bytes(row))
    bits = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, cv.w, cv.h, 1, 24, 0, len(bits), 2835, 2835, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(bits), 0, 0, 14 + len(info))
    save(name, head + info + bits)


def write_bmp8(name, cv):
    """Opaque 8-bit image (large backgrounds stay small): the exact colours when they fit in
    a palette, else a 6x7x6 colour cube with ordered dithering."""
    colours = sorted({tuple(p[:3]) for p in cv.px})
    if len(colours) <= 256:
        index = {c: i for i, c in enumerate(colours)}
        pal = colours + [(0, 0, 0)] * (256 - len(colours))
        stride = (cv.w + 3) & ~3
        rows = []
        for y in range(cv.h - 1, -1, -1):
            row = bytearray(index[tuple(cv.px[y * cv.w + x][:3])] for x in range(cv.w))
            row += b"\0" * (stride - len(row))
            rows.append(bytes(row))
        return write_bmp8_bits(name, cv, pal, b"".join(rows))
    pal = []
    for r in range(6):
        for g in range(7):
            for b in range(6):
                pal.append((r * 51, g * 42 + (g == 6) * 3, b * 51))
    while len(pal) < 256:
        v = (len(pal) - 252) * 64
        pal.append((v, v, v))
    stride = (cv.w + 3) & ~3
    rows = []
    for y in range(cv.h - 1, -1, -1):
        row = bytearray()
        for x in range(cv.w):
            r, g, b, _ = cv.px[y * cv.w + x]
            # ordered dither keeps the gradients free of bands
            d = ((x & 1) * 2 + (y & 1) * 3 - 2.5) / 6.0
            ri = min(5, max(0, int(r / 51.0 + 0.5 + d * 0.6)))
            gi = min(6, max(0, int(g / 42.5 + 0.5 + d * 0.6)))
            bi = min(5, max(0, int(b / 51.0 + 0.5 + d * 0.6)))
            row.append(ri * 42 + gi * 6 + bi)
        row += b"\0" * (stride - len(row))
        rows.append(bytes(row))
    write_bmp8_bits(name, cv, pal, b"".join(rows))


def write_bmp8_bits(name, cv, pal, bits):
    palb = b"".join(bytes((b, g, r, 0)) for r, g, b in pal)
    info = struct.pack("<IiiHHIIiiII", 40, cv.w, cv.h, 1, 8, 0, len(bits), 2835, 2835, 256, 0)
    off = 14 + len(info) + len(palb)
    head = struct.pack("<2sIHHI", b"BM", off + len(bits), 0, 0, off)
    save(name, head + info + palb + bits)


def write_ico(name, canvases):
    entries, datas = [], []
    for cv in canvases:
        xor = dib32(cv)
        stride = ((cv.w + 31) // 32) * 4
        andmask = bytearray()
        for y in range(cv.h - 1, -1, -1):
            row = bytearray(stride)
            for x in range(cv.w):
                if cv.px[y * cv.w + x][3] == 0:
                    row[x // 8] |= 0x80 >> (x % 8)
            andmask += row
        info = struct.pack("<IiiHHIIiiII", 40, cv.w, cv.h * 2, 1, 32, 0, len(xor) + len(andmask), 0, 0, 0, 0)
        datas.append(info + xor + bytes(andmask))
    off = 6 + 16 * len(canvases)
    for cv, d in zip(canvases, datas):
        entries.append(struct.pack("<BBBBHHII", cv.w % 256, cv.h % 256, 0, 0, 1, 32, len(d), off))
        off += len(d)
    save(name, struct.pack("<HHH", 0, 1, len(canvases)) + b"".join(entries) + b"".join(datas))


def write_cur(name, mask_rows, hot):
    """Monochrome 32x32 cursor; mask_rows: strings of '.', '#' (black), 'o' (white)."""
    w = h = 32
    xor_rows, and_rows = [], []
    for y in range(h - 1, -1, -1):
        line = mask_rows[y] if y < len(mask_rows) else ""
        xr, ar = bytearray(4), bytearray(4)
        for x in range(w):
            ch = line[x] if x < len(line) else "."
            if ch == ".":
                ar[x // 8] |= 0x80 >> (x % 8)
            elif ch == "o":
                xr[x // 8] |= 0x80 >> (x % 8)
        xor_rows.append(bytes(xr))
        and_rows.append(bytes(ar))
    pal = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    body = b"".join(xor_rows) + b"".join(and_rows)
    info = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 1, 0, len(body), 0, 0, 2, 0)
    data = info + pal + body
    head = struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", w, h, 0, 0, hot[0], hot[1], len(data), 22)
    save(name, head + data)


def save(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


# --- drawings -------------------------------------------------------------------------

def disk_drawing(size, body, label=None):
    """A hard disk seen from the front: rounded case, a slot and an activity light."""
    cv = Canvas(size, size)
    s = size / 32.0
    cv.round_rect(int(2 * s), int(9 * s), int(30 * s), int(25 * s), 3 * s, (60, 60, 70, 255))
    cv.round_rect(int(3 * s), int(10 * s), int(29 * s), int(24 * s), 2.5 * s, body)
    cv.vgradient(int(4 * s), int(10 * s), int(28 * s), int(16 * s), (255, 255, 255, 110), (255, 255, 255, 0))
    cv.rect(int(6 * s), int(19 * s), int(20 * s), int(20 * s) + 1, (40, 40, 50, 200))
    cv.ellipse(24.5 * s, 19.5 * s, 1.6 * s, 1.6 * s, (80, 220, 80, 255))
    if label:
        label(cv, s)
    return cv


def disc_drawing(size):
    cv = Canvas(size, size)
    c = size / 2.0
    cv.ellipse(c, c, c - 1, c - 1, (120, 120, 140, 255))
    cv.ellipse(c, c, c - 2, c - 2, (215, 220, 235, 255))
    cv.ellipse(c - size * 0.12, c - size * 0.12, size * 0.22, size * 0.16, (255, 255, 255, 150))
    cv.ellipse(c, c, size * 0.14, size * 0.14, (120, 120, 140, 255))
    cv.ellipse(c, c, size * 0.08, size * 0.08, (0, 0, 0, 0))
    # punch the hole through
    for y in range(size):
        for x in range(size):
            if (x + 0.5 - c) ** 2 + (y + 0.5 - c) ** 2 < (size * 0.07) ** 2:
                cv.put(x, y, (0, 0, 0, 0))
    return cv


def folder_drawing(size):
    cv = Canvas(size, size)
    s = size / 16.0
    cv.round_rect(int(1 * s), int(3 * s), int(7 * s), int(6 * s), 1 * s, (200, 150, 40, 255))
    cv.round_rect(int(1 * s), int(4 * s), int(15 * s), int(14 * s), 1 * s, (225, 175, 50, 255))
    cv.vgradient(int(2 * s), int(6 * s), int(14 * s), int(13 * s), (255, 225, 120, 255), (235, 185, 60, 255))
    return cv


def block_drawing(size, colour, stripes=False):
    cv = Canvas(size, size)
    s = size / 16.0
    cv.rect(int(1 * s), int(2 * s), int(15 * s), int(14 * s), (70, 70, 80, 255))
    cv.rect(int(2 * s), int(3 * s), int(14 * s), int(13 * s), (245, 245, 245, 255))
    cv.rect(int(2 * s), int(3 * s), int(14 * s), int(6 * s), colour)
    if stripes:
        for x in range(int(2 * s), int(14 * s)):
            for y in range(int(6 * s), int(13 * s)):
                if (x + y) % max(2, int(3 * s)) == 0:
                    cv.put(x, y, colour)
    return cv


def strip_images(size):
    """Report-list images: 0 folder, 1 basic disk, 2 dynamic disk, 3 primary, 4 logical,
    5 volume, 6 free space, 7 unallocated, 8 optical drive, 9 GPT disk."""
    return [
        folder_drawing(size),
        disk_drawing(size, (90, 130, 200, 255)),
        disk_drawing(size, (200, 120, 60, 255)),
        block_drawing(size, (40, 90, 200, 255)),
        block_drawing(size, (40, 160, 90, 255)),
        block_drawing(size, (140, 70, 180, 255)),
        block_drawing(size, (120, 200, 120, 255), stripes=True),
        block_drawing(size, (40, 40, 40, 255), stripes=True),
        disc_drawing(size),
        disk_drawing(size, (60, 160, 170, 255)),
    ]


def strip(images, size):
    cv = Canvas(size * len(images), size)
    for i, im in enumerate(images):
        cv.paste(im, i * size, 0)
    return cv


GLYPHS = ["plus", "minus", "arrow_r", "arrow_l", "arrow_u", "arrow_d", "cross", "check",
          "ring", "bars", "diamond", "star", "dot"]


def glyph(cv, kind, ox, oy, c):
    if kind == "plus":
        cv.rect(ox + 9, oy + 4, ox + 11, oy + 16, c); cv.rect(ox + 4, oy + 9, ox + 16, oy + 11, c)
    elif kind == "minus":
        cv.rect(ox + 4, oy + 9, ox + 16, oy + 11, c)
    elif kind == "arrow_r":
        cv.polygon([(ox + 5, oy + 4), (ox + 15, oy + 10), (ox + 5, oy + 16)], c)
    elif kind == "arrow_l":
        cv.polygon([(ox + 15, oy + 4), (ox + 5, oy + 10), (ox + 15, oy + 16)], c)
    elif kind == "arrow_u":
        cv.polygon([(ox + 4, oy + 15), (ox + 10, oy + 5), (ox + 16, oy + 15)], c)
    elif kind == "arrow_d":
        cv.polygon([(ox + 4, oy + 5), (ox + 10, oy + 15), (ox + 16, oy + 5)], c)
    elif kind == "cross":
        cv.polygon([(ox + 5, oy + 6), (ox + 6, oy + 5), (ox + 15, oy + 14), (ox + 14, oy + 15)], c)
        cv.polygon([(ox + 14, oy + 5), (ox + 15, oy + 6), (ox + 6, oy + 15), (ox + 5, oy + 14)], c)
    elif kind == "check":
        cv.polygon([(ox + 4, oy + 10), (ox + 6, oy + 8), (ox + 9, oy + 11), (ox + 14, oy + 5),
                    (ox + 16, oy + 7), (ox + 9, oy + 15)], c)
    elif kind == "ring":
        cv.ellipse(ox + 10, oy + 10, 6, 6, c); cv.ellipse(ox + 10, oy + 10, 3.5, 3.5, (255, 255, 255, 255))
    elif kind == "bars":
        for i in range(3):
            cv.rect(ox + 4 + i * 4, oy + 14 - i * 4, ox + 7 + i * 4, oy + 16, c)
    elif kind == "diamond":
        cv.polygon([(ox + 10, oy + 3), (ox + 17, oy + 10), (ox + 10, oy + 17), (ox + 3, oy + 10)], c)
    elif kind == "star":
        pts = []
        for i in range(10):
            r = 7 if i % 2 == 0 else 3
            a = -math.pi / 2 + i * math.pi / 5
            pts.append((ox + 10 + r * math.cos(a), oy + 10.5 + r * math.sin(a)))
        cv.polygon(pts, c)
    else:
        cv.ellipse(ox + 10, oy + 10, 4, 4, c)


def task_images():
    """44 link images of 20x20: a tinted rounded tile with a white glyph, varied by index."""
    cv = Canvas(880, 20)
    for i in range(44):
        hue = (i * 47) % 360
        r, g, b = hsv(hue, 0.65, 0.80)
        ox = i * 20
        cv.round_rect(ox + 1, 1, ox + 19, 19, 4, (r, g, b, 255))
        cv.vgradient(ox + 2, 2, ox + 18, 9, (255, 255, 255, 90), (255, 255, 255, 0))
        glyph(cv, GLYPHS[i % len(GLYPHS)], ox, 0, (255, 255, 255, 255))
    return cv


def hsv(h, s, v):
    h = h / 60.0
    i = int(h) % 6
    f = h - int(h)
    p, q, t = v * (1 - s), v * (1 - s * f), v * (1 - s * (1 - f))
    r, g, b = [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][i]
    return int(r * 255), int(g * 255), int(b * 255)


CAPTION_TOP = (86, 125, 190, 255)
CAPTION_BOTTOM = (52, 88, 160, 255)
FRAME = (52, 88, 160, 255)


def caption_piece(w, h, left, right):
    cv = Canvas(w, h)
    cv.vgradient(0, 0, w, h, CAPTION_TOP, CAPTION_BOTTOM)
    # rounded outer top corners: clear the corner pixels of the end pieces
    for y in range(3):
        for x in range(3):
            if (2.5 - x) ** 2 + (2.5 - y) ** 2 > 9:
                if left:
                    cv.put(x, y, (0, 0, 0, 0))
                if right:
                    cv.put(w - 1 - x, y, (0, 0, 0, 0))
    cv.rect(0, h - 1, w, h, (30, 60, 120, 255))
    return cv


def button(expanded):
    cv = Canvas(16, 16)
    cv.ellipse(8, 8, 7.5, 7.5, (255, 255, 255, 235))
    cv.ellipse(8, 8, 6.5, 6.5, (70, 110, 180, 255))
    pts = [(4.5, 6.5), (8, 10), (11.5, 6.5)] if not expanded else [(4.5, 9.5), (8, 6), (11.5, 9.5)]
    cv.polygon(pts, (255, 255, 255, 255))
    return cv


def solid(w, h, c):
    cv = Canvas(w, h)
    cv.rect(0, 0, w, h, c)
    return cv


def shade_piece(w, h):
    """Soft shadow under a collapsed caption."""
    cv = Canvas(w, h)
    for y in range(h):
        cv.rect(0, y, w, y + 1, (30, 60, 120, 120 - y * 50))
    return cv


def strip_piece(w, h, edge):
    """Glossy overlay of a space block's caption strip; the block colour shows through."""
    cv = Canvas(w, h)
    cv.vgradient(0, 0, w, h // 2, (255, 255, 255, 150), (255, 255, 255, 40))
    cv.vgradient(0, h // 2, w, h, (0, 0, 0, 0), (0, 0, 0, 60))
    if edge == "left":
        cv.rect(0, 0, 1, h, (255, 255, 255, 170))
    elif edge == "right":
        cv.rect(w - 1, 0, w, h, (0, 0, 0, 90))
    return cv


def background(w, h, c0, c1):
    cv = Canvas(w, h)
    cv.vgradient(0, 0, w, h, c0, c1)
    return cv


def drive_bitmap(body, mark):
    def label(cv, s):
        if mark == "gpt":
            cv.rect(int(5 * s), int(12 * s), int(17 * s), int(16 * s), (255, 255, 255, 210))
        elif mark == "warn":
            cv.polygon([(16 * s, 1 * s), (23 * s, 13 * s), (9 * s, 13 * s)], (240, 190, 20, 255))
            cv.rect(int(15.5 * s), int(5 * s), int(16.5 * s) + 1, int(10 * s), (40, 30, 0, 255))
        elif mark == "dyn":
            cv.ellipse(16 * s, 5 * s, 4 * s, 4 * s, (255, 160, 40, 255))
    return disk_drawing(32, body, label if mark else None)


def hand_cursor():
    rows = [
        "......##........",
        ".....#oo#.......",
        ".....#oo#.......",
        ".....#oo#.......",
        ".....#oo###.....",
        ".....#oo#oo###..",
        ".....#oo#oo#oo##",
        "..##.#oo#oo#oo#o#",
        ".#oo##oooooooo#o#",
        ".#ooo#ooooooooooo#",
        "..#oo#ooooooooooo#",
        "...#oooooooooooo#",
        "...#ooooooooooo#",
        "....#oooooooooo#",
        ".....#oooooooo#",
        ".....#########",
    ]
    return rows


def grid():
    return [["."] * 32 for _ in range(32)]


def rows_of(g):
    return ["".join(r) for r in g]


def arrow_into(g):
    """The usual pointer arrow, black outline filled white, tip at (0, 0)."""
    shape = [
        "#", "##", "#o#", "#oo#", "#ooo#", "#oooo#", "#ooooo#", "#oooooo#", "#ooooooo#",
        "#oooooooo#", "#ooooo#####", "#oo#oo#", "#o# #oo#", "##  #oo#", "#    #oo#", "     #oo#", "      ##",
    ]
    for y, line in enumerate(shape):
        for x, ch in enumerate(line):
            if ch in "#o":
                g[y][x] = ch


def drag_cursor(copy):
    """Arrow with a dragged item below it; the copy cursor adds a plus sign."""
    g = grid()
    arrow_into(g)
    for y in range(18, 28):
        for x in range(8, 22):
            edge = y in (18, 27) or x in (8, 21)
            g[y][x] = "#" if edge else "o"
    if copy:
        for y in range(20, 31):
            for x in range(20, 31):
                g[y][x] = "#" if y in (20, 30) or x in (20, 30) else "o"
        for i in range(22, 29):
            g[25][i] = "#"
            g[i][25] = "#"
    return rows_of(g)


def no_drop_cursor():
    """A ring with a slash: nothing can be dropped here."""
    g = grid()
    cx = cy = 15.5
    for y in range(32):
        for x in range(32):
            d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
            on_slash = abs((x - cx) - (y - cy)) <= 2.2 and d < 12.5
            if 10.5 <= d <= 13.5 or on_slash:
                g[y][x] = "#"
            elif 9.5 <= d < 10.5 or 13.5 < d <= 14.5 or (abs((x - cx) - (y - cy)) <= 3.2 and d < 10.5):
                g[y][x] = "o"
    return rows_of(g)


def split_cursor(horizontal):
    """Two bars with arrows pointing away from them: drag to resize panes."""
    g = grid()
    for a in range(4, 28):
        for b in (14, 17):
            x, y = (b, a) if horizontal else (a, b)
            g[y][x] = "#"
    for i in range(0, 6):
        for d in range(-i, i + 1):
            for pos in (1 + i, 30 - i):
                x, y = (pos, 15 + d) if horizontal else (15 + d, pos)
                if 0 <= x < 32 and 0 <= y < 32 and g[y][x] == ".":
                    g[y][x] = "#" if abs(d) == i else "o"
    for a in range(8, 24):
        for b in (15, 16):
            x, y = (a, b) if horizontal else (b, a)
            if g[y][x] == ".":
                g[y][x] = "#"
    return rows_of(g)


def customize_glyphs():
    """Ten 16 x 16 button pictures a user can give a command while customising."""
    cv = Canvas(160, 16)
    colours = [(200, 40, 40, 255), (40, 150, 60, 255), (40, 80, 200, 255), (230, 180, 30, 255),
               (140, 60, 170, 255), (30, 150, 160, 255), (240, 120, 30, 255), (110, 110, 110, 255),
               (190, 60, 120, 255), (90, 60, 30, 255)]
    for i, c in enumerate(colours):
        ox = i * 16
        kind = i % 5
        if kind == 0:
            cv.ellipse(ox + 7.5, 7.5, 6, 6, c)
        elif kind == 1:
            cv.rect(ox + 2, 2, ox + 14, 14, c)
        elif kind == 2:
            cv.polygon([(ox + 8, 1), (ox + 15, 14), (ox + 1, 14)], c)
        elif kind == 3:
            cv.polygon([(ox + 8, 1), (ox + 15, 8), (ox + 8, 15), (ox + 1, 8)], c)
        else:
            cv.round_rect(ox + 1, 4, ox + 15, 12, 3, c)
    return cv


def header_menu_glyphs():
    """The column-header menu's five 16 x 16 pictures: sort ascending and descending, and the
    column aligned left, centred and right."""
    cv = Canvas(80, 16)
    ink = (40, 60, 110, 255)
    arrow = (40, 140, 60, 255)
    # Sorting: bars growing (ascending) or shrinking (descending) beside an arrow.
    for i, ascending in enumerate((True, False)):
        ox = i * 16
        for row in range(4):
            length = 2 + 2 * (row if ascending else 3 - row)
            cv.rect(ox + 8, 2 + row * 3, ox + 8 + length, 4 + row * 3, ink)
        cv.rect(ox + 3, 3, ox + 5, 13, arrow)
        if ascending:
            cv.polygon([(ox + 4, 0), (ox + 7.5, 5), (ox + 0.5, 5)], arrow)
        else:
            cv.polygon([(ox + 4, 16), (ox + 7.5, 11), (ox + 0.5, 11)], arrow)
    # Alignment: four lines of two lengths placed left, centred or right.
    for i, where in enumerate(("left", "centre", "right")):
        ox = 32 + i * 16
        for row in range(4):
            length = 12 if row % 2 == 0 else 7
            if where == "left":
                x0 = 2
            elif where == "centre":
                x0 = 8 - length // 2
            else:
                x0 = 14 - length
            cv.rect(ox + x0, 2 + row * 3, ox + x0 + length, 4 + row * 3, ink)
    return cv


def editor_cursor(kind):
    """The image editor's tool cursors: a crosshair for the shapes, a dropper, a bucket and a pencil."""
    g = grid()
    if kind == "line":
        for i in range(4, 28):
            if i not in (15, 16):
                g[15][i] = "#"
                g[i][15] = "#"
    elif kind == "picker":
        for i in range(0, 14):
            g[31 - i - 1][i] = "#"
            g[31 - i - 2][i] = "o"
        for y in range(18, 24):
            for x in range(8, 14):
                if g[y][x] == ".":
                    g[y][x] = "#"
    elif kind == "fill":
        for y in range(6, 20):
            for x in range(4, 18):
                g[y][x] = "#" if y in (6, 19) or x in (4, 17) else "o"
        for y in range(14, 24):
            g[y][20] = "#"
            g[y][21] = "#"
    else:
        for i in range(0, 20):
            g[31 - i - 1][i] = "#"
            if i > 1:
                g[31 - i - 1][i - 1] = "o"
                g[31 - i - 1][i - 2] = "#"
    return rows_of(g)


def alpha_from_mask(source, mask):
    """A 32-bit copy of a 24-bit bitmap of this folder: the mask colour becomes transparent."""
    with open(os.path.join(OUT, source), "rb") as f:
        data = f.read()
    offset, = struct.unpack("<I", data[10:14])
    w, h, planes, bits = struct.unpack("<iiHH", data[18:30])
    stride = (w * 3 + 3) & ~3
    rows = abs(h)
    cv = Canvas(w, rows)
    for r in range(rows):
        y = rows - 1 - r if h > 0 else r
        line = data[offset + r * stride: offset + r * stride + w * 3]
        for x in range(w):
            b, g, red = line[x * 3], line[x * 3 + 1], line[x * 3 + 2]
            if (red, g, b) != mask:
                cv.put(x, y, (red, g, b, 255))
    return cv


def main():
    icon32 = disk_drawing(32, (90, 130, 200, 255), lambda cv, s: cv.ellipse(16 * s, 5 * s, 4.5 * s, 4.5 * s, (250, 200, 60, 255)))
    icon16 = disk_drawing(16, (90, 130, 200, 255))
    write_ico("main.ico", [icon32, icon16])

    write_bmp24("list_small.bmp", strip(strip_images(16), 16))
    write_bmp24("list_large.bmp", strip(strip_images(32), 32))
    write_bmp32("task_links.bmp", task_images())

    write_bmp32("drive_basic.bmp", drive_bitmap((90, 130, 200, 255), None))
    write_bmp32("drive_dynamic.bmp", drive_bitmap((200, 120, 60, 255), "dyn"))
    write_bmp32("drive_dynamic_offline.bmp", drive_bitmap((150, 150, 150, 255), "warn"))
    write_bmp32("drive_dynamic_gpt.bmp", drive_bitmap((200, 120, 60, 255), "gpt"))
    write_bmp32("drive_gpt.bmp", drive_bitmap((60, 160, 170, 255), "gpt"))
    write_bmp32("drive_optical.bmp", disc_drawing(32))
    write_bmp32("drive_raw.bmp", drive_bitmap((120, 120, 120, 255), None))

    write_bmp32("space_left.bmp", strip_piece(4, 17, "left"))
    write_bmp32("space_middle.bmp", strip_piece(8, 17, None))
    write_bmp32("space_right.bmp", strip_piece(4, 17, "right"))

    write_bmp32("tp_collapsed_left.bmp", shade_piece(8, 2))
    write_bmp32("tp_collapsed_middle.bmp", shade_piece(8, 2))
    write_bmp32("tp_collapsed_right.bmp", shade_piece(8, 2))
    write_bmp32("tp_expand.bmp", button(False))
    write_bmp32("tp_collapse.bmp", button(True))
    write_bmp32("tp_caption_left.bmp", caption_piece(8, 25, True, False))
    write_bmp32("tp_caption_middle.bmp", caption_piece(8, 25, False, False))
    write_bmp32("tp_caption_right.bmp", caption_piece(8, 25, False, True))
    write_bmp32("tp_frame_left.bmp", solid(1, 8, FRAME))
    write_bmp32("tp_frame_right.bmp", solid(1, 8, FRAME))
    write_bmp32("tp_frame_bottom_left.bmp", solid(1, 1, FRAME))
    write_bmp32("tp_frame_bottom_middle.bmp", solid(8, 1, FRAME))
    write_bmp32("tp_frame_bottom_right.bmp", solid(1, 1, FRAME))

    write_bmp8("dialog_back.bmp", background(64, 64, (70, 105, 165, 255), (150, 180, 220, 255)))
    write_bmp8("defrag_back.bmp", background(360, 200, (70, 105, 165, 255), (190, 210, 235, 255)))

    write_cur("hand.cur", hand_cursor(), (6, 0))
    write_cur("drag_move.cur", drag_cursor(False), (0, 0))
    write_cur("drag_copy.cur", drag_cursor(True), (0, 0))
    write_cur("no_drop.cur", no_drop_cursor(), (15, 15))
    write_cur("split_horz.cur", split_cursor(True), (15, 15))
    write_cur("split_vert.cur", split_cursor(False), (15, 15))

    write_bmp24("customize_glyphs.bmp", customize_glyphs())
    write_bmp24("header_menu_glyphs.bmp", header_menu_glyphs())
    write_cur("editor_line.cur", editor_cursor("line"), (15, 15))
    write_cur("editor_picker.cur", editor_cursor("picker"), (0, 30))
    write_cur("editor_fill.cur", editor_cursor("fill"), (20, 23))
    write_cur("editor_pencil.cur", editor_cursor("pencil"), (0, 30))
    write_bmp32("editor_tools32.bmp", alpha_from_mask("editor_tools.bmp", (192, 192, 192)))


if __name__ == "__main__":
    sys.exit(main())
