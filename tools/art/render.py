#!/usr/bin/env python3
"""Renders one SVG to PNG with rsvg-convert and, for stretchable pieces, writes the 9-slice borders.

The borders live in the SVG itself, on the root element: data-slice="left top right bottom" in pixels of
the rendered picture, so a piece and its slicing can never drift apart.
"""
import argparse
import json
import os
import re
import subprocess
import sys


def root_attributes(svg_text):
    m = re.search(r"<svg\b([^>]*)>", svg_text, re.S)
    if not m:
        return {}
    return dict(re.findall(r'([\w:-]+)\s*=\s*"([^"]*)"', m.group(1)))


def slice_borders(svg_path, out_json):
    with open(svg_path, encoding="utf-8") as f:
        attrs = root_attributes(f.read())
    try:
        width, height = int(attrs["width"]), int(attrs["height"])
        left, top, right, bottom = (int(v) for v in attrs["data-slice"].split())
    except (KeyError, ValueError):
        sys.exit(f"render.py: {svg_path} needs integer width, height and data-slice=\"l t r b\"")
    if left + right > width or top + bottom > height or min(left, top, right, bottom) < 0:
        sys.exit(f"render.py: borders of {svg_path} do not fit its {width}x{height} picture")
    data = {"width": width, "height": height,
            "border": {"left": left, "top": top, "right": right, "bottom": bottom}}
    with open(out_json, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=2)
        f.write("\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--rsvg", default="rsvg-convert")
    ap.add_argument("--size", help="WxH of the output picture")
    ap.add_argument("--slice", help="where to write the 9-slice borders (JSON)")
    ap.add_argument("svg")
    ap.add_argument("png")
    a = ap.parse_args()

    os.makedirs(os.path.dirname(os.path.abspath(a.png)), exist_ok=True)
    cmd = [a.rsvg, "--format=png", "-o", a.png]
    if a.size:
        w, h = a.size.split("x")
        cmd += ["-w", w, "-h", h]
    cmd.append(a.svg)
    if subprocess.run(cmd).returncode != 0:
        sys.exit(f"render.py: rsvg-convert failed on {a.svg}")
    if a.slice:
        slice_borders(a.svg, a.slice)


if __name__ == "__main__":
    main()
