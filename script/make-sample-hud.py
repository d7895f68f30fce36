#!/usr/bin/env python3
"""Writes the sample's HUD data (run once; the results are committed).

sample/resources/hud/location: the HUD's pictures (strip back, graves, open zone, arrows and the pin box
with their states, the hint bottle's fill levels, book, menu and close-inset buttons, skip bar, marker
and buttons, the hint dialog's back and buttons), flat shapes on a transparent ground; the menu and skip
buttons bear a sign and their word.
sample/resources/hud/common: the web and the candles drawn over the graves, and the plant book's
appearing effect. sample/resources/particles_ready: tiny COLLADA 1.4.1 documents (graves rising and
sinking, the bottle's usage) with one node animation each and "_" nodes that carry particles, and
their particle layouts. sample/resources/inventory: six more objects, so that the strip can scroll.
Needs python3 and ImageMagick's convert.
"""
import os
import subprocess

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sample", "resources")
HUD = os.path.join(ROOT, "hud", "location")
COMMON = os.path.join(ROOT, "hud", "common")
CLEAR = (0, 0, 0, 0)


def slot_ground(pixel):
    """An inventory picture takes a press all over its slot, as the slot's frame promises: its clear pixels
    get the faintest alpha, which the eye never sees but the picture's hit test counts."""
    def ground(x, y):
        colour = pixel(x, y)
        return colour if colour[3] else (0, 0, 0, 1)
    return ground


def write(folder, name, width, height, pixel):
    os.makedirs(folder, exist_ok=True)
    data = b"".join(bytes(pixel(x, y)) for y in range(height) for x in range(width))
    header = "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" % (width, height)
    pam = os.path.join(folder, name + ".pam")
    with open(pam, "wb") as f:
        f.write(header.encode("ascii") + data)
    subprocess.run(["convert", pam, "-define", "png:color-type=6", os.path.join(folder, name + ".png")], check=True)
    os.remove(pam)


def box(x, y, x0, y0, x1, y1):
    return x0 <= x < x1 and y0 <= y < y1


