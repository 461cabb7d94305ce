#!/usr/bin/env python3
"""Draws the program's toolbar and department-button pictures and the hand cursor as .bmp
files beside pictures.res. Run from anywhere: python3 resources/tools/draw_pictures.py

Every button picture is as large as its button, 22 high (the department-view buttons 20), with
its symbol at the left and plain light grey under the caption, which the button draws over
the picture from its text x. A toggle's down picture is shown without any bevel of the
button's own, so it carries its sunken look and its symbol moved 2 pixels right and down, as
the caption is. Disabled pictures show the symbol engraved in grey."""

import os
import struct

LIGHT_GREY = (192, 192, 192)
GREY = (128, 128, 128)
DARK_GREY = (64, 64, 64)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)


class Canvas:
    def __init__(self, width, height, fill=LIGHT_GREY):
        self.width = width
        self.height = height
        self.pixels = [[fill] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def get(self, x, y):
        return self.pixels[y][x]

    def rect(self, left, top, right, bottom, colour):
        """Fills left..right-1, top..bottom-1."""
        for y in range(top, bottom):
            for x in range(left, right):
                self.put(x, y, colour)

    def frame(self, left, top, right, bottom, colour):
        for x in range(left, right):
            self.put(x, top, colour)
            self.put(x, bottom - 1, colour)
        for y in range(top, bottom):
            self.put(left, y, colour)
            self.put(right - 1, y, colour)

    def line(self, x0, y0, x1, y1, colour):
        """Both end points included."""
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.put(x0, y0, colour)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def polygon(self, points, fill, outline=None):
        """Fills the pixels whose centres lie inside, then draws the edges."""
        for y in range(self.height):
            cy = y + 0.5
            crossings = []
            for i, (ax, ay) in enumerate(points):
                bx, by = points[(i + 1) % len(points)]
                if (ay <= cy < by) or (by <= cy < ay):
                    crossings.append(ax + (cy - ay) * (bx - ax) / (by - ay))
            crossings.sort()
            for a, b in zip(crossings[0::2], crossings[1::2]):
                for x in range(self.width):
                    if a <= x + 0.5 < b:
                        self.put(x, y, fill)
        if outline is not None:
            for i, (ax, ay) in enumerate(points):
                bx, by = points[(i + 1) % len(points)]
                self.line(round(ax), round(ay), round(bx), round(by), outline)

    def ellipse(self, left, top, right, bottom, fill, outline=None):
        """The ellipse inside left..right, top..bottom (exclusive), with a 1-pixel outline."""
        cx, cy = (left + right) / 2, (top + bottom) / 2
        rx, ry = (right - left) / 2, (bottom - top) / 2

        def inside(x, y, shrink):
            return ((x + 0.5 - cx) / (rx - shrink)) ** 2 + ((y + 0.5 - cy) / (ry - shrink)) ** 2 <= 1.0

        for y in range(top, bottom):
            for x in range(left, right):
                if inside(x, y, 0):
                    edge = outline is not None and not inside(x, y, 1.0)
                    self.put(x, y, outline if edge else fill)

    def pattern(self, x0, y0, rows, colours):
        """Rows of characters; each character maps to a colour, '.' leaves the pixel."""
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch != '.':
                    self.put(x0 + dx, y0 + dy, colours[ch])


# ---- symbols: each draws at (x, y), the top-left of its area ------------------------------

def folder(c, x, y):
    c.polygon([(x, y + 2), (x + 6, y + 2), (x + 8, y + 4), (x + 8, y + 4)], (200, 150, 40))
    c.rect(x, y + 1, x + 7, y + 4, (200, 150, 40))
    c.frame(x, y + 1, x + 7, y + 4, BLACK)
    c.rect(x, y + 3, x + 15, y + 15, (240, 200, 64))
    c.frame(x, y + 3, x + 15, y + 15, BLACK)
    c.polygon([(x + 3, y + 7), (x + 17, y + 7), (x + 14, y + 14.5), (x + 0.5, y + 14.5)], (255, 230, 120), BLACK)


def play(c, x, y):
    c.polygon([(x + 1, y + 1), (x + 11, y + 8), (x + 1, y + 15)], (0, 176, 0), (0, 96, 0))


def stop(c, x, y):
    o = [(x + 4, y + 1), (x + 9, y + 1), (x + 13, y + 5), (x + 13, y + 10), (x + 9, y + 14), (x + 4, y + 14),
         (x + 0, y + 10), (x + 0, y + 5)]
    c.polygon(o, (208, 0, 0), (112, 0, 0))
    c.rect(x + 3, y + 7, x + 11, y + 9, WHITE)


def megaphone(c, x, y):
    c.rect(x, y + 6, x + 4, y + 11, DARK_GREY)
    c.polygon([(x + 4, y + 6), (x + 14, y + 1), (x + 14, y + 16), (x + 4, y + 11)], (224, 32, 32), BLACK)
    c.rect(x + 5, y + 11, x + 8, y + 16, DARK_GREY)
    for dy in range(5, 12, 3):
        c.line(x + 16, y + dy, x + 18, y + dy - 1 if dy < 8 else (y + dy + 1 if dy > 8 else y + dy), (0, 0, 160))


def factory(c, x, y):
    c.rect(x + 14, y + 1, x + 17, y + 9, DARK_GREY)
    c.polygon([(x + 0, y + 8), (x + 5, y + 4), (x + 5, y + 8), (x + 10, y + 4), (x + 10, y + 8), (x + 19, y + 8),
               (x + 19, y + 16), (x + 0, y + 16)], (176, 64, 32), BLACK)
    for wx in (2, 7, 12):
        c.rect(x + wx, y + 10, x + wx + 3, y + 13, (255, 255, 128))
    c.rect(x + 15, y + 11, x + 18, y + 16, (96, 48, 16))


def cart(c, x, y):
    c.line(x, y + 1, x + 3, y + 1, BLACK)
    c.line(x + 3, y + 1, x + 5, y + 11, BLACK)
    c.polygon([(x + 4, y + 4), (x + 19, y + 4), (x + 17, y + 11), (x + 5, y + 11)], (96, 160, 255), (0, 0, 128))
    for gx in (8, 12, 16):
        c.line(x + gx, y + 5, x + gx - 1, y + 10, (0, 0, 128))
    c.line(x + 5, y + 13, x + 17, y + 13, BLACK)
    c.ellipse(x + 5, y + 13, x + 9, y + 17, DARK_GREY, BLACK)
    c.ellipse(x + 14, y + 13, x + 18, y + 17, DARK_GREY, BLACK)


def coins(c, x, y):
    gold, edge = (255, 208, 0), (144, 96, 0)
    c.rect(x + 9, y + 1, x + 20, y + 8, (96, 176, 96))
    c.frame(x + 9, y + 1, x + 20, y + 8, (0, 96, 0))
    c.ellipse(x + 12, y + 2, x + 17, y + 7, (64, 144, 64), (0, 96, 0))
    for i, top in enumerate((12, 9, 6)):
        c.ellipse(x + 1, y + top, x + 13, y + top + 5, gold, edge)
    c.ellipse(x + 11, y + 9, x + 19, y + 17, gold, edge)


def circular_arrow(c, x, y):
    blue, dark = (0, 96, 224), (0, 32, 128)
    c.ellipse(x + 1, y + 1, x + 16, y + 16, blue, dark)
    c.ellipse(x + 4, y + 4, x + 13, y + 13, LIGHT_GREY, dark)
    c.rect(x + 9, y + 0, x + 17, y + 8, LIGHT_GREY)
    c.polygon([(x + 9, y + 0), (x + 9, y + 8), (x + 5, y + 4)], blue, dark)
    c.rect(x + 13, y + 8, x + 16, y + 9, dark)


def info(c, x, y):
    c.ellipse(x, y + 1, x + 11, y + 12, (0, 64, 192), (0, 0, 112))
    c.rect(x + 5, y + 3, x + 7, y + 5, WHITE)
    c.rect(x + 5, y + 6, x + 7, y + 10, WHITE)
    c.rect(x + 4, y + 6, x + 5, y + 7, WHITE)


def warning_sign(c, x, y):
    c.polygon([(x + 7, y + 0), (x + 14.5, y + 13.5), (x - 0.5, y + 13.5)], (255, 224, 0), BLACK)
    c.rect(x + 6, y + 4, x + 8, y + 9, BLACK)
    c.rect(x + 6, y + 10, x + 8, y + 12, BLACK)


def bar_chart(c, x, y):
    """Three bars of a small chart on a base line: the summary graphs' Select button."""
    c.line(x, y + 12, x + 12, y + 12, BLACK)
    c.line(x, y, x, y + 12, BLACK)
    c.rect(x + 2, y + 7, x + 5, y + 12, (0, 128, 0))
    c.rect(x + 5, y + 3, x + 8, y + 12, (0, 0, 255))
    c.rect(x + 8, y + 5, x + 11, y + 12, (255, 0, 0))


def program_icon():
    """The simulator's icon, 32 x 32: the company's works on a blue tile under a rising line."""
    c = Canvas(32, 32, (0, 96, 168))
    c.frame(0, 0, 32, 32, (0, 32, 96))
    c.rect(22, 5, 26, 16, DARK_GREY)
    c.polygon([(2, 15), (9, 9), (9, 15), (16, 9), (16, 15), (29, 15), (29, 28), (2, 28)], (176, 64, 32), BLACK)
    for wx in (5, 11, 17):
        c.rect(wx, 18, wx + 4, 22, (255, 255, 128))
    c.rect(23, 20, 27, 28, (96, 48, 16))
    for x0, y0, x1, y1 in ((3, 11, 8, 6), (8, 6, 12, 8), (12, 8, 20, 2)):
        c.line(x0, y0, x1, y1, (255, 224, 0))
    c.polygon([(17, 2), (21, 1), (20, 5)], (255, 224, 0))
    return c


# ---- states -----------------------------------------------------------------------------

def up_picture(width, height, symbol, origin=(3, 3)):
    c = Canvas(width, height)
    symbol(c, *origin)
    return c


def down_picture(width, height, symbol, origin=(3, 3)):
    c = Canvas(width, height)
    symbol(c, origin[0] + 2, origin[1] + 2)
    c.frame(0, 0, width, height, GREY)
    c.line(1, 1, width - 2, 1, DARK_GREY)
    c.line(1, 1, 1, height - 2, DARK_GREY)
    return c


def disabled_picture(width, height, symbol, origin=(3, 3)):
    shape = Canvas(width, height)
    symbol(shape, *origin)
    c = Canvas(width, height)
    for y in range(height):
        for x in range(width):
            if shape.get(x, y) != LIGHT_GREY:
                c.put(x + 1, y + 1, WHITE)
    for y in range(height):
        for x in range(width):
            if shape.get(x, y) != LIGHT_GREY:
                c.put(x, y, GREY)
    return c


# ---- the hand over hot spots: '.' clear, 'X' black, 'o' white -----------------------------

HAND = [
    ".....XX...........",
    "....XooX..........",
    "....XooX..........",
    "....XooX..........",
    "....XooX..........",
    "....XooXXX........",
    "....XooXooXXX.....",
    "....XooXooXooXX...",
    ".XX.XooXooXooXoX..",
    "XooXXooooooooXooX.",
    "XoooXoooooooooooX.",
    ".XooXoooooooooooX.",
    "..XoXoooooooooooX.",
    "..XooooooooooooX..",
    "...XoooooooooooX..",
    "...XooooooooooX...",
    "....XoooooooooX...",
    "....XoooooooooX...",
    ".....XoooooooX....",
    ".....XXXXXXXXX....",
]
HAND_HOTSPOT = (5, 0)


# ---- files ------------------------------------------------------------------------------

def bmp_24(canvas):
    row_bytes = (canvas.width * 24 + 31) // 32 * 4
    rows = bytearray()
    for y in reversed(range(canvas.height)):
        row = bytearray()
        for (r, g, b) in canvas.pixels[y]:
            row += bytes((b, g, r))
        row += bytes(row_bytes - len(row))
        rows += row
    header = struct.pack('<IiiHHIIiiII', 40, canvas.width, canvas.height, 1, 24, 0, len(rows), 3780, 3780, 0, 0)
    file_header = struct.pack('<2sIHHI', b'BM', 14 + len(header) + len(rows), 0, 0, 14 + len(header))
    return file_header + header + rows


def bmp_32_alpha(rows_text, size):
    """A 32-bit picture with an alpha channel (108-byte header with colour masks), for the cursor."""
    colours = {'X': (0, 0, 0, 255), 'o': (255, 255, 255, 255), '.': (0, 0, 0, 0)}
    rows = bytearray()
    for y in reversed(range(size)):
        text = rows_text[y] if y < len(rows_text) else ''
        for x in range(size):
            r, g, b, a = colours[text[x]] if x < len(text) else colours['.']
            rows += bytes((b, g, r, a))
    header = struct.pack('<IiiHHIIiiII', 108, size, size, 1, 32, 3, len(rows), 3780, 3780, 0, 0)
    header += struct.pack('<IIII', 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    header += struct.pack('<I', 0x73524742)   # the sRGB colour space
    header += bytes(36 + 12)                  # end points and gammas, unused with sRGB
    file_header = struct.pack('<2sIHHI', b'BM', 14 + len(header) + len(rows), 0, 0, 14 + len(header))
    return file_header + header + rows


# ---- check images, clock faces and calendar pages ---------------------------------------

CHECK_SIZE = 16
TICK_GREEN = (0, 128, 0)
CROSS_RED = (192, 0, 0)
QUESTION = ['.XXXX.',
            'XX..XX',
            '....XX',
            '...XX.',
            '..XX..',
            '..XX..',
            '......',
            '..XX..']
TICK = ['........X',
        '.......XX',
        '......XX.',
        'X....XX..',
        'XX..XX...',
        '.XXXX....',
        '..XX.....']


def check_box(symbol):
    """A grey box with a sunken white face and its symbol: 'undecided', 'yes' or 'no'."""
    c = Canvas(CHECK_SIZE, CHECK_SIZE, LIGHT_GREY)
    c.rect(1, 1, 15, 15, WHITE)
    c.frame(1, 1, 15, 15, GREY)
    c.line(2, 2, 13, 2, DARK_GREY)
    c.line(2, 2, 2, 13, DARK_GREY)
    if symbol == 'undecided':
        c.pattern(5, 4, QUESTION, {'X': BLACK})
    elif symbol == 'yes':
        c.pattern(4, 5, TICK, {'X': TICK_GREEN})
    else:
        for d in range(8):
            for t in (0, 1):
                c.put(4 + d + t, 4 + d, CROSS_RED)
                c.put(11 - d + t, 4 + d, CROSS_RED)
    return c


FACE = 21
CLOCK_KEY = (16, 16, 16)
PAGE_KEY = (255, 0, 255)
PAGE_RED = (192, 0, 0)


def clock_faces():
    """Twelve faces side by side, the hour hand at 0 to 11 and the minute hand at twelve."""
    import math
    c = Canvas(FACE * 12, FACE, CLOCK_KEY)
    for hour in range(12):
        x0 = hour * FACE
        c.ellipse(x0, 0, x0 + FACE, FACE, WHITE, BLACK)
        for mark in range(12):
            a = math.pi * mark / 6
            c.put(x0 + 10 + round(math.sin(a) * 8), 10 - round(math.cos(a) * 8), GREY)
        c.line(x0 + 10, 10, x0 + 10, 3, BLACK)
        a = math.pi * hour / 6
        c.line(x0 + 10, 10, x0 + 10 + round(math.sin(a) * 5), 10 - round(math.cos(a) * 5), BLACK)
        c.put(x0 + 11, 10, BLACK)
    return c


def page_frames():
    """Ten frames of a calendar page whose lower right corner turns up and over."""
    c = Canvas(FACE * 10, FACE, PAGE_KEY)
    for frame in range(10):
        x0 = frame * FACE
        c.rect(x0, 0, x0 + FACE, FACE, WHITE)
        c.rect(x0, 0, x0 + FACE, 3, PAGE_RED)
        c.frame(x0, 0, x0 + FACE, FACE, GREY)
        fold = frame * 2
        if fold:
            # The corner beyond the fold line is gone; its back lies grey over the page.
            for y in range(FACE):
                for x in range(FACE):
                    if x + y > 2 * (FACE - 1) - fold:
                        c.put(x0 + x, y, PAGE_KEY)
            edge = 2 * (FACE - 1) - fold
            back = [(x0 + edge - (FACE - 1) + 0.5, FACE - 0.5), (x0 + FACE - 0.5, edge - (FACE - 1) + 0.5),
                    (x0 + FACE - 0.5 - fold, FACE - 0.5 - fold)]
            c.polygon(back, LIGHT_GREY, GREY)
    return c


# Toolbar: (name, width, symbol, up id, down id or None, disabled id or None)
TOOLBAR = [
    ('open', 52, folder, 106, None, None),
    ('run', 45, play, 112, None, None),
    ('stop', 45, stop, 131, None, None),
    ('marketing', 85, megaphone, 108, 117, 118),
    ('production', 85, factory, 109, 119, 120),
    ('purchasing', 85, cart, 110, 121, 122),
    ('finance', 85, coins, 111, 114, 115),
    ('restore_hold', 87, circular_arrow, 153, None, None),
]
TOOLBAR_HEIGHT = 22
# Department-view buttons: (name, width, height, symbol, id)
DEPARTMENT_BUTTONS = [
    ('legend', 70, 20, info, 189),
    ('warning', 65, 20, warning_sign, 232),
    ('select', 55, 20, bar_chart, 192),
]


def main():
    out_dir = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    lines = ['# Pictures of the toolbar and the department-view buttons, the check list\'s check images,',
             '# the calendar face\'s clock faces and page frames, the program\'s icon and the hand cursor.',
             '# Drawn by tools/draw_pictures.py; run it again after changing a picture.']
    files = {}
    for name, width, symbol, up, down, disabled in TOOLBAR:
        files[up] = ('toolbar_%s.bmp' % name, up_picture(width, TOOLBAR_HEIGHT, symbol))
        if down:
            files[down] = ('toolbar_%s_down.bmp' % name, down_picture(width, TOOLBAR_HEIGHT, symbol))
        if disabled:
            files[disabled] = ('toolbar_%s_disabled.bmp' % name, disabled_picture(width, TOOLBAR_HEIGHT, symbol))
    for name, width, height, symbol, pid in DEPARTMENT_BUTTONS:
        files[pid] = ('button_%s.bmp' % name, up_picture(width, height, symbol))
    for pid, state in ((123, 'undecided'), (124, 'yes'), (125, 'no')):
        files[pid] = ('check_%s.bmp' % state, check_box(state))
    files[145] = ('clock_faces.bmp', clock_faces())
    files[146] = ('page_frames.bmp', page_frames())
    files[128] = ('program_icon.bmp', program_icon())
    for pid in sorted(files):
        file_name, canvas = files[pid]
        with open(os.path.join(out_dir, file_name), 'wb') as f:
            f.write(bmp_24(canvas))
        lines.append('bitmap %d "%s"' % (pid, file_name))
    with open(os.path.join(out_dir, 'cursor_hand.bmp'), 'wb') as f:
        f.write(bmp_32_alpha(HAND, 32))
    lines.append('cursor 106 "cursor_hand.bmp" hotspot=%d,%d' % HAND_HOTSPOT)
    with open(os.path.join(out_dir, 'pictures.res'), 'w', newline='\n') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
