"""Pictures of the ribbon's own structure for the Office 2007 theme module: ordinary tabs, the
groups area and groups, the quick-access frame, area and buttons, reduced-group buttons and their
icon frame, the group option button, contextual tabs, their groups, clients and headers in each
context colour, tab separators, the system button and the group scroll buttons. Plain geometric
drawings in the module's blue look; ordinary and contextual forms share their shapes.

Every picture is a vertical strip of state cells. The states of one picture differ in the centre
of their cells, so a drawing can be told apart by one pixel. pictures() answers name -> (canvas,
kind), kind "opaque" (no key colour, drawn with sizing margins), "keyed" (magenta key) or "alpha"
(own alpha channel).
"""
from make_art import Canvas

CLEAR = (0, 0, 0, 0)
FACE = (191, 219, 255, 255)          # ribbon face: the tab row and caption surroundings
BORDER = (154, 187, 229, 255)        # group and tab outlines
DARK_BORDER = (111, 157, 217, 255)
HOT = ((255, 247, 214, 255), (255, 222, 150, 255), (219, 180, 110, 255))      # top, bottom, edge
PRESSED = ((252, 205, 140, 255), (247, 160, 80, 255), (194, 130, 70, 255))
GLYPH = (21, 66, 139, 255)
GROUPS_TOP = (222, 234, 250, 255)    # the groups area just below the tab row
GROUPS_BOTTOM = (199, 218, 245, 255)
GROUPS_EDGE = (141, 178, 227, 255)

# The seven context colours, in the order of their numbers (1 to 7).
CONTEXT_COLOURS = [
    ("BLUE", (138, 168, 228)), ("YELLOW", (255, 219, 117)), ("GREEN", (189, 205, 159)),
    ("RED", (240, 158, 159)), ("PURPLE", (186, 166, 225)), ("CYAN", (154, 191, 180)),
    ("ORANGE", (247, 182, 131)),
]


def rgb(r, g, b, a=255):
    return (r, g, b, a)


def mix(a, b, t):
    """a blended towards b by t (0: a, 1: b), opaque."""
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3)) + (255,)


WHITE = rgb(255, 255, 255)


def framed_cell(cv, x0, y0, w, h, top, bottom, edge, fill_back=None):
    """One framed gradient cell: a one-pixel edge round a vertical gradient."""
    if fill_back is not None:
        cv.rect(x0, y0, x0 + w, y0 + h, fill_back)
    cv.rect(x0, y0, x0 + w, y0 + h, edge)
    cv.vgradient(x0 + 1, y0 + 1, x0 + w - 1, y0 + h - 1, top, bottom)


def state_strip(w, h, looks, back=None):
    """A strip of framed cells, one per (top, bottom, edge) look."""
    cv = Canvas(w, h * len(looks), back if back is not None else CLEAR)
    for state, (top, bottom, edge) in enumerate(looks):
        framed_cell(cv, 0, state * h, w, h, top, bottom, edge)
    return cv


# --- quick-access bar ---------------------------------------------------------------------

def quick_access_frame():
    """The band of the quick-access bar below the ribbon (one state, margins 3)."""
    cv = Canvas(16, 16, FACE)
    cv.round_rect(0, 0, 16, 16, 2, DARK_BORDER)
    inner = Canvas(14, 14)
    inner.vgradient(0, 0, 14, 14, rgb(227, 239, 255), rgb(199, 218, 244))
    cv.paste(inner, 1, 1)
    cv.rect(1, 1, 15, 2, WHITE)
    return cv


def quick_access_area():
    """The raised band behind the quick-access bar in the caption: slanted ends, own alpha
    (one state, margins 16, 3, 16, 3)."""
    w, h = 40, 22
    cv = Canvas(w, h, CLEAR)
    slant = 8
    outline = [(0, h), (slant, 0), (w - slant, 0), (w, h)]
    cv.polygon(outline, rgb(141, 178, 227, 230))
    inner = [(1.6, h - 1), (slant + 0.8, 1), (w - slant - 0.8, 1), (w - 1.6, h - 1)]
    cv.polygon(inner, rgb(214, 229, 249, 235))
    cv.rect(slant + 1, 1, w - slant - 1, 2, rgb(250, 252, 255, 235))
    return cv


def quick_access_area_glass():
    """The same band on a composited caption: fainter, so the glass shows through."""
    cv = quick_access_area()
    for p in cv.px:
        p[3] = p[3] * 3 // 5
    return cv


QUICK_ACCESS_BUTTON = (13, 22)       # the customize and more buttons at the ribbon's button height


