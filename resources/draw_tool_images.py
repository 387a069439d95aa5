#!/usr/bin/env python3
"""Draws the 16 x 16 images of the tool bars, menus and image buttons as two strips.

images/ToolImages.png holds image i at x = 16 * i; images/ToolImagesDisabled.png holds the grey
copy of each. The background is magenta, which the strip's bottom-left pixel names as the
transparent colour. Indexes nobody uses stay empty.

Run from anywhere; writes beside this script. Needs only the standard library.
"""
import os

from draw_marks_and_wheel_cursors import write_png

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 16
COUNT = 67

KEY = (255, 0, 255)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
GREY = (128, 128, 128)
SILVER = (192, 192, 192)
DARK = (64, 64, 64)
RED = (200, 0, 0)
GREEN = (0, 150, 0)
LIGHT_GREEN = (120, 220, 120)
BLUE = (0, 60, 200)
LIGHT_BLUE = (140, 180, 255)
NAVY = (0, 0, 128)
YELLOW = (255, 220, 60)
OCHRE = (190, 140, 20)
BROWN = (140, 80, 20)
TAN = (230, 200, 140)
SKY = (180, 230, 255)
ORANGE = (255, 140, 0)


class Icon:
    def __init__(self):
        self.px = [[KEY] * SIZE for _ in range(SIZE)]

    def dot(self, x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[y][x] = c

    def fill(self, x0, y0, x1, y1, c):
        """Inclusive corners."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.dot(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.dot(x, y0, c)
            self.dot(x, y1, c)
        for y in range(y0, y1 + 1):
            self.dot(x0, y, c)
            self.dot(x1, y, c)

    def box(self, x0, y0, x1, y1, inside, edge=BLACK):
        self.fill(x0, y0, x1, y1, inside)
        self.frame(x0, y0, x1, y1, edge)

    def dashed(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            if (x - x0) % 2 == 0:
                self.dot(x, y0, c)
                self.dot(x, y1, c)
        for y in range(y0, y1 + 1):
            if (y - y0) % 2 == 0:
                self.dot(x0, y, c)
                self.dot(x1, y, c)

    def line(self, x0, y0, x1, y1, c):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.dot(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), c)

    def ellipse(self, x0, y0, x1, y1, c, inside=None):
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        rx, ry = (x1 - x0) / 2 + 0.5, (y1 - y0) / 2 + 0.5
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
                if d <= 1.0:
                    inner = ((x - cx) / (rx - 1)) ** 2 + ((y - cy) / (ry - 1)) ** 2 if rx > 1 and ry > 1 else 2
                    if inner > 1.0:
                        self.dot(x, y, c)
                    elif inside is not None:
                        self.dot(x, y, inside)

    def art(self, x0, y0, rows, colours):
        """Rows of characters; each character found in Colours is drawn, others are skipped."""
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch in colours:
                    self.dot(x0 + dx, y0 + dy, colours[ch])


# Shared shapes ---------------------------------------------------------------------------------

def page(ic, x0=3, y0=1, x1=12, y1=14, lines=True):
    ic.fill(x0, y0, x1, y1, WHITE)
    ic.frame(x0, y0, x1, y1, BLACK)
    for d in range(3):  # folded corner
        ic.line(x1 - 2 + d, y0, x1, y0 + 2 - d, KEY if d < 2 else BLACK)
    ic.line(x1 - 3, y0, x1 - 3, y0 + 3, BLACK)
    ic.line(x1 - 3, y0 + 3, x1, y0 + 3, BLACK)
    ic.dot(x1, y0, KEY)
    ic.dot(x1 - 1, y0, KEY)
    ic.dot(x1, y0 + 1, KEY)
    if lines:
        for y in range(y0 + 5, y1 - 1, 2):
            ic.line(x0 + 2, y, x1 - 2, y, GREY)


def folder(ic, open_=False):
    ic.fill(1, 4, 6, 5, OCHRE)
    ic.box(1, 5, 14, 13, YELLOW, BROWN)
    if open_:
        ic.fill(3, 8, 15, 13, (255, 240, 150))
        ic.line(3, 8, 15, 8, BROWN)
        ic.line(15, 8, 13, 13, BROWN)
        ic.line(3, 8, 1, 13, BROWN)


def map_sheet(ic, x0=1, y0=2, x1=12, y1=12):
    ic.box(x0, y0, x1, y1, LIGHT_GREEN, DARK)
    ic.fill(x0 + 1, y0 + 1, x0 + 4, y0 + 3, SKY)
    ic.fill(x1 - 4, y1 - 4, x1 - 1, y1 - 1, (60, 160, 60))
    ic.line(x0 + 2, y1 - 2, x1 - 5, y0 + 5, BROWN)


def clipboard(ic):
    ic.box(2, 2, 13, 15, TAN, BROWN)
    ic.box(5, 1, 10, 3, SILVER, DARK)
    ic.fill(4, 5, 11, 13, WHITE)


def badge_x(ic, x=9, y=9, c=RED):
    for d in range(5):
        ic.dot(x + d, y + d, c)
        ic.dot(x + 4 - d, y + d, c)
        ic.dot(x + d + 1, y + d, c)
        ic.dot(x + 5 - d, y + d, c)


def badge_plus(ic, x=10, y=10):
    ic.fill(x + 2, y, x + 3, y + 5, GREEN)
    ic.fill(x, y + 2, x + 5, y + 3, GREEN)


def badge_star(ic, x=9, y=0):
    ic.art(x, y, ["...#...", "..###..", "#######", ".#####.", "..###..", ".##.##.", "##...##"],
           {"#": YELLOW})
    ic.art(x, y, ["...o...", "..o.o..", "oo...oo", ".o...o.", "..o.o..", ".o...o.", "o.....o"],
           {"o": OCHRE})


def arrow_left_curved(ic, c):
    ic.line(5, 4, 10, 4, c)
    ic.line(5, 5, 11, 5, c)
    ic.line(11, 5, 13, 7, c)
    ic.line(12, 5, 14, 7, c)
    ic.line(13, 8, 13, 11, c)
    ic.line(14, 8, 14, 11, c)
    ic.fill(2, 4, 5, 5, c)
    ic.art(1, 1, ["...#", "..##", ".###", "####", "####", ".###", "..##", "...#"], {"#": c})


def play_triangle(ic, x0, y0, h, c, edge):
    for i in range(h):
        w = min(i, h - 1 - i)
        ic.line(x0, y0 + i, x0 + w, y0 + i, c)
    ic.line(x0, y0, x0, y0 + h - 1, edge)
    ic.line(x0, y0, x0 + (h - 1) // 2, y0 + (h - 1) // 2, edge)
    ic.line(x0, y0 + h - 1, x0 + (h - 1) // 2, y0 + (h - 1) // 2, edge)


def note(ic, x=4, y=2, c=NAVY):
    ic.fill(x + 4, y, x + 4, y + 9, c)
    ic.fill(x + 5, y, x + 7, y + 1, c)
    ic.fill(x + 7, y + 2, x + 8, y + 3, c)
    ic.ellipse(x, y + 8, x + 4, y + 11, c, c)


def magnifier(ic, x=1, y=1):
    ic.ellipse(x, y, x + 8, y + 8, BLACK, SKY)
    ic.dot(x + 3, y + 3, WHITE)
    ic.dot(x + 3, y + 4, WHITE)
    for d in range(5):
        ic.fill(x + 8 + d, y + 8 + d, x + 9 + d, y + 9 + d, BROWN)


def dashed_area(ic):
    ic.fill(2, 3, 13, 12, LIGHT_GREEN)
    ic.dashed(1, 2, 14, 13, BLACK)


# The images, by index --------------------------------------------------------------------------

def new_project(ic):
    page(ic)
    badge_star(ic)


def open_project(ic):
    folder(ic, open_=True)


def close_project(ic):
    folder(ic)
    badge_x(ic, 9, 9)


def game_disk(ic):
    ic.ellipse(1, 1, 14, 14, DARK, SILVER)
    ic.ellipse(5, 5, 10, 10, GREY, WHITE)
    ic.fill(7, 7, 8, 8, KEY)
    ic.line(3, 6, 6, 3, WHITE)


def save(ic):
    ic.box(1, 1, 14, 14, BLUE, NAVY)
    ic.box(4, 1, 11, 6, WHITE, NAVY)
    ic.fill(9, 2, 10, 5, BLUE)
    ic.box(3, 9, 12, 14, SILVER, NAVY)
    ic.dot(14, 1, KEY)


def revert(ic):
    ic.ellipse(2, 2, 13, 13, BLUE)
    ic.ellipse(3, 3, 12, 12, BLUE)
    ic.fill(1, 1, 7, 7, KEY)
    ic.art(1, 1, ["#######", "######.", "#####..", "####...", "###....", "##.....", "#......"],
           {"#": BLUE})


def exit_(ic):
    ic.box(2, 1, 9, 14, BROWN, DARK)
    ic.fill(7, 7, 7, 8, YELLOW)
    ic.fill(9, 7, 13, 8, RED)
    ic.art(12, 5, ["#..", "##.", "###", "###", "##.", "#.."], {"#": RED})


def layer(ic, upper):
    # Two tiles in a perspective stack; the layer being edited is the coloured one.
    def tile(top, colour):
        for y in range(4):
            ic.line(5 - y, top + 1 + y, 14 - y, top + 1 + y, colour)
        ic.line(5, top, 14, top, DARK)
        ic.line(1, top + 4, 11, top + 4, DARK)
        ic.line(14, top, 11, top + 4, DARK)
        ic.line(5, top, 1, top + 4, DARK)

    tile(9, SILVER if upper else LIGHT_GREEN)
    tile(2, LIGHT_BLUE if upper else SILVER)


def events(ic):
    # A small figure beside a flag.
    ic.ellipse(3, 1, 7, 5, BLACK, TAN)
    ic.fill(3, 6, 7, 10, RED)
    ic.fill(3, 11, 4, 14, NAVY)
    ic.fill(6, 11, 7, 14, NAVY)
    ic.line(11, 3, 11, 14, DARK)
    ic.fill(12, 3, 14, 6, YELLOW)


def zoom(ic, cells):
    ic.box(1, 1, 14, 14, WHITE, DARK)
    step = 12 // cells
    for i in range(cells):
        for j in range(cells):
            if (i + j) % 2 == 0:
                ic.fill(2 + i * step, 2 + j * step, 1 + (i + 1) * step, 1 + (j + 1) * step, GREEN)


def database(ic):
    for y in range(3, 13):
        ic.line(2, y, 13, y, LIGHT_BLUE)
    ic.line(1, 3, 1, 12, NAVY)
    ic.line(14, 3, 14, 12, NAVY)
    ic.ellipse(1, 1, 14, 5, NAVY, SKY)
    ic.ellipse(1, 10, 14, 14, NAVY, LIGHT_BLUE)
    ic.fill(2, 10, 13, 11, LIGHT_BLUE)
    ic.line(2, 8, 13, 8, BLUE)


def materials(ic):
    ic.box(1, 3, 11, 12, SKY, BROWN)
    ic.fill(2, 9, 10, 11, GREEN)
    ic.ellipse(7, 4, 9, 6, YELLOW, YELLOW)
    note(ic, 8, 4)


def music(ic):
    note(ic, 3, 1)


def test_play(ic):
    ic.box(0, 1, 15, 11, DARK, BLACK)
    ic.fill(1, 2, 14, 10, NAVY)
    play_triangle(ic, 5, 3, 7, LIGHT_GREEN, GREEN)
    ic.fill(5, 12, 10, 13, GREY)
    ic.line(3, 14, 12, 14, DARK)


def full_screen(ic):
    ic.box(1, 1, 14, 12, NAVY, BLACK)
    for x0, y0, dx, dy in ((3, 3, 1, 1), (12, 3, -1, 1), (3, 10, 1, -1), (12, 10, -1, -1)):
        ic.line(x0, y0, x0 + 2 * dx, y0 + 2 * dy, WHITE)
        ic.dot(x0 + dx, y0, WHITE)
        ic.dot(x0, y0 + dy, WHITE)
    ic.fill(6, 13, 9, 14, GREY)


def help_(ic):
    ic.ellipse(0, 0, 15, 15, NAVY, BLUE)
    ic.art(5, 3, [".###.", "##.##", "...##", "..##.", ".##..", ".##..", ".....", ".##.."],
           {"#": WHITE})


def about(ic):
    ic.ellipse(0, 0, 15, 15, NAVY, BLUE)
    ic.fill(7, 3, 8, 4, WHITE)
    ic.fill(7, 6, 8, 12, WHITE)
    ic.line(6, 6, 6, 6, WHITE)
    ic.line(6, 12, 9, 12, WHITE)


def fade_music(ic):
    note(ic, 1, 1)
    for i, h in enumerate((6, 4, 2)):
        ic.fill(9 + 2 * i, 14 - h, 10 + 2 * i, 14, GREY)


def play(ic):
    play_triangle(ic, 4, 1, 14, LIGHT_GREEN, GREEN)


def stop(ic):
    ic.box(3, 3, 12, 12, RED, (120, 0, 0))


def undo(ic):
    arrow_left_curved(ic, BLUE)


def select_tool(ic):
    ic.dashed(1, 2, 14, 13, BLACK)
    ic.art(6, 5, ["#.....", "##....", "###...", "####..", "#####.", "##....", "#.#..."],
           {"#": BLACK})


def zoom_tool(ic):
    magnifier(ic)


def pen_tool(ic):
    for d in range(9):
        ic.fill(4 + d, 10 - d, 5 + d, 11 - d, YELLOW)
        ic.dot(4 + d, 9 - d, OCHRE)
        ic.dot(6 + d, 11 - d, OCHRE)
    ic.fill(13, 1, 14, 2, (255, 150, 150))
    ic.art(1, 11, ["##..", "###.", "###.", "#..."], {"#": TAN})
    ic.dot(1, 14, BLACK)
    ic.dot(2, 13, BLACK)


def rect_tool(ic):
    ic.frame(1, 3, 14, 12, BLACK)
    ic.frame(2, 4, 13, 11, BLACK)


def ellipse_tool(ic):
    ic.ellipse(0, 2, 15, 13, BLACK)
    ic.ellipse(1, 3, 14, 12, BLACK)


def fill_tool(ic):
    # A paint bucket, paint running down its side.
    ic.art(0, 1, [
        "......###.......",
        ".....#...#......",
        ".....#...#......",
        "...#########....",
        "...#sssssss#bb..",
        "...#sssssss#bbb.",
        "...#sssssss#.bb.",
        "...#sssssss#.bb.",
        "....#sssss#...b.",
        "....#sssss#...b.",
        ".....#####....b.",
    ], {"#": BLACK, "s": SILVER, "b": BLUE})


def insert(ic):
    page(ic)
    badge_plus(ic)


def edit(ic):
    page(ic)
    for d in range(7):
        ic.fill(6 + d, 13 - d, 7 + d, 14 - d, YELLOW)
        ic.dot(6 + d, 12 - d, OCHRE)
    ic.dot(5, 15, BLACK)


def cut(ic):
    ic.line(4, 1, 9, 9, DARK)
    ic.line(11, 1, 6, 9, DARK)
    ic.ellipse(1, 9, 6, 14, RED)
    ic.ellipse(9, 9, 14, 14, RED)


def copy(ic):
    page(ic, 1, 1, 9, 11, False)
    page(ic, 6, 4, 14, 14, False)
    for y in (8, 10, 12):
        ic.line(8, y, 12, y, GREY)


def paste(ic):
    clipboard(ic)
    for y in (7, 9, 11):
        ic.line(5, y, 10, y, GREY)


def delete(ic):
    badge_x(ic, 2, 2, RED)
    for d in range(11):
        ic.fill(2 + d, 2 + d, 3 + d, 3 + d, RED)
        ic.fill(12 - d, 2 + d, 13 - d, 3 + d, RED)


def select_all(ic):
    page(ic)
    ic.dashed(0, 0, 15, 15, BLUE)


def map_properties(ic):
    map_sheet(ic)
    ic.box(9, 8, 15, 15, WHITE, DARK)
    for y in (10, 12):
        ic.line(10, y, 14, y, GREY)


def new_map(ic):
    map_sheet(ic, 1, 4, 12, 14)
    badge_star(ic)


def create_area(ic):
    dashed_area(ic)
    badge_plus(ic)


def copy_map(ic):
    map_sheet(ic, 1, 1, 10, 10)
    map_sheet(ic, 5, 5, 14, 14)


def paste_map(ic):
    clipboard(ic)
    map_sheet(ic, 4, 6, 11, 13)


def delete_map(ic):
    map_sheet(ic)
    badge_x(ic, 8, 9)


def move_map(ic):
    map_sheet(ic, 4, 4, 11, 11)
    ic.art(0, 0, ["..#..", ".###.", "#####"], {"#": BLUE})
    ic.line(2, 3, 2, 6, BLUE)
    ic.art(11, 11, ["#####", ".###.", "..#.."], {"#": BLUE})
    ic.line(13, 9, 13, 12, BLUE)


def clear(ic):
    # An eraser.
    for d in range(6):
        ic.line(7 + d, 2 + d, 1 + d, 8 + d, (255, 150, 170))
        ic.line(8 + d, 2 + d, 2 + d, 8 + d, (255, 150, 170))
    ic.line(7, 1, 1, 7, DARK)
    ic.line(7, 1, 14, 8, DARK)
    ic.line(1, 7, 7, 13, DARK)
    ic.line(14, 8, 8, 14, DARK)
    ic.line(4, 4, 10, 10, DARK)
    ic.line(2, 15, 13, 15, GREY)


def area_properties(ic):
    dashed_area(ic)
    ic.box(8, 7, 15, 15, WHITE, DARK)
    for y in (9, 11, 13):
        ic.line(9, y, 14, y, GREY)


def delete_area(ic):
    dashed_area(ic)
    badge_x(ic, 8, 8)


def show_title(ic):
    ic.box(0, 1, 15, 14, NAVY, BLACK)
    ic.art(3, 3, ["##########", "##########", "....##....", "....##....", "....##....",
                  "....##....", "....##....", "....##...."], {"#": YELLOW})


def new_page(ic):
    page(ic)
    badge_plus(ic)
    ic.fill(4, 2, 6, 3, BLUE)


def copy_page(ic):
    copy(ic)
    ic.fill(2, 2, 4, 3, BLUE)


def paste_page(ic):
    paste(ic)
    ic.fill(5, 5, 7, 6, BLUE)


def delete_page(ic):
    page(ic)
    ic.fill(4, 2, 6, 3, BLUE)
    badge_x(ic, 9, 9)


def search(ic):
    page(ic, 1, 0, 10, 12)
    magnifier(ic, 5, 5)


def dungeon(ic):
    ic.box(0, 0, 15, 15, DARK, BLACK)
    ic.art(1, 1, [
        "..............",
        ".####.#######.",
        ".#....#.....#.",
        ".#.####.###.#.",
        ".#......#...#.",
        ".######.#.###.",
        "......#.#.....",
        ".####.#.#####.",
        ".#....#.....#.",
        ".#.#######.##.",
        ".#.........#..",
        ".###########.#",
        "..............",
        "..............",
    ], {"#": TAN, ".": DARK})
    ic.fill(1, 13, 14, 14, DARK)


def random_(ic):
    ic.box(2, 2, 13, 13, WHITE, BLACK)
    for x, y in ((4, 4), (10, 4), (7, 7), (4, 10), (10, 10)):
        ic.fill(x, y, x + 1, y + 1, RED)


IMAGES = {
    0: new_project, 1: open_project, 2: close_project, 3: game_disk, 4: save, 5: revert,
    6: exit_, 7: lambda ic: layer(ic, False), 8: lambda ic: layer(ic, True), 9: events,
    10: lambda ic: zoom(ic, 2), 11: lambda ic: zoom(ic, 3), 12: lambda ic: zoom(ic, 4),
    13: lambda ic: zoom(ic, 6), 14: database, 15: materials, 16: music, 17: test_play,
    18: full_screen, 19: help_, 20: about, 21: fade_music, 22: play, 23: stop, 24: undo,
    26: select_tool, 27: zoom_tool, 28: pen_tool, 29: rect_tool, 30: ellipse_tool, 31: fill_tool,
    32: insert, 33: edit, 34: cut, 35: copy, 36: paste, 37: delete, 38: select_all,
    40: map_properties, 41: new_map, 42: create_area, 43: copy_map, 44: paste_map,
    45: delete_map, 46: move_map, 47: clear, 48: area_properties, 49: delete_area,
    59: show_title, 60: new_page, 61: copy_page, 62: paste_page, 63: delete_page, 64: search,
    65: dungeon, 66: random_,
}


def disabled(ic):
    """The grey copy: the shape in shades of grey with a white relief one pixel below right."""
    out = Icon()
    for y in range(SIZE):
        for x in range(SIZE):
            if ic.px[y][x] != KEY and (x + 1 < SIZE and y + 1 < SIZE):
                if ic.px[y + 1][x + 1] == KEY:
                    out.dot(x + 1, y + 1, WHITE)
    for y in range(SIZE):
        for x in range(SIZE):
            r, g, b = ic.px[y][x]
            if (r, g, b) != KEY:
                light = (r * 30 + g * 59 + b * 11) // 100
                shade = 96 + light * 112 // 255  # 96 (black) to 208 (white)
                out.dot(x, y, (shade, shade, shade))
    out.px[SIZE - 1][0] = KEY  # the strip's transparent colour
    return out


def strip(icons):
    rows = []
    for y in range(SIZE):
        row = []
        for ic in icons:
            row.extend(ic.px[y])
        rows.append(row)
    return rows


def main():
    icons = []
    for i in range(COUNT):
        ic = Icon()
        if i in IMAGES:
            IMAGES[i](ic)
        ic.px[SIZE - 1][0] = KEY
        icons.append(ic)
    os.makedirs(os.path.join(HERE, "images"), exist_ok=True)
    write_png(os.path.join(HERE, "images", "ToolImages.png"), SIZE * COUNT, SIZE, strip(icons), False)
    write_png(os.path.join(HERE, "images", "ToolImagesDisabled.png"), SIZE * COUNT, SIZE,
              strip([disabled(ic) for ic in icons]), False)


if __name__ == "__main__":
    main()
