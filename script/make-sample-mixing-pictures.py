#!/usr/bin/env python3
"""Writes the pictures of the sample's three simple mortar minigames (run once; the results are committed).

Flat shapes in each of sample/resources/minigames/_spellmixing_graveyard_grease/, _spellmixing_reveal_spirits/
and _spellmixing_aconite_antidote/: the loa in its shining and black looks
and its click mask, the three ingredient slots and the bottle slot, the mortar in its four stages, the pestle
beside the mortar and in it, the bowl empty and full, the riddle, the arrow backing with its effect and the two
arrows, and each ingredient as it lies on the loa. Also the inventory pictures (64 x 64) of the ingredients and
bottles of the spirit-revealing mixture and the aconite antidote, and the mortar's plate shown on the cursor.
Needs python3 and ImageMagick's convert.
"""
import os
import subprocess
import sys

RESOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sample", "resources")
FOLDERS = ("_spellmixing_graveyard_grease", "_spellmixing_reveal_spirits", "_spellmixing_aconite_antidote")

# name: (width, height, [(colour, primitive), ...])
PICTURES = {
    "loa_shining": (400, 400, [("#f0d264", "circle 199,199 199,0"), ("#fff0a0", "circle 199,199 199,60")]),
    "loa_black": (400, 400, [("#1e1428", "circle 199,199 199,0")]),
    "loa_mask": (400, 400, [("#ffffff", "circle 199,199 199,0")]),
    "loa_slot": (80, 80, [("#a08c50", "circle 39,39 39,0"), ("#6e5a32", "circle 39,39 39,12")]),
    "loa_bottle_slot": (80, 80, [("#a08c50", "roundrectangle 0,0 79,79 10,10"),
                                 ("#6e5a32", "roundrectangle 10,10 69,69 8,8")]),
    "mortar": (200, 100, [("#8c8c8c", "ellipse 99,49 99,49 0,360")]),
    "mortar_with_ingredients": (200, 100, [("#8c8c8c", "ellipse 99,49 99,49 0,360"),
                                           ("#8c6e50", "ellipse 99,49 60,28 0,360")]),
    "mortar_full": (200, 100, [("#8c8c8c", "ellipse 99,49 99,49 0,360"), ("#6e5032", "ellipse 99,49 80,38 0,360")]),
    "mortar_mixture_ready": (200, 100, [("#8c8c8c", "ellipse 99,49 99,49 0,360"),
                                        ("#50a050", "ellipse 99,49 80,38 0,360")]),
    "pestle_outside_mortar": (120, 24, [("#dcd2b4", "roundrectangle 0,0 119,23 10,10")]),
    "pestle_in_mortar": (24, 24, [("#f0e6d2", "circle 11,11 11,0")]),
    "bowl": (64, 48, [("#b4b4be", "roundrectangle 0,0 63,47 14,14")]),
    "bowl_full": (64, 48, [("#b4b4be", "roundrectangle 0,0 63,47 14,14"), ("#64b43c", "rectangle 8,6 55,30")]),
    "riddle": (120, 60, [("#e6d2a0", "roundrectangle 0,0 119,59 8,8")]),
    "hint_back": (96, 48, [("#3c3c50", "roundrectangle 0,0 95,47 10,10")]),
    "hint_back_fx": (96, 48, [("#8080ff", "roundrectangle 0,0 95,47 10,10")]),
    "hint_cw": (32, 32, [("#f0f0f0", "polygon 0,8 24,8 24,0 31,16 24,31 24,24 0,24")]),
    "hint_ccw": (32, 32, [("#f0f0f0", "polygon 31,8 8,8 8,0 0,16 8,31 8,24 31,24")]),
    "fx_put_into_mortar": (64, 64, [("#ffffc8", "polygon 32,0 40,24 63,32 40,40 32,63 24,40 0,32 24,24")]),
    "exit": (64, 32, [("#787864", "polygon 0,0 63,0 32,31")]),
}

# Each folder's own pictures: the ingredients as they lie on the loa and the bottle empty and full.
OWN = {
    "_spellmixing_graveyard_grease": {
        "lard_in_loa": (48, 48, [("#f0e6c8", "roundrectangle 0,0 47,47 6,6")]),
        "grave_soil_in_loa": (48, 48, [("#5a3c1e", "circle 23,23 23,0")]),
        "crow_feather_in_loa": (48, 48, [("#5078b4", "polygon 24,0 47,24 24,47 0,24")]),
    },
    "_spellmixing_reveal_spirits": {
        "moonwater_in_loa": (48, 48, [("#c8dcff", "circle 23,23 23,0"), ("#f0f5ff", "circle 23,23 23,14")]),
        "salt_in_loa": (48, 48, [("#fafafa", "polygon 24,0 47,47 0,47")]),
        "tin_can": (64, 48, [("#a0a5aa", "rectangle 4,0 59,47")]),
        "tin_can_full": (64, 48, [("#a0a5aa", "rectangle 4,0 59,47"), ("#b4c8ff", "rectangle 10,6 53,30")]),
    },
    "_spellmixing_aconite_antidote": {
        "aconite_in_loa": (48, 48, [("#6e46b4", "polygon 24,0 40,20 34,47 14,47 8,20")]),
        "honey_in_loa": (48, 48, [("#e6aa28", "roundrectangle 4,8 43,47 10,10")]),
        "vial": (64, 48, [("#c8e6dc", "roundrectangle 20,0 43,47 8,8")]),
        "vial_full": (64, 48, [("#c8e6dc", "roundrectangle 20,0 43,47 8,8"), ("#c85064", "rectangle 24,14 39,42")]),
    },
}

# The inventory's pictures of those ingredients and bottles, and the plate.
INVENTORY = {
    "moonwater": (64, 64, [("#c8dcff", "roundrectangle 18,4 45,59 10,10"), ("#f0f5ff", "circle 31,36 31,26")]),
    "salt": (64, 64, [("#fafafa", "polygon 32,8 58,56 6,56")]),
    "tin_can": (64, 64, [("#a0a5aa", "rectangle 12,10 51,57")]),
    "aconite": (64, 64, [("#6e46b4", "polygon 32,4 52,28 44,60 20,60 12,28")]),
    "honey": (64, 64, [("#e6aa28", "roundrectangle 12,14 51,59 12,12"), ("#8c5a14", "rectangle 18,6 45,14")]),
    "vial": (64, 64, [("#c8e6dc", "roundrectangle 22,4 41,59 8,8")]),
    "plate": (64, 64, [("#8c8c8c", "ellipse 31,31 30,18 0,360"), ("#50a050", "ellipse 31,31 22,12 0,360")]),
}


def draw(folder, name, width, height, draws):
    args = ["convert", "-size", "%dx%d" % (width, height), "xc:none"]
    for colour, primitive in draws:
        args += ["-fill", colour, "-draw", primitive]
    args += ["-depth", "8", "-define", "png:color-type=6", os.path.join(folder, name + ".png")]
    subprocess.run(args, check=True)


def main():
    for folder in FOLDERS:
        out = os.path.join(RESOURCES, "minigames", folder)
        os.makedirs(out, exist_ok=True)
        for name, (width, height, draws) in list(PICTURES.items()) + list(OWN[folder].items()):
            draw(out, name, width, height, draws)
    for name, (width, height, draws) in INVENTORY.items():
        draw(os.path.join(RESOURCES, "inventory"), name, width, height, draws)
    return 0


if __name__ == "__main__":
    sys.exit(main())
