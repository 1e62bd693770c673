#!/usr/bin/env python3
"""Makes the equipment icons and the two look-over sheets from the art they show.

The drawn art is the thrown spear (data/sprites/weapons/SpearPlayer<id>.svg) and the worn pieces
(data/sprites/equipment/WornHelmet<id>.svg, WornShield<id>.svg). From them come, for every row of
the weapon, helmet and shield tables:
  Weapon<id>_1  the spear laid on the diagonal, its head kept large;   Weapon<id>_3  locked
  Helmet<id>_1  the worn helmet fitted to the square;  Helmet<id>_2  not owned;  Helmet<id>_3  locked
  Shield<id>_1  the worn shield fitted to the square;  Shield<id>_2  not owned
and data/scenes/EquipmentSheet.json (--scene equipment) and WornSheet.json (--scene worn).
Edit the drawn art, never the icons, and run this again.

  equipment_art.py           write the icons and sheets
  equipment_art.py --check   change nothing; fail when a file is missing or not what the art makes
"""
import colorsys
import json
import math
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SPEARS = os.path.join(ROOT, "data/sprites/weapons")
EQUIP = os.path.join(ROOT, "data/sprites/equipment")
SCENES = os.path.join(ROOT, "data/scenes")
INK = "#2b2240"
RARITY = {1: "#ffffff", 2: "#aaff27", 3: "#4a27ff", 4: "#ff9227"}  # as the game tints icon backs
LOCKED_BACK = "#696969"


def rows(table):
    """The table's rows as field lists (comment lines skipped)."""
    with open(os.path.join(ROOT, "data/Config", table + ".txt"), encoding="utf-8") as f:
        lines = [l.strip() for l in f.read().split("\n")]
    return [l.split(",") for l in lines if l and not l.startswith("--")]


def num(v):
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


def attrs(tag):
    return dict(re.findall(r'([\w-]+)="([^"]*)"', tag))


# ---- weapons: the 600 x 80 spear, head up and to the right in a 128 square ----

HEAD0 = 420.0            # where the head begins along the spear; the head keeps its shape
HEAD_SX, HEAD_SY = 0.6, 1.05
TIP, BUTT = 77.0, -76.0  # the tip and the butt along the diagonal, from the centre
SHAFT_SY = 1.15          # the shaft a little thicker, to hold at 64 px
TAIL0, TAIL_S = 72.0, 1.1  # a feathered tail keeps its shape too


class SpearMap:
    def __init__(self, feathered):
        self.feathered = feathered
        self.head = TIP - (600 - HEAD0) * HEAD_SX
        self.tail_s = TAIL_S if feathered else (self.head - BUTT) / (HEAD0 - 16)

    def x(self, x):
        if x >= HEAD0:
            return TIP - (600 - x) * HEAD_SX
        if x <= TAIL0:
            return BUTT + (x - 16) * self.tail_s
        tail = BUTT + (TAIL0 - 16) * self.tail_s
        return tail + (x - TAIL0) * (self.head - tail) / (HEAD0 - TAIL0)

    def sy(self, x):
        if x >= HEAD0 - 30 or (self.feathered and x < TAIL0 - 2):
            return HEAD_SY
        return SHAFT_SY

    def pt(self, x, y):
        return self.x(x), (y - 40) * self.sy(x)


def spear_style(a, skip):
    out = []
    for k, v in a.items():
        if k in skip:
            continue
        if k == "stroke-width" and a.get("stroke") == INK:
            v = "5.5" if float(v) >= 4 else "4"
        out.append(f'{k}="{v}"')
    return " ".join(out)


