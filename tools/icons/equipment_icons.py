#!/usr/bin/env python3
"""Draws the equipment icons of the UI package Public (content/ui/Public/icons/).

One picture a row of EquipConfig: Sword0..5, Helmet0..5, Armor0..5, Glove0..5, Leggings0..5, Shoes0..5 and
the five element swords. Index 0 is the hero's starting look, 1 to 5 the items of quality 0 to 4; colours
follow each item's model in HeroCommom/parts, and the finish rises with the index: plain cloth and iron,
rivets, gold trim and a gem, ornaments and a sparkle, then gold filigree with a glow.

Run from the repository root: tools/icons/equipment_icons.py [output folder]
"""

import os
import sys

INK = "#1E2438"
OUT = 4.5  # outline width of silhouettes, in pixels of the 96 px picture
THIN = 3

GOLD = "#FFC94D"
GOLD_DARK = "#C98A1E"
WHITE = "#F4F1E8"


def hex_rgb(c):
    c = c.lstrip("#")
    return [int(c[i:i + 2], 16) for i in (0, 2, 4)]


def mix(a, b, t):
    ra, rb = hex_rgb(a), hex_rgb(b)
    return "#" + "".join("%02X" % round(x + (y - x) * t) for x, y in zip(ra, rb))


def shade(c, t=0.25):
    return mix(c, INK, t)


def tint(c, t=0.45):
    return mix(c, "#FFFFFF", t)


def shape(tag, fill, stroke=INK, width=OUT, extra=""):
    s = f' stroke="{stroke}" stroke-width="{width}" stroke-linejoin="round"' if stroke else ""
    return f'<{tag} fill="{fill}"{s}{extra}/>'


def path(d, fill, stroke=INK, width=OUT, extra=""):
    return shape(f'path d="{d}"', fill, stroke, width, extra)


def circle(x, y, r, fill, stroke=INK, width=THIN):
    return shape(f'circle cx="{x}" cy="{y}" r="{r}"', fill, stroke, width)


def ellipse(x, y, rx, ry, fill, stroke=None, width=THIN, rotate=0):
    extra = f' transform="rotate({rotate} {x} {y})"' if rotate else ""
    return shape(f'ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}"', fill, stroke, width, extra)


def rect(x, y, w, h, r, fill, stroke=INK, width=OUT):
    return shape(f'rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}"', fill, stroke, width)


def line(d, color, width, cap="round", dash=None):
    extra = f' stroke-dasharray="{dash}"' if dash else ""
    return (f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{width}" stroke-linecap="{cap}" '
            f'stroke-linejoin="round"{extra}/>')


def gem(x, y, r, color):
    """A cut stone: a round setting of gold, the stone, a glint."""
    return "".join([
        circle(x, y, r + 2.5, GOLD, INK, 2.5),
        circle(x, y, r, color, shade(color, 0.45), 1.5),
        ellipse(x - r * 0.35, y - r * 0.35, r * 0.35, r * 0.25, "#FFFFFF", rotate=-35),
    ])


def rivet(x, y, color):
    return circle(x, y, 2.6, tint(color, 0.5), shade(color, 0.5), 1.5)


def sparkle(x, y, s, color="#FFFFFF"):
    k = s * 0.22
    d = (f"M{x} {y - s} Q{x + k} {y - k} {x + s} {y} Q{x + k} {y + k} {x} {y + s} "
         f"Q{x - k} {y + k} {x - s} {y} Q{x - k} {y - k} {x} {y - s} Z")
    return path(d, color, GOLD_DARK, 1.5)


def glow(color, opacity=0.75, r=46):
    return (f'<defs><radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">'
            f'<stop offset="0" stop-color="{color}" stop-opacity="{opacity}"/>'
            f'<stop offset="0.6" stop-color="{color}" stop-opacity="{opacity * 0.35:.2f}"/>'
            f'<stop offset="1" stop-color="{color}" stop-opacity="0"/></radialGradient></defs>'
            f'<circle cx="48" cy="48" r="{r}" fill="url(#glow)"/>')


