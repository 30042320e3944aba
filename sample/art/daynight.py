#!/usr/bin/env python3
"""Writes the day-night stage's baked lighting: the lightmaps of its ground and its bench, the ground's direction
texture, and twelve shadow-mask slices of the pillar's shadow on the ground, DayYard_0 to DayYard_11. Slice k holds in
red, green and blue the sun's share at 9 + 0.5 k, 9.25 + 0.5 k and 9.5 + 0.5 k o'clock, which the day-night manager
fades between. The sun turns as the manager turns it, under the stage's sun path (yaw 180, roll 50)."""

import argparse
import json
import math
import signal
from pathlib import Path

from artkit import png
from artkit.files import write

SIZE = 64  # Texels a side of each mask.
GROUND = 16  # Metres a side, centred on the pillar.
PILLAR_HALF = (0.5, 4.0, 0.5)  # Half its width and depth, and its height; it stands on the ground at the centre.
PATH_ROLL = math.radians(50)
SLICES = 12
DAY_START, DAY_END = 9, 15


def towards_sun(hour):
    """The unit vector from the ground to the sun at a fractional hour of the manager's day."""
    angle = math.radians(hour * 15 - 90)
    return (math.sin(angle) * math.sin(PATH_ROLL), math.sin(angle) * math.cos(PATH_ROLL), math.cos(angle))


def sunlit(x, z, sun):
    """1 where the ground point sees the sun past the pillar, else 0: a slab test of the ray towards the sun."""
    if sun[1] <= 0:
        return 1.0
    low, high = 0.0, math.inf
    for axis, start, half in ((0, x, PILLAR_HALF[0]), (2, z, PILLAR_HALF[2])):
        if abs(sun[axis]) < 1e-9:
            if abs(start) > half:
                return 1.0
            continue
        first, second = (-half - start) / sun[axis], (half - start) / sun[axis]
        low, high = max(low, min(first, second)), min(high, max(first, second))
    low, high = max(low, 0.0), min(high, PILLAR_HALF[1] / sun[1])
    return 0.0 if low <= high else 1.0


def mask(slice_index):
    hours = [DAY_START + 0.5 * slice_index + 0.25 * step for step in range(3)]
    suns = [towards_sun(hour) for hour in hours]

    def shade(u, v):
        x, z = (u - 0.5) * GROUND, (v - 0.5) * GROUND
        return tuple(sunlit(x, z, sun) for sun in suns)

    return png.encode(SIZE, SIZE, shade)


def main():
    # Ctrl-C ends the generator without a traceback, as it ends the rest of ./run.
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=Path)
    folder = parser.parse_args().folder
    folder.mkdir(parents=True, exist_ok=True)
    # Light, not colour: sampled as written.
    write(folder / "folder.options", (json.dumps({".png": {"linear": True, "mipmaps": False}}) + "\n").encode())
    for index in range(SLICES):
        write(folder / f"DayYard_{index}.png", mask(index))
    # The light from all around that the ground baked, a little brighter towards its middle, and its mean direction:
    # straight up, all of it from there.
    write(folder / "DayYardLight.png",
          png.encode(16, 16, lambda u, v: (0.18 + 0.04 * (1 - abs(u - 0.5) * 2),) * 3))
    write(folder / "DayYardDir.png", png.encode(4, 4, lambda u, v: (0.5, 1.0, 0.5, 1.0)))
    write(folder / "DayBenchLight.png", png.encode(4, 4, lambda u, v: (0.2, 0.16, 0.12)))


if __name__ == "__main__":
    main()
