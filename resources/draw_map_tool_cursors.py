#!/usr/bin/env python3
"""Draws the nine 32 x 32 cursors of the map tools, cursors/CURSOR1.png to CURSOR9.png.

1 select, 2 zoom, 3 fill, 4 pen, 5 move a selection, 6 pick a tile, 7 cross, 8 rectangle,
9 ellipse. Each is black with a white outline on a transparent background; the hot spots
are in the table of the main window that loads them (a small cross marks each one here).

Run from anywhere; writes beside this script. Needs only the standard library.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 32
CLEAR, BLACK, WHITE = (0, 0, 0, 0), (0, 0, 0, 255), (255, 255, 255, 255)


class Cursor:
    def __init__(self):
        self.ink = [[False] * SIZE for _ in range(SIZE)]

    def dot(self, x, y):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.ink[y][x] = True

    def line(self, x0, y0, x1, y1):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.dot(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps))

    def rect(self, x0, y0, x1, y1, dashed=False):
        for x in range(x0, x1 + 1):
            if not dashed or x % 2 == 0:
                self.dot(x, y0)
                self.dot(x, y1)
        for y in range(y0, y1 + 1):
            if not dashed or y % 2 == 0:
                self.dot(x0, y)
                self.dot(x1, y)

    def ellipse(self, cx, cy, rx, ry):
        for i in range(256):
            a = 2 * math.pi * i / 256
            self.dot(round(cx + rx * math.cos(a)), round(cy + ry * math.sin(a)))

    def cross(self, x, y, arm=4):
        self.line(x - arm, y, x + arm, y)
        self.line(x, y - arm, x, y + arm)

    def pixels(self):
        out = [[CLEAR] * SIZE for _ in range(SIZE)]
        for y in range(SIZE):
            for x in range(SIZE):
                if self.ink[y][x]:
                    for dx in (-1, 0, 1):
                        for dy in (-1, 0, 1):
                            if 0 <= x + dx < SIZE and 0 <= y + dy < SIZE:
                                out[y + dy][x + dx] = WHITE
        for y in range(SIZE):
            for x in range(SIZE):
                if self.ink[y][x]:
                    out[y][x] = BLACK
        return out


def arrow(c):
    c.line(1, 1, 1, 12)
    c.line(1, 1, 9, 9)
    c.line(1, 12, 4, 9)
    c.line(4, 9, 9, 9)


def select_(c):
    arrow(c)
    c.rect(12, 12, 26, 26, dashed=True)


def zoom(c):
    c.ellipse(12, 12, 8, 8)
    c.line(18, 18, 27, 27)
    c.line(19, 18, 28, 27)
    c.line(9, 12, 15, 12)
    c.line(12, 9, 12, 15)


def fill(c):
    c.line(4, 14, 13, 5)
    c.line(13, 5, 22, 14)
    c.line(22, 14, 13, 23)
    c.line(13, 23, 4, 14)
    c.line(22, 14, 25, 20)
    c.line(25, 20, 25, 24)


def pen(c):
    c.line(1, 30, 4, 22)
    c.line(1, 30, 9, 27)
    c.line(4, 22, 22, 4)
    c.line(9, 27, 27, 9)
    c.line(22, 4, 27, 9)


def move(c):
    c.cross(15, 15, 12)
    for d in range(1, 4):
        c.line(15 - d, 3 + d, 15 + d, 3 + d)
        c.line(15 - d, 27 - d, 15 + d, 27 - d)
        c.line(3 + d, 15 - d, 3 + d, 15 + d)
        c.line(27 - d, 15 - d, 27 - d, 15 + d)


def pick(c):
    c.line(2, 29, 12, 19)
    c.line(12, 19, 16, 23)
    c.line(2, 29, 6, 25)
    c.ellipse(21, 10, 6, 6)
    c.line(14, 17, 18, 13)


def cross(c):
    c.cross(15, 15, 10)


def rectangle(c):
    c.cross(5, 5)
    c.rect(10, 12, 28, 26)


def ellipse(c):
    c.cross(5, 5)
    c.ellipse(19, 19, 9, 7)


CURSORS = [select_, zoom, fill, pen, move, pick, cross, rectangle, ellipse]


def write_png(path, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = bytearray()
    for row in rows:
        raw.append(0)
        for pixel in row:
            raw.extend(pixel)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", header))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


def main():
    os.makedirs(os.path.join(HERE, "cursors"), exist_ok=True)
    for number, draw in enumerate(CURSORS, start=1):
        c = Cursor()
        draw(c)
        write_png(os.path.join(HERE, "cursors", "CURSOR%d.png" % number), c.pixels())


if __name__ == "__main__":
    main()
