"""Textures of the effects show: a 2 by 2 atlas of red, green, blue and white tiles, shared by the batched effects,
and a strip of a red and a green half that scrolls; and the soft round glow that a lit lantern wears."""

import argparse
import json
import signal
from pathlib import Path

from artkit import png
from artkit.vectors import smoothstep

ATLAS = {(0, 0): (1, 0, 0), (1, 0): (0, 1, 0), (0, 1): (0, 0, 1), (1, 1): (1, 1, 1)}


def atlas(u, v):
    return ATLAS[(int(u * 2), int(v * 2))]


def stripes(u, v):
    return (1, 0, 0) if u < 0.5 else (0, 1, 0)


GLOW_TEXELS = 64


def glow(u, v):
    """White, its opacity falling from the middle to nothing at the rim, most of it near the middle."""
    distance = min(1.0, 2 * ((u - 0.5) ** 2 + (v - 0.5) ** 2) ** 0.5)
    return (1, 1, 1, (1 - smoothstep(0, 1, distance)) ** 2)


def generate(folder):
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "fx_atlas.png").write_bytes(png.encode(2, 2, atlas))
    (folder / "fx_stripes.png").write_bytes(png.encode(2, 1, stripes))
    options = {"sprite": False, "filterMode": "Point", "mipmaps": False}
    (folder / "folder.options").write_text(json.dumps({".png": options}) + "\n")
    # Seen at any size, so smooth and with its smaller copies.
    (folder / "fx_glow.png").write_bytes(png.encode(GLOW_TEXELS, GLOW_TEXELS, glow))
    glow_options = {"filterMode": "Bilinear", "mipmaps": True, "wrapMode": "Clamp"}
    (folder / "fx_glow.png.options").write_text(json.dumps(glow_options) + "\n")


if __name__ == "__main__":
    # Ctrl-C ends the generator without a traceback, as it ends the rest of ./run.
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=Path)
    generate(parser.parse_args().folder)
