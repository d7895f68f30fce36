#!/usr/bin/env python3
"""Writes the pictures of the sample's hidden-object scenes "hobs/square" and "hobs/attic" (run once; the results
are committed).

background.png: the square at dusk, 1024 x 768: sky, cobbles and a market stall. well.png and cart.png: the two
decoration objects. One 64 x 64 picture per item: a flat circle, square or diamond of the item's own colour with
the item's first letter in white; the vase comes in two halves. congratulations.png: the picture of the finish
dialog, on the square the prize the round gives. The attic's chest ("hobs/attic", written by attic_scene): the open chest's inside under the roof beams, a
trunk and a lamp as decorations, twelve items drawn as the square's are, and its own finish picture, the
needle the round gives. For the screen
of every round (sample/resources/hobs): panel.png, the parchment panel behind the item
list with its line on the way back (360 x 152), and strike.png, the dark red line through a completed item (8 x 2). Needs python3, ImageMagick's convert and the DejaVu fonts (fonts-dejavu-core).
"""
import os
import subprocess
import sys

HOBS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sample", "resources", "hobs")
OUT = os.path.join(HOBS, "square")
ATTIC = os.path.join(HOBS, "attic")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
FONT_PLAIN = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

# name: (shape, colour); the letter is the name's first one.
ITEMS = {
    "apple": ("circle", "#c83c32"), "bell": ("diamond", "#d2aa28"), "box": ("square", "#966432"),
    "candle": ("square", "#e6dcb4"), "drum": ("circle", "#8c3c8c"), "egg": ("circle", "#f0e6d2"),
    "fan": ("diamond", "#3cb4a0"), "glove": ("square", "#5a5aa0"), "hat": ("diamond", "#323232"),
    "jug": ("circle", "#508cc8"), "key": ("diamond", "#b4a064"), "lamp": ("square", "#e68c28"),
    "mask": ("circle", "#dc5a96"), "net": ("square", "#6e8c50"), "owl": ("diamond", "#8c6e50"),
    "pipe": ("circle", "#64503c"), "ring": ("circle", "#c8c8d2"), "coin": ("circle", "#e6be3c"),
    "feather": ("diamond", "#78b4dc"),
}

# The attic chest's items, as ITEMS.
ATTIC_ITEMS = {
    "book": ("square", "#7a2e2e"), "button": ("circle", "#c8a050"), "clock": ("circle", "#dcdcc8"),
    "comb": ("square", "#a0785a"), "cup": ("circle", "#6ea0c8"), "doll": ("diamond", "#e6a0a0"),
    "flute": ("square", "#b48c50"), "globe": ("circle", "#3c8c64"), "kite": ("diamond", "#d25a3c"),
    "quill": ("diamond", "#f0f0e6"), "scarf": ("square", "#8c3cb4"), "spoon": ("diamond", "#aab4be"),
}


