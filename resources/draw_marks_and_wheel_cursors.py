#!/usr/bin/env python3
"""Draws the list-box mark glyphs (MARK0..MARK5) and the auto-scroll cursors (WHEEL_*).

Run from anywhere; writes the PNGs beside this script. Needs only the standard library.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write_png(path, width, height, rows, rgba):
    """rows: list of rows, each a list of (r, g, b) or (r, g, b, a) tuples."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = bytearray()
    for row in rows:
        raw.append(0)
        for pixel in row:
            raw.extend(pixel)
    header = struct.pack(">IIBBBBB", width, height, 8, 6 if rgba else 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", header))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


# Mark glyphs: 8 x 8, light grey background (the bottom-left pixel names the transparent colour).
GREY = (0xC0, 0xC0, 0xC0)
LETTERS = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
}
CHECK = ["......#", ".....##", "#...##.", "##.##..", ".###...", "..#....", "......."]
MARKS = [
    (LETTERS["A"], 1, (0x00, 0x80, 0x00)),
    (LETTERS["B"], 1, (0x00, 0x00, 0xC0)),
    (LETTERS["C"], 1, (0x40, 0x40, 0x40)),
    (LETTERS["D"], 1, (0xC0, 0x60, 0x00)),
    (LETTERS["E"], 1, (0xC0, 0x00, 0x00)),
    (CHECK, 0, (0x00, 0x00, 0x00)),
]


def draw_mark(index, pattern, left, colour):
    rows = [[GREY] * 8 for _ in range(8)]
    for y, line in enumerate(pattern):
        for x, c in enumerate(line):
            if c == "#":
                rows[y][left + x] = colour
    write_png(os.path.join(HERE, "marks", "MARK%d.png" % index), 8, 8, rows, False)


# Wheel cursors: 32 x 32 with alpha, hot spot at the centre (16, 16). Black shapes with a
# white halo: a centre dot and arrows pointing away from it.
SIZE = 32
CENTRE = 16.0
DIRECTIONS = {
    "N": (0, -1), "S": (0, 1), "W": (-1, 0), "E": (1, 0),
    "NW": (-1, -1), "NE": (1, -1), "SW": (-1, 1), "SE": (1, 1),
}
CURSORS = {
    "WHEEL_NSWE": ["N", "S", "W", "E"],
    "WHEEL_NS": ["N", "S"],
    "WHEEL_WE": ["W", "E"],
    "WHEEL_N": ["N"], "WHEEL_S": ["S"], "WHEEL_W": ["W"], "WHEEL_E": ["E"],
    "WHEEL_NW": ["NW"], "WHEEL_NE": ["NE"], "WHEEL_SW": ["SW"], "WHEEL_SE": ["SE"],
}


def in_triangle(p, a, b, c):
    def side(p1, p2, p3):
        return (p1[0] - p3[0]) * (p2[1] - p3[1]) - (p2[0] - p3[0]) * (p1[1] - p3[1])
    d1, d2, d3 = side(p, a, b), side(p, b, c), side(p, c, a)
    negative = d1 < 0 or d2 < 0 or d3 < 0
    positive = d1 > 0 or d2 > 0 or d3 > 0
    return not (negative and positive)


def arrow(direction):
    dx, dy = DIRECTIONS[direction]
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    vx, vy = -uy, ux
    apex = (CENTRE + ux * 14, CENTRE + uy * 14)
    base = (CENTRE + ux * 7, CENTRE + uy * 7)
    return (apex, (base[0] + vx * 5, base[1] + vy * 5), (base[0] - vx * 5, base[1] - vy * 5))


def draw_cursor(name, directions):
    triangles = [arrow(d) for d in directions]
    shape = [[False] * SIZE for _ in range(SIZE)]
    for y in range(SIZE):
        for x in range(SIZE):
            p = (x + 0.5, y + 0.5)
            if math.hypot(p[0] - CENTRE, p[1] - CENTRE) <= 2.5:
                shape[y][x] = True
            elif any(in_triangle(p, *t) for t in triangles):
                shape[y][x] = True
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            if shape[y][x]:
                row.append((0, 0, 0, 255))
            elif any(0 <= y + j < SIZE and 0 <= x + i < SIZE and shape[y + j][x + i]
                     for j in (-1, 0, 1) for i in (-1, 0, 1)):
                row.append((255, 255, 255, 255))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    write_png(os.path.join(HERE, "cursors", name + ".png"), SIZE, SIZE, rows, True)


def main():
    os.makedirs(os.path.join(HERE, "marks"), exist_ok=True)
    os.makedirs(os.path.join(HERE, "cursors"), exist_ok=True)
    for index, (pattern, left, colour) in enumerate(MARKS):
        draw_mark(index, pattern, left, colour)
    for name, directions in CURSORS.items():
        draw_cursor(name, directions)


if __name__ == "__main__":
    main()
