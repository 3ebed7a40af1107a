#!/usr/bin/env python3
"""Draws the toast's five icons as white shapes on transparency (the toast recolours them,
keeping only the alpha). Run from this folder: python3 draw_icons.py"""
import math
import struct
import zlib

SIZE = 64
SAMPLES = 4


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def ring(px, py, r, w):
    return abs(math.hypot(px - 32, py - 32) - r) <= w / 2


def disc(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) <= r


def stroke(px, py, pts, w):
    return any(seg_dist(px, py, *pts[i], *pts[i + 1]) <= w / 2 for i in range(len(pts) - 1))


def success(x, y):
    return ring(x, y, 27, 6) or stroke(x, y, [(19, 33), (28, 42), (45, 23)], 6)


def error(x, y):
    return ring(x, y, 27, 6) or stroke(x, y, [(22, 22), (42, 42)], 6) or stroke(x, y, [(42, 22), (22, 42)], 6)


def information(x, y):
    return ring(x, y, 27, 6) or disc(x, y, 32, 19, 4) or stroke(x, y, [(32, 29), (32, 45)], 6)


def warning(x, y):
    corners = [(32, 6), (59, 55), (5, 55), (32, 6)]
    return stroke(x, y, corners, 6) or stroke(x, y, [(32, 22), (32, 38)], 6) or disc(x, y, 32, 46, 3.5)


def close(x, y):
    return stroke(x, y, [(10, 10), (54, 54)], 8) or stroke(x, y, [(54, 10), (10, 54)], 8)


def png(path, shape):
    rows = []
    for j in range(SIZE):
        row = bytearray([0])
        for i in range(SIZE):
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    if shape(i + (sx + 0.5) / SAMPLES, j + (sy + 0.5) / SAMPLES):
                        hits += 1
            row += bytes([255, 255, 255, round(255 * hits / (SAMPLES * SAMPLES))])
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(b"".join(rows), 9)))
        f.write(chunk(b"IEND", b""))


for name, shape in [("success", success), ("warning", warning), ("error", error),
                    ("information", information), ("close", close)]:
    png("icons/%s.png" % name, shape)
