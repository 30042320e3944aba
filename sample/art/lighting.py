#!/usr/bin/env python3
"""Writes the lighting stage's two probe sets, baked from analytic lights: each probe holds, in the engine's scaled
form, a coloured light from the camera's side and a dim constant light of the same colour, projected into order-2
spherical harmonics and convolved with the clamped cosine. Also the yard's probes at noon: the yard's sky from above over
the light of its horizon and ground, from its scene's ambient colours, and cooler over the pond."""

import argparse
import json
import math
import signal
from pathlib import Path

# The basis constants, and the clamped-cosine weights of the three bands.
K0, K1, K2, K20 = 0.28209478, 0.48860252, 1.0925484, 0.31539157
CONVOLVED = [K0, K1 * 2 / 3, K2 / 4, K20 / 4]
LIGHT_FACTOR = 16 * math.pi / 17
AMBIENT = 2 * math.sqrt(math.pi)

# The stage stands at this height; each set is a box of eight probes.
STAGE_HEIGHT = 800
SETS = {
    "ProbesRed": {"center": (-6, STAGE_HEIGHT + 1, 0), "light": (0.9, 0.05, 0.05), "ambient": (0.12, 0.02, 0.02)},
    "ProbesBlue": {"center": (6, STAGE_HEIGHT + 1, 0), "light": (0.05, 0.1, 0.9), "ambient": (0.02, 0.03, 0.12)},
}
HALF = (4, 5, 4)
FROM = (0, 0.3, -1)  # towards where the light comes from: the camera's side, a little above


def basis(d):
    x, y, z = d
    return [K0, -K1 * y, K1 * z, -K1 * x, K2 * x * y, -K2 * y * z, K20 * (3 * z * z - 1), -K2 * x * z,
            K2 / 2 * (x * x - y * y)]


# The yard's probes: a grid over its ground, at a character's height and above the trees; those near the pond take
# the water's cooler light. Colours are the scene's ambient sky, equator and ground, in gamma space. A character
# takes one light and an ambient colour from a probe, so each probe is baked as the light of the open sky from
# straight above and the level light as the ambient: a gradient whose horizon outshines the sky in red and green
# would leave that one light only its blue.
YARD_X = (-20, -12, -4, 4, 12, 20)
YARD_Z = (-20, -12, -4, 4, 12, 20)
YARD_Y = (0.8, 6)
YARD_POND = (-11, -9)
YARD_LIGHT = ("#8aa8d0", "#9aa890", "#5a5040")
YARD_POND_LIGHT = ("#8aa8d0", "#90a8a8", "#4a5a60")


def linear(hex_colour):
    def channel(value):
        return value / 12.92 if value <= 0.04045 else ((value + 0.055) / 1.055) ** 2.4
    return [channel(int(hex_colour[i:i + 2], 16) / 255) for i in (1, 3, 5)]


def sky_probe(sky, equator, ground):
    """The probe of the open sky: a light from straight above of the sky's and the level's mean colour, over an
    ambient of the level's and the ground's."""
    sky, equator, ground = linear(sky), linear(equator), linear(ground)
    light = [(s + e) / 2 for s, e in zip(sky, equator)]
    ambient = [(e + g) / 2 for e, g in zip(equator, ground)]
    return scaled_probe(light, ambient, (0, 1, 0))


def scaled_probe(light, ambient, towards=FROM):
    length = math.sqrt(sum(c * c for c in towards))
    direction = tuple(c / length for c in towards)
    raw = [[channel * LIGHT_FACTOR * y for channel in light] for y in basis(direction)]
    raw[0] = [value + a * AMBIENT for value, a in zip(raw[0], ambient)]
    signs = [1, -1, 1, -1, 1, -1, 1, -1, 0.5]
    factors = [CONVOLVED[0]] + [CONVOLVED[1]] * 3 + [CONVOLVED[2]] * 2 + [CONVOLVED[3]] + [CONVOLVED[2]] * 2
    return [[round(value * sign * factor, 6) for value in raw[k]] + [0]
            for k, (sign, factor) in enumerate(zip(signs, factors))]


def probe_set(center, light, ambient):
    positions = []
    for corner in range(8):
        positions.append([center[axis] + (HALF[axis] if corner >> axis & 1 else -HALF[axis]) for axis in range(3)])
    probe = {"coefficients": scaled_probe(light, ambient)}
    return {"components": {"LightProbeGroup": {"probePositions": positions, "bakedProbes": [probe] * 8}}}


def yard_probes():
    positions, probes = [], []
    for x in YARD_X:
        for z in YARD_Z:
            near_pond = math.hypot(x - YARD_POND[0], z - YARD_POND[1]) < 8
            probe = {"coefficients": sky_probe(*(YARD_POND_LIGHT if near_pond else YARD_LIGHT))}
            for y in YARD_Y:
                positions.append([x, y, z])
                probes.append(probe)
    return {"name": "YardProbes", "components": {"LightProbeGroup": {"probePositions": positions, "bakedProbes": probes}}}


def write(path, text):
    if not path.exists() or path.read_text() != text:
        path.write_text(text)


def main():
    # Ctrl-C ends the generator without a traceback, as it ends the rest of ./run.
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=Path)
    folder = parser.parse_args().folder
    folder.mkdir(parents=True, exist_ok=True)
    for name, values in SETS.items():
        write(folder / f"{name}.prefab", json.dumps(probe_set(values["center"], values["light"], values["ambient"])) + "\n")
    write(folder / "YardProbes.prefab", json.dumps(yard_probes()) + "\n")


if __name__ == "__main__":
    main()
