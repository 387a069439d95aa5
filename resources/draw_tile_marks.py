#!/usr/bin/env python3
"""Draws the two mark sheets of the tile-set page (TILEMARKS1: white on a black outline,
TILEMARKS2: yellow on a dark red outline), 80 x 48 with an 8-bit palette, index 0 transparent.

Top 16 rows: the digits 0 to 9, 8 x 16 each. Below, two rows of five 16 x 16 marks: circle,
cross, star, square, diamond, down, left, right and up arrows, dot.

Run from anywhere; writes the PNGs into marks/ beside this script. Needs only the standard library.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH, HEIGHT = 80, 48

# 3 x 5 digit shapes, drawn at twice their size.
DIGITS = [
    ["###", "#.#", "#.#", "#.#", "###"],
    [".#.", "##.", ".#.", ".#.", "###"],
    ["###", "..#", "###", "#..", "###"],
    ["###", "..#", ".##", "..#", "###"],
    ["#.#", "#.#", "###", "..#", "..#"],
    ["###", "#..", "###", "..#", "###"],
    ["###", "#..", "###", "#.#", "###"],
    ["###", "..#", "..#", ".#.", ".#."],
    ["###", "#.#", "###", "#.#", "###"],
    ["###", "#.#", "###", "..#", "###"],
]


def digit_pixels(digit):
    shape = DIGITS[digit]
    for row, line in enumerate(shape):
        for column, c in enumerate(line):
            if c == "#":
                for dy in range(2):
                    for dx in range(2):
                        yield 1 + column * 2 + dx, 3 + row * 2 + dy


def inside_polygon(x, y, points):
    inside = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def mark_test(mark):
    """A test of a pixel centre (x + 0.5, y + 0.5) of the 16 x 16 mark."""
    c = 8.0
    if mark == 0:  # circle
        return lambda x, y: 3.6 <= math.hypot(x - c, y - c) <= 5.6
    if mark == 1:  # cross
        return lambda x, y: 3 <= x <= 13 and 3 <= y <= 13 and (abs(x - y) < 1.5 or abs(x + y - 16) < 1.5)
    if mark == 2:  # star
        points = []
        for k in range(10):
            radius = 6.5 if k % 2 == 0 else 2.8
            angle = -math.pi / 2 + k * math.pi / 5
            points.append((c + radius * math.cos(angle), c + 0.5 + radius * math.sin(angle)))
        return lambda x, y: inside_polygon(x, y, points)
    if mark == 3:  # square
        return lambda x, y: 3 <= x <= 13 and 3 <= y <= 13 and not (5 <= x <= 11 and 5 <= y <= 11)
    if mark == 4:  # diamond
        return lambda x, y: abs(x - c) + abs(y - c) <= 6
    arrows = {
        5: [(3, 5), (13, 5), (8, 12)],   # down
        6: [(11, 3), (11, 13), (4, 8)],  # left
        7: [(5, 3), (5, 13), (12, 8)],   # right
        8: [(3, 11), (13, 11), (8, 4)],  # up
    }
    if mark in arrows:
        return lambda x, y: inside_polygon(x, y, arrows[mark])
    return lambda x, y: math.hypot(x - c, y - c) <= 1.8  # dot


def shapes():
    """Every foreground pixel of the sheet."""
    pixels = set()
    for digit in range(10):
        for x, y in digit_pixels(digit):
            pixels.add((digit * 8 + x, y))
    for mark in range(10):
        left = (mark % 5) * 16
        top = 16 + (mark // 5) * 16
        test = mark_test(mark)
        for y in range(16):
            for x in range(16):
                if test(x + 0.5, y + 0.5):
                    pixels.add((left + x, top + y))
    return pixels


def write_png(path, indices, palette):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = bytearray()
    for y in range(HEIGHT):
        raw.append(0)
        raw.extend(indices[y])
    plte = bytearray()
    for i in range(256):
        plte.extend(palette[i] if i < len(palette) else (0, 0, 0))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 3, 0, 0, 0)))
        f.write(chunk(b"PLTE", bytes(plte)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


def main():
    foreground = shapes()
    indices = [[0] * WIDTH for _ in range(HEIGHT)]
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if (x, y) in foreground:
                indices[y][x] = 1
            elif any((x + dx, y + dy) in foreground for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                # Every glyph keeps a free pixel around it, so its outline stays in its cell.
                indices[y][x] = 2
    colourings = {
        "TILEMARKS1.png": [(255, 0, 255), (255, 255, 255), (0, 0, 0)],
        "TILEMARKS2.png": [(255, 0, 255), (255, 255, 0), (128, 0, 0)],
    }
    os.makedirs(os.path.join(HERE, "marks"), exist_ok=True)
    for name, palette in colourings.items():
        write_png(os.path.join(HERE, "marks", name), indices, palette)


if __name__ == "__main__":
    main()
