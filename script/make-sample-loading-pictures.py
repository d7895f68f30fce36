#!/usr/bin/env python3
"""Writes the pictures of the sample's loading screen (run once; the results are committed).

background.png: a 64 x 48 night gradient that the layout stretches to the window. bar_0.png ..
bar_10.png: the progress bar, 400 x 24, a dark trough filled by a tenth more in each. Needs python3 and
ImageMagick's convert.
"""
import os
import subprocess

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sample", "resources", "loading")


def write(name, width, height, pixel):
    data = b"".join(bytes(pixel(x, y)) for y in range(height) for x in range(width))
    header = "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" % (width, height)
    pam = os.path.join(OUT, name + ".pam")
    with open(pam, "wb") as f:
        f.write(header.encode("ascii") + data)
    subprocess.run(["convert", pam, "-define", "png:color-type=6", os.path.join(OUT, name + ".png")], check=True)
    os.remove(pam)


def background(x, y):
    t = y / 47
    return (int(20 + 30 * t), int(20 + 20 * t), int(60 - 20 * t), 255)


def bar(tenths):
    def pixel(x, y):
        if x < 2 or x >= 398 or y < 2 or y >= 22:
            return (200, 190, 150, 255)
        if x - 2 < tenths * 396 // 10:
            return (220, 170, 60, 255)
        return (30, 25, 20, 255)
    return pixel


def main():
    os.makedirs(OUT, exist_ok=True)
    write("background", 64, 48, background)
    for tenths in range(11):
        write("bar_%d" % tenths, 400, 24, bar(tenths))


if __name__ == "__main__":
    main()
