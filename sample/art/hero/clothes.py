"""What the hero can put on: a coat that is skinned to his skeleton, and a cape that has bones of its own."""

import math

from artkit.gltf import Node
from artkit.mesh import ellipsoid, join, surface
from artkit.vectors import Vec, clamp, lerp

from . import skeleton
from .body import SHOULDER, sleeve, upright
from .colours import paint

_CAPE_CHAINS = ("L", "M", "R")
_CAPE_LINKS = 6
_HEM = 0.955  # How far down the cape its border starts.


def coat():
    skirt = [(0.56, 0.235, 0.175), (0.76, 0.212, 0.16), (0.97, 0.165, 0.128)]
    outline = skirt + [(1.17, 0.168, 0.126), (1.29, 0.175, 0.106), (1.35, 0.08, 0.07)]
    shell = upright(outline, steps=3, arc=(24, 336))
    edge = upright([(y, width + 0.003, depth + 0.003) for y, width, depth in outline], sides=1, steps=3, arc=(22, 32))
    hem = upright([(0.555, 0.239, 0.179), (0.595, 0.235, 0.177)], arc=(24, 336))
    trunk = join(_lined(shell, "coat"), paint(join(edge, edge.mirrored(), hem), "gold"))
    shoulder = ellipsoid(SHOULDER, (0.096, 0.07, 0.074))
    arm = join(shoulder, sleeve([(0, 0.053), (0.22, 0.069), (0.6, 0.072), (1.0, 0.059), (1.3, 0.063), (1.6, 0.06)]))
    cuff = sleeve([(1.55, 0.058), (1.56, 0.067), (1.7, 0.066), (1.71, 0.03)], 1)
    arms = skeleton.both_sides(join(paint(arm, "coat"), paint(cuff, "gold")).skinned(skeleton.arm))
    return join(trunk.skinned(skeleton.skirted_trunk), arms)


def cape_bones():
    """The cape's skeleton, whose root belongs at the origin of the chest bone. Three chains hang from it."""
    root = Node("Cape Root")
    for column, chain in enumerate(_CAPE_CHAINS):
        parent, parent_place = root, Vec()
        for link in range(_CAPE_LINKS):
            here = _on_cape(column / 2, link / (_CAPE_LINKS - 1))
            parent.children.append(Node(_cape_bone(chain, link), here - parent_place))
            parent, parent_place = parent.children[-1], here
    return root


def cape():
    def sheet(top, bottom, rows):
        def weighted(vertex):
            return vertex._replace(weights=_cape_weights(vertex.uv[0], lerp(top, bottom, vertex.uv[1])))

        heights = [lerp(top, bottom, row / rows) for row in range(rows + 1)]
        return surface([[_on_cape(column / 24, down) for column in range(25)] for down in heights]).changed(weighted)

    cloth, border = sheet(0, _HEM, 15), sheet(_HEM, 1, 1)
    return join(_lined(cloth, "scarf"), paint(join(border, border.inside_out()), "gold"))


def _lined(cloth, colour):
    return join(paint(cloth, colour), paint(cloth.inside_out(), "lining"))


def _cape_bone(chain, link):
    return f"Cape {chain}{link}"


def _on_cape(across, down):
    """A point of the cloth, from its left edge and its collar, in the space of the chest bone."""
    angle = math.radians(lerp(-1, 1, across) * lerp(75, 58, down))
    spread = down**0.4
    pleat = 0.018 * down * math.cos(across * 8 * math.pi)
    point = Vec(
        lerp(0.1, 0.33, spread) * math.sin(angle),
        lerp(1.35, 0.52, down) + 0.04 * down * angle**2,
        -lerp(0.095, 0.22, spread) * math.cos(angle) - 0.07 * spread - pleat,
    )
    return point - skeleton.place(skeleton.bone("Spine1"))


def _cape_weights(across, down):
    # A link moves the cloth that hangs below its joint, so its pull is strongest half a link down.
    link_at = clamp(down * (_CAPE_LINKS - 1) - 0.5, 0, _CAPE_LINKS - 1)
    return {
        _cape_bone(chain, link): clamp(1 - abs(across * 2 - column)) * clamp(1 - abs(link_at - link))
        for column, chain in enumerate(_CAPE_CHAINS)
        for link in range(_CAPE_LINKS)
    }