def quick_access_glyph(cv, y0, more, colour):
    """The customize button's bar and down arrow, or the more button's double chevron, each over
    a white shadow one pixel down and right."""
    w, h = QUICK_ACCESS_BUTTON
    cx, cy = w // 2, y0 + h // 2
    for dx, dy, c in ((1, 1, rgb(255, 255, 255, 200)), (0, 0, colour)):
        if more:
            for left in (cx - 3, cx + 1):
                for d in range(3):
                    cv.put(left + d + dx, cy - 2 + d + dy, c)
                    cv.put(left + d + dx, cy + 2 - d + dy, c)
        else:
            cv.rect(cx - 3 + dx, cy - 3 + dy, cx + 4 + dx, cy - 2 + dy, c)
            for row in range(4):
                cv.rect(cx - 3 + row + dx, cy + row + dy, cx + 4 - row + dx, cy + row + 1 + dy, c)


def quick_access_button(more):
    """The customize (more False) or more button beside the quick-access bar (4 states: normal,
    selected, popped, disabled), margins 2, own alpha: only the highlighted states have a body."""
    w, h = QUICK_ACCESS_BUTTON
    cv = Canvas(w, h * 4, CLEAR)
    for state in range(4):
        y0 = state * h
        if state in (1, 2):
            top, bottom, edge = HOT if state == 1 else PRESSED
            cv.round_rect(0, y0, w, y0 + h, 2, edge)
            inner = Canvas(w - 2, h - 2)
            inner.vgradient(0, 0, w - 2, h - 2, top, bottom)
            cv.paste(inner, 1, y0 + 1)
        quick_access_glyph(cv, y0, more, rgb(150, 160, 175) if state == 3 else GLYPH)
    return cv


def group_quick_access():
    """A group's button copied onto the quick-access bar (3 states, margins 2)."""
    return state_strip(22, 22, [
        (rgb(233, 241, 252), rgb(205, 222, 245), BORDER),
        HOT,
        PRESSED,
    ], back=FACE)


# --- groups ---------------------------------------------------------------------------------

def groups_area():
    """The groups area under an ordinary tab (one state, margins 8): a light blue body with a white
    inner line at its top, joined by the selected tab."""
    cv = Canvas(24, 24, FACE)
    cv.round_rect(0, 0, 24, 24, 3, GROUPS_EDGE)
    inner = Canvas(22, 22)
    inner.vgradient(0, 0, 22, 22, GROUPS_TOP, GROUPS_BOTTOM)
    cv.paste(inner, 1, 1)
    cv.rect(2, 1, 22, 2, rgb(240, 246, 254))
    return cv


def ordinary_group(caption):
    """The client or caption band of a group on an ordinary tab (2 states: normal, highlighted):
    the contextual group's shape, a shade bluer."""
    if caption:
        looks = [(rgb(203, 222, 245), rgb(180, 205, 238), BORDER),
                 (rgb(220, 235, 252), rgb(198, 221, 248), BORDER)]
    else:
        looks = [(rgb(240, 246, 254), rgb(216, 231, 250), BORDER),
                 (rgb(252, 254, 255), rgb(233, 242, 253), BORDER)]
    return state_strip(16, 16, looks)


def context_group(caption):
    """The client or caption band of a group on a contextual tab (2 states: normal, highlighted)."""
    if caption:
        looks = [(rgb(205, 223, 244), rgb(183, 206, 236), BORDER),
                 (rgb(222, 236, 252), rgb(200, 222, 247), BORDER)]
    else:
        looks = [(rgb(244, 248, 254), rgb(222, 234, 250), BORDER),
                 (rgb(255, 255, 255), rgb(238, 245, 253), BORDER)]
    return state_strip(16, 16, looks)


def group_button(tint=None):
    """A group reduced to one button (3 states: normal, selected, popped), margins 5."""
    normal = (rgb(232, 241, 252), rgb(200, 220, 246), BORDER)
    selected = (rgb(250, 252, 255), rgb(220, 235, 252), DARK_BORDER)
    popped = (rgb(196, 216, 242), rgb(171, 199, 236), DARK_BORDER)
    looks = [normal, selected, popped]
    if tint is not None:
        looks = [(mix(top, tint, 0.3), mix(bottom, tint, 0.3), mix(edge, tint, 0.5)) for top, bottom, edge in looks]
    cv = Canvas(20, 60, CLEAR)
    for state, (top, bottom, edge) in enumerate(looks):
        y0 = state * 20
        cv.rect(0, y0, 20, y0 + 20, FACE)
        cv.round_rect(0, y0, 20, y0 + 20, 3, edge)
        inner = Canvas(18, 18)
        inner.vgradient(0, 0, 18, 18, top, bottom)
        cv.paste(inner, 1, y0 + 1)
    return cv


