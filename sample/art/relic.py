#!/usr/bin/env python3
"""Writes the pictures of the relic stage: the dirt noise that decides where the thick and thin dirt lie, the soft
round brush that cleans it off, and the defect look of a chipped relic (a mask of cracks and their darker colour)."""

import argparse
import json
import math
import signal
from pathlib import Path

from artkit import png
from artkit.vectors import clamp

SIZE = 64


def _hash(x, y):
    value = math.sin(x * 127.1 + y * 311.7) * 43758.5453
    return value - math.floor(value)


def _smooth_noise(u, v, cells):
    x, y = u * cells, v * cells
    x0, y0 = math.floor(x), math.floor(y)
    fx, fy = x - x0, y - y0
    fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)

    def corner(dx, dy):
        return _hash((x0 + dx) % cells, (y0 + dy) % cells)

    top = corner(0, 1) * (1 - fx) + corner(1, 1) * fx
    bottom = corner(0, 0) * (1 - fx) + corner(1, 0) * fx
    return bottom * (1 - fy) + top * fy


def noise(u, v):
    """Two octaves that tile: high values are the thick dirt's patches."""
    value = 0.65 * _smooth_noise(u, v, 4) + 0.35 * _smooth_noise(u, v, 8)
    return (value, value, value)


def brush(u, v):
    distance = math.hypot(u - 0.5, v - 0.5) * 2
    strength = clamp((1 - distance) * 3)
    return (strength, strength, strength)


def cracks(u, v):
    """Bright where the relic is chipped: a few slanted lines."""
    line = abs(math.sin((u * 3 + v * 1.3) * math.pi * 2))
    return (clamp((0.08 - line) * 20),) * 3


def chipped(u, v):
    return (0.25, 0.2, 0.18)


def generate(folder):
    folder.mkdir(parents=True, exist_ok=True)
    for name, shade in (("noise", noise), ("brush", brush), ("cracks", cracks), ("chipped", chipped)):
        (folder / f"{name}.png").write_bytes(png.encode(SIZE, SIZE, shade))
    # The masks are read as numbers, not colours.
    for name in ("noise", "brush", "cracks"):
        (folder / f"{name}.png.options").write_text(json.dumps({"linear": True}) + "\n")


if __name__ == "__main__":
    # Ctrl-C ends the generator without a traceback, as it ends the rest of ./run.
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=Path)
    generate(parser.parse_args().folder)
