#!/usr/bin/env python3
"""Writes the pictures and animations of the sample game's minigames (run once; the results are committed).

One function per minigame; each writes the minigame's folder under sample/resources/minigames, the
pictures of the inventory objects it uses and those of the objects that lead to it. The
configuration and layout files beside the pictures are written by hand.

window_cleaning: an attic wall with a window whose ten panes (two columns of five) are covered by
flat greasy sections, a table with a glow that shows where the bowl goes, the bowl, the dry and the
wet sponge, a small sparkle drawn at the sponge while it cleans and the exit arrow; the grease fades
out and in over 0.6 s. The inventory gets the bowl of cleaning mixture and the two sponges; the
attic gets its window (the minigame's entry), the bowl and the sponge to pick up; the square a sign
to the attic.

ouiji_board: a dark cloth, the wooden board and the emptied board that is left once it opened, a
golden glow that pulses over it while it opens, the planchette (a dark wooden disc with a pale lens
in its middle), the words "yes", "no" and "goodbye", and for every letter of the alphabet a tile with
the letter drawn in the sample font and a lit tile with a golden letter; the exit arrow. The hall
gets a small board, the minigame's entry.
rats: a cellar wall with a small window high up, two mirrors (the first with two positions, the
second with three, each position its own picture), three rats, a sack of grain, six thin bright
bars for the beams of light and the exit arrow. The cellar gets the minigame's entry: a mirror
leaning on a crate.

cemetery_gate: a night sky over a dark wall, a grey stone block and a moss-green one that a block
takes once it shows its right letter (the letters themselves are drawn by the game), a clear node
for the sparks of a turn, the exit arrow and a turn that wobbles a block over 0.4 s. The graveyard
gets a small iron gate, the minigame's entry, shut and opened.

Needs python3 and ImageMagick's convert.
hex_bones: a dark board, a sack with its sparkle, the exit arrow, a full-screen dark fader that fades
in and out over 0.5 s, and for each letter of the phrase "Hex Mire" a bone showing the letter in its
normal (ivory), highlighted (yellow) and locked (green) colours, named after the letter's position
in the alphabet; the hall gets a bowl of bones, the minigame's entry.

voodoo_circle: dark earth with the circle's outline faint on it, a white chalk texture for the two
shape patches (they start transparent and the drawing paints them), a clear node for the flash, the
exit arrow and the control points of the two half circles; two heaps of garbage and the same heaps
pushed aside, the moss, the skull lying in the circle, the three slots (faint rings), the placed
doll, candle and skull, the doll of the final effect with its animation (it fades in over 1.5 s), a
clear node for the ambient glow and the spirits, and a black full-screen fader; the inventory gets the
chalk, the doll, the skull and the moss, the spell book the circle's page, and the graveyard a pale
ring, the minigame's entry.

Needs python3 and ImageMagick's convert (and the DejaVu fonts for the letters).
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


def write(folder, name, width, height, pixel):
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


# The colours the tests look for: the window's glass where a section is clean, and the grease.
GLASS = (150, 200, 235, 255)
GREASE = (120, 100, 40, 255)
FRAME = (90, 60, 35, 255)


def window(x, y):
    """The window, 440 x 540: a wooden frame and cross bars around ten panes of 200 x 100 from (20, 20)."""
    if box(x, y, 20, 20, 420, 520):
        if 218 <= x < 222 or (y - 20) % 100 in (0, 99):
            return (110, 80, 50, 255)
        return GLASS
    return FRAME


def grease(x, y):
    """One section's grease, 200 x 100, flat so that a test can read its colour anywhere."""
    return GREASE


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


def attic_window(x, y):
    """The attic's dirty window, 160 x 200: the minigame's entry."""
    if box(x, y, 12, 12, 148, 188):
        if 78 <= x < 82 or 98 <= y < 102:
            return FRAME
        return (130, 120, 70, 255) if (x + y) % 9 < 6 else GLASS
    return FRAME


def sign_up(x, y):
    """A signboard on a post pointing up, 100 x 120."""
    if 42 <= x < 58 and y >= 50:
        return (100, 70, 40, 255)
    if 4 <= y < 60 and abs(x - 50) <= y - 4 and abs(x - 50) < 44:
        return (150, 110, 60, 255)
    return CLEAR


def fade_animation(first, last, seconds="0.6"):
    return """<animation type="keys">
  <keys type="float">
    <float>
      <key>%d</key>
      <key relative_time="%s">%d</key>
    </float>
  </keys>
</animation>
""" % (first, seconds, last)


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
    write(INVENTORY, "sponge", 64, 64, lambda x, y: sponge((230, 200, 80, 255))(x, y + 8))
    write(INVENTORY, "sponge_wet", 64, 64, lambda x, y: sponge((120, 150, 200, 255))(x, y + 8))

    attic = os.path.join(LOCATIONS, "attic")
    write(attic, "mg_window_cleaning", 160, 200, attic_window)
    write(attic, "cleaning_mixture", 64, 64, inventory_bowl)
    write(attic, "sponge", 64, 64, lambda x, y: sponge((230, 200, 80, 255))(x, y + 8))
    write(os.path.join(LOCATIONS, "square"), "to_attic", 100, 120, sign_up)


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


