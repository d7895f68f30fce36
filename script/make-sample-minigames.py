#!/usr/bin/env python3
"""Writes the pictures and animations of the sample game's minigames (run once; the results are committed).

One function per minigame; each writes the minigame's folder under sample/resources/minigames, the
pictures of the inventory objects it uses and those of the objects that lead to it. The
configuration and layout files beside the pictures are written by hand.

window_cleaning: an attic wall with a window whose ten panes (two columns of five, dark bars between
them) are covered by flat greasy sections that keep the bars, a table with a glow that shows where the
bowl goes, the bowl, the dry and the wet sponge, a small sparkle drawn at the sponge while it cleans and
the exit arrow; the grease fades out and in over 0.6 s. The inventory gets the bowl of cleaning mixture
and the two sponges; the attic gets its window (the minigame's entry, its ten panes greasy and then
clean), the bowl and the sponge to pick up.

ouiji_board: a dark cloth, the wooden board and the emptied board that is left once it opened, a
golden glow that pulses over it while it opens, the planchette (a dark wooden disc with a pale lens
in its middle), the words "yes", "no" and "goodbye", and for every letter of the alphabet a tile with
the letter drawn in the sample font and a lit tile with a golden letter; the exit arrow. The hall
gets a small board, the minigame's entry.
rats: a cellar wall with a small window high up, two mirrors (the first with two positions, the
second with three, each position its own picture), three rats, a sack of grain, six thin bright
bars for the beams of light and the exit arrow. The cellar gets the minigame's entry: a mirror
leaning on a crate.

cemetery_gate: a night sky over a dark wall, the two plates of words carved above and below the blocks
(the blocks are the line's missing word), a grey stone block and a moss-green one that a block takes
once it shows its right letter (the letters themselves are drawn by the game), a clear node for the
sparks of a turn, the exit arrow and a turn that wobbles a block over 0.4 s. The graveyard gets a small
iron gate, the minigame's entry, shut and opened.

piano: a dark music room, the upright piano (720 x 380) with its closed lid and eight ivory keys, the
lid opened (a golden hollow), a golden highlight in the shape of each key (the game lights a key by
its alpha), two sheets of notes for the music stand, the music box key lying in the opened piano, a
clear node for the sparks of the opening and the exit arrow. The inventory gets the music box key; the
hall gets a small piano, the minigame's entry.
skulls_obey: a dark crypt wall, a wooden wheel with a hub and four spokes (so that its turn shows), four
ivory skulls with dark eyes, each with its own jaw colour, a pale marker above the wheel, a dark lid
that covers the reward in the hub, the reward (a bone amulet), a clear node for the sparks of the
listening eyes and the exit arrow. The inventory gets the amulet; the graveyard gets a small wheel of
skulls, the minigame's entry.
sail: a sky over the sea with a mast and the faint outline of the sail to be laid (352, 160 to 672, 420)
with the joins of its pieces and the faint red sun they make, a dark band at the bottom that leads back
to the shore, three cloth pieces with transparent corners (two ochre halves of the top, a wide russet
bottom), each with a dark hem on its top edge and its own part of the red sun, so that a piece turned
or laid in the other's place shows a broken sun, and each with a stitched variant (pale stitches along
its edges) for a piece that lies in place, and the seam that is sewn over the laid sail. The inventory
gets the two cloth bundles, the needle and the thread; the shore gets a folded sail, the minigame's entry.

Needs python3 and ImageMagick's convert.
hex_bones: a dark board, a sack with its sparkle, the exit arrow, a full-screen dark fader that fades
in and out over 0.5 s, and for each letter of the phrase "Hex Mire" a bone showing the letter in its
normal (ivory), highlighted (yellow) and locked (green) colours, named after the letter's position
in the alphabet; the hall gets a bowl of bones, the minigame's entry.

cellar_doors: a cellar wall, a heavy wooden door (the door's mask) with four syllable plates "mi", "re",
"wick" and "fen" carved in pale stone, a golden frame around each plate for its highlight, the dark
wooden cover over the plates, the grey ash left on the door after the reveal and the exit arrow. The
inventory gets the ash; the cellar gets a small cellar door, the minigame's entry, and a heap of ash
to pick up.

spirit_lock: a stone wall, the broken lock (a dark iron disc with a gap where its two pieces belong and a
red marker at its right edge), the places of the two pieces (the left and the right half of the lock
with its half of the golden ring in the gap), the merged lock with its marker, a small star over its
middle, a clear node for the sparks of a placed piece and the exit arrow. The inventory gets the two
pieces; the cellar gets a small locked chest, the minigame's entry, and the two pieces to pick up,
each a solid half ring.
sort_apothecary_items: a dark wooden cabinet with six shelves (three on each of two rows), each a dark
recess over its board, the clear marks where an item stands, and six apothecary things in flat colours,
jars with a lid and boxes, each also with a pale rim for the look it takes on its own shelf; a small
riddle sheet, its enlarged parchment, a darkening cast over the scene while it is enlarged, a bright
ring over the selected item, a golden glow behind a reward and the exit arrow. The inventory gets the
toad oil (the missing jar), the healing salve (the reward) and the baking soda that looks like one; the
apothecary gets a small cabinet, the minigame's entry.

dove_cote: a dusk sky, the cote's wooden front with two door openings, each with its wooden door and
a lock pipe under it (down while open, up while shut, one picture per door, with its number marks),
six iron rolls (the two rings with a brass rim, the two rolls that lock a pipe with its number marks), a
knot for each roll, a bird feeder, the seeds in it, the dove, a short piece of rope that the rope's
segments are drawn with and the exit arrow; the dove flies in through either door and out again over
1 s. The inventory gets the seeds; the attic gets a small cote, the minigame's entry (and the same shut
with its dove on the roof, once solved), and the rope and the seeds to pick up.
blocked_well: the stone shaft of the well, eight letter tiles (A B E L M N O R, drawn in the sample
font) each with its lit tile, three small lamps that light as names are spelled and the exit arrow.
The names themselves and the word being spelled are drawn by the game in the well's font. The well
gets the minigame's entry: a stone well, blocked and, once every name is spelled, free.

leeches: a swamp bank, a tablecloth with its roll, a bucket, a patch of swamp water, three leeches
that come up and sink again over 2 s each and the exit arrow. The inventory gets the blood orange
and the orange with a leech on it; the well gets a small table, the minigame's entry.
voodoo_circle: dark earth with the circle's outline faint on it, the thin chalk line of each half of the
circle for the two shape patches (they start transparent and the drawing uncovers them), a clear node
for the flash, the exit arrow and the control points of the two half circles; two heaps of garbage and
the same heaps pushed aside, the moss, the skull lying in the circle, the three slots (faint rings), the
placed doll, candle and skull, the doll of the final effect with its animation (it fades in over 1.5 s),
a clear node for the ambient glow and the spirits, and a black full-screen fader; the inventory gets the
chalk, the doll, the skull and the moss, the spell book the circle's page, and the graveyard a pale
ring, the minigame's entry.

Needs python3 and ImageMagick's convert (and the DejaVu fonts for the letters).

_spellmixing_voodoo_doll: a dark table cloth, a pale round pentagram cloth with a red five-pointed star,
two side slots and the larger middle slot as pale rings, the riddle's parchment with the order written
on it, the doll's straw outline and its three parts (the sticks, the string, the moss) and the exit
arrow. The inventory gets the three ingredients (a bundle of sticks, a ball of twine, a tuft of moss);
the apothecary's shelf gets a small doll, the minigame's entry, and the finished doll that it shows once
made.
"""
import math
import os
import subprocess

RESOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sample", "resources")
MINIGAMES = os.path.join(RESOURCES, "minigames")
INVENTORY = os.path.join(RESOURCES, "inventory")
LOCATIONS = os.path.join(RESOURCES, "locations")
SPELLBOOK = os.path.join(RESOURCES, "spellbook")

CLEAR = (0, 0, 0, 0)


def slot_ground(pixel):
    """An inventory picture takes a press all over its slot, as the slot's frame promises: its clear pixels
    get the faintest alpha, which the eye never sees but the picture's hit test counts."""
    def ground(x, y):
        colour = pixel(x, y)
        return colour if colour[3] else (0, 0, 0, 1)
    return ground


def write(folder, name, width, height, pixel):
    if folder == INVENTORY:
        pixel = slot_ground(pixel)
    os.makedirs(folder, exist_ok=True)
    data = b"".join(bytes(pixel(x, y)) for y in range(height) for x in range(width))
    header = "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" % (width, height)
    pam = os.path.join(folder, name + ".pam")
    with open(pam, "wb") as f:
        f.write(header.encode("ascii") + data)
    subprocess.run(["convert", pam, "-define", "png:color-type=6", os.path.join(folder, name + ".png")], check=True)
    os.remove(pam)


def write_text(folder, name, text):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
        f.write(text)


def box(x, y, x0, y0, x1, y1):
    return x0 <= x < x1 and y0 <= y < y1


def ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def gradient(top, bottom, height):
    def pixel(x, y):
        t = y / (height - 1)
        return tuple(int(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,)
    return pixel


# The colours the tests look for: the window's glass where a section is clean, the grease, and the dark
# bars between the panes.
GLASS = (150, 200, 235, 255)
GREASE = (120, 100, 40, 255)
FRAME = (90, 60, 35, 255)
BAR = (45, 30, 18, 255)
# Each pane's cell of 200 x 100 keeps this much bar at its sides and at its top and bottom: two cells
# side by side show a bar of 12 pixels between them, one above the other a bar of 10.
BAR_X = 6
BAR_Y = 5


def pane_rim(x, y):
    """Whether (x, y) of a pane's cell of 200 x 100 lies on the bars around the pane."""
    return x < BAR_X or x >= 200 - BAR_X or y < BAR_Y or y >= 100 - BAR_Y


def window(x, y):
    """The window, 440 x 540: a wooden frame around ten cells of 200 x 100 from (20, 20), each a pane of
    glass framed by dark bars."""
    if box(x, y, 20, 20, 420, 520):
        return BAR if pane_rim((x - 20) % 200, (y - 20) % 100) else GLASS
    return FRAME


def grease(x, y):
    """One section's grease, 200 x 100: the pane's glass covered flat, so that a test can read its colour
    anywhere inside, and the bars around it drawn as the window has them, so that the greasy window still
    shows its ten panes and where each ends, and a pane's grease fades off without its bars fading."""
    return BAR if pane_rim(x, y) else GREASE


def table(x, y):
    """A table seen from the front, 260 x 150: its top and two legs."""
    if box(x, y, 0, 0, 260, 24):
        return (130, 90, 50, 255)
    if box(x, y, 16, 24, 40, 150) or box(x, y, 220, 24, 244, 150):
        return (100, 70, 40, 255)
    return CLEAR


def glow(x, y):
    """A soft yellow glow, 200 x 70, fading out towards its rim."""
    d = ((x - 100) / 100) ** 2 + ((y - 35) / 35) ** 2
    if d >= 1.0:
        return CLEAR
    return (255, 230, 120, int(200 * (1.0 - d)))


def bowl(x, y):
    """The bowl of cleaning mixture on the table, 100 x 60: a clay bowl with pale blue foam."""
    if ellipse(x, y, 50, 14, 44, 12):
        return (200, 230, 240, 255)
    if box(x, y, 6, 14, 94, 60) and ellipse(x, y, 50, 14, 46, 46):
        return (160, 90, 50, 255)
    return CLEAR


def sponge(colour):
    """A sponge, 64 x 48, with a few darker holes."""
    def pixel(x, y):
        if not box(x, y, 2, 4, 62, 44):
            return CLEAR
        if (x * 7 + y * 13) % 29 == 0:
            return tuple(c // 2 for c in colour[:3]) + (255,)
        return colour
    return pixel


def sparkle(x, y):
    """The effect drawn at the sponge while it cleans, 32 x 32: a white four-pointed star."""
    dx, dy = abs(x - 16), abs(y - 16)
    if dx * dy <= 6 and dx + dy < 16:
        return (255, 255, 255, 230)
    return CLEAR


def exit_arrow(x, y):
    """The exit, 120 x 60: a pale arrow pointing down on a dark plate."""
    if abs(x - 60) <= (50 - y) and y >= 24 and y < 50:
        return (230, 220, 190, 255)
    if box(x, y, 48, 4, 72, 24):
        return (230, 220, 190, 255)
    if box(x, y, 0, 0, 120, 60):
        return (50, 40, 35, 255)
    return CLEAR


def inventory_bowl(x, y):
    if ellipse(x, y, 32, 24, 26, 8):
        return (200, 230, 240, 255)
    if box(x, y, 6, 24, 58, 54) and ellipse(x, y, 32, 24, 28, 30):
        return (160, 90, 50, 255)
    return CLEAR


def attic_window(clean):
    """The attic's window, 160 x 200: the minigame's entry, its ten panes (two columns of five, as the
    close-up has them) streaked with grease until it is cleaned."""
    def pixel(x, y):
        if box(x, y, 12, 12, 148, 187):
            if 78 <= x < 82 or (y - 12) % 35 >= 32:
                return FRAME
            return (130, 120, 70, 255) if not clean and (x + y) % 9 < 6 else GLASS
        return FRAME
    return pixel


def inventory_sponge(colour):
    """A sponge in the inventory, 64 x 64: the 64 x 48 sponge in the middle of the slot."""
    return lambda x, y: sponge(colour)(x, y - 8)


def float_keys(first, *steps):
    """A key animation of one float: `first` at its start, then each (seconds, value) step that long after
    the key before it."""
    keys = ["<key>%s</key>" % first] + ['<key relative_time="%s">%s</key>' % step for step in steps]
    return """<animation type="keys">
  <keys type="float">
    <float>
%s
    </float>
  </keys>
</animation>
""" % "\n".join("      " + key for key in keys)


def fade_animation(first, last, seconds="0.6"):
    return float_keys(first, (seconds, last))


def fade_set(source):
    return """<animation_set looped="0">
  <animation applier="alpha" priority="0" weight="1" start="0" looped="0" src="%s"/>
</animation_set>
""" % source


def window_cleaning():
    folder = os.path.join(MINIGAMES, "window_cleaning")
    write(folder, "background", 64, 48, gradient((110, 90, 60), (60, 45, 30), 48))
    write(folder, "window", 440, 540, window)
    write(folder, "grease", 200, 100, grease)
    write(folder, "table", 260, 150, table)
    write(folder, "table_fx", 200, 70, glow)
    write(folder, "cleaning_mixture", 100, 60, bowl)
    write(folder, "sponge_dry", 64, 48, sponge((230, 200, 80, 255)))
    write(folder, "sponge_wet", 64, 48, sponge((120, 150, 200, 255)))
    write(folder, "correct_fx", 32, 32, sparkle)
    write(folder, "exit", 120, 60, exit_arrow)
    write_text(folder, "grease_disappear.anim", fade_animation(1, 0))
    write_text(folder, "grease_disappear.animset", fade_set("grease_disappear"))
    write_text(folder, "grease_reappear.anim", fade_animation(0, 1))
    write_text(folder, "grease_reappear.animset", fade_set("grease_reappear"))

    write(INVENTORY, "mixture_grease_cleaning", 64, 64, inventory_bowl)
    write(INVENTORY, "sponge", 64, 64, inventory_sponge((230, 200, 80, 255)))
    write(INVENTORY, "sponge_wet", 64, 64, inventory_sponge((120, 150, 200, 255)))

    attic = os.path.join(LOCATIONS, "attic")
    write(attic, "mg_window_cleaning", 160, 200, attic_window(False))
    write(attic, "mg_window_cleaning_clean", 160, 200, attic_window(True))
    write(attic, "cleaning_mixture", 64, 64, inventory_bowl)
    write(attic, "sponge", 64, 64, inventory_sponge((230, 200, 80, 255)))


FONT = os.path.join(RESOURCES, "fonts", "dejavusans.ttf")
BOARD = (150, 105, 60, 255)
# The colour the tests look for at the planchette's middle.
PLANCHETTE_LENS = (250, 230, 150, 255)


def write_label(folder, name, width, height, text, plate, ink, pointsize):
    """A rounded plate with the text in the sample font, centred."""
    os.makedirs(folder, exist_ok=True)
    subprocess.run(["convert", "-size", "%dx%d" % (width, height), "xc:none",
                    "-fill", "rgba(%d,%d,%d,%d)" % plate,
                    "-draw", "roundrectangle 1,1 %d,%d 8,8" % (width - 2, height - 2),
                    "-font", FONT, "-pointsize", str(pointsize), "-fill", "rgb(%d,%d,%d)" % ink[:3],
                    "-gravity", "center", "-annotate", "+0+0", text,
                    "-define", "png:color-type=6", os.path.join(folder, name + ".png")], check=True)


def board(x, y):
    """The board, 800 x 480: dark wood framing lighter wood."""
    if box(x, y, 16, 16, 784, 464):
        shade = 12 if (x // 40 + y // 40) % 2 else 0
        return (BOARD[0] + shade, BOARD[1] + shade, BOARD[2] + shade, 255)
    return (90, 60, 35, 255)


def emptied_board(x, y):
    """The opened board, 800 x 480: the frame around an empty, glowing hollow."""
    if box(x, y, 16, 16, 784, 464):
        glow = max(0, 120 - int((abs(x - 400) + abs(y - 240)) / 4))
        return (40 + glow, 30 + glow, 20 + glow // 2, 255)
    return (90, 60, 35, 255)


def open_glow(x, y):
    """The opening's glow, 800 x 480: golden, fading towards the edges."""
    a = max(0, 230 - int(((x - 400) ** 2 / 400.0 + (y - 240) ** 2 / 150.0) ** 0.5 * 12))
    return (255, 220, 120, a)


def planchette(x, y):
    """The planchette, 72 x 72: a dark wooden disc with a pale lens in its middle."""
    if ellipse(x, y, 35.5, 35.5, 14, 14):
        return PLANCHETTE_LENS
    if ellipse(x, y, 35.5, 35.5, 35, 35):
        return (90, 50, 25, 255)
    return CLEAR


def hall_board(x, y):
    """The hall's small board, 150 x 110: the minigame's entry."""
    if box(x, y, 8, 8, 142, 102):
        if ellipse(x, y, 100, 70, 14, 14):
            return PLANCHETTE_LENS
        if (x // 16 + y // 16) % 2 and box(x, y, 20, 20, 130, 50):
            return (60, 40, 25, 255)
        return BOARD
    return (90, 60, 35, 255)


def hall_board_open(x, y):
    """The hall's small board once it has spoken, 150 x 110: the frame around the emptied, glowing hollow,
    the planchette laid aside on it."""
    if box(x, y, 8, 8, 142, 102):
        if ellipse(x, y, 118, 84, 12, 12):
            return PLANCHETTE_LENS
        glow = max(0, 120 - int((abs(x - 75) + abs(y - 55)) * 2))
        return (40 + glow, 30 + glow, 20 + glow // 2, 255)
    return (90, 60, 35, 255)


def ouiji_board():
    folder = os.path.join(MINIGAMES, "ouiji_board")
    write(folder, "background", 64, 48, gradient((50, 30, 45), (20, 10, 20), 48))
    write(folder, "back", 800, 480, board)
    write(folder, "back_no_board", 800, 480, emptied_board)
    write(folder, "fx_open", 800, 480, open_glow)
    write(folder, "planchette", 72, 72, planchette)
    write(folder, "exit", 120, 60, exit_arrow)
    for word in ("yes", "no", "goodbye"):
        write_label(folder, word, 120, 50, word, (230, 210, 170, 255), (60, 35, 20), 24)
    for k, letter in enumerate("abcdefghijklmnopqrstuvwxyz"):
        name = "smb%03d" % (k + 1)
        write_label(folder, name, 50, 50, letter.upper(), (225, 200, 150, 255), (50, 30, 15), 32)
        write_label(folder, name + "_hl", 50, 50, letter.upper(), (255, 225, 120, 255), (190, 40, 20), 32)
    write_text(folder, "fx_open_1.anim", fade_animation(0, 1, "0.4"))
    write_text(folder, "fx_open_1.animset", fade_set("fx_open_1"))
    write_text(folder, "fx_open_2.anim", fade_animation(1, 0, "0.4"))
    write_text(folder, "fx_open_2.animset", fade_set("fx_open_2"))

    write(os.path.join(LOCATIONS, "hall"), "mg_ouiji_board", 150, 110, hall_board)
    write(os.path.join(LOCATIONS, "hall"), "mg_ouiji_board_open", 150, 110, hall_board_open)
BONE_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
# The colours the tests look for: a bone's face in its normal, highlighted and locked pictures.
BONE_NORMAL = "#F0E6C8"
BONE_HIGHLIGHTED = "#F5D23C"
BONE_LOCKED = "#78C878"


def bone(path, letter, face):
    """A bone, 80 x 100: a rounded tile of the face colour with a dark rim and the letter in its middle."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    subprocess.run(["convert", "-size", "80x100", "xc:none", "-fill", face, "-stroke", "#503C28", "-strokewidth", "3",
                    "-draw", "roundrectangle 3,3 76,96 16,16", "-stroke", "none", "-fill", "#3C2814",
                    "-font", BONE_FONT, "-pointsize", "52", "-gravity", "center", "-annotate", "+0+0", letter.upper(),
                    "-define", "png:color-type=6", path], check=True)


def sack(x, y):
    """The sack, 140 x 160: a tied brown bag."""
    if box(x, y, 58, 10, 82, 40):
        return (120, 80, 40, 255)
    if box(x, y, 50, 36, 90, 44):
        return (90, 60, 30, 255)
    if ellipse(x, y, 70, 105, 62, 55):
        return (150, 105, 55, 255) if (x + 2 * y) % 17 else (130, 90, 45, 255)
    return CLEAR


def bowl_of_bones(x, y):
    """The hall's entry, 120 x 90: a dark bowl with three pale bones in it."""
    for cx, cy in ((35, 30), (60, 22), (85, 30)):
        if box(x, y, cx - 12, cy - 16, cx + 12, cy + 16):
            return (240, 230, 200, 255)
    if box(x, y, 0, 40, 120, 90) and ellipse(x, y, 60, 40, 60, 50):
        return (80, 50, 70, 255)
    return CLEAR


def bones_laid_out(x, y):
    """The hall's entry once solved, 120 x 90: the bowl, and before it a row of green bones laid out."""
    for i in range(4):
        cx = 21 + i * 26
        if box(x, y, cx - 10, 4, cx + 10, 34):
            return (120, 200, 120, 255) if box(x, y, cx - 8, 6, cx + 8, 32) else (60, 90, 50, 255)
    if box(x, y, 0, 40, 120, 90) and ellipse(x, y, 60, 40, 60, 50):
        return (80, 50, 70, 255)
    return CLEAR


def hex_bones():
    folder = os.path.join(MINIGAMES, "hex_bones")
    write(folder, "background", 64, 48, gradient((60, 40, 70), (25, 15, 30), 48))
    write(folder, "sack", 140, 160, sack)
    write(folder, "fx_sack_sparkle", 32, 32, sparkle)
    write(folder, "fader", 16, 16, lambda x, y: (0, 0, 0, 255))
    write(folder, "exit", 120, 60, exit_arrow)
    alphabet = "abcdefghijklmnopqrstuvwxyz"
    for letter in sorted(set("hexmire")):
        name = "%02d.png" % alphabet.index(letter)
        bone(os.path.join(folder, "bones", name), letter, BONE_NORMAL)
        bone(os.path.join(folder, "bones", "highlighted", name), letter, BONE_HIGHLIGHTED)
        bone(os.path.join(folder, "bones", "locked", name), letter, BONE_LOCKED)
    write_text(folder, "fade_in.anim", fade_animation(0, 1, "0.5"))
    write_text(folder, "fade_in.animset", fade_set("fade_in"))
    write_text(folder, "fade_out.anim", fade_animation(1, 0, "0.5"))
    write_text(folder, "fade_out.animset", fade_set("fade_out"))

    write(os.path.join(LOCATIONS, "hall"), "mg_hex_bones", 120, 90, bowl_of_bones)
    write(os.path.join(LOCATIONS, "hall"), "mg_hex_bones_done", 120, 90, bones_laid_out)
# The beams' colour, which the tests look for.
BEAM = (255, 240, 150, 255)


def cellar_window(x, y):
    """The cellar's small window, 120 x 90: pale light behind two bars in a stone frame."""
    if box(x, y, 10, 10, 110, 80):
        if 56 <= x < 64:
            return (70, 60, 50, 255)
        return (235, 235, 200, 255)
    return (95, 90, 85, 255)


def mirror(angle):
    """A mirror of 80 x 80 seen from above: a silver blade through the middle at the angle (degrees),
    on a dark round stand."""
    import math
    dx, dy = math.cos(math.radians(angle)), math.sin(math.radians(angle))

    def pixel(x, y):
        px, py = x - 40, y - 40
        along = px * dx + py * dy
        across = -px * dy + py * dx
        if abs(along) <= 34 and abs(across) <= 4:
            return (210, 220, 235, 255) if across < 2 else (120, 90, 60, 255)
        if px * px + py * py <= 14 * 14:
            return (60, 45, 35, 255)
        return CLEAR
    return pixel


def rat(x, y):
    """A grey rat, 90 x 50, facing left: body, head, ear, eye and tail."""
    if ellipse(x, y, 50, 30, 26, 14) or ellipse(x, y, 24, 30, 12, 9):
        if ellipse(x, y, 19, 27, 2, 2):
            return (20, 20, 20, 255)
        return (120, 115, 110, 255)
    if ellipse(x, y, 30, 20, 5, 6):
        return (190, 150, 150, 255)
    if 74 <= x < 90 and abs(y - (34 - (x - 74) // 2)) <= 1:
        return (170, 140, 130, 255)
    return CLEAR


def grain_sack(x, y):
    """A sack of grain, 100 x 90, tied at the top, a few grains spilt before it."""
    if ellipse(x, y, 50, 55, 40, 32) or (box(x, y, 40, 10, 60, 30)):
        return (170, 140, 90, 255)
    if box(x, y, 36, 26, 64, 32):
        return (110, 80, 50, 255)
    if y >= 86 and x % 9 == 0:
        return (220, 190, 110, 255)
    return CLEAR


def beam(x, y):
    return BEAM


def rats_entry(x, y):
    """The cellar's entry to the rats: a mirror leaning on a crate, 100 x 80."""
    if box(x, y, 10, 40, 90, 80):
        return (120, 85, 50, 255) if (y - 40) % 13 else (80, 55, 30, 255)
    if abs((x - 50) - (40 - y) // 2) <= 14 and y < 44:
        return (200, 210, 225, 255)
    return CLEAR


def rats_entry_lit(x, y):
    """The cellar's entry once the rats have fled, 100 x 80: the mirror on its crate, caught by the light."""
    if box(x, y, 10, 40, 90, 80):
        return (120, 85, 50, 255) if (y - 40) % 13 else (80, 55, 30, 255)
    if abs((x - 50) - (40 - y) // 2) <= 14 and y < 44:
        return BEAM
    if abs((x - 50) - (40 - y) // 2) <= 18 and y < 44:
        return (255, 250, 210, 160)
    return CLEAR


def rats():
    folder = os.path.join(MINIGAMES, "rats")
    write(folder, "background", 64, 48, gradient((70, 65, 60), (35, 30, 28), 48))
    write(folder, "window", 120, 90, cellar_window)
    # Positions: mirror 0 turns the light from the window right (to mirror 1) or lets it fall on (to
    # rat 0); mirror 1 turns the light from mirror 0 up (to the wall), lets it run on (to rat 1) or turns
    # it down (to rat 2). A blade along the light lets it pass.
    write(folder, "mirror_00_00", 80, 80, mirror(45))
    write(folder, "mirror_00_01", 80, 80, mirror(90))
    write(folder, "mirror_01_00", 80, 80, mirror(135))
    write(folder, "mirror_01_01", 80, 80, mirror(0))
    write(folder, "mirror_01_02", 80, 80, mirror(45))
    write(folder, "rat", 90, 50, rat)
    write(folder, "seeds", 100, 90, grain_sack)
    write(folder, "beam", 8, 8, beam)
    write(folder, "exit", 120, 60, exit_arrow)
    write(os.path.join(LOCATIONS, "cellar"), "mg_rats", 100, 80, rats_entry)
    write(os.path.join(LOCATIONS, "cellar"), "mg_rats_clear", 100, 80, rats_entry_lit)


def stone(face, edge):
    """A letter block, 120 x 120: a bevelled stone face."""
    def pixel(x, y):
        if box(x, y, 10, 10, 110, 110):
            shade = 8 if (x * 7 + y * 13) % 23 < 5 else 0
            return (face[0] - shade, face[1] - shade, face[2] - shade, 255)
        if box(x, y, 0, 0, 120, 120):
            return edge
        return CLEAR
    return pixel


def iron_gate(opened):
    """The graveyard's gate, 96 x 80: iron bars under an arch over dark ground, shut or swung open."""
    def pixel(x, y):
        iron = (40, 40, 48, 255)
        if y < 14 and ellipse(x, y, 48, 14, 46, 12) and not ellipse(x, y, 48, 14, 40, 8):
            return iron
        if box(x, y, 0, 12, 6, 80) or box(x, y, 90, 12, 96, 80):
            return (110, 105, 100, 255)
        if opened:
            if box(x, y, 6, 14, 20, 80) and (x - 6) % 6 < 2:
                return iron
            if box(x, y, 76, 14, 90, 80) and (x - 76) % 6 < 2:
                return iron
        elif box(x, y, 6, 14, 90, 80) and ((x - 6) % 10 < 2 or 44 <= y < 48):
            return iron
        # The dark ground seen through the gate: the whole gate takes the click.
        if box(x, y, 6, 14, 90, 80):
            return (25, 30, 28, 220)
        return CLEAR
    return pixel


def wobble_animation():
    # A quick wobble: a hand clicking the stones at its steady pace (about 0.45 s a click, the press held
    # a tenth of a second) finds each turn over by its next press.
    return float_keys(0, ("0.075", 4), ("0.15", -4), ("0.075", 0))


def cemetery_gate():
    folder = os.path.join(MINIGAMES, "cemetery_gate")
    write(folder, "background", 64, 48, gradient((25, 30, 60), (45, 40, 40), 48))
    write(folder, "block", 120, 120, stone((120, 118, 112), (80, 78, 74, 255)))
    # Stored lower-case: the tree's names are looked up lower-cased ("block_O").
    write(folder, "block_o", 120, 120, stone((90, 130, 80), (55, 85, 50, 255)))
    write(folder, "fx_block_rotation", 4, 4, lambda x, y: CLEAR)
    write(folder, "exit", 120, 60, exit_arrow)
    # The words carved round the blocks, the only clue to the word: the line begins above them and ends
    # below them, so that the blocks themselves are its missing word and it reads whole once they are right.
    write_label(folder, "inscription", 560, 64, "LET THE DEAD", (80, 78, 74, 235), (240, 232, 208, 255), 24)
    write_label(folder, "inscription_end", 560, 64, "IN PEACE", (80, 78, 74, 235), (240, 232, 208, 255), 24)
    write_text(folder, "block_rotation.anim", wobble_animation())
    write_text(folder, "block_rotation.animset", """<animation_set looped="0">
  <animation applier="rotationZ" priority="0" weight="1" start="0" looped="0" src="block_rotation"/>
</animation_set>
""")
    graveyard = os.path.join(LOCATIONS, "graveyard")
    write(graveyard, "mg_cemetery_gate", 96, 80, iron_gate(False))
    write(graveyard, "mg_cemetery_gate_open", 96, 80, iron_gate(True))

# The colours the tests look for: the paper of a sheet of notes.
NOTES_PAPER = (245, 238, 215, 255)
PIANO_WOOD = (70, 35, 25, 255)
IVORY = (240, 232, 210, 255)
# The keys on the piano's picture: eight keys of 80 x 160, 82 apart, from (36, 200).
PIANO_KEYS = 8


def piano_body(x, y):
    """The piano, 720 x 380: the closed lid on top, the case, and the keybed with eight ivory keys."""
    if box(x, y, 0, 0, 720, 130):
        return (50, 25, 18, 255) if y < 12 or y >= 118 else PIANO_WOOD
    if box(x, y, 36, 200, 36 + 82 * PIANO_KEYS, 360):
        k = (x - 36) % 82
        if k < 80:
            return IVORY if y < 356 else (200, 190, 170, 255)
        return (30, 20, 15, 255)
    return (85, 45, 30, 255) if (x // 6) % 2 else PIANO_WOOD


def piano_open(x, y):
    """The opened lid, 720 x 130: the raised lid's rim around the golden hollow of the piano."""
    if box(x, y, 14, 14, 706, 116):
        glow = max(0, 80 - int((abs(x - 360) / 6 + abs(y - 65))))
        return (150 + glow, 110 + glow, 40 + glow // 2, 255)
    return (50, 25, 18, 255)


def key_highlight(x, y):
    """A lit key, 80 x 160: a golden key with a pale rim."""
    if not box(x, y, 0, 0, 80, 160):
        return CLEAR
    if x < 4 or x >= 76 or y < 4 or y >= 156:
        return (255, 245, 200, 255)
    return (255, 200, 60, 255)


# The rounds of "_config.xml", by key number (1 the lowest): each sheet of notes shows its round.
PIANO_ROUNDS = ((1, 3, 5), (5, 3, 6, 8))


def notes_sheet(keys):
    """A sheet of notes, 240 x 150: paper with five staff lines and one note head per key of the round,
    from left to right, each a half line higher than the key below it (key 1 on a short line of its own
    under the staff)."""
    spacing = 160 // max(1, len(keys) - 1)
    heads = [(40 + n * spacing, 94 - (key - 1) * 6) for n, key in enumerate(keys)]

    def pixel(x, y):
        if not box(x, y, 0, 0, 240, 150):
            return CLEAR
        for cx, cy in heads:
            if ellipse(x, y, cx, cy, 7, 5):
                return (30, 25, 20, 255)
            if cy >= 94 and y == cy and abs(x - cx) <= 11:
                return (60, 50, 40, 255)
        for line in range(5):
            if y == 40 + line * 12 and 16 <= x < 224:
                return (60, 50, 40, 255)
        return NOTES_PAPER
    return pixel


def music_box_key(x, y, scale=1.0):
    """A brass music box key: a ring handle over a shaft with a bit."""
    x, y = x / scale, y / scale
    brass = (215, 170, 60, 255)
    if ellipse(x, y, 32, 18, 16, 14) and not ellipse(x, y, 32, 18, 8, 7):
        return brass
    if box(x, y, 28, 30, 36, 60) or box(x, y, 36, 48, 46, 54) or box(x, y, 36, 40, 44, 45):
        return (190, 145, 45, 255)
    return CLEAR


def hall_piano(x, y):
    """The hall's small piano, 140 x 100: the minigame's entry."""
    if box(x, y, 10, 0, 130, 40):
        return PIANO_WOOD
    if box(x, y, 16, 46, 124, 70):
        return IVORY if (x - 16) % 14 < 12 else (30, 20, 15, 255)
    if box(x, y, 10, 40, 130, 80) or box(x, y, 14, 80, 24, 100) or box(x, y, 116, 80, 126, 100):
        return (85, 45, 30, 255)
    return CLEAR


def hall_piano_open(x, y):
    """The hall's small piano once it has opened, 140 x 100: the lid raised over the golden hollow."""
    if box(x, y, 10, 0, 130, 8):
        return PIANO_WOOD
    if box(x, y, 10, 8, 130, 40):
        return (230, 180, 70, 255) if box(x, y, 16, 12, 124, 36) else PIANO_WOOD
    return hall_piano(x, y)


def piano():
    folder = os.path.join(MINIGAMES, "piano")
    write(folder, "background", 64, 48, gradient((45, 35, 50), (20, 15, 20), 48))
    write(folder, "piano", 720, 380, piano_body)
    write(folder, "piano_open", 720, 130, piano_open)
    write(folder, "key", 80, 160, key_highlight)
    for r, keys in enumerate(PIANO_ROUNDS):
        write(folder, "notes_%02d" % (r + 1), 240, 150, notes_sheet(keys))
    write(folder, "reward", 64, 64, music_box_key)
    write(folder, "fx_piano_open", 4, 4, lambda x, y: CLEAR)
    write(folder, "exit", 120, 60, exit_arrow)

    write(INVENTORY, "music_box_key", 64, 64, music_box_key)
    write(os.path.join(LOCATIONS, "hall"), "mg_piano", 140, 100, hall_piano)
    write(os.path.join(LOCATIONS, "hall"), "mg_piano_open", 140, 100, hall_piano_open)


# The colours the tests look for: a syllable plate's stone and the cover over the plates.
SYLLABLE_STONE = (215, 205, 175, 255)
DOOR_COVER = (70, 45, 30, 255)


def cellar_door(x, y):
    """The door, 440 x 560: vertical planks in a dark frame with two iron bands."""
    if not box(x, y, 0, 0, 440, 560):
        return CLEAR
    if box(x, y, 16, 16, 424, 560):
        if 90 <= y < 104 or 470 <= y < 484:
            return (60, 60, 66, 255)
        shade = 14 if (x - 16) // 68 % 2 else 0
        return (120 + shade, 80 + shade, 45 + shade // 2, 255) if (x - 16) % 68 else (70, 45, 25, 255)
    return (55, 38, 25, 255)


def letters_cover(x, y):
    """The cover over the syllables, 420 x 210: a dark board with a lighter rim."""
    if box(x, y, 6, 6, 414, 204):
        return DOOR_COVER
    return (100, 70, 45, 255)


def ash_smudge(x, y):
    """The ash left on the door, 440 x 230: a grey dusting, thicker towards the middle."""
    if ellipse(x, y, 220, 115, 218, 113) and (x * 5 + y * 3) % 7 < 4:
        return (150, 150, 145, 190)
    return CLEAR


def syllable_highlight(x, y):
    """A syllable's highlight, 196 x 96: a golden frame with an empty middle."""
    if box(x, y, 0, 0, 196, 96) and not box(x, y, 8, 8, 188, 88):
        return (250, 210, 90, 255)
    return CLEAR


def ash_heap(x, y):
    """The heap of ash in the cellar, 70 x 40."""
    if ellipse(x, y, 35, 34, 34, 22) and y < 40:
        return (120, 118, 112, 255) if (x + 3 * y) % 5 else (80, 78, 74, 255)
    return CLEAR


def inventory_ash(x, y):
    """The ash in the inventory, 64 x 64: a small grey heap in a paper fold."""
    if ellipse(x, y, 32, 40, 24, 14):
        return (130, 128, 122, 255) if (x + y) % 4 else (90, 88, 84, 255)
    if box(x, y, 4, 40, 60, 56) and abs(x - 32) <= 28 - (y - 40):
        return (230, 220, 190, 255)
    return CLEAR


def small_cellar_door(x, y):
    """The cellar's entry to the door, 90 x 120: a low arched door with a ring."""
    if ellipse(x, y, 66, 64, 6, 6) and not ellipse(x, y, 66, 64, 3, 3):
        return (40, 40, 44, 255)
    if box(x, y, 0, 30, 90, 120) or ellipse(x, y, 45, 30, 45, 30):
        return (110, 75, 40, 255) if x % 22 else (60, 40, 22, 255)
    return CLEAR


def small_cellar_door_open(x, y):
    """The cellar's entry once the word is spoken, 90 x 120: the arch dark and open, the door swung back
    against its left side."""
    if box(x, y, 0, 30, 16, 120) or (ellipse(x, y, 45, 30, 45, 30) and x < 16):
        return (110, 75, 40, 255) if x % 8 else (60, 40, 22, 255)
    if box(x, y, 16, 30, 90, 120) or ellipse(x, y, 45, 30, 45, 30):
        return (20, 16, 14, 255) if box(x, y, 20, 34, 86, 120) or ellipse(x, y, 45, 30, 40, 26) else (80, 70, 60, 255)
    return CLEAR


def cellar_doors():
    folder = os.path.join(MINIGAMES, "cellar_doors")
    write(folder, "background", 64, 48, gradient((60, 55, 50), (30, 26, 24), 48))
    write(folder, "door", 440, 560, cellar_door)
    write(folder, "letters_covered", 420, 210, letters_cover)
    write(folder, "fx_ash", 440, 230, ash_smudge)
    write(folder, "syllable_hl", 196, 96, syllable_highlight)
    for index, text in enumerate(("mi", "re", "wick", "fen")):
        write_label(folder, "syllable_%02d" % index, 180, 80, text, SYLLABLE_STONE, (60, 40, 25), 44)
    write(folder, "exit", 120, 60, exit_arrow)
    write(INVENTORY, "ash", 64, 64, inventory_ash)
    cellar = os.path.join(LOCATIONS, "cellar")
    write(cellar, "mg_cellar_doors", 90, 120, small_cellar_door)
    write(cellar, "mg_cellar_doors_open", 90, 120, small_cellar_door_open)
    write(cellar, "ash", 70, 40, ash_heap)


# The colours the tests look for: the lock's marker and the golden ring of its pieces.
LOCK_MARKER = (230, 30, 30, 255)
LOCK_GOLD = (220, 180, 60, 255)


def lock_disc(merged):
    """The lock, 240 x 240 turning round its middle: an iron disc (golden where the pieces sit once merged)
    with a red marker at its right edge."""
    def pixel(x, y):
        dx, dy = x - 119.5, y - 119.5
        r = (dx * dx + dy * dy) ** 0.5
        if r > 119:
            return CLEAR
        if dx > 88 and abs(dy) < 10:
            return LOCK_MARKER
        if 70 <= r < 104:
            return LOCK_GOLD if merged else (30, 28, 30, 255)
        return (90, 92, 100, 255) if r > 30 or merged else (60, 62, 70, 255)
    return pixel


def lock_piece(left):
    """A piece's place in the lock, 120 x 240: the left or the right half of the lock as it looks with the
    piece in it, the golden half ring on the iron. The place is the whole half, so a piece dropped anywhere
    on its half of the lock is taken, not only on the thin ring."""
    disc = lock_disc(False)

    def pixel(x, y):
        lx = x if left else x + 120
        dx, dy = lx - 119.5, y - 119.5
        if 70 <= (dx * dx + dy * dy) ** 0.5 < 104 and disc(lx, y) != LOCK_MARKER:
            return LOCK_GOLD
        return disc(lx, y)
    return pixel


def star(x, y):
    """A small star, 60 x 60."""
    dx, dy = abs(x - 29.5), abs(y - 29.5)
    if dx + dy < 14 or (dx < 3 and dy < 28) or (dy < 3 and dx < 28):
        return (255, 250, 200, 255)
    return CLEAR


def inventory_piece(left):
    """A piece in the inventory, 64 x 64: a golden half ring."""
    def pixel(x, y):
        dx = x - (52 if left else 12)
        dy = y - 32
        r = (dx * dx + dy * dy) ** 0.5
        if 18 <= r < 30 and ((dx < 0) if left else (dx > 0)):
            return LOCK_GOLD
        return CLEAR
    return pixel


def chest(x, y):
    """The cellar's entry to the lock, 100 x 100: a small iron-bound chest with a round lock."""
    if ellipse(x, y, 50, 55, 12, 12):
        return (200, 170, 60, 255)
    if box(x, y, 4, 30, 96, 96):
        return (60, 60, 66, 255) if (x - 4) % 30 < 4 else (110, 75, 40, 255)
    return CLEAR


def chest_open(x, y):
    """The cellar's entry once the lock is turned, 100 x 100: the lid thrown back, the chest's dark inside
    and the golden lock whole on its front."""
    if ellipse(x, y, 50, 66, 12, 12):
        return LOCK_GOLD
    if box(x, y, 8, 0, 92, 22):
        return (60, 60, 66, 255) if (x - 8) % 28 < 4 else (130, 90, 50, 255)
    if box(x, y, 4, 30, 96, 48):
        return (25, 18, 14, 255)
    if box(x, y, 4, 48, 96, 96):
        return (60, 60, 66, 255) if (x - 4) % 30 < 4 else (110, 75, 40, 255)
    return CLEAR


def floor_piece(left):
    """A piece lying on the cellar floor, 50 x 40: a golden half ring on its dark iron backing, solid from
    the rim to the middle, so that a click anywhere on what shows takes it."""
    def pixel(x, y):
        dx = x - (40 if left else 10)
        dy = y - 20
        r = (dx * dx + dy * dy) ** 0.5
        if r >= 19 or not ((dx <= 0) if left else (dx >= 0)):
            return CLEAR
        return LOCK_GOLD if r >= 9 else (60, 62, 70, 255)
    return pixel


def spirit_lock():
    folder = os.path.join(MINIGAMES, "spirit_lock")
    write(folder, "background", 64, 48, gradient((55, 55, 65), (25, 25, 32), 48))
    write(folder, "lock", 240, 240, lock_disc(False))
    write(folder, "all_pieces", 240, 240, lock_disc(True))
    write(folder, "piece_01", 120, 240, lock_piece(True))
    write(folder, "piece_02", 120, 240, lock_piece(False))
    write(folder, "overlay_star", 60, 60, star)
    write(folder, "fx_put_piece", 4, 4, lambda x, y: CLEAR)
    write(folder, "exit", 120, 60, exit_arrow)
    write(INVENTORY, "lock_piece_a", 64, 64, inventory_piece(True))
    write(INVENTORY, "lock_piece_b", 64, 64, inventory_piece(False))
    cellar = os.path.join(LOCATIONS, "cellar")
    write(cellar, "mg_spirit_lock", 100, 100, chest)
    write(cellar, "mg_spirit_lock_open", 100, 100, chest_open)
    write(cellar, "lock_piece_a", 50, 40, floor_piece(True))
    write(cellar, "lock_piece_b", 50, 40, floor_piece(False))
# The apothecary's things: (id, colour, jar or box). The rim of the in-place look is the same pale
# yellow on every item, so a test can tell the two looks apart.
APOTHECARY_ITEMS = [
    ("mandrake_jar", (150, 90, 60), "jar"),
    ("wormwood_box", (90, 140, 80), "box"),
    ("nightshade_jar", (90, 60, 140), "jar"),
    ("toad_oil", (160, 150, 40), "jar"),
    ("sulphur_box", (220, 200, 60), "box"),
    ("healing_salve", (200, 90, 120), "jar"),
]
INPLACE_RIM = (250, 245, 190, 255)


def apothecary_item(colour, kind, rim):
    """An item, 80 x 100: a jar with a lid or a box with a label, optionally framed by a pale rim."""
    body = colour + (255,)
    dark = tuple(c // 2 for c in colour) + (255,)

    def pixel(x, y):
        if rim and (x < 5 or x >= 75 or y < 5 or y >= 95):
            return INPLACE_RIM
        if kind == "jar":
            if box(x, y, 26, 8, 54, 22):
                return dark
            if box(x, y, 14, 22, 66, 92):
                return body
        else:
            if box(x, y, 32, 40, 48, 60):
                return (235, 225, 200, 255)
            if box(x, y, 10, 20, 70, 92):
                return body
        return (60, 40, 28, 255) if rim else CLEAR
    return pixel


def cabinet(x, y):
    """The apothecary's entry, 90 x 90: a small cabinet with two rows of coloured jars."""
    if not box(x, y, 5, 5, 85, 90):
        return CLEAR
    if box(x, y, 12, 12, 78, 44) or box(x, y, 12, 50, 78, 82):
        slot = (x - 12) // 22
        colour = APOTHECARY_ITEMS[(slot + (3 if y >= 50 else 0)) % 6][1]
        if box(x % 22, y, 5, 20 if y < 44 else 58, 17, 44 if y < 44 else 82):
            return colour + (255,)
        return (40, 25, 15, 255)
    return (110, 70, 40, 255)


def cabinet_parchment(x, y, width, height, ruled):
    """A sheet of parchment; the small one ruled with lines, the enlarged one plain for the riddle's text."""
    if box(x, y, 0, 0, width, height):
        lines = ruled and box(x, y, width // 8, height // 6, width - width // 8, height - height // 6) and y % 14 == 0
        return (120, 100, 70, 255) if lines else (235, 220, 180, 255)
    return CLEAR


def cabinet_shelf(x, y):
    """A shelf, 200 x 124: the dark recess where its thing stands (a thing is put there, or dropped there
    from the strip) over the board it stands on; the whole shelf takes the click."""
    if y >= 100:
        return (140, 95, 55, 255) if y < 118 else (90, 60, 35, 255)
    if x < 4 or x >= 196 or y < 4:
        return (75, 50, 32, 255)
    return (42, 28, 20, 255)


def sort_apothecary_items():
    folder = os.path.join(MINIGAMES, "sort_apothecary_items")
    write(folder, "background", 64, 48, gradient((60, 40, 28), (30, 20, 14), 48))
    write(folder, "shelf", 200, 124, cabinet_shelf)
    write(folder, "item_pos", 4, 4, lambda x, y: CLEAR)
    write(folder, "sheet", 90, 110, lambda x, y: cabinet_parchment(x, y, 90, 110, True))
    write(folder, "sheet_zoomed", 120, 120, lambda x, y: cabinet_parchment(x, y, 120, 120, False))
    write(folder, "half_dark", 4, 4, lambda x, y: (0, 0, 0, 160))
    write(folder, "fx_item_selected", 100, 120,
          lambda x, y: (255, 255, 255, 200) if box(x, y, 0, 0, 100, 120) and not box(x, y, 6, 6, 94, 114) else CLEAR)
    write(folder, "fx_item_reward", 120, 140,
          lambda x, y: (255, 210, 80, 140) if ellipse(x, y, 60, 70, 60, 70) else CLEAR)
    write(folder, "exit", 120, 60, exit_arrow)
    items = os.path.join(folder, "items")
    for name, colour, kind in APOTHECARY_ITEMS:
        write(items, name, 80, 100, apothecary_item(colour, kind, False))
        write(items, name + "_inplace", 80, 100, apothecary_item(colour, kind, True))
    small = {"toad_oil": (160, 150, 40), "healing_salve": (200, 90, 120), "baking_soda": (235, 235, 225)}
    for name, colour in small.items():
        kind = "box" if name == "baking_soda" else "jar"
        picture = apothecary_item(colour, kind, False)
        write(INVENTORY, name, 64, 64, lambda x, y, p=picture: p(x * 80 // 64, y * 100 // 64))
    write(os.path.join(LOCATIONS, "apothecary"), "mg_sort_apothecary_items", 90, 90, cabinet)
# The rope's colour, which the tests look for where a segment is drawn.
ROPE = (205, 160, 70, 255)


def rope_tile(x, y):
    """A piece of rope, 16 x 8, laid along x: the line is drawn with it."""
    if 1 <= y < 7:
        return ROPE if (x + y) % 6 else (170, 125, 50, 255)
    return CLEAR


def cote_front(x, y):
    """The cote's front, 480 x 260: planks under a gable."""
    if y < 60 and abs(x - 240) > (y * 4):
        return CLEAR
    return (125, 90, 55, 255) if x % 40 else (90, 60, 35, 255)


def door_opening(x, y):
    """An open door, 90 x 110: the dark inside of the cote behind the frame."""
    if box(x, y, 6, 6, 84, 110):
        return (25, 20, 18, 255)
    return (80, 55, 30, 255)


def door_shut(x, y):
    """A shut door, 90 x 110: boards with a cross brace."""
    if abs((x - 6) * 104 // 78 - (y - 6)) < 5:
        return (95, 65, 35, 255)
    return (150, 110, 60, 255) if x % 15 else (110, 75, 40, 255)


def lock_pipe(up, number):
    """A lock pipe, 90 x 30: a grey bar with its handle down (open) or up (shut), and number marks."""
    def pixel(x, y):
        if box(x, y, 0, 12, 90, 20):
            return (140, 140, 150, 255)
        handle_y = (0, 12) if up else (20, 30)
        if box(x, y, 40, handle_y[0], 50, handle_y[1]):
            return (200, 60, 50, 255) if up else (60, 160, 70, 255)
        if box(x, y, 6, 22, 6 + 8 * number, 28) and (x - 6) % 8 < 5:
            return (230, 220, 190, 255)
        return CLEAR
    return pixel


def roll(ring, marks):
    """A roll, 48 x 48: an iron wheel with a bright hub; a ring (where the rope is fastened) has a brass
    rim, and the rolls between which the rope locks a pipe carry that pipe's number marks."""
    def pixel(x, y):
        if ellipse(x, y, 24, 24, 8, 8):
            return (220, 210, 160, 255)
        start = 24 - (8 * marks - 3) // 2
        if marks and box(x, y, start, 34, start + 8 * marks - 3, 40) and (x - start) % 8 < 5:
            return (230, 220, 190, 255)
        if ring and ellipse(x, y, 24, 24, 23, 23) and not ellipse(x, y, 24, 24, 18, 18):
            return (215, 170, 55, 255)
        if ellipse(x, y, 24, 24, 23, 23):
            return (70, 70, 80, 255)
        return CLEAR
    return pixel


def knot(x, y):
    """A knot, 20 x 20: a round tangle of rope."""
    if ellipse(x, y, 10, 10, 9, 9):
        return (170, 125, 50, 255) if (x + y) % 4 else ROPE
    return CLEAR


def feeder(x, y):
    """The bird feeder, 120 x 80: a wooden trough on a post."""
    if box(x, y, 0, 10, 120, 34):
        return (140, 100, 55, 255)
    if box(x, y, 52, 34, 68, 80):
        return (100, 70, 40, 255)
    return CLEAR


def seeds(x, y):
    """Seeds, 80 x 24: a heap of grains."""
    if ellipse(x, y, 40, 24, 38, 20):
        return (225, 195, 110, 255) if (x * 3 + y * 5) % 7 else (160, 120, 60, 255)
    return CLEAR


def dove(x, y):
    """The dove, 64 x 48: a white body with a grey wing and a dark eye."""
    if ellipse(x, y, 50, 14, 3, 3):
        return (20, 20, 20, 255)
    if ellipse(x, y, 30, 26, 16, 8):
        return (160, 160, 170, 255)
    if ellipse(x, y, 30, 28, 26, 14) or ellipse(x, y, 48, 16, 9, 9):
        return (245, 245, 245, 255)
    return CLEAR


def small_cote(done):
    """The attic's entry to the dove cote, 150 x 160: a little cote on a post; once the dove is shut in,
    its doors are barred shut, the rope runs across them and the dove shows inside, behind the left door's
    bars."""
    def pixel(x, y):
        if done and abs(y - 78) <= 1 and 20 <= x < 130:
            return ROPE
        if box(x, y, 68, 100, 82, 160):
            return (90, 60, 35, 255)
        if ellipse(x, y, 45, 60, 12, 14) or ellipse(x, y, 105, 60, 12, 14):
            if done:
                if x % 6 < 2:
                    return (110, 75, 40, 255)
                if ellipse(x, y, 43, 64, 8, 6) or ellipse(x, y, 50, 56, 4, 4):
                    return (245, 245, 245, 255)
            return (25, 20, 18, 255)
        if box(x, y, 10, 30, 140, 100):
            return (150, 110, 60, 255)
        if y < 30 and abs(x - 75) <= y * 65 // 30 + 2:
            return (120, 50, 40, 255)
        return CLEAR
    return pixel


def coil(x, y):
    """A coil of rope, 64 x 64, its loops drawn as darker rings."""
    if ellipse(x, y, 32, 32, 28, 22):
        ring = int((((x - 32) / 28.0) ** 2 + ((y - 32) / 22.0) ** 2) ** 0.5 * 6)
        return ROPE if ring % 2 else (170, 125, 50, 255)
    return CLEAR


def seed_bag(x, y):
    """A small bag of seeds, 64 x 64."""
    if ellipse(x, y, 32, 40, 24, 22):
        return (190, 170, 120, 255)
    if box(x, y, 24, 10, 40, 20):
        return (150, 120, 80, 255)
    return CLEAR


def move_animation(points, seconds="1"):
    keys = "<key>%d %d %d</key>" % points[0]
    step = float(seconds) / (len(points) - 1)
    keys += "".join('<key relative_time="%g">%d %d %d</key>' % ((step,) + p) for p in points[1:])
    return """<animation type="keys">
  <keys type="vector3"><vector3>%s</vector3></keys>
</animation>
""" % keys


def move_set(source):
    return """<animation_set looped="0">
  <animation applier="position" priority="0" weight="1" start="0" looped="0" src="%s"/>
</animation_set>
""" % source


def dove_cote():
    folder = os.path.join(MINIGAMES, "dove_cote")
    write(folder, "background", 64, 48, gradient((60, 70, 110), (150, 110, 90), 48))
    write(folder, "cote", 480, 260, cote_front)
    write(folder, "door_open", 90, 110, door_opening)
    write(folder, "door_closed", 90, 110, door_shut)
    for k in (1, 2):
        write(os.path.join(folder, "lock_pipes"), "down_level_%d" % k, 90, 30, lock_pipe(False, k))
        write(os.path.join(folder, "lock_pipes"), "up_level_%d" % k, 90, 30, lock_pipe(True, k))
    # The rings at rolls 1 and 6; rolls 1 and 3 lock pipe 1, rolls 5 and 6 pipe 2.
    write(folder, "roll", 48, 48, roll(False, 0))
    write(folder, "roll_ring_1", 48, 48, roll(True, 1))
    write(folder, "roll_mark_1", 48, 48, roll(False, 1))
    write(folder, "roll_mark_2", 48, 48, roll(False, 2))
    write(folder, "roll_ring_2", 48, 48, roll(True, 2))
    write(folder, "rope_knot", 20, 20, knot)
    write(folder, "rope_tile", 16, 8, rope_tile)
    write(folder, "bird_feeder", 120, 80, feeder)
    write(folder, "seeds", 80, 24, seeds)
    write(folder, "dove", 64, 48, dove)
    write(folder, "exit", 120, 60, exit_arrow)
    # The dove from the sky to door 1 (at 330, 130) or door 2 (at 580, 130), and back.
    outside = {1: (60, 20, 30), 2: (900, 20, 30)}
    door = {1: (343, 160, 30), 2: (593, 160, 30)}
    for k in (1, 2):
        write_text(os.path.join(folder, "dove_fly_inside"), "%02d.anim" % k, move_animation([outside[k], door[k]]))
        write_text(os.path.join(folder, "dove_fly_inside"), "%02d.animset" % k, move_set("%02d" % k))
        write_text(os.path.join(folder, "dove_fly_away"), "%02d.anim" % k, move_animation([door[k], outside[k]]))
        write_text(os.path.join(folder, "dove_fly_away"), "%02d.animset" % k, move_set("%02d" % k))
    write(INVENTORY, "seeds", 64, 64, seed_bag)
    attic = os.path.join(LOCATIONS, "attic")
    write(attic, "mg_dove_cote", 150, 160, small_cote(False))
    write(attic, "mg_dove_cote_done", 150, 160, small_cote(True))
    write(attic, "rope", 64, 64, coil)
    write(attic, "seeds", 64, 64, seed_bag)


WELL_LETTERS = "ABELMNOR"
# The colour the tests look for on a lit lamp.
WELL_LAMP = (255, 210, 90, 255)


def well_shaft(x, y):
    """The well seen from above, 64 x 48: dark water inside a ring of grey stones."""
    if ellipse(x, y, 32, 24, 20, 15):
        return (15, 25, 35, 255)
    shade = 10 if (x // 6 + y // 5) % 2 else 0
    return (95 + shade, 92 + shade, 88 + shade, 255)


def lamp(lit):
    def pixel(x, y):
        if ellipse(x, y, 20, 20, 18, 18):
            return WELL_LAMP if lit else (70, 60, 40, 255)
        return CLEAR
    return pixel


def stone_well(free):
    """The well in the location, 150 x 150: a ring of stones, boarded over or open to the water."""
    def pixel(x, y):
        if ellipse(x, y, 75, 75, 50, 50):
            if free:
                return (30, 60, 90, 255)
            return (120, 85, 45, 255) if (y // 12) % 2 else (100, 70, 35, 255)
        if ellipse(x, y, 75, 75, 72, 72):
            shade = 12 if (x // 10 + y // 8) % 2 else 0
            return (120 + shade, 118 + shade, 112 + shade, 255)
        return CLEAR
    return pixel


def blocked_well():
    folder = os.path.join(MINIGAMES, "blocked_well")
    write(folder, "background", 64, 48, well_shaft)
    for k, letter in enumerate(WELL_LETTERS):
        name = "letter_%02d" % (k + 1)
        write_label(folder, name, 80, 80, letter, (150, 145, 135, 255), (40, 35, 30), 48)
        write_label(folder, name + "_hl", 80, 80, letter, (255, 220, 120, 255), (120, 30, 10), 48)
    write(folder, "progress", 40, 40, lamp(True))
    write(folder, "progress_off", 40, 40, lamp(False))
    write(folder, "exit", 120, 60, exit_arrow)
    well = os.path.join(LOCATIONS, "well")
    write(well, "mg_blocked_well", 150, 150, stone_well(False))
    write(well, "mg_blocked_well_free", 150, 150, stone_well(True))


# The colours the tests look for: a leech's back and the tablecloth's red squares.
LEECH = (60, 30, 25, 255)
CLOTH_RED = (200, 40, 40, 255)


def tablecloth(x, y):
    """The tablecloth, 480 x 260: red and white squares of 40."""
    return CLOTH_RED if (x // 40 + y // 40) % 2 else (240, 235, 225, 255)


def cloth_roll(x, y):
    """The rolled-up end of the cloth, 50 x 260: a cylinder lit from the left."""
    shade = int(60 * x / 50)
    return (230 - shade, 200 - shade, 190 - shade, 255)


def bucket(x, y):
    """A wooden bucket, 100 x 110: staves narrowing to the bottom, an iron band."""
    inset = int(y * 12 / 110)
    if box(x, y, 8 + inset, 10, 92 - inset, 110):
        if 40 <= y < 48:
            return (60, 60, 66, 255)
        return (140, 95, 50, 255) if ((x - inset) // 12) % 2 else (120, 80, 40, 255)
    if ellipse(x, y, 50, 10, 44, 9):
        return (40, 30, 20, 255)
    return CLEAR


def swamp(x, y):
    """The swamp's water, 300 x 140: murky green with darker ripples."""
    if ellipse(x, y, 150, 70, 148, 68):
        ripple = 20 if ellipse(x, y, 150, 70, 90, 30) and not ellipse(x, y, 150, 70, 80, 24) else 0
        return (50 - ripple, 80 - ripple, 40 - ripple, 255)
    return CLEAR


def leech(x, y):
    """A leech, 80 x 36: a dark, ringed body."""
    if ellipse(x, y, 40, 18, 38, 15):
        return (LEECH[0] + 15, LEECH[1] + 10, LEECH[2] + 10, 255) if (x // 8) % 2 else LEECH
    return CLEAR


def orange(with_leech):
    """A blood orange, 64 x 64, with a leech across it or not."""
    def pixel(x, y):
        if with_leech and ellipse(x, y, 32, 30, 26, 8):
            return LEECH
        if ellipse(x, y, 32, 34, 26, 26):
            return (230, 90, 40, 255) if ellipse(x, y, 26, 28, 10, 10) else (200, 60, 30, 255)
        if box(x, y, 30, 4, 34, 10):
            return (60, 110, 40, 255)
        return CLEAR
    return pixel


def well_table(covered):
    """The well's little table, 140 x 100: a checked cloth with leeches on it, or the bare wood."""
    def pixel(x, y):
        if not covered and box(x, y, 10, 0, 130, 12):
            return (150, 105, 60, 255)
        if covered and box(x, y, 10, 0, 130, 60):
            if ellipse(x, y, 40, 25, 10, 5) or ellipse(x, y, 90, 35, 10, 5):
                return LEECH
            return CLOTH_RED if ((x - 10) // 15 + y // 15) % 2 else (240, 235, 225, 255)
        if box(x, y, 20, 12, 30, 100) or box(x, y, 110, 12, 120, 100):
            return (110, 75, 40, 255)
        return CLEAR
    return pixel


def leech_bob(seconds_up, seconds_down):
    return float_keys(0, ("0.3", 1), (seconds_up, 1), (seconds_down, 0))


def leeches():
    folder = os.path.join(MINIGAMES, "leeches")
    write(folder, "background", 64, 48, gradient((70, 90, 60), (40, 55, 35), 48))
    write(folder, "tablecloth", 480, 260, tablecloth)
    write(folder, "roll", 50, 260, cloth_roll)
    write(folder, "bucket", 100, 110, bucket)
    write(folder, "swamp", 300, 140, swamp)
    write(folder, "leech", 80, 36, leech)
    write(folder, "exit", 120, 60, exit_arrow)
    for n, up in ((1, "1.4"), (2, "1.5"), (3, "1.3")):
        leech_folder = os.path.join(folder, "leech")
        write_text(leech_folder, "leech_%d.anim" % n, leech_bob(up, "0.3"))
        write_text(leech_folder, "leech_%d.animset" % n, fade_set("leech_%d" % n))
    write(INVENTORY, "orange", 64, 64, orange(False))
    write(INVENTORY, "orange_with_leech", 64, 64, orange(True))
    write(os.path.join(LOCATIONS, "well"), "mg_leeches", 140, 100, well_table(True))
    write(os.path.join(LOCATIONS, "well"), "mg_leeches_clear", 140, 100, well_table(False))


def pentagram(x, y):
    import math
    cx, cy, r = 280, 280, 278
    if not ellipse(x, y, cx, cy, r, r):
        return CLEAR
    if not ellipse(x, y, cx, cy, r - 8, r - 8):
        return (150, 40, 40, 255)
    # The star: a point lies on it when it is near one of the five lines between every second corner.
    corners = [(cx + (r - 20) * math.sin(2 * math.pi * k / 5), cy - (r - 20) * math.cos(2 * math.pi * k / 5))
               for k in range(5)]
    for k in range(5):
        (x0, y0), (x1, y1) = corners[k], corners[(k + 2) % 5]
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        if (x - x0 - t * dx) ** 2 + (y - y0 - t * dy) ** 2 <= 16:
            return (160, 30, 30, 255)
    return (215, 200, 170, 255)


def ring(size, colour):
    half = size / 2

    def pixel(x, y):
        if not ellipse(x, y, half, half, half - 1, half - 1):
            return CLEAR
        if ellipse(x, y, half, half, half - 7, half - 7):
            return (200, 185, 150, 255)
        return colour
    return pixel


def parchment(x, y):
    if box(x, y, 12, 20 + (y % 12 == 0) * 200, 228, 90) and y % 12 < 2:
        return (90, 70, 50, 255)
    return (225, 210, 160, 255)


def voodoo_riddle(folder):
    """The riddle's parchment, 240 x 100, with the order the side ingredients go into the middle written on
    it (the configuration's order: the twine, then the moss), and where they go: the middle ring, which
    alone takes them."""
    subprocess.run(["convert", "-size", "240x100", "xc:rgb(225,210,160)",
                    "-font", FONT, "-pointsize", "14", "-fill", "rgb(90,70,50)", "-gravity", "center",
                    "-annotate", "+0+4", "On the middle ring, bind the\nsticks with twine, then\ndress them in moss.",
                    "-define", "png:color-type=6", os.path.join(folder, "riddle.png")], check=True)


def sticks(x, y):
    for offset in (-12, 0, 12):
        if abs((x - 32) - offset - (y - 32) * 0.3) < 3 and 6 <= y < 58:
            return (120, 80, 40, 255)
    if box(x, y, 16, 30, 48, 34):
        return (200, 170, 110, 255)
    return CLEAR


def twine(x, y):
    if ellipse(x, y, 32, 32, 24, 24):
        return (210, 190, 140, 255) if (x + y) % 6 < 3 else (180, 160, 110, 255)
    return CLEAR


def moss(x, y):
    if ellipse(x, y, 32, 36, 26, 18) or ellipse(x, y, 24, 26, 12, 10) or ellipse(x, y, 40, 24, 12, 10):
        return (60, 120, 50, 255) if (x * 7 + y * 3) % 5 else (90, 150, 60, 255)
    return CLEAR


def doll_part(kind):
    def pixel(x, y):
        body = ellipse(x, y, 80, 36, 26, 26) or box(x, y, 64, 56, 96, 120) or box(x, y, 20, 64, 140, 80) \
            or box(x, y, 64, 110, 76, 140) or box(x, y, 84, 110, 96, 140)
        if not body:
            return CLEAR
        if kind == "outline":
            return (200, 190, 160, 110)
        if kind == "sticks":
            return (120, 80, 40, 255) if (x + y) % 9 < 3 else CLEAR
        if kind == "string":
            return (230, 215, 170, 255) if y % 10 < 2 else CLEAR
        return (60, 120, 50, 255) if (x * 3 + y) % 7 < 2 else CLEAR
    return pixel


def voodoo_doll():
    folder = os.path.join(MINIGAMES, "_spellmixing_voodoo_doll")
    write(folder, "background", 64, 48, gradient((40, 25, 30), (20, 15, 20), 48))
    write(folder, "pentagram", 560, 560, pentagram)
    write(folder, "slot", 80, 80, ring(80, (120, 60, 40, 255)))
    write(folder, "slot_central", 120, 120, ring(120, (170, 40, 40, 255)))
    voodoo_riddle(folder)
    write(folder, "doll_outline", 160, 140, doll_part("outline"))
    write(folder, "doll_sticks", 160, 140, doll_part("sticks"))
    write(folder, "doll_string", 160, 140, doll_part("string"))
    write(folder, "doll_moss", 160, 140, doll_part("moss"))
    write(folder, "exit", 120, 60, exit_arrow)
    write(INVENTORY, "sticks", 64, 64, sticks)
    write(INVENTORY, "twine", 64, 64, twine)
    write(INVENTORY, "moss", 64, 64, moss)
    shelf = os.path.join(LOCATIONS, "apothecary_shelf")
    write(shelf, "mg_voodoo_doll", 80, 80, doll_part_small)
    write(shelf, "mg_voodoo_doll_done", 80, 80, doll_part_small_done)


def doll_part_small(x, y):
    if ellipse(x, y, 40, 16, 12, 12) or box(x, y, 32, 26, 48, 60) or box(x, y, 14, 32, 66, 40) \
            or box(x, y, 32, 58, 38, 78) or box(x, y, 42, 58, 48, 78):
        return (190, 170, 120, 255)
    # A dark plate behind the doll: the whole square takes the click.
    return (60, 45, 35, 200)


def doll_part_small_done(x, y):
    """The finished doll on the shelf: the straw shape made of dark sticks, bound with twine, stuffed with
    moss, with a red heart, so that it plainly differs from the unmade one."""
    if doll_part_small(x, y) == (60, 45, 35, 200):
        return (60, 45, 35, 200)
    if ellipse(x, y, 40, 44, 5, 5):
        return (190, 30, 30, 255)
    if y % 8 < 2:
        return (235, 220, 170, 255)
    if (x * 3 + y) % 7 < 3:
        return (60, 120, 50, 255)
    return (120, 80, 40, 255)


def wooden_wheel(x, y):
    """The wheel, 400 x 400: a brown disc with a dark rim, four spokes and a hub."""
    r2 = (x - 200) ** 2 + (y - 200) ** 2
    if r2 > 198 ** 2:
        return CLEAR
    if r2 > 186 ** 2:
        return (60, 40, 25, 255)
    if r2 < 50 ** 2:
        return (90, 62, 38, 255)
    if abs(x - 200) < 10 or abs(y - 200) < 10:
        return (70, 48, 30, 255)
    return (130, 92, 58, 255)


def skull(jaw):
    """A skull, 80 x 80: an ivory head with two dark eyes and a nose, over a jaw of its own colour."""
    def pixel(x, y):
        if ellipse(x, y, 27, 32, 9, 10) or ellipse(x, y, 53, 32, 9, 10):
            return (30, 20, 20, 255)
        if abs(x - 40) <= (y - 42) // 2 and 42 <= y < 52:
            return (40, 30, 25, 255)
        if ellipse(x, y, 40, 34, 34, 30):
            return (235, 228, 205, 255)
        if box(x, y, 18, 56, 62, 76):
            return jaw
        return CLEAR
    return pixel


def marker(x, y):
    """The marker, 30 x 30: a pale triangle pointing down at the selected skull."""
    if abs(x - 15) <= (28 - y) // 2 and y >= 2:
        return (240, 220, 150, 255)
    return CLEAR


def lid(x, y):
    """The lid, 140 x 100: dark planks under iron bands."""
    if not box(x, y, 0, 0, 140, 100):
        return CLEAR
    if box(x, y, 0, 14, 140, 22) or box(x, y, 0, 78, 140, 86):
        return (50, 50, 58, 255)
    if x % 35 < 2:
        return (35, 25, 18, 255)
    return (75, 52, 32, 255)


def amulet(size):
    """The reward, an amulet of bone on a red cord, fitted to a square of that size."""
    def pixel(x, y):
        c = size / 2
        if ellipse(x, y, c, c * 1.1, size * 0.3, size * 0.33):
            if ellipse(x, y, c, c * 1.1, size * 0.14, size * 0.16):
                return (120, 30, 30, 255)
            return (235, 228, 205, 255)
        if abs(abs(x - c) - (c - y) * 0.5) < 2 and y < c:
            return (170, 30, 30, 255)
        return CLEAR
    return pixel


def graveyard_wheel(x, y):
    """The graveyard's entry, 96 x 80: a small wheel with four skull-white dots on a dark stone."""
    if ellipse(x, y, 48, 40, 36, 36):
        for cx, cy in ((48, 14), (22, 40), (48, 66), (74, 40)):
            if ellipse(x, y, cx, cy, 8, 8):
                return (235, 228, 205, 255)
        return (130, 92, 58, 255)
    if box(x, y, 4, 0, 92, 80):
        return (55, 55, 60, 255)
    return CLEAR


def skulls_obey():
    folder = os.path.join(MINIGAMES, "skulls_obey")
    write(folder, "background", 64, 48, gradient((45, 45, 55), (20, 18, 22), 48))
    write(folder, "wheel", 400, 400, wooden_wheel)
    jaws = [(200, 80, 70, 255), (90, 150, 200, 255), (110, 180, 90, 255), (210, 180, 70, 255)]
    for i, jaw in enumerate(jaws):
        write(folder, "skull_%d" % (i + 1), 80, 80, skull(jaw))
    write(folder, "marker", 30, 30, marker)
    write(folder, "lid", 140, 100, lid)
    write(folder, "reward", 90, 64, lambda x, y: amulet(64)(x - 13, y))
    write(folder, "fx_active_skull_eyes", 4, 4, lambda x, y: CLEAR)
    write(folder, "exit", 120, 60, exit_arrow)
    # Scratched into the wall above the wheel: the order the skulls must speak in (the configuration's
    # sequence 2, 0, 3, 1), named by the colours of their jaws, since the tones alone tell nothing to the eye.
    write_label(folder, "scratches", 600, 48, "Green speaks first, then red, then yellow, then blue.",
                (30, 28, 34, 220), (230, 220, 200, 255), 18)
    write(INVENTORY, "skull_amulet", 64, 64, amulet(64))
    write(os.path.join(LOCATIONS, "graveyard"), "mg_skulls_obey", 96, 80, graveyard_wheel)


# The sail's cloth colours; the tests look for the stitches' colour on a laid piece.
CLOTH_TOP = (200, 160, 70, 255)
CLOTH_BOTTOM = (170, 80, 50, 255)
HEM = (70, 40, 25, 255)
STITCH = (250, 250, 235, 255)
# The red sun on the laid sail: its middle is the corner where the three pieces meet, so each piece
# carries its own part of it, and only pieces laid upright on their own places make it whole.
SUN = (200, 50, 35, 255)
SUN_RIM = (120, 25, 20, 255)
SUN_MIDDLE = (160, 120)
SUN_RADIUS = 64


def sun(x, y):
    """The sun at sail coordinates: its colour, or None off it."""
    d = ((x - SUN_MIDDLE[0]) ** 2 + (y - SUN_MIDDLE[1]) ** 2) ** 0.5
    if d < SUN_RADIUS - 4:
        return SUN
    if d < SUN_RADIUS:
        return SUN_RIM
    return None


def sail_back(x, y):
    """The sail's scene, 1024 x 768: sky, sea, the mast, the outline where the sail goes with the joins of
    its three pieces and the sun they make, and the way back."""
    if y >= 620:
        return (30, 26, 22, 255)
    if box(x, y, 336, 100, 346, 600):
        return (90, 60, 35, 255)
    if box(x, y, 352, 160, 672, 420):
        dashed = (x + y) % 8 < 4
        edge = x in (352, 671) or y in (160, 419)
        join = y == 280 or (x == 512 and y < 280)
        if (edge or join) and dashed:
            return (235, 235, 225, 255)
        if sun(x - 352, y - 160):
            return (165, 125, 140, 255)
        return (120, 150, 185, 255)
    if y >= 430:
        return (40, 80, 120, 255)
    return (120, 160, 200, 255)


def cloth(width, height, colour, stitched, left, top):
    """A cloth piece whose top-left corner lies at (left, top) of the sail: cut corners left clear, a dark hem
    along the top, its part of the red sun, and pale stitches along the edges once it lies sewn in place."""
    def pixel(x, y):
        cut = 6
        if x + y < cut or (width - 1 - x) + y < cut or x + (height - 1 - y) < cut or (width - 1 - x) + (height - 1 - y) < cut:
            return CLEAR
        if stitched and (x in range(4, 7) or x in range(width - 7, width - 4) or y in range(height - 7, height - 4)) and (x + y) % 10 < 6:
            return STITCH
        painted = sun(left + x, top + y)
        if painted:
            return painted
        if y < 10:
            return HEM
        return colour
    return pixel


def seam(x, y):
    """The seam sewn over the laid sail, 320 x 260: stitches along the joins of the three pieces."""
    if (y in (119, 120) or (x in (159, 160) and y < 120)) and x % 10 < 6 and y % 10 < 8:
        return STITCH
    return CLEAR


def bundle(colour):
    """A folded cloth in the inventory, 64 x 64."""
    def pixel(x, y):
        if box(x, y, 8, 16, 56, 50):
            return HEM if (y - 16) % 11 == 0 else colour
        return CLEAR
    return pixel


def needle(x, y):
    if abs((x - 10) - (y - 10) * 1.0) <= 1.5 and box(x, y, 10, 10, 56, 56):
        return (200, 200, 210, 255)
    if ellipse(x, y, 14, 14, 4, 4) and not ellipse(x, y, 14, 14, 2, 2):
        return (200, 200, 210, 255)
    return CLEAR


def thread(x, y):
    if box(x, y, 22, 12, 42, 52):
        return (240, 235, 210, 255) if (y - 12) % 4 < 3 else (200, 190, 160, 255)
    if box(x, y, 18, 8, 46, 12) or box(x, y, 18, 52, 46, 56):
        return (120, 80, 50, 255)
    return CLEAR


def folded_sail(x, y):
    """The shore's folded sail, 120 x 90: the minigame's entry."""
    if box(x, y, 4, 30, 116, 86):
        return HEM if (y - 30) % 14 < 2 else CLOTH_TOP
    if box(x, y, 56, 0, 64, 30):
        return (90, 60, 35, 255)
    return CLEAR


def sail():
    folder = os.path.join(MINIGAMES, "sail")
    write(folder, "back", 1024, 768, sail_back)
    for name, width, height, colour, left, top in (("piece_a1", 160, 120, CLOTH_TOP, 0, 0),
                                                   ("piece_a2", 160, 120, CLOTH_TOP, 160, 0),
                                                   ("piece_b", 320, 140, CLOTH_BOTTOM, 0, 120)):
        write(folder, name, width, height, cloth(width, height, colour, False, left, top))
        write(folder, name + "_fixed", width, height, cloth(width, height, colour, True, left, top))
    write(folder, "seam", 320, 260, seam)
    write(INVENTORY, "cloth_a", 64, 64, bundle(CLOTH_TOP))
    write(INVENTORY, "cloth_b", 64, 64, bundle(CLOTH_BOTTOM))
    write(INVENTORY, "needle", 64, 64, needle)
    write(INVENTORY, "thread", 64, 64, thread)
    write(os.path.join(LOCATIONS, "shore"), "mg_sail", 120, 90, folded_sail)


def chalk_circle_ground(x, y):
    # Dark earth over the whole screen with the circle's outline (radius 200 about (512, 360)) faint and
    # smooth on it, where the chalk is to go.
    base = (52, 44, 36)
    line = (80, 74, 66)
    d = ((x + 0.5 - 512) ** 2 + (y + 0.5 - 360) ** 2) ** 0.5
    t = max(0.0, min(1.0, 2.0 - abs(d - 200)))
    return tuple(int(round(b + (l - b) * t)) for b, l in zip(base, line)) + (255,)


# The lower half's patch reaches this far above the join of the two halves, so that near the joins its
# chalk fades in where the upper half's fades out, and the ring shows no gap there.
CHALK_JOIN_OVERLAP = 25


def voodoo_chalk(x, y):
    return (235, 232, 220, 255)


def chalk_half_ring(upper):
    """The chalk of one half of the circle, as large as its patch: a thin line of chalk, soft at its
    edges, on the circle's outline (radius 200 about the circle's centre), clear elsewhere. The drawing
    only uncovers the patch where the chalk went, so the line is what shows, never the patch's cells."""
    def pixel(x, y):
        d = ((x + 0.5 - 200) ** 2 + (y + 0.5 - (200 if upper else CHALK_JOIN_OVERLAP)) ** 2) ** 0.5
        if abs(d - 197) > 3.5:
            return CLEAR
        if abs(d - 197) > 2.5:
            return (235, 232, 220, 120)
        return (235, 232, 220, 255)
    return pixel


def chalk_stick(x, y):
    if box(x, y, 12, 26, 52, 38):
        return (240, 238, 228, 255)
    return CLEAR


def voodoo_circle_entry(x, y):
    # A pale ring on the dark ground.
    d = ((x - 60) ** 2 / 55.0 ** 2 + (y - 30) ** 2 / 25.0 ** 2) ** 0.5
    if 0.8 <= d <= 1.0:
        return (210, 205, 190, 255)
    if d < 0.8:
        return (60, 50, 40, 200)
    return CLEAR


# Control points on each half of the chalk circle: one about every 20 pixels, closer than the patch's
# cells, so that the chalk uncovers a line without gaps while it is drawn, and near enough to each other
# that a stroke at a hand's usual speed (30 or 40 pixels a frame) passes within reach of every one.
CHALK_POINTS = 32


def half_arc(upper):
    # CHALK_POINTS control points on a half circle of radius 200 about the circle's centre, as offsets
    # from the shape's patch (the lower one starts CHALK_JOIN_OVERLAP above the circle's middle): the
    # upper half from the left, the lower half from the right. The two halves share no point: each keeps
    # half a step clear of their joins.
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<points>"]
    for i in range(CHALK_POINTS):
        angle = math.pi * (i + 0.5) / CHALK_POINTS + (math.pi if upper else 0.0)
        x = 200 + 200 * math.cos(angle)
        y = (200 if upper else CHALK_JOIN_OVERLAP) + 200 * math.sin(angle)
        lines.append('  <point x="%d" y="%d"/>' % (round(x), round(y)))
    lines.append("</points>")
    return "\n".join(lines) + "\n"


def garbage_heap(x, y):
    if ellipse(x, y, 35, 24, 34, 15):
        return (98, 84, 62, 255) if (x + y) % 7 else (70, 60, 48, 255)
    return CLEAR


def moss_tuft(x, y):
    if ellipse(x, y, 30, 15, 29, 14):
        return (60, 120, 50, 255)
    return CLEAR


def circle_skull(x, y):
    if ellipse(x, y, 15, 16, 6, 5) or ellipse(x, y, 25, 16, 6, 5):
        return (30, 26, 22, 255)
    if ellipse(x, y, 20, 18, 19, 17):
        return (225, 220, 200, 255)
    return CLEAR


def rag_doll(x, y):
    if ellipse(x, y, 20, 12, 10, 10):
        return (190, 150, 110, 255)
    if box(x, y, 10, 20, 30, 50):
        return (150, 60, 50, 255)
    if box(x, y, 2, 24, 38, 30):
        return (150, 60, 50, 255)
    return CLEAR


def candle_picture(x, y):
    if ellipse(x, y, 20, 8, 4, 7):
        return (255, 200, 60, 255)
    if box(x, y, 14, 16, 26, 56):
        return (240, 230, 200, 255)
    return CLEAR


def slot_ring(x, y):
    d = ((x - 29.5) ** 2 + (y - 29.5) ** 2) ** 0.5
    if 26 <= d <= 29:
        return (150, 140, 120, 160)
    if d < 26:
        # Solid, so that a carried item is put in anywhere inside the ring.
        return (58, 49, 40, 255)
    return CLEAR


def doll_keys():
    return float_keys(0, ("1.5", 1))


def voodoo_circle():
    folder = os.path.join(MINIGAMES, "voodoo_circle")
    write(folder, "garbage", 70, 48, garbage_heap)
    write(folder, "moss", 60, 30, moss_tuft)
    write(folder, "skull", 40, 40, circle_skull)
    write(folder, "doll", 40, 56, rag_doll)
    write(folder, "candle", 40, 56, candle_picture)
    write(folder, "slot", 60, 60, slot_ring)
    write(folder, "clear", 4, 4, lambda x, y: CLEAR)
    write(folder, "fader", 16, 16, lambda x, y: (0, 0, 0, 255))
    write_text(folder, "doll.anim", doll_keys())
    write_text(folder, "doll.animset", fade_set("doll"))
    write(INVENTORY, "doll", 64, 64, lambda x, y: rag_doll(x * 40 // 64, y * 56 // 64))
    write(INVENTORY, "skull", 64, 64, lambda x, y: circle_skull(x * 40 // 64, y * 40 // 64))
    write(os.path.join(SPELLBOOK, "sections", "voodoo_circle"), "picture", 96, 96,
          lambda x, y: slot_ring(x * 60 // 96, y * 60 // 96) if slot_ring(x * 60 // 96, y * 60 // 96) != CLEAR
          else (rag_doll(x - 28, y - 20) if box(x, y, 28, 20, 68, 76) else CLEAR))
    write(folder, "background", 1024, 768, chalk_circle_ground)
    write(folder, "chalk", 8, 8, voodoo_chalk)
    write(folder, "chalk_upper", 400, 200, chalk_half_ring(True))
    write(folder, "chalk_lower", 400, 200 + CHALK_JOIN_OVERLAP, chalk_half_ring(False))
    write(folder, "fx_flash", 4, 4, lambda x, y: CLEAR)
    write(folder, "exit", 120, 60, exit_arrow)
    write_text(os.path.join(folder, "shapes"), "01.xml", half_arc(True))
    write_text(os.path.join(folder, "shapes"), "02.xml", half_arc(False))
    write(INVENTORY, "chalk", 64, 64, chalk_stick)
    write(os.path.join(LOCATIONS, "graveyard"), "mg_voodoo_circle", 120, 60, voodoo_circle_entry)


def main():
    window_cleaning()
    ouiji_board()
    hex_bones()
    rats()
    cemetery_gate()
    cellar_doors()
    spirit_lock()
    sort_apothecary_items()
    dove_cote()
    piano()
    blocked_well()
    leeches()
    voodoo_doll()
    skulls_obey()
    sail()
    voodoo_circle()


if __name__ == "__main__":
    main()