def disc(x, y, cx, cy, r):
    return (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r


def plate(width, height, fill, rim, border=3):
    def pixel(x, y):
        if not box(x, y, 0, 0, width, height):
            return CLEAR
        if x < border or y < border or x >= width - border or y >= height - border:
            return rim
        return fill
    return pixel


STATES = {
    "": ((92, 70, 48, 255), (40, 28, 18, 255)),
    "_hover": ((140, 108, 70, 255), (60, 42, 26, 255)),
    "_down": ((64, 48, 32, 255), (24, 16, 10, 255)),
    "_off": ((90, 90, 90, 255), (50, 50, 50, 255)),
}


def states(name, width, height, shape):
    """Four pictures of a control: normal, hover, pressed and disabled, each the shape in its colours."""
    for suffix, (fill, rim) in STATES.items():
        write(HUD, name + suffix, width, height, shape(fill, rim))


LABEL_FONT = "DejaVu-Sans-Bold"


def labelled_states(name, width, height, shape, mark, text, pointsize):
    """states, with a mark (a predicate on x, y) in a pale ink and a word written beside it, so that the
    control says what it does; both stay inside the shape, whose outline is the control's hit area."""
    for suffix, (fill, rim) in STATES.items():
        ink = (200, 200, 200, 255) if suffix == "_off" else (250, 236, 200, 255)
        plain = shape(fill, rim)
        write(HUD, name + suffix, width, height, lambda x, y: ink if mark(x, y) else plain(x, y))
        png = os.path.join(HUD, name + suffix + ".png")
        subprocess.run(["convert", png, "-font", LABEL_FONT, "-pointsize", str(pointsize),
                        "-fill", "rgb(%d,%d,%d)" % ink[:3], "-gravity", "east", "-annotate", "+7+0", text,
                        "-define", "png:color-type=6", png], check=True)


def menu_mark(x, y):
    # Three bars, the usual sign of a menu.
    return box(x, y, 7, 11, 22, 14) or box(x, y, 7, 18, 22, 21) or box(x, y, 7, 25, 22, 28)


def skip_mark(x, y):
    # Two arrow heads pointing right: "go past this".
    for left in (10, 20):
        u = x - left
        if 0 <= u < 10 and abs(y + 0.5 - 16) <= 8 - u * 0.8:
            return True
    return False


def arrow(pointing_left, width=40, height=48):
    def shape(fill, rim):
        def pixel(x, y):
            u = (width - 1 - x) if pointing_left else x
            half = height / 2.0
            reach = (width - 4) * (1.0 - abs(y + 0.5 - half) / half)
            if u < reach - 3:
                return fill
            if u < reach:
                return rim
            return CLEAR
        return pixel
    return shape


def tombstone(x, y, x0, width, height, top):
    """A grave stone: a rectangle with a round top, standing on the strip's floor."""
    cx = x0 + width / 2.0
    if box(x, y, x0, top + width // 2, x0 + width, top + height):
        return True
    return disc(x, y, cx, top + width / 2.0, width / 2.0)


def graves(x, y):
    if box(x, y, 0, 84, 560, 96):
        return (52, 40, 30, 255)
    for i in range(8):
        x0 = 12 + i * 68
        if tombstone(x, y, x0, 60, 84, 8):
            inner = tombstone(x, y, x0 + 4, 52, 76, 12)
            return (120, 120, 128, 255) if inner else (70, 70, 78, 255)
    return CLEAR


def web(x, y):
    # Thin strands from the top corners of every grave.
    for i in range(8):
        x0 = 12 + i * 68
        u, v = x - x0, y
        if 0 <= u < 60 and 0 <= v < 30 and (abs(u - v) < 1 or abs((59 - u) - v) < 1 or v in (10, 20)):
            return (230, 230, 230, 160)
    return CLEAR


def candles(x, y):
    # A candle at each end of the graves, with its flame.
    for cx in (4, 556):
        if box(x, y, cx - 3, 60, cx + 3, 96):
            return (240, 230, 200, 255)
        if disc(x, y, cx, 54, 4):
            return (255, 190, 60, 255)
    return CLEAR


def strip_back(x, y):
    # The closed strip: a dark band with the frame of slot 1.
    if not box(x, y, 0, 0, 664, 88):
        return CLEAR
    if box(x, y, 70, 12, 138, 80) and not box(x, y, 74, 16, 134, 76):
        return (150, 120, 70, 255)
    return (36, 28, 22, 230)


def faint(width, height):
    # Almost invisible, but every pixel is hit by the pointer.
    return lambda x, y: (0, 0, 0, 1)


def bottle(level):
    def pixel(x, y):
        neck = box(x, y, 38, 4, 58, 30)
        body = disc(x, y, 48, 76, 40)
        if not (neck or body):
            return CLEAR
        rim = not (box(x, y, 41, 7, 55, 30) or disc(x, y, 48, 76, 36))
        if rim:
            return (60, 90, 70, 255)
        filled = y >= 116 - level * 0.8
        return (90, 220, 140, 255) if filled else (30, 50, 40, 200)
    return pixel


def book(cover):
    def shape(fill, rim):
        def pixel(x, y):
            if not box(x, y, 4, 4, 60, 76):
                return CLEAR
            if x < 10:
                return rim
            if box(x, y, 22, 20, 50, 40):
                return cover
            return fill
        return pixel
    return shape


def pin_states():
    for checked in (False, True):
        for suffix, (fill, rim) in STATES.items():
            def pixel(x, y, fill=fill, rim=rim):
                if not box(x, y, 0, 0, 24, 24):
                    return CLEAR
                if x < 3 or y < 3 or x >= 21 or y >= 21:
                    return rim
                if checked and disc(x, y, 12, 12, 5):
                    return (230, 200, 90, 255)
                return fill
            write(HUD, "pin" + ("_checked" if checked else "") + suffix, 24, 24, pixel)


def inventory_objects():
    items = os.path.join(ROOT, "inventory")
    shapes = {
        "key": lambda x, y: (200, 170, 60, 255) if disc(x, y, 18, 32, 12) and not disc(x, y, 18, 32, 6)
        or box(x, y, 28, 29, 58, 35) or box(x, y, 48, 35, 52, 44) else CLEAR,
        "lantern": lambda x, y: (240, 200, 80, 255) if box(x, y, 20, 18, 44, 52) else
        (60, 60, 60, 255) if box(x, y, 16, 12, 48, 58) else CLEAR,
        # A coil with its core filled, so that a click in its middle takes it.
        "rope": lambda x, y: (170, 130, 80, 255) if disc(x, y, 32, 32, 24) and not disc(x, y, 32, 32, 16)
        else (120, 90, 55, 255) if disc(x, y, 32, 32, 16) else CLEAR,
        "coin": lambda x, y: (220, 190, 70, 255) if disc(x, y, 32, 32, 20) else CLEAR,
        "bone": lambda x, y: (235, 230, 210, 255) if box(x, y, 16, 28, 48, 36) or disc(x, y, 14, 26, 6)
        or disc(x, y, 14, 38, 6) or disc(x, y, 50, 26, 6) or disc(x, y, 50, 38, 6) else CLEAR,
        "herb": lambda x, y: (80, 170, 70, 255) if disc(x, y, 24, 24, 12) or disc(x, y, 40, 24, 12)
        else (60, 110, 40, 255) if box(x, y, 30, 30, 34, 60) else CLEAR,
    }
    for name, pixel in shapes.items():
        write(items, name, 64, 64, slot_ground(pixel))


# COLLADA: one animated node (a rise or a fall of `distance` over `seconds`), with two "_" nodes below it.
DAE = """<?xml version="1.0" encoding="utf-8"?>
<!-- {comment} -->
<COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1">
 <asset><up_axis>Y_UP</up_axis></asset>
 <library_animations><animation id="move">
   <source id="move-in"><float_array id="move-in-arr" count="2">0 {seconds}</float_array><technique_common>
     <accessor source="#move-in-arr" count="2" stride="1"><param name="TIME" type="float"/></accessor></technique_common></source>
   <source id="move-out"><float_array id="move-out-arr" count="2">{start} {end}</float_array><technique_common>
     <accessor source="#move-out-arr" count="2" stride="1"><param name="Y" type="float"/></accessor></technique_common></source>
   <sampler id="move-s"><input semantic="INPUT" source="#move-in"/><input semantic="OUTPUT" source="#move-out"/></sampler>
   <channel source="#move-s" target="Mover/translate.Y"/></animation></library_animations>
 <library_visual_scenes><visual_scene id="vs">
   <node id="Mover" name="{name}"><translate sid="translate">{x} {start} 0</translate>
     <node id="Left" name="_left"><translate sid="translate">{left} 0 0</translate></node>
     <node id="Right" name="_right"><translate sid="translate">{right} 0 0</translate></node>
   </node>
 </visual_scene></library_visual_scenes>
</COLLADA>
"""


def dae(folder, file, **values):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, file), "w") as f:
        f.write(DAE.format(**values))