def group_button_icon():
    """The frame behind a reduced group's small icon: a rounded square with its own alpha."""
    cv = Canvas(32, 32, CLEAR)
    cv.round_rect(0, 0, 32, 32, 4, rgb(141, 178, 227))
    inner = Canvas(30, 30, CLEAR)
    inner.round_rect(0, 0, 30, 30, 3, WHITE)
    shade = Canvas(30, 30)
    shade.vgradient(0, 0, 30, 30, rgb(250, 252, 255), rgb(214, 229, 249))
    for i, p in enumerate(inner.px):
        s = shade.px[i]
        inner.px[i] = [s[0], s[1], s[2], p[3]]
    cv.paste(inner, 1, 1)
    return cv


def option_button():
    """The group's option button in its caption band, 15 x 14 (4 states: normal, selected,
    pressed, disabled), margins 3, 2, 2, 2: a corner mark with an arrow towards it."""
    w, h = 15, 14
    band = (rgb(205, 223, 244), rgb(183, 206, 236), rgb(183, 206, 236))
    looks = [band, HOT, PRESSED, band]
    cv = Canvas(w, h * 4, CLEAR)
    for state, (top, bottom, edge) in enumerate(looks):
        y0 = state * h
        cv.vgradient(0, y0, w, y0 + h, top, bottom)
        if state in (1, 2):
            cv.rect(0, y0, w, y0 + 1, edge)
            cv.rect(0, y0 + h - 1, w, y0 + h, edge)
            cv.rect(0, y0, 1, y0 + h, edge)
            cv.rect(w - 1, y0, w, y0 + h, edge)
        colour = rgb(150, 160, 175) if state == 3 else GLYPH
        cv.rect(4, y0 + 3, 10, y0 + 4, colour)           # top of the corner mark
        cv.rect(4, y0 + 3, 5, y0 + 9, colour)            # its left side
        for i in range(4):                               # the arrow towards the bottom-right
            cv.rect(6 + i, y0 + 5 + i, 8 + i, y0 + 6 + i, colour)
        cv.rect(8, y0 + 9, 11, y0 + 10, colour)
        cv.rect(10, y0 + 7, 11, y0 + 10, colour)
    return cv


# --- tabs -----------------------------------------------------------------------------------

def tab_strip(looks):
    """Tabs on the ribbon face: one 24 x 24 cell per (top, bottom, edge) look, or None for a cell
    of bare face; rounded top corners, open bottom so that a selected tab runs into the area
    below it."""
    w, h = 24, 24
    cv = Canvas(w, h * len(looks), CLEAR)
    for state, look in enumerate(looks):
        y0 = state * h
        cv.rect(0, y0, w, y0 + h, FACE)
        if look is None:
            continue
        top, bottom, edge = look
        cv.round_rect(0, y0, w, y0 + h + 4, 3, edge)
        inner = Canvas(w - 2, h - 1)
        inner.vgradient(0, 0, w - 2, h - 1, top, bottom)
        cv.paste(inner, 1, y0 + 1)
        cv.rect(1, y0 + 1, 2, y0 + 2, edge)
        cv.rect(w - 2, y0 + 1, w - 1, y0 + 2, edge)
    return cv


def ribbon_tab():
    """An ordinary tab (6 states: unused normal, hot, pressed, selected, selected and hot, selected
    and focused), margins 5. Selected tabs fade into the groups area's top colour; the hot one
    has a warm edge, the focused one a dark edge with a warm line inside."""
    selected_edge = mix(BORDER, DARK_BORDER, 0.3)
    cv = tab_strip([
        None,
        (mix(FACE, WHITE, 0.6), mix(FACE, HOT[0], 0.35), mix(BORDER, HOT[2], 0.35)),
        (mix(FACE, DARK_BORDER, 0.15), mix(FACE, WHITE, 0.25), DARK_BORDER),
        (rgb(250, 252, 255), GROUPS_TOP, selected_edge),
        (WHITE, GROUPS_TOP, mix(selected_edge, HOT[2], 0.6)),
        (rgb(250, 252, 255), GROUPS_TOP, DARK_BORDER),
    ])
    focused = 5 * 24
    cv.rect(2, focused + 1, 22, focused + 2, HOT[1])
    cv.rect(1, focused + 2, 2, focused + 24, HOT[1])
    cv.rect(22, focused + 2, 23, focused + 24, HOT[1])
    return cv


