"""One small texture of colour ramps, so that a model of many colours needs one material and one draw."""

from . import png
from .vectors import clamp, lerp

_RAMP_WIDTH = 8
_HEIGHT = 32


class Palette:
    """Named ramps side by side, each running from its dark colour at the bottom to its light one at the top."""

    def __init__(self, **ramps):
        self._names = list(ramps)
        self._colours = [(png.rgb(dark), png.rgb(light)) for dark, light in ramps.values()]

    def uv(self, name, lightness):
        # Kept off the top and bottom rows, where a repeating sampler would mix in the other end.
        return (self._names.index(name) + 0.5) / len(self._names), lerp(0.06, 0.94, clamp(lightness))

    def colour(self, name, lightness):
        """The colour of a ramp, as three numbers from 0 to 1."""
        dark, light = self._colours[self._names.index(name)]
        return tuple(lerp(low, high, clamp(lightness)) for low, high in zip(dark, light))

    def paint(self, mesh, name):
        """The mesh in one ramp, lighter towards its top and where it faces the sky."""
        low, high = min(v.position.y for v in mesh.vertices), max(v.position.y for v in mesh.vertices)

        def lightness(vertex):
            return 0.2 + 0.6 * (vertex.position.y - low) / max(high - low, 1e-6) + 0.25 * vertex.normal.y

        return mesh.changed(lambda vertex: vertex._replace(uv=self.uv(name, lightness(vertex))))

    def texture(self):
        return self._encode(lambda ramp, v: [lerp(dark, light, v) for dark, light in zip(*self._colours[ramp])])

    def mask(self, red, green, blue):
        """A texture laid out like the palette's, with each channel set on the ramps listed for it."""
        return self._encode(lambda ramp, _: [float(self._names[ramp] in names) for names in (red, green, blue)])

    def _encode(self, shade):
        count = len(self._names)
        return png.encode(_RAMP_WIDTH * count, _HEIGHT, lambda u, v: shade(int(u * count), v))
