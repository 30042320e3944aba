"""The head kit that players shape: a head on the hero's skeleton with morph bones, brows, eyes and lashes, its face
map, and the makeup layers that lie on that map.

The face map is wrapped around the head: u runs round it with the nose at 0.5, v up it. The makeup layers cover the
parts of the map where the makeup bake draws them: a layer of w by h pixels covers u from 0.25 to 0.25 + w / 1024 and
v from 0.5 - h / 1024 to 0.5, the lips' from u 0.375 and below v 0.375.
"""

import math

from artkit import png
from artkit.gltf import Material, Node
from artkit.mesh import Mesh, ellipsoid, surface
from artkit.vectors import Vec, clamp, lerp, smoothstep

from . import skeleton

CENTRE = Vec(0, 1.535, 0.012)
_RADII = Vec(0.142, 0.158, 0.142)
# The face map's v at the head's equator, so that the eyes fall in the eye layers' rows.
_EQUATOR_V = 0.4

HEAD = skeleton.bone("Head")


def _on_head(around, up, lift=0.0):
    """A point of the skin, in degrees around from the nose (towards +x) and up from the equator."""
    a, u = math.radians(around), math.radians(up)
    point = Vec(math.sin(a) * math.cos(u), math.sin(u), math.cos(a) * math.cos(u))
    return CENTRE + Vec(*(p * r * (1 + lift) for p, r in zip(point, _RADII)))


def _map(around, up):
    return 0.5 + around / 360, _EQUATOR_V + up / 180


# Where the features lie, as (around, up) on the head, for the right side (+x) where there are two.
EYE = (24, 7)
BROW = (24, 19)
CHEEK = (34, -14)
NOSE = (0, -4)
LIP = (0, -22)
EAR = (90, -3)

# Morph bones under the head bone: name, place and how far their pull on the skin reaches.
_SIDES = (("L", -1), ("R", 1))


def _side(place, sign):
    return (place[0] * sign, place[1])


# The finer morph bones that the face editor shapes besides the main ones: a pair's name without its side letter, or a
# middle bone's, with its place (the right side's for a pair) and its reach.
FINE_PAIRS = [
    ("Morphs_Eye_Corner_", (31, 6), 0.014),
    ("Morphs_Eye_Inner_", (15, 6), 0.012),
    ("Morphs_Eyelid_Up_", (24, 12), 0.012),
    ("Morphs_Eyelid_Down_", (24, 1), 0.012),
    ("Morphs_Brow_Inner_", (13, 20), 0.016),
    ("Morphs_Brow_Outer_", (35, 18), 0.016),
    ("Morphs_CheekBone_", (46, -3), 0.02),
    ("Morphs_Jaw_", (42, -42), 0.03),
    ("Morphs_Temple_", (62, 14), 0.025),
    ("Morphs_Nose_Wing_", (7, -8), 0.01),
    ("Morphs_Mouth_Corner_", (11, -24), 0.012),
    ("Morphs_Ear_Top_", (88, 10), 0.015),
]
FINE_MIDDLES = [
    ("Morphs_Forehead_Mid", (0, 36), 0.035),
    ("Morphs_Nose_Bridge", (0, 9), 0.012),
    ("Morphs_Nose_Tip", (0, -6), 0.01),
    ("Morphs_Nose_Base", (0, -12), 0.01),
    ("Morphs_Philtrum", (0, -17), 0.01),
    ("Morphs_Mouth_Mid", (0, -25), 0.012),
    ("Morphs_DownLip_Mid", (0, -29), 0.014),
    ("Morphs_Chin_Mid", (0, -42), 0.022),
    ("Morphs_Jaw_Mid", (0, -54), 0.03),
    ("Morphs_Head_Top", (0, 62), 0.05),
]


def morph_bones():
    bones = [("Morphs_All_Core", None, 0.0)]
    bones += [(f"Morphs_Eye_Core_{s}", _side(EYE, sign), 0.032) for s, sign in _SIDES]
    bones += [(f"Morphs_Cheek_{s}", _side(CHEEK, sign), 0.04) for s, sign in _SIDES]
    bones += [(f"Morphs_Ear_{s}", _side(EAR, sign), 0.035) for s, sign in _SIDES]
    bones += [("Morphs_Nose_Core", NOSE, 0.03), ("Morphs_UpLip_Mid", LIP, 0.03), ("Morphs_Borws_Core", (0, 19), 0.0)]
    for key, place, reach in FINE_PAIRS:
        bones += [(key + s, _side(place, sign), reach) for s, sign in _SIDES]
    bones += FINE_MIDDLES
    return bones


