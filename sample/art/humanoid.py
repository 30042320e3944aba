#!/usr/bin/env python3
"""Writes the rigged hero, his body without a head, his coat, his cape, the head kit that players shape, and their
textures into a folder."""

import argparse
import signal
from pathlib import Path

from artkit import gltf
from artkit.gltf import Material, Node
from artkit.mesh import join
from hero import body, clothes, colours, facekit, head, motions, skeleton


def hero_model(material):
    bones = skeleton.nodes()
    bones["Tweapon01"].children.append(Node("Sword", mesh=body.sword(), material=material))
    shapes = {name: head.face(**{setting: 1.0}) for name, setting in head.EXPRESSIONS.items()}
    skin = Node("Body", mesh=join(body.body(), head.head()), material=material)
    face = Node("Face", mesh=head.face(), material=material, blend_shapes=shapes)
    return gltf.encode([bones[skeleton.ROOT], skin, face], motions.clips())


def body_model(material):
    """The hero's body alone, on which the face editor's characters wear the head kit."""
    return gltf.encode([skeleton.nodes()[skeleton.ROOT], Node("Body", mesh=body.body(), material=material)])


def coat_model(material):
    return gltf.encode([skeleton.nodes()[skeleton.ROOT], Node("Coat", mesh=clothes.coat(), material=material)])


def cape_model(material):
    return gltf.encode([clothes.cape_bones(), Node("Cape", mesh=clothes.cape(), material=material)])


def head_kit_model(low):
    """The high head has the brows, eyes and lashes; the low one only the face, on the same skeleton."""
    columns, rows = (24, 14) if low else (56, 36)
    return gltf.encode(facekit.model(columns, rows, facekit.materials(), low=low))


def generate(folder):
    material = Material("hero", texture=colours.PALETTE.texture())
    files = {
        "hero.glb": hero_model(material),
        "hero_body.glb": body_model(material),
        "hero_coat.glb": coat_model(material),
        "hero_cape.glb": cape_model(material),
        "hero_colours.png": material.texture,
        "hero_areas.png": colours.PALETTE.mask(*colours.AREAS),
        "CCHead.glb": head_kit_model(low=False),
        "CCHeadLow.glb": head_kit_model(low=True),
        "face_skin.png": facekit.face_map(),
        "face_regions.png": facekit.region_map(),
        "face_regions.png.options": b'{"filterMode": "Point", "mipmaps": false, "linear": true}',
        **facekit.makeup(),
    }
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in files.items():
        (folder / name).write_bytes(data)


if __name__ == "__main__":
    # Ctrl-C ends the generator, and its workers, without a traceback, as it ends the rest of ./run.
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=Path)
    generate(parser.parse_args().folder)