def spear_shapes(svg, m):
    """The spear's shapes in the icon's frame, and the points they reach."""
    lines, pts = [], []
    for kind, body in re.findall(r'<(rect|polygon|circle|line|path)\b([^>]*)/>', svg):
        a = attrs(body)
        if kind == "rect":
            x, y, w, h = (float(a[k]) for k in ("x", "y", "width", "height"))
            if w <= 12:  # a band round the shaft: keep it visible
                c = m.x(x + w / 2)
                x0, x1 = c - 3.5, c + 3.5
            else:
                x0, x1 = m.x(x), m.x(x + w)
            s = HEAD_SY if x >= HEAD0 - 30 else SHAFT_SY
            y0, nh = (y - 40) * s, h * s
            rx = min(float(a.get("rx", 0)) * s, nh / 2)
            r = f' rx="{num(rx)}"' if rx else ""
            lines.append(f'<rect x="{num(x0)}" y="{num(y0)}" width="{num(x1 - x0)}" height="{num(nh)}"{r} '
                         f'{spear_style(a, {"x", "y", "width", "height", "rx"})}/>')
            pts += [(x0, y0), (x1, y0 + nh)]
        elif kind == "polygon":
            ps = [m.pt(*map(float, p.split(","))) for p in a["points"].split()]
            lines.append(f'<polygon points="{" ".join(num(x) + "," + num(y) for x, y in ps)}" '
                         f'{spear_style(a, {"points"})}/>')
            pts += ps
        elif kind == "circle":
            cx, cy = m.pt(float(a["cx"]), float(a["cy"]))
            r = float(a["r"]) * (HEAD_SX + HEAD_SY) / 2
            lines.append(f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" {spear_style(a, {"cx", "cy", "r"})}/>')
            pts += [(cx - r, cy - r), (cx + r, cy + r), (cx + r, cy - r), (cx - r, cy + r)]
        elif kind == "line":
            p1 = m.pt(float(a["x1"]), float(a["y1"]))
            p2 = m.pt(float(a["x2"]), float(a["y2"]))
            lines.append(f'<line x1="{num(p1[0])}" y1="{num(p1[1])}" x2="{num(p2[0])}" y2="{num(p2[1])}" '
                         f'{spear_style(a, {"x1", "y1", "x2", "y2"})}/>')
            pts += [p1, p2]
        elif kind == "path":  # absolute commands with x,y pairs only
            ps = []

            def move(g):
                p = m.pt(float(g.group(1)), float(g.group(2)))
                ps.append(p)
                return num(p[0]) + "," + num(p[1])
            d = re.sub(r'(-?[\d.]+),(-?[\d.]+)', move, a["d"])
            lines.append(f'<path d="{d}" {spear_style(a, {"d"})}/>')
            pts += ps
    return lines, pts


def weapon_icon(spear_svg):
    m = SpearMap("feathers" in spear_svg)
    shapes, pts = spear_shapes(spear_svg, m)
    # Fit the turned spear into the square with a margin, centred.
    turned = [((x + y) / math.sqrt(2), (y - x) / math.sqrt(2)) for x, y in pts]
    x0, x1 = min(p[0] for p in turned) - 3, max(p[0] for p in turned) + 3
    y0, y1 = min(p[1] for p in turned) - 3, max(p[1] for p in turned) + 3
    s = min(0.92, 108 / (x1 - x0), 108 / (y1 - y0))
    tx, ty = 64 - s * (x0 + x1) / 2, 64 - s * (y0 + y1) / 2
    comment = re.search(r'<!--(.*?)-->', spear_svg)
    out = ['<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128" width="128" height="128">']
    if comment:
        out.append(f"  <!--{comment.group(1)}-->")
    out.append(f'  <g transform="translate({num(tx)} {num(ty)}) rotate(-45) scale({s:.3f})">')
    out += ["    " + l for l in shapes]
    out += ["  </g>", "</svg>"]
    return "\n".join(out) + "\n"


# ---- helmets and shields: the worn piece fitted to a 128 square ----

# What each worn helmet covers of its 160 x 130 frame, so that its icon centres on the piece.
HELMET_BOX = {1: (16, 34, 158, 114), 2: (4, 34, 160, 118), 3: (0, 10, 150, 128), 4: (12, 6, 148, 88),
              5: (14, 2, 150, 120), 6: (16, 34, 156, 108), 7: (2, 2, 154, 114), 8: (8, 4, 154, 114),
              9: (14, 0, 150, 120), 10: (0, 4, 142, 114), 11: (16, 2, 142, 114), 12: (8, 0, 152, 114)}


def fitted_icon(worn_svg, box=None):
    w, h = map(float, re.search(r'viewBox="0 0 ([\d.]+) ([\d.]+)"', worn_svg).groups())
    x0, y0, x1, y1 = box or (0, 0, w, h)
    s = min(118 / (x1 - x0), 118 / (y1 - y0), 1.0)
    tx, ty = 64 - s * (x0 + x1) / 2, 64 - s * (y0 + y1) / 2

    def bolder(g):  # outlines a little bolder, as the piece is drawn smaller
        tag = g.group(0)
        if f'stroke="{INK}"' in tag:
            tag = re.sub(r'stroke-width="([\d.]+)"', lambda n: f'stroke-width="{float(n.group(1)) * 1.35:.3g}"', tag)
        return tag
    inner = re.search(r'<svg[^>]*>\n(.*)</svg>', re.sub(r'<[^>]+>', bolder, worn_svg), re.S).group(1)
    comment = ""
    c = re.match(r'\s*(<!--.*?-->)\n', inner)
    if c:
        comment, inner = "  " + c.group(1) + "\n", inner[c.end():]
    inner = "".join("  " + l + "\n" for l in inner.rstrip("\n").split("\n"))
    f = lambda v: f"{v:.4g}"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128" width="128" height="128">\n{comment}'
            f'  <g transform="translate({f(tx)} {f(ty)}) scale({f(s)})">\n{inner}  </g>\n</svg>\n')


