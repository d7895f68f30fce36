#!/usr/bin/env python3
"""Writes the pictures of the sample game's locations (run once; the results are committed).

Each location but the shelf's inset gets background.png, a 64 x 48 vertical gradient in its own
colours that its ".loc" file stretches to 1024 x 768. The square also gets the pictures of its objects: the market stall (and its sparks), the note
pinned beside it, and three wooden signs pointing to the apothecary, the graveyard and the well; every sign
bears the name of the place it leads to. Every
other place gets the signs that lead on foot out of it: the village's back to the square, the manor's back to the hall, and the hall's to the cellar, the attic, the
shore and the carriage. The apothecary gets its shelf, the shelf's inset its frame and a
small back arrow, the hall its bell on a rope, the attic its old chest (the hidden-object scene's entry),
the shore the boat that waits for the sewn sail, the well the old woman who stands by it and her face for
the dialog in which she speaks; "/common/black" is the black picture the location screen fades in from. Needs python3
and ImageMagick's convert.
"""
import os
import subprocess

RESOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sample", "resources")
ROOT = os.path.join(RESOURCES, "locations")

# location: (colour at the top, colour at the bottom)
BACKGROUNDS = {
    "square": ((120, 150, 190), (150, 130, 100)),
    "apothecary": ((70, 50, 40), (140, 110, 70)),
    "graveyard": ((40, 45, 70), (60, 80, 60)),
    "well": ((90, 120, 150), (80, 100, 70)),
    "hall": ((80, 30, 40), (40, 20, 25)),
    "cellar": ((30, 30, 35), (60, 55, 50)),
    "attic": ((110, 90, 60), (60, 45, 30)),
    "shore": ((150, 180, 210), (200, 180, 130)),
}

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


