#!/usr/bin/env python3
"""Writes the small pictures of the GUI tests and of the sample GUI (run once; the results are committed).

tests/data/gui/pics: one opaque picture per button state, each of its own width (normal 8, hover 10,
clicked 12, disabled 14; all 6 high) so a test can tell which one is shown, and an 8 x 6 hit mask whose
right half is transparent. sample/resources/gui/pics: 120 x 40 button pictures, one colour per state
with a darker frame, and a 300 x 200 panel. Needs python3 and ImageMagick's convert.
"""
import os
import subprocess
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def write(folder, name, width, height, pixel):
    os.makedirs(folder, exist_ok=True)
    data = b"".join(bytes(pixel(x, y)) for y in range(height) for x in range(width))
    header = "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" % (width, height)
    pam = os.path.join(folder, name + ".pam")
    with open(pam, "wb") as f:
        f.write(header.encode("ascii") + data)
    subprocess.run(["convert", pam, "-define", "png:color-type=6", os.path.join(folder, name + ".png")], check=True)
    os.remove(pam)


def framed(width, height, colour):
    dark = tuple(c // 2 for c in colour[:3]) + (255,)
    return lambda x, y: dark if x < 2 or y < 2 or x >= width - 2 or y >= height - 2 else colour


def main():
    tests = os.path.join(ROOT, "tests", "data", "gui", "pics")
    for name, width in (("normal", 8), ("hover", 10), ("clicked", 12), ("disabled", 14)):
        write(tests, name, width, 6, lambda x, y: (128, 128, 128, 255))
    write(tests, "mask", 8, 6, lambda x, y: (255, 255, 255, 255 if x < 4 else 0))

    sample = os.path.join(ROOT, "sample", "resources", "gui", "pics")
    colours = {"ok": (40, 120, 200, 255), "ok_hover": (80, 170, 240, 255), "ok_down": (20, 70, 130, 255),
               "ok_off": (110, 110, 110, 255)}
    for name, colour in colours.items():
        write(sample, name, 120, 40, framed(120, 40, colour))
    write(sample, "panel", 300, 200, framed(300, 200, (60, 50, 40, 220)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