# ---- the not-owned and locked looks ----

PADLOCK = '''  <!-- the padlock of a locked item -->
  <path d="M86 94 V84 Q86 70 99 70 Q112 70 112 84 V94" fill="none" stroke="#2b2240" stroke-width="12" stroke-linecap="round"/>
  <path d="M86 94 V84 Q86 70 99 70 Q112 70 112 84 V94" fill="none" stroke="#c9c6d6" stroke-width="4.5" stroke-linecap="round"/>
  <rect x="76" y="90" width="46" height="34" rx="8" fill="#ffcc33" stroke="#2b2240" stroke-width="5"/>
  <path d="M79 110 H119 V114 Q119 121 112 121 H86 Q79 121 79 114 Z" fill="#e0a21b"/>
  <circle cx="99" cy="103" r="5" fill="#2b2240"/>
  <rect x="97" y="103" width="4" height="11" rx="1.5" fill="#2b2240"/>
'''


def rgb(h):
    return tuple(int(h[i:i + 2], 16) / 255 for i in (1, 3, 5))


def hexc(c):
    return "#" + "".join(f"{max(0, min(255, round(v * 255))):02x}" for v in c)


def grey(h):
    """Locked: every colour on one cool grey ramp by its lightness; ink stays ink."""
    if h.lower() == INK:
        return INK
    c = rgb(h)
    t = (0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]) ** 0.8
    lo, hi = rgb("#6b6780"), rgb("#d9d6e3")
    return hexc(tuple(a + (b - a) * t for a, b in zip(lo, hi)))


def dull(h):
    """Not owned: the colours kept but faded and darker, so the item still reads as itself."""
    if h.lower() == INK:
        return INK
    hh, ll, ss = colorsys.rgb_to_hls(*rgb(h))
    return hexc(colorsys.hls_to_rgb(hh, ll * 0.82, ss * 0.45))


def recolour(svg, f):
    return re.sub(r'#[0-9a-fA-F]{6}\b', lambda m: f(m.group(0)), svg)


def locked(svg):
    return recolour(svg, grey).replace("</svg>", PADLOCK + "</svg>")


# ---- the sheets ----

def sprite(name, pos, size, color=None, order=1, layer="Default"):
    c = {"type": "SpriteRenderer", "Sprite": name, "Size": [size, size], "SortingLayer": layer, "OrderInLayer": order}
    if color:
        c["Color"] = color
    return {"name": name, "position": pos, "components": [c]}


def label(text, pos):
    return {"name": "Label " + text, "position": pos, "components": [
        {"type": "TextMesh", "Text": text, "Size": 26, "Bold": True, "Color": "#ffffff", "SortingLayer": "Foreground"}]}


def scene(name, background, kids):
    return {"name": name, "children": [
        {"name": "Camera", "components": [{"type": "Camera", "Main": True, "HalfHeight": 540, "BackgroundColor": background}]},
        {"name": "Sheet", "children": kids}]}


def icon_sheet(weapons, helmets, shields):
    """Every icon at 96 units (64 px in a 1280 x 720 shot) on the square the screens put behind it."""
    rare = {int(r[0]): int(r[5]) for r in weapons}
    kids, y = [], 455
    for word, count, variants in (("Weapon", len(weapons), "_1 _3"), ("Helmet", len(helmets), "_1 _2 _3"),
                                  ("Shield", len(shields), "_1 _2")):
        for v in variants.split():
            kids.append(label(word + v, [-840, y]))
            for i in range(1, count + 1):
                back = LOCKED_BACK if v != "_1" else (RARITY[rare[i]] if word == "Weapon" else "#ffffff")
                x = -700 + 118 * (i - 1)
                kids.append(sprite("UI_EquipTile", [x, y], 104, back, 0))
                kids[-1]["name"] = f"Back {word}{i}{v}"
                kids.append(sprite(f"{word}{i}{v}", [x, y], 96))
            y -= 113
    return scene("EquipmentSheet", "#3b2c66", kids)


SKIN = "#f2c9a0"


def part(sprite_name, layer="Role", order=0, color=None, pivot=None):
    c = {"type": "SpriteRenderer", "Sprite": sprite_name, "SortingLayer": layer, "OrderInLayer": order}
    if color:
        c["Color"] = color
    if pivot:
        c["Pivot"] = pivot
    return c


