"""samepixels.py FIRST SECOND X,Y,WIDTH,HEIGHT...: fails unless the two PNG pictures agree in each rectangle (x and y
from the top left), within what the frames of two runs differ by in lighting and rounding. An 8-bit RGB or RGBA
picture without interlacing, as the client's screenshots are."""
import struct
import sys
import zlib

# The two runs light their frames a moment apart; a coarser mip level of a textured wall differs by far more.
TOLERANCE = 8


def paeth(a, b, c):
    pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def load(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path} is not a PNG picture")
    position, packed, header = 8, b"", None
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        position += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            packed += body
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit(f"{path} is not an 8-bit RGB or RGBA picture without interlacing")
    channels = 3 if colour == 2 else 4
    stride, raw, rows, previous = width * channels, zlib.decompress(packed), [], bytearray(width * channels)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = row[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            row[i] = (row[i] + (0, a, b, (a + b) // 2, paeth(a, b, c))[kind]) & 255
        rows.append([tuple(row[x * channels:x * channels + 3]) for x in range(width)])
        previous = row
    return rows


first, second = load(sys.argv[1]), load(sys.argv[2])
failed = False
for rectangle in sys.argv[3:]:
    left, top, width, height = (int(value) for value in rectangle.split(","))
    worst = max(max(abs(p - q) for p, q in zip(first[y][x], second[y][x]))
                for y in range(top, top + height) for x in range(left, left + width))
    print(f"{rectangle}: the pictures differ by at most {worst}")
    failed |= worst > TOLERANCE
sys.exit(1 if failed else 0)