def svg(body):
    inner = "\n  ".join(x for x in body if x)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">\n  '
            + inner + "\n</svg>\n")


def finish(tier, body, glow_color=GOLD):
    """Wraps an item's drawing with what its grade adds around it: a glow behind, sparkles on top."""
    back = [glow(glow_color)] if tier >= 5 else []
    front = []
    if tier >= 4:
        front.append(sparkle(80, 16, 9))
    if tier >= 5:
        front.append(sparkle(16, 78, 7))
    return svg(back + body + front)


# ---------------------------------------------------------------------------------------------- swords

# From Weapons.model.json: guard and pommel, blade, fuller, gem; the blade's half width and length.
SWORDS = {
    "Sword0": dict(tier=0, guard="#8A5A34", pommel="#8A5A34", blade="#D8D2C4", fuller="#F4F1E8", gem=None, w=0.18, l=2.4, g=0.78),
    "Sword1": dict(tier=1, guard="#6E4626", pommel="#6E4626", blade="#B49A7A", fuller="#D8C8AE", gem=None, w=0.2, l=2.5, g=0.82),
    "Sword2": dict(tier=2, guard="#7C8796", pommel="#7C8796", blade="#C4CDD8", fuller="#F4F8FF", gem=None, w=0.26, l=2.6, g=0.94),
    "Sword3": dict(tier=3, guard=GOLD, pommel=GOLD, blade="#8EB8FF", fuller="#E6F0FF", gem="#4F8FF0", w=0.2, l=2.8, g=0.82),
    "Sword4": dict(tier=4, guard="#6E3CC0", pommel="#6E3CC0", blade="#EDE6D6", fuller="#FFFFFF", gem="#A066F0", w=0.28, l=2.8, g=0.98),
    "Sword5": dict(tier=5, guard=GOLD, pommel=GOLD, blade="#FFE08A", fuller="#FFF6D6", gem="#FF9A2E", w=0.24, l=2.9, g=0.9),
    "SwordLei": dict(tier=3, guard=GOLD, pommel=GOLD, blade="#B07CFF", fuller="#EBDDFF", gem=WHITE, w=0.22, l=2.8, g=0.86, element="lei"),
    "SwordBing": dict(tier=3, guard="#C4CDD8", pommel="#C4CDD8", blade="#6FD6FF", fuller="#E6FAFF", gem=WHITE, w=0.22, l=2.8, g=0.86, element="bing"),
    "SwordHuo": dict(tier=3, guard="#5A2A1A", pommel="#5A2A1A", blade="#FF7038", fuller="#FFD0A0", gem=GOLD, w=0.22, l=2.8, g=0.86, element="huo"),
    "SwordTu": dict(tier=3, guard="#6E4626", pommel="#6E4626", blade="#D9A441", fuller="#F6E2B0", gem="#5FE3A1", w=0.26, l=2.7, g=0.94, element="tu"),
    "SwordFeng": dict(tier=3, guard="#C4CDD8", pommel="#C4CDD8", blade="#5FE3A1", fuller="#E0FFF0", gem=WHITE, w=0.2, l=2.9, g=0.82, element="feng"),
}

ELEMENT_COLOURS = {"lei": "#B07CFF", "bing": "#6FD6FF", "huo": "#FF7038", "tu": "#D9A441", "feng": "#5FE3A1"}
GRIP = "#6E4626"


