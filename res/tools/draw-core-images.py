#!/usr/bin/env python3
"""Draws the dark theme's images of the application core's dialogs (our own artwork).

Run from anywhere: python3 res/tools/draw-core-images.py. The output is committed, so the
build does not run this script.
"""
import math

from drawkit import ROOT, circle, draw, line, png, ring, rounded  # noqa: F401

OUT = "skin/dark/resources/core"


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
