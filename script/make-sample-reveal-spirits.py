#!/usr/bin/env python3
"""Writes the sample game's reveal-spirits data (run once; the results are committed).

In the graveyard: two spirits (pale figures, "ghost_a" and "ghost_b"), their masks (the areas the pointer
sweeps, a little larger than the figures), the reveal spot that starts the sweep and the "leave" sign
(an arrow and the word) that ends it (the masks are drawn at alpha 0 by the location); the cursor "reveal_spirits" (a lantern); "minigames/reveal_spirits/config.xml" with its
exit script. The sounds come from script/make-sample-sounds.sh. Needs python3 and ImageMagick's convert.
"""
import os
import subprocess

RESOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sample", "resources")
GRAVEYARD = os.path.join(RESOURCES, "locations", "graveyard")
MINIGAME = os.path.join(RESOURCES, "minigames", "reveal_spirits")
CLEAR = (0, 0, 0, 0)


def write(folder, name, width, height, pixel):
    os.makedirs(folder, exist_ok=True)
    data = b"".join(bytes(pixel(x, y)) for y in range(height) for x in range(width))
    header = "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" % (width, height)
    pam = os.path.join(folder, name + ".pam")
    with open(pam, "wb") as f:
        f.write(header.encode("ascii") + data)
    subprocess.run(["convert", pam, "-define", "png:color-type=6", os.path.join(folder, name + ".png")], check=True)
    os.remove(pam)


def ghost(colour):
    """A hooded figure: a round head over a bell-shaped robe, 100 x 160."""
    def pixel(x, y):
        if (x - 50) ** 2 + (y - 35) ** 2 <= 25 ** 2:
            return colour
        if 50 <= y < 160 and abs(x - 50) <= 20 + (y - 50) * 0.25:
            return colour
        return CLEAR
    return pixel


CONFIG = """<?xml version="1.0" encoding="utf-8"?>
<!-- The reveal-spirits mode: a spirit under the moving pointer gains 0.8 alpha a second, 0.2 at the first
     touch, and loses 0.3 a second untouched; a pointer resting 300 ms stops revealing. -->
<reveal_spirits>
  <onExit script="on_exit"/>
  <reveal_speed alpha_per_second="0.8" first_touch_boost="0.2"/>
  <vanish_speed alpha_per_second="0.3"/>
  <min_mouse_move_frequency ms="300"/>
  <sounds>
    <brush src="/sound/sfx/sfx_spirits_brush"/>
    <spirit_revealed src="/sound/sfx/sfx_spirit_revealed"/>
    <spirit_vanish male="/sound/sfx/sfx_spirit_vanish_male" female="/sound/sfx/sfx_spirit_vanish_female" no_repeat_sound_delay_ms="1500"/>
  </sounds>
  <female_spirits>
    <spirit name="village.graveyard.ghost_b"/>
  </female_spirits>
</reveal_spirits>
"""

ON_EXIT = """-- Runs after the reveal-spirits mode ends. Once both spirits of the graveyard were found the sweep counts
-- as done for the saved game (and says so), the trampled ground has nothing more to show, and the altar
-- opens if the circle is drawn too; a sweep left before that may be tried again. The box that left the sweep hides
-- until the next one.
local graveyard = "village.graveyard."
setVisible(graveyard .. "leave_spirits", false)
if isInState(graveyard .. "ghost_a", "found") == true and isInState(graveyard .. "ghost_b", "found") == true then
    if revealSpirits_finish then
        revealSpirits_finish()
    end
    setVisible(graveyard .. "reveal_spot", false)
    setVisible(graveyard .. "mg_banish_spirits", voodooCircle_isCircleDrawn() == true)
    showHint("puzzles/reveal_spirits/hints/all_found")
end
if probe then
    probe("reveal spirits exit")
end
"""


def leave_spirits():
    """The box that ends the sweep, 96 x 48: a wooden plate with an arrow pointing back and the word "Leave",
    both inside the plate, whose outline is the box's hit area."""
    def pixel(x, y):
        if x < 3 or y < 3 or x > 92 or y > 44:
            return (40, 30, 25, 255)
        if (10 <= x < 20 and abs(y + 0.5 - 24) <= (x - 9) * 0.8) or (19 <= x < 30 and 21 <= y < 27):
            return (250, 236, 200, 255)
        return (120, 90, 60, 255)
    write(GRAVEYARD, "leave_spirits", 96, 48, pixel)
    png = os.path.join(GRAVEYARD, "leave_spirits.png")
    subprocess.run(["convert", png, "-font", "DejaVu-Sans-Bold", "-pointsize", "14", "-fill", "rgb(250,236,200)",
                    "-gravity", "east", "-annotate", "+10+0", "Leave", "-define", "png:color-type=6", png], check=True)


def main():
    write(GRAVEYARD, "ghost_a", 100, 160, ghost((220, 235, 255, 200)))
    write(GRAVEYARD, "ghost_b", 100, 160, ghost((255, 225, 240, 200)))
    write(GRAVEYARD, "ghost_mask", 140, 200, lambda x, y: (255, 255, 255, 255))
    write(GRAVEYARD, "reveal_spot", 120, 80,
          lambda x, y: (200, 190, 120, 160) if ((x - 60) / 60.0) ** 2 + ((y - 40) / 40.0) ** 2 <= 1 else CLEAR)
    leave_spirits()
    write(os.path.join(RESOURCES, "cursors"), "reveal_spirits", 32, 32,
          lambda x, y: (240, 200, 80, 255) if 8 <= x < 24 and 8 <= y < 28 else
          (60, 60, 60, 255) if 6 <= x < 26 and 4 <= y < 30 else CLEAR)
    os.makedirs(MINIGAME, exist_ok=True)
    with open(os.path.join(MINIGAME, "config.xml"), "w") as f:
        f.write(CONFIG)
    with open(os.path.join(MINIGAME, "on_exit.lua"), "w") as f:
        f.write(ON_EXIT)


if __name__ == "__main__":
    main()