def sword(p):
    """Drawn upright about the origin, point up, then laid on the diagonal, point to the top right."""
    tier = p["tier"]
    w = 9 + (p["w"] - 0.18) * 60          # blade half width
    tip = -(50 + (p["l"] - 2.4) * 16)     # y of the point
    shoulder = tip + 15
    base = 16                             # where the blade meets the guard
    gw = 17 + (p["g"] - 0.78) * 45        # guard half width
    element = p.get("element")
    parts = []

    # The blade: the lit right face, the shaded left face, the fuller down the middle.
    blade = f"M{-w} {base} L{-w} {shoulder} L0 {tip} L{w} {shoulder} L{w} {base} Z"
    if element == "huo":
        # A flame-wave edge: the blade licks outwards twice on each side.
        blade = (f"M{-w} {base} C{-w - 5} {base - 14} {-w + 3} {base - 20} {-w - 2} {base - 34} "
                 f"C{-w - 6} {shoulder + 10} {-w + 2} {shoulder + 4} {-w} {shoulder} L0 {tip} L{w} {shoulder} "
                 f"C{w - 2} {shoulder + 4} {w + 6} {shoulder + 10} {w + 2} {base - 34} "
                 f"C{w - 3} {base - 20} {w + 5} {base - 14} {w} {base} Z")
    if element == "tu":
        # A stone blade: chipped notches along both edges.
        blade = (f"M{-w} {base} L{-w - 2} {base - 12} L{-w + 2} {base - 18} L{-w - 1} {shoulder + 14} "
                 f"L{-w + 2} {shoulder + 6} L{-w} {shoulder} L0 {tip} L{w} {shoulder} L{w + 2} {shoulder + 10} "
                 f"L{w - 2} {base - 26} L{w + 2} {base - 16} L{w} {base} Z")
    parts.append(path(blade, p["blade"]))
    left = f"M{-w + 1.5} {base - 1} L{-w + 1.5} {shoulder + 0.5} L0 {tip + 3} L0 {base - 1} Z"
    parts.append(path(left, shade(p["blade"], 0.18), None))
    fw = max(2.2, w * 0.32)
    if element == "lei":
        zig = (f"M0 {base - 4} L{-fw - 1} {base - 16} L{fw + 1} {base - 26} L{-fw - 1} {base - 38} "
               f"L{fw + 1} {base - 48} L0 {shoulder + 2}")
        parts.append(line(zig, p["fuller"], 3.6))
    else:
        parts.append(rect(-fw / 2, shoulder + 5, fw, base - shoulder - 9, fw / 2, p["fuller"], None))
    parts.append(path(blade, "none"))

    # Element marks on the blade: ice crystals, a wind streak.
    if element == "bing":
        for y, s in ((base - 14, 5), (shoulder + 10, 4)):
            parts.append(line(f"M0 {y - s} L0 {y + s} M{-s} {y - s * 0.6} L{s} {y + s * 0.6} "
                              f"M{s} {y - s * 0.6} L{-s} {y + s * 0.6}", "#FFFFFF", 2.2))
    if element == "feng":
        parts.append(line(f"M{-w - 7} {base - 6} C{-w - 12} {base - 30} {-w + 4} {shoulder} {w + 8} {shoulder - 4}",
                          "#FFFFFF", 3.2))
        parts.append(line(f"M{-w - 7} {base - 6} C{-w - 12} {base - 30} {-w + 4} {shoulder} {w + 8} {shoulder - 4}",
                          p["blade"], 1.6))

    # Grip and pommel.
    parts.append(rect(-5.5, base + 4, 11, 20, 3, GRIP))
    if tier >= 1:
        for y in (base + 10, base + 16):
            parts.append(line(f"M-4 {y + 2} L4 {y - 2}", shade(GRIP, 0.45), 2))
    pommel_y = base + 28
    parts.append(circle(0, pommel_y, 6.5 if tier < 4 else 7.5, p["pommel"], INK, OUT - 0.5))
    if tier >= 5:
        parts.append(circle(0, pommel_y, 3, p["gem"], shade(p["gem"], 0.4), 1.2))

    # Cross guard: a plain bar, then flared ends, then curled gold wings.
    gy, gh = base - 1, 10
    if tier >= 5:
        # A gold sun ring behind the guard.
        parts.append(circle(0, gy + gh / 2, 12, GOLD, INK, 3))
        parts.append(circle(0, gy + gh / 2, 8, GOLD_DARK, None))
    if tier >= 4 or element:
        guard = (f"M{-gw} {gy - 4} Q{-gw + 4} {gy + 1} {-gw * 0.45} {gy + 1} L{gw * 0.45} {gy + 1} "
                 f"Q{gw - 4} {gy + 1} {gw} {gy - 4} L{gw + 1} {gy + 4} Q{gw - 3} {gy + gh + 1} {gw * 0.45} {gy + gh} "
                 f"L{-gw * 0.45} {gy + gh} Q{-gw + 3} {gy + gh + 1} {-gw - 1} {gy + 4} Z")
        parts.append(path(guard, p["guard"]))
    else:
        parts.append(rect(-gw, gy, 2 * gw, gh, 3, p["guard"]))
    parts.append(line(f"M{-gw + 4} {gy + 2.5} L{gw - 4} {gy + 2.5}", tint(p["guard"], 0.4), 2))
    if tier >= 2 and not p["gem"]:
        parts.append(rivet(-gw + 5, gy + gh / 2, p["guard"]))
        parts.append(rivet(gw - 5, gy + gh / 2, p["guard"]))
    if p["gem"]:
        parts.append(gem(0, gy + gh / 2, 4.2 if tier < 5 else 5, p["gem"]))

    # Centre the drawing on its length, then turn it so the point goes to the top right.
    mid = (tip + pommel_y + 7) / 2
    group = f'<g transform="translate(48 48) rotate(45) scale(1.08) translate(0 {-mid:.1f})">' + "".join(parts) + "</g>"
    body = [group]
    if element:
        colour = ELEMENT_COLOURS[element]
        return svg([glow(colour, 0.9, 47)] + body + [sparkle(80, 16, 8, tint(colour, 0.6))])
    return finish(tier, body)


