"""Pictures of the ribbon look's controls: toolbar buttons and their joined segments, split
buttons, spin buttons, popup highlights and frames, menu glyphs, combo drop parts, check boxes
and radio buttons.

Plain geometric drawings in the blue look of this module. Each state of a picture has its own
flat middle colour, so the state a look drew can be read back from one pixel. pictures() answers
(name, canvas, alpha) triples: alpha pictures are written with their alpha channel (drawn
without a key colour), the others on the magenta key.
"""
from make_art import Canvas

CLEAR = (0, 0, 0, 0)


def rgb(r, g, b, a=255):
    return (r, g, b, a)


# (middle, edge) of each state.
IDLE = (rgb(231, 240, 251), rgb(171, 193, 222))
HOT = (rgb(255, 226, 150), rgb(255, 189, 105))
PRESSED = (rgb(249, 168, 90), rgb(230, 139, 44))
OPEN = (rgb(255, 210, 146), rgb(194, 150, 70))
CHECKED = (rgb(252, 203, 136), rgb(251, 140, 60))
CHECKED_HOT = (rgb(248, 183, 104), rgb(224, 130, 40))
BESIDE = (rgb(255, 241, 208), rgb(255, 200, 130))
DISABLED = (rgb(242, 243, 245), rgb(200, 205, 212))

BUTTON_STATES = [HOT, PRESSED, CHECKED, CHECKED_HOT]
SPLIT_STATES = [HOT, PRESSED, OPEN, CHECKED, CHECKED_HOT, BESIDE]
JOINED_STATES = [IDLE, HOT, PRESSED, OPEN, CHECKED, CHECKED_HOT, DISABLED]
DIVIDER = rgb(190, 207, 229)
GLYPH = rgb(21, 66, 139)
GLYPH_DISABLED = rgb(141, 141, 141)


def lighter(c, amount=40):
    return tuple(min(255, v + amount) for v in c[:3]) + (255,)


def segment(cv, x0, y0, w, h, state, left="round", right="round"):
    """One button cell: an edge, a light line under its top and a flat middle. A side is
    'round' (edge with rounded corners), 'open' (no edge: the run goes on) or 'divider' (a
    light line shared with the next segment)."""
    middle, edge = state
    x1, y1 = x0 + w, y0 + h
    cv.rect(x0, y0, x1, y1, edge)
    inner_left = x0 + (0 if left == "open" else 1)
    inner_right = x1 - (0 if right == "open" else 1)
    cv.rect(inner_left, y0 + 1, inner_right, y1 - 1, middle)
    cv.rect(inner_left, y0 + 1, inner_right, y0 + 2, lighter(middle))
    if right == "divider":
        cv.rect(x1 - 1, y0 + 1, x1, y1 - 1, DIVIDER)
    for side, x_corner, step in (("l", x0, 1), ("r", x1 - 1, -1)):
        kind = left if side == "l" else right
        if kind != "round":
            continue
        cv.put(x_corner, y0, CLEAR)
        cv.put(x_corner, y1 - 1, CLEAR)
        cv.put(x_corner + step, y0 + 1, edge)
        cv.put(x_corner + step, y1 - 2, edge)


def tinted(state, tint):
    """The state's colours with the blue of the middle lowered by `tint`: pictures that share
    state colours still differ by one pixel value."""
    middle, edge = state
    return (middle[:2] + (max(0, middle[2] - tint), 255), edge)


def stacked(w, h, states, tint=0, **sides):
    cv = Canvas(w, h * len(states), CLEAR)
    for i, state in enumerate(states):
        segment(cv, 0, i * h, w, h, tinted(state, tint), **sides)
    return cv


def drop_arrow(cv, cx, cy, colour):
    for row in range(3):
        cv.rect(cx - 2 + row, cy - 1 + row, cx + 3 - row, cy + row, colour)


