"""Vectors, rotations and interpolation."""

import math
from typing import NamedTuple


class Vec(NamedTuple):
    x: float = 0.0
    y: float = 0.0
    z: float = 0.0

    def __add__(self, other):
        return Vec(self.x + other[0], self.y + other[1], self.z + other[2])

    def __sub__(self, other):
        return Vec(self.x - other[0], self.y - other[1], self.z - other[2])

    def __mul__(self, factor):
        return Vec(self.x * factor, self.y * factor, self.z * factor)

    def __neg__(self):
        return self * -1

    def dot(self, other):
        return self.x * other.x + self.y * other.y + self.z * other.z

    def cross(self, other):
        return Vec(
            self.y * other.z - self.z * other.y,
            self.z * other.x - self.x * other.z,
            self.x * other.y - self.y * other.x,
        )

    def length(self):
        return math.sqrt(self.dot(self))

    def normalised(self):
        length = self.length()
        return self * (1 / length) if length > 1e-12 else Vec()

    def mirrored(self):
        """The same vector on the other side of the plane x = 0."""
        return Vec(-self.x, self.y, self.z)


RIGHT, UP, FORWARD = Vec(1, 0, 0), Vec(0, 1, 0), Vec(0, 0, 1)


class Quat(NamedTuple):
    x: float = 0.0
    y: float = 0.0
    z: float = 0.0
    w: float = 1.0

    @staticmethod
    def about(axis, degrees):
        half = math.radians(degrees) / 2
        return Quat(*(axis.normalised() * math.sin(half)), math.cos(half))

    @staticmethod
    def euler(x=0.0, y=0.0, z=0.0):
        """Degrees, applied about z, then x, then y, as in the engine."""
        return Quat.about(UP, y) * Quat.about(RIGHT, x) * Quat.about(FORWARD, z)

    @staticmethod
    def between(start, end):
        """The shortest turn from one direction to another that is not its opposite."""
        start, end = start.normalised(), end.normalised()
        parts = (*start.cross(end), 1 + start.dot(end))
        return Quat(*(part / math.hypot(*parts) for part in parts))

    def __mul__(self, other):
        mine, theirs = Vec(*self[:3]), Vec(*other[:3])
        return Quat(*(theirs * self.w + mine * other.w + mine.cross(theirs)), self.w * other.w - mine.dot(theirs))

    def inverse(self):
        return Quat(-self.x, -self.y, -self.z, self.w)

    def turn(self, vector):
        axis = Vec(*self[:3])
        twice = axis.cross(vector) * 2
        return vector + twice * self.w + axis.cross(twice)


def clamp(value, low=0.0, high=1.0):
    return max(low, min(high, value))


def lerp(start, end, share):
    return start + (end - start) * share


def smoothstep(start, end, value):
    """Eases from 0 at `start` to 1 at `end`, which may lie on either side of it."""
    share = clamp((value - start) / (end - start))
    return share * share * (3 - 2 * share)


def spline(points, steps):
    """A smooth curve through numbers or vectors, with `steps` samples from each to the next."""
    padded = [points[0] * 2 - points[1], *points, points[-1] * 2 - points[-2]]
    samples = []
    for before, start, end, after in zip(padded, padded[1:], padded[2:], padded[3:]):
        square = before * 2 - start * 5 + end * 4 - after
        cube = (start - end) * 3 + after - before
        for step in range(steps):
            t = step / steps
            samples.append(start + ((end - before) + (square + cube * t) * t) * (t / 2))
    return samples + [points[-1]]