# --------------------------------------------------------------------------------------------- helmets

SKIN = "#F7D4B2"
HAIR = "#7A4326"


def face(cy=62):
    return [
        circle(48, cy, 27, SKIN, INK, OUT),
        rect(36, cy + 2, 7, 11, 3.5, "#2A2340", None),
        rect(53, cy + 2, 7, 11, 3.5, "#2A2340", None),
        ellipse(31, cy + 15, 5, 3, "#F5A3A0"),
        ellipse(65, cy + 15, 5, 3, "#F5A3A0"),
    ]


def hair(dy=0):
    d = (f"M18 {60 + dy} C14 {30 + dy} 28 {14 + dy} 48 {14 + dy} C68 {14 + dy} 82 {30 + dy} 78 {60 + dy} "
         f"L72 {50 + dy} L66 {56 + dy} L60 {44 + dy} L52 {52 + dy} L46 {42 + dy} L38 {52 + dy} L32 {44 + dy} "
         f"L26 {56 + dy} Z")
    return [path(d, HAIR),
            ellipse(34, 26 + dy, 9, 4.5, tint(HAIR, 0.35), rotate=-30)]


def dome(color, band, top=12, band_y=46):
    d = f"M13 {band_y + 4} C13 {top + 14} 28 {top} 48 {top} C68 {top} 83 {top + 14} 83 {band_y + 4} Z"
    return [
        path(d, color),
        path(f"M20 {band_y - 2} C20 {top + 18} 30 {top + 6} 48 {top + 4} C34 {top + 10} 28 {top + 20} 28 {band_y - 2} Z",
             tint(color, 0.35), None),
        rect(10, band_y, 76, 12, 5, band),
    ]


