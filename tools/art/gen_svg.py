#!/usr/bin/env python3
"""Writes the repetitive SVGs: the five coloured skins and the layered backgrounds.

  gen_svg.py skins <skins folder> <out folder>
      every template <Item>.svg in the folder, with $light $base $dark $tint taken from each palette of
      skins.json, becomes <out>/theme_<n>/<Item>.svg (n = 1 for the first palette).
  gen_svg.py backgrounds <backgrounds.json> <theme list> <out folder>
      <out>/bg/<ThemeId>.svg for every theme of the list and <out>/home/home_lexivane.svg, each drawn
      from its list of layers in backgrounds.json (576 x 1024).

Files are only rewritten when their text changes, so an edit re-renders only the pictures it touches.
Randomness uses a fixed seed per layer: the output is the same on every build.
"""
import json
import math
import os
import random
import string
import sys

W, H = 576, 1024


def write_if_changed(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def n(v):
    """Short number text: SVGs stay small and diff well."""
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


# ---------------------------------------------------------------- skins

def make_skins(folder, out):
    with open(os.path.join(folder, "skins.json"), encoding="utf-8") as f:
        skins = json.load(f)["Skins"]
    templates = sorted(t for t in os.listdir(folder) if t.endswith(".svg"))
    for i, skin in enumerate(skins, start=1):
        values = {k.lower(): v for k, v in skin.items()}
        for t in templates:
            with open(os.path.join(folder, t), encoding="utf-8") as f:
                text = string.Template(f.read()).substitute(values)
            write_if_changed(os.path.join(out, f"theme_{i}", t), text)


# ---------------------------------------------------------------- backgrounds

class Svg:
    def __init__(self):
        self.defs = []
        self.body = []
        self.ids = 0

    def uid(self, prefix):
        self.ids += 1
        return f"{prefix}{self.ids}"

    def vgrad(self, stops, x2=0, y2=1):
        gid = self.uid("g")
        s = "".join(f'<stop offset="{o}" stop-color="{c}"{op(a)}/>' for o, c, a in norm_stops(stops))
        self.defs.append(f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">{s}</linearGradient>')
        return f"url(#{gid})"

    def rgrad(self, stops):
        gid = self.uid("r")
        s = "".join(f'<stop offset="{o}" stop-color="{c}"{op(a)}/>' for o, c, a in norm_stops(stops))
        self.defs.append(f'<radialGradient id="{gid}">{s}</radialGradient>')
        return f"url(#{gid})"

    def text(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
                f'<defs>{"".join(self.defs)}</defs>\n' + "\n".join(self.body) + "\n</svg>\n")


def op(a):
    return "" if a is None or a == 1 else f' stop-opacity="{a}"'


def norm_stops(stops):
    return [(s[0], s[1], s[2] if len(s) > 2 else None) for s in stops]


def smooth_path(points):
    """Catmull-Rom through the points as cubic Beziers: soft, organic edges."""
    d = f"M{n(points[0][0])},{n(points[0][1])}"
    for i in range(len(points) - 1):
        p0 = points[max(i - 1, 0)]
        p1, p2 = points[i], points[i + 1]
        p3 = points[min(i + 2, len(points) - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f"C{n(c1[0])},{n(c1[1])} {n(c2[0])},{n(c2[1])} {n(p2[0])},{n(p2[1])}"
    return d


def ridge(y, amp, period, phase, steps=12, wobble=0.0, seed=0):
    rnd = random.Random(seed)
    pts = []
    for i in range(steps + 1):
        x = -40 + (W + 80) * i / steps
        dy = amp * math.sin(phase + 2 * math.pi * x / period)
        dy += wobble * amp * (rnd.random() - 0.5)
        pts.append((x, y + dy))
    return pts


def layer_sky(svg, L):
    svg.body.append(f'<rect width="{W}" height="{H}" fill="{svg.vgrad(L["stops"])}"/>')


def layer_glow(svg, L):
    fill = svg.rgrad([[0, L["color"], L.get("opacity", 0.6)], [1, L["color"], 0]])
    svg.body.append(f'<circle cx="{L["cx"]}" cy="{L["cy"]}" r="{L["r"]}" fill="{fill}"/>')


def layer_sun(svg, L):
    cx, cy, r = L["cx"], L["cy"], L["r"]
    for k, a in ((2.2, 0.12), (1.6, 0.18), (1.25, 0.3)):
        svg.body.append(f'<circle cx="{cx}" cy="{cy}" r="{n(r * k)}" fill="{L["halo"]}" opacity="{a}"/>')
    fill = svg.vgrad([[0, L["light"]], [1, L["color"]]])
    svg.body.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"/>')


def layer_moon(svg, L):
    cx, cy, r = L["cx"], L["cy"], L["r"]
    mid = svg.uid("m")
    # A crescent is the disc minus a shifted disc; a mask keeps the sky gradient showing through.
    svg.defs.append(f'<mask id="{mid}"><rect width="{W}" height="{H}" fill="#FFFFFF"/>'
                    f'<circle cx="{n(cx - r * 0.45)}" cy="{n(cy - r * 0.2)}" r="{n(r * 0.85)}" fill="#000000"/></mask>')
    svg.body.append(f'<circle cx="{cx}" cy="{cy}" r="{n(r * 1.7)}" fill="{L["color"]}" opacity="0.10"/>')
    svg.body.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{L["color"]}" mask="url(#{mid})"/>')


def ground_path(pts):
    return smooth_path(pts) + f"L{W + 40},{H + 10}L-40,{H + 10}Z"


def layer_hills(svg, L):
    pts = ridge(L["y"], L["amp"], L.get("period", 700), L.get("phase", 0), L.get("steps", 12),
                L.get("wobble", 0.0), L.get("seed", 0))
    # A soft, darker rim just above the ridge reads as depth against the layer behind.
    shadow = [(x, y - 6) for x, y in pts]
    svg.body.append(f'<path d="{ground_path(shadow)}" fill="{L.get("rim", "#000000")}" opacity="0.10"/>')
    fill = svg.vgrad([[0, L["top"]], [1, L["bottom"]]])
    svg.body.append(f'<path d="{ground_path(pts)}" fill="{fill}"/>')


def layer_waves(svg, L):
    pts = ridge(L["y"], L["amp"], L.get("period", 160), L.get("phase", 0), L.get("steps", 28))
    fill = svg.vgrad([[0, L["top"]], [1, L["bottom"]]])
    svg.body.append(f'<path d="{ground_path(pts)}" fill="{fill}"/>')
    svg.body.append(f'<path d="{smooth_path(pts)}" fill="none" stroke="#FFFFFF" stroke-width="4" '
                    f'stroke-linecap="round" opacity="{L.get("foam", 0.45)}"/>')


def cloud_shape(x, y, s):
    parts = [(-38, 6, 26), (-12, -12, 34), (22, -4, 30), (44, 10, 20)]
    body = "".join(f'<circle cx="{n(x + dx * s)}" cy="{n(y + dy * s)}" r="{n(r * s)}"/>' for dx, dy, r in parts)
    body += (f'<rect x="{n(x - 60 * s)}" y="{n(y + 2 * s)}" width="{n(120 * s)}" height="{n(28 * s)}" '
             f'rx="{n(14 * s)}"/>')
    return body


def layer_clouds(svg, L):
    for x, y, s in L["items"]:
        svg.body.append(f'<g fill="{L.get("shadow", "#7FA7D9")}" opacity="0.22">{cloud_shape(x, y + 8 * s, s)}</g>')
        svg.body.append(f'<g fill="{L.get("color", "#FFFFFF")}" opacity="{L.get("opacity", 0.95)}">'
                        f'{cloud_shape(x, y, s)}</g>')


def sparkle(x, y, r):
    return (f"M{n(x)},{n(y - r)}Q{n(x)},{n(y)} {n(x + r)},{n(y)}Q{n(x)},{n(y)} {n(x)},{n(y + r)}"
            f"Q{n(x)},{n(y)} {n(x - r)},{n(y)}Q{n(x)},{n(y)} {n(x)},{n(y - r)}Z")


def scatter(L):
    rnd = random.Random(L.get("seed", 1))
    x0, y0, x1, y1 = L.get("area", [0, 0, W, H])
    lo, hi = L.get("size", [2, 5])
    for _ in range(L["count"]):
        yield (x0 + (x1 - x0) * rnd.random(), y0 + (y1 - y0) * rnd.random(), lo + (hi - lo) * rnd.random(),
               rnd.random())


def layer_stars(svg, L):
    color, share = L.get("color", "#FFFFFF"), L.get("sparkle", 0.25)
    for x, y, r, t in scatter(L):
        a = n(0.45 + 0.5 * ((t * 7.3) % 1))
        if t < share:
            svg.body.append(f'<path d="{sparkle(x, y, r * 2.6)}" fill="{color}" opacity="{a}"/>')
        else:
            svg.body.append(f'<circle cx="{n(x)}" cy="{n(y)}" r="{n(r * 0.6)}" fill="{color}" opacity="{a}"/>')


def layer_bubbles(svg, L):
    color = L.get("color", "#FFFFFF")
    for x, y, r, t in scatter(L):
        svg.body.append(f'<circle cx="{n(x)}" cy="{n(y)}" r="{n(r)}" fill="{color}" fill-opacity="0.12" '
                        f'stroke="{color}" stroke-width="2.5" stroke-opacity="0.55"/>')
        svg.body.append(f'<circle cx="{n(x - r * 0.35)}" cy="{n(y - r * 0.35)}" r="{n(r * 0.22)}" '
                        f'fill="{color}" opacity="0.7"/>')


LEAF = "M0,-1C0.65,-0.55 0.65,0.55 0,1C-0.65,0.55 -0.65,-0.55 0,-1Z"
PETAL = "M0,1C-0.9,0.4 -0.8,-0.8 -0.25,-1Q0,-0.75 0.25,-1C0.8,-0.8 0.9,0.4 0,1Z"


def layer_leaves(svg, L):
    colors = L["colors"]
    shape = PETAL if L.get("shape") == "petal" else LEAF
    for i, (x, y, s, t) in enumerate(scatter(L)):
        c = colors[i % len(colors)]
        rot = n(360 * t)
        rib = "" if L.get("shape") == "petal" else \
            '<path d="M0,-0.8L0,0.8" stroke="#FFFFFF" stroke-opacity="0.45" stroke-width="0.08" fill="none"/>'
        svg.body.append(f'<g transform="translate({n(x)},{n(y)}) rotate({rot}) scale({n(s)})">'
                        f'<path d="{shape}" fill="{c}" opacity="{L.get("opacity", 0.9)}"/>{rib}</g>')


def layer_pines(svg, L):
    rnd = random.Random(L.get("seed", 3))
    lo, hi = L.get("height", [120, 200])
    count = L["count"]
    for i in range(count):
        x = -20 + (W + 40) * (i + 0.5 * rnd.random()) / count
        h = lo + (hi - lo) * rnd.random()
        base = L["y"] + 20 * rnd.random()
        w = h * 0.42
        # The trunk runs on down behind the next ground layer, so no tree floats above its hill.
        trunk = f'<rect x="{n(x - 5)}" y="{n(base - 8)}" width="10" height="140" rx="4" fill="{L["trunk"]}"/>'
        tiers = ""
        for k in range(3):
            ty = base - h * (0.18 + 0.3 * k)
            tw = w * (1 - 0.22 * k)
            tiers += f"M{n(x)},{n(ty - h * 0.42)}L{n(x + tw)},{n(ty)}L{n(x - tw)},{n(ty)}Z"
        svg.body.append(trunk + f'<path d="{tiers}" fill="{L["color"]}" stroke="{L["color"]}" '
                        f'stroke-width="14" stroke-linejoin="round"/>')


def layer_mountains(svg, L):
    base = L["y"]
    for x, h, w in L["peaks"]:
        top = base - h
        body = f"M{n(x - w)},{base + 300}L{n(x)},{n(top)}L{n(x + w)},{base + 300}Z"
        svg.body.append(f'<path d="{body}" fill="{svg.vgrad([[0, L["top"]], [1, L["bottom"]]])}" '
                        f'stroke="{L["top"]}" stroke-width="18" stroke-linejoin="round"/>')
        if L.get("snow"):
            # The cap follows the flanks down a fixed share of the peak's height.
            f = 0.3
            sx, sy = w * f, top + (h + 300) * f
            cap = (f"M{n(x)},{n(top)}L{n(x + sx)},{n(sy)}Q{n(x + sx * 0.5)},{n(sy - 18)} {n(x + sx * 0.2)},{n(sy + 6)}"
                   f"Q{n(x - sx * 0.2)},{n(sy - 20)} {n(x - sx * 0.5)},{n(sy + 4)}L{n(x - sx)},{n(sy)}Z")
            svg.body.append(f'<path d="{cap}" fill="{L["snow"]}" stroke="{L["snow"]}" stroke-width="12" '
                            f'stroke-linejoin="round"/>')


def layer_ribbons(svg, L):
    for r in L["items"]:
        top = ridge(r["y"], r["amp"], r.get("period", 500), r.get("phase", 0), 10)
        bottom = [(x, y + r["thick"]) for x, y in reversed(top)]
        d = smooth_path(top) + "L" + smooth_path(bottom)[1:] + "Z"
        fill = svg.vgrad([[0, r["color"], 0], [0.5, r["color"], r.get("opacity", 0.55)], [1, r["color"], 0]])
        svg.body.append(f'<path d="{d}" fill="{fill}"/>')


def layer_planet(svg, L):
    cx, cy, r = L["cx"], L["cy"], L["r"]
    fill = svg.vgrad([[0, L["light"]], [1, L["color"]]], x2=1)
    ring = L.get("ring")
    back = front = ""
    if ring:
        rx, ry = r * 1.9, r * 0.45
        back = (f'<path d="M{n(cx - rx)},{cy}A{n(rx)},{n(ry)} 0 0 1 {n(cx + rx)},{cy}" fill="none" '
                f'stroke="{ring}" stroke-width="{n(r * 0.16)}" opacity="0.7" transform="rotate(-16 {cx} {cy})"/>')
        front = back.replace("0 0 1", "0 0 0").replace('opacity="0.7"', 'opacity="0.95"')
    svg.body.append(back + f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"/>' +
                    f'<circle cx="{n(cx + r * 0.3)}" cy="{n(cy + r * 0.25)}" r="{n(r * 0.16)}" fill="#000000" '
                    f'opacity="0.08"/>' + front)


def layer_tiles(svg, L):
    for x, y, s, angle, letter, color in L["items"]:
        half = s / 2
        g = f'<g transform="translate({x},{y}) rotate({angle})">'
        g += (f'<rect x="{n(-half)}" y="{n(-half + s * 0.08)}" width="{s}" height="{s}" rx="{n(s * 0.22)}" '
              f'fill="#3A2A6B" opacity="0.18"/>')
        g += f'<rect x="{n(-half)}" y="{n(-half)}" width="{s}" height="{s}" rx="{n(s * 0.22)}" fill="#FFFFFF"/>'
        g += (f'<rect x="{n(-half + s * 0.08)}" y="{n(-half + s * 0.08)}" width="{n(s * 0.84)}" '
              f'height="{n(s * 0.84)}" rx="{n(s * 0.16)}" fill="{color}"/>')
        g += (f'<text x="0" y="{n(s * 0.2)}" font-family="Quicksand" font-weight="bold" font-size="{n(s * 0.56)}" '
              f'text-anchor="middle" fill="#FFFFFF">{letter}</text></g>')
        svg.body.append(g)


def layer_trees(svg, L):
    """Round-crowned broadleaf trees (oak, maple): a trunk with two limbs under a cluster of discs."""
    rnd = random.Random(L.get("seed", 5))
    lo, hi = L.get("height", [150, 220])
    colors = L["colors"]
    spots = L.get("at") or [(-20 + (W + 40) * (i + 0.3 + 0.4 * rnd.random()) / L["count"]) for i in range(L["count"])]
    for i, x in enumerate(spots):
        h = lo + (hi - lo) * rnd.random()
        base = L["y"] + 16 * rnd.random()
        top = base - h
        r = h * 0.34
        c = colors[i % len(colors)]
        tw = max(5.0, h * 0.03)
        g = (f'<path d="M{n(x - tw * 1.4)},{n(base + 140)}L{n(x - tw)},{n(top + r)}L{n(x + tw)},{n(top + r)}'
             f'L{n(x + tw * 1.5)},{n(base + 140)}Z" fill="{L["trunk"]}"/>'
             f'<path d="M{n(x)},{n(top + r * 1.6)}L{n(x - r * 0.6)},{n(top + r * 0.9)}M{n(x)},{n(top + r * 1.3)}'
             f'L{n(x + r * 0.55)},{n(top + r * 0.8)}" stroke="{L["trunk"]}" stroke-width="6" stroke-linecap="round"/>')
        discs = ((0, 0, 1.0), (-0.75, 0.45, 0.72), (0.75, 0.42, 0.75), (-0.35, -0.5, 0.7), (0.4, -0.45, 0.68))
        # A darker copy just below gives the crown its underside.
        for dx, dy, k in discs:
            g += (f'<circle cx="{n(x + dx * r)}" cy="{n(top + r + dy * r + r * 0.12)}" r="{n(r * k)}" fill="#000000" '
                  f'opacity="0.14"/>')
        for dx, dy, k in discs:
            g += f'<circle cx="{n(x + dx * r)}" cy="{n(top + r + dy * r)}" r="{n(r * k)}" fill="{c}"/>'
        g += (f'<circle cx="{n(x - r * 0.35)}" cy="{n(top + r * 0.55)}" r="{n(r * 0.42)}" fill="#FFFFFF" '
              f'opacity="0.16"/>')
        svg.body.append(g)


def flower(x, y, r, color, centre):
    petals = "".join(f'<ellipse cx="{n(x + r * 0.62 * math.cos(a))}" cy="{n(y + r * 0.62 * math.sin(a))}" '
                     f'rx="{n(r * 0.46)}" ry="{n(r * 0.34)}" transform="rotate({n(math.degrees(a))} '
                     f'{n(x + r * 0.62 * math.cos(a))} {n(y + r * 0.62 * math.sin(a))})" fill="{color}"/>'
                     for a in (2 * math.pi * k / 5 - math.pi / 2 for k in range(5)))
    return petals + f'<circle cx="{n(x)}" cy="{n(y)}" r="{n(r * 0.26)}" fill="{centre}"/>'


def layer_branch(svg, L):
    """A flowering branch reaching in from one side, its twigs covered in five-petal blossoms."""
    rnd = random.Random(L.get("seed", 12))
    flip = -1 if L.get("side") == "right" else 1
    x0 = 0 if flip > 0 else W
    y0 = L["y"]
    length = L.get("length", 420)
    pts = [(x0 - flip * 20, y0), (x0 + flip * length * 0.35, y0 + 40), (x0 + flip * length * 0.7, y0 + 10),
           (x0 + flip * length, y0 + 60)]
    svg.body.append(f'<path d="{smooth_path(pts)}" stroke="{L["wood"]}" stroke-width="18" fill="none" '
                    f'stroke-linecap="round"/>')
    twigs = []
    for t in (0.25, 0.45, 0.62, 0.8, 0.95):
        bx = x0 + flip * length * t
        by = y0 + 30 * math.sin(t * 5) + 20
        ex, ey = bx + flip * (40 + 50 * rnd.random()), by + (-1) ** int(t * 10) * (60 + 40 * rnd.random())
        twigs.append((bx, by, ex, ey))
        svg.body.append(f'<path d="M{n(bx)},{n(by)}Q{n((bx + ex) / 2)},{n(by)} {n(ex)},{n(ey)}" '
                        f'stroke="{L["wood"]}" stroke-width="8" fill="none" stroke-linecap="round"/>')
    colors = L["colors"]
    for i in range(L.get("count", 40)):
        bx, by, ex, ey = twigs[i % len(twigs)]
        t = rnd.random()
        cx = bx + (ex - bx) * t + rnd.uniform(-22, 22)
        cy = by + (ey - by) * t + rnd.uniform(-22, 22)
        svg.body.append(flower(cx, cy, rnd.uniform(11, 19), colors[i % len(colors)], L.get("centre", "#FFE36E")))


def layer_flowers(svg, L):
    """Wildflowers on stems in the foreground grass."""
    rnd = random.Random(L.get("seed", 6))
    x0, y0, x1, y1 = L["area"]
    for i in range(L["count"]):
        x = x0 + (x1 - x0) * (i + rnd.random()) / L["count"]
        y = y0 + (y1 - y0) * rnd.random()
        stem = rnd.uniform(26, 60)
        svg.body.append(f'<path d="M{n(x)},{n(y + stem)}Q{n(x + rnd.uniform(-8, 8))},{n(y + stem / 2)} {n(x)},{n(y)}" '
                        f'stroke="{L["stem"]}" stroke-width="3" fill="none"/>' +
                        flower(x, y, rnd.uniform(7, 12), L["colors"][i % len(L["colors"])], L.get("centre", "#FFD23C")))


def layer_cacti(svg, L):
    """Saguaro cacti standing on the sand: a column with upturned arms."""
    for x, base, h in L["items"]:
        w = h * 0.16
        d = f"M{n(x)},{n(base)}L{n(x)},{n(base - h)}"
        arms = (f"M{n(x)},{n(base - h * 0.45)}L{n(x - w * 1.8)},{n(base - h * 0.45)}L{n(x - w * 1.8)},{n(base - h * 0.75)}"
                f"M{n(x)},{n(base - h * 0.58)}L{n(x + w * 1.7)},{n(base - h * 0.58)}L{n(x + w * 1.7)},{n(base - h * 0.86)}")
        svg.body.append(f'<path d="{d}{arms}" stroke="{L["color"]}" stroke-width="{n(w * 2)}" fill="none" '
                        f'stroke-linecap="round" stroke-linejoin="round"/>')


def layer_mesa(svg, L):
    """Flat-topped rock towers on the horizon, lit on one side."""
    base = L["y"]
    for x, w, h in L["items"]:
        top = base - h
        d = (f"M{n(x - w / 2 - h * 0.25)},{base}L{n(x - w / 2)},{n(top + 8)}Q{n(x - w / 2)},{n(top)} "
             f"{n(x - w / 2 + 10)},{n(top)}L{n(x + w / 2 - 10)},{n(top)}Q{n(x + w / 2)},{n(top)} {n(x + w / 2)},"
             f"{n(top + 8)}L{n(x + w / 2 + h * 0.25)},{base}Z")
        svg.body.append(f'<path d="{d}" fill="{svg.vgrad([[0, L["top"]], [1, L["bottom"]]])}"/>'
                        f'<path d="M{n(x + w * 0.1)},{n(top)}L{n(x + w / 2 - 10)},{n(top)}L{n(x + w / 2 + h * 0.25)},'
                        f'{base}L{n(x + w * 0.25)},{base}Z" fill="#000000" opacity="0.12"/>')


def layer_lake(svg, L):
    """Still water from a shore line down, with the moon's light broken into ripples on it."""
    y = L["y"]
    svg.body.append(f'<rect x="0" y="{y}" width="{W}" height="{H - y}" '
                    f'fill="{svg.vgrad([[0, L["top"]], [1, L["bottom"]]])}"/>')
    rnd = random.Random(L.get("seed", 2))
    cx = L["glint"]
    for k in range(14):
        yy = y + 16 + k * (H - y - 30) / 14
        w = (70 - k * 3.5) * (0.7 + 0.6 * rnd.random())
        svg.body.append(f'<rect x="{n(cx - w / 2 + rnd.uniform(-8, 8))}" y="{n(yy)}" width="{n(w)}" height="4" rx="2" '
                        f'fill="{L["light"]}" opacity="{n(0.55 - k * 0.03)}"/>')


def layer_reeds(svg, L):
    """Cattails and reeds in silhouette along the water's edge."""
    rnd = random.Random(L.get("seed", 4))
    for i in range(L["count"]):
        x = rnd.uniform(*L["x"])
        base = L["y"] + rnd.uniform(0, 30)
        h = rnd.uniform(70, 150)
        bend = rnd.uniform(-14, 14)
        svg.body.append(f'<path d="M{n(x)},{n(base)}Q{n(x + bend / 2)},{n(base - h / 2)} {n(x + bend)},{n(base - h)}" '
                        f'stroke="{L["color"]}" stroke-width="4" fill="none" stroke-linecap="round"/>')
        if i % 3 == 0:
            svg.body.append(f'<rect x="{n(x + bend - 5)}" y="{n(base - h + 6)}" width="10" height="28" rx="5" '
                            f'fill="{L["color"]}" transform="rotate({n(bend)} {n(x + bend)} {n(base - h + 20)})"/>')


def layer_rays(svg, L):
    """Soft shafts of light falling through from one corner."""
    x0, y0 = L["from"]
    for angle, width, alpha in L["items"]:
        a = math.radians(angle)
        ex, ey = x0 + math.cos(a) * 1400, y0 + math.sin(a) * 1400
        px, py = -math.sin(a) * width / 2, math.cos(a) * width / 2
        fill = svg.vgrad([[0, L["color"], alpha], [1, L["color"], 0]], x2=1, y2=1)
        svg.body.append(f'<path d="M{n(x0)},{n(y0)}L{n(ex + px)},{n(ey + py)}L{n(ex - px)},{n(ey - py)}Z" fill="{fill}"/>')


LAYERS = {name[len("layer_"):]: fn for name, fn in globals().items() if name.startswith("layer_")}


def make_background(layers):
    svg = Svg()
    for L in layers:
        kind = L.get("type")
        if kind not in LAYERS:
            sys.exit(f"gen_svg.py: unknown layer type {kind!r}")
        LAYERS[kind](svg, L)
    return svg.text()


def make_backgrounds(spec_path, theme_list_path, out):
    with open(spec_path, encoding="utf-8") as f:
        layout = json.load(f)
    with open(theme_list_path, encoding="utf-8") as f:
        themes = json.load(f)["ThemeDataList"]
    jobs = [("home/home_lexivane", "home_lexivane")] + [(f"bg/{t['ThemeId']}", t["ThemeId"]) for t in themes]
    for path, key in jobs:
        if key not in layout:
            sys.exit(f"gen_svg.py: no background described for {key!r} in {spec_path}")
        write_if_changed(os.path.join(out, path + ".svg"), make_background(layout[key]["layers"]))


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "skins":
        make_skins(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 5 and sys.argv[1] == "backgrounds":
        make_backgrounds(sys.argv[2], sys.argv[3], sys.argv[4])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
