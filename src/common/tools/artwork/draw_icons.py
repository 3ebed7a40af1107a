#!/usr/bin/env python3
"""Draws the media tools' images (transport buttons, info icons, the audio picture and the
switch) into res/skin/dark/resources/tool/. Run: python3 draw_icons.py"""
import math
import os
import struct
import zlib

SAMPLES = 3


def png(path, w, h, shader):
    rows = []
    for y in range(h):
        row = bytearray([0])
        for x in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    u = (x + (sx + 0.5) / SAMPLES) / w
                    v = (y + (sy + 0.5) / SAMPLES) / h
                    c = shader(u, v)
                    if c:
                        a = c[3] / 255.0
                        for i in range(3):
                            acc[i] += c[i] * a
                        acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if acc[3] > 0:
                rgb = [int(acc[i] / acc[3]) for i in range(3)]
            else:
                rgb = [0, 0, 0]
            row += bytes(rgb + [int(alpha * 255)])
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    open(path, "wb").write(data)


def seg(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def tri(px, py, a, b, c):
    def s(p1, p2, p3):
        return (p1[0] - p3[0]) * (p2[1] - p3[1]) - (p2[0] - p3[0]) * (p1[1] - p3[1])
    d1, d2, d3 = s((px, py), a, b), s((px, py), b, c), s((px, py), c, a)
    neg = d1 < 0 or d2 < 0 or d3 < 0
    pos = d1 > 0 or d2 > 0 or d3 > 0
    return not (neg and pos)


def rect(px, py, x0, y0, x1, y1):
    return x0 <= px <= x1 and y0 <= py <= y1


def rrect(px, py, x0, y0, x1, y1, r):
    cx = min(max(px, x0 + r), x1 - r)
    cy = min(max(py, y0 + r), y1 - r)
    return math.hypot(px - cx, py - cy) <= r


WHITE = (255, 255, 255, 235)
HOVER = (32, 184, 156, 255)
GRAY = (255, 255, 255, 140)


def shape(test, colour):
    return lambda u, v: colour if test(u, v) else None


def play(u, v):
    return tri(u, v, (0.34, 0.25), (0.34, 0.75), (0.76, 0.5))


def pause(u, v):
    return rect(u, v, 0.3, 0.26, 0.42, 0.74) or rect(u, v, 0.58, 0.26, 0.7, 0.74)


def backward(u, v):
    return tri(u, v, (0.5, 0.3), (0.5, 0.7), (0.22, 0.5)) or tri(u, v, (0.78, 0.3), (0.78, 0.7), (0.5, 0.5))


def forward(u, v):
    return tri(u, v, (0.22, 0.3), (0.22, 0.7), (0.5, 0.5)) or tri(u, v, (0.5, 0.3), (0.5, 0.7), (0.78, 0.5))


def speaker(u, v):
    return rect(u, v, 0.2, 0.4, 0.32, 0.6) or tri(u, v, (0.3, 0.4), (0.52, 0.24), (0.52, 0.76)) or \
        (tri(u, v, (0.3, 0.6), (0.52, 0.76), (0.3, 0.4)))


def volume(u, v):
    r = math.hypot(u - 0.5, v - 0.5)
    wave = (abs(r - 0.14) < 0.03 or abs(r - 0.25) < 0.03) and u > 0.58 and abs(v - 0.5) < (u - 0.5) * 1.2
    return speaker(u, v) or wave


def mute(u, v):
    return speaker(u, v) or seg(u, v, 0.6, 0.4, 0.8, 0.6) < 0.035 or seg(u, v, 0.6, 0.6, 0.8, 0.4) < 0.035


def capture(u, v):
    body = rrect(u, v, 0.18, 0.32, 0.82, 0.74, 0.06)
    hump = rect(u, v, 0.38, 0.24, 0.6, 0.34)
    lens = math.hypot(u - 0.5, v - 0.53) < 0.11
    return (body or hump) and not lens or math.hypot(u - 0.5, v - 0.53) < 0.06


def folder(u, v):
    return rrect(u, v, 0.18, 0.32, 0.82, 0.74, 0.04) or rrect(u, v, 0.18, 0.26, 0.44, 0.36, 0.03)


def media(u, v):
    outer = rrect(u, v, 0.14, 0.14, 0.86, 0.86, 0.12)
    return outer and not tri(u, v, (0.42, 0.34), (0.42, 0.66), (0.68, 0.5))


def video_icon(u, v):
    return rrect(u, v, 0.1, 0.28, 0.66, 0.72, 0.08) or tri(u, v, (0.66, 0.5), (0.92, 0.28), (0.92, 0.72))


def note(u, v):
    return math.hypot(u - 0.34, v - 0.72) < 0.13 or rect(u, v, 0.4, 0.2, 0.5, 0.72) or \
        tri(u, v, (0.45, 0.2), (0.8, 0.32), (0.45, 0.4))


def audio_picture(u, v):
    if math.hypot(u - 0.5, v - 0.5) > 0.46:
        return None
    x, y = (u - 0.5) / 0.6 + 0.5, (v - 0.5) / 0.6 + 0.5
    if note(x, y):
        return (255, 255, 255, 230)
    return (32, 184, 156, 90)


def switch(on):
    def draw(u, v):
        x, y = u * 32, v * 20
        track = rrect(x, y, 0, 2, 32, 18, 8)
        knob_x = 24 if on else 8
        if math.hypot(x - knob_x, y - 10) < 6:
            return (255, 255, 255, 255)
        if track:
            return (32, 184, 156, 255) if on else (255, 255, 255, 60)
        return None
    return draw


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    os.chdir(os.path.join(here, "..", "..", "..", "..", "res", "skin", "dark", "resources", "tool"))
    for name, test in [("play", play), ("pause", pause), ("backward", backward), ("forward", forward),
                       ("volume", volume), ("mute", mute), ("capture", capture), ("folder", folder)]:
        png(f"{name}_normal.png", 32, 32, shape(test, WHITE))
        png(f"{name}_hover.png", 32, 32, shape(test, HOVER))
    png("media.png", 32, 32, shape(media, GRAY))
    png("video.png", 16, 16, shape(video_icon, GRAY))
    png("audio.png", 16, 16, shape(note, GRAY))
    png("audio_picture.png", 163, 167, audio_picture)
    png("switch_on.png", 32, 20, switch(True))
    png("switch_off.png", 32, 20, switch(False))


if __name__ == "__main__":
    main()
