#!/usr/bin/env python3
"""Draws the plug-in's icon (resource 129): a schedule sheet crossed by a ribbed bar.

Writes korvane.ico with two 16-colour images, 32x32 and 16x16, in the platform's icon file
form (ICONDIR, entries, then per image BITMAPINFOHEADER, palette, colour and mask bits).
Run it again after changing the drawing: python3 make_icon.py [output]
"""
import struct
import sys

# The standard 16-colour palette, as (r, g, b).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
    (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
    (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, NAVY, GREY, SILVER, RED, YELLOW, WHITE = 0, 4, 8, 7, 9, 11, 15
CLEAR = None  # transparent pixel


def draw(size):
    """Returns rows top to bottom of palette indices or CLEAR."""
    px = [[CLEAR] * size for _ in range(size)]
    s = size / 32.0

    def rect(x0, y0, x1, y1, c):
        for y in range(int(y0 * s), int(y1 * s)):
            for x in range(int(x0 * s), int(x1 * s)):
                px[y][x] = c

    rect(3, 2, 29, 30, BLACK)        # sheet outline
    rect(4, 3, 28, 29, WHITE)        # sheet
    rect(4, 3, 28, 8, NAVY)          # title band
    for y in (12, 17, 22):           # table rows
        rect(4, y, 28, y + 1, SILVER)
    for x in (11, 19):               # table columns
        rect(x, 8, x + 1, 29, SILVER)
    # A ribbed bar from lower left to upper right.
    for i in range(size):
        x = i
        y = size - 1 - i
        for d in range(-max(1, size // 16), max(1, size // 16) + 1):
            if 0 <= y + d < size:
                px[y + d][x] = RED
        if i % max(2, size // 8) == 0 and 0 < y < size - 1:
            px[y - 1][x] = YELLOW
            px[y + 1][x] = YELLOW
    return px


def image(size):
    px = draw(size)
    xor_row = ((size * 4 + 31) // 32) * 4
    and_row = ((size + 31) // 32) * 4
    xor = bytearray()
    mask = bytearray()
    for row in reversed(px):  # bottom-up
        bits = bytearray(xor_row)
        m = bytearray(and_row)
        for x, c in enumerate(row):
            if c is CLEAR:
                m[x // 8] |= 0x80 >> (x % 8)
                c = 0
            bits[x // 2] |= c << (4 if x % 2 == 0 else 0)
        xor += bits
        mask += m
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(xor) + len(mask),
                         0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    return header + palette + bytes(xor) + bytes(mask)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "korvane.ico"
    images = [(32, image(32)), (16, image(16))]
    data = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, img in images:
        data += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(img), offset)
        offset += len(img)
    for _, img in images:
        data += img
    with open(out, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
