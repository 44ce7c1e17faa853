#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the pixel-art icons of the game as XPM files into artwork/.

Each picture is drawn once below as a master grid of letters; a letter names
a role in the drawing (outline, body, shade, paint, ...) rather than a colour.
The variants of a picture (the five slot cars, the four paint cans, the four
pencils) are the same master with a different role-to-colour table, so they
stay identical but for colour.

Run: python3 artwork/tools/make_icons.py
It is an authoring tool only; the build embeds the XPM files it writes.
"""
import pathlib
import sys

OUT = pathlib.Path(__file__).resolve().parent.parent

# The 16 colours of the VGA palette, the only ones the icons use.
VGA = {
    "black": "#000000", "maroon": "#800000", "darkgreen": "#008000",
    "olive": "#808000", "navy": "#000080", "purple": "#800080",
    "teal": "#008080", "silver": "#C0C0C0", "grey": "#808080",
    "red": "#FF0000", "green": "#00FF00", "yellow": "#FFFF00",
    "blue": "#0000FF", "magenta": "#FF00FF", "cyan": "#00FFFF",
    "white": "#FFFFFF",
}


def grid_of(text, width, height):
    rows = text.strip("\n").split("\n")
    rows += ["." * width] * (height - len(rows))
    for y, row in enumerate(rows):
        if len(row) != width:
            sys.exit(f"row {y} is {len(row)} wide, not {width}:\n{row}")
    if len(rows) != height:
        sys.exit(f"{len(rows)} rows, not {height}")
    return rows


# The pictures' own copyright and licence lines, which they carry as every
# file of the tree does.
# REUSE-IgnoreStart
COPYRIGHT = "SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>"
LICENCE = "SPDX-License-Identifier: GPL-3.0-or-later"
# REUSE-IgnoreEnd


def write_xpm(filename, grid, roles):
    """Writes grid with roles: letter -> VGA colour name, or None for a
    transparent pixel."""
    for y, row in enumerate(grid):
        for x, ch in enumerate(row):
            if ch not in roles:
                sys.exit(f"{filename}: unknown letter {ch!r} at ({x}, {y})")
    letters = sorted({ch for row in grid for ch in row})
    name = filename.replace("-", "_").replace(".xpm", "")
    lines = ["/* XPM */", f"/* {COPYRIGHT} */", f"/* {LICENCE} */", f"static const char *{name}[] = {{",
             f"\"{len(grid[0])} {len(grid)} {len(letters)} 1 \","]
    for ch in letters:
        colour = roles[ch]
        lines.append(f"\"{ch} c {'None' if colour is None else VGA[colour]}\",")
    for y, row in enumerate(grid):
        lines.append(f"\"{row}\"" + ("," if y + 1 < len(grid) else ""))
    lines.append("};")
    (OUT / filename).write_text("\n".join(lines) + "\n")


# --- Slot: a small car seen three-quarters from the front -----------------
# The car fills rows 0..18; the rows below stay clear.
# K outline, W highlight, B body, D body shade, T glass, C glass glare,
# L headlight, g hub and bumper, . transparent.
CAR = grid_of("""
........KKKKKKKKKKKKKKKKK.......
.......KWWWWBBBBBBBBBBBBBK......
......KCCTTTTTTBTTTTTTBTTTK.....
.....KCTTTTTTTBTTTTTTTBTTTTK....
....KCTTTTTTTBTTTTTTTTBTTTTTK...
...KTTTTTTTTBTTTTTTTTTBTTTTTTK..
..KKKKKKKKKKBKKKKKKKKKKKKKKKKKK.
.KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.
KBBBBBBBBBBBKBBBBBBBBBBBBBBBBDK.
KLLBKDKDKBLLKBBBBBBBDBBBBBBBBDK.
KLLBKDKDKBLLKBBBBDDBDBBBBBBBBDK.
KBBBBBBBBBBBKBBBBBBBDBBBBBBBBDK.
KgggggggggggKKKKKKKDDDDDKKKKKKK.
KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.
.KKKK........KKKKKK.....KKKKKK..
KKggKK.......KKggKK.....KKggKK..
KgWWgK.......KgWWgK.....KgWWgK..
KKggKK.......KKggKK.....KKggKK..
.KKKK.........KKKK.......KKKK...
""", 32, 32)

CAR_COLOURS = {  # slot index: (body, shade); 0 is the empty slot
    0: ("silver", "grey"),
    1: ("red", "maroon"),
    2: ("green", "darkgreen"),
    3: ("blue", "navy"),
    4: ("yellow", "silver"),
}

# --- Tile: a paint can with a brush standing in it ------------------------
# K outline, W highlight, s metal, g metal shade, H brush handle,
# P paint, Q paint second shade, R puddle, S puddle second shade.
CAN = grid_of("""
.....................KKKKK......
....................KPPPPPK.....
...................KPPPPQPK.....
..................KPQPPQPK......
.................KQPQPQQK.......
.................KWssgKK........
................KWssgK..........
...............KWssgK...........
...............KHHKK............
..............KHHK..............
.............KHHK...............
.........KKKKHHKKKKKKKK.........
.......KKggKHHKggggggggKK.......
......KPPPQQQQPPPPPPPPPPsK......
......KPPPPQQPPPPPPPPPPPsK......
......KPPPWsssPPPsssssgggK......
......KPPPggggPPgggggggggK......
......KPPPWWsssPsssssggggK......
......KPPsWWsssPsssssggggK......
......KPPsWWssPPsssssggggK......
......KPPsWWssPPsssssggggK......
.....KPPPPWWsssssssssggggK......
......KPPPWWsssssssssggggK......
......KPPsWWsssssssssggggK......
......KPgggggggggggggggggK......
......KPssWWsssssssssggggK......
...KKKKPPsWWsssssssssggggKKK....
.KKRRRRPKKKKKKKKKKKKKKKKKRRRKK..
KRRSSRRRRRRRRRRRRRRRRRRRRRRRRRK.
KRRRRRRRRRRRRRRRRRRRRRRRRRRRRK..
.KKRRRRRRRRRRRRRRRRRRRRRRRKKK...
...KKKKKKKKKKKKKKKKKKKKKKK......
""", 32, 32)

CAN_COLOURS = {  # tile index: (paint, paint second, puddle, puddle second)
    1: ("red", "maroon", "red", "maroon"),
    2: ("darkgreen", "green", "darkgreen", "green"),
    3: ("blue", "navy", "blue", "navy"),
    4: ("yellow", "olive", "silver", "white"),
}

# --- Drag pointer: a pencil on the diagonal, point at the top-left ---------
# The very tip is pixel (0, 0), the pointer's hot spot in both sizes.
# K outline, W bare wood, w wood shade, C pencil colour, D second colour.
PENCIL_32 = grid_of("""
DCKK............................
CCWWKK..........................
KwWWWWKK........................
KwwWWWWWK.......................
.KwwWWWWCK......................
.KwwwWWCCCK.....................
..KwwwDDCCCK....................
..KwwCCDDCCCK...................
...KDDCCDDCCCK..................
....KDDCCDDCCCK.................
.....KDDCCDDCCCK................
......KDDCCDDCCCK...............
.......KDDCCDDCCCK..............
........KDDCCDDCCCK.............
.........KDDCCDDCCCK............
..........KDDCCDDCCCK...........
...........KDDCCDDCCCK..........
............KDDCCDDCCCK.........
.............KDDCCDDCCCK........
..............KDDCCDDCCCK.......
...............KDDCCDDCCCK......
................KDDCCDDCCCK.....
.................KDDCCDDCCCK....
..................KDDCCDDCCCK...
...................KDDCCDDCCCK..
....................KDDCCDDCCCK.
.....................KDDCCDDCCCK
......................KDDCCDDCCK
.......................KDDCCDDK.
........................KDDCCK..
.........................KDDK...
..........................KK....
""", 32, 32)

PENCIL_16 = grid_of("""
DCKK............
CWWWK...........
KwWWDK..........
KwwCDDK.........
.KDCCDDK........
..KDCCDDK.......
...KDCCDDK......
....KDCCDDK.....
.....KDCCDDK....
......KDCCDDK...
.......KDCCDDK..
........KDCCDDK.
.........KDCCDDK
..........KDCCDK
...........KDCK.
............KK..
""", 16, 16)

PENCIL_COLOURS = {  # tile index: (colour, second colour)
    1: ("red", "maroon"),
    2: ("darkgreen", "green"),
    3: ("blue", "navy"),
    4: ("yellow", "maroon"),
}

# --- Window icon: the shuttle on its tank between the two boosters -------
# K outline, W white, s light shading, g dark shading, M tank,
# b cockpit window, n window shade.
SHUTTLE_32 = grid_of("""
...............KK...............
..............KMMK..............
.............KMMMMK.............
....KK......KMMMMMMK......KK....
...KWsK....KMMMMMMMMK....KWsK...
..KWWsgK..KMMMMMMMMMMK..KWWsgK..
..KWWsgK..KMMMKKKKMMMK..KWWsgK..
..KWWsgK..KMMKWWWWKMMK..KWWsgK..
..KWWsgK..KMKWWWWWWKMK..KWWsgK..
..KWWsgK..KMKWbbbbWKMK..KWWsgK..
..KWWsgK..KMKWnnnnWKMK..KWWsgK..
..KWWsgK..KMKWWWWWWKMK..KWWsgK..
..KWWsgK..KMKWsWWsWKMK..KWWsgK..
..KWWsgK..KMKWsWWsWKMK..KWWsgK..
..KWWsgK..KKgWsWWsWgKK..KWWsgK..
..KWWsgK..KKgWsWWsWgKK..KWWsgK..
..KWWsgK..KgWWsWWsWWgK..KWWsgK..
..KWWsgK.KgWWWsWWsWWWgK.KWWsgK..
..KWWsgKKgWWWWsWWsWWWWgKKWWsgK..
..KWWsgKgWWWWWsWWsWWWWWgKWWsgK..
..KWWsKgWWWWWWsWWsWWWWWWgKWsgK..
..KWWKgWWWWWWWsggsWWWWWWWgKsgK..
..KWKgWWWWWWWWsggsWWWWWWWWgKgK..
..KKgWWWWWWWsWsggsWsWWWWWWWgKK..
.KgWWWWWWWWWsWsggsWsWWWWWWWWWgK.
KgsssssssssssWsggsWsssssssssssgK
KKKKKKKKKKKKKKKggKKKKKKKKKKKKKKK
..KWWsgK..KMggKggKggMK..KWWsgK..
.KsssssgK.KMggKggKggMK.KsssssgK.
.KggggggK..KKKKKKKKKK..KggggggK.
..KKKKKK................KKKKKK..
................................
""", 32, 32)

SHUTTLE_16 = grid_of("""
.......KK.......
......KMMK......
.KK..KMMMMK..KK.
KWsK.KMKKMK.KWsK
KWsK.KKWWKK.KWsK
KWsK.KKbbKK.KWsK
KWsK.KWWWWK.KWsK
KWsK.KWWWWK.KWsK
KWsKKgWWWWgKKWsK
KWsKgWWWWWWgKWsK
KWKgWWWssWWWgKWK
KKgWWWWssWWWWgKK
KgWWWWsggsWWWWgK
KsssssWggWsssssK
KKKKKKKggKKKKKKK
KsgK.KMggMK.KsgK
""", 16, 16)

SHUTTLE_ROLES = {".": None, "K": "black", "W": "white", "s": "silver",
                 "g": "grey", "M": "maroon", "b": "blue", "n": "navy"}


def main():
    for n, (body, shade) in CAR_COLOURS.items():
        write_xpm(f"slot{n}.xpm", CAR, {
            ".": None, "K": "black", "W": "white", "B": body, "D": shade,
            "T": "teal", "C": "cyan", "L": "white", "g": "grey"})
    for n, (paint, paint2, puddle, puddle2) in CAN_COLOURS.items():
        write_xpm(f"tile{n}.xpm", CAN, {
            ".": None, "K": "black", "W": "white", "s": "silver",
            "g": "grey", "H": "olive", "P": paint, "Q": paint2,
            "R": puddle, "S": puddle2})
    for n, (colour, second) in PENCIL_COLOURS.items():
        roles = {".": None, "K": "black", "W": "white", "w": "silver",
                 "C": colour, "D": second}
        write_xpm(f"pencil{n}-32.xpm", PENCIL_32, roles)
        write_xpm(f"pencil{n}-16.xpm", PENCIL_16, roles)
    write_xpm("shuttle-32.xpm", SHUTTLE_32, SHUTTLE_ROLES)
    write_xpm("shuttle-16.xpm", SHUTTLE_16, SHUTTLE_ROLES)


if __name__ == "__main__":
    main()
