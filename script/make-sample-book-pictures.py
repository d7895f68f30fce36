#!/usr/bin/env python3
"""Writes the pictures of the sample's inventory objects and books (run once; the results are committed).

sample/resources/inventory: one 64 x 64 picture per object (crowbar, candle, lard, grave_soil,
crow_feather, bowl), a flat
shape on a transparent ground. sample/resources/spellbook and sample/resources/plantbook: one 96 x 96
"picture" per page, a flat shape on a parchment square; the open books (900 x 620, a cover around two
parchment pages), the spell book's tick and the book controls (48 x 48, one picture per button state).
sample/resources/common/half_dark: a small translucent black square the books stretch over the game.
Needs python3 and ImageMagick's convert.
"""
import math
import os
import subprocess
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sample", "resources")
CLEAR = (0, 0, 0, 0)
PARCHMENT = (222, 204, 160, 255)


def slot_ground(pixel):
    """An inventory picture takes a press all over its slot, as the slot's frame promises: its clear pixels
    get the faintest alpha, which the eye never sees but the picture's hit test counts."""
    def ground(x, y):
        colour = pixel(x, y)
        return colour if colour[3] else (0, 0, 0, 1)
    return ground


def write(folder, name, size, pixel, height=None):
    height = height or size
    os.makedirs(folder, exist_ok=True)
    data = b"".join(bytes(pixel(x, y)) for y in range(height) for x in range(size))
    header = "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" % (size, height)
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


def lines(x, y):
    for row in (24, 40, 56, 72):
        if box(x, y, 20, row, 76, row + 4):
            return (90, 70, 50, 255)
    return None


def ghost(x, y):
    if (disc(x, y, 48, 40, 20) or box(x, y, 28, 40, 68, 76)) and not (disc(x, y, 40, 38, 4) or disc(x, y, 56, 38, 4)):
        return (235, 240, 250, 255)
    return None


def banishing(x, y):
    """The banishing potion: a dark bottle tied with a red string, a fading spirit rising from it."""
    if box(x, y, 40, 58, 56, 62):
        return (200, 30, 30, 255)
    if box(x, y, 42, 46, 54, 58) or (y >= 62 and disc(x, y, 48, 74, 16)):
        return (110, 50, 150, 255)
    if (disc(x, y, 48, 24, 10) or box(x, y, 38, 24, 58, 40)) and not (disc(x, y, 44, 22, 2) or disc(x, y, 52, 22, 2)):
        return (215, 220, 235, 255)
    return None


def aconite(x, y):
    for cy in (24, 40, 56):
        if disc(x, y, 48, cy, 9):
            return (60, 70, 170, 255)
    if near_segment(x, y, 48, 20, 48, 84, 3):
        return (40, 110, 50, 255)
    return None


def wolfsbane(x, y):
    for cx, cy in ((36, 30), (56, 26), (46, 46)):
        if disc(x, y, cx, cy, 10):
            return (200, 190, 60, 255)
    if near_segment(x, y, 46, 46, 46, 86, 3):
        return (40, 110, 50, 255)
    return None


def garlic(x, y):
    if disc(x, y, 48, 56, 24):
        return (245, 240, 225, 255)
    if near_segment(x, y, 48, 12, 48, 36, 4):
        return (120, 150, 90, 255)
    return None


def rue(x, y):
    for cx, cy in ((30, 40), (48, 30), (66, 40), (40, 58), (58, 58)):
        if disc(x, y, cx, cy, 8):
            return (110, 150, 80, 255)
    if near_segment(x, y, 48, 50, 48, 86, 3):
        return (40, 110, 50, 255)
    return None


BOOK_WIDTH, BOOK_HEIGHT = 900, 620


def open_book(cover):
    def pixel(x, y):
        if box(x, y, 446, 24, 454, BOOK_HEIGHT - 24):
            return (120, 100, 70, 255)
        if box(x, y, 24, 24, BOOK_WIDTH - 24, BOOK_HEIGHT - 24):
            return PARCHMENT
        return cover
    return pixel


def tick(x, y):
    if near_segment(x, y, 4, 13, 10, 19, 4) or near_segment(x, y, 10, 19, 21, 5, 4):
        return (30, 150, 40, 255)
    return CLEAR


def half_dark(x, y):
    return (0, 0, 0, 160)


def arrow_left(x, y):
    return near_segment(x, y, 14, 24, 30, 10, 5) or near_segment(x, y, 14, 24, 30, 38, 5)


def arrow_right(x, y):
    return near_segment(x, y, 34, 24, 18, 10, 5) or near_segment(x, y, 34, 24, 18, 38, 5)


def cross(x, y):
    return near_segment(x, y, 14, 14, 34, 34, 5) or near_segment(x, y, 34, 14, 14, 34, 5)


def letter_i(x, y):
    return disc(x, y, 24, 12, 3.5) or box(x, y, 21, 19, 27, 38)


def flask(x, y):
    return (y >= 22 and disc(x, y, 24, 28, 11)) or box(x, y, 20, 8, 28, 22)


# The button states: ground and mark colours of normal, hover, pressed and disabled.
BUTTON_STATES = (("", (110, 40, 30, 255), (250, 240, 210, 255)),
                 ("_hover", (150, 60, 40, 255), (255, 250, 230, 255)),
                 ("_down", (80, 28, 20, 255), (220, 205, 170, 255)),
                 ("_off", (120, 110, 105, 255), (170, 165, 160, 255)))


def button(mark, ground, ink):
    def pixel(x, y):
        if not disc(x, y, 24, 24, 22):
            return CLEAR
        return ink if mark(x, y) else ground
    return pixel


def main():
    items = os.path.join(ROOT, "inventory")
    for name, shape in (("crowbar", crowbar), ("candle", candle), ("lard", lard), ("grave_soil", grave_soil),
                        ("crow_feather", crow_feather), ("bowl", bowl)):
        write(items, name, 64, slot_ground(shape))
    pages = (("spellbook/instructions/intro", book), ("spellbook/sections/graveyard_grease", jar),
             ("plantbook/plants/nightshade", nightshade), ("plantbook/plants/mandrake", mandrake),
             ("plantbook/journal/first_night", first_night), ("spellbook/instructions/ingredients", lines),
             ("spellbook/sections/spirit_revealing_mixture", ghost), ("spellbook/sections/aconite_antidote", aconite),
             ("spellbook/sections/banish_spirits", banishing),
             ("plantbook/plants/wolfsbane", wolfsbane), ("plantbook/plants/garlic", garlic), ("plantbook/plants/rue", rue))
    for folder, shape in pages:
        write(os.path.join(ROOT, folder), "picture", 96, on_parchment(shape))
    write(os.path.join(ROOT, "spellbook"), "book", BOOK_WIDTH, open_book((90, 30, 60, 255)), BOOK_HEIGHT)
    write(os.path.join(ROOT, "plantbook"), "book", BOOK_WIDTH, open_book((40, 90, 45, 255)), BOOK_HEIGHT)
    write(os.path.join(ROOT, "spellbook"), "tick", 24, tick)
    write(os.path.join(ROOT, "common"), "half_dark", 8, half_dark)
    controls = os.path.join(ROOT, "spellbook", "controls")
    for name, mark in (("close", cross), ("prev_page", arrow_left), ("next_page", arrow_right),
                       ("instructions", letter_i), ("recipes", flask)):
        for suffix, ground, ink in BUTTON_STATES:
            write(controls, name + suffix, 48, button(mark, ground, ink))
    return 0


if __name__ == "__main__":
    sys.exit(main())
