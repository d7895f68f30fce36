#!/usr/bin/env python3
"""Writes the pictures of the sample's demo screen (run once; the results are committed).

backdrop.png: a 96 x 64 dusk gradient with a warm disc that fades out to its rim. Needs python3 and
ImageMagick's convert.
"""
import os
import subprocess

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sample", "resources", "screens", "demo")


def write(name, width, height, pixel):
    data = b"".join(bytes(pixel(x, y)) for y in range(height) for x in range(width))
    header = "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" % (width, height)
    pam = os.path.join(OUT, name + ".pam")
    with open(pam, "wb") as f:
        f.write(header.encode("ascii") + data)
    subprocess.run(["convert", pam, "-define", "png:color-type=6", os.path.join(OUT, name + ".png")], check=True)
    os.remove(pam)


def backdrop(x, y):
    d = ((x - 70.5) ** 2 + (y - 18.5) ** 2) ** 0.5
    glow = max(0.0, min(1.0, (1.0 - d / 12.0) * 1.6))
    sky = (20 + y, 30 + y // 2, 90 + x // 2)
    warm = (255, 200, 80)
    return tuple(int(s + (w - s) * glow) for s, w in zip(sky, warm)) + (255,)


def main():
    os.makedirs(OUT, exist_ok=True)
    write("backdrop", 96, 64, backdrop)


if __name__ == "__main__":
    main()
