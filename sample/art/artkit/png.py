"""Writes PNG files."""

import struct
import zlib

from .vectors import clamp

_SIGNATURE = b"\x89PNG\r\n\x1a\n"
_COLOUR_TYPES = {1: 0, 3: 2, 4: 6}  # By the number of channels: grey, RGB, RGBA.


def rgb(text):
    """The colour "#rrggbb" as three numbers from 0 to 1."""
    return tuple(channel / 255 for channel in bytes.fromhex(text.lstrip("#")))


def encode(width, height, shade):
    """The bytes of a picture. `shade(u, v)` gives 1, 3 or 4 channels from 0 to 1; (0, 0) is the bottom left."""
    rows = bytearray()
    for row in reversed(range(height)):
        rows.append(0)  # The row is not filtered.
        for column in range(width):
            colour = shade((column + 0.5) / width, (row + 0.5) / height)
            rows.extend(round(clamp(channel) * 255) for channel in colour)
    header = struct.pack(">IIBBBBB", width, height, 8, _COLOUR_TYPES[len(colour)], 0, 0, 0)
    return _SIGNATURE + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(rows, 9)) + _chunk(b"IEND", b"")


def _chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def encode_rows(width, height, channels, rows):
    """The bytes of a picture given as `height` rows of `width` pixels from the top, each `channels` bytes."""
    data = b"".join(b"\0" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, _COLOUR_TYPES[channels], 0, 0, 0)
    return _SIGNATURE + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(data, 6)) + _chunk(b"IEND", b"")
