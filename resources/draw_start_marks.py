#!/usr/bin/env python3
"""Draws the start-position and event marks STARTPOS1..STARTPOS4 (cells of 32, 16, 8 and 4 pixels).

Each picture holds five square marks side by side: the party, the raft, the boat, the airship
and the plain event mark. 8-bit BMP, palette index 0 transparent. Run from anywhere; writes the
files into startpos/ beside this script. Needs only the standard library.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

PALETTE = [
    (0xFF, 0x00, 0xFF),  # 0 transparent
    (0x10, 0x10, 0x10),  # 1 outline
    (0xFF, 0xFF, 0xFF),  # 2 white
    (0xE0, 0x30, 0x30),  # 3 party red
    (0xA0, 0x68, 0x30),  # 4 raft brown
    (0x30, 0x60, 0xE0),  # 5 boat blue
    (0x90, 0x50, 0xC0),  # 6 airship purple
    (0xF0, 0xD0, 0x20),  # 7 event yellow
    (0x60, 0x38, 0x18),  # 8 dark brown
]

T, OUTLINE, WHITE, RED, BROWN, BLUE, PURPLE, YELLOW, DARK = range(9)


def disc(u, v, cx, cy, r):
    return (u - cx) ** 2 + (v - cy) ** 2 <= r * r


def ellipse(u, v, cx, cy, rx, ry):
    return ((u - cx) / rx) ** 2 + ((v - cy) / ry) ** 2 <= 1.0


def box(u, v, x0, y0, x1, y1):
    return x0 <= u <= x1 and y0 <= v <= y1


def party(u, v, detail):
    if detail and (disc(u, v, 0.5, 0.28, 0.11) or box(u, v, 0.36, 0.42, 0.64, 0.64)
                   or box(u, v, 0.38, 0.64, 0.47, 0.82) or box(u, v, 0.53, 0.64, 0.62, 0.82)):
        return WHITE
    return RED if disc(u, v, 0.5, 0.5, 0.44) else T


def raft(u, v, detail):
    if detail and box(u, v, 0.46, 0.12, 0.54, 0.46):
        return DARK
    if detail and box(u, v, 0.54, 0.14, 0.76, 0.28):
        return WHITE
    if box(u, v, 0.08, 0.46, 0.92, 0.82):
        return DARK if detail and int(u * 5) % 2 and abs(u * 5 - round(u * 5)) < 0.12 else BROWN
    return T


def boat(u, v, detail):
    if detail and 0.5 <= u <= 0.82 and 0.14 <= v <= 0.58 and (u - 0.5) <= (v - 0.14) * 0.72:
        return WHITE
    if detail and box(u, v, 0.45, 0.08, 0.51, 0.6):
        return DARK
    if 0.58 <= v <= 0.86:
        inset = (v - 0.58) * 0.7
        if 0.06 + inset <= u <= 0.94 - inset:
            return BLUE
    return T


def airship(u, v, detail):
    if ellipse(u, v, 0.5, 0.38, 0.45, 0.27):
        return PURPLE
    if detail and box(u, v, 0.36, 0.72, 0.64, 0.86):
        return DARK
    if detail and box(u, v, 0.4, 0.62, 0.44, 0.74) or detail and box(u, v, 0.56, 0.62, 0.6, 0.74):
        return DARK
    return T


def event(u, v, detail):
    if box(u, v, 0.06, 0.06, 0.94, 0.94) and not box(u, v, 0.34, 0.34, 0.66, 0.66):
        return YELLOW
    return T


MARKS = [party, raft, boat, airship, event]


def draw(size):
    """Rows top to bottom of the five marks of one size."""
    detail = size >= 16
    width = size * len(MARKS)
    rows = [[T] * width for _ in range(size)]
    for k, mark in enumerate(MARKS):
        cell = [[mark((x + 0.5) / size, (y + 0.5) / size, detail) for x in range(size)] for y in range(size)]
        for y in range(size):
            for x in range(size):
                value = cell[y][x]
                if value != T and detail:
                    edge = any(
                        not (0 <= x + dx < size and 0 <= y + dy < size) or cell[y + dy][x + dx] == T
                        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                    if edge:
                        value = OUTLINE
                rows[y][k * size + x] = value
    return rows


def write_bmp(path, rows):
    height = len(rows)
    width = len(rows[0])
    stride = (width + 3) // 4 * 4
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE + [(0, 0, 0)] * (256 - len(PALETTE)))
    pixels = b"".join(bytes(row) + b"\0" * (stride - width) for row in reversed(rows))
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(pixels), 2835, 2835, 256, 0)
    with open(path, "wb") as f:
        f.write(header + info + palette + pixels)


def main():
    folder = os.path.join(HERE, "startpos")
    os.makedirs(folder, exist_ok=True)
    for number, size in enumerate((32, 16, 8, 4), start=1):
        write_bmp(os.path.join(folder, "STARTPOS%d.bmp" % number), draw(size))


if __name__ == "__main__":
    main()
