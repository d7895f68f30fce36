#!/usr/bin/env python3
"""Writes the pictures of the sample's inventory objects and book pages (run once; the results are committed).

sample/resources/inventory: one 64 x 64 picture per object (crowbar, candle, lard, grave_soil,
crow_feather, bowl), a flat
shape on a transparent ground. sample/resources/spellbook and sample/resources/plantbook: one 96 x 96
"picture" per page, a flat shape on a parchment square. Needs python3 and ImageMagick's convert.
"""
import math
import os
import subprocess
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sample", "resources")
CLEAR = (0, 0, 0, 0)
PARCHMENT = (222, 204, 160, 255)


def write(folder, name, size, pixel):
    os.makedirs(folder, exist_ok=True)
    data = b"".join(bytes(pixel(x, y)) for y in range(size) for x in range(size))
    header = "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" % (size, size)
    pam = os.path.join(folder, name + ".pam")
    with open(pam, "wb") as f:
        f.write(header.encode("ascii") + data)
    subprocess.run(["convert", pam, "-define", "png:color-type=6", os.path.join(folder, name + ".png")], check=True)
    os.remove(pam)


def disc(x, y, cx, cy, r):
    return (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r


def box(x, y, x0, y0, x1, y1):
    return x0 <= x < x1 and y0 <= y < y1


def near_segment(x, y, ax, ay, bx, by, width):
    px, py = x + 0.5 - ax, y + 0.5 - ay
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - t * dx, py - t * dy) <= width / 2


def crowbar(x, y):
    iron = (70, 80, 95, 255)
    if near_segment(x, y, 14, 54, 46, 14, 6) or near_segment(x, y, 46, 14, 54, 18, 6):
        return iron
    return CLEAR


def candle(x, y):
    if disc(x, y, 32, 14, 6) and y < 20:
        return (255, 190, 40, 255)
    if box(x, y, 31, 18, 33, 24):
        return (40, 30, 20, 255)
    if box(x, y, 24, 24, 40, 58):
        return (240, 235, 215, 255)
    if box(x, y, 18, 56, 46, 60):
        return (150, 110, 60, 255)
    return CLEAR


def lard(x, y):
    if box(x, y, 12, 24, 52, 50):
        return (248, 244, 230, 255) if y > 27 else (220, 214, 196, 255)
    return CLEAR


def grave_soil(x, y):
    if y > 28 and disc(x, y, 32, 60, 28):
        return (92, 64, 40, 255) if (x * 7 + y * 3) % 11 else (60, 42, 26, 255)
    return CLEAR


def crow_feather(x, y):
    if near_segment(x, y, 14, 54, 50, 10, 3):
        return (30, 30, 36, 255)
    if near_segment(x, y, 18, 48, 48, 14, 12):
        return (50, 56, 70, 255)
    return CLEAR


def bowl(x, y):
    if y >= 30 and disc(x, y, 32, 30, 26):
        return (180, 180, 190, 255)
    if box(x, y, 6, 26, 58, 30):
        return (140, 140, 150, 255)
    return CLEAR


def on_parchment(shape):
    def pixel(x, y):
        colour = shape(x, y)
        return colour if colour else PARCHMENT
    return pixel


def nightshade(x, y):
    for cx, cy in ((34, 40), (52, 34), (60, 52), (42, 58)):
        if disc(x, y, cx, cy, 8):
            return (70, 30, 110, 255)
    if near_segment(x, y, 48, 12, 48, 80, 3):
        return (40, 110, 50, 255)
    return None


def mandrake(x, y):
    if disc(x, y, 48, 36, 14):
        return (170, 120, 70, 255)
    for ax, bx in ((40, 28), (48, 48), (56, 68)):
        if near_segment(x, y, ax, 44, bx, 84, 5):
            return (150, 100, 55, 255)
    if near_segment(x, y, 48, 8, 48, 24, 6):
        return (40, 110, 50, 255)
    return None


def first_night(x, y):
    if disc(x, y, 48, 48, 28) and not disc(x, y, 60, 40, 24):
        return (235, 225, 150, 255)
    return (30, 30, 70, 255)


def book(x, y):
    if box(x, y, 20, 22, 47, 74) or box(x, y, 49, 22, 76, 74):
        return (250, 246, 232, 255)
    if box(x, y, 16, 18, 80, 78):
        return (110, 40, 30, 255)
    return None


def jar(x, y):
    if box(x, y, 36, 18, 60, 26):
        return (120, 90, 60, 255)
    if box(x, y, 30, 26, 66, 78):
        return (90, 130, 70, 255) if y > 44 else (190, 210, 200, 255)
    return None


def main():
    items = os.path.join(ROOT, "inventory")
    for name, shape in (("crowbar", crowbar), ("candle", candle), ("lard", lard), ("grave_soil", grave_soil),
                        ("crow_feather", crow_feather), ("bowl", bowl)):
        write(items, name, 64, shape)
    pages = (("spellbook/instructions/intro", book), ("spellbook/sections/graveyard_grease", jar),
             ("plantbook/plants/nightshade", nightshade), ("plantbook/plants/mandrake", mandrake),
             ("plantbook/journal/first_night", first_night))
    for folder, shape in pages:
        write(os.path.join(ROOT, folder), "picture", 96, on_parchment(shape))
    return 0


if __name__ == "__main__":
    sys.exit(main())
