#!/usr/bin/env python3
"""Writes the sprite sheet of the sample game's particle system (run once; the result is committed).

sample/resources/particles/spark.png: 32 x 32 white shapes on transparent ground, cut by the system
into 2 x 2 cells of 16 x 16: a soft dot, a small hard dot, a four-pointed star and a ring. The shape is
in the alpha; the particle's own colour tints it. Needs python3 and ImageMagick's convert.
"""
import math
import os
import subprocess
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sample", "resources", "particles")
CELL = 16


def soft_dot(dx, dy):
    return max(0.0, 1.0 - math.hypot(dx, dy) / 7.5) ** 1.5


def hard_dot(dx, dy):
    return 1.0 if math.hypot(dx, dy) <= 3.5 else 0.0


def star(dx, dy):
    return max(0.0, 1.0 - (abs(dx) * abs(dy)) / 4.0 - math.hypot(dx, dy) / 8.0)


def ring(dx, dy):
    return max(0.0, 1.0 - abs(math.hypot(dx, dy) - 5.0) / 1.5)


SHAPES = [[soft_dot, hard_dot], [star, ring]]  # rows of columns


def pixel(x, y):
    shape = SHAPES[y // CELL][x // CELL]
    dx = x % CELL - (CELL - 1) / 2.0
    dy = y % CELL - (CELL - 1) / 2.0
    alpha = int(round(255 * min(1.0, shape(dx, dy))))
    return (255, 255, 255, alpha)


def main():
    os.makedirs(OUT, exist_ok=True)
    size = 2 * CELL
    data = b"".join(bytes(pixel(x, y)) for y in range(size) for x in range(size))
    header = "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" % (size, size)
    pam = os.path.join(OUT, "spark.pam")
    with open(pam, "wb") as f:
        f.write(header.encode("ascii") + data)
    subprocess.run(["convert", pam, "-define", "png:color-type=6", os.path.join(OUT, "spark.png")], check=True)
    os.remove(pam)
    return 0


if __name__ == "__main__":
    sys.exit(main())