def _bone_place(place):
    return CENTRE if place is None else _on_head(*place)


def skeleton_nodes():
    """The hero's skeleton with the eyes and the morph bones under the head."""
    nodes = skeleton.nodes()
    head = nodes[HEAD]
    head_place = skeleton.place(HEAD)
    core = Node("Morphs_All_Core", CENTRE - head_place)
    head.children.append(core)
    made = {}
    for name, place, _ in morph_bones()[1:]:
        made[name] = Node(name, _bone_place(place) - CENTRE)
        core.children.append(made[name])
    # The eyeballs go where their eye cores take them.
    for s, sign in _SIDES:
        eye_core = made[f"Morphs_Eye_Core_{s}"]
        eye_core.children.append(Node(f"Jnt_Eye_{s}", _eye_centre(sign) - _bone_place(_side(EYE, sign))))
    return nodes


def _eye_centre(sign):
    return _on_head(*_side(EYE, sign), lift=-0.1)


_LEAST_SHARE = 0.02


def _weights(point):
    """The head bone holds what the morph bones near a point leave."""
    weights = {}
    for name, place, reach in morph_bones():
        if reach > 0:
            # Less the least share kept, so that a bone's pull fades to nothing rather than stopping at a seam.
            pull = math.exp(-(((point - _bone_place(place)).length() / reach) ** 2))
            share = (pull - _LEAST_SHARE) / (1 - _LEAST_SHARE)
            if share > 0:
                weights[name] = share
    total = sum(weights.values())
    if total > 1:
        weights = {name: share / total for name, share in weights.items()}
    rest = 1 - sum(weights.values())
    # The morph root pulls on nothing itself, but is one of the face's bones, as the editor finds the face's middle
    # by it among them.
    weights = {"Morphs_All_Core": 0.0, **weights}
    return {**weights, HEAD: rest} if rest > 1e-6 else weights


def _bump(around, up, centre, size):
    """A smooth rise of 1 at a place of the head, falling off over `size` degrees."""
    distance = math.hypot(around - centre[0], up - centre[1])
    return math.exp(-((distance / size) ** 2))


def _lift(around, up, ear=0.0):
    nose = 0.16 * _bump(around, up, NOSE, 7)
    lips = 0.05 * _bump(around, up, LIP, 9)
    cheeks = sum(0.04 * _bump(around, up, _side(CHEEK, sign), 12) for _, sign in _SIDES)
    ears = sum((0.14 + ear) * _bump(around, up, _side(EAR, sign), 9) for _, sign in _SIDES)
    sockets = sum(-0.05 * _bump(around, up, _side(EYE, sign), 9) for _, sign in _SIDES)
    jaw = -0.12 * smoothstep(-10, -60, up)
    return nose + lips + cheeks + ears + sockets + jaw


def _skin(columns, rows, smile=0.0, ear=0.0):
    """The head's skin, its seam at the back; every shape has the same vertices."""

    def point(column, row):
        around, up = -180 + 360 * column / columns, -88 + 176 * row / rows
        lift = _lift(around, up, ear)
        if smile:
            mouth = _bump(around, up, LIP, 14)
            up += smile * 4 * mouth * abs(math.sin(math.radians(around * 4)))
        return _on_head(around, up, lift)

    grid = [[point(column, row) for column in range(columns + 1)] for row in range(rows + 1)]
    mesh = surface(grid)

    def mapped(vertex, index):
        column, row = index % (columns + 1), index // (columns + 1)
        return vertex._replace(uv=_map(-180 + 360 * column / columns, -88 + 176 * row / rows))

    vertices = [mapped(v, i) for i, v in enumerate(mesh.vertices)]
    mesh.vertices = vertices
    return mesh