def context_tab(tint):
    """A contextual tab (5 states: normal, hot, pressed, selected, selected and hot), margins 5:
    rounded top corners, open bottom."""
    return tab_strip([
        (mix(tint, WHITE, 0.45), mix(tint, FACE, 0.25), mix(tint, DARK_BORDER, 0.4)),   # normal
        (mix(tint, WHITE, 0.7), mix(tint, WHITE, 0.35), mix(tint, DARK_BORDER, 0.4)),   # hot
        (mix(tint, DARK_BORDER, 0.15), mix(tint, WHITE, 0.2), mix(tint, DARK_BORDER, 0.6)),  # pressed
        (rgb(250, 252, 255), mix(tint, WHITE, 0.75), mix(tint, DARK_BORDER, 0.5)),      # selected
        (WHITE, mix(tint, WHITE, 0.85), mix(tint, DARK_BORDER, 0.5)),                  # selected, hot
    ])


def context_client(tint):
    """The groups area under a contextual tab (one state, margins 8): a light tinted body."""
    cv = Canvas(24, 24, FACE)
    cv.round_rect(0, 0, 24, 24, 3, mix(tint, DARK_BORDER, 0.5))
    inner = Canvas(22, 22)
    inner.vgradient(0, 0, 22, 22, mix(tint, WHITE, 0.8), mix(tint, WHITE, 0.55))
    cv.paste(inner, 1, 1)
    return cv


def context_header(tint):
    """The header of a contextual tab set in the caption (one state, margins 1): a coloured top
    edge fading towards the caption."""
    w, h = 16, 20
    cv = Canvas(w, h, mix(tint, WHITE, 0.5))
    cv.rect(0, 0, w, h, tint)
    cv.vgradient(1, 4, w - 1, h - 1, mix(tint, WHITE, 0.45), mix(tint, WHITE, 0.8))
    cv.rect(1, h - 1, w - 1, h, mix(tint, WHITE, 0.8))
    return cv


def tab_separator(colour):
    """A thin line beside a tab, fading at both ends (one state): a line and its highlight."""
    h = 22
    cv = Canvas(2, h, FACE)
    for y in range(h):
        t = 1.0 - abs(y - (h - 1) / 2.0) / ((h - 1) / 2.0)
        cv.put(0, y, mix(FACE, colour, min(1.0, t * 1.6)))
        cv.put(1, y, mix(FACE, WHITE, min(1.0, t * 1.2)))
    return cv


# --- system button --------------------------------------------------------------------------

