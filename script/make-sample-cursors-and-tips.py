#!/usr/bin/env python3
"""Writes the sample game's cursor pictures and the HUD's tooltip and bubble pictures (run once; the
results are committed).

sample/resources/cursors: idle.png (a pale arrow whose tip is the hot spot 2, 2), interact.png (a blue
pointing finger with its tip at 8, 2), interact_taking.png (an orange grip centred near 8, 8), go_down.png (a
green arrow pointing down, its tip the hot spot 16, 28), lock.png (a grey padlock centred on 16, 16),
view.png (a pale magnifying glass, its lens centred on 12, 12: something to look at, nothing to do yet) and
wait.png (a sand-coloured hourglass centred on 16, 16: the screen is busy and takes no click), each 32 x 32
on transparent ground with a dark rim.
sample/resources/hud/common/tips: the nine pieces of the tooltip frame (8 x 8 corners, 8-pixel edges,
an 8 x 8 centre) in parchment with a brown rim, and the two arrows tips_bt (pointing up) and tips_bb
(pointing down), 16 x 10.
sample/resources/hud/common: text_message_back.png (256 x 96) and hint_description_back.png
(256 x 128), rounded speech bubbles. Needs python3 and ImageMagick's convert.
"""
import os
import subprocess

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sample", "resources")
CLEAR = (0, 0, 0, 0)
RIM = (60, 40, 20, 255)
PARCHMENT = (240, 224, 176, 255)


def write(folder, name, width, height, pixel):
    out = os.path.join(ROOT, folder)
    os.makedirs(out, exist_ok=True)
    data = b"".join(bytes(pixel(x, y)) for y in range(height) for x in range(width))
    header = "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" % (width, height)
    pam = os.path.join(out, name + ".pam")
    with open(pam, "wb") as f:
        f.write(header.encode("ascii") + data)
    subprocess.run(["convert", pam, "-define", "png:color-type=6", os.path.join(out, name + ".png")], check=True)
    os.remove(pam)


def shape(inside, fill):
    """A flat shape with a one-pixel rim: inside(x, y) says which pixels it covers."""
    def pixel(x, y):
        if not inside(x, y):
            return CLEAR
        edge = any(not inside(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        return RIM if edge else fill
    return pixel


def arrow(x, y):
    # Tip at (2, 2), widening downwards to a 14-pixel base at y 24.
    return 2 <= y <= 24 and 2 <= x <= 2 + (y - 2) * 0.6


def finger(x, y):
    bar = 5 <= x <= 11 and 2 <= y <= 18
    palm = (x - 12) ** 2 + (y - 22) ** 2 <= 8.5 ** 2
    return 0 <= x < 32 and 0 <= y < 32 and (bar or palm)


def grip(x, y):
    return 0 <= x < 32 and 0 <= y < 32 and (x - 10) ** 2 + (y - 12) ** 2 <= 9.5 ** 2


def down_arrow(x, y):
    shaft = 12 <= x <= 20 and 3 <= y <= 16
    head = 16 <= y <= 28 and abs(x - 16) <= (28 - y) * 0.9
    return 0 <= x < 32 and 0 <= y < 32 and (shaft or head)


def padlock(x, y):
    body = 7 <= x <= 25 and 14 <= y <= 28
    ring = 4.0 ** 2 <= (x - 16) ** 2 + (y - 13) ** 2 <= 7.5 ** 2 and y <= 13
    return 0 <= x < 32 and 0 <= y < 32 and (body or ring)


def magnifier(x, y):
    lens = 4.0 ** 2 <= (x - 12) ** 2 + (y - 12) ** 2 <= 9.5 ** 2
    handle = x >= 17 and y >= 17 and abs(x - y) <= 2.5 and x <= 29
    return 0 <= x < 32 and 0 <= y < 32 and (lens or handle)


def hourglass(x, y):
    caps = 6 <= x <= 26 and (3 <= y <= 5 or 27 <= y <= 29)
    glass = 6 <= y <= 26 and abs(x - 16) <= 1.5 + abs(y - 16) * 0.8
    return 0 <= x < 32 and 0 <= y < 32 and (caps or glass)


def frame_piece(left, top, right, bottom, size=8):
    """A piece of the tooltip frame: rim rows and columns on the sides it borders."""
    def pixel(x, y):
        if (left and x == 0) or (top and y == 0) or (right and x == size - 1) or (bottom and y == size - 1):
            return RIM
        return PARCHMENT
    return pixel


def tip_arrow(up):
    def inside(x, y):
        row = y if up else 9 - y  # 0 at the point
        return 0 <= y < 10 and abs(x - 7.5) <= row * 0.8
    return shape(inside, PARCHMENT)


def bubble(width, height, fill):
    def inside(x, y):
        r = 12
        cx = min(max(x, r), width - 1 - r)
        cy = min(max(y, r), height - 1 - r)
        return 0 <= x < width and 0 <= y < height and (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return shape(inside, fill)


def main():
    write("cursors", "idle", 32, 32, shape(arrow, (250, 244, 220, 255)))
    write("cursors", "interact", 32, 32, shape(finger, (150, 190, 255, 255)))
    write("cursors", "interact_taking", 32, 32, shape(grip, (255, 170, 60, 255)))
    write("cursors", "go_down", 32, 32, shape(down_arrow, (120, 210, 120, 255)))
    write("cursors", "lock", 32, 32, shape(padlock, (170, 170, 180, 255)))
    write("cursors", "view", 32, 32, shape(magnifier, (200, 225, 240, 255)))
    write("cursors", "wait", 32, 32, shape(hourglass, (230, 200, 120, 255)))

    pieces = {
        "tips_ul": (True, True, False, False), "tips_uc": (False, True, False, False),
        "tips_ur": (False, True, True, False), "tips_cl": (True, False, False, False),
        "tips_texture": (False, False, False, False), "tips_cr": (False, False, True, False),
        "tips_bl": (True, False, False, True), "tips_bc": (False, False, False, True),
        "tips_br": (False, False, True, True),
    }
    for name, sides in pieces.items():
        write("hud/common/tips", name, 8, 8, frame_piece(*sides))
    write("hud/common/tips", "tips_bt", 16, 10, tip_arrow(True))
    write("hud/common/tips", "tips_bb", 16, 10, tip_arrow(False))

    write("hud/common", "text_message_back", 256, 96, bubble(256, 96, (250, 250, 235, 255)))
    write("hud/common", "hint_description_back", 256, 128, bubble(256, 128, (225, 240, 255, 255)))


if __name__ == "__main__":
    main()