def _ear_only(columns, rows, sign):
    """The skin with one ear drawn out, for the ear shapes."""
    base, stretched = _skin(columns, rows), _skin(columns, rows, ear=0.12)
    vertices = [
        moved if (rest.position.x - CENTRE.x) * sign > 0 else rest
        for rest, moved in zip(base.vertices, stretched.vertices)
    ]
    return Mesh(vertices, base.triangles)


def face(columns, rows):
    """The face renderer's mesh and its shapes: a smile and, last, the two ears drawn out."""
    skin = _skin(columns, rows).skinned(_weights)
    shapes = {
        "Smile": _skin(columns, rows, smile=1.0),
        "EarShape_L": _ear_only(columns, rows, -1),
        "EarShape_R": _ear_only(columns, rows, 1),
    }
    return skin, shapes


def _strip(around, up, width, height, lift, bend=0.0):
    """A small curved band that lies on the skin."""
    rows = [
        [_on_head(around + width * (c / 6 - 0.5), up + height * r + bend * (c / 6 - 0.5) ** 2, lift) for c in range(7)]
        for r in (-0.5, 0, 0.5)
    ]
    return surface(rows)


def parts(sign):
    """The brow, the eyeball and the two lashes of one side."""
    around, up = _side(EYE, sign)
    brow = _strip(*_side(BROW, sign), 16, 3, 0.04, bend=-6).skinned(lambda _: {"Morphs_Borws_Core": 1.0})
    letter = "L" if sign < 0 else "R"
    eye = ellipsoid(_eye_centre(sign), (0.019, 0.019, 0.019), 12, 8).skinned(lambda _: {f"Jnt_Eye_{letter}": 1.0})
    core = f"Morphs_Eye_Core_{letter}"
    upper = _strip(around, up + 5, 15, 1.5, 0.03, bend=-8).skinned(lambda _: {core: 1.0})
    lower = _strip(around, up - 5, 13, 1.0, 0.025, bend=6).skinned(lambda _: {core: 1.0})
    return brow, eye, lower, upper


def _colour(text):
    return tuple(channel ** 2.2 for channel in png.rgb(text))


def model(columns, rows, materials, low=False):
    """The head kit's nodes: the meshes under "Mesh", left parts first, then the skeleton."""
    face_mesh, shapes = face(columns, rows)
    # The face's skin lists every morph bone, so that the editor finds each among the face's bones.
    bones = tuple(name for name, _, _ in morph_bones())
    left = Node("Left", children=[
        Node("Geo_Head", mesh=face_mesh, material=materials["face"], blend_shapes=shapes, bones=bones)])
    right = Node("Right")
    if not low:
        for side, sign, holder in (("L", -1, left), ("R", 1, right)):
            brow, eye, lower, upper = parts(sign)
            holder.children += [
                Node(f"Meimao_{side}", mesh=brow, material=materials["brow"]),
                Node(f"Eyeball_{side}", mesh=eye, material=materials["eye"]),
                Node(f"Eyelash_Down_{side}", mesh=lower, material=materials["lash"]),
                Node(f"Eyelash_Up_{side}", mesh=upper, material=materials["lash"]),
            ]
    return [Node("Mesh", children=[left, right]), skeleton_nodes()[skeleton.ROOT]]


def materials():
    return {
        "face": Material("face", colour=(*_colour("#f2c6a8"), 1.0)),
        "brow": Material("brow", colour=(*_colour("#3a2016"), 1.0)),
        "eye": Material("eye", texture=eye_map()),
        "lash": Material("lash", colour=(*_colour("#1a1014"), 1.0)),
    }


_SKIN, _SKIN_SHADE, _LIPS = png.rgb("#f2c6a8"), png.rgb("#d9a184"), png.rgb("#c2686a")


def face_map(size=256):
    """Skin with the lips painted in; darker towards the chin."""

    def shade(u, v):
        around, up = (u - 0.5) * 360, (v - _EQUATOR_V) * 180
        colour = [lerp(a, b, smoothstep(10, -60, up) * 0.6) for a, b in zip(_SKIN, _SKIN_SHADE)]
        lips = _bump(around * 0.55, up * 1.4, (0, LIP[1] * 1.4), 7)
        return [lerp(c, l, smoothstep(0.35, 0.6, lips)) for c, l in zip(colour, _LIPS)]

    return png.encode(size, size, shade)


