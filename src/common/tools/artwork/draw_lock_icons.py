#!/usr/bin/env python3
"""Draws the conversion tool's ratio lock (open and closed, normal and hover) and the list
arrow into res/skin/dark/resources/tool/. Run: python3 draw_lock_icons.py"""
import math
import os

from draw_icons import GRAY, HOVER, WHITE, png, rrect, seg, shape


def lock(closed):
    def test(u, v):
        body = rrect(u, v, 0.24, 0.46, 0.76, 0.84, 0.06)
        hole = math.hypot(u - 0.5, v - 0.62) < 0.06 or (abs(u - 0.5) < 0.025 and 0.62 < v < 0.74)
        # The shackle: a half ring over the body, its right leg lifted when open.
        r = math.hypot(u - 0.5, v - 0.36)
        ring = abs(r - 0.16) < 0.045 and v <= 0.36
        left = abs(u - 0.34) < 0.045 and 0.36 <= v <= 0.48
        right = abs(u - 0.66) < 0.045 and 0.36 <= v <= (0.48 if closed else 0.4)
        if not closed:
            ring = abs(math.hypot(u - 0.5, v - 0.28) - 0.16) < 0.045 and v <= 0.28
            left = abs(u - 0.34) < 0.045 and 0.28 <= v <= 0.48
            right = abs(u - 0.66) < 0.045 and 0.28 <= v <= 0.34
        return (body and not hole) or ring or left or right
    return test


def arrow(u, v):
    return seg(u, v, 0.3, 0.4, 0.5, 0.6) < 0.06 or seg(u, v, 0.5, 0.6, 0.7, 0.4) < 0.06


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    os.chdir(os.path.join(here, "..", "..", "..", "..", "res", "skin", "dark", "resources", "tool"))
    png("lock_off_normal.png", 24, 24, shape(lock(False), GRAY))
    png("lock_off_hover.png", 24, 24, shape(lock(False), HOVER))
    png("lock_on_normal.png", 24, 24, shape(lock(True), WHITE))
    png("lock_on_hover.png", 24, 24, shape(lock(True), HOVER))
    png("list_arrow.png", 12, 12, shape(arrow, WHITE))


if __name__ == "__main__":
    main()
