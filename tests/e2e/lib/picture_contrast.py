"""Measures the tool bar's pictures in a screenshot of the main window.

Reads an XWD image of the window (xwd -id), finds the tool bar as the
16-pixel band of the window's top with the most picture-sized runs of ink
(columns whose pixels stand apart from the band's ground), and prints one
line per picture: its left edge and its contrast against the ground, the
contrast of the 90th percentile of its inked pixels (WCAG 2 ratios: a
picture's ink, not the blend of its edges with the bar).

    python3 picture_contrast.py WINDOW.xwd
"""

import struct
import sys
from collections import Counter

BAND = 16  # the pictures' height
SEARCHED_ROWS = 120  # the menu bar and the tool bar lie within them
INK = 24  # how far a channel must stand from the ground to count as ink


def load(path):
    data = open(path, "rb").read()
    header = struct.unpack(">25I", data[:100])
    size, width, height, line = header[0], header[4], header[5], header[12]
    start = size + header[19] * 12  # past the colour map
    def pixel(x, y):
        i = start + y * line + x * 4
        return (data[i + 2], data[i + 1], data[i])
    return pixel, width, height


def luminance(colour):
    def linear(value):
        value /= 255
        return value / 12.92 if value <= 0.04045 else ((value + 0.055) / 1.055) ** 2.4
    r, g, b = colour
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b)


def contrast(a, b):
    x, y = luminance(a), luminance(b)
    return (max(x, y) + 0.05) / (min(x, y) + 0.05)


def inked(colour, ground):
    return max(abs(colour[i] - ground[i]) for i in range(3)) > INK


def band_pictures(pixel, width, top):
    rows = [[pixel(x, y) for x in range(width)] for y in range(top, top + BAND)]
    ground = Counter(c for row in rows for c in row).most_common(1)[0][0]
    ink = [any(inked(row[x], ground) for row in rows) for x in range(width)]
    runs, x = [], 0
    while x < width:
        if ink[x]:
            start = x
            while x < width and ink[x]:
                x += 1
            if 8 <= x - start <= 24:
                runs.append((start, x))
        else:
            x += 1
    return ground, rows, runs


def main():
    pixel, width, height = load(sys.argv[1])
    best = max(
        (band_pictures(pixel, width, top) + (top,)
         for top in range(0, min(height, SEARCHED_ROWS) - BAND)),
        key=lambda found: len(found[2]))
    ground, rows, runs, top = best
    print(f"ground {ground} at row {top}")
    for start, end in runs:
        ink = sorted(contrast(row[x], ground) for row in rows for x in range(start, end)
                     if inked(row[x], ground))
        print(f"picture at {start}: {ink[int(len(ink) * 0.9)]:.2f}")


main()
