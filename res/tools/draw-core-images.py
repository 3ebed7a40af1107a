#!/usr/bin/env python3
"""Draws the dark theme's images of the application core's dialogs (our own artwork).

Run from anywhere: python3 res/tools/draw-core-images.py. The output is committed, so the
build does not run this script.
"""
import math
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SS = 4  # supersampling per axis
OUT = "skin/dark/resources/core"


def png(path, w, h, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * w * 4:(y + 1) * w * 4]) for y in range(h))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) <= r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= width / 2


def line(ax, ay, bx, by, width):
    def inside(px, py):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(px - ax - t * dx, py - ay - t * dy) <= width / 2
    return inside


def rounded(x0, y0, x1, y1, r):
    def inside(x, y):
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return math.hypot(x - cx, y - cy) <= r
    return inside


def draw(path, w, h, layers):
    pixels = [0] * (w * h * 4)
    for py in range(h):
        for px in range(w):
            r = g = b = a = 0.0
            for shape, (cr, cg, cb, ca) in layers:
                hits = sum(1 for sy in range(SS) for sx in range(SS)
                           if shape(px + (sx + 0.5) / SS, py + (sy + 0.5) / SS))
                if not hits:
                    continue
                sa = ca / 255.0 * hits / (SS * SS)
                na = sa + a * (1 - sa)
                r = (cr * sa + r * a * (1 - sa)) / na
                g = (cg * sa + g * a * (1 - sa)) / na
                b = (cb * sa + b * a * (1 - sa)) / na
                a = na
            i = (py * w + px) * 4
            pixels[i:i + 4] = [int(round(r)), int(round(g)), int(round(b)), int(round(a * 255))]
    png(os.path.join(ROOT, path), w, h, pixels)


W = (255, 255, 255, 255)
THEME = (32, 184, 156, 255)
RED = (232, 72, 85, 255)
GRAY = (255, 255, 255, 160)

# About box logo, 64 x 64: a rounded square with a play triangle.
draw(f"{OUT}/about/logo.png", 64, 64, [
    (rounded(4, 4, 60, 60, 13), THEME),
    (lambda x, y: x >= 24 and x <= 50 and abs(y - 32) <= (50 - x) * 0.62, W)])

# Update dialog result icons, 36 x 36.
draw(f"{OUT}/upgrade/ok.png", 36, 36, [(circle(18, 18, 17), THEME), (line(10.5, 18.5, 16, 24, 3.4), W),
                                       (line(16, 24, 26, 13, 3.4), W)])
draw(f"{OUT}/upgrade/failed.png", 36, 36, [(circle(18, 18, 17), RED), (line(12, 12, 24, 24, 3.4), W),
                                           (line(24, 12, 12, 24, 3.4), W)])

# Feedback help icon, 16 x 16: a question mark in a ring.
draw(f"{OUT}/feedback/help.png", 16, 16, [(ring(8, 8, 7, 1.3), GRAY), 
                                          (lambda x, y: ring(8, 6.2, 2.4, 1.4)(x, y) and not (x < 8 and y > 6.2), GRAY),
                                          (line(8, 8.6, 8, 10, 1.4), GRAY), (circle(8, 12.2, 0.9), GRAY)])