def particles(folder, file, colour, comment, area=None):
    """The sparks' layout in another colour; area (x0, y0, x1, y1) moves where they are born, for a system
    whose carrier stays at the scene's origin."""
    with open(os.path.join(ROOT, "particles", "sparks.psysl")) as f:
        text = f.read()
    text = text.replace('<fixed_vector x="1" y="0.8" z="0.2"/>', '<fixed_vector x="%s" y="%s" z="%s"/>' % colour)
    if area:
        born = '<from x="-5" y="-5" z="0"/><to x="5" y="5" z="0"/>'
        assert born in text
        text = text.replace(born, '<from x="%d" y="%d" z="0"/><to x="%d" y="%d" z="0"/>' % area)
    start = text.index("<!--")
    end = text.index("-->") + 3
    text = text[:start] + "<!-- " + comment + " -->" + text[end:]
    with open(os.path.join(folder, file), "w") as f:
        f.write(text)


PLANT_BOOK = """<?xml version="1.0" encoding="utf-8"?>
<!-- The plant book appearing in the HUD: a glow over its button that rises once, trailing sparks. -->
<plant_book_appearing>
  <objects>
    <object>
      <position x="982" y="720"/>
      <texture src="plant_book_glow"/>
      <pivot x="32" y="40"/>
      <scene src="plant_book_appearing.dae" particles="/particles_ready/bottle_active/bottle_active.psysl" animation_looped="0"/>
    </object>
  </objects>
</plant_book_appearing>
"""


SELECT_HINT_CONFIG = """<?xml version="1.0" encoding="utf-8"?>
<!-- The hint selection's layout in hud.gui: a place heading at 40, its hints 30 apart starting 16 below
     the heading, the next heading 34 below the last hint's line; the close button there, the background
     ending 48 below it. Its bottom thus lies between 152 (one hint) and 460 (three places of three) below
     the choice's top, and the 452 high background stays on the screen for both. -->
<constants first_objective_y="40" hint_step_y="30" next_objective_step_y="34" bottom_margin="48"/>
"""


def pickup_and_bottle():
    """The pick-up trail, the bottle's veil and the hint selection's layout constants."""
    item_found = os.path.join(ROOT, "particles_ready", "item_found")
    bottle_veil = os.path.join(ROOT, "particles_ready", "bottle_veil")
    os.makedirs(item_found, exist_ok=True)
    os.makedirs(bottle_veil, exist_ok=True)
    particles(item_found, "item_found.psysl", ("1", "0.9", "0.5"),
              "The trail of a taken object flying into the strip: the sparks' layout in gold.")
    # The veil's carrier stays at the HUD's origin: the sparks are born over the bottle's body itself.
    particles(bottle_veil, "bottle_veil.psysl", ("0.6", "0.7", "1"),
              "The veil over the hint bottle: the sparks' layout in pale blue, born over the bottle.",
              (44, 694, 84, 732))
    with open(os.path.join(COMMON, "_select_hint_config.xml"), "w") as f:
        f.write(SELECT_HINT_CONFIG)


