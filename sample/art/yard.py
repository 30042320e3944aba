#!/usr/bin/env python3
"""Writes the yard, the sample's outdoor scene: ground with a hill, a pond and a terrace, stone steps, ruins and trees.

The player starts at the origin, looking along +z towards the ruins. Heights are in metres; the pond's water lies at
WATER_LEVEL and is drawn by the scene, not here.
"""

import argparse
import math
import random
import signal
from pathlib import Path

from artkit import gltf, png
from artkit.gltf import Material, Node
from artkit.mesh import Mesh, box, ellipsoid, join, surface, tube
from artkit.palette import Palette
from artkit.vectors import Vec, clamp, lerp, smoothstep

PALETTE = Palette(
    grass=("#35602a", "#86b04e"),
    meadow=("#4d6e2c", "#a8b85a"),
    sand=("#8a7a55", "#e0cf9a"),
    rock=("#4e4a46", "#a19a90"),
    stone=("#6f675c", "#d8cdb8"),
    moss=("#3b5a2e", "#7f9c4a"),
    bark=("#3a2618", "#7a5534"),
    leaves=("#1f4a22", "#79b04a"),
    blossom=("#7a3a52", "#f0a0b8"),
)

SIZE = 48  # The ground's side, in metres.
CELLS = 96  # Squares along a side: fine enough that the colour patches come out round.
WATER_LEVEL = -0.35
POND = Vec(-11, 0, -9)
TERRACE_HEIGHT = 1.5
STEP_COUNT = 5


def height(x, z):
    ripple = 0.12 * math.sin(x * 0.7) * math.cos(z * 0.55) + 0.06 * math.sin(x * 1.9 + z * 1.3)
    hill = 4.5 * smoothstep(9, 21, z) * (0.8 + 0.2 * math.cos(x * 0.2))
    terrace = TERRACE_HEIGHT * smoothstep(11.6, 12.4, x) * (1 - smoothstep(14, 18, -z))
    pond = -1.3 * (1 - smoothstep(3, 7.5, math.hypot(x - POND.x, z - POND.z)))
    return ripple + max(hill, terrace) + pond


def ground():
    """The ground as a sheet whose texture coordinates run over it, for the ground's own colour map."""
    cells = CELLS
    # Rows run along +x and follow each other along -z, so the sheet faces up.
    rows = []
    for row in range(cells + 1):
        z = SIZE / 2 - row * SIZE / cells
        rows.append([Vec(x, height(x, z), z) for x in (-SIZE / 2 + column * SIZE / cells for column in range(cells + 1))])
    return surface(rows)


def ground_colour(u, v):
    """The ground's colour where the sheet's texture coordinates are (u, v): sand round the pond, rock on the steep
    slopes and patches of meadow in the grass, blended over a texel or two so that their edges come out round."""
    x, z = -SIZE / 2 + u * SIZE, SIZE / 2 - v * SIZE
    y = height(x, z)
    step = 0.05
    slope = Vec(height(x - step, z) - height(x + step, z), 2 * step, height(x, z - step) - height(x, z + step))
    up = slope.normalised().y
    patch = 0.5 + 0.5 * math.sin(x * 0.31 + math.cos(z * 0.23) * 2.0)
    lightness = 0.3 + 0.35 * patch + 0.08 * (y / 5)
    colour = lerp_colour(PALETTE.colour("grass", lightness), PALETTE.colour("meadow", lightness),
                         smoothstep(0.75, 0.85, patch))
    colour = lerp_colour(colour, PALETTE.colour("rock", 0.35 + 0.5 * up), 1 - smoothstep(0.78, 0.86, up))
    shore = (1 - smoothstep(WATER_LEVEL + 0.15, WATER_LEVEL + 0.35, y)) * (1 - smoothstep(7.5, 8.5, math.hypot(
        x - POND.x, z - POND.z)))
    return lerp_colour(colour, PALETTE.colour("sand", 0.4 + 0.4 * clamp((y + 1.3) / 1.2)), shore)


def lerp_colour(a, b, t):
    return tuple(lerp(p, q, t) for p, q in zip(a, b))


def steps():
    """Stone steps from the meadow up to the terrace in the east."""
    parts = []
    rise = TERRACE_HEIGHT / STEP_COUNT
    for step in range(STEP_COUNT):
        top = (step + 1) * rise
        centre = Vec(9.2 + step * 0.7, top / 2 - 0.2, -2)
        parts.append(PALETTE.paint(box(centre, (0.75, top + 0.4, 3.2)), "stone"))
    return join(*parts)


