#!/usr/bin/env python3
"""Writes the pictures of the test-only minigame that the minigame frame's tests enter (run once; the
results are committed): a background, a lever, a box, the exit and a decoration, each one opaque flat
colour, so that a screenshot can tell them apart by a pixel. Needs python3 and ImageMagick's convert.
"""
import os
import subprocess
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "game", "minigame_frame",
                   "front", "minigames", "test_frame")

PICTURES = {
    "background": (16, 16, (32, 48, 64)),
    "lever": (64, 128, (200, 40, 40)),
    "box": (96, 96, (40, 160, 60)),
    "exit": (96, 48, (40, 60, 200)),
    "decoration": (64, 64, (220, 200, 40)),
}


def write(name, width, height, colour):
    data = bytes(colour + (255,)) * (width * height)
    header = "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" % (width, height)
    pam = os.path.join(OUT, name + ".pam")
    with open(pam, "wb") as f:
        f.write(header.encode("ascii") + data)
    subprocess.run(["convert", pam, "-define", "png:color-type=6", os.path.join(OUT, name + ".png")], check=True)
    os.remove(pam)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (width, height, colour) in PICTURES.items():
        write(name, width, height, colour)
    return 0


if __name__ == "__main__":
    sys.exit(main())
