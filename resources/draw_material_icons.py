#!/usr/bin/env python3
"""Draws the 14 x 14 row icons of the material manager's lists, one file each.

images/MaterialFolder.png (the folder list), images/MaterialPicture.png, MaterialMusic.png,
MaterialSound.png and MaterialMovie.png (the file list, by the folder's kind). The background is
magenta, which the bottom-left pixel names as the transparent colour.

Run from anywhere; writes beside this script. Needs only the standard library.
"""
import os

from draw_marks_and_wheel_cursors import write_png

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 14

KEY = (255, 0, 255)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
GREY = (128, 128, 128)
YELLOW = (255, 220, 60)
OCHRE = (190, 140, 20)
SKY = (150, 210, 255)
GREEN = (40, 160, 40)
NAVY = (0, 0, 128)
RED = (200, 0, 0)


def blank():
    return [[KEY] * SIZE for _ in range(SIZE)]


def fill(px, x0, y0, x1, y1, c):
    """Inclusive corners."""
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            px[y][x] = c


def frame(px, x0, y0, x1, y1, c):
    for x in range(x0, x1 + 1):
        px[y0][x] = c
        px[y1][x] = c
    for y in range(y0, y1 + 1):
        px[y][x0] = c
        px[y][x1] = c


def folder():
    px = blank()
    fill(px, 1, 2, 5, 3, OCHRE)
    fill(px, 1, 4, 12, 11, YELLOW)
    frame(px, 1, 4, 12, 11, OCHRE)
    return px


def picture():
    px = blank()
    fill(px, 1, 1, 12, 12, SKY)
    frame(px, 1, 1, 12, 12, BLACK)
    for x in range(2, 12):  # a hill
        top = 8 + abs(x - 6) // 2
        fill(px, x, min(top, 11), x, 11, GREEN)
    fill(px, 8, 3, 9, 4, YELLOW)  # the sun
    return px


def music():
    px = blank()
    fill(px, 5, 2, 5, 10, BLACK)  # stems
    fill(px, 11, 1, 11, 9, BLACK)
    fill(px, 5, 1, 11, 2, BLACK)  # beam
    fill(px, 2, 9, 5, 11, NAVY)  # heads
    fill(px, 8, 8, 11, 10, NAVY)
    return px


def sound():
    px = blank()
    fill(px, 1, 5, 3, 8, GREY)  # the speaker
    for i in range(4):
        fill(px, 4 + i, 5 - i, 4 + i, 8 + i, GREY)
    frame(px, 1, 5, 3, 8, BLACK)
    for y, x in ((3, 10), (4, 11), (5, 11), (6, 12), (7, 12), (8, 11), (9, 11), (10, 10)):
        px[y][x] = BLACK  # the waves
    return px


def movie():
    px = blank()
    fill(px, 1, 2, 12, 11, BLACK)
    for x in range(2, 12, 3):  # perforations
        px[3][x] = WHITE
        px[10][x] = WHITE
    fill(px, 3, 5, 10, 8, RED)
    return px


def main():
    for name, draw in (("Folder", folder), ("Picture", picture), ("Music", music),
                       ("Sound", sound), ("Movie", movie)):
        px = draw()
        px[SIZE - 1][0] = KEY
        write_png(os.path.join(HERE, "images", "Material%s.png" % name), SIZE, SIZE, px, False)


if __name__ == "__main__":
    main()
