#!/usr/bin/env python3
"""Draws the splash picture of QUONSURS.DLL (committed next to this script)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "art"))
import make_art  # noqa: E402

make_art.OUT = os.path.dirname(os.path.abspath(__file__))


def splash():
    cv = make_art.Canvas(400, 150)
    cv.vgradient(0, 0, 400, 150, (40, 70, 130, 255), (20, 35, 75, 255))
    # a stylised disk map: three rows of coloured blocks
    colours = [(90, 140, 220, 255), (120, 200, 120, 255), (200, 120, 60, 255), (150, 150, 160, 255)]
    widths = [[60, 40, 90], [110, 70], [50, 50, 50, 30]]
    for row, ws in enumerate(widths):
        x = 20
        y = 100 + row * 14
        for i, w in enumerate(ws):
            cv.rect(x, y, x + w - 2, y + 10, colours[(row + i) % len(colours)])
            x += w
    cv.rect(20, 44, 200, 46, (230, 230, 230, 255))
    return cv


make_art.write_bmp8("splash.bmp", splash())
