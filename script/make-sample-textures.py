#!/usr/bin/env python3
"""Writes the small pictures the texture tests read (run once; the results are committed).

One asymmetric 4 x 3 picture with a different alpha in every pixel, stored as RGBA PNG, as TGA with
its rows bottom first (the format's usual origin) and as 24-bit BMP (also bottom first), so that
tests can tell whether decoding puts the top row first whatever the file's origin. Needs python3
and ImageMagick's convert (for the PNG and JPEG files).
"""
import os
import struct
import subprocess
import sys

WIDTH, HEIGHT = 4, 3
ALPHA = [[0, 255, 10, 20], [30, 40, 50, 60], [70, 80, 90, 255]]


def pixel(x, y):
    """(r, g, b, a) of pixel x, y; row 0 is the top row."""
    return (x * 60, y * 100, 200 - x * 20 - y * 10, ALPHA[y][x])


def bgra_rows():
    return [b"".join(bytes((pixel(x, y)[2], pixel(x, y)[1], pixel(x, y)[0], pixel(x, y)[3]))
                     for x in range(WIDTH)) for y in range(HEIGHT)]


def write_pam(path):
    data = b"".join(bytes(pixel(x, y)) for y in range(HEIGHT) for x in range(WIDTH))
    header = "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" % (WIDTH, HEIGHT)
    with open(path, "wb") as out:
        out.write(header.encode("ascii") + data)


def write_tga(path):
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, WIDTH, HEIGHT, 32, 8)
    with open(path, "wb") as out:
        out.write(header + b"".join(reversed(bgra_rows())))


def write_bmp(path):
    rows = [b"".join(bytes((pixel(x, y)[2], pixel(x, y)[1], pixel(x, y)[0])) for x in range(WIDTH)) for y in range(HEIGHT)]
    padding = (4 - (WIDTH * 3) % 4) % 4
    data = b"".join(row + b"\0" * padding for row in reversed(rows))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + data)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "tests", "data", "textures")
    os.makedirs(folder, exist_ok=True)
    pam = os.path.join(folder, "arrow.pam")
    write_pam(pam)
    subprocess.check_call(["convert", pam, "PNG32:" + os.path.join(folder, "arrow.png")])
    subprocess.check_call(["convert", pam, "-alpha", "off", "PNG24:" + os.path.join(folder, "plain.png")])
    subprocess.check_call(["convert", pam, "-alpha", "off", "-quality", "95", os.path.join(folder, "photo.jpg")])
    os.remove(pam)
    write_tga(os.path.join(folder, "arrow.tga"))
    write_bmp(os.path.join(folder, "arrow.bmp"))
    # A JPEG under a PNG name (decodes only from its bytes) and a file that decodes as nothing.
    with open(os.path.join(folder, "photo.jpg"), "rb") as source, open(os.path.join(folder, "disguised.png"), "wb") as out:
        out.write(source.read())
    with open(os.path.join(folder, "broken.png"), "wb") as out:
        out.write(b"not a picture at all\n")


if __name__ == "__main__":
    main()