def gradient(top, bottom, height):
    def pixel(x, y):
        t = y / (height - 1)
        return tuple(int(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,)
    return pixel


def stall(x, y):
    """A striped awning over a wooden counter on two legs, 240 x 200."""
    if y < 60:
        if abs(x - 120) > 118 - y // 3:
            return CLEAR
        return (200, 40, 40, 255) if (x // 30) % 2 == 0 else (240, 230, 210, 255)
    if y < 130:
        return (110, 80, 50, 255) if 20 <= x < 220 and y >= 100 else CLEAR
    if 30 <= x < 46 or 194 <= x < 210:
        return (90, 60, 35, 255)
    return CLEAR


def stall_sparks():
    """The stall's sparks: the sample's sparks born over the stall's awning and counter rather than at its
    corner (a location object carries its particles at its top left corner)."""
    with open(os.path.join(RESOURCES, "particles", "sparks.psysl")) as f:
        text = f.read()
    born = '<from x="-5" y="-5" z="0"/><to x="5" y="5" z="0"/>'
    assert born in text
    text = text.replace(born, '<from x="20" y="10" z="0"/><to x="220" y="110" z="0"/>')
    start = text.index("<!--")
    end = text.index("-->") + 3
    text = text[:start] + "<!-- The market stall's sparks: the sample's sparks, born over the stall's awning and counter. -->" \
        + text[end:]
    with open(os.path.join(ROOT, "square", "stall_sparks.psysl"), "w") as f:
        f.write(text)


def note(x, y):
    """A pale sheet with four lines of writing and a red pin, 56 x 72."""
    if (x - 28) ** 2 + (y - 8) ** 2 <= 16:
        return (210, 30, 30, 255)
    if 4 <= x < 52 and 4 <= y < 68:
        if y in (22, 32, 42, 52) and 10 <= x < 46:
            return (60, 60, 80, 255)
        return (240, 235, 210, 255)
    return CLEAR


def sign(direction):
    """A signboard on a post, its arrow-shaped board pointing left, right, down or up, 120 x 100."""
    def pixel(x, y):
        wood = (150, 110, 60, 255)
        post = (100, 70, 40, 255)
        if direction == "up":
            if 52 <= x < 68 and y >= 50:
                return post
            if 4 <= y < 60 and abs(x - 60) <= y - 4 and abs(x - 60) < 50:
                return wood
            return CLEAR
        if direction == "down":
            if 52 <= x < 68 and y < 40:
                return post
            if 40 <= y < 100 and abs(x - 60) <= (100 - y) * 60 // 60 and abs(x - 60) < 50:
                return wood
            return CLEAR
        if 52 <= x < 68 and y >= 40:
            return post
        if 8 <= y < 48:
            tip = abs(y - 28)
            if direction == "left" and x >= tip and x < 112:
                return wood
            if direction == "right" and x < 120 - tip and x >= 8:
                return wood
        return CLEAR
    return pixel


# Where a sign's label goes: the centre of the widest part of its board and the width the text may take.
LABEL_PLACES = {"left": (64, 28, 84), "right": (58, 28, 84), "up": (60, 40, 56), "down": (60, 52, 72)}
LABEL_FONT = "DejaVu-Sans-Bold"
LABEL_INK = "#2a1808"


def label_size(text, width):
    """The largest point size, 14 at most, at which the text is no wider than width pixels."""
    for size in range(14, 6, -1):
        measured = subprocess.run(["convert", "-font", LABEL_FONT, "-pointsize", str(size), "label:" + text,
                                   "-format", "%w", "info:"], check=True, capture_output=True, text=True)
        if int(measured.stdout) <= width:
            return size
    return 7


def label(folder, name, text, centre_x, centre_y, width, picture_size, ink=LABEL_INK):
    """Writes a short text centred on (centre_x, centre_y) of a picture already written, which the text
    must stay inside so that the picture's outline (its hit area) stays as it is."""
    png = os.path.join(folder, name + ".png")
    offset_x = centre_x - picture_size[0] // 2
    offset_y = centre_y - picture_size[1] // 2
    subprocess.run(["convert", png, "-font", LABEL_FONT, "-pointsize", str(label_size(text, width)),
                    "-fill", ink, "-gravity", "center", "-annotate", "%+d%+d" % (offset_x, offset_y), text,
                    "-define", "png:color-type=6", png], check=True)


def labelled_sign(folder, name, direction, text):
    """A signboard (see sign) with the name of the place it leads to written on its board."""
    write(folder, name, 120, 100, sign(direction))
    centre_x, centre_y, width = LABEL_PLACES[direction]
    label(folder, name, text, centre_x, centre_y, width, (120, 100))


def shelf(x, y):
    """A dark wooden shelf with three boards and a row of jars, 200 x 240."""
    if x < 10 or x >= 190 or y < 10:
        return (80, 50, 30, 255)
    if y % 76 < 10:
        return (110, 75, 45, 255)
    if y % 76 > 40 and (x // 24) % 2 == 1:
        return (70, 140, 110, 255)
    return (50, 32, 20, 255)


def inset_frame(x, y):
    """The close-up of the shelf: a thick frame around three shelves of jars, 560 x 420."""
    if x < 16 or x >= 544 or y < 16 or y >= 404:
        return (60, 40, 25, 255)
    if (y - 16) % 130 < 14:
        return (120, 85, 50, 255)
    if (y - 16) % 130 > 50 and 40 <= (x - 16) % 90 < 80:
        return (90, 160, 130, 255) if (x // 90) % 2 == 0 else (170, 90, 120, 255)
    return (90, 60, 40, 255)


def back_arrow(x, y):
    """A small white arrow pointing left on a dark disc, 48 x 48, high on the disc to leave room for the
    word "Back" under it."""
    if (x - 23.5) ** 2 + (y - 23.5) ** 2 > 23 ** 2:
        return CLEAR
    if 12 <= x < 36 and abs(y - 18) <= (x - 12) // 2 and x < 24:
        return (240, 240, 240, 255)
    if 22 <= x < 36 and 15 <= y < 22:
        return (240, 240, 240, 255)
    return (40, 40, 50, 255)


def bell(x, y):
    """The hall's bell on its rope: a brass bell hanging from a red cord, 80 x 160."""
    if 36 <= x < 44 and y < 80:
        return (170, 30, 40, 255)
    if 80 <= y < 150 and abs(x - 40) <= 12 + (y - 80) * 26 // 70:
        return (200, 160, 60, 255)
    if 150 <= y < 160 and abs(x - 40) <= 8:
        return (120, 90, 30, 255)
    return CLEAR


def villager(x, y):
    """The old woman by the well: a grey head under a brown shawl over a long dark dress, 80 x 140."""
    if (x - 40) ** 2 + (y - 24) ** 2 <= 16 ** 2:
        return (225, 190, 160, 255) if y > 18 else (200, 200, 205, 255)
    if 36 <= y < 70 and abs(x - 40) <= 10 + (y - 36) // 2:
        return (130, 80, 45, 255)
    if 70 <= y < 140 and abs(x - 40) <= 18 + (y - 70) // 6:
        return (60, 50, 70, 255)
    return CLEAR


def villager_face(x, y):
    """The old woman's face for the talking-face dialog: a round face, grey hair, two eyes and a mouth,
    128 x 128."""
    dx, dy = x - 63.5, y - 67.5
    if dx * dx + dy * dy > 54 ** 2:
        return CLEAR
    if y < 40:
        return (200, 200, 205, 255)
    if (abs(dx) - 20) ** 2 + (dy + 8) ** 2 <= 6 ** 2:
        return (50, 40, 40, 255)
    if 25 <= dy < 31 and abs(dx) < 18:
        return (150, 60, 60, 255)
    return (225, 190, 160, 255)


def chest(x, y):
    """The attic's old chest, 120 x 90: a dark lid over a wooden box with an iron band and a brass lock."""
    if y < 30:
        return (90, 50, 25, 255) if abs(x - 60) <= 58 - max(0, 12 - y) else CLEAR
    if 50 <= x < 70 and 30 <= y < 50:
        return (210, 170, 60, 255)
    if 40 <= y < 46:
        return (60, 60, 65, 255)
    return (140, 90, 45, 255) if 4 <= x < 116 else CLEAR


# The sewn sail as the sail minigame draws it (its cloths, hem, stitches and red sun, 320 x 260, with the
# sun's middle where the three pieces meet), here shrunk onto the boat's mast.
SAIL_TOP = (200, 160, 70, 255)
SAIL_BOTTOM = (170, 80, 50, 255)
SAIL_HEM = (70, 40, 25, 255)
SAIL_STITCH = (250, 250, 235, 255)
SAIL_SUN = (200, 50, 35, 255)


def sewn_sail(u, v):
    """The sewn sail at sail coordinates (320 x 260): its colour there."""
    if ((u - 160) ** 2 + (v - 120) ** 2) ** 0.5 < 64:
        return SAIL_SUN
    if abs(v - 120) < 3 or (abs(u - 160) < 3 and v < 120):
        return SAIL_STITCH if int(u + v) % 10 < 6 else SAIL_HEM
    if v < 12 or (120 <= v < 132):
        return SAIL_HEM
    return SAIL_TOP if v < 120 else SAIL_BOTTOM


def boat(x, y):
    """The boat at the shore, 200 x 140: a hull with a mast and the sewn sail set on it, the red sun whole."""
    if y >= 100:
        return (110, 70, 40, 255) if abs(x - 100) <= 98 - (y - 100) else CLEAR
    if 40 <= x < 160 and 6 <= y < 98:
        return sewn_sail((x - 40) * 320.0 / 120, (y - 6) * 260.0 / 92)
    if 96 <= x < 104:
        return (80, 50, 30, 255)
    return CLEAR


def main():
    for location, (top, bottom) in BACKGROUNDS.items():
        write(os.path.join(ROOT, location), "background", 64, 48, gradient(top, bottom, 48))
    square = os.path.join(ROOT, "square")
    write(square, "stall", 240, 200, stall)
    stall_sparks()
    write(square, "note", 56, 72, note)
    labelled_sign(square, "to_apothecary", "left", "Apothecary")
    labelled_sign(square, "to_graveyard", "right", "Graveyard")
    labelled_sign(square, "to_well", "down", "Well")
    for location in ("apothecary", "graveyard", "well"):
        labelled_sign(os.path.join(ROOT, location), "to_square", "left", "Square")
    for location in ("cellar", "attic", "shore"):
        labelled_sign(os.path.join(ROOT, location), "to_hall", "left", "Hall")
    hall = os.path.join(ROOT, "hall")
    labelled_sign(hall, "to_carriage", "left", "Carriage")
    labelled_sign(hall, "to_shore", "right", "Shore")
    labelled_sign(hall, "to_cellar", "down", "Cellar")
    labelled_sign(hall, "to_attic", "up", "Attic")
    write(os.path.join(ROOT, "apothecary"), "shelf", 200, 240, shelf)
    write(os.path.join(ROOT, "apothecary_shelf"), "frame", 560, 420, inset_frame)
    write(os.path.join(ROOT, "apothecary_shelf"), "back", 48, 48, back_arrow)
    label(os.path.join(ROOT, "apothecary_shelf"), "back", "Back", 24, 33, 30, (48, 48), "#f0f0f0")
    write(os.path.join(ROOT, "hall"), "bell", 80, 160, bell)
    write(os.path.join(ROOT, "well"), "villager", 80, 140, villager)
    write(os.path.join(ROOT, "well"), "villager_face", 128, 128, villager_face)
    manor_story()
    write(os.path.join(RESOURCES, "common"), "black", 8, 8, lambda x, y: (0, 0, 0, 255))


def manor_story():
    """The pictures of the manor's story: the attic's chest and the shore's boat."""
    write(os.path.join(ROOT, "attic"), "chest", 120, 90, chest)
    write(os.path.join(ROOT, "shore"), "boat", 200, 140, boat)


if __name__ == "__main__":
    main()
