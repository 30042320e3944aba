"""The hero's head, hair and face."""

import math

from artkit.mesh import ellipsoid, join, surface, tube
from artkit.vectors import Quat, Vec, lerp, smoothstep

from .colours import PALETTE, paint
from .skeleton import rigid

_CENTRE = Vec(0, 1.535, 0.012)
_RADII = Vec(0.142, 0.158, 0.142)
_HAIR_RADII = Vec(0.157, 0.16, 0.16)
_HAIR_CENTRE = Vec(0, 0.02, -0.012)

EXPRESSIONS = {"Blink": "blink", "Smile": "smile", "JawOpen": "jaw_open", "BrowDown": "brow_down"}


def head():
    skull = ellipsoid(Vec(), _RADII, 28, 20).warped(lambda p: p._replace(x=p.x * _jaw_width(p.y)))
    ear = ellipsoid(Vec(), (0.012, 0.03, 0.02), 8, 6).turned(Quat.euler(-12, -25, -12)).moved((0.139, -0.03, 0))
    nose = ellipsoid(_on_face(0, -0.052, -0.003), (0.011, 0.012, 0.012), 8, 6)
    return _worn(join(paint(join(skull, ear, ear.mirrored(), nose), "skin"), paint(_hair(), "hair")))


def face(blink=0.0, smile=0.0, jaw_open=0.0, brow_down=0.0):
    """The features, which lie just above the skin. Every expression has the same vertices."""
    cheek = _patch("blush", 0.082, -0.062 + 0.005 * smile, 0.017, 0.008, 1)
    right = join(_eye(blink), _brow(brow_down), cheek)
    width, height = 0.02 + 0.009 * smile - 0.003 * jaw_open, 0.0028 + 0.003 * smile + 0.013 * jaw_open
    mouth = _patch("mouth", 0, -0.088 - 0.008 * jaw_open, width, height, 1, bend=0.005 + 0.008 * smile)
    return _worn(join(right, right.mirrored(), mouth))


def _worn(mesh):
    return mesh.moved(_CENTRE).skinned(rigid("Head"))


def _jaw_width(y):
    return 1 - 0.2 * smoothstep(-0.02, -0.16, y)


def _on_face(x, y, lift):
    depth = math.sqrt(1 - (x / (_RADII.x * _jaw_width(y))) ** 2 - (y / _RADII.y) ** 2)
    return Vec(x, y, _RADII.z * depth + lift)


def _patch(colour, x, y, width, height, layer, bend=0.0, slope=0.0):
    """An oval on the face. `bend` raises both of its ends and `slope` the outer one."""

    def point(column, row):
        across = -math.cos(math.pi * column / 10)
        rise = row * height * math.sin(math.pi * column / 10) + bend * across**2 + slope * across
        return _on_face(x + width * across, y + rise, 0.0008 + 0.0007 * layer)

    patch = surface([[point(column, row) for column in range(11)] for row in (-1, -0.5, 0, 0.5, 1)])
    return patch.changed(lambda v: v._replace(uv=PALETTE.uv(colour, v.uv[1])))


def _eye(blink):
    def part(colour, x, y, width, height, layer):
        return _patch(colour, 0.057 + x, lerp(y - 0.018, -0.034, blink), width, height * (1 - blink), layer)

    arch = lerp(-0.017, 0.006, blink)
    lashes = _patch("ink", 0.058, lerp(0.008, -0.035, blink), 0.031, 0.0055, 5, bend=arch, slope=0.002)
    return join(
        part("white", 0, 0, 0.028, 0.027, 1),
        part("iris", -0.003, 0, 0.019, 0.026, 2),
        part("ink", -0.003, 0.002, 0.01, 0.015, 3),
        part("white", 0.004, 0.011, 0.006, 0.006, 4),
        lashes,
    )


def _brow(down):
    return _patch("hair", 0.058, 0.036 - 0.012 * down, 0.029, 0.005, 1, bend=-0.005, slope=0.001 + 0.009 * down)


def _on_hair(around, down, out=1.0):
    """A point of the hair, in degrees around from the front and down from the crown."""
    direction = Quat.euler(down, around).turn(Vec(0, out, 0))
    return _HAIR_CENTRE + [part * radius for part, radius in zip(direction, _HAIR_RADII)]


def _lock(around, sweep, start, end, width, flick):
    """A pointed lock that lies on the head, and whose tip stands off by the factor `flick`."""
    outline = ((0, 0.93, 0.5), (0.35, 1.03, 1), (0.7, lerp(1.05, flick, 0.3), 0.8), (1, flick, 0))
    sections = [
        (_on_hair(around + sweep * t * t, lerp(start, end, t), out), width * size, 0.02 * size)
        for t, out, size in outline
    ]
    return tube(sections, 6, 3, across=Quat.euler(0, around + sweep / 2).turn(Vec(1, 0, 0)))


def _hair():
    def hairline(around):
        return lerp(58, 138, smoothstep(45, 135, abs(around)))

    columns = range(-180, 181, 15)
    cap = surface([[_on_hair(around, hairline(around) * row / 8) for around in columns] for row in range(8, -1, -1)])
    fringe = [
        _lock(around, sweep, 8, end, 0.04, 1.03)
        for around, sweep, end in ((-38, -16, 92), (-14, -16, 82), (8, -10, 93), (24, 12, 80), (44, 12, 92))
    ]
    temples = [_lock(side * 68, side * 2, 20, 125, 0.038, 1.04) for side in (-1, 1)]
    sides = [_lock(side * 92, side * 16, 15, 100, 0.05, 1.16) for side in (-1, 1)]
    nape = [_lock(around, (around - 180) / 8, 55, 140, 0.046, 1.16) for around in range(124, 237, 28)]
    back = [_lock(around, 10, 8, 95, 0.052, 1.26) for around in range(120, 241, 30)]
    crown = [_lock(around, 20, 10, 48, 0.04, 1.27) for around in (115, 170, 225)]
    return join(cap, *fringe, *temples, *sides, *nape, *back, *crown)
