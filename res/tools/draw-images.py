#!/usr/bin/env python3
"""Draws the dark theme's images (our own artwork) and the edition icons as PNG files.

Run from anywhere: python3 res/tools/draw-images.py. Every shape is drawn with 4x4
supersampling; the output is committed, so the build does not run this script.
"""
import math
import os
import struct
import zlib

from drawkit import *  # noqa: F401,F403  (shapes, draw, png, ROOT)



WHITE = (255, 255, 255, 200)
WHITE_HI = (255, 255, 255, 245)
THEME = (32, 184, 156, 255)
RED = (232, 72, 85, 255)
AMBER = (240, 170, 40, 255)
BLUE = (64, 150, 240, 255)
HOVER_BG = (255, 255, 255, 40)
CLOSE_BG = (232, 72, 85, 255)

DARK = "skin/dark/resources/common"

# Window system buttons, 32 x 32, and the dialog close button, 24 x 24: normal, hover and
# pressed, light marks for the dark theme and dark marks for the light theme.
def system_buttons(folder, fg, fg_hi, hover_bg, pressed_bg, close_fg):
    for state, mark, bg, cbg in (("normal", fg, None, None),
                                 ("hover", fg_hi, hover_bg, CLOSE_BG),
                                 ("pressed", fg_hi, pressed_bg, CLOSE_PRESSED_BG)):
        base = [(rounded(4, 4, 28, 28, 6), bg)] if bg else []
        draw(f"{folder}/window/min_{state}.png", 32, 32, base + [(line(11, 16, 21, 16, 1.6), mark)])
        draw(f"{folder}/window/max_{state}.png", 32, 32, base + [
            (lambda x, y: rect(10.5, 10.5, 21.5, 21.5)(x, y) and not rect(12, 12, 20, 20)(x, y), mark)])
        draw(f"{folder}/window/restore_{state}.png", 32, 32, base + [
            (lambda x, y: rect(10.5, 13.5, 18.5, 21.5)(x, y) and not rect(12, 15, 17, 20)(x, y), mark),
            (lambda x, y: (rect(13.5, 10.5, 21.5, 18.5)(x, y) and not rect(15, 12, 20, 17)(x, y))
             and not rect(10.5, 13.5, 18.5, 21.5)(x, y), mark)])
        close_bg = [(rounded(4, 4, 28, 28, 6), cbg)] if cbg else []
        cmark = close_fg if cbg else mark
        draw(f"{folder}/window/close_{state}.png", 32, 32, close_bg + [
            (line(11, 11, 21, 21, 1.6), cmark), (line(21, 11, 11, 21, 1.6), cmark)])
        dbase = [(circle(12, 12, 11), cbg)] if cbg else []
        draw(f"{folder}/dialog/close_{state}.png", 24, 24, dbase + [
            (line(8, 8, 16, 16, 1.5), cmark), (line(16, 8, 8, 16, 1.5), cmark)])


CLOSE_PRESSED_BG = (190, 52, 64, 255)
LIGHT = "skin/light/resources/common"
system_buttons(DARK, WHITE, WHITE_HI, HOVER_BG, (255, 255, 255, 70), WHITE_HI)
system_buttons(LIGHT, (40, 42, 48, 220), (20, 22, 26, 255), (0, 0, 0, 24), (0, 0, 0, 48),
               (255, 255, 255, 255))

# Message box icons, 36 x 36.
W = (255, 255, 255, 255)
draw(f"{DARK}/box/info.png", 36, 36, [(circle(18, 18, 17), BLUE), (circle(18, 10.5, 2.2), W),
                                      (line(18, 16, 18, 27, 3.6), W)])
draw(f"{DARK}/box/warn.png", 36, 36, [
    (lambda x, y: y >= 3 and y <= 33 and abs(x - 18) <= (y - 3) * 0.58 + 1.5, AMBER),
    (line(18, 13, 18, 23, 3.4), W), (circle(18, 28, 2.0), W)])
draw(f"{DARK}/box/ask.png", 36, 36, [(circle(18, 18, 17), THEME), (ring(18, 14, 5.5, 3.2), W),
                                     (rect(10, 14, 18, 21), THEME), (line(18, 19.5, 18, 22, 3.2), W),
                                     (circle(18, 27.5, 2.0), W)])
draw(f"{DARK}/box/failed.png", 36, 36, [(circle(18, 18, 17), RED), (line(12, 12, 24, 24, 3.4), W),
                                        (line(24, 12, 12, 24, 3.4), W)])
draw(f"{DARK}/box/ok.png", 36, 36, [(circle(18, 18, 17), THEME), (line(10.5, 18.5, 16, 24, 3.4), W),
                                    (line(16, 24, 26, 13, 3.4), W)])

# Slider handles.
draw(f"{DARK}/slider/handle.png", 16, 16, [(circle(8, 8, 7.5), W), (circle(8, 8, 4), THEME)])
draw(f"{DARK}/slider/handle_hover.png", 16, 16, [(circle(8, 8, 7.5), W), (circle(8, 8, 5), THEME)])
draw(f"{DARK}/slider/range_min.png", 12, 24, [(rounded(1, 0, 11, 24, 3), THEME), (line(6, 7, 6, 17, 1.4), W)])
draw(f"{DARK}/slider/range_max.png", 12, 24, [(rounded(1, 0, 11, 24, 3), THEME), (line(6, 7, 6, 17, 1.4), W)])
draw(f"{DARK}/slider/range_pos.png", 25, 36, [(line(12.5, 6, 12.5, 36, 2), W),
                                              (lambda x, y: y >= 0 and y <= 8 and abs(x - 12.5) <= (8 - y) * 0.75, W)])


# Edition icons: a rounded square with a play triangle, one colour per edition.
def play_icon(path, size, colour):
    s = size / 256.0

    def triangle(x, y):
        x, y = x / s, y / s
        return x >= 96 and abs(y - 128) <= (200 - x) * 0.62 and x <= 200
    draw(path, size, size, [(rounded(16 * s, 16 * s, 240 * s, 240 * s, 52 * s), colour),
                            (triangle, (255, 255, 255, 255))])


for edition, colour in (("domestic", THEME), ("global", (70, 110, 230, 255))):
    play_icon(f"Info/{edition}/app_logo.png", 256, colour)


# The window icon as an ICO file holding PNG images of four sizes.
def ico(path, sizes, colour):
    images = []
    for size in sizes:
        tmp = path + f".{size}.png"
        play_icon(tmp, size, colour)
        with open(os.path.join(ROOT, tmp), "rb") as f:
            images.append((size, f.read()))
        os.remove(os.path.join(ROOT, tmp))
    data = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, blob in images:
        data += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    with open(os.path.join(ROOT, path), "wb") as f:
        f.write(data + b"".join(blob for _, blob in images))


for edition, colour in (("domestic", THEME), ("global", (70, 110, 230, 255))):
    ico(f"Info/{edition}/app_logo.ico", (16, 32, 48, 256), colour)
