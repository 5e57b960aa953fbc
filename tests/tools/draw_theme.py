#!/usr/bin/env python3
"""Draws a pointer theme as its author would: every pointer as an SVG drawing at each of
three sizes (24, 32 and 48 pixels; the outline kept 1.5 pixels wide at each), the animated
ones frame by frame, with the hot spot of each size. Writes the drawings to OUT_DIR and
prints one line per pointer for pixalon --make-cursor:

    NAME [--frame MS] SIZE:FILE:X,Y SIZE:FILE:X,Y ... [--frame MS ...]

    draw_theme.py OUT_DIR
"""
import math
import os
import sys

SIZES = (24, 32, 48)
INK = "#1c1c1c"
WHITE = "#ffffff"
ARROW = "M5 3 L5 25 L10.5 19.5 L14.5 28.5 L18.5 26.5 L14.5 18 L22 18 Z"


def arrow_with(badge):
    return [(ARROW, WHITE)] + badge


def ring_arc(start, sweep, r=9, cx=16, cy=16):
    a0, a1 = math.radians(start), math.radians(start + sweep)
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    return "M%.2f %.2f A%d %d 0 %d 1 %.2f %.2f" % (x0, y0, r, r, 1 if sweep > 180 else 0, x1, y1)


def double_arrow(angle):
    shape = "M16 3 L22 10 L18 10 L18 22 L22 22 L16 29 L10 22 L14 22 L14 10 L10 10 Z"
    return [(shape, WHITE, angle)]


# name: (hot spot in a 32-unit design, [frames]); a frame is a list of (path, fill[, angle]).
STILL = {
    "default": ((5, 3), [arrow_with([])]),
    "pointer": ((13, 3), [[("M11 14 L11 5 Q13 2 15 5 L15 13 L17 12 Q19 11 20 13 L22 13 Q24 13 24 15 L26 16 "
                           "Q28 17 27 20 L25 27 L14 27 L8 20 Q7 17 10 17 Z", "#ffd9a0")]]),
    "text": ((16, 16), [[("M11 5 L21 5 L21 7 L17 7 L17 25 L21 25 L21 27 L11 27 L11 25 L15 25 L15 7 L11 7 Z", WHITE)]]),
    "vertical-text": ((16, 16), [[("M5 11 L5 21 L7 21 L7 17 L25 17 L25 21 L27 21 L27 11 L25 11 L25 15 L7 15 "
                                   "L7 11 Z", WHITE)]]),
    "help": ((5, 3), [arrow_with([("M24 18 m-6 0 a6 6 0 1 0 12 0 a6 6 0 1 0 -12 0", "#3a7bd5"),
                                  ("M22 16 Q22 13 24.5 13 Q27 13 27 15.5 Q27 17 25 18 L25 20 L24 20 L24 17.5 "
                                   "Q26 16.5 26 15.5 Q26 14 24.5 14 Q23 14 23 16 Z", WHITE)])]),
    "crosshair": ((16, 16), [[("M15 3 L17 3 L17 15 L29 15 L29 17 L17 17 L17 29 L15 29 L15 17 L3 17 L3 15 "
                               "L15 15 Z", WHITE)]]),
    "cell": ((16, 16), [[("M12 4 L20 4 L20 12 L28 12 L28 20 L20 20 L20 28 L12 28 L12 20 L4 20 L4 12 L12 12 Z",
                          WHITE)]]),
    "move": ((16, 16), [[("M16 2 L21 8 L18 8 L18 14 L24 14 L24 11 L30 16 L24 21 L24 18 L18 18 L18 24 L21 24 "
                          "L16 30 L11 24 L14 24 L14 18 L8 18 L8 21 L2 16 L8 11 L8 14 L14 14 L14 8 L11 8 Z",
                          WHITE)]]),
    "all-scroll": ((16, 16), [[("M16 16 m-10 0 a10 10 0 1 0 20 0 a10 10 0 1 0 -20 0", WHITE),
                               ("M16 8 L19 12 L13 12 Z M16 24 L13 20 L19 20 Z M8 16 L12 13 L12 19 Z "
                                "M24 16 L20 19 L20 13 Z", INK)]]),
    "not-allowed": ((16, 16), [[("M16 16 m-11 0 a11 11 0 1 0 22 0 a11 11 0 1 0 -22 0 M16 16 m-7 0 "
                                 "a7 7 0 1 0 14 0 a7 7 0 1 0 -14 0", "#d93025"),
                                ("M9 11 L11 9 L23 21 L21 23 Z", "#d93025")]]),
    "grab": ((16, 16), [[("M8 15 L8 9 Q8 7 10 7 Q12 7 12 9 L12 6 Q12 4 14 4 Q16 4 16 6 L16 5 Q16 3 18 3 Q20 3 20 5 "
                          "L20 7 Q20 5 22 5 Q24 5 24 7 L24 20 Q24 28 16 28 Q8 28 8 20 Z", "#ffd9a0")]]),
    "grabbing": ((16, 16), [[("M8 14 Q8 11 11 11 L21 11 Q24 11 24 14 L24 20 Q24 27 16 27 Q8 27 8 20 Z",
                              "#ffd9a0")]]),
    "ns-resize": ((16, 16), [double_arrow(0)]),
    "ew-resize": ((16, 16), [double_arrow(90)]),
    "nwse-resize": ((16, 16), [double_arrow(-45)]),
    "nesw-resize": ((16, 16), [double_arrow(45)]),
    "col-resize": ((16, 16), [double_arrow(90) + [("M15 6 L17 6 L17 26 L15 26 Z", INK)]]),
    "row-resize": ((16, 16), [double_arrow(0) + [("M6 15 L26 15 L26 17 L6 17 Z", INK)]]),
    "pencil": ((4, 28), [[("M4 28 L6 21 L22 5 L27 10 L11 26 Z", "#f4b400"), ("M4 28 L6 21 L11 26 Z", WHITE)]]),
    "X_cursor": ((16, 16), [[("M6 9 L9 6 L16 13 L23 6 L26 9 L19 16 L26 23 L23 26 L16 19 L9 26 L6 23 L13 16 Z",
                              WHITE)]]),
    "zoom-in": ((13, 13), [[("M13 13 m-9 0 a9 9 0 1 0 18 0 a9 9 0 1 0 -18 0", WHITE),
                            ("M20 21 L22 19 L29 26 L27 28 Z M12 8 L14 8 L14 12 L18 12 L18 14 L14 14 L14 18 L12 18 "
                             "L12 14 L8 14 L8 12 L12 12 Z", INK)]]),
    "zoom-out": ((13, 13), [[("M13 13 m-9 0 a9 9 0 1 0 18 0 a9 9 0 1 0 -18 0", WHITE),
                             ("M20 21 L22 19 L29 26 L27 28 Z M8 12 L18 12 L18 14 L8 14 Z", INK)]]),
    "copy": ((5, 3), [arrow_with([("M24 22 m-6 0 a6 6 0 1 0 12 0 a6 6 0 1 0 -12 0", "#188038"),
                                  ("M23 18 L25 18 L25 21 L28 21 L28 23 L25 23 L25 26 L23 26 L23 23 L20 23 L20 21 "
                                   "L23 21 Z", WHITE)])]),
    "alias": ((5, 3), [arrow_with([("M24 22 m-6 0 a6 6 0 1 0 12 0 a6 6 0 1 0 -12 0", "#8e44ad"),
                                   ("M21 25 Q21 19 26 19 L26 17 L29 20.5 L26 24 L26 22 Q23 22 21 25 Z", WHITE)])]),
    "no-drop": ((5, 3), [arrow_with([("M24 22 m-6 0 a6 6 0 1 0 12 0 a6 6 0 1 0 -12 0 M24 22 m-3.5 0 "
                                      "a3.5 3.5 0 1 0 7 0 a3.5 3.5 0 1 0 -7 0", "#d93025"),
                                     ("M20.5 19.5 L21.5 18.5 L27.5 24.5 L26.5 25.5 Z", "#d93025")])]),
    "context-menu": ((5, 3), [arrow_with([("M18 14 L30 14 L30 28 L18 28 Z", WHITE),
                                          ("M20 17 L28 17 L28 18.5 L20 18.5 Z M20 21 L28 21 L28 22.5 L20 22.5 Z "
                                           "M20 25 L28 25 L28 26.5 L20 26.5 Z", INK)])]),
    "sb_up_arrow": ((16, 3), [[("M16 3 L26 14 L20 14 L20 28 L12 28 L12 14 L6 14 Z", WHITE)]]),
    "pin": ((16, 29), [[("M16 29 Q8 18 8 12 Q8 4 16 4 Q24 4 24 12 Q24 18 16 29 Z", "#d93025"),
                        ("M16 12 m-3 0 a3 3 0 1 0 6 0 a3 3 0 1 0 -6 0", WHITE)]]),
    "person": ((5, 3), [arrow_with([("M24 15 m-3 0 a3 3 0 1 0 6 0 a3 3 0 1 0 -6 0 M18 28 Q18 20 24 20 Q30 20 30 28 "
                                     "Z", "#3a7bd5")])]),
}
BUSY_FRAMES = 8
ANIMATED = {
    "wait": ((16, 16), 90, [[("M16 16 m-11 0 a11 11 0 1 0 22 0 a11 11 0 1 0 -22 0", WHITE),
                             (ring_arc(45 * i, 250), "none", 0, "#3a7bd5")] for i in range(BUSY_FRAMES)]),
    "progress": ((5, 3), 120, [arrow_with([("M25 23 m-6 0 a6 6 0 1 0 12 0 a6 6 0 1 0 -12 0", WHITE),
                                           (ring_arc(90 * i, 240, 4, 25, 23), "none", 0, "#3a7bd5")])
                               for i in range(4)]),
}


