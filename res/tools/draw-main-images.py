#!/usr/bin/env python3
"""Draws the dark theme's images of the player's main window (our own artwork).

Run from anywhere: python3 res/tools/draw-main-images.py. The output is committed, so the
build does not run this script.
"""
import math
import os

from drawkit import ROOT, png  # noqa: F401

OUT = "skin/dark/resources/main"
SS = 4


def seg(ax, ay, bx, by, width):
    def inside(px, py):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(px - ax - t * dx, py - ay - t * dy) <= width / 2
    return inside


def draw(name, size, shapes, color):
    px = []
    for y in range(size):
        for x in range(size):
            hits = 0
            for sy in range(SS):
                for sx in range(SS):
                    fx = x + (sx + 0.5) / SS
                    fy = y + (sy + 0.5) / SS
                    if any(s(fx, fy) for s in shapes):
                        hits += 1
            a = round(color[3] * hits / (SS * SS))
            px += [color[0], color[1], color[2], a]
    png(os.path.join(ROOT, OUT, name), size, size, px)


def pin(tilted):
    # A push pin: head, body and needle; turned 45 degrees when the window is pinned.
    c, s = (math.cos(math.radians(45)), math.sin(math.radians(45))) if tilted else (1.0, 0.0)

    def rot(x, y):
        x, y = x - 10, y - 10
        return 10 + x * c - y * s, 10 + x * s + y * c

    def rseg(ax, ay, bx, by, w):
        a = rot(ax, ay)
        b = rot(bx, by)
        return seg(a[0], a[1], b[0], b[1], w)

    return [rseg(7, 4, 13, 4, 2.2), rseg(8, 4, 8, 10, 2.0), rseg(12, 4, 12, 10, 2.0),
            rseg(5.5, 10.5, 14.5, 10.5, 2.2), rseg(10, 11, 10, 17, 1.6)]


WHITE = (255, 255, 255, 200)
WHITE_HOVER = (255, 255, 255, 255)
THEME = (32, 184, 156, 255)

draw("pin_normal.png", 20, pin(False), WHITE)
draw("pin_hover.png", 20, pin(False), WHITE_HOVER)
draw("pin_checked.png", 20, pin(True), THEME)
draw("pin_checked_hover.png", 20, pin(True), (80, 214, 188, 255))
