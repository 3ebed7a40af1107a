#!/usr/bin/env python3
"""Draws the player surface's images for the dark theme (our own artwork) as PNG files:
the transport toolbar (main/tool), the home page and audio page (main/home) and the context
menu's media tool icons (main/menu).

Run from anywhere: python3 res/tools/draw-surface-images.py. The output is committed.
"""
import math
import os

from drawkit import *  # noqa: F401,F403  (shapes, draw, png, ROOT)


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


FG = (255, 255, 255, 220)
THEME = (32, 184, 156, 255)
DIM = (255, 255, 255, 120)
TOOL = "skin/dark/resources/main/tool"
HOME = "skin/dark/resources/main/home"
MENU = "skin/dark/resources/main/menu"


def box_outline(x0, y0, x1, y1, r, w):
    return minus(rounded(x0, y0, x1, y1, r), rounded(x0 + w, y0 + w, x1 - w, y1 - w, max(0.5, r - w)))


def speaker(ox=0):
    return poly([(8 + ox, 13), (12 + ox, 13), (17 + ox, 8.5), (17 + ox, 23.5), (12 + ox, 19), (8 + ox, 19)])


# Transport toolbar, 32 x 32 (the play button 36 x 36).
draw(f"{TOOL}/button_stop.png", 32, 32, [(rounded(10, 10, 22, 22, 2), FG)])
draw(f"{TOOL}/button_pre.png", 32, 32, [(rect(9, 10, 11, 22), FG), (poly([(22, 10), (22, 22), (12, 16)]), FG)])
draw(f"{TOOL}/button_next.png", 32, 32, [(rect(21, 10, 23, 22), FG), (poly([(10, 10), (10, 22), (20, 16)]), FG)])
draw(f"{TOOL}/button_play.png", 36, 36, [(circle(18, 18, 17), THEME), (poly([(14, 11), (14, 25), (26, 18)]), FG)])
draw(f"{TOOL}/button_pause.png", 36, 36, [(circle(18, 18, 17), THEME), (rounded(12.5, 11, 16, 25, 1), FG),
                                         (rounded(20, 11, 23.5, 25, 1), FG)])
draw(f"{TOOL}/button_vol.png", 32, 32, [(speaker(), FG), (minus(ring(17, 16, 5, 1.6), rect(0, 0, 18.5, 32)), FG),
                                       (minus(ring(17, 16, 8.5, 1.6), rect(0, 0, 18.5, 32)), FG)])
draw(f"{TOOL}/button_mute.png", 32, 32, [(speaker(), FG), (line(20, 12.5, 26, 19.5, 1.6), FG),
                                        (line(26, 12.5, 20, 19.5, 1.6), FG)])
draw(f"{TOOL}/button_set.png", 32, 32, [(line(8, 11, 24, 11, 1.6), FG), (circle(19, 11, 2.6), FG),
                                       (line(8, 21, 24, 21, 1.6), FG), (circle(13, 21, 2.6), FG)])
draw(f"{TOOL}/button_toolbox.png", 32, 32, [(box_outline(8, 12, 24, 24, 2, 1.6), FG),
                                           (box_outline(12.5, 8, 19.5, 13.5, 1.5, 1.6), FG),
                                           (line(8, 17.5, 24, 17.5, 1.6), FG)])
draw(f"{TOOL}/button_capture.png", 32, 32, [(box_outline(7, 11, 25, 24, 3, 1.6), FG),
                                           (poly([(12, 11), (14, 8), (18, 8), (20, 11)]), FG),
                                           (ring(16, 17.5, 3.6, 1.6), FG)])


def corners(inward):
    a, b, c = (8, 13, 1.6)
    segs = []
    for (cx, cy, dx, dy) in ((8, 8, 1, 1), (24, 8, -1, 1), (8, 24, 1, -1), (24, 24, -1, -1)):
        if inward:
            px, py = cx + dx * 5, cy + dy * 5
            segs += [(line(px, py, px - dx * 5, py, c), FG), (line(px, py, px, py - dy * 5, c), FG)]
        else:
            segs += [(line(cx, cy, cx + dx * 5, cy, c), FG), (line(cx, cy, cx, cy + dy * 5, c), FG)]
    return segs


draw(f"{TOOL}/button_full.png", 32, 32, corners(False))
draw(f"{TOOL}/button_unfull.png", 32, 32, corners(True))
draw(f"{TOOL}/button_mini.png", 32, 32, [(box_outline(7, 9, 25, 23, 2, 1.6), FG), (rounded(15, 16, 22, 20.5, 1), FG)])
draw(f"{TOOL}/button_unmini.png", 32, 32, [(box_outline(7, 9, 25, 23, 2, 1.6), FG), (rounded(10, 11.5, 17, 16, 1), FG)])
draw(f"{TOOL}/button_list.png", 32, 32, [(line(12, 11, 24, 11, 1.6), FG), (line(12, 16, 24, 16, 1.6), FG),
                                        (line(12, 21, 24, 21, 1.6), FG), (circle(8.5, 11, 1.2), FG),
                                        (circle(8.5, 16, 1.2), FG), (circle(8.5, 21, 1.2), FG)])
