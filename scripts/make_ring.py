#!/usr/bin/env python3
"""Writes assets/CCTransitionRoundFade.png: the round fade's ring.

Opaque black with a clear round hole in the middle. At scale 17 the hole
(radius 40) is wider than the screen's half-diagonal (640), and at scale 1
the black covers all of a 768 x 1024 screen.
"""
import math
import struct
import sys
import zlib

SIDE = 1100
HOLE = 40.0


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main(path):
    rows = []
    centre = SIDE / 2.0
    for y in range(SIDE):
        dy = y + 0.5 - centre
        row = bytearray(SIDE * 4)
        if abs(dy) < HOLE + 1:
            for x in range(SIDE):
                dx = x + 0.5 - centre
                # one pixel of soft edge
                alpha = min(max(math.hypot(dx, dy) - HOLE + 0.5, 0.0), 1.0)
                row[x * 4 + 3] = int(round(alpha * 255))
        else:
            row[3::4] = b"\xff" * SIDE
        rows.append(bytes(row))
    with open(path, "wb") as f:
        f.write(png(SIDE, SIDE, rows))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets/CCTransitionRoundFade.png")
