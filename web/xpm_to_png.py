#!/usr/bin/env python3
"""The program's XPM picture as a PNG SIZE pixels square, each pixel a square block, so that the
page's manifest has the larger icons a phone's home screen asks for.

Usage: xpm_to_png.py ICON.xpm SIZE OUT.png
"""
import re
import struct
import sys
import zlib


def read_xpm(path):
    rows = re.findall(r'"([^"]*)"', open(path, encoding="ascii").read())
    width, height, colours, chars = (int(n) for n in rows[0].split()[:4])
    palette = {}
    for line in rows[1:1 + colours]:
        key, rest = line[:chars], line[chars:].split()
        colour = rest[rest.index("c") + 1]
        palette[key] = None if colour.lower() == "none" else bytes.fromhex(colour.lstrip("#"))
    pixels = [[palette[row[x * chars:(x + 1) * chars]] for x in range(width)]
              for row in rows[1 + colours:1 + colours + height]]
    return width, height, pixels


def png(size, width, height, pixels):
    if size % width or size % height:
        sys.exit(f"{size} is not a whole multiple of {width} x {height}")
    scale = size // width
    raw = bytearray()
    for row in pixels:
        line = b"".join((p + b"\xff" if p else b"\0\0\0\0") * scale for p in row)
        raw += (b"\0" + line) * scale
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    source, size, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    with open(out, "wb") as f:
        f.write(png(size, *read_xpm(source)))
