#!/usr/bin/env python3
"""Writes the title picture of one release: the backdrop of the login screen, in six layers from the sky to the trees
in front. Each release is painted in its own light, taken from its name, so that an update brings a new picture.

The layers are 2:1, and all but the sky are clear where they show nothing.
"""

import argparse
import json
import math
import multiprocessing
import random
import signal
import zlib
from pathlib import Path

from artkit import png
from artkit.vectors import clamp, lerp

WIDTH, HEIGHT = 1024, 512

# Sky at the top, sky at the horizon, sun, far hills, near hills, stone, foreground.
LIGHTS = [
    {"zenith": "#6f8fc7", "horizon": "#f2c6a0", "sun": "#fff0c8", "far": "#8e9cb8", "near": "#5f7f4a",
     "stone": "#c9b99a", "front": "#243a22"},
    {"zenith": "#3f76c8", "horizon": "#cfe3f0", "sun": "#fffbe8", "far": "#7f9fb5", "near": "#4f8a3a",
     "stone": "#d8cdb8", "front": "#1f3f1c"},
    {"zenith": "#2c3a6e", "horizon": "#f0a060", "sun": "#ffd890", "far": "#7a6a8a", "near": "#4a5a34",
     "stone": "#b8906a", "front": "#1a2416"},
]


# A grain of a level or so, which hides the steps of eight-bit gradients.
GRAIN = random.Random(5)


def byte(channel, grain):
    return min(max(round(channel * 255 + grain), 0), 255)


def light_of(release):
    return {name: png.rgb(colour) for name, colour in LIGHTS[zlib.crc32(release.encode()) % len(LIGHTS)].items()}


def mix(a, b, t):
    return tuple(lerp(x, y, t) for x, y in zip(a, b))


def outline(seed, base, waves):
    """The height of a layer's edge in each column, in rows from the top: `base` plus a sum of (size, wavelength)."""
    rng = random.Random(seed)
    phases = [rng.uniform(0, math.tau) for _ in waves]
    return [HEIGHT * (base + sum(size * math.sin(x / wavelength + phase) for (size, wavelength), phase
                                 in zip(waves, phases))) for x in range(WIDTH)]


def encode(rows):
    return png.encode_rows(WIDTH, len(rows), 4, rows)


def silhouette(edge, colour_at, ground=None):
    """A layer that is solid below `edge`, coloured by `colour_at(column, row, depth)`, the depth in rows below the
    edge, or below `ground` where given; the edge is smoothed over one texel."""
    ground = ground or edge
    rows = []
    clear = bytes(4 * WIDTH)
    for y in range(HEIGHT):
        row = bytearray(clear)
        for x, top in enumerate(edge):
            cover = clamp(y + 0.5 - top)
            if cover > 0:
                r, g, b = colour_at(x, y, y - ground[x])
                grain = GRAIN.uniform(-1.5, 1.5)
                row[4 * x:4 * x + 4] = bytes((byte(r, grain), byte(g, grain), byte(b, grain), round(cover * 255)))
        rows.append(row)
    return rows


def sky(light):
    horizon = 0.62 * HEIGHT
    sun_x, sun_y, glow = 0.7 * WIDTH, 0.5 * HEIGHT, 0.09 * HEIGHT
    rng = random.Random(7)
    clouds = []
    for _ in range(5):
        middle, thickness, phase = rng.uniform(0.1, 0.45) * HEIGHT, rng.uniform(8, 18), rng.uniform(0, math.tau)
        # Broad puffs, streaked by a finer wave that leans with the height.
        broad = [0.6 * math.sin(x / 61 + phase) + 0.4 * math.sin(x / 23 + 3 * phase) for x in range(WIDTH)]
        fine = [0.25 * math.sin(x / 9 + 2 * phase) for x in range(WIDTH)]
        clouds.append((middle, thickness, broad, fine))
    hr, hg, hb = light["horizon"]
    rows = []
    for y in range(HEIGHT):
        base = mix(light["zenith"], light["horizon"], clamp(y / horizon) ** 1.6)
        bands = [(0.45 * math.exp(-((y - middle) / thickness) ** 2), broad, fine) for middle, thickness, broad, fine
                 in clouds]
        bands = [band for band in bands if band[0] > 0.01]
        row = bytearray()
        for x in range(WIDTH):
            r, g, b = base
            for weight, broad, fine in bands:
                t = weight * clamp(broad[x] + fine[(x + 2 * y) % WIDTH])
                r, g, b = r + (hr - r) * t, g + (hg - g) * t, b + (hb - b) * t
            if abs(x - sun_x) < 6 * glow:
                distance = math.hypot(x - sun_x, y - sun_y)
                r, g, b = mix((r, g, b), light["sun"], clamp(math.exp(-distance / glow) + (distance < glow * 0.35)))
            grain = GRAIN.uniform(-1.5, 1.5)
            row += bytes((byte(r, grain), byte(g, grain), byte(b, grain), 255))
        rows.append(bytes(row))
    return encode(rows)


def far_hills(light):
    edge = outline(1, 0.56, [(0.035, 90), (0.02, 31), (0.006, 9)])
    return encode(silhouette(edge, lambda x, y, depth: mix(light["far"], light["horizon"], 0.35 * math.exp(-depth / 40))))


