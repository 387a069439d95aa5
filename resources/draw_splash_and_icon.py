#!/usr/bin/env python3
"""Draws the splash picture (512 x 256) and the program icon (32 x 32).

images/Splash.png: a sky over a row of grass and earth tiles, a small castle and the
program's name in block letters. images/TovStudio.png: a tile with a pen over it.

Run from anywhere; writes beside this script. Needs only the standard library.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# 5 x 7 block letters, one string per row, '#' filled.
LETTERS = {
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "I": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"],
    " ": [".....", ".....", ".....", ".....", ".....", ".....", "....."],
}


class Canvas:
    def __init__(self, width, height, colour):
        self.width = width
        self.height = height
        self.px = [[colour] * width for _ in range(height)]

    def dot(self, x, y, c):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.px[y][x] = c

    def fill(self, x0, y0, x1, y1, c):
        """Inclusive corners."""
        for y in range(max(y0, 0), min(y1, self.height - 1) + 1):
            for x in range(max(x0, 0), min(x1, self.width - 1) + 1):
                self.px[y][x] = c

    def text(self, x, y, words, scale, c, shadow):
        for dx, dy, colour in ((2, 2, shadow), (0, 0, c)):
            cx = x + dx
            for ch in words:
                for row, bits in enumerate(LETTERS[ch]):
                    for col, bit in enumerate(bits):
                        if bit == "#":
                            self.fill(cx + col * scale, y + dy + row * scale,
                                      cx + col * scale + scale - 1, y + dy + row * scale + scale - 1, colour)
                cx += 6 * scale


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def splash():
    c = Canvas(512, 256, (0, 0, 0))
    for y in range(256):
        c.fill(0, y, 511, y, mix((40, 70, 160), (170, 210, 250), y / 255))
    # Hills, then a row of tiles: grass on earth, every tile 32 x 32 with a darker seam.
    for x in range(512):
        top = 168 + int(12 * ((x % 128) - 64) ** 2 / 4096)
        c.fill(x, top, x, 191, (70, 140, 70))
    for tx in range(16):
        x0 = tx * 32
        c.fill(x0, 192, x0 + 31, 207, (60, 170, 60))
        c.fill(x0, 208, x0 + 31, 255, (150, 100, 50))
        c.fill(x0, 192, x0, 255, (40, 90, 40))
        for i in range(4):
            c.fill(x0 + 5 + i * 7, 216 + (i * 11) % 30, x0 + 7 + i * 7, 218 + (i * 11) % 30, (120, 80, 40))
    # A castle on the right.
    stone, dark = (200, 200, 210), (120, 120, 135)
    c.fill(392, 120, 471, 191, stone)
    for i in range(5):
        c.fill(392 + i * 16, 112, 399 + i * 16, 119, stone)
    c.fill(372, 96, 395, 191, stone)
    c.fill(468, 96, 491, 191, stone)
    for x in (372, 380, 388, 468, 476, 484):
        c.fill(x, 88, x + 3, 95, stone)
    c.fill(420, 156, 443, 191, dark)
    c.fill(380, 120, 387, 131, dark)
    c.fill(476, 120, 483, 131, dark)
    c.text(28, 40, "TOVREL", 6, (255, 230, 90), (60, 30, 10))
    c.text(28, 100, "STUDIO", 6, (255, 255, 255), (20, 30, 80))
    return c


def icon():
    c = Canvas(32, 32, (0, 0, 0))
    c.fill(0, 0, 31, 31, (30, 40, 90))
    c.fill(2, 2, 29, 29, (60, 170, 60))
    c.fill(2, 18, 29, 29, (150, 100, 50))
    for i in range(0, 28, 7):
        c.fill(2 + i, 18, 2 + i, 29, (110, 70, 30))
    # A pen drawn from the top right to the bottom left.
    for i in range(18):
        x, y = 26 - i, 4 + i
        c.fill(x - 1, y - 1, x + 1, y + 1, (255, 220, 60))
    c.fill(6, 22, 8, 24, (40, 40, 40))
    return c


def write_png(path, canvas):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = bytearray()
    for row in canvas.px:
        raw.append(0)
        for pixel in row:
            raw.extend(pixel)
    header = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", header))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


def main():
    os.makedirs(os.path.join(HERE, "images"), exist_ok=True)
    write_png(os.path.join(HERE, "images", "Splash.png"), splash())
    write_png(os.path.join(HERE, "images", "TovStudio.png"), icon())


if __name__ == "__main__":
    main()