def helmet(i):
    if i == 0:
        return svg(face() + hair())
    if i == 1:
        body = face() + dome("#9A6A3F", "#6E4626")
        body.append(line("M48 16 L48 44", shade("#9A6A3F", 0.35), 2.4, dash="4 4"))
        body.append(path("M22 56 Q48 68 74 56 L76 60 Q48 74 20 60 Z", "#6E4626", INK, 3))
        return svg(body)
    if i == 2:
        body = face() + dome("#C4CDD8", "#8E99A8")
        body.append(line("M48 14 L48 45", shade("#C4CDD8", 0.2), 3))
        body.append(rect(44, 55, 8, 22, 3, "#8E99A8", INK, 3))
        for x in (19, 31, 65, 77):
            body.append(rivet(x, 52, "#8E99A8"))
        return svg(body)
    if i == 3:
        body = face() + dome("#4F8FF0", "#C4CDD8", top=14)
        # The gold crest running over the crown from brow to nape.
        body.append(path("M42.5 46 L42.5 12 Q42.5 1 48 1 Q53.5 1 53.5 12 L53.5 46 Z", GOLD))
        body.append(line("M46 8 L46 40", tint(GOLD, 0.55), 2.5))
        body.append(line("M12 47 L84 47", GOLD, 2.5))
        for x in (19, 31, 65, 77):
            body.append(rivet(x, 52, GOLD))
        body.append(gem(48, 52, 3.8, "#4F8FF0"))
        return finish(3, body)
    if i == 4:
        horns = [path("M14 44 Q0 30 6 2 Q14 20 34 24 Z", WHITE),
                 path("M82 44 Q96 30 90 2 Q82 20 62 24 Z", WHITE),
                 line("M12 36 Q6 26 8 14 M84 36 Q90 26 88 14", shade(WHITE, 0.2), 2.2)]
        body = face() + horns + dome("#A066F0", "#4A2A80")
        body.append(line("M12 47 L84 47", GOLD, 2.5))
        body.append(line("M12 57 L84 57", GOLD, 2.5))
        body.append(gem(48, 52, 4.5, "#F4A0FF"))
        return finish(4, body)
    # The crown over the hero's own hair.
    body = face(66) + hair(6)
    spikes = "M18 36 L20 14 L30 26 L38 8 L48 22 L58 8 L66 26 L76 14 L78 36 Z"
    body.append(path(spikes, GOLD))
    body.append(path("M22 32 L22 22 L30 30 L38 16 L48 28 L58 16 L66 30 L74 22 L74 32 Z", tint(GOLD, 0.45), None))
    body.append(rect(15, 30, 66, 14, 5, GOLD))
    body.append(line("M19 34 L77 34", GOLD_DARK, 2))
    for x, y in ((20, 14), (38, 8), (58, 8), (76, 14)):
        body.append(circle(x, y, 3.5, GOLD, INK, 2.5))
    body.append(gem(30, 37, 2.8, "#4F8FF0"))
    body.append(gem(66, 37, 2.8, "#4F8FF0"))
    body.append(gem(48, 37, 4.5, "#EF5353"))
    return finish(5, body)


# ----------------------------------------------------------------------------------------------- armour

# body, belt, pauldrons, buckle
ARMOURS = ["#3F6FD8", "#B98A55", "#C4CDD8", "#4F8FF0", "#A066F0", "#FF9A2E"]
ARMOUR_BELTS = ["#8A5A34", "#7A5230", "#7C8796", GOLD, "#4A2A80", GOLD]
PAULDRONS = [None, None, "#C4CDD8", "#C4CDD8", WHITE, GOLD]


