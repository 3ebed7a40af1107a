#!/usr/bin/env python3
"""Draws the subtitle cover's button images of the dark theme (our own artwork).

Run from anywhere: python3 res/tools/draw-subtitle-cover.py. Each image comes twice: "_light"
(light strokes for the black and dark gray cover) and "_dark" (dark strokes for the white and
light gray cover). The output is committed, so the build does not run this script.
"""
import math
import os

from drawkit import ROOT, SS, circle, line, minus, png, ring, rounded  # noqa: F401

OUT = "skin/dark/resources/main/subtitle"
SIZE = 32


def draw(name, shapes, colour):
    pixels = [0] * (SIZE * SIZE * 4)
    for py in range(SIZE):
        for px in range(SIZE):
            hits = sum(1 for sy in range(SS) for sx in range(SS)
                       if any(s(px + (sx + 0.5) / SS, py + (sy + 0.5) / SS) for s in shapes))
            if hits:
                i = (py * SIZE + px) * 4
                pixels[i:i + 4] = [colour[0], colour[1], colour[2], int(round(colour[3] * hits / (SS * SS)))]
    png(os.path.join(ROOT, OUT, name), SIZE, SIZE, pixels)


def eye_shapes(slashed):
    # An almond outline from two circle arcs, with the pupil.
    upper = circle(16, 27, 15.5)
    lower = circle(16, 5, 15.5)
    almond = lambda x, y: upper(x, y) and lower(x, y)
    inner_u = circle(16, 27, 13.7)
    inner_l = circle(16, 5, 13.7)
    hollow = lambda x, y: inner_u(x, y) and inner_l(x, y)
    shapes = [minus(almond, hollow), circle(16, 16, 3.6)]
    if slashed:
        cut = line(7, 7, 25, 25, 5.5)
        shapes = [lambda x, y, s=s: s(x, y) and not cut(x, y) for s in shapes]
        shapes.append(line(8, 8, 24, 24, 1.8))
    return shapes


def lock_shapes(closed):
    body = minus(rounded(9, 15, 23, 26, 2.5), rounded(10.8, 16.8, 21.2, 24.2, 1.2))
    # The shackle: a half ring above the body, open on the right when unlocked.
    arc = lambda x, y: ring(16, 12, 4.6, 1.8)(x, y) and y <= 12
    legs = [line(11.4, 12, 11.4, 15.5, 1.8)]
    if closed:
        legs.append(line(20.6, 12, 20.6, 15.5, 1.8))
        return [body, arc] + legs + [line(16, 19.5, 16, 21.5, 1.8)]
    shifted = lambda x, y: ring(16, 10, 4.6, 1.8)(x, y) and y <= 10
    return [body, shifted, line(11.4, 10, 11.4, 15.5, 1.8), line(20.6, 10, 20.6, 11.5, 1.8),
            line(16, 19.5, 16, 21.5, 1.8)]


def gear_shapes():
    teeth = [line(16 + 6.5 * math.cos(a), 16 + 6.5 * math.sin(a), 16 + 9.5 * math.cos(a),
                  16 + 9.5 * math.sin(a), 3.0) for a in (i * math.pi / 4 for i in range(8))]
    return [ring(16, 16, 5.6, 2.2), ring(16, 16, 2.0, 1.6)] + teeth


def close_shapes():
    return [line(10, 10, 22, 22, 1.9), line(22, 10, 10, 22, 1.9)]


COLOURS = {"light": (255, 255, 255, 235), "dark": (30, 32, 37, 220)}
IMAGES = {
    "button_eye": eye_shapes(False),
    "button_eye_checked": eye_shapes(True),
    "button_lock": lock_shapes(False),
    "button_lock_checked": lock_shapes(True),
    "button_set": gear_shapes(),
    "button_close": close_shapes(),
}

for base, shapes in IMAGES.items():
    for ending, colour in COLOURS.items():
        draw(f"{base}_{ending}.png", shapes, colour)
