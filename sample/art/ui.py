#!/usr/bin/env python3
"""Writes the sample's few UI pictures: a soft disc and a ring, white, for tinting."""

import argparse
import json
import math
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


def generate(folder):
    folder.mkdir(parents=True, exist_ok=True)
    for name, shade in (("disc", disc), ("ring", ring)):
        (folder / f"{name}.png").write_bytes(png.encode(SIZE, SIZE, shade))
    (folder / "folder.options").write_text(json.dumps({".png": {"sprite": True}}) + "\n")


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=Path)
    generate(parser.parse_args().folder)
