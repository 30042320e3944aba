"""Triangle meshes and the shapes they are built from. A mesh is never changed: each operation gives a new one."""

import math
from collections import defaultdict
from typing import NamedTuple

from .vectors import FORWARD, RIGHT, UP, Vec, lerp, spline


class Vertex(NamedTuple):
    position: Vec
    normal: Vec = UP
    uv: tuple = (0.0, 0.0)
    weights: dict = None  # Bone name to share, on a skinned mesh.


class Mesh:
    """Vertices, and triangles of indices that run clockwise when seen from the front."""

    def __init__(self, vertices=(), triangles=()):
        self.vertices = list(vertices)
        self.triangles = list(triangles)

    def changed(self, change):
        return Mesh(map(change, self.vertices), self.triangles)

    def moved(self, offset):
        return self.changed(lambda v: v._replace(position=v.position + offset))

    def turned(self, rotation):
        return self.changed(lambda v: v._replace(position=rotation.turn(v.position), normal=rotation.turn(v.normal)))

    def warped(self, warp):
        """With every position passed through `warp`, and smooth normals to suit."""
        return self.changed(lambda v: v._replace(position=warp(v.position))).smoothed()

    def skinned(self, weights_at):
        return self.changed(lambda v: v._replace(weights=weights_at(v.position)))

    def inside_out(self):
        return Mesh((v._replace(normal=-v.normal) for v in self.vertices), (t[::-1] for t in self.triangles))

    def mirrored(self):
        vertices = (v._replace(position=v.position.mirrored(), normal=v.normal.mirrored()) for v in self.vertices)
        return Mesh(vertices, (t[::-1] for t in self.triangles))

    def smoothed(self):
        """With one normal for all vertices at the same place, so that seams and poles do not show."""
        places = [tuple(round(part, 5) for part in v.position) for v in self.vertices]
        sums = defaultdict(Vec)
        for triangle in self.triangles:
            normal = self._area_normal(triangle)
            for index in triangle:
                sums[places[index]] += normal
        normals = (sums[place].normalised() if sums[place].length() > 1e-12 else UP for place in places)
        return Mesh((v._replace(normal=n) for v, n in zip(self.vertices, normals)), self.triangles)

    def faceted(self):
        """With every triangle flat."""
        vertices = []
        for triangle in self.triangles:
            normal = self._area_normal(triangle)
            if normal.length() > 1e-12:
                vertices += [self.vertices[index]._replace(normal=normal.normalised()) for index in triangle]
        return Mesh(vertices, ((i, i + 1, i + 2) for i in range(0, len(vertices), 3)))

    def _area_normal(self, triangle):
        a, b, c = (self.vertices[index].position for index in triangle)
        return (b - a).cross(c - a)


def join(*meshes):
    whole = Mesh()
    for mesh in meshes:
        first = len(whole.vertices)
        whole.vertices += mesh.vertices
        whole.triangles += [tuple(first + index for index in triangle) for triangle in mesh.triangles]
    return whole


def surface(rows):
    """A smooth sheet through a grid of points. With rows along +x that follow each other along +y, it faces +z."""
    width, height = len(rows[0]), len(rows)
    vertices = [
        Vertex(point, uv=(column / (width - 1), row / (height - 1)))
        for row, points in enumerate(rows)
        for column, point in enumerate(points)
    ]
    triangles = []
    for row in range(height - 1):
        for corner in range(row * width, (row + 1) * width - 1):
            triangles += [(corner, corner + 1, corner + width), (corner + 1, corner + width + 1, corner + width)]
    return Mesh(vertices, triangles).smoothed()


def tube(sections, sides=12, steps=1, across=RIGHT, arc=(0, 360)):
    """A skin over elliptic sections, each (centre, half width, half depth). A section without size closes an end.

    Width lies along `across`. With `steps` above 1 the outline is a smooth curve through the sections. `arc` is in
    degrees; on a tube that rises it starts at the front and passes through +x.
    """
    centres = spline([Vec(*centre) for centre, _, _ in sections], steps)
    sizes = spline([Vec(width, depth) for _, width, depth in sections], steps)
    angles = [math.radians(lerp(*arc, side / sides)) for side in range(sides + 1)]
    rows = []
    for index, (centre, size) in enumerate(zip(centres, sizes)):
        along = centres[min(index + 2, len(centres) - 1)] - centres[max(index - 2, 0)]
        deep = across.cross(along).normalised()
        wide = along.cross(deep).normalised()
        rows.append([centre + wide * (size.x * math.sin(a)) + deep * (size.y * math.cos(a)) for a in angles])
    return surface(rows)


def ellipsoid(centre, radii, sides=12, rings=8):
    angles = [math.pi * ring / rings for ring in range(rings + 1)]
    sections = [((0, -radii[1] * math.cos(a), 0), radii[0] * math.sin(a), radii[2] * math.sin(a)) for a in angles]
    return tube(sections, sides).moved(centre)


def box(centre, size):
    """A box whose faces each carry the whole texture."""
    faces = []
    for wide, high in ((RIGHT, UP), (UP, FORWARD), (FORWARD, RIGHT)):
        for across in (wide, -wide):
            corners = [[across.cross(high) + across * x + high * y for x in (-1, 1)] for y in (-1, 1)]
            faces.append(surface([[Vec(*(p * s / 2 for p, s in zip(c, size))) for c in row] for row in corners]))
    return join(*faces).moved(centre)