def eye_map(size=64):
    """An eyeball: white, with the iris and pupil where the ball faces forward, at the seam of its wrap."""

    def shade(u, v):
        d = math.hypot(min(u, 1 - u) * 4, (v - 0.5) * 2)
        if d < 0.18:
            return (0.05, 0.04, 0.05)
        if d < 0.42:
            return (0.22, 0.45, 0.62)
        return (0.95, 0.95, 0.93)

    return png.encode(size, size, shade)


# The face map's regions that the editor lights up when one of their bones is chosen: a value for each, in the red.
REGIONS = {
    "Morphs_Eye_Core_L": 0.1,
    "Morphs_Eye_Core_R": 0.2,
    "Morphs_Cheek_L": 0.3,
    "Morphs_Cheek_R": 0.4,
    "Morphs_Ear_L": 0.5,
    "Morphs_Ear_R": 0.6,
    "Morphs_Nose_Core": 0.7,
    "Morphs_UpLip_Mid": 0.8,
    "Morphs_Borws_Core": 0.9,
}
_BROWS = [_side(BROW, sign) for _, sign in _SIDES]


def region_map(size=256):
    """Each bone's region where it pulls hardest, within 14 degrees of it; nothing elsewhere."""
    places = [(name, place) for name, place, _ in morph_bones() if name in REGIONS and place and "Borws" not in name]
    places += [("Morphs_Borws_Core", place) for place in _BROWS]

    def shade(u, v):
        around, up = (u - 0.5) * 360, (v - _EQUATOR_V) * 180
        name, place = min(places, key=lambda each: math.hypot(around - each[1][0], up - each[1][1]))
        distance = math.hypot(around - place[0], up - place[1])
        return (REGIONS[name] if distance < 14 else 0.0, 0.0, 0.0)

    return png.encode(size, size, shade)


# The makeup layers: file, size and where on the map their colour lies, as (around, up) and a reach in degrees.
def _layer(width, height, u0, v_top, spots, colour, softness=1.0):
    def shade(u, v):
        fu, fv = u0 + u * width / 1024, v_top - height / 1024 + v * height / 1024
        around, up = (fu - 0.5) * 360, (fv - _EQUATOR_V) * 180
        alpha = max(_bump(around * sx, up * sy, (c[0] * sx, c[1] * sy), reach) for c, reach, sx, sy in spots)
        # Nothing at the layer's edges, where the face below it goes on bare.
        edges = smoothstep(0, 0.15, min(u, 1 - u)) * smoothstep(0, 0.15, min(v, 1 - v))
        return (*colour, clamp(alpha * softness) * edges)

    return png.encode(width, height, shade)


def makeup():
    """White layers, so that the colour given to each shows as it is; their alpha is where they lie."""
    white = (1.0, 1.0, 1.0)
    eyes = [(_side(EYE, sign), 10, 0.6, 1.6) for _, sign in _SIDES]
    lids = [((EYE[0] * sign, EYE[1] + 3), 9, 0.7, 1.2) for _, sign in _SIDES]
    cheeks = [(_side(CHEEK, sign), 11, 1, 1) for _, sign in _SIDES]
    lips = [(LIP, 8, 0.55, 1.4)]
    return {
        "makeup_eyeliner.png": _layer(512, 128, 0.25, 0.5, eyes, white, 1.5),
        "makeup_eyeshadow.png": _layer(512, 128, 0.25, 0.5, lids, white),
        "makeup_blush.png": _layer(512, 256, 0.25, 0.5, cheeks, white),
        "makeup_lip.png": _layer(256, 128, 0.375, 0.375, lips, white, 1.4),
        "makeup_applique.png": applique(),
    }


def applique(size=64):
    """A five-pointed star."""

    def shade(u, v):
        x, y = (u - 0.5) * 2, (v - 0.5) * 2
        angle, radius = math.atan2(y, x), math.hypot(x, y)
        edge = 0.45 + 0.45 * (0.5 + 0.5 * math.cos(5 * (angle - math.pi / 2)))
        return (1.0, 1.0, 1.0, 1.0 if radius < edge else 0.0)

    return png.encode(size, size, shade)