def spin():
    """Ten 17 x 10 cells: the up half (idle, hot, pressed, beside, disabled), then the down half.
    The arrow stays in the middle columns; the columns at the sides show the state's colour."""
    up = [IDLE, HOT, PRESSED, BESIDE, DISABLED]
    down = [(rgb(225, 236, 250), IDLE[1]), (rgb(255, 222, 142), HOT[1]), (rgb(246, 162, 82), PRESSED[1]),
            (rgb(255, 237, 200), BESIDE[1]), (rgb(238, 239, 242), DISABLED[1])]
    cv = Canvas(17, 100, CLEAR)
    for i, (middle, edge) in enumerate(up + down):
        y0 = i * 10
        cv.rect(0, y0, 17, y0 + 10, middle)
        cv.rect(0, y0, 1, y0 + 10, edge)
        colour = GLYPH_DISABLED if i in (4, 9) else GLYPH
        if i < 5:
            for row in range(3):
                cv.rect(8 - row, y0 + 4 + row, 9 + row, y0 + 5 + row, colour)
        else:
            for row in range(3):
                cv.rect(6 + row, y0 + 3 + row, 11 - row, y0 + 4 + row, colour)
    return cv


def popup_frame(border):
    """The popup's border, a white line inside it and the menu's light middle; one pixel off
    each corner, as the popup's window region."""
    cv = Canvas(12, 12, rgb(250, 250, 250))
    cv.rect(0, 0, 12, 12, border)
    cv.rect(1, 1, 11, 11, rgb(255, 255, 255))
    cv.rect(2, 2, 10, 10, rgb(250, 250, 250))
    for x, y in ((0, 0), (11, 0), (0, 11), (11, 11)):
        cv.put(x, y, CLEAR)
    return cv


def menu_popup_glyph():
    cv = Canvas(8, 16, CLEAR)
    for state, colour in enumerate((rgb(0, 0, 0), GLYPH_DISABLED)):
        for col in range(4):
            cv.rect(2 + col, state * 8 + col, 3 + col, state * 8 + 7 - col, colour)
    return cv


def menu_split_dropdown():
    """The split part of a popup item (opaque): idle shows the menu's middle with a divider at
    its left, hot and open a highlighted part."""
    cv = Canvas(20, 66, CLEAR)
    cv.rect(0, 0, 20, 22, rgb(250, 250, 250))
    cv.rect(0, 2, 1, 20, rgb(197, 198, 197))
    segment(cv, 0, 22, 20, 22, HOT)
    segment(cv, 0, 44, 20, 22, PRESSED)
    return cv


def combo_drop():
    """Five opaque cells: idle, hot, selected, focused, disabled."""
    states = [(rgb(226, 236, 250), IDLE[1]), HOT, OPEN, PRESSED, DISABLED]
    cv = Canvas(14, 20 * len(states), CLEAR)
    for i, state in enumerate(states):
        segment(cv, 0, i * 20, 14, 20, state, left="divider")
        cv.rect(0, i * 20, 1, i * 20 + 20, state[1])
    return cv


def dropdown_glyph():
    cv = Canvas(5, 16, CLEAR)
    for state, colour in enumerate((GLYPH, rgb(10, 40, 100), rgb(0, 20, 60), GLYPH_DISABLED)):
        for row in range(3):
            cv.rect(row, state * 4 + row, 5 - row, state * 4 + row + 1, colour)
    return cv


MARK_FILLS = [rgb(255, 255, 255), rgb(255, 236, 190), rgb(252, 196, 128), rgb(238, 238, 238)]


def mark_box(cv, y0, base, round_box):
    middle = MARK_FILLS[base]
    edge = GLYPH_DISABLED if base == 3 else rgb(85, 119, 163)
    if round_box:
        cv.ellipse(6.5, y0 + 6.5, 6.4, 6.4, edge)
        cv.ellipse(6.5, y0 + 6.5, 5.4, 5.4, middle)
    else:
        cv.rect(0, y0, 13, y0 + 13, edge)
        cv.rect(1, y0 + 1, 12, y0 + 12, middle)


def check_box():
    """Twelve 13 x 13 cells: normal, hot, pressed, disabled; then checked; then indeterminate."""
    cv = Canvas(13, 13 * 12, CLEAR)
    for state in range(12):
        y0 = state * 13
        base = state % 4
        mark_box(cv, y0, base, False)
        colour = GLYPH_DISABLED if base == 3 else GLYPH
        if 4 <= state < 8:
            cv.polygon([(3, y0 + 6), (5, y0 + 8.5), (10, y0 + 3), (10, y0 + 5), (5, y0 + 10.5), (3, y0 + 8)], colour)
        elif state >= 8:
            cv.rect(4, y0 + 4, 9, y0 + 9, colour)
    return cv


