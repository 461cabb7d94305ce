#!/usr/bin/env python3
"""Draws the companion's pictures as 16-colour .bmp files beside companion.res: the program's
icon (32 x 32) and the six 16 x 16 pictures of the Decisions tree, whose magenta pixels are
transparent. Run from anywhere: python3 companion/resources/draw_pictures.py"""

import os
import struct

# The 16-colour palette the pictures are stored with.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER, GREY, RED, LIME, YELLOW, BLUE, MAGENTA, CYAN, WHITE = range(16)


class Picture:
    def __init__(self, size, fill=MAGENTA):
        self.size = size
        self.rows = [[fill] * size for _ in range(size)]

    def put(self, x, y, c):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.rows[y][x] = c

    def rect(self, l, t, r, b, c):
        for y in range(t, b):
            for x in range(l, r):
                self.put(x, y, c)

    def frame(self, l, t, r, b, c):
        for x in range(l, r):
            self.put(x, t, c)
            self.put(x, b - 1, c)
        for y in range(t, b):
            self.put(l, y, c)
            self.put(r - 1, y, c)

    def save(self, name):
        width = self.size
        row_bytes = ((width + 1) // 2 + 3) // 4 * 4
        pixels = bytearray()
        for row in reversed(self.rows):
            packed = bytearray()
            for x in range(0, width, 2):
                hi = row[x]
                lo = row[x + 1] if x + 1 < width else 0
                packed.append((hi << 4) | lo)
            packed.extend(b"\0" * (row_bytes - len(packed)))
            pixels.extend(packed)
        palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
        offset = 14 + 40 + len(palette)
        header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
        info = struct.pack("<IiiHHIIiiII", 40, width, width, 1, 4, 0, len(pixels), 2835, 2835, 16, 0)
        with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), name), "wb") as out:
            out.write(header + info + palette + pixels)


def marketing():
    """A megaphone: the department that speaks to the customers."""
    p = Picture(16)
    p.rect(2, 6, 5, 10, NAVY)
    for i in range(8):
        p.rect(5 + i, 6 - i // 2, 6 + i, 10 + i // 2, BLUE)
    p.frame(2, 6, 5, 10, BLACK)
    p.rect(3, 10, 5, 14, NAVY)
    return p


def production():
    """A gear wheel."""
    p = Picture(16)
    for y in range(16):
        for x in range(16):
            d = (x - 7.5) ** 2 + (y - 7.5) ** 2
            if d <= 30:
                p.put(x, y, GREY)
    for (l, t, r, b) in [(6, 0, 10, 3), (6, 13, 10, 16), (0, 6, 3, 10), (13, 6, 16, 10)]:
        p.rect(l, t, r, b, GREY)
    p.rect(6, 6, 10, 10, MAGENTA)
    p.frame(5, 5, 11, 11, BLACK)
    return p


def purchasing():
    """A crate on its way in."""
    p = Picture(16)
    p.rect(2, 4, 14, 14, OLIVE)
    p.frame(2, 4, 14, 14, BLACK)
    for x in range(3, 13):
        p.put(x, 4 + (x - 3), MAROON)
        p.put(x, 13 - (x - 3), MAROON)
    p.rect(2, 8, 14, 9, BLACK)
    return p


def entry():
    """A page with lines of text."""
    p = Picture(16)
    p.rect(3, 1, 13, 15, WHITE)
    p.frame(3, 1, 13, 15, BLACK)
    for y in (4, 7, 10):
        p.rect(5, y, 11, y + 1, NAVY)
    return p


def actions_group():
    """A red arrow pointing ahead: things to do."""
    p = Picture(16)
    p.rect(1, 6, 9, 10, RED)
    for i in range(7):
        p.rect(9 + i, 1 + i, 10 + i, 15 - i, RED)
    return p


def policies_group():
    """A green book: standing rules."""
    p = Picture(16)
    p.rect(3, 1, 13, 15, GREEN)
    p.frame(3, 1, 13, 15, BLACK)
    p.rect(4, 1, 5, 15, LIME)
    p.rect(7, 4, 11, 6, YELLOW)
    return p


def icon():
    """The companion: a yellow panel with a pointer on a grey strip."""
    p = Picture(32, SILVER)
    p.rect(3, 4, 27, 22, YELLOW)
    p.frame(3, 4, 27, 22, BLACK)
    p.rect(27, 7, 29, 24, GREY)
    p.rect(6, 22, 29, 24, GREY)
    for y in (8, 12, 16):
        p.rect(6, y, 22, y + 2, NAVY)
    p.rect(20, 26, 30, 30, WHITE)
    p.frame(20, 26, 30, 30, BLACK)
    return p


if __name__ == "__main__":
    icon().save("tutix_icon.bmp")
    for name, draw in [("dept_marketing.bmp", marketing), ("dept_production.bmp", production),
                       ("dept_purchasing.bmp", purchasing), ("tree_entry.bmp", entry),
                       ("tree_actions.bmp", actions_group), ("tree_policies.bmp", policies_group)]:
        draw().save(name)