def bust(name, pos, cloth, helmet=None, shield=None, big_hoop=False, mirrored=False):
    """The upper body of a combatant, laid out as the role templates lay it out."""
    head = [{"name": "FaceNormal", "components": [part("Role_FaceNormal", order=52)]}]
    if helmet:
        head.append({"name": "HelmetPos", "position": [0, 30], "children": [
            {"name": helmet, "components": [part(helmet, order=54)]}]})
    arm = [{"name": "Hand", "position": [90, 0], "components": [part("Role_Hand", order=9, color=SKIN)]}]
    if shield:
        arm.append({"name": "ShieldPos", "position": [70, 0], "children": [
            {"name": shield, "components": [part(shield, layer="Weapon", order=75)]}]})
    body = {"name": "Body", "components": [part("Role_Torso", order=30, color=cloth)], "children": [
        {"name": "Head", "position": [8, 122], "components": [part("Role_Head", order=50, color=SKIN)], "children": head},
        {"name": "Upper", "position": [0, 42], "children": [
            {"name": "ArmBack", "position": [-8, 4], "rotation": [0, 0, -25],
             "components": [part("Role_Arm", order=8, color=cloth, pivot=[0.05, 0.5])], "children": arm},
            {"name": "ArmFront", "rotation": [0, 0, -60],
             "components": [part("Role_Arm", order=70, color=cloth, pivot=[0.05, 0.5])]}]}]}
    kids = [body]
    if big_hoop:
        kids.append({"name": "WornHoopBig", "position": [0, 40], "components": [part("WornHoopBig", layer="Effect")]})
    b = {"name": name, "position": pos, "scale": [0.72, 0.72, 1], "children": kids}
    if mirrored:
        b["rotation"] = [0, 180, 0]
    return b


def worn_sheet(helmets, shields):
    """Every helmet on a player's head, every shield on a player's arm, the opened hoop, two enemies."""
    kids = [bust(f"Helmet{i}", [-880 + 160 * (i - 1), 250], "#3d8fe0", helmet=f"WornHelmet{i}")
            for i in range(1, len(helmets) + 1)]
    kids += [bust(f"Shield{i}", [-880 + 160 * (i - 1), -200], "#58c24a", shield=f"WornShield{i}")
             for i in range(1, len(shields) + 1)]
    kids.append(bust("HoopOpen", [420, -200], "#58c24a", big_hoop=True))
    kids.append(bust("EnemyA", [640, -200], "#e5484d", helmet="WornHelmet7", shield="WornShield3", mirrored=True))
    kids.append(bust("EnemyB", [820, -200], "#7d7991", helmet="WornHelmet2", shield="WornShield1", mirrored=True))
    return scene("WornSheet", "#8cc4e8", kids)


def tidy_json(obj):
    """In the layout format_data.py keeps the data in."""
    sys.path.insert(0, os.path.join(ROOT, "scripts"))
    import format_data
    return format_data.tidy(json.dumps(obj, ensure_ascii=False))


def outputs():
    weapons, helmets, shields = rows("weapon"), rows("helmet"), rows("shield")
    files = {}

    def read(path):
        with open(path, encoding="utf-8") as f:
            return f.read()
    for i in range(1, len(weapons) + 1):
        icon = weapon_icon(read(os.path.join(SPEARS, f"SpearPlayer{i}.svg")))
        files[os.path.join(EQUIP, f"Weapon{i}_1.svg")] = icon
        files[os.path.join(EQUIP, f"Weapon{i}_3.svg")] = locked(icon)
    for i in range(1, len(helmets) + 1):
        icon = fitted_icon(read(os.path.join(EQUIP, f"WornHelmet{i}.svg")), HELMET_BOX.get(i))
        files[os.path.join(EQUIP, f"Helmet{i}_1.svg")] = icon
        files[os.path.join(EQUIP, f"Helmet{i}_2.svg")] = recolour(icon, dull)
        files[os.path.join(EQUIP, f"Helmet{i}_3.svg")] = locked(icon)
    for i in range(1, len(shields) + 1):
        icon = fitted_icon(read(os.path.join(EQUIP, f"WornShield{i}.svg")))
        files[os.path.join(EQUIP, f"Shield{i}_1.svg")] = icon
        files[os.path.join(EQUIP, f"Shield{i}_2.svg")] = recolour(icon, dull)
    files[os.path.join(SCENES, "EquipmentSheet.json")] = tidy_json(icon_sheet(weapons, helmets, shields))
    files[os.path.join(SCENES, "WornSheet.json")] = tidy_json(worn_sheet(helmets, shields))
    return files


def main(argv):
    check = "--check" in argv
    stale = []
    for path, text in outputs().items():
        try:
            with open(path, encoding="utf-8") as f:
                same = f.read() == text
        except FileNotFoundError:
            same = False
        if same:
            continue
        stale.append(os.path.relpath(path, ROOT))
        if not check:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    for path in stale:
        print(("equipment_art: not what the art makes: " if check else "equipment_art: wrote ") + path)
    return 1 if check and stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
