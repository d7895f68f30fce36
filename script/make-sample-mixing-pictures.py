#!/usr/bin/env python3
"""Writes the pictures of the sample's four mortar minigames (run once; the results are committed).

Flat shapes in each of sample/resources/minigames/_spellmixing_graveyard_grease/, _spellmixing_reveal_spirits/,
_spellmixing_aconite_antidote/ and _spellmixing_banish_spirits/: the loa in its shining and black looks
and its click mask, the three ingredient slots and the bottle slot, the mortar in its four stages, the pestle
beside the mortar and in it, the bowl empty and full, the riddle with its text, the exit (an arrow,
and the band it becomes once the potion is made), the arrow backing with its effect and the two
arrows, and each ingredient as it lies on the loa; banish spirits also has its side table with the graveyard
ash and the holy water standing on it. Also the inventory pictures (64 x 64) of the ingredients and bottles of
the spirit-revealing mixture, the aconite antidote and banish spirits (with the plain apple and the red string),
the mortar's plate shown on the cursor, and the graveyard's altar that opens banish spirits.
Needs python3 and ImageMagick's convert. Names given on the command line write only those folders ("inventory"
and "graveyard" for the inventory's and the graveyard's pictures); none write everything.
"""
import os
import subprocess
import sys

RESOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sample", "resources")
FOLDERS = ("_spellmixing_graveyard_grease", "_spellmixing_reveal_spirits", "_spellmixing_aconite_antidote",
           "_spellmixing_banish_spirits")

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
    "riddle": (320, 120, [("#e6d2a0", "roundrectangle 0,0 319,119 8,8"), ("#a08c5a", "roundrectangle 3,3 316,116 6,6"),
                          ("#e6d2a0", "roundrectangle 6,6 313,113 5,5")]),
    "hint_back": (96, 48, [("#3c3c50", "roundrectangle 0,0 95,47 10,10")]),
    "hint_back_fx": (96, 48, [("#8080ff", "roundrectangle 0,0 95,47 10,10")]),
    "hint_cw": (32, 32, [("#f0f0f0", "polygon 0,8 24,8 24,0 31,16 24,31 24,24 0,24")]),
    "hint_ccw": (32, 32, [("#f0f0f0", "polygon 31,8 8,8 8,0 0,16 8,31 8,24 31,24")]),
    "fx_put_into_mortar": (64, 64, [("#ffffc8", "polygon 32,0 40,24 63,32 40,40 32,63 24,40 0,32 24,24")]),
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
    "_spellmixing_banish_spirits": {
        "graveyard_ash_in_loa": (48, 48, [("#6e6e73", "circle 23,23 23,0"), ("#a0a0a5", "circle 23,23 23,12")]),
        "holy_water_in_loa": (48, 48, [("#8cc8ff", "roundrectangle 12,0 35,47 8,8")]),
        "poisoned_apple_in_loa": (48, 48, [("#50a032", "circle 23,25 23,3"), ("#6e3c1e", "rectangle 22,0 25,8")]),
        "empty_bottle": (64, 48, [("#d2e6f0", "roundrectangle 16,0 47,47 10,10")]),
        "bottle_full": (64, 48, [("#d2e6f0", "roundrectangle 16,0 47,47 10,10"), ("#8c3cb4", "rectangle 20,14 43,42")]),
        "side_table": (200, 140, [("#6e4628", "rectangle 0,100 199,119"), ("#50321e", "rectangle 10,120 29,139"),
                                  ("#50321e", "rectangle 170,120 189,139")]),
        "graveyard_ash_big": (72, 96, [("#5a5a60", "roundrectangle 4,16 67,95 10,10"),
                                       ("#a0a0a5", "ellipse 35,20 30,10 0,360")]),
        "holy_water_big": (72, 96, [("#8cc8ff", "roundrectangle 18,10 53,95 12,12"),
                                    ("#f0f8ff", "rectangle 28,0 43,12")]),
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
    "graveyard_ash": (64, 64, [("#5a5a60", "roundrectangle 10,14 53,59 10,10"), ("#a0a0a5", "ellipse 31,16 20,7 0,360")]),
    "holy_water": (64, 64, [("#8cc8ff", "roundrectangle 20,10 43,59 10,10"), ("#f0f8ff", "rectangle 27,2 36,12")]),
    "poisoned_apple": (64, 64, [("#50a032", "circle 31,35 31,9"), ("#6e3c1e", "rectangle 30,4 33,14"),
                                ("#283c14", "circle 38,30 38,24")]),
    "apple": (64, 64, [("#c83228", "circle 31,35 31,9"), ("#6e3c1e", "rectangle 30,4 33,14")]),
    "empty_bottle": (64, 64, [("#d2e6f0", "roundrectangle 18,4 45,59 10,10")]),
    "red_string": (64, 64, [("#d21e1e", "ellipse 31,31 24,14 0,360"), ("#00000000", "ellipse 31,31 18,9 0,360")]),
}