def column(base, radius, tall, lean=0.0):
    sections = [((0, 0, 0), radius * 1.25, radius * 1.25), ((0, 0.25, 0), radius * 1.25, radius * 1.25),
                ((0, 0.3, 0), radius, radius), ((lean, tall, 0), radius * 0.92, radius * 0.92),
                ((lean, tall, 0), 0, 0)]
    return PALETTE.paint(tube(sections, sides=10), "stone").moved(base)


def ruins():
    """A broken ring of columns on a worn platform, with a fallen drum and a stretch of wall."""
    centre = Vec(0, height(0, 11) - 0.1, 11)
    parts = [PALETTE.paint(box(centre + Vec(0, 0.15, 0), (7.5, 0.5, 7.5)), "stone")]
    tall = [3.4, 2.1, 3.4, 0.9, 2.8, 1.4, 3.4, 0.6]
    for index, height_of in enumerate(tall):
        angle = index * math.tau / len(tall)
        base = centre + Vec(2.8 * math.sin(angle), 0.4, 2.8 * math.cos(angle))
        parts.append(column(base, 0.3, height_of, lean=0.05 if height_of < 1.5 else 0.0))
    lintel = box(centre + Vec(2.8 * math.sin(0.0) + 1.0, 3.95, 2.8), (2.6, 0.4, 0.6))
    parts.append(PALETTE.paint(lintel, "stone"))
    drum = tube([((-0.7, 0, 0), 0, 0), ((-0.7, 0, 0), 0.3, 0.3), ((0.7, 0, 0), 0.3, 0.3), ((0.7, 0, 0), 0, 0)],
                sides=10, across=Vec(0, 0, 1))
    parts.append(PALETTE.paint(drum, "moss").moved(centre + Vec(-4.6, 0.55, -1.2)))
    for index, tall_of in enumerate([1.6, 1.2, 1.9, 0.8]):
        parts.append(PALETTE.paint(box(centre + Vec(-6 + index * 1.1, tall_of / 2, 5), (1.05, tall_of, 0.6)), "rock"))
    return join(*parts)


def tree(base, tall, spread, seed):
    rng = random.Random(seed)
    trunk = tube([((0, 0, 0), 0.28, 0.28), ((0.1, tall * 0.5, 0), 0.18, 0.18), ((0.0, tall, 0.1), 0.12, 0.12),
                  ((0.0, tall, 0.1), 0, 0)], sides=8, steps=3)
    parts = [PALETTE.paint(trunk, "bark")]
    leaves = "blossom" if seed % 5 == 0 else "leaves"
    for blob in range(4):
        offset = Vec(rng.uniform(-0.6, 0.6) * spread, tall + rng.uniform(-0.3, 0.6), rng.uniform(-0.6, 0.6) * spread)
        radii = (spread * rng.uniform(0.7, 1.0), spread * rng.uniform(0.55, 0.8), spread * rng.uniform(0.7, 1.0))
        parts.append(PALETTE.paint(ellipsoid(offset, radii, sides=10, rings=7), leaves))
    return join(*parts).moved(base)


TREES = [(-6, 4), (-14, 6), (-17, -1), (-5, -17), (4, -13), (11, -12), (17, 8), (15, 15), (-9, 16), (6, 18),
         (-19, 14), (19, -4), (-8, -14), (21, -18)]


def trees():
    parts = []
    for index, (x, z) in enumerate(TREES):
        rng = random.Random(index)
        parts.append(tree(Vec(x, height(x, z) - 0.1, z), rng.uniform(2.6, 4.2), rng.uniform(1.4, 2.1), index))
    return join(*parts)


GROUND_TEXELS = 256  # Across the ground: about 19 cm each.


def model(material, ground_material):
    nodes = [Node("Ground", mesh=ground(), material=ground_material)]
    nodes += [Node(name, mesh=mesh, material=material)
              for name, mesh in (("Steps", steps()), ("Ruins", ruins()), ("Trees", trees()))]
    return gltf.encode(nodes)


def generate(folder):
    material = Material("yard", texture=PALETTE.texture(), roughness=0.9)
    ground_material = Material("ground_colours", texture=png.encode(GROUND_TEXELS, GROUND_TEXELS, ground_colour), roughness=0.9)
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "yard.glb").write_bytes(model(material, ground_material))
    (folder / "yard_colours.png").write_bytes(material.texture)


if __name__ == "__main__":
    # Ctrl-C ends the generator, and its workers, without a traceback, as it ends the rest of ./run.
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=Path)
    generate(parser.parse_args().folder)