def armour(i):
    c, belt, pad = ARMOURS[i], ARMOUR_BELTS[i], PAULDRONS[i]
    body = []
    torso = "M28 18 L68 18 L82 30 L76 50 L70 46 L70 84 L26 84 L26 46 L20 50 L14 30 Z"
    body.append(path(torso, c))
    body.append(path("M30 22 L40 22 L40 80 L30 80 Z", tint(c, 0.3), None))
    body.append(path(torso, "none"))
    neck = "M36 18 Q48 40 60 18 Z"
    body.append(path(neck, shade(c, 0.5), INK, 3.5))
    if i == 0:
        body.append(line("M36 19 Q48 38 60 19", WHITE, 2.5))
    if i == 1:
        body.append(line("M34 28 L34 68 M62 28 L62 68", shade(c, 0.35), 2, dash="3 4"))
        body.append(line("M43 26 L53 30 M53 26 L43 30", shade(c, 0.5), 2))
    if i >= 2:
        body.append(line("M48 36 L48 70", shade(c, 0.22), 3))
    if i >= 3:
        body.append(line("M37 19 Q48 38 59 19", GOLD, 3))
        body.append(line("M28 80 L68 80", GOLD, 3))
    # belt and buckle
    body.append(rect(24, 68, 48, 10, 3, belt, INK, 3.5))
    body.append(rect(41, 66, 14, 14, 3, GOLD if i != 4 else GOLD, INK, 3))
    body.append(rect(45, 70, 6, 6, 1.5, shade(GOLD, 0.35), None))
    if pad:
        for x, s in ((21, -1), (75, 1)):
            body.append(path(f"M{x - 14} {36} Q{x - 14} 18 {x} 18 Q{x + 14} 18 {x + 14} 36 Q{x} 31 {x - 14} 36 Z", pad))
            body.append(path(f"M{x - 8} 26 Q{x - 5} 21 {x + 1} 21", "none", tint(pad, 0.6), 2.5,
                             ' stroke-linecap="round"'))
            if i >= 2:
                body.append(rivet(x + s * 5, 29, pad))
        if i >= 4:
            for x in (21, 75):
                body.append(line(f"M{x - 12} 33 Q{x} 28 {x + 12} 33", GOLD, 2.5))
    if i == 3:
        body.append(gem(48, 48, 4.5, "#8EC2FF"))
    if i == 4:
        body.append(path("M48 36 L58 48 L48 60 L38 48 Z", GOLD, INK, 3))
        body.append(gem(48, 48, 4.5, "#F4A0FF"))
    if i == 5:
        rays = "".join(f"M48 48 L{48 + 15 * dx:.1f} {48 + 15 * dy:.1f} " for dx, dy in
                       ((0, -1), (0.71, -0.71), (1, 0), (0.71, 0.71), (0, 1), (-0.71, 0.71), (-1, 0), (-0.71, -0.71)))
        body.append(line(rays, GOLD, 4.5))
        body.append(line(rays, GOLD_DARK, 1.5))
        body.append(gem(48, 48, 5.5, "#EF5353"))
        body.append(line("M30 26 Q26 44 32 58 M66 26 Q70 44 64 58", GOLD, 3))
    return finish(i, body)


# ----------------------------------------------------------------------------------------------- gloves

GLOVES = ["#C98F5E", "#E8E2D4", "#C4CDD8", "#4F8FF0", "#A066F0", GOLD]
CUFFS = ["#8A5A34", "#B8AE9A", "#7C8796", GOLD, WHITE, "#FF9A2E"]


