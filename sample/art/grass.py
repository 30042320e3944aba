#!/usr/bin/env python3
"""Writes the grass painted over the yard and the fields around it, as the offline painting tool would leave it for the
grass renderer: about 200,000 blades, five to a tuft, stored by 100 m cell and 20 m sub-cell in batches of at most a
thousand tufts, each with its matrix, the terrain's normal and a colour. Also the tuft itself, whose texture
coordinate v runs from 0 at the roots to 1 at the tips, so that the shader bends the tips and not the roots; and the
denser reeds on the pond's shore, which bend away from their own target, an object that the yard's scripts keep at
the hero's feet."""

import argparse
import json
import math
import random
import signal
from pathlib import Path

from artkit import gltf
from artkit.gltf import Node
from artkit.mesh import Mesh, Vertex
from artkit.vectors import Vec
from yard import POND, SIZE, WATER_LEVEL, height

# The field before the player, who starts at the origin looking along +z.
FIELD_MIN = (-100.0, -20.0)
FIELD_MAX = (100.0, 80.0)
TUFT_SPACING = 0.7071  # Metres between tufts, jittered: two tufts a square metre.
BLADES_PER_TUFT = 5
CELL = 100.0
SUB_CELL = 20.0
BATCH = 1000
MAX_DISTANCE = 80.0  # The grass type's draw distance.
TYPE_HASH = 1

# The pond's shore: a ring of reeds from the water's edge outwards, on the pond's side of the yard only.
SHORE_INNER, SHORE_OUTER = 5.8, 10.5
SHORE_SPACING = 0.4
SHORE_EDGE_X = -6.5


def tuft():
    vertices, triangles = [], []
    for blade in range(BLADES_PER_TUFT):
        angle = blade * 2 * math.pi / BLADES_PER_TUFT + 0.4
        root = Vec(math.cos(angle) * 0.12, 0.0, math.sin(angle) * 0.12)
        side = Vec(-math.sin(angle) * 0.05, 0.0, math.cos(angle) * 0.05)
        tall = 0.55 + 0.15 * ((blade * 7) % 3) / 2
        lean = Vec(math.cos(angle) * 0.12, tall, math.sin(angle) * 0.12)
        first = len(vertices)
        vertices += [Vertex(root - side, uv=(0.0, 0.0)), Vertex(root + side, uv=(1.0, 0.0)),
                     Vertex(root + lean, uv=(0.5, 1.0))]
        triangles += [(first, first + 2, first + 1)]
    return Mesh(vertices, triangles)


def ground_height(x, z):
    half = SIZE / 2
    return height(x, z) if -half <= x <= half and -half <= z <= half else 0.0


def cell_of(value, size):
    return math.floor(value / size)


def matrix(x, y, z, turn, scale):
    c, s = math.cos(turn), math.sin(turn)
    # Rows of a y rotation, scaled, then moved: the engine's record order m00, m01, ... m33.
    return [round(v, 4) for v in (c * scale, 0, s * scale, x, 0, scale, 0, y, -s * scale, 0, c * scale, z, 0, 0, 0, 1)]


def bounds(points):
    low = [min(p[i] for p in points) for i in range(3)]
    high = [max(p[i] for p in points) for i in range(3)]
    high[1] += 0.8  # The tallest blade.
    return {"center": [(a + b) / 2 for a, b in zip(low, high)], "extents": [(b - a) / 2 for a, b in zip(low, high)]}


def cell_hash(x, y, z):
    value = (x * 179425889 + y * 373587157 + z * 79425917) & 0xFFFFFFFF
    return value - (1 << 32) if value >= 1 << 31 else value


def on_shore(x, z, y):
    return SHORE_INNER <= math.hypot(x - POND.x, z - POND.z) <= SHORE_OUTER and x <= SHORE_EDGE_X and y > WATER_LEVEL


