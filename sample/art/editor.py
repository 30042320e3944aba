#!/usr/bin/env python3
"""Writes the face editor's hair styles and makeup textures into a folder.

Each hair style is a model whose child 0 is a skinned mesh and child 1 the root of its bones, placed as the head bone
holds it: the editor hangs the bone root under the head bone and the mesh follows. The mesh's texture coordinate v runs
from the tips (0) to the crown (1), along which the hair shader blends the style's three colours.

The makeup textures are white layers, as the head kit's own, whose alpha is where they lie; their sizes place them on
the face map as the face shader reads them. They go to makeup/<field>/<item>/<name>.png.
"""

import argparse
import math
import signal
from pathlib import Path

from artkit import gltf, png
from artkit.files import write_all
from artkit.gltf import Material, Node
from artkit.mesh import box, ellipsoid, join, tube
from artkit.vectors import Vec
from hero import facekit, skeleton

# The head's middle and size as the head bone holds them.
_CENTRE = facekit.CENTRE - skeleton.place(facekit.HEAD)
_RADII = Vec(0.142, 0.158, 0.142)
_ROOT, _SWAY = "HairRoot", "Hair_1"
_SWAY_PLACE = Vec(0, _CENTRE.y - 0.02, _CENTRE.z - 0.15)


def _cap(lowest, grow=1.1):
    """The crown's cover, from the top down to `lowest` degrees from it, a little outside the head."""
    steps = 10
    sections = []
    for step in range(steps + 1):
        angle = math.radians(lowest * (steps - step) / steps)
        centre = (_CENTRE.x, _CENTRE.y + _RADII.y * grow * math.cos(angle), _CENTRE.z - 0.01)
        sections.append((centre, _RADII.x * grow * math.sin(angle), _RADII.z * grow * math.sin(angle)))
    return tube(sections, sides=20)


def _rooted(mesh, bone):
    return mesh.skinned(lambda position: {bone: 1.0})


def _styles():
    """Four styles: short, long at the back, a bun, and locks at the sides. What hangs is on the swaying bone."""
    back = box(_SWAY_PLACE + Vec(0, -0.14, -0.01), Vec(0.24, 0.3, 0.03))
    bun = ellipsoid(_CENTRE + Vec(0, 0.17, -0.09), (0.07, 0.06, 0.07))
    sides = join(*(box(_CENTRE + Vec(sign * 0.15, -0.06, -0.01), Vec(0.03, 0.22, 0.12)) for sign in (-1, 1)))
    return {
        "HairShort": _rooted(_cap(62), _ROOT),
        "HairLong": join(_rooted(_cap(70), _ROOT), _rooted(back, _SWAY)),
        "HairBun": join(_rooted(_cap(58), _ROOT), _rooted(bun, _ROOT)),
        "HairSide": join(_rooted(_cap(64), _ROOT), _rooted(sides, _SWAY)),
    }


def _with_height_uv(mesh):
    """v from the lowest point (0) to the crown (1), so that the colours run from the tips to the roots."""
    low = min(v.position.y for v in mesh.vertices)
    high = max(v.position.y for v in mesh.vertices)
    return mesh.changed(lambda v: v._replace(uv=(v.uv[0], (v.position.y - low) / (high - low))))


def hair(mesh):
    material = Material("hair")
    bones = Node(_ROOT, children=[Node(_SWAY, _SWAY_PLACE)])
    return gltf.encode([Node("Mesh", mesh=_with_height_uv(mesh), material=material), bones])


def _brow(width):
    """A bar across a brow's own map, thinning to its ends."""

    def shade(u, v):
        across = abs(u - 0.5) * 2
        alpha = 1.0 if abs(v - 0.5) < width * (1 - 0.6 * across) and across < 0.95 else 0.0
        return (1.0, 1.0, 1.0, alpha)

    return png.encode(64, 16, shade)


def _ring(inner, outer):
    def shade(u, v):
        distance = math.hypot(u - 0.5, v - 0.5) * 2
        return (1.0, 1.0, 1.0, 1.0 if inner <= distance <= outer else 0.0)

    return png.encode(32, 32, shade)


def _dot(size=64):
    def shade(u, v):
        return (1.0, 1.0, 1.0, 1.0 if math.hypot(u - 0.5, v - 0.5) < 0.4 else 0.0)

    return png.encode(size, size, shade)


def makeup():
    white = (1.0, 1.0, 1.0)
    sides = facekit._SIDES
    eyes = [(facekit._side(facekit.EYE, sign), 10, 0.6, 1.6) for _, sign in sides]
    wings = [(facekit._side((facekit.EYE[0] + 6, facekit.EYE[1] + 2), sign), 9, 0.5, 1.8) for _, sign in sides]
    lids = [((facekit.EYE[0] * sign, facekit.EYE[1] + 3), 9, 0.7, 1.2) for _, sign in sides]
    high_lids = [((facekit.EYE[0] * sign, facekit.EYE[1] + 6), 12, 0.6, 1.0) for _, sign in sides]
    cheeks = [(facekit._side(facekit.CHEEK, sign), 11, 1, 1) for _, sign in sides]
    high_cheeks = [(facekit._side((facekit.CHEEK[0] - 4, facekit.CHEEK[1] + 6), sign), 8, 1.2, 0.8) for _, sign in sides]
    lips = [(facekit.LIP, 8, 0.55, 1.4)]
    thin_lips = [(facekit.LIP, 7, 0.5, 2.2)]
    layer = facekit._layer
    return {
        "EyeMakeup/Eyebrow/brow_arch.png": _brow(0.3),
        "EyeMakeup/Eyebrow/brow_thin.png": _brow(0.15),
        "EyeMakeup/Eyelash/lash_short.png": _brow(0.1),
        "EyeMakeup/Eyelash/lash_long.png": _brow(0.25),
        "EyeMakeup/Eyeliner/liner_soft.png": layer(512, 128, 0.25, 0.5, eyes, white, 1.5),
        "EyeMakeup/Eyeliner/liner_wing.png": layer(512, 128, 0.25, 0.5, eyes + wings, white, 1.8),
        "EyeMakeup/Eyeshadow/shadow_lid.png": layer(512, 128, 0.25, 0.5, lids, white),
        "EyeMakeup/Eyeshadow/shadow_high.png": layer(512, 128, 0.25, 0.5, high_lids, white),
        "EyeMakeup/Iris/iris_ring.png": _ring(0.5, 0.9),
        "EyeMakeup/Iris/iris_full.png": _ring(0.0, 0.9),
        "FaceMakeup/Blush/blush_round.png": layer(512, 256, 0.25, 0.5, cheeks, white),
        "FaceMakeup/Blush/blush_high.png": layer(512, 256, 0.25, 0.5, high_cheeks, white),
        "FaceMakeup/Applique/star.png": facekit.applique(),
        "FaceMakeup/Applique/dot.png": _dot(),
        "LipMakeup/lipStyle/lip_full.png": layer(256, 128, 0.375, 0.375, lips, white, 1.4),
        "LipMakeup/lipStyle/lip_thin.png": layer(256, 128, 0.375, 0.375, thin_lips, white, 1.4),
    }


def generate(folder):
    files = {f"hair/{name}.glb": hair(mesh) for name, mesh in _styles().items()}
    files.update({f"makeup/{path}": data for path, data in makeup().items()})
    write_all(folder, files)


if __name__ == "__main__":
    # Ctrl-C ends the generator without a traceback, as it ends the rest of ./run.
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=Path)
    generate(parser.parse_args().folder)