def glove(i):
    hand, cuff = GLOVES[i], CUFFS[i]
    body = []
    # A gauntlet seen from its back: four fingers up, the thumb out to the left, the cuff flaring below.
    body.append(path("M32 60 C20 60 12 50 14 42 C16 36 24 36 28 42 L36 50 Z", hand, INK, OUT))
    for x, top in ((27, 20), (38, 12), (49, 13), (60, 20)):
        body.append(rect(x, top, 11, 40, 5.5, hand, INK, 3.5))
        body.append(rect(x + 2.5, top + 3, 3, 12, 1.5, tint(hand, 0.45), None))
    body.append(rect(26, 34, 46, 30, 8, hand))
    body.append(path("M30 40 C30 37 32 36 36 36 L40 36 L40 60 L30 60 Z", tint(hand, 0.3), None))
    if i == 1:
        body.append(line("M31 48 L67 48", shade(hand, 0.3), 2, dash="3 3"))
    if i >= 2:
        body.append(rect(25, 32, 48, 10, 4, tint(hand, 0.2) if i != 5 else GOLD_DARK, INK, 3))
        if i == 2:
            body.append(rect(25, 45, 48, 9, 4, shade(hand, 0.12), INK, 3))
    if i == 3:
        for x in (32.5, 43.5, 54.5, 65.5):
            body.append(circle(x, 37, 2.8, GOLD, INK, 2))
    if i >= 4:
        spike = WHITE if i == 4 else GOLD
        for x in (32.5, 43.5, 54.5, 65.5):
            body.append(path(f"M{x - 3.5} 33 L{x} 26 L{x + 3.5} 33 Z", spike, INK, 2.2))
    cuff_d = "M24 60 L74 60 L80 88 L18 88 Z"
    body.append(path(cuff_d, cuff))
    body.append(line("M26 66 L72 66", tint(cuff, 0.45), 2.5))
    if i == 0:
        body.append(line("M30 78 L68 78", shade(cuff, 0.35), 2))
    if i == 1:
        body.append(line("M26 80 L72 80", shade(cuff, 0.3), 2, dash="3 3"))
    if i == 2:
        for x in (28, 48, 68):
            body.append(rivet(x, 76, cuff))
    if i == 3:
        body.append(gem(48, 75, 4.5, "#8EC2FF"))
    if i == 4:
        body.append(line("M23 84 L75 84", GOLD, 3))
        body.append(gem(48, 74, 4.5, "#F4A0FF"))
    if i == 5:
        body.append(line("M22 84 L76 84 M25 64 L73 64", GOLD, 3))
        body.append(line("M32 76 q4 -6 8 0 q4 6 8 0 q4 -6 8 0 q4 6 8 0", GOLD, 2.5))
        body.append(gem(48, 74, 5, "#EF5353"))
    return finish(i, body)


# --------------------------------------------------------------------------------------------- leggings

LEGGINGS = ["#6A5890", "#D8CDB4", "#6E7888", "#4F8FF0", "#A066F0", "#FF9A2E"]
KNEES = [None, None, "#C4CDD8", "#C4CDD8", WHITE, GOLD]


def leggings(i):
    c, knee = LEGGINGS[i], KNEES[i]
    body = []
    legs = "M20 22 L76 22 L74 88 L54 88 L48 46 L42 88 L22 88 Z"
    body.append(path(legs, c))
    body.append(path("M25 26 L34 26 L32 84 L26 84 Z", tint(c, 0.3), None))
    body.append(path(legs, "none"))
    body.append(line("M48 34 L48 46", shade(c, 0.45), 2.5))
    if i == 1:
        body.append(line("M31 30 L30 84 M65 30 L66 84", shade(c, 0.3), 2, dash="3 4"))
    belt = shade(c, 0.3) if i < 3 else (GOLD if i != 4 else "#4A2A80")
    body.append(rect(17, 10, 62, 15, 5, belt))
    if i >= 3:
        body.append(rect(41, 8, 14, 19, 3, GOLD, INK, 3))
        body.append(rect(45, 13, 6, 9, 1.5, shade(GOLD, 0.35), None))
    else:
        body.append(line("M24 17.5 L72 17.5", tint(belt, 0.35), 2))
    if knee:
        for x in (32, 64):
            # A knee plate: rounded on top, coming to a blunt point below.
            body.append(path(f"M{x - 11} 54 Q{x - 11} 46 {x} 46 Q{x + 11} 46 {x + 11} 54 L{x + 8} 62 "
                             f"Q{x} 70 {x - 8} 62 Z", knee, INK, 3.5))
            body.append(line(f"M{x - 6} 52 Q{x} 49 {x + 6} 52", tint(knee, 0.6), 2.4))
            if i >= 4:
                body.append(path(f"M{x - 5} 47 L{x} 38 L{x + 5} 47 Z", GOLD, INK, 2.5))
    if i >= 4:
        body.append(line("M23 84 L42 84 M54 84 L73 84", GOLD, 3))
    if i == 5:
        body.append(gem(48, 17.5, 4.5, "#EF5353"))
    return finish(i, body)


