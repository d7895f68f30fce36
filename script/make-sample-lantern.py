#!/usr/bin/env python3
"""Writes the square's lantern (run once; the results are committed): its unlit and lit pictures, two
more frames of the lit lantern whose flame leans left and right, the three-frame "flame" animation set
that plays them once when the lantern is lit, and the short tone of lighting it. Needs python3,
ImageMagick's convert, sox and oggenc.
"""
import os
import subprocess
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sample", "resources", "locations", "square")

WIDTH, HEIGHT = 48, 96
CLEAR = (0, 0, 0, 0)
IRON = (40, 40, 45, 255)
DARK_GLASS = (70, 80, 90, 255)
LIT_GLASS = (250, 200, 70, 255)
FLAME = (255, 120, 20, 255)


def write(name, pixel):
    data = b"".join(bytes(pixel(x, y)) for y in range(HEIGHT) for x in range(WIDTH))
    header = "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" % (WIDTH, HEIGHT)
    pam = os.path.join(ROOT, name + ".pam")
    with open(pam, "wb") as f:
        f.write(header.encode("ascii") + data)
    subprocess.run(["convert", pam, "-define", "png:color-type=6", os.path.join(ROOT, name + ".png")], check=True)
    os.remove(pam)


def lantern(glass, lean=None):
    """A ring on top, a roof, a glass box in an iron frame on a base; a flame leaning by `lean` pixels."""
    def pixel(x, y):
        if y < 10:
            return IRON if 18 <= x < 30 and (y < 3 or x < 21 or x >= 27) else CLEAR
        if y < 22:
            return IRON if abs(x - 24) <= (y - 10) * 2 else CLEAR
        if y < 84:
            if x < 6 or x >= 42 or y < 26 or y >= 80:
                return IRON if 4 <= x < 44 else CLEAR
            if lean is not None and (x - 24 - lean * (66 - y) / 24) ** 2 / 16 + (y - 58) ** 2 / 100 <= 1:
                return FLAME
            return glass
        return IRON if 2 <= x < 46 else CLEAR
    return pixel


write("lantern_unlit", lantern(DARK_GLASS))
write("lantern_lit", lantern(LIT_GLASS, 0))
write("flame_1", lantern(LIT_GLASS, -3))
write("flame_2", lantern(LIT_GLASS, 3))

with open(os.path.join(ROOT, "flame.animset"), "w") as f:
    f.write("""<?xml version="1.0" encoding="utf-8"?>
<!-- The lantern's flame catches: it leans left, right, then stands; played once when it is lit. -->
<animation_set looped="0">
  <animation applier="picture" priority="0" weight="1" start="0" looped="0" type="keys">
    <keys type="picture"><picture><key>flame_1</key><key relative_time="0.2">flame_2</key><key relative_time="0.2">lantern_lit</key></picture></keys>
  </animation>
</animation_set>
""")

with tempfile.TemporaryDirectory() as tmp:
    wav = os.path.join(tmp, "light.wav")
    # A soft rising whoosh of a flame catching.
    subprocess.run(["sox", "-n", "-r", "22050", "-c", "1", "-b", "16", wav, "synth", "0.25", "sine", "300-700",
                    "vol", "0.3", "fade", "0", "0.25", "0.08"], check=True)
    subprocess.run(["oggenc", "-Q", "-q", "0", "-s", "4242", wav, "-o", os.path.join(ROOT, "light.ogg")], check=True)
