#!/usr/bin/env python3
"""Draws the subtitle cover's button images of the dark theme (our own artwork).

Run from anywhere: python3 res/tools/draw-subtitle-cover.py. Each image comes twice: "_light"
(light strokes for the black and dark gray cover) and "_dark" (dark strokes for the white and
light gray cover). The output is committed, so the build does not run this script.
"""
import math
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = "skin/dark/resources/main/subtitle"
SS = 4  # supersampling per axis
SIZE = 32


def png(path, w, h, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * w * 4:(y + 1) * w * 4]) for y in range(h))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) <= r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= width / 2


def line(ax, ay, bx, by, width):
    return lambda x, y: seg_dist(x, y, ax, ay, bx, by) <= width / 2


def rounded(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return math.hypot(x - cx, y - cy) <= r
    return inside


def outline(outer, inner):
    return lambda x, y: outer(x, y) and not inner(x, y)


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
    shapes = [outline(almond, hollow), circle(16, 16, 3.6)]
    if slashed:
        cut = line(7, 7, 25, 25, 5.5)
        shapes = [lambda x, y, s=s: s(x, y) and not cut(x, y) for s in shapes]
        shapes.append(line(8, 8, 24, 24, 1.8))
    return shapes


def lock_shapes(closed):
    body = outline(rounded(9, 15, 23, 26, 2.5), rounded(10.8, 16.8, 21.2, 24.2, 1.2))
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
