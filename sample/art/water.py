#!/usr/bin/env python3
"""Writes the sample's water grid: a flat mesh whose vertex (row, column) lies at index column + row * (COLUMNS + 1),
at x = column * CELL and z = row * CELL, as the water volume reads it. Waves move it up and down at run time."""

import argparse
import signal
from pathlib import Path

from artkit import gltf
from artkit.gltf import Material, Node
from artkit.mesh import Mesh, Vertex
from artkit.vectors import Vec

ROWS = 24
COLUMNS = 24
CELL = 0.5  # Metres.


def grid(rows=ROWS, columns=COLUMNS, cell=CELL):
    vertices = [Vertex(Vec(column * cell, 0.0, row * cell), uv=(column / columns, row / rows))
                for row in range(rows + 1) for column in range(columns + 1)]
    triangles = []
    for row in range(rows):
        for column in range(columns):
            a = column + row * (columns + 1)
            c = a + columns + 1
            # Clockwise seen from above: A, C, B and B, C, D.
            triangles += [(a, c, a + 1), (a + 1, c, c + 1)]
    return Mesh(vertices, triangles)


def generate(folder):
    folder.mkdir(parents=True, exist_ok=True)
    water = Material("pool_water", colour=(0.1, 0.35, 0.5, 1.0), roughness=0.2)
    (folder / "Pool.glb").write_bytes(gltf.encode([Node("Pool", mesh=grid(), material=water)]))


if __name__ == "__main__":
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=Path)
    generate(parser.parse_args().folder)
