#!/usr/bin/env python3
"""Writes the sample's bitmap fonts for battle numbers: five digit fonts for the combo counter's levels (digits and an "x"), each its
own colour, so that a screenshot tells the level apart, and the hit numbers' background font, whose "s", "c" and "l" are
pills of three widths, drawn behind a percentage by the length of the suffix beside it. Each font is a text
description beside one picture."""

import argparse
import json
import signal
from pathlib import Path

from artkit import png

PAGE = 256
DIGIT_WIDTH, DIGIT_HEIGHT, STROKE = 24, 40, 5
BASE, LINE = 40, 44
CROSS_TOP = 48  # Where the "x" lies on a digit page, below the digits.

# The combo counter's levels, 0 to 4: white, green, blue, purple, orange.
LEVELS = ["#ffffff", "#40e060", "#40a0ff", "#c060ff", "#ff9020"]

# Which of the seven segments each digit lights: top, upper right, lower right, bottom, lower left, upper left, middle.
SEGMENTS = {
    "0": "abcdef", "1": "bc", "2": "abdeg", "3": "abcdg", "4": "bcfg",
    "5": "acdfg", "6": "acdefg", "7": "abc", "8": "abcdefg", "9": "abcdfg",
}

# The background pills: character, width and height in pixels, and where they lie on the page (from its top).
PILLS = [("l", 128, 48, 0), ("c", 104, 48, 56), ("s", 80, 48, 112)]
PILL_COLOUR = png.rgb("#7a1010")


def lit(digit, x, y):
    """Whether the pixel (x, y), from the cell's top left, lies on a segment of the digit."""
    half = DIGIT_HEIGHT // 2
    segments = SEGMENTS[digit]
    horizontal = STROKE <= x < DIGIT_WIDTH - STROKE
    upper, lower = y < half, y >= half
    return (("a" in segments and horizontal and y < STROKE)
            or ("g" in segments and horizontal and abs(y - half) < STROKE / 2 + 0.5)
            or ("d" in segments and horizontal and y >= DIGIT_HEIGHT - STROKE)
            or ("f" in segments and x < STROKE and upper)
            or ("b" in segments and x >= DIGIT_WIDTH - STROKE and upper)
            or ("e" in segments and x < STROKE and lower)
            or ("c" in segments and x >= DIGIT_WIDTH - STROKE and lower))


def crossed(x, y):
    """Whether the pixel, from the cell's top left, lies on the "x" that stands before a count: two strokes corner to
    corner of the cell's lower part."""
    if y < DIGIT_HEIGHT - DIGIT_WIDTH:
        return False
    y -= DIGIT_HEIGHT - DIGIT_WIDTH
    return abs(x - y) < STROKE / 2 + 0.5 or abs(x + y - DIGIT_WIDTH) < STROKE / 2 + 0.5


def digits_page(colour):
    red, green, blue = png.rgb(colour)

    def shade(u, v):
        x, y = int(u * PAGE), int((1 - v) * PAGE)
        cell = x // DIGIT_WIDTH
        if cell < 10 and y < DIGIT_HEIGHT and lit(str(cell), x - cell * DIGIT_WIDTH, y):
            return (red, green, blue, 1.0)
        if x < DIGIT_WIDTH and CROSS_TOP <= y < CROSS_TOP + DIGIT_HEIGHT and crossed(x, y - CROSS_TOP):
            return (red, green, blue, 1.0)
        return (0.0, 0.0, 0.0, 0.0)
    return shade


def pill_page(u, v):
    x, y = u * PAGE, (1 - v) * PAGE
    for _, width, height, top in PILLS:
        if top <= y < top + height and x < width:
            radius = height / 2
            centre = min(max(x, radius), width - radius)
            if (x - centre) ** 2 + (y - top - radius) ** 2 <= radius * radius:
                return (*PILL_COLOUR, 0.85)
    return (0.0, 0.0, 0.0, 0.0)


def description(name, characters):
    lines = [f'info face="{name}" size={BASE}',
             f"common lineHeight={LINE} base={BASE} scaleW={PAGE} scaleH={PAGE} pages=1",
             f'page id=0 file="{name}.png"',
             f"chars count={len(characters)}"]
    for code, x, y, width, height, yoffset, advance in characters:
        lines.append(f"char id={code} x={x} y={y} width={width} height={height} xoffset=0 yoffset={yoffset} "
                     f"xadvance={advance} page=0 chnl=15")
    return "\n".join(lines) + "\n"


def write(folder, name, shade, characters):
    (folder / f"{name}.png").write_bytes(png.encode(PAGE, PAGE, shade))
    (folder / f"{name}.fnt").write_text(description(name, characters))


def generate(folder):
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "folder.options").write_text(json.dumps({".png": {"sprite": False, "mipmaps": False}}) + "\n")
    digits = [(ord(str(d)), d * DIGIT_WIDTH, 0, DIGIT_WIDTH, DIGIT_HEIGHT, 0, DIGIT_WIDTH + 4) for d in range(10)]
    digits.append((ord("x"), 0, CROSS_TOP, DIGIT_WIDTH, DIGIT_HEIGHT, 0, DIGIT_WIDTH + 8))
    for level, colour in enumerate(LEVELS):
        write(folder, f"ComboLevel{level}", digits_page(colour), digits)
    pills = [(ord(char), 0, top, width, height, 0, width) for char, width, height, top in PILLS]
    write(folder, "HitPercentBg", pill_page, pills)


if __name__ == "__main__":
    # Ctrl-C ends the generator without a traceback, as it ends the rest of ./run.
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=Path)
    generate(parser.parse_args().folder)