NEAR = (2, 0.7, [(0.05, 140), (0.018, 47), (0.004, 11)])


def near_hills(light):
    return encode(silhouette(outline(*NEAR), lambda x, y, depth: mix(
        mix(light["near"], light["horizon"], 0.25 * math.exp(-depth / 25)), (0, 0, 0), clamp(depth / 600))))


def ruins(light):
    """A broken ring of columns on the near rise, like the yard's own, with a lintel over the first two."""
    ground = outline(*NEAR)
    rows = [bytearray(4 * WIDTH) for _ in range(HEIGHT)]
    stone = mix(light["stone"], light["horizon"], 0.2)
    shade = mix(stone, (0, 0, 0), 0.25)
    tops = []
    for centre, tall in ((0.3, 0.11), (0.345, 0.1), (0.39, 0.06), (0.44, 0.12), (0.485, 0.035)):
        left = int(centre * WIDTH)
        top = min(ground[left:left + 12]) - tall * HEIGHT
        tops.append(top)
        for x in range(left, left + 12):
            for y in range(int(top), min(int(ground[x]) + 2, HEIGHT)):
                blend_pixel(rows[y], x, shade if x >= left + 8 else stone, clamp(y + 1 - top) * clamp(ground[x] + 0.5 - y))
    lintel = min(tops[:2]) - 9
    for x in range(int(0.3 * WIDTH) - 6, int(0.345 * WIDTH) + 18):
        for y in range(int(lintel), int(lintel) + 9):
            blend_pixel(rows[y], x, stone if y < lintel + 6 else shade, clamp(y + 1 - lintel))
    return encode(rows)


def stamp_disc(rows, cx, cy, radius, colour):
    """Paints an opaque disc over the rows, smoothed over one texel at its rim."""
    for y in range(max(int(cy - radius - 1), 0), min(int(cy + radius + 2), HEIGHT)):
        for x in range(max(int(cx - radius - 1), 0), min(int(cx + radius + 2), WIDTH)):
            cover = clamp(radius + 0.5 - math.hypot(x - cx, y - cy))
            if cover > 0:
                blend_pixel(rows[y], x, colour, cover)


def blend_pixel(row, x, colour, cover):
    old = row[4 * x:4 * x + 4]
    alpha = old[3] / 255
    out = alpha + cover * (1 - alpha)
    for channel in range(3):
        row[4 * x + channel] = round(lerp(old[channel] * alpha / 255, colour[channel], cover) / max(out, 1e-6) * 255
                                     if out > 0 else 0) if cover < 1 else round(colour[channel] * 255)
    row[4 * x + 3] = round(out * 255)


def grass(light):
    edge = outline(4, 0.88, [(0.02, 60), (0.006, 7), (0.004, 3)])
    return encode(silhouette(edge, lambda x, y, depth: mix(light["front"], light["near"], 0.3 * math.exp(-depth / 12))))


def trees(light):
    """Trees frame both sides: a crown of round clumps on a leaning trunk."""
    rows = [bytearray(4 * WIDTH) for _ in range(HEIGHT)]
    rng = random.Random(3)
    for centre, size, tall in ((0.06, 0.2, 0.72), (0.2, 0.1, 0.42), (0.94, 0.17, 0.66)):
        foot, crown = centre * WIDTH, (1 - tall) * HEIGHT
        radius = size * HEIGHT
        bark = mix(light["front"], (0, 0, 0), 0.3)
        for y in range(int(crown), HEIGHT):
            half = 0.09 * radius + 0.12 * radius * ((y - crown) / (HEIGHT - crown)) ** 2
            middle = foot + 0.15 * radius * math.sin((y - crown) / 60)
            for x in range(max(int(middle - half - 1), 0), min(int(middle + half + 2), WIDTH)):
                cover = clamp(half + 0.5 - abs(x - middle))
                if cover > 0:
                    blend_pixel(rows[y], x, bark, cover)
        for clump in range(12):
            leaves = mix(light["front"], light["near"], 0.04 + 0.02 * clump)
            stamp_disc(rows, foot + rng.uniform(-1, 1) * radius, crown + rng.uniform(-0.6, 0.5) * radius,
                       radius * rng.uniform(0.35, 0.6), leaves)
    return encode(rows)


# From the back to the front.
LAYERS = {"sky": sky, "far": far_hills, "near": near_hills, "ruins": ruins, "grass": grass, "trees": trees}


def paint_layer(name, release):
    return LAYERS[name](light_of(release))


def generate(release, folder):
    folder.mkdir(parents=True, exist_ok=True)
    with multiprocessing.Pool(len(LAYERS)) as pool:
        pictures = pool.starmap(paint_layer, ((name, release) for name in LAYERS))
    options = {".png": {"sprite": True, "mipmaps": False, "wrapMode": "Clamp"}}
    (folder / "folder.options").write_text(json.dumps(options) + "\n")
    # The front layer last, as ./run takes a folder with it for a finished one.
    for name, picture in zip(LAYERS, pictures):
        (folder / f"{name}.png").write_bytes(picture)


if __name__ == "__main__":
    # Ctrl-C ends the generator, and its workers, without a traceback, as it ends the rest of ./run.
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("release")
    parser.add_argument("folder", type=Path)
    arguments = parser.parse_args()
    generate(arguments.release, arguments.folder)
