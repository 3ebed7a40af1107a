#!/usr/bin/env python3
"""Draws the images of the player surface's pop-ups for the dark theme (our own artwork) as
PNG files under main/popup: the six media tool pictures of the tools pop-up (32 x 32), the
colour rows' reset button (24 x 24, also for the light theme) and the drop-down arrow of the settings pop-up's lists.

Run from anywhere: python3 res/tools/draw-popup-images.py. The output is committed.
"""
import math

from drawkit import *  # noqa: F401,F403  (shapes, draw, png, ROOT)

POPUP = "skin/dark/resources/main/popup"
FG = (255, 255, 255, 235)
DIM = (255, 255, 255, 150)
HOVER = (32, 184, 156, 255)
TILES = {
    "tool_edit": (32, 184, 156, 255),
    "tool_decode": (64, 140, 230, 255),
    "tool_crop": (236, 146, 52, 255),
    "tool_gif": (214, 84, 150, 255),
    "tool_compress": (132, 104, 226, 255),
    "tool_denoise": (42, 168, 204, 255),
}


def scaled(shape, scale, ox, oy):
    """A shape drawn in a 16-unit box, scaled and moved."""
    return lambda x, y: shape((x - ox) / scale, (y - oy) / scale)


def box_outline(x0, y0, x1, y1, r, w):
    return minus(rounded(x0, y0, x1, y1, r), rounded(x0 + w, y0 + w, x1 - w, y1 - w, max(0.5, r - w)))


# The tool glyphs in a 16 x 16 box.
GLYPHS = {
    "tool_edit": [ring(4.5, 11.5, 2.2, 1.3), ring(11.5, 11.5, 2.2, 1.3),
                  line(5.5, 9.5, 11, 2, 1.3), line(10.5, 9.5, 5, 2, 1.3)],
    "tool_decode": [line(2, 5, 13, 5, 1.3), poly([(11, 2.5), (14.5, 5), (11, 7.5)]),
                    line(3, 11, 14, 11, 1.3), poly([(5, 8.5), (1.5, 11), (5, 13.5)])],
    "tool_crop": [line(4, 1.5, 4, 12, 1.3), line(4, 12, 14.5, 12, 1.3),
                  line(1.5, 4, 12, 4, 1.3), line(12, 4, 12, 14.5, 1.3)],
    "tool_gif": [box_outline(1.5, 3, 14.5, 13, 1.5, 1.3), poly([(6, 5.5), (6, 10.5), (10.5, 8)])],
    "tool_compress": [line(8, 1.5, 8, 6, 1.3), poly([(5, 4), (11, 4), (8, 7)]),
                      line(8, 14.5, 8, 10, 1.3), poly([(5, 12), (11, 12), (8, 9)]), line(2, 8, 14, 8, 1.3)],
    "tool_denoise": [lambda x, y: abs(y - 8 - 3 * math.sin((x - 2) / 12 * 2 * math.pi)) < 0.75 and 2 <= x <= 14],
}

for name, tile in TILES.items():
    layers = [(rounded(0, 0, 32, 32, 8), tile)]
    layers += [(scaled(g, 1.25, 6, 6), FG) for g in GLYPHS[name]]
    draw(f"{POPUP}/{name}.png", 32, 32, layers)


def reset_arrow(colour):
    # A circular arrow: three quarters of a ring and a head at its open end.
    def arc(x, y):
        if abs(math.hypot(x - 12, y - 12) - 5.5) > 0.8:
            return False
        angle = math.degrees(math.atan2(y - 12, x - 12))
        return not (-90 < angle < -10)
    head = poly([(12, 3.2), (16.2, 6.5), (12, 9.8)])
    return [(arc, colour), (head, colour)]


draw(f"{POPUP}/button_reset.png", 24, 24, reset_arrow(DIM))
draw(f"{POPUP}/button_reset_hover.png", 24, 24, reset_arrow(HOVER))
# The light theme's reset button: the same arrow, dark on the light pop-up.
LIGHT_POPUP = "skin/light/resources/main/popup"
draw(f"{LIGHT_POPUP}/button_reset.png", 24, 24, reset_arrow((0, 0, 0, 150)))
draw(f"{LIGHT_POPUP}/button_reset_hover.png", 24, 24, reset_arrow(HOVER))

# The drop-down arrow of the lists, 10 x 6.
draw(f"{POPUP}/arrow_down.png", 10, 6, [(line(1, 1, 5, 5, 1.4), DIM), (line(5, 5, 9, 1, 1.4), DIM)])
