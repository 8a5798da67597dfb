#!/usr/bin/env python3
"""Draws Quenlo's program icon (resource 108) and writes it as an .ico file.

One 32x32 image with the 16 standard Windows colours: a page with lines of
text, cut into three pieces that have drifted apart, and the red dashed
line of the cut. Standard library only.

    scripts/make-icon.py [OUTPUT]     (default: resources/quenlo.ico)
"""
import os
import struct
import sys

SIZE = 32

# The 16 colours of the standard Windows palette, as (red, green, blue).
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
BLACK, DARK_RED, NAVY, TEAL, SILVER, GRAY, RED, WHITE = 0, 1, 4, 6, 7, 8, 9, 15

# The page before it is cut: columns LEFT..RIGHT, rows TOP..BOTTOM, with a
# dog-ear of FOLD pixels at the top right.
LEFT, RIGHT, TOP, BOTTOM, FOLD = 7, 24, 1, 30, 6
# Each cut is a zig-zag band of two rows starting near this row; the pieces
# between the cuts drift sideways by these offsets.
CUTS = [10, 20]
SHIFTS = [-3, 0, 3]
TEXT_COLOURS = [NAVY, TEAL, DARK_RED]


def page_pixel(x, y):
    """Colour of the uncut page at (x, y), or None outside it."""
    if not (LEFT <= x <= RIGHT and TOP <= y <= BOTTOM):
        return None
    fold_edge = RIGHT - FOLD + (y - TOP)      # the diagonal of the dog-ear
    if x > fold_edge:
        return None
    if x == fold_edge or (y == TOP + FOLD and x >= RIGHT - FOLD):
        return BLACK
    if x >= RIGHT - FOLD and y < TOP + FOLD:
        return SILVER if x > RIGHT - FOLD else BLACK
    if x in (LEFT, RIGHT) or y in (TOP, BOTTOM):
        return BLACK
    return WHITE


def cut_row(cut, x):
    """First row of the two-row gap of `cut` in column x: a jagged tear."""
    return cut + (0, 1, 2, 1)[x % 4]


def piece_of(x, y):
    """Which piece (0, 1, 2) the page pixel (x, y) belongs to, or None in a gap."""
    for index, cut in enumerate(CUTS):
        top = cut_row(cut, x)
        if y < top:
            return index
        if y < top + 2:
            return None
    return len(CUTS)


def text_line(x, y, piece):
    """Lines of text: every third row well inside a piece, of varying length."""
    if not (LEFT + 3 <= x <= RIGHT - 3) or y < TOP + 4 or (y - TOP) % 3 != 1:
        return False
    length = (RIGHT - 3) - ((y * 5) % 7)      # ragged right margin
    clear = all(piece_of(c, r) == piece for c in range(LEFT, RIGHT + 1) for r in (y - 1, y, y + 1))
    return x <= length and clear


def draw():
    image = [[None] * SIZE for _ in range(SIZE)]
    for y in range(SIZE):
        for x in range(SIZE):
            colour = page_pixel(x, y)
            piece = piece_of(x, y)
            if colour is None or piece is None:
                continue
            # The cut edge of a piece is outlined like the rest of the page.
            near_gap = piece_of(x, y - 1) is None or piece_of(x, y + 1) is None
            if colour == WHITE and near_gap:
                colour = BLACK
            elif colour == WHITE and text_line(x, y, piece):
                colour = TEXT_COLOURS[piece]
            nx = x + SHIFTS[piece]
            if 0 <= nx < SIZE:
                image[y][nx] = colour
    # The dashed line of each cut, across the whole icon, through the gap.
    for cut in CUTS:
        for x in range(0, SIZE):
            row = cut + 1
            if x % 4 < 2 and image[row][x] is None:
                image[row][x] = RED
    return image


def ico_bytes(image):
    """A one-image .ico: 4 bits per pixel, bottom-up rows, AND mask for transparency."""
    xor_rows, and_rows = [], []
    for row in reversed(image):
        xor = bytearray()
        for x in range(0, SIZE, 2):
            hi = row[x] if row[x] is not None else 0
            lo = row[x + 1] if row[x + 1] is not None else 0
            xor.append(hi << 4 | lo)
        mask = 0
        for x in range(SIZE):
            mask = mask << 1 | (1 if row[x] is None else 0)
        xor_rows.append(bytes(xor))
        and_rows.append(struct.pack('>I', mask))   # 32 bits: already a 4-byte row
    pixels = b''.join(xor_rows) + b''.join(and_rows)
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in PALETTE)
    header = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE * 2, 1, 4, 0, len(pixels), 0, 0, 16, 0)
    image_data = header + palette + pixels
    directory = struct.pack('<HHH', 0, 1, 1)
    entry = struct.pack('<BBBBHHII', SIZE, SIZE, 16, 0, 1, 4, len(image_data), 6 + 16)
    return directory + entry + image_data


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, 'resources', 'quenlo.ico')
    with open(output, 'wb') as f:
        f.write(ico_bytes(draw()))
    print(output)


if __name__ == '__main__':
    main()