# The graveyard's altar that opens banish spirits.
GRAVEYARD = {
    "mg_banish_spirits": (96, 64, [("#5a5046", "rectangle 0,24 95,63"), ("#8c3cb4", "circle 47,18 47,2")]),
}


# The riddle each mixing scene shows once the loa is complete: the order into the mortar and the circles
# of the pestle, which are one stroke (letting go of the pestle fails the circle being made).
RIDDLES = {
    "_spellmixing_graveyard_grease": "Into the mortar: lard, then the soil;\ntwo turns clockwise, one anticlockwise.\n"
                                     "Then the feather, one anticlockwise.\nStir without letting go.",
    "_spellmixing_reveal_spirits": "Into the mortar: moonwater, then salt;\none turn clockwise.\n"
                                   "Stir without letting go.",
    "_spellmixing_aconite_antidote": "Into the mortar: aconite, then honey;\none turn anticlockwise, one clockwise.\n"
                                     "Stir without letting go.",
    "_spellmixing_banish_spirits": "Into the mortar: ash, holy water, apple;\none turn clockwise, one anticlockwise,\n"
                                   "without letting go. Tie it with red.",
}
RIDDLE_FONT = "DejaVu-Sans"

# The exit: the layout shows it as a small arrow (64 x 32) until the potion is made; then the game stretches
# it over the whole screen from y 618, so that the lower part of the screen leaves. Its picture is drawn at
# half that size: the top 75 rows, the part then in view, are a band that says where it leads; below them
# the arrow that the small exit shows. The band's words stand at its two ends: its middle lies under the text
# message (256 pixels wide, centred), which says at that moment that the potion is made. They keep to the
# band's upper part and clear of its corners, where the HUD's hint bottle, strip and book buttons lie over it.
EXITS = {
    "_spellmixing_graveyard_grease": "the apothecary",
    "_spellmixing_reveal_spirits": "the apothecary",
    "_spellmixing_aconite_antidote": "the apothecary",
    "_spellmixing_banish_spirits": "the graveyard",
}


def exit_band(folder, place):
    png = os.path.join(folder, "exit.png")
    subprocess.run(["convert", "-size", "512x384", "xc:none", "-fill", "#282018d8", "-draw", "rectangle 0,0 511,74",
                    "-fill", "#787864", "-draw", "polygon 0,75 511,75 256,383",
                    "-font", RIDDLE_FONT + "-Bold", "-pointsize", "11", "-fill", "#f0e6c8",
                    "-gravity", "northwest", "-annotate", "+88+3", "Done: click\nhere to go",
                    "-gravity", "northeast", "-annotate", "+44+3", "back to\n" + place,
                    "-depth", "8", "-define", "png:color-type=6", png], check=True)


def riddle(folder, text):
    """The riddle sheet (see PICTURES) with its text written on it."""
    draw(folder, "riddle", *PICTURES["riddle"])
    png = os.path.join(folder, "riddle.png")
    subprocess.run(["convert", png, "-font", RIDDLE_FONT, "-pointsize", "13", "-fill", "#3c2814", "-gravity", "center",
                    "-interline-spacing", "3", "-annotate", "+0+0", text, "-define", "png:color-type=6", png],
                   check=True)


def draw(folder, name, width, height, draws, ground="none"):
    args = ["convert", "-size", "%dx%d" % (width, height), "xc:" + ground]
    for colour, primitive in draws:
        args += ["-fill", colour, "-draw", primitive]
    args += ["-depth", "8", "-define", "png:color-type=6", os.path.join(folder, name + ".png")]
    subprocess.run(args, check=True)


def main(chosen):
    for folder in FOLDERS:
        if chosen and folder not in chosen:
            continue
        out = os.path.join(RESOURCES, "minigames", folder)
        os.makedirs(out, exist_ok=True)
        for name, (width, height, draws) in list(PICTURES.items()) + list(OWN[folder].items()):
            draw(out, name, width, height, draws)
        riddle(out, RIDDLES[folder])
        exit_band(out, EXITS[folder])
    if not chosen or "inventory" in chosen:
        for name, (width, height, draws) in INVENTORY.items():
            # The faintest ground, which the eye never sees, lets the picture take a press all over its slot.
            draw(os.path.join(RESOURCES, "inventory"), name, width, height, draws, "#00000001")
    if not chosen or "graveyard" in chosen:
        for name, (width, height, draws) in GRAVEYARD.items():
            draw(os.path.join(RESOURCES, "locations", "graveyard"), name, width, height, draws)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
