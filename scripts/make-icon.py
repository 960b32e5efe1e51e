#!/usr/bin/env python3
"""Draws the launcher's built-in tray icon and the demo's icon.

Both are 32 x 32 icons of 16 colours (4 bits per pixel, the standard 16-colour palette,
with a transparency mask). The pictures are made here from simple shapes, so the files
can be made again at any time:

    scripts/make-icon.py        # writes the files below, relative to the repository

  src/launcher/icons/builtin.ico    the built-in image, as a file
  src/launcher/BuiltinIconBytes.inc the same bytes as a C++ initialiser list
  demo/demo.ico                     the demo profile's icon

The generated files are committed, so a build needs no Python.
"""
import math
import os
import struct
import sys

SIZE = 32
# The standard 16-colour palette, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GRAY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = range(8, 16)
CLEAR = None  # a transparent pixel


def canvas():
    return [[CLEAR] * SIZE for _ in range(SIZE)]


def rounded_square(img, x0, y0, x1, y1, radius, colour):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            cx = min(max(x, x0 + radius), x1 - radius)
            cy = min(max(y, y0 + radius), y1 - radius)
            if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius:
                img[y][x] = colour


def rect(img, x0, y0, x1, y1, colour):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            img[y][x] = colour


def disc(img, cx, cy, r, colour):
    for y in range(SIZE):
        for x in range(SIZE):
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                img[y][x] = colour


def builtin_picture():
    """A blue tile with a white letter T and an orange-yellow launch arc under it."""
    img = canvas()
    rounded_square(img, 1, 1, 30, 30, 6, NAVY)
    rounded_square(img, 3, 3, 28, 28, 5, BLUE)
    # The letter T.
    rect(img, 8, 6, 23, 9, WHITE)
    rect(img, 14, 10, 17, 20, WHITE)
    # A shadow on the letter's right and lower edges.
    rect(img, 24, 7, 24, 10, NAVY)
    rect(img, 18, 10, 18, 21, NAVY)
    rect(img, 9, 10, 13, 10, NAVY)
    # The launch arc: a curve rising from lower left to the right.
    for x in range(6, 27):
        t = (x - 6) / 20.0
        y = int(round(26 - 7 * t * t))
        img[y][x] = YELLOW
        img[y + 1][x] = RED if x < 12 else YELLOW
    img[18][25] = WHITE
    img[19][26] = WHITE
    return img


def demo_picture():
    """A green disc with a yellow five-pointed star."""
    img = canvas()
    disc(img, 16, 16, 15.5, GREEN)
    disc(img, 16, 16, 13.5, LIME)
    disc(img, 16, 16, 12.0, GREEN)
    outer, inner = 11.5, 4.6
    points = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / 5
        points.append((16 + r * math.cos(a), 16.5 + r * math.sin(a)))
    for y in range(SIZE):
        for x in range(SIZE):
            if inside(points, x + 0.5, y + 0.5):
                img[y][x] = YELLOW
    return img


def inside(poly, px, py):
    hit = False
    j = len(poly) - 1
    for i in range(len(poly)):
        xi, yi = poly[i]
        xj, yj = poly[j]
        if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def ico_bytes(img):
    """A one-image ICO file: 4-bit colour bitmap, bottom-up, with its AND mask."""
    xor_row = SIZE // 2  # 16 bytes, already a multiple of 4
    and_row = 4          # 32 bits
    xor = bytearray()
    mask = bytearray()
    for y in reversed(range(SIZE)):
        row = img[y]
        for x in range(0, SIZE, 2):
            hi = row[x] if row[x] is not None else 0
            lo = row[x + 1] if row[x + 1] is not None else 0
            xor.append(hi << 4 | lo)
        bits = 0
        for x in range(SIZE):
            bits = bits << 1 | (1 if row[x] is None else 0)
        mask += bits.to_bytes(and_row, "big")
    assert len(xor) == xor_row * SIZE
    palette = b"".join(bytes((b, g, r, 0)) for (r, g, b) in PALETTE)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0,
                         len(xor) + len(mask), 0, 0, 16, 0)
    image = header + palette + bytes(xor) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def png_bytes(img, scale=8):
    """A preview picture (not written by default): `--preview DIR`."""
    import zlib
    rows = b""
    for y in range(SIZE * scale):
        rows += b"\0"
        for x in range(SIZE * scale):
            c = img[y // scale][x // scale]
            rows += bytes(PALETTE[c]) if c is not None else bytes((230, 230, 230))
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    ihdr = struct.pack(">IIBBBBB", SIZE * scale, SIZE * scale, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def cpp_list(data):
    lines = []
    for i in range(0, len(data), 16):
        lines.append(", ".join("0x%02x" % b for b in data[i:i + 16]) + ",")
    return ("// Generated by scripts/make-icon.py from the built-in picture; do not edit.\n" +
            "\n".join(lines) + "\n")


def main():
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    builtin = ico_bytes(builtin_picture())
    demo = ico_bytes(demo_picture())
    outputs = {
        "src/launcher/icons/builtin.ico": builtin,
        "src/launcher/BuiltinIconBytes.inc": cpp_list(builtin).encode(),
        "demo/demo.ico": demo,
    }
    for rel, data in outputs.items():
        path = os.path.join(top, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    if len(sys.argv) == 3 and sys.argv[1] == "--preview":
        for name, img in (("builtin", builtin_picture()), ("demo", demo_picture())):
            with open(os.path.join(sys.argv[2], name + ".png"), "wb") as f:
                f.write(png_bytes(img))


if __name__ == "__main__":
    main()