def paint(field_min=FIELD_MIN, field_max=FIELD_MAX, spacing=TUFT_SPACING, keep=None, seed=29):
    rng = random.Random(seed)
    cells = {}
    steps_x = int((field_max[0] - field_min[0]) / spacing)
    steps_z = int((field_max[1] - field_min[1]) / spacing)
    for i in range(steps_x):
        for j in range(steps_z):
            x = field_min[0] + (i + rng.uniform(0.1, 0.9)) * spacing
            z = field_min[1] + (j + rng.uniform(0.1, 0.9)) * spacing
            y = ground_height(x, z)
            if keep and not keep(x, z, y):
                continue
            key = (cell_of(x, CELL), cell_of(y, CELL), cell_of(z, CELL))
            sub = (cell_of(x, SUB_CELL), cell_of(y, SUB_CELL), cell_of(z, SUB_CELL))
            shade = rng.uniform(0.75, 1.1)
            tufts = cells.setdefault(key, {}).setdefault(sub, [])
            tufts.append(((x, y, z), matrix(x, y, z, rng.uniform(0, 2 * math.pi), rng.uniform(0.8, 1.25)),
                          [round(0.6 * shade, 3), round(0.9 * shade, 3), round(0.45 * shade, 3), 1]))
    keys, values = [], []
    for key, subs in cells.items():
        roots = [root for tufts in subs.values() for root, _, _ in tufts]
        cell_bounds = bounds(roots)
        cell_min = [c - e for c, e in zip(cell_bounds["center"], cell_bounds["extents"])]
        subdivided = []
        for sub, tufts in subs.items():
            # Shuffled, so that the first share of a batch is spread over the whole sub-cell.
            rng.shuffle(tufts)
            sub_bounds = bounds([root for root, _, _ in tufts])
            local = [cell_of(c - m, SUB_CELL) for c, m in zip(sub_bounds["center"], cell_min)]
            batches = [{"m_Matrix": [m for _, m, _ in tufts[k:k + BATCH]],
                        "m_TerrainNormal": [[0, 1, 0, 0]] * len(tufts[k:k + BATCH]),
                        "m_RandomColor": [c for _, _, c in tufts[k:k + BATCH]]} for k in range(0, len(tufts), BATCH)]
            subdivided.append({"m_LocalPositionHash": cell_hash(*local), "m_Data": {
                "m_Bounds": sub_bounds, "m_Position": list(sub),
                "m_Types": [{"m_FoliageTypeHash": TYPE_HASH, "m_Batches": batches}]}})
        keys.append(cell_hash(*key))
        values.append({"m_Bounds": cell_bounds, "m_Position": list(key), "m_FoliageDataSubdivided": subdivided})
    return keys, values


def field(keys, values, name="GrassField", bender=False):
    grass_type = {"m_Hash": TYPE_HASH, "m_IsGrassType": True, "m_RenderType": "INSTANCED",
                  "m_RuntimeData": {"m_LODDataGrass": {"m_Material": "Lighting/Grass.mat",
                                                       "m_Mesh": "Art/grass/Tuft.glb#Tuft"}},
                  "m_RenderInfo": {"m_MaxDistance": MAX_DISTANCE}}
    settings = {"m_GrassDensity": 1, "m_FoliageTypes": [grass_type], "m_CollisionRange": 1.2, "m_FallStrength": 0.6,
                "m_FoliageData": {"m_GrassWavingSpeed": 0.5, "m_GrassWavingAmount": 0.3, "m_GrassWavingStrength": 0.5,
                                  "m_TerrainDetailObjectViewDistance": 100, "Keys": keys, "Values": values}}
    if bender:
        settings["m_CollisionTarget"] = "@Bender"
        return {"name": name, "components": {"FoliageRenderer": {"m_Settings": settings}},
                "children": [{"name": "Bender"}]}
    return {"name": name, "components": {
        "FoliageRenderer": {"m_Settings": settings},
        "Animation": {"clip": "Lighting/GrassHalf.anim", "playAutomatically": False}}}


def generate(folder):
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "Tuft.glb").write_bytes(gltf.encode([Node("Tuft", mesh=tuft())]))
    keys, values = paint()
    write(folder / "GrassField.prefab", json.dumps(field(keys, values), separators=(",", ":")))
    around = (POND.x - SHORE_OUTER, POND.z - SHORE_OUTER)
    keys, values = paint(around, (SHORE_EDGE_X, POND.z + SHORE_OUTER), SHORE_SPACING, on_shore, seed=31)
    write(folder / "PondGrass.prefab", json.dumps(field(keys, values, "PondGrass", True), separators=(",", ":")))


def write(path, text):
    if not path.exists() or path.read_text() != text:
        path.write_text(text)


if __name__ == "__main__":
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=Path)
    generate(parser.parse_args().folder)