# Incognito: a hat and glasses.
draw(f"{TOOL}/button_private.png", 32, 32, [(poly([(9, 15), (12, 8), (20, 8), (23, 15)]), FG),
                                           (line(6, 15.5, 26, 15.5, 1.6), FG), (ring(11.5, 21, 3, 1.6), FG),
                                           (ring(20.5, 21, 3, 1.6), FG), (line(14.5, 21, 17.5, 21, 1.4), FG)])

# Home page buttons (16 x 16 pictures inside the 131 x 96 buttons) and the audio page.
draw(f"{HOME}/btn_file.png", 32, 32, [(minus(poly([(8, 5), (19, 5), (25, 11), (25, 27), (8, 27)]),
                                             poly([(10, 7), (18, 7), (23, 12), (23, 25), (10, 25)])), FG),
                                      (poly([(14, 12), (14, 21), (21, 16.5)]), THEME)])
draw(f"{HOME}/btn_folder.png", 32, 32, [(box_outline(5, 9, 27, 25, 2, 1.8), FG),
                                        (rounded(5, 7, 14, 11, 1.5), FG), (line(5, 12.5, 27, 12.5, 1.8), FG),
                                        (poly([(14, 15), (14, 23), (20, 19)]), THEME)])
draw(f"{HOME}/btn_link.png", 32, 32, [(ring(16, 16, 10, 1.8), FG), (line(6, 16, 26, 16, 1.6), FG),
                                      (minus(ring(16, 16.0, 11.5, 1.6), union(rect(0, 0, 11.5, 32), rect(20.5, 0, 32, 32))), FG),
                                      (lambda x, y: abs(((x - 16) / 4.5) ** 2 + ((y - 16) / 10) ** 2 - 1) < 0.16, FG)])
draw(f"{HOME}/audio.png", 163, 167, [(circle(81.5, 83.5, 70), (255, 255, 255, 18)),
                                     (ring(81.5, 83.5, 70, 2), (255, 255, 255, 60)),
                                     (rect(92, 42, 98, 108), THEME), (poly([(98, 42), (122, 52), (122, 64), (98, 54)]), THEME),
                                     (lambda x, y: ((x - 82) / 16) ** 2 + ((y - 110) / 12) ** 2 <= 1, THEME)])

# Context menu media tool icons, 16 x 16.
M = (255, 255, 255, 210)
draw(f"{MENU}/menu_icon_edit.png", 16, 16, [(ring(4.5, 11.5, 2.2, 1.2), M), (ring(11.5, 11.5, 2.2, 1.2), M),
                                            (line(5.5, 9.5, 11, 2, 1.2), M), (line(10.5, 9.5, 5, 2, 1.2), M)])
draw(f"{MENU}/menu_icon_decode.png", 16, 16, [(line(2, 5, 13, 5, 1.2), M), (poly([(11, 2.5), (14.5, 5), (11, 7.5)]), M),
                                              (line(3, 11, 14, 11, 1.2), M), (poly([(5, 8.5), (1.5, 11), (5, 13.5)]), M)])
draw(f"{MENU}/menu_icon_crop.png", 16, 16, [(line(4, 1.5, 4, 12, 1.2), M), (line(4, 12, 14.5, 12, 1.2), M),
                                            (line(1.5, 4, 12, 4, 1.2), M), (line(12, 4, 12, 14.5, 1.2), M)])
draw(f"{MENU}/menu_icon_gif.png", 16, 16, [(box_outline(1.5, 3, 14.5, 13, 1.5, 1.2), M),
                                           (poly([(6, 5.5), (6, 10.5), (10.5, 8)]), M)])
draw(f"{MENU}/menu_icon_compress.png", 16, 16, [(line(8, 1.5, 8, 6, 1.2), M), (poly([(5, 4), (11, 4), (8, 7)]), M),
                                                (line(8, 14.5, 8, 10, 1.2), M), (poly([(5, 12), (11, 12), (8, 9)]), M),
                                                (line(2, 8, 14, 8, 1.2), M)])
draw(f"{MENU}/menu_icon_denoise.png", 16, 16, [(lambda x, y: abs(y - 8 - 3 * math.sin((x - 2) / 12 * 2 * math.pi)) < 0.7
                                                and 2 <= x <= 14, M)])
