#!/usr/bin/env python3
"""Writes the town, the sample's streamed map: a 3 x 3 grid of chunk scenes, each with its coarse terrain and proxy, a
streamed settings asset of 2,025 houses whose roofs go with distance, a guard whose levels load from templates, and a
beacon effect whose parts go with distance and effect quality, a mask that darkens all but the guard, an
awning that hides from a near camera, a fountain that plays only in view, and two lanterns that the visible set
shows from their own tiles.

The town lies 300 m along +z from the yard, so that the yard's own content stays out of its pictures. Its streets are
of paving stone, a shade lighter or warmer in each chunk, and its houses of plaster, whitewash, stone and timber under
tiled or slate roofs. Each level of the guard has a colour of its own, so that a picture tells them apart.
"""

import argparse
import json
from pathlib import Path

from artkit import png

CENTRE = (0.0, 300.0)
SECTOR = 40.0
HOUSE_GRID = 45
HOUSE_SPACING = 5.0

# The paving of each chunk's streets, by row and column: one stone, a little lighter, darker or warmer from chunk to
# chunk, as streets laid at different times are.
CHUNK_COLOURS = [
    [(0.56, 0.53, 0.48), (0.60, 0.55, 0.47), (0.53, 0.52, 0.49)],
    [(0.58, 0.52, 0.45), (0.62, 0.58, 0.51), (0.55, 0.53, 0.50)],
    [(0.51, 0.48, 0.43), (0.60, 0.56, 0.48), (0.57, 0.54, 0.50)],
]
# The coarse ground that stands for an unloaded chunk, unlit, and the stone of the blocks in its place.
COARSE = (0.44, 0.41, 0.36)
PROXY = (0.55, 0.52, 0.47)
# The houses: walls and roof of each kind.
HOUSE_KINDS = {
    "TownHouse": ((0.86, 0.80, 0.68), (0.66, 0.30, 0.20)),  # Cream plaster under terracotta tiles.
    "TownHouseLime": ((0.90, 0.88, 0.82), (0.32, 0.34, 0.38)),  # Whitewash under slate.
    "TownHouseStone": ((0.62, 0.60, 0.55), (0.55, 0.32, 0.22)),  # Grey stone under brown tiles.
    "TownHouseTimber": ((0.56, 0.42, 0.28), (0.36, 0.30, 0.26)),  # Timber under dark shingles.
    "TownHouseOchre": ((0.80, 0.66, 0.42), (0.62, 0.26, 0.18)),  # Ochre plaster under red tiles.
}
GUARD_LEVELS = {"lod0": (1, 0, 0), "lod1": (1, 1, 0), "lod2": (0, 0, 1), "lods": (0, 1, 0)}


def write(path, value):
    path.parent.mkdir(parents=True, exist_ok=True)
    text = json.dumps(value, indent=1)
    if not path.exists() or path.read_text() != text:
        path.write_text(text)


def material(out, name, colour, lit=True, picture=None):
    shader = "Shaders/scene/Lit.shader" if lit else "Shaders/scene/Unlit.shader"
    value = {"shader": shader, "colors": {"_Color": [*colour, 1]}}
    if picture:
        value["textures"] = {"_MainTex": picture}
    write(out / f"{name}.mat", value)
    return f"./{name}.mat"


# The houses' walls are of blocks in courses and their roofs of rows of tiles, in pictures of this size that their
# colours tint.
HOUSE_PICTURE = 256


def shade_bytes(value):
    return bytes((round(255 * value),) * 3)