def radio_button():
    cv = Canvas(13, 13 * 8, CLEAR)
    for state in range(8):
        y0 = state * 13
        base = state % 4
        mark_box(cv, y0, base, True)
        if state >= 4:
            cv.ellipse(6.5, y0 + 6.5, 2.4, 2.4, GLYPH_DISABLED if base == 3 else GLYPH)
    return cv


def pictures():
    keyed = {
        "TOOLBARBUTTONSSPECIALSINGLE": stacked(22, 22, JOINED_STATES, tint=1),
        "TOOLBARBUTTONSSPECIALLEFT": stacked(22, 22, JOINED_STATES, right="divider", tint=2),
        "TOOLBARBUTTONSSPECIALCENTER": stacked(22, 22, JOINED_STATES, left="open", right="divider", tint=3),
        "TOOLBARBUTTONSSPECIALRIGHT": stacked(22, 22, JOINED_STATES, left="open", tint=4),
        "TOOLBARBUTTONSSPECIALSPLITLEFT": stacked(16, 22, JOINED_STATES, right="divider", tint=5),
        "TOOLBARBUTTONSSPECIALSPLITCENTER": stacked(16, 22, JOINED_STATES, left="open", right="divider",
                                                   tint=6),
        "TOOLBARBUTTONSSPECIALSPLITDROPDOWNRIGHT": stacked(12, 22, JOINED_STATES, left="open", tint=7),
        "TOOLBARBUTTONSSPECIALSPLITDROPDOWNCENTER": stacked(12, 22, JOINED_STATES, left="open", right="divider",
                                                          tint=8),
        "TOOLBARBUTTONSSPLIT22": stacked(16, 22, SPLIT_STATES, right="divider", tint=9),
        "TOOLBARBUTTONSSPLIT50": stacked(16, 50, SPLIT_STATES, right="divider", tint=10),
        "TOOLBARBUTTONSSPLITDROPDOWN22": stacked(12, 22, SPLIT_STATES, left="open", tint=11),
        "TOOLBARBUTTONSSPLITDROPDOWN50": stacked(12, 50, SPLIT_STATES, left="open", tint=12),
        "MENUSELECTEDITEM22": stacked(24, 22, [(rgb(255, 234, 178), rgb(255, 189, 105))], tint=13),
        "MENUSELECTEDITEM54": stacked(24, 54, [(rgb(255, 230, 168), rgb(255, 189, 105))], tint=14),
        "MENUSELECTEDDISABLEDITEM22": stacked(24, 22, [(rgb(239, 240, 243), rgb(200, 205, 212))], tint=15),
        "MENUSELECTEDDISABLEDITEM54": stacked(24, 54, [(rgb(236, 237, 241), rgb(200, 205, 212))], tint=16),
        "MENUCHECKEDITEM": stacked(22, 22, [(rgb(252, 221, 169), rgb(251, 140, 60)),
                                            (rgb(234, 234, 234), rgb(180, 180, 180))], tint=17),
        "POPUPBARFRAME": popup_frame(rgb(134, 134, 134)),
        "MOREPOPUPBARFRAME": popup_frame(rgb(101, 147, 207)),
        "TOOLBARBUTTONSPIN": spin(),
        "MENUPOPUPGLYPH": menu_popup_glyph(),
        "TOOLBARBUTTONDROPDOWNGLYPH": dropdown_glyph(),
    }
    alpha = {
        "TOOLBARBUTTONS22": stacked(24, 22, BUTTON_STATES, tint=18),
        "TOOLBARBUTTONS50": stacked(24, 50, BUTTON_STATES, tint=19),
        "TOOLBARBUTTONCHECKBOX": check_box(),
        "TOOLBARBUTTONRADIOBUTTON": radio_button(),
        "MENUSPLITDROPDOWN": menu_split_dropdown(),
        "TOOLBARBUTTONSCOMBODROPDOWN": combo_drop(),
    }
    return [(name, cv, False) for name, cv in sorted(keyed.items())] + \
           [(name, cv, True) for name, cv in sorted(alpha.items())]