def main():
    write(HUD, "strip_back", 664, 88, strip_back)
    write(HUD, "open_zone", 664, 108, faint(664, 108))
    write(HUD, "graves", 560, 96, graves)
    write(COMMON, "web_graves", 560, 96, web)
    write(COMMON, "back_candles_graves", 560, 96, candles)
    write(COMMON, "plant_book_glow", 64, 80, lambda x, y: (180, 255, 160, 120) if disc(x, y, 32, 40, 30) else CLEAR)
    states("arrow_left", 40, 48, arrow(True))
    states("arrow_right", 40, 48, arrow(False))
    pin_states()
    for level in (0, 25, 50, 75, 100):
        write(HUD, "bottle_%d" % level, 96, 120, bottle(level))
    write(HUD, "bottle_button", 96, 120, faint(96, 120))
    states("spell_book", 64, 80, book((200, 60, 60, 255)))
    states("plant_book", 64, 80, book((60, 170, 70, 255)))
    write(HUD, "back_right", 64, 80, plate(64, 80, (46, 36, 28, 255), (30, 22, 16, 255)))
    labelled_states("menu", 72, 40, lambda fill, rim: plate(72, 40, fill, rim), menu_mark, "Menu", 12)
    states("close_inset", 40, 40, lambda fill, rim: lambda x, y: rim if abs(x - y) < 4 or abs(39 - x - y) < 4
           else plate(40, 40, fill, rim)(x, y))
    write(HUD, "skip_bar", 200, 16, lambda x, y: (200, 90, 200, 255))
    write(HUD, "skip_marker", 8, 24, lambda x, y: (250, 240, 250, 255))
    labelled_states("skip", 96, 32, lambda fill, rim: plate(96, 32, fill, rim), skip_mark, "Skip", 14)
    write(HUD, "skip_back", 220, 64, plate(220, 64, (40, 30, 40, 220), (20, 14, 20, 255)))
    write(HUD, "dialog_back", 400, 360, plate(400, 360, (60, 46, 34, 235), (30, 22, 16, 255), 6))
    # The hint choice's back: tall enough for its title, three places of three hints each and the close
    # button, and no taller, so that it stays on the screen when it backs a single hint (hud.gui).
    write(HUD, "hint_choice_back", 400, 452, plate(400, 452, (60, 46, 34, 235), (30, 22, 16, 255), 6))
    states("hint_button", 360, 28, lambda fill, rim: plate(360, 28, fill, rim, 2))
    states("dialog_button", 120, 32, lambda fill, rim: plate(120, 32, fill, rim))

    graves_folder = os.path.join(ROOT, "particles_ready", "graves")
    bottle_folder = os.path.join(ROOT, "particles_ready", "bottle_active")
    # The strip's scenes are not flipped: y counts up from the bottom of the window, where the graves stand.
    dae(graves_folder, "graves_up.dae", comment="The graves' dust rises 60 units in a third of a second.",
        name="graves", seconds="0.33", start="0", end="60", x="232", left="20", right="540")
    dae(graves_folder, "graves_dn.dae", comment="The graves' dust sinks 60 units in a third of a second.",
        name="graves", seconds="0.33", start="60", end="0", x="232", left="20", right="540")
    # The bottle's and the plant book's scenes are flipped: y counts down from the top of the window.
    dae(bottle_folder, "bottleactive.dae", comment="The bottle's sparkle lifts 20 units in half a second.",
        name="bottle", seconds="0.5", start="700", end="680", x="64", left="-20", right="20")
    dae(COMMON, "plant_book_appearing.dae", comment="The plant book's glow lifts 20 units in a second.",
        name="plant_book", seconds="1", start="0", end="-20", x="0", left="-16", right="16")
    particles(graves_folder, "gui_graves.psysl", ("0.6", "0.9", "0.5"),
              "Grave dust: the sparks' layout in a pale green.")
    particles(bottle_folder, "bottle_active.psysl", ("0.4", "1", "0.6"),
              "The bottle's sparkle: the sparks' layout in green.")
    with open(os.path.join(COMMON, "plant_book_appearing.xml"), "w") as f:
        f.write(PLANT_BOOK)
    inventory_objects()
    pickup_and_bottle()


if __name__ == "__main__":
    main()