def courses(out, name, rows, columns, joint, bevel):
    """A picture of `rows` courses of `columns` blocks, each course set half a block over from the one below. Joints
    are `joint` of a block wide and darker; a block is lighter at its top by `bevel`, as tiles that overlap are."""
    size = HOUSE_PICTURE
    block_w, block_h = size // columns, size // rows
    picture_rows = []
    for y in range(size):
        course, within = divmod(y, block_h)
        if within < max(1, round(joint * block_h)):
            picture_rows.append(shade_bytes(0.62) * size)
            continue
        lift = 0.88 + bevel * within / block_h
        offset = (block_w // 2) * (course % 2)
        row = bytearray()
        for x in range(size):
            column, across = divmod(x + offset, block_w)
            # Each block a shade of its own, so that a wall does not read as a grid.
            tone = lift - 0.06 * (((column * 7 + course * 13) % 5) / 4)
            row += shade_bytes(0.62 if across < max(1, round(joint * block_w)) else min(tone, 1))
        picture_rows.append(bytes(row))
    data = png.encode_rows(size, size, 3, picture_rows)
    path = out / f"{name}.png"
    if not path.exists() or path.read_bytes() != data:
        path.write_bytes(data)
    return f"./{name}.png"


def box(name, position, scale, mat, layer=None):
    node = {"name": name, "position": list(position), "scale": list(scale),
            "components": {"MeshFilter": {"sharedMesh": "builtin:Cube"}, "MeshRenderer": {"sharedMaterials": [mat]}}}
    if layer:
        node["layer"] = layer
    return node


def plane(name, position, size, mat):
    return {"name": name, "position": list(position), "scale": [size / 10, 1, size / 10],
            "components": {"MeshFilter": {"sharedMesh": "builtin:Plane"}, "MeshRenderer": {"sharedMaterials": [mat]}}}


def sector_centre(row, column):
    return (CENTRE[0] + (column - 1) * SECTOR, CENTRE[1] + (row - 1) * SECTOR)


def chunks(out):
    coarse = material(out, "TownCoarse", COARSE, lit=False)
    proxy = material(out, "TownProxy", PROXY, lit=False)
    sectors = []
    for row in range(3):
        for column in range(3):
            name = f"Chunk_{row}_{column}"
            x, z = sector_centre(row, column)
            ground = material(out, f"{name}_Ground", CHUNK_COLOURS[row][column])
            tower = material(out, f"{name}_Tower", tuple(c * 0.8 for c in CHUNK_COLOURS[row][column]))
            write(out / f"{name}.scene", {"objects": [{
                "name": f"{name}_Root", "position": [x, 0, z], "components": {"ZONAR_LightmapTempFix": {}},
                "children": [plane("Ground", (0, 0.03, 0), SECTOR, ground),
                             box("Tower", (SECTOR / 4, 4, SECTOR / 4), (3, 8, 3), tower)]}]})
            sectors.append({
                "name": f"Sector_{row}_{column}", "position": [x, 0, z],
                "components": {
                    "Sector": {"BoundsSize": [SECTOR, 20, SECTOR], "Frozen": True},
                    "ZONAR_Chunk": {"ScenePath": name, "NodeName": f"{name}_Root", "ProxyMesh": "builtin:Cube",
                                    "ProxyMaterials": [proxy], "LodTerrain": f"@Sector_{row}_{column}/LodTerrain"}},
                "children": [plane("LodTerrain", (0, 0.02, 0), SECTOR, coarse)]})
    return sectors


# The town has no lightmaps; its houses' records still carry lightmap values, the body's and the roof's, which the
# streamer gives their renderers. No baked map has this index, so the pictures do not change.
HOUSE_LIGHTMAP = 9


def house_light(scale, x, z):
    return {"lightIndex": HOUSE_LIGHTMAP, "lightOffsetX": scale, "lightOffsetY": scale, "lightOffsetZ": x,
            "lightOffsetW": z}


def houses(out):
    blocks = courses(out, "TownWallBlocks", 16, 8, 0.08, 0.04)
    tiling = courses(out, "TownRoofTiles", 12, 16, 0.1, 0.12)
    for kind, (wall, tiles) in HOUSE_KINDS.items():
        walls = material(out, f"{kind}_Wall", wall, picture=blocks)
        roof = material(out, f"{kind}_Roof", tiles, picture=tiling)
        write(out / f"{kind}.prefab", {
            "components": {"Morwen.LOD.MWLODGroup": {
                "lodType": "Scene_Small", "LOD0Renderers": ["@Body", "@Roof"], "LOD1Renderers": ["@Body"],
                "LOD2Renderers": ["@Body"]}},
            "children": [box("Body", (0, 1, 0), (2, 2, 2), walls), box("Roof", (0, 2.3, 0), (2.4, 0.6, 2.4), roof)]})
    kinds = list(HOUSE_KINDS)
    nodes = []
    half = (HOUSE_GRID - 1) / 2
    for i in range(HOUSE_GRID):
        for j in range(HOUSE_GRID):
            x = CENTRE[0] + (i - half) * HOUSE_SPACING + HOUSE_SPACING / 2
            z = CENTRE[1] + (j - half) * HOUSE_SPACING + HOUSE_SPACING / 2
            # Neighbours along a street are seldom of one kind.
            kind = kinds[(i * 3 + j * 7 + (i * j) % 3) % len(kinds)]
            nodes.append({"path": "TownArts/Houses", "name": kind, "Center": [x, 1.5, z], "Radius": 1.8,
                          "trans": [{"pX": x, "pY": 0, "pZ": z, "rX": 0, "rY": 0, "rZ": 0,
                                     "sX": 1, "sY": 1, "sZ": 1, "bShow": True}],
                          "lights": [house_light(1, x, z), house_light(0.5, x, z)]})
    extent = half * HOUSE_SPACING + HOUSE_SPACING
    write(out / "Town_conf.asset", {
        "class": "SceneObject", "minX": round(CENTRE[0] - extent), "maxX": round(CENTRE[0] + extent),
        "minZ": round(CENTRE[1] - extent), "maxZ": round(CENTRE[1] + extent), "AllObjectArray": nodes})


def guard(out):
    for level, colour in GUARD_LEVELS.items():
        mat = material(out, f"Guard_{level}", colour, lit=False)
        write(out / f"TownGuard_{level}.prefab", {"children": [box("Body", (0, 1, 0), (0.8, 2, 0.8), mat)]})
    return {"name": "TownGuard", "position": [CENTRE[0], 0, CENTRE[1] + 40], "components": {
        "Morwen.LOD.MWLODGroup": {"lodType": "NPC", "LOD0sToLoad": ["TownGuard_lod0"],
                                  "LOD1sToLoad": ["TownGuard_lod1"], "LOD2sToLoad": ["TownGuard_lod2"],
                                  "LODSsToLoad": ["TownGuard_lods"]}}}


def beacon(out):
    """An effect of three cumulative sets: a blue post always, a yellow lamp up to the middle level, and sparks of 100
    particles at the best level alone."""
    post = material(out, "BeaconPost", (0.1, 0.2, 1), lit=False)
    lamp = material(out, "BeaconLamp", (1, 0.9, 0.1), lit=False)
    write(out / "BeaconSpark.mat", {"shader": "Shaders/scene/Particle.shader", "colors": {"_Color": [1, 0.2, 0.8, 1]}})
    sparks = {"name": "Sparks", "position": [0, 3.2, 0], "components": {
        "ParticleSystem": {"settings": {"duration": 1, "loop": True, "rateOverTime": 200, "maxParticles": 100,
                                        "startLifetime": [1, 1], "startSpeed": [1.5, 1.5], "startSize": [0.3, 0.3]}},
        "ParticleSystemRenderer": {"sharedMaterials": ["./BeaconSpark.mat"]}}}
    return {"name": "TownBeacon", "position": [CENTRE[0] + 4, 0, CENTRE[1] + 30], "components": {
        "Halvar.LOD.FXLODGroup": {"_LOD0Renderers": ["@TownBeacon/Sparks"], "_LOD1Renderers": ["@TownBeacon/Lamp"],
                                  "_LOD2Renderers": ["@TownBeacon/Post"]}},
        "children": [box("Post", (0, 1, 0), (0.4, 2, 0.4), post), box("Lamp", (0, 2.4, 0), (0.9, 0.8, 0.9), lamp),
                     sparks]}


def mask(out):
    """The scene mask, off until it darkens the town; it keeps the guard drawn on top."""
    write(out / "TownMask.mat", {"shader": "Shaders/scene/SceneMask.shader"})
    return {"name": "TownMask", "components": {
        "MeshFilter": {"sharedMesh": "builtin:Quad"},
        "MeshRenderer": {"enabled": False, "sharedMaterials": ["./TownMask.mat"]},
        "SceneMask": {"maskColor": [0, 0, 0, 0.85], "whitelist": ["@TownGuard"]}}}


def culled(out):
    """An awning that hides when the camera comes within 12 m, and a fountain whose spray plays only while in view."""
    awning = material(out, "TownAwning", (0.28, 0.48, 0.30))
    write(out / "FountainSpray.mat", {"shader": "Shaders/scene/Particle.shader", "colors": {"_Color": [0.3, 0.8, 1, 1]}})
    return [
        {"name": "TownAwning", "position": [CENTRE[0] - 1.5, 0, CENTRE[1] + 24],
         "components": {"CameraCulling": {"Interval": 3, "Distance": 12}},
         "children": [box("Canopy", (0, 3.5, 0), (2, 0.2, 2), awning)]},
        {"name": "TownFountain", "position": [CENTRE[0] + 0.8, 0, CENTRE[1] + 20],
         "components": {
             "ParticleSystem": {"settings": {"duration": 1, "loop": True, "rateOverTime": 30, "startLifetime": [1, 1],
                                             "startSpeed": [3, 3], "startSize": [0.25, 0.25]}},
             "ParticleSystemRenderer": {"sharedMaterials": ["./FountainSpray.mat"]},
             "ParticleSystemCullingGroup": {"m_particleSystem": "@TownFountain", "m_offset": [0, 1, 0],
                                            "m_radius": 2}}}]


def lanterns(out):
    """Two lanterns that the visible set shows from one tile each (the tiles are the packaged "TileGroup"): the first
    from the town's entrance, the second from its north."""
    glow = material(out, "TownLanternGlow", (1, 0.6, 0.1), lit=False)
    children = []
    for name, tile, z in (("TownLantern_Entrance", 2, 316), ("TownLantern_North", 4, 400)):
        light = box("Light", (0, 3, 0), (0.6, 0.6, 0.6), glow)
        children.append({"name": name, "position": [CENTRE[0] - 0.8, 0, z], "components": {
            "PoteniallyVisibleSetItem": {"ownerTileIdList": [tile]},
            "Halvar.LOD.HVLODGroup": {"enabled": False, "_LOD0Renderers": [f"@TownLanterns/{name}/Light"]},
            "HLod": {}}, "children": [light]})
    return {"name": "TownLanterns", "components": {"HLodManager": {}}, "children": children}


def texture(out, name, colour, linear=False):
    data = png.encode(16, 16, lambda u, v: colour)
    path = out / f"{name}.png"
    if not path.exists() or path.read_bytes() != data:
        path.write_bytes(data)
    if linear:
        write(out / f"{name}.png.options", {"linear": True})
    return f"./{name}.png"


def tailor(out):
    """A player of two parts, a coat and a face, each with its own textures, that scripts bake into one model."""
    flat = texture(out, "tailor_flat_n", (0.5, 0.5, 1), linear=True)
    pbr = texture(out, "tailor_pbr", (1, 0.8, 0), linear=True)
    coat = {"shader": "Shaders/scene/Lit.shader",
            "textures": {"_MainTex": texture(out, "tailor_coat", (0.15, 0.35, 0.85)), "_BumpMap": flat,
                         "_PBRMap": pbr}}
    skin = texture(out, "tailor_skin", (0.95, 0.75, 0.6))
    face = {"shader": "Shaders/scene/Lit.shader", "textures": {"_MainTex": skin, "_Diffuse": skin, "_NormalMap": flat}}
    write(out / "TailorCoat.mat", coat)
    write(out / "TailorFace.mat", face)
    # Each part has one renderer for all three levels, so its own group stays off and leaves it shown.
    def part(name):
        own = [f"@{name}"]
        return {"Halvar.LOD.HVLODGroup": {"enabled": False, "_LOD0Renderers": own, "_LOD1Renderers": own,
                                          "_LOD2Renderers": own}}
    write(out / "TownTailor.prefab", {
        "template": "Art/hero/hero.glb", "name": "TownTailor",
        "components": {"Halvar.LOD.PlayerLODHelper": {}},
        "overrides": {
            "Body": {"name": "Tailor_top", "components": {
                "SkinnedMeshRenderer": {"sharedMaterials": ["./TailorCoat.mat"]}, **part("Tailor_top")}},
            "Face": {"name": "Tailor_face", "components": {
                "SkinnedMeshRenderer": {"sharedMaterials": ["./TailorFace.mat"]}, **part("Tailor_face")}}}})
    # Two more of a coat and hair, alike but for the hair's colour, which the farthest level takes from the material.
    hair = texture(out, "tailor_hair", (0.9, 0.9, 0.9))
    for name, colour in {"TownStylistGold": (1, 0.8, 0.1), "TownStylistRed": (1, 0.1, 0.1)}.items():
        write(out / f"{name}Hair.mat", {"shader": "Shaders/scene/Lit.shader", "colors": {"_Color": [*colour, 1]},
                                        "textures": {"_MainTex": hair, "_BumpMap": flat}})
        write(out / f"{name}.prefab", {
            "template": "Art/hero/hero.glb", "name": name,
            "components": {"Halvar.LOD.PlayerLODHelper": {}},
            "overrides": {
                "Body": {"name": "Tailor_top", "components": {
                    "SkinnedMeshRenderer": {"sharedMaterials": ["./TailorCoat.mat"]}, **part("Tailor_top")}},
                "Face": {"name": "Tailor_head", "components": {
                    "SkinnedMeshRenderer": {"sharedMaterials": [f"./{name}Hair.mat"]}, **part("Tailor_head")}}}})


# The townsfolk's clothes, by template: a wool coat of their own colour over the hero's model.
TOWNSFOLK = {"Townsfolk": (0.46, 0.30, 0.18), "TownsfolkGreen": (0.24, 0.40, 0.26), "TownsfolkBlue": (0.22, 0.30, 0.50)}


def townsfolk(out):
    """The townsfolk: the hero's model in plain clothes, and a level group at another player's distances. Close by each
    shows his coat and face; farther the coat and face cast no shadow; far away the coat alone is drawn. All share
    the hero's meshes and one face material; each kind of coat has one material."""
    skin = texture(out, "townsfolk_skin", (0.86, 0.66, 0.52))
    write(out / "TownsfolkFace.mat", {"shader": "Shaders/scene/Lit.shader",
                                      "textures": {"_MainTex": skin, "_Diffuse": skin}})
    for name, colour in TOWNSFOLK.items():
        write(out / f"{name}Coat.mat", {"shader": "Shaders/scene/Lit.shader",
                                        "textures": {"_MainTex": texture(out, f"{name.lower()}_wool", colour)}})
        write(out / f"{name}.prefab", {
            "template": "Art/hero/hero.glb", "name": name,
            "components": {
                "Animator": {"runtimeAnimatorController": "Characters/Hero.controller"},
                "Morwen.LOD.MWLODGroup": {"lodType": "OtherPlayer", "LOD0Renderers": ["@Body", "@Face"],
                                          "LOD1Renderers": ["@Body", "@Face"], "LOD2Renderers": ["@Body"]}},
            "overrides": {
                "Body": {"components": {"SkinnedMeshRenderer": {"sharedMaterials": [f"./{name}Coat.mat"]}}},
                "Face": {"components": {"SkinnedMeshRenderer": {"sharedMaterials": ["./TownsfolkFace.mat"]}}}}})


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out", type=Path)
    out = parser.parse_args().out
    sectors = chunks(out)
    houses(out)
    tailor(out)
    townsfolk(out)
    base = material(out, "TownBase", (0.45, 0.41, 0.34))
    write(out / "Town.scene", {"objects": [
        plane("TownBase", (CENTRE[0], 0, CENTRE[1]), 3 * SECTOR + 60, base),
        {"name": "TownArts", "children": [{"name": "Houses"}]},
        {"name": "TownStreaming", "components": {
            "ZONAR_RegionLoader": {"LoadSize": [50, 20, 50]}, "ChunkManager": {"RegionLoader": "@TownStreaming"},
            "Player": {}}},
        {"name": "TownStreamer", "components": {"SceneLoadManager": {"DETECT_RADIUS": 120}}},
        guard(out),
        beacon(out),
        mask(out),
        *culled(out),
        lanterns(out),
        *sectors]})


if __name__ == "__main__":
    main()
