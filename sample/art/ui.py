#!/usr/bin/env python3
"""Writes the sample's few UI pictures: a soft disc, a ring and a glow, white, for tinting, the health bar of the
name plates (its dark background on the left half, its green fill on the right), and the HUD's signal icons, three
bars lit by how good the connection is, in the atlas of the folder icons/."""

import argparse
import json
import math
import signal
from pathlib import Path

from artkit import png
from artkit.vectors import clamp

SIZE = 128


def disc(u, v):
    distance = math.hypot(u - 0.5, v - 0.5) * 2
    return (1.0, 1.0, 1.0, clamp((1 - distance) * SIZE / 4))


def ring(u, v):
    distance = math.hypot(u - 0.5, v - 0.5) * 2
    edge = clamp((1 - distance) * SIZE / 4) * clamp((distance - 0.88) * SIZE / 4)
    return (1.0, 1.0, 1.0, max(edge, 0.25 * clamp((1 - distance) * SIZE / 4)))


def glow(u, v):
    """Light that fades smoothly from the middle out to the rim."""
    distance = math.hypot(u - 0.5, v - 0.5) * 2
    return (1.0, 1.0, 1.0, clamp(1 - distance) ** 2)


BAR_WIDTH, BAR_HEIGHT = 32, 8


def health_bar(u, v):
    if u < 0.5:
        # A dark inside with a black rim, one texel wide.
        rim = u < 0.5 / (BAR_WIDTH / 2) or u > 0.5 - 0.5 / (BAR_WIDTH / 2) or v < 1 / BAR_HEIGHT or v > 1 - 1 / BAR_HEIGHT
        return (0.0, 0.0, 0.0, 0.85) if rim else (0.08, 0.08, 0.08, 0.7)
    return (0.31, 0.76, 0.35, 1.0)


SIGNAL = 32
BARS = ((4, 10, 10), (13, 19, 18), (22, 28, 26))  # Each bar's first and last column, and its height, in texels.
SIGNALS = {"signal_good": (3, (0.25, 0.80, 0.30)), "signal_fair": (2, (0.95, 0.70, 0.20)),
           "signal_poor": (1, (0.90, 0.25, 0.20))}


def signal_bars(lit, colour):
    def shade(u, v):
        x, y = u * SIGNAL, v * SIGNAL
        for index, (left, right, height) in enumerate(BARS):
            if left <= x < right and 2 <= y < 2 + height:
                return (*colour, 1.0) if index < lit else (0.5, 0.5, 0.5, 0.45)
        return (0.0, 0.0, 0.0, 0.0)
    return shade


def generate(folder):
    folder.mkdir(parents=True, exist_ok=True)
    for name, shade in (("disc", disc), ("ring", ring), ("glow", glow)):
        (folder / f"{name}.png").write_bytes(png.encode(SIZE, SIZE, shade))
    (folder / "folder.options").write_text(json.dumps({".png": {"sprite": True}}) + "\n")
    (folder / "hudbar.png").write_bytes(png.encode(BAR_WIDTH, BAR_HEIGHT, health_bar))
    options = {"sprite": False, "filterMode": "Point", "wrapMode": "Clamp", "mipmaps": False}
    (folder / "hudbar.png.options").write_text(json.dumps(options) + "\n")
    icons = folder / "icons"
    icons.mkdir(exist_ok=True)
    (icons / "folder.options").write_text(json.dumps({".png": {"sprite": True, "mipmaps": False}}) + "\n")
    for name, (lit, colour) in SIGNALS.items():
        (icons / f"{name}.png").write_bytes(png.encode(SIGNAL, SIGNAL, signal_bars(lit, colour)))


if __name__ == "__main__":
    # Ctrl-C ends the generator, and its workers, without a traceback, as it ends the rest of ./run.
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=Path)
    generate(parser.parse_args().folder)