def fade_keys(first, last, seconds):
    return """<animation type="keys">
  <keys type="float">
    <float>
      <key>%d</key>
      <key relative_time="%s">%d</key>
    </float>
  </keys>
</animation>
""" % (first, seconds, last)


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
    write_text(folder, "fade_in.anim", fade_keys(0, 1, "0.5"))
    write_text(folder, "fade_in.animset", fade_set("fade_in"))
    write_text(folder, "fade_out.anim", fade_keys(1, 0, "0.5"))
    write_text(folder, "fade_out.animset", fade_set("fade_out"))

    write(os.path.join(LOCATIONS, "hall"), "mg_hex_bones", 120, 90, bowl_of_bones)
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
    return """<animation type="keys">
  <keys type="float">
    <float>
      <key>0</key>
      <key relative_time="0.1">4</key>
      <key relative_time="0.2">-4</key>
      <key relative_time="0.1">0</key>
    </float>
  </keys>
</animation>
"""


def cemetery_gate():
    folder = os.path.join(MINIGAMES, "cemetery_gate")
    write(folder, "background", 64, 48, gradient((25, 30, 60), (45, 40, 40), 48))
    write(folder, "block", 120, 120, stone((120, 118, 112), (80, 78, 74, 255)))
    # Stored lower-case: the tree's names are looked up lower-cased ("block_O").
    write(folder, "block_o", 120, 120, stone((90, 130, 80), (55, 85, 50, 255)))
    write(folder, "fx_block_rotation", 4, 4, lambda x, y: CLEAR)
    write(folder, "exit", 120, 60, exit_arrow)
    write_text(folder, "block_rotation.anim", wobble_animation())
    write_text(folder, "block_rotation.animset", """<animation_set looped="0">
  <animation applier="rotationZ" priority="0" weight="1" start="0" looped="0" src="block_rotation"/>
</animation_set>
""")
    graveyard = os.path.join(LOCATIONS, "graveyard")
    write(graveyard, "mg_cemetery_gate", 96, 80, iron_gate(False))
    write(graveyard, "mg_cemetery_gate_open", 96, 80, iron_gate(True))


def chalk_circle_ground(x, y):
    # Dark earth, 64 x 48 stretched over the screen, with the circle's outline faint on it.
    base = (52, 44, 36)
    cx, cy, r = 32.0, 22.5, 12.5
    d = ((x - cx) ** 2 + ((y - cy) * 1.0) ** 2) ** 0.5
    if abs(d - r) < 0.6:
        return (80, 74, 66, 255)
    return base + (255,)


def voodoo_chalk(x, y):
    return (235, 232, 220, 255)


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


def half_arc(upper):
    # Sixteen control points on a half circle of radius 200 about the circle's centre, as offsets from
    # the shape's patch: the upper half from the left, the lower half from the right. The two halves
    # share no point: each keeps half a step clear of their joins.
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<points>"]
    for i in range(16):
        angle = math.pi * (i + 0.5) / 16.0 + (math.pi if upper else 0.0)
        x = 200 + 200 * math.cos(angle)
        y = (200 if upper else 0) + 200 * math.sin(angle)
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


def skull(x, y):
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
    return """<animation type="keys">
  <keys type="float">
    <float>
      <key>0</key>
      <key relative_time="1.5">1</key>
    </float>
  </keys>
</animation>
"""


def voodoo_circle():
    folder = os.path.join(MINIGAMES, "voodoo_circle")
    write(folder, "garbage", 70, 48, garbage_heap)
    write(folder, "moss", 60, 30, moss_tuft)
    write(folder, "skull", 40, 40, skull)
    write(folder, "doll", 40, 56, rag_doll)
    write(folder, "candle", 40, 56, candle_picture)
    write(folder, "slot", 60, 60, slot_ring)
    write(folder, "clear", 4, 4, lambda x, y: CLEAR)
    write(folder, "fader", 16, 16, lambda x, y: (0, 0, 0, 255))
    write_text(folder, "doll.anim", doll_keys())
    write_text(folder, "doll.animset", fade_set("doll"))
    write(INVENTORY, "doll", 64, 64, lambda x, y: rag_doll(x * 40 // 64, y * 56 // 64))
    write(INVENTORY, "skull", 64, 64, lambda x, y: skull(x * 40 // 64, y * 40 // 64))
    write(INVENTORY, "moss", 64, 64, lambda x, y: moss_tuft(x * 60 // 64, y * 30 // 64))
    write(os.path.join(SPELLBOOK, "sections", "voodoo_circle"), "picture", 96, 96,
          lambda x, y: slot_ring(x * 60 // 96, y * 60 // 96) if slot_ring(x * 60 // 96, y * 60 // 96) != CLEAR
          else (rag_doll(x - 28, y - 20) if box(x, y, 28, 20, 68, 76) else CLEAR))
    write(folder, "background", 64, 48, chalk_circle_ground)
    write(folder, "chalk", 8, 8, voodoo_chalk)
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
    voodoo_circle()


if __name__ == "__main__":
    main()
