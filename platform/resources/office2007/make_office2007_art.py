#!/usr/bin/env python3
"""Draws the pictures and writes the INI text of the Office 2007 theme module (tkoffice2007.dll).

Everything here is a plain geometric drawing made for this program: a blue look with soft
gradients. Magenta (255, 0, 255) is the key colour of the pictures drawn without alpha. The INI
text is UTF-16 (little-endian) with CR LF line ends, as the toolkit's store reads it. Run it from
this folder after a change; the outputs are committed so that the build needs no Python.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "art"))
import make_art  # noqa: E402
from make_art import Canvas, write_bmp24, write_bmp32  # noqa: E402
import ribbon_control_art  # noqa: E402
import ribbon_structure_art  # noqa: E402

make_art.OUT = HERE

KEY = (255, 0, 255, 255)
CLEAR = (0, 0, 0, 0)


def write_keyed(name, cv):
    """A picture without alpha: pixels at least half covered keep their colour, the others become
    the key colour, so no edge is tinted by the key."""
    for p in cv.px:
        if p[3] >= 128:
            p[3] = 255
        else:
            p[:] = list(KEY)
    write_bmp24(name, cv)


def rgb(r, g, b, a=255):
    return (r, g, b, a)


# --- colours of the INI text ------------------------------------------------------------

SECTIONS = [
    ("StatusBar", [
        ("StatusBarText", (21, 66, 139)),
        ("StatusBarShadow", (86, 125, 176)),
        ("StatusBarFaceTopDark", (221, 236, 254)),
        ("StatusBarFaceTopLight", (199, 221, 249)),
        ("StatusBarFaceBottomDark", (173, 203, 241)),
        ("StatusBarFaceBottomLight", (193, 217, 247)),
    ]),
    ("Toolbar", [
        ("DockBarFace", (191, 219, 255)),
        ("ToolbarFaceDark", (227, 239, 255)),
        ("ToolbarFaceLight", (173, 209, 255)),
        ("ToolbarFaceShadow", (111, 157, 217)),
        ("ControlToolbarExpandDark", (117, 166, 241)),
        ("ControlToolbarExpandLight", (0, 53, 145)),
        ("ControlHighlightPopupedDark", (227, 239, 255)),
        ("ControlHighlightPopupedLight", (153, 191, 240)),
        ("MenuPopupExpandedGripperDark", (203, 221, 246)),
        ("MenuPopupExpandedGripperLight", (121, 161, 220)),
        ("MenuPopupTearOffGripper", (169, 199, 240)),
        ("MenuBarText", (21, 66, 139)),
        ("MenuPopupBorder", (134, 134, 134)),
        ("ToolbarGripper", (39, 65, 118)),
        ("FloatingBarGripper", (42, 102, 201)),
        ("FloatingBarGripperText", (255, 255, 255)),
        ("FloatingBarBorder", (42, 102, 201)),
        ("ToolbarFace", (200, 221, 248)),
        ("ToolbarSeparator", (154, 198, 255)),
        ("ControlDisabledIcon", (141, 141, 141)),
        ("ControlLabel", (21, 66, 139)),
        ("ControlEditBorder", (171, 193, 222)),
        ("ControlDisabledIconDark", (197, 197, 197)),
        ("ControlDisabledIconLight", (240, 240, 240)),
        ("ControlGallerySelected", (255, 231, 162)),
        ("ControlGalleryNormal", (255, 255, 255)),
        ("ControlGalleryBorder", (171, 193, 222)),
    ]),
    ("Window", [
        ("WindowFrame", (101, 147, 207)),
        ("ButtonFace", (200, 221, 248)),
        ("HighlightSelected", (255, 231, 162)),
        ("HighlightSelectedBorder", (255, 189, 105)),
        ("HighlightPressed", (251, 140, 60)),
        ("HighlightPressedBorder", (251, 140, 60)),
        ("HighlightChecked", (255, 171, 63)),
        ("HighlightCheckedBorder", (251, 140, 60)),
        ("HighlightSelectedDark", (255, 244, 204)),
        ("HighlightSelectedLight", (255, 214, 154)),
        ("HighlightCheckedDark", (252, 221, 169)),
        ("HighlightCheckedLight", (250, 179, 91)),
        ("HighlightPressedDark", (248, 181, 106)),
        ("HighlightPressedLight", (253, 237, 172)),
        ("BorderActive0", (59, 90, 130)),
        ("BorderActive1", (192, 211, 235)),
        ("BorderActive2", (175, 199, 229)),
        ("BorderActive3", (191, 219, 255)),
        ("BorderInactive0", (192, 192, 192)),
        ("BorderInactive1", (232, 238, 246)),
        ("BorderInactive2", (220, 228, 240)),
        ("BorderInactive3", (226, 234, 245)),
        ("CaptionTextActiveTitle", (62, 106, 170)),
        ("CaptionTextInActive", (128, 128, 128)),
        ("CaptionTextActive", (21, 66, 139)),
    ]),
    ("Workspace", [
        ("AppWorkspace", (101, 147, 207)),
        ("WorkspaceClientTop", (175, 210, 255)),
        ("WorkspaceClientMiddle", (164, 195, 235)),
        ("WorkspaceClientBottom", (110, 150, 210)),
    ]),
    ("TabManager", [
        ("FrameBorder", (101, 147, 207)),
        ("DarkShadow", (59, 97, 156)),
        ("LightShadow", (175, 210, 255)),
        ("HeaderFaceDark", (191, 219, 255)),
        ("HeaderFaceLight", (227, 239, 255)),
        ("AutoHideFaceDark", (173, 209, 255)),
        ("AutoHideFaceLight", (200, 221, 248)),
    ]),
    ("Ribbon", [
        ("RibbonFace", (191, 219, 255)),
        ("RibbonText", (21, 66, 139)),
        ("TabNormalText", (21, 66, 139)),
        ("TabSelectedText", (21, 66, 139)),
        ("GroupCaptionText", (62, 106, 170)),
        ("GroupClientText", (21, 66, 139)),
        ("ControlEditNormal", (234, 242, 251)),
        ("MinimizedFrameEdgeHighLight", (227, 239, 255)),
        ("MinimizedFrameEdgeShadow", (101, 147, 207)),
        ("MenuPopupText", (0, 0, 0)),
        ("ControlHighlightText", (21, 66, 139)),
        ("TooltipLight", (255, 255, 255)),
        ("TooltipDark", (228, 229, 240)),
        ("TooltipBorder", (118, 118, 118)),
        ("RecentFileListBackground", (238, 243, 250)),
        ("RecentFileListEdgeShadow", (197, 210, 230)),
        ("RecentFileListEdgeHighLight", (250, 252, 255)),
    ]),
]

# Pictures the INI text maps to a resource name; the others load by their own name.
MAPPED = ["FRAMETOPLEFT", "FRAMETOPRIGHT", "FRAMETOPCENTER", "WORKSPACETOPLEFT"]


def write_ini():
    lines = ["; Office 2007 look of the toolkit's command bars: colours (red green blue) and pictures.", ""]
    for section, keys in SECTIONS:
        lines.append("[%s]" % section)
        for key, (r, g, b) in keys:
            lines.append("%s = %d %d %d" % (key, r, g, b))
        lines.append("")
    lines.append("[Images]")
    for name in MAPPED:
        lines.append("%s = %s.BMP" % (name, name))
    text = "\r\n".join(lines) + "\r\n"
    with open(os.path.join(HERE, "office2007blue.ini"), "wb") as f:
        f.write(text.encode("utf-16-le"))


# --- pictures ---------------------------------------------------------------------------

FRAME_TOP = 31        # caption band height of one picture
FRAME_ACTIVE = (rgb(227, 239, 255), rgb(191, 219, 255))
FRAME_INACTIVE = (rgb(238, 243, 250), rgb(221, 230, 242))


def frame_top(width, edge):
    """Two pictures (active, inactive) of the caption band; edge 'l' or 'r' draws the outer
    rounded border, None the middle piece."""
    cv = Canvas(width, FRAME_TOP * 2, CLEAR)
    for state, (top, bottom) in enumerate((FRAME_ACTIVE, FRAME_INACTIVE)):
        y0 = state * FRAME_TOP
        cv.vgradient(0, y0, width, y0 + FRAME_TOP, top, bottom)
        cv.rect(0, y0 + FRAME_TOP - 1, width, y0 + FRAME_TOP, rgb(141, 178, 227))
        border = rgb(59, 90, 130) if state == 0 else rgb(170, 170, 170)
        cv.rect(0, y0, width, y0 + 1, border)
        if edge == "l":
            cv.rect(0, y0, 1, y0 + FRAME_TOP, border)
            for i in range(4):
                cv.rect(0, y0 + i, 4 - i, y0 + i + 1, KEY)
        if edge == "r":
            cv.rect(width - 1, y0, width, y0 + FRAME_TOP, border)
            for i in range(4):
                cv.rect(width - 4 + i, y0 + i, width, y0 + i + 1, KEY)
    return cv


def frame_bottom(right):
    cv = Canvas(8, 8, rgb(191, 219, 255))
    cv.rect(0, 7, 8, 8, rgb(59, 90, 130))
    if right:
        cv.rect(7, 0, 8, 8, rgb(59, 90, 130))
        cv.rect(7, 7, 8, 8, KEY)
    else:
        cv.rect(0, 0, 1, 8, rgb(59, 90, 130))
        cv.rect(0, 7, 1, 8, KEY)
    return cv


def status_strip(dark):
    cv = Canvas(4, 22)
    top, bottom = ((rgb(173, 203, 241), rgb(140, 176, 224)) if dark
                   else (rgb(221, 236, 254), rgb(193, 217, 247)))
    cv.vgradient(0, 0, 4, 22, top, bottom)
    return cv


def status_divider():
    """The seam between the light and the dark part: a shadow line between two highlights."""
    cv = Canvas(3, 22)
    cv.vgradient(0, 0, 3, 22, rgb(221, 236, 254), rgb(173, 203, 241))
    cv.rect(0, 0, 1, 22, rgb(255, 255, 255))
    cv.rect(1, 0, 2, 22, rgb(111, 145, 193))
    return cv


def status_gripper():
    """Three rows of dots (3, 2, 1 from the bottom) with a light shadow, on the key colour."""
    cv = Canvas(12, 12, CLEAR)
    for row in range(3):
        for dot in range(3 - row):
            x, y = 12 - 3 - dot * 4, 12 - 3 - row * 4
            cv.rect(x + 1, y + 1, x + 3, y + 3, rgb(255, 255, 255))
            cv.rect(x, y, x + 2, y + 2, rgb(86, 125, 176))
    return cv


def caption_button():
    cv = Canvas(24, 44, CLEAR)
    for state, (top, bottom, edge) in enumerate(((rgb(255, 244, 204), rgb(255, 214, 154), rgb(255, 189, 105)),
                                                 (rgb(248, 181, 106), rgb(253, 237, 172), rgb(251, 140, 60)))):
        y0 = state * 22
        cv.round_rect(0, y0, 24, y0 + 22, 3, edge)
        inner = Canvas(22, 20)
        inner.vgradient(0, 0, 22, 20, top, bottom)
        cv.paste(inner, 1, y0 + 1)
    return cv


GLYPH_COLOURS = [rgb(21, 66, 139), rgb(10, 40, 100), rgb(0, 20, 60), rgb(160, 160, 160), rgb(21, 66, 139)]


def caption_glyph(kind, size):
    cv = Canvas(size, size * 5, CLEAR)
    for state, colour in enumerate(GLYPH_COLOURS):
        y0 = state * size
        m = max(2, size // 5)
        if kind == "CLOSE":
            cv.polygon([(m, y0 + m), (m + 2, y0 + m), (size - m, y0 + size - m - 2), (size - m, y0 + size - m),
                        (size - m - 2, y0 + size - m), (m, y0 + m + 2)], colour)
            cv.polygon([(size - m, y0 + m), (size - m, y0 + m + 2), (m + 2, y0 + size - m), (m, y0 + size - m),
                        (m, y0 + size - m - 2), (size - m - 2, y0 + m)], colour)
        elif kind == "MINIMIZE":
            cv.rect(m, y0 + size - m - 3, size - m, y0 + size - m, colour)
        elif kind == "MAXIMIZE":
            cv.rect(m, y0 + m, size - m, y0 + size - m, colour)
            cv.rect(m + 1, y0 + m + 3, size - m - 1, y0 + size - m - 1, KEY)
        else:
            cv.rect(m + 3, y0 + m, size - m, y0 + size - m - 3, colour)
            cv.rect(m + 4, y0 + m + 2, size - m - 1, y0 + size - m - 4, KEY)
            cv.rect(m, y0 + m + 3, size - m - 3, y0 + size - m, colour)
            cv.rect(m + 1, y0 + m + 5, size - m - 4, y0 + size - m - 1, KEY)
    return cv


def workspace_top_left():
    """A soft light band with alpha, fading out to the right and downwards."""
    cv = Canvas(240, 40, CLEAR)
    for y in range(40):
        for x in range(240):
            a = int(200 * (1 - x / 240.0) * (1 - y / 40.0))
            cv.put(x, y, (240, 247, 255, a))
    return cv


GALLERY_STATES = [
    (rgb(233, 241, 252), rgb(214, 228, 247), rgb(171, 193, 222)),   # normal
    (rgb(224, 235, 250), rgb(205, 222, 245), rgb(141, 178, 227)),   # another part active
    (rgb(255, 244, 204), rgb(255, 214, 154), rgb(255, 189, 105)),   # hot
    (rgb(248, 181, 106), rgb(253, 237, 172), rgb(251, 140, 60)),    # pressed
    (rgb(240, 240, 240), rgb(230, 230, 230), rgb(200, 200, 200)),   # disabled
]


def gallery_button(height, glyph):
    cv = Canvas(15, height * 5, CLEAR)
    for state, (top, bottom, edge) in enumerate(GALLERY_STATES):
        y0 = state * height
        cv.rect(0, y0, 15, y0 + height, edge)
        inner = Canvas(13, height - 2)
        inner.vgradient(0, 0, 13, height - 2, top, bottom)
        cv.paste(inner, 1, y0 + 1)
        colour = rgb(160, 160, 160) if state == 4 else rgb(21, 66, 139)
        cx, cy = 7.5, y0 + height / 2.0
        if glyph == "up":
            cv.polygon([(cx - 3.5, cy + 2), (cx + 3.5, cy + 2), (cx, cy - 2)], colour)
        elif glyph == "down":
            cv.polygon([(cx - 3.5, cy - 2), (cx + 3.5, cy - 2), (cx, cy + 2)], colour)
        else:
            cv.rect(4, int(cy) - 4, 11, int(cy) - 3, colour)
            cv.polygon([(cx - 3.5, cy - 1), (cx + 3.5, cy - 1), (cx, cy + 3)], colour)
    return cv


def scroll_pictures():
    pictures = {}
    glyphs = Canvas(9, 9 * 9, CLEAR)
    for state in range(9):
        colour = rgb(160, 160, 160) if state in (4, 8) else rgb(21, 66, 139)
        y0 = state * 9
        if state < 5:
            glyphs.polygon([(1, y0 + 6), (8, y0 + 6), (4.5, y0 + 2)], colour)
        else:
            glyphs.polygon([(1, y0 + 3), (8, y0 + 3), (4.5, y0 + 7)], colour)
    pictures["CONTROLGALLERYSCROLLARROWGLYPHS"] = glyphs
    for name, (a, b) in (("LIGHT", (rgb(246, 250, 255), rgb(225, 236, 250))),
                         ("DARK", (rgb(206, 222, 243), rgb(180, 204, 236)))):
        track = Canvas(17, 40)
        track.vgradient(0, 0, 17, 20, a, b)
        track.vgradient(0, 20, 17, 40, b, a)
        track.rect(0, 0, 1, 40, rgb(171, 193, 222))
        pictures["CONTROLGALLERYSCROLLVERTICAL" + name] = track
        arrows = Canvas(17, 17 * 4, CLEAR)
        for state in range(4):
            top, bottom, edge = GALLERY_STATES[[0, 1, 2, 3][state]]
            arrows.round_rect(0, state * 17, 17, state * 17 + 17, 3, edge)
            inner = Canvas(15, 15)
            inner.vgradient(0, 0, 15, 15, top, bottom)
            arrows.paste(inner, 1, state * 17 + 1)
        pictures["CONTROLGALLERYSCROLLARROWSVERTICAL" + name] = arrows
    thumb = Canvas(17, 17 * 4, CLEAR)
    for state in range(4):
        top, bottom, edge = GALLERY_STATES[state]
        thumb.round_rect(0, state * 17, 17, state * 17 + 17, 3, edge)
        inner = Canvas(15, 15)
        inner.vgradient(0, 0, 15, 15, top, bottom)
        thumb.paste(inner, 1, state * 17 + 1)
    pictures["CONTROLGALLERYSCROLLTHUMBVERTICAL"] = thumb
    gripper = Canvas(8, 8 * 4, CLEAR)
    for state in range(4):
        for i in range(4):
            gripper.rect(0, state * 8 + 1 + 2 * i, 8, state * 8 + 2 + 2 * i, rgb(111, 157, 217))
    pictures["CONTROLGALLERYSCROLLTHUMBGRIPPERVERTICAL"] = gripper
    return pictures


def main():
    write_ini()
    write_keyed("FRAMETOPLEFT.bmp", frame_top(12, "l"))
    write_keyed("FRAMETOPRIGHT.bmp", frame_top(12, "r"))
    write_keyed("FRAMETOPCENTER.bmp", frame_top(12, None))
    write_keyed("FRAMEBOTTOMLEFT.bmp", frame_bottom(False))
    write_keyed("FRAMEBOTTOMRIGHT.bmp", frame_bottom(True))
    write_keyed("STATUSBARLIGHT.bmp", status_strip(False))
    write_keyed("STATUSBARDARK.bmp", status_strip(True))
    write_keyed("STATUSBARDEVIDER.bmp", status_divider())
    write_keyed("STATUSBARGRIPPER.bmp", status_gripper())
    write_keyed("FRAMECAPTIONBUTTON.bmp", caption_button())
    for kind in ("CLOSE", "MINIMIZE", "MAXIMIZE", "RESTORE"):
        for size in (13, 17, 23):
            write_keyed("FRAMECAPTION%s%d.bmp" % (kind, size), caption_glyph(kind, size))
    write_bmp32("WORKSPACETOPLEFT.bmp", workspace_top_left())
    write_keyed("CONTROLGALLERYUP.bmp", gallery_button(21, "up"))
    write_keyed("CONTROLGALLERYDOWN.bmp", gallery_button(19, "down"))
    write_keyed("CONTROLGALLERYPOPUP.bmp", gallery_button(20, "popup"))
    for name, cv in scroll_pictures().items():
        write_keyed(name + ".bmp", cv)
    for name, (cv, kind) in sorted(ribbon_structure_art.pictures().items()):
        if kind == "alpha":
            write_bmp32(name + ".bmp", cv)
        else:
            write_keyed(name + ".bmp", cv)
    for name, cv, alpha in ribbon_control_art.pictures():
        (write_bmp32 if alpha else write_keyed)(name + ".bmp", cv)


if __name__ == "__main__":
    main()
