#!/usr/bin/env python3
"""Writes the small pictures the scene drawing tests read (run once; the results are committed).

texels.png: 4 x 4 opaque texels, each of its own colour, so that a drawn quad can be compared pixel
for pixel with the picture. red.png, green.png, blue.png: 16 x 16 squares of one colour; the red one
has a transparent 4 x 4 hole in its top left corner, for hit tests through the mask. Needs python3
and ImageMagick's convert.
"""
import os
import subprocess
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "scene", "pictures")


def write(name, width, height, pixel):
    data = b"".join(bytes(pixel(x, y)) for y in range(height) for x in range(width))
    header = "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" % (width, height)
    pam = os.path.join(OUT, name + ".pam")
    with open(pam, "wb") as f:
        f.write(header.encode("ascii") + data)
    subprocess.run(["convert", pam, "-define", "png:color-type=6", os.path.join(OUT, name + ".png")], check=True)
    os.remove(pam)


def texel(x, y):
    return (40 + x * 60, 40 + y * 60, 250 - (x + y) * 25, 255)


def main():
    os.makedirs(OUT, exist_ok=True)
    write("texels", 4, 4, texel)
    write("red", 16, 16, lambda x, y: (255, 0, 0, 0 if x < 4 and y < 4 else 255))
    write("green", 16, 16, lambda x, y: (0, 255, 0, 255))
    write("blue", 16, 16, lambda x, y: (0, 0, 255, 255))
    return 0


if __name__ == "__main__":
    sys.exit(main())
