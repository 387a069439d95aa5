#!/usr/bin/env python3
"""Draws FACE48.bmp, the 48 x 48 face that battle previews show in place of a hero's.

8-bit BMP, palette index 0 transparent. Run from anywhere; writes the file into face/ beside
this script. Needs only the standard library.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 48

PALETTE = [
    (0xFF, 0x00, 0xFF),  # 0 transparent
    (0x20, 0x18, 0x18),  # 1 outline
    (0xF4, 0xC8, 0x9C),  # 2 skin
    (0xD8, 0xA4, 0x78),  # 3 skin shade
    (0x6C, 0x3C, 0x1C),  # 4 hair
    (0x9C, 0x5C, 0x2C),  # 5 hair light
    (0xFF, 0xFF, 0xFF),  # 6 eye white
    (0x28, 0x50, 0xA0),  # 7 iris
    (0xC0, 0x50, 0x50),  # 8 mouth
    (0x30, 0x70, 0x40),  # 9 collar
]

T, OUTLINE, SKIN, SHADE, HAIR, HAIR_LIGHT, WHITE, IRIS, MOUTH, COLLAR = range(10)


def inside_ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def colour(x, y):
    """The palette index of pixel centre (x, y), before the outline is added."""
    if y >= 40 and 8 <= x <= 39:
        return COLLAR
    if 19 <= x <= 28 and 33 <= y <= 40:
        return SHADE  # neck
    if inside_ellipse(x, y, 23.5, 20.5, 15.5, 14.5) and y < 14 + abs(x - 23.5) * 0.25:
        return HAIR_LIGHT if (x + y) % 7 == 0 else HAIR
    if inside_ellipse(x, y, 23.5, 22.5, 12.5, 13.5):
        if inside_ellipse(x, y, 17.5, 21.5, 3.2, 2.6) or inside_ellipse(x, y, 29.5, 21.5, 3.2, 2.6):
            return IRIS if abs(x - 17.5) < 1.6 or abs(x - 29.5) < 1.6 else WHITE
        if 20 <= x <= 28 and 29 <= y <= 31 and not (y > 30 and (x < 21 or x > 27)):
            return MOUTH
        if 23 <= x <= 24 and 23 <= y <= 27:
            return SHADE  # nose
        return SHADE if x > 32 else SKIN
    if inside_ellipse(x, y, 23.5, 18.5, 16.5, 13.5) and y < 26:
        return HAIR  # hair at the sides
    return T


def draw():
    pixels = [[colour(x + 0.5, y + 0.5) for x in range(SIZE)] for y in range(SIZE)]
    outlined = [row[:] for row in pixels]
    for y in range(SIZE):
        for x in range(SIZE):
            if pixels[y][x] != T:
                continue
            near = [(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))]
            if any(0 <= u < SIZE and 0 <= v < SIZE and pixels[v][u] != T for u, v in near):
                outlined[y][x] = OUTLINE
    return outlined


def write_bmp(path, pixels):
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    palette += b"\0" * (1024 - len(palette))
    rows = b"".join(bytes(row) for row in reversed(pixels))  # 48 bytes a row: no padding
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 8, 0, len(rows), 2835, 2835, 256, 0)
    with open(path, "wb") as f:
        f.write(header + info + palette + rows)


if __name__ == "__main__":
    os.makedirs(os.path.join(HERE, "face"), exist_ok=True)
    write_bmp(os.path.join(HERE, "face", "FACE48.bmp"), draw())