def orb(size, top, bottom, ring):
    """A round button with its own alpha: a ring, a vertical gradient and a soft gloss on the
    upper half."""
    cv = Canvas(size, size, CLEAR)
    c = size / 2.0
    cv.ellipse(c, c, c - 0.5, c - 0.5, ring)
    body = Canvas(size, size)
    body.vgradient(0, 0, size, size, top, bottom)
    disc = Canvas(size, size, CLEAR)
    disc.ellipse(c, c, c - 2, c - 2, WHITE)
    for i, p in enumerate(disc.px):
        if p[3] > 0:
            b = body.px[i]
            cv.blend(i % size, i // size, (b[0], b[1], b[2], 255), p[3] / 255.0)
    gloss = Canvas(size, size, CLEAR)
    gloss.ellipse(c, c * 0.62, c * 0.72, c * 0.42, rgb(255, 255, 255, 110))
    cv.paste(gloss, 0, 0)
    return cv


def system_button(size):
    """The system button (3 states: normal, selected, popped) at its own size."""
    looks = [
        (rgb(150, 190, 240), rgb(52, 98, 170), rgb(40, 70, 120)),
        (rgb(200, 225, 255), rgb(90, 140, 215), rgb(60, 95, 150)),
        (rgb(255, 210, 140), rgb(230, 120, 40), rgb(150, 80, 30)),
    ]
    cv = Canvas(size, size * 3, CLEAR)
    for state, (top, bottom, ring) in enumerate(looks):
        cv.paste(orb(size, top, bottom, ring), 0, state * size)
    return cv


# --- group scroll buttons -------------------------------------------------------------------

def scroll_button():
    """The button at either end of the groups area (3 states: normal, selected, pressed),
    margins 4, 6, 3, 6."""
    return state_strip(12, 24, [
        (rgb(232, 241, 252), rgb(200, 220, 246), BORDER),
        HOT,
        PRESSED,
    ], back=FACE)


def scroll_glyph(left):
    """The arrow of a scroll button (3 states), on the key colour."""
    cv = Canvas(5, 7 * 3, CLEAR)
    colours = [GLYPH, rgb(10, 40, 100), rgb(0, 20, 60)]
    for state, colour in enumerate(colours):
        y0 = state * 7
        for i in range(4):
            x = i if left else 4 - i     # the tip (one pixel high) points the way the groups move
            cv.rect(x, y0 + 3 - i, x + 1, y0 + 4 + i, colour)
    return cv


# --- system popup ---------------------------------------------------------------------------

def system_menu():
    """The system popup's background (one state), margins 6, 18, 6, 29: a blue band round a light
    area that holds the commands; the bottom band carries the popup's buttons."""
    cv = Canvas(40, 64, CLEAR)
    cv.vgradient(0, 0, 40, 64, rgb(225, 236, 251), rgb(196, 216, 243))
    cv.rect(0, 0, 40, 1, DARK_BORDER)
    cv.rect(0, 63, 40, 64, DARK_BORDER)
    cv.rect(0, 0, 1, 64, DARK_BORDER)
    cv.rect(39, 0, 40, 64, DARK_BORDER)
    cv.rect(1, 1, 39, 2, rgb(245, 249, 255))
    # The client area's frame lies in the margins, so only its plain face is stretched.
    cv.rect(5, 17, 35, 36, BORDER)
    cv.rect(6, 18, 34, 35, rgb(250, 250, 250))
    return cv


def system_menu_button():
    """A button in the system popup's bottom band (2 states: normal, selected), margins 2: a
    framed gradient with its corners on the key colour."""
    looks = [(rgb(246, 250, 255), rgb(214, 229, 248), BORDER), HOT]
    cv = Canvas(22, 44, CLEAR)
    for state, (top, bottom, edge) in enumerate(looks):
        y0 = state * 22
        framed_cell(cv, 0, y0, 22, 22, top, bottom, edge)
        for x, y in ((0, y0), (21, y0), (0, y0 + 21), (21, y0 + 21)):
            cv.put(x, y, CLEAR)
    return cv


def pictures():
    out = {
        "RIBBONQUICKACCESSFRAME": (quick_access_frame(), "opaque"),
        "RIBBONQUICKACCESSAREA": (quick_access_area(), "alpha"),
        "RIBBONQUICKACCESSAREADWM": (quick_access_area_glass(), "alpha"),
        "RIBBONQUICKACCESSBUTTON": (quick_access_button(False), "alpha"),
        "RIBBONQUICKACCESSMORE": (quick_access_button(True), "alpha"),
        "RIBBONTAB": (ribbon_tab(), "opaque"),
        "RIBBONGROUPS": (groups_area(), "opaque"),
        "RIBBONGROUPCLIENT": (ordinary_group(False), "opaque"),
        "RIBBONGROUPCAPTION": (ordinary_group(True), "opaque"),
        "RIBBONGROUPQUICKACCESS": (group_quick_access(), "opaque"),
        "CONTEXTTABGROUPCLIENT": (context_group(False), "opaque"),
        "CONTEXTTABGROUPCAPTION": (context_group(True), "opaque"),
        "RIBBONGROUPBUTTON": (group_button(), "opaque"),
        "RIBBONGROUPBUTTONICON": (group_button_icon(), "alpha"),
        "RIBBONOPTIONBUTTON": (option_button(), "opaque"),
        "RIBBONTABSEPARATOR": (tab_separator(BORDER), "opaque"),
        "CONTEXTTABSEPARATOR": (tab_separator(rgb(96, 120, 160)), "opaque"),
        "FRAMESYSTEMBUTTON": (system_button(38), "alpha"),
        "FRAMESYSTEMBUTTON52": (system_button(52), "alpha"),
        "RIBBONGROUPSSCROLLLEFT": (scroll_button(), "opaque"),
        "RIBBONGROUPSSCROLLRIGHT": (scroll_button(), "opaque"),
        "RIBBONGROUPSSCROLLLEFTGLYPH": (scroll_glyph(True), "keyed"),
        "RIBBONGROUPSSCROLLRIGHTGLYPH": (scroll_glyph(False), "keyed"),
        "RIBBONSYSTEMMENU": (system_menu(), "opaque"),
        "RIBBONSYSTEMMENUBUTTON": (system_menu_button(), "keyed"),
    }
    for name, colour in CONTEXT_COLOURS:
        tint = colour + (255,)
        out["CONTEXTTAB%s" % name] = (context_tab(tint), "opaque")
        out["CONTEXTTAB%sCLIENT" % name] = (context_client(tint), "opaque")
        out["CONTEXTTAB%sGROUPBUTTON" % name] = (group_button(tint), "opaque")
        out["CONTEXTTAB%sHEADER" % name] = (context_header(tint), "opaque")
    return out