def svg(parts, side):
    # Thinner outlines at larger sizes keep them 1.5 pixels wide: what an author hints by hand.
    outline = 1.5 * 32 / side
    body = []
    for part in parts:
        path, fill = part[0], part[1]
        angle = part[2] if len(part) > 2 else 0
        stroke = part[3] if len(part) > 3 else INK
        width = outline * (2 if fill == "none" else 1)
        body.append('<path d="%s" fill="%s" fill-rule="evenodd" stroke="%s" stroke-width="%.3f" stroke-linejoin="round" '
                    'transform="rotate(%d 16 16)"/>' % (path, fill, stroke, width, angle))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 32 32">%s</svg>\n'
            % (side, side, "".join(body)))


def hot(spot, side):
    return "%d,%d" % (min(side - 1, spot[0] * side // 32), min(side - 1, spot[1] * side // 32))


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    pointers = [(name, spot, None, frames) for name, (spot, frames) in STILL.items()]
    pointers += [(name, spot, delay, frames) for name, (spot, delay, frames) in ANIMATED.items()]
    for name, spot, delay, frames in pointers:
        line = [name]
        for number, parts in enumerate(frames):
            if delay:
                line += ["--frame", str(delay)]
            for side in SIZES:
                path = os.path.join(out, "%s-%d-%d.svg" % (name, number, side))
                with open(path, "w") as drawing:
                    drawing.write(svg(parts, side))
                line.append("%d:%s:%s" % (side, path, hot(spot, side)))
        print(" ".join(line))


if __name__ == "__main__":
    main()