def shape(kind, size):
    last = size - 1
    if kind == "circle":
        return "circle %d,%d %d,1" % (size // 2, size // 2, size // 2)
    if kind == "diamond":
        return "polygon %d,0 %d,%d %d,%d 0,%d" % (size // 2, last, size // 2, size // 2, last, size // 2)
    return "roundrectangle 0,0 %d,%d 8,8" % (last, last)


def convert(name, width, height, draws, letter=None, background="none", out=OUT):
    args = ["convert", "-size", "%dx%d" % (width, height), "xc:" + background]
    for colour, primitive in draws:
        args += ["-fill", colour, "-draw", primitive]
    if letter:
        args += ["-fill", "white", "-font", FONT, "-pointsize", str(height // 2), "-gravity", "center",
                 "-annotate", "+0+0", letter]
    args += ["-depth", "8", "-define", "png:color-type=6", os.path.join(out, name + ".png")]
    subprocess.run(args, check=True)


def panel(screen):
    """The parchment behind the item list, with a last line below the list's six rows saying that a click on
    the list leaves the round: nothing else on the screen tells the way back."""
    subprocess.run(["convert", "-size", "360x152", "xc:none",
                    "-fill", "#3c2814", "-draw", "rectangle 0,0 359,151",
                    "-fill", "#f0e0b0", "-draw", "rectangle 3,3 356,148",
                    "-fill", "#7a5a3a", "-draw", "rectangle 20,128 339,128",
                    "-fill", "#7a5a3a", "-font", FONT_PLAIN, "-pointsize", "12", "-gravity", "south",
                    "-annotate", "+0+5", "Click this list to go back",
                    "-depth", "8", "-define", "png:color-type=6", os.path.join(screen, "panel.png")], check=True)


def main():
    os.makedirs(OUT, exist_ok=True)
    convert("background", 1024, 768, [
        ("#46506e", "rectangle 0,0 1023,299"),
        ("#6e5a46", "rectangle 0,300 1023,767"),
        ("#785032", "rectangle 380,140 643,339"),
        ("#b43c3c", "polygon 360,140 512,80 663,140"),
    ])
    convert("well", 120, 120, [("#787882", "roundrectangle 0,20 119,119 12,12"), ("#3c3c46", "rectangle 20,0 99,19")],
            "W")
    convert("cart", 160, 100, [("#8c643c", "rectangle 0,0 159,69"), ("#3c2814", "circle 36,80 36,99"),
                               ("#3c2814", "circle 124,80 124,99")], "C")
    for name, (kind, colour) in ITEMS.items():
        convert(name, 64, 64, [(colour, shape(kind, 64))], name[0].upper())
    convert("vase_top", 64, 32, [("#3c6eb4", "roundrectangle 8,0 55,31 6,6")], "V")
    convert("vase_bottom", 64, 32, [("#3c6eb4", "roundrectangle 0,0 63,31 10,10")], "V")
    # The square's finish shows what the stallholder gives for it: a jar of toad oil and a box of baking soda.
    convert("congratulations", 128, 128, [
        ("#d2aa28", "roundrectangle 0,0 127,127 16,16"),
        ("#504b14", "rectangle 22,30 62,42"), ("#a09628", "roundrectangle 16,40 68,108 8,8"),
        ("#f0e6b4", "rectangle 24,62 60,84"),
        ("#ebebe1", "rectangle 74,52 112,108"), ("#9b9b91", "rectangle 74,52 112,60"),
        ("#5a7896", "rectangle 80,72 106,90"),
    ])
    screen = os.path.dirname(OUT)
    panel(screen)
    convert("strike", 8, 2, [("#a01e1e", "rectangle 0,0 7,1")], out=screen)
    attic_scene()
    return 0


def attic_scene():
    """The attic chest's scene: its inside, two decorations, the items and the finish picture."""
    os.makedirs(ATTIC, exist_ok=True)
    convert("background", 1024, 768, [
        ("#3c2c1e", "rectangle 0,0 1023,767"),
        ("#5a4028", "polygon 0,240 512,40 1023,240 1023,280 512,80 0,280"),
        ("#6e5032", "rectangle 0,300 1023,767"),
        ("#4a3420", "rectangle 60,300 963,700"),
    ], out=ATTIC)
    convert("trunk", 140, 100, [("#5a3c1e", "roundrectangle 0,10 139,99 10,10"), ("#2a1a0c", "rectangle 0,0 139,19")],
            "T", out=ATTIC)
    convert("lamp", 80, 120, [("#b4823c", "rectangle 30,40 49,119"), ("#f0d278", "circle 40,28 40,2")], "L", out=ATTIC)
    for name, (kind, colour) in ATTIC_ITEMS.items():
        convert(name, 64, 64, [(colour, shape(kind, 64))], name[0].upper(), out=ATTIC)
    # The chest's finish shows its prize: the sailmaker's needle on the chest's dark bottom, pale steel as in
    # the strip, its eye at the upper left and its point at the lower right.
    convert("congratulations", 128, 128, [
        ("#8c6e50", "roundrectangle 0,0 127,127 16,16"),
        ("#4a3420", "roundrectangle 10,10 117,117 10,10"),
        ("#c8c8d2", "polygon 32,40 40,32 108,108"),
        ("#c8c8d2", "circle 30,30 30,39"),
        ("#4a3420", "circle 30,30 30,34"),
    ], out=ATTIC)


if __name__ == "__main__":
    sys.exit(main())