# ------------------------------------------------------------------------------------------------ shoes

SHOES = ["#7A4E2C", "#D9B778", "#7C8796", "#4F8FF0", "#5FE3A1", GOLD]
SHOE_CUFFS = ["#8A5A34", "#B08A4A", "#C4CDD8", GOLD, "#A066F0", "#FF9A2E"]


def shoes(i):
    c, cuff = SHOES[i], SHOE_CUFFS[i]
    body = []
    if i >= 4:
        # A wing at the heel: three feathers sweeping back and up.
        wing_c = WHITE if i == 4 else GOLD
        body.append(path("M34 48 C20 48 8 40 4 28 C10 30 14 30 17 28 C9 24 5 18 5 9 C12 15 18 17 22 15 "
                         "C18 11 18 7 21 2 C27 10 31 13 34 15 Z", wing_c, INK, 3.5))
        body.append(line("M30 42 C20 40 13 35 9 30 M30 28 C22 26 15 20 10 13", shade(wing_c, 0.25), 2))
    boot = "M30 16 L62 16 L62 56 C76 56 88 62 88 74 L88 84 L24 84 L24 60 C26 44 28 30 30 16 Z"
    body.append(path(boot, c))
    body.append(path("M34 20 L42 20 L40 78 L30 78 L30 60 C31 46 32 34 34 20 Z", tint(c, 0.3), None))
    body.append(path(boot, "none"))
    body.append(rect(22, 78, 68, 10, 4, shade(c, 0.45), INK, 3.5))
    body.append(rect(26, 8, 40, 14, 5, cuff))
    body.append(line("M31 12.5 L61 12.5", tint(cuff, 0.45), 2))
    if i == 0:
        body.append(line("M66 58 L74 66", shade(c, 0.4), 2.5))
    if i == 1:
        body.append(line("M44 30 L56 34 M44 40 L56 44 M44 50 L56 54", shade(c, 0.45), 2.4))
    if i >= 2:
        toe = tint(c, 0.25) if i == 2 else GOLD
        body.append(path("M66 57 C78 58 86 64 86 74 L86 78 L70 78 C70 70 68 62 66 57 Z", toe, INK, 3))
    if i == 2:
        body.append(rivet(34, 15, cuff))
        body.append(rivet(58, 15, cuff))
    if i >= 3:
        body.append(gem(46, 15, 3.8, "#EF5353" if i == 5 else ("#8EC2FF" if i == 3 else "#F4A0FF")))
        body.append(line("M24 80 L88 80", GOLD, 2.5))
    if i == 5:
        body.append(line("M38 32 q6 6 12 0 q6 -6 12 0 M38 46 q6 6 12 0 q6 -6 12 0", GOLD_DARK, 2.5))
    return finish(i, body)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "content/ui/Public/icons"
    os.makedirs(out, exist_ok=True)
    pictures = {}
    for name, p in SWORDS.items():
        pictures[name] = sword(p)
    for i in range(6):
        pictures[f"Helmet{i}"] = helmet(i)
        pictures[f"Armor{i}"] = armour(i)
        pictures[f"Glove{i}"] = glove(i)
        pictures[f"Leggings{i}"] = leggings(i)
        pictures[f"Shoes{i}"] = shoes(i)
    for name, text in pictures.items():
        with open(os.path.join(out, name + ".svg"), "w") as f:
            f.write(text)
    print(f"{len(pictures)} icons in {out}")


if __name__ == "__main__":
    main()
