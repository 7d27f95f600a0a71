#!/usr/bin/env python3
"""Integrated loudness (EBU R 128 / ITU-R BS.1770) of a sound file, measured with sox and plain Python.

  loudness.py [--sox sox] FILE...                      print each file's loudness in LUFS
  loudness.py [--sox sox] --check RECIPES SOUNDS_DIR   check the packaged sounds against their roles

The file is decoded by sox to mono floats at 24 kHz (enough for the K-weighting, and fast in
Python), K-weighted (the standard high shelf and high pass, designed for this rate), cut into 400 ms
blocks overlapping by 75 % and gated (absolute -70 LUFS, relative -10 LU). A sound shorter than one
block is measured as one block over its whole length, so short effects get a figure too.

--check reads the roles from the recipes and fails unless every sound lies within TOLERANCE LU of its
role's target (so the effects of one role are within 2 LU of each other) and the music is quieter than
the quietest effect role by at least MUSIC_GAP LU.
"""
import argparse
import array
import math
import subprocess
import sys

RATE = 24000
# Targets in LUFS: interface ticks sit under the letters, feedback over them, rewards on top; the
# music well below everything the player does.
ROLE_TARGETS = {"ui": -24.0, "letter": -23.0, "feedback": -20.0, "reward": -19.0, "music": -30.0}
TOLERANCE = 1.0
MUSIC_GAP = 5.0


def _biquads():
    """The two K-weighting stages for RATE as (b0, b1, b2, a1, a2), a0 normalised to 1."""
    # High shelf, +4 dB above about 1.7 kHz (the head's effect on what reaches the ear).
    gain, q, fc = 3.99984385397, 0.7071752369554193, 1681.9744509555319
    a = 10 ** (gain / 40)
    w = 2 * math.pi * fc / RATE
    alpha = math.sin(w) / (2 * q)
    cw, sa = math.cos(w), 2 * math.sqrt(a) * alpha
    b0, b1, b2 = a * ((a + 1) + (a - 1) * cw + sa), -2 * a * ((a - 1) + (a + 1) * cw), a * ((a + 1) + (a - 1) * cw - sa)
    a0, a1, a2 = (a + 1) - (a - 1) * cw + sa, 2 * ((a - 1) - (a + 1) * cw), (a + 1) - (a - 1) * cw - sa
    shelf = (b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0)
    # High pass at about 38 Hz.
    q, fc = 0.5003270373253953, 38.13547087613982
    w = 2 * math.pi * fc / RATE
    alpha = math.sin(w) / (2 * q)
    cw = math.cos(w)
    a0 = 1 + alpha
    hp = ((1 + cw) / 2 / a0, -(1 + cw) / a0, (1 + cw) / 2 / a0, -2 * cw / a0, (1 - alpha) / a0)
    return shelf, hp


def _filter(x, coef):
    b0, b1, b2, a1, a2 = coef
    y = array.array("d", bytes(8 * len(x)))
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        o = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, o
        y[i] = o
    return y


def decode(sox, path):
    r = subprocess.run([sox, "-D", "-R", "-V1", path, "-t", "f32", "-r", str(RATE), "-c", "1", "-"],
                       capture_output=True)
    if r.returncode != 0:
        sys.exit(f"loudness.py: sox cannot read {path}")
    samples = array.array("f")
    samples.frombytes(r.stdout[: len(r.stdout) // 4 * 4])
    return samples


def integrated(samples):
    """Gated loudness in LUFS of mono float samples at RATE; -inf for silence."""
    shelf, hp = _biquads()
    k = _filter(_filter(samples, shelf), hp)
    block, step = int(0.4 * RATE), int(0.1 * RATE)
    if len(k) < block:
        power = sum(v * v for v in k) / max(len(k), 1)
        return -0.691 + 10 * math.log10(power) if power > 0 else float("-inf")
    # Mean squares of 100 ms steps; a block is four of them.
    steps = [sum(v * v for v in k[i:i + step]) / step for i in range(0, len(k) - step + 1, step)]
    blocks = [sum(steps[i:i + 4]) / 4 for i in range(len(steps) - 3)]
    loud = lambda p: -0.691 + 10 * math.log10(p) if p > 0 else float("-inf")
    gated = [p for p in blocks if loud(p) > -70]
    if not gated:
        return float("-inf")
    relative = loud(sum(gated) / len(gated)) - 10
    gated = [p for p in gated if loud(p) > relative]
    return loud(sum(gated) / len(gated))


def measure(sox, path):
    return integrated(decode(sox, path))


def check(sox, recipes, folder):
    sys.path.insert(0, __import__("os").path.dirname(__file__))
    import synth
    sounds = synth.parse(recipes)
    by_role, bad = {}, []
    for name, recipe in sorted(sounds.items()):
        role = recipe.get("role")
        if role not in ROLE_TARGETS:
            bad.append(f"{name}: no role")
            continue
        lufs = measure(sox, f"{folder}/{name}.ogg")
        by_role.setdefault(role, []).append((lufs, name))
        if abs(lufs - ROLE_TARGETS[role]) > TOLERANCE:
            bad.append(f"{name}: {lufs:.1f} LUFS, its role {role} wants {ROLE_TARGETS[role]:.1f}")
    for role, items in sorted(by_role.items()):
        lo, hi = min(items), max(items)
        print(f"{role:9} {len(items):2} sounds  {lo[0]:6.1f} ({lo[1]}) .. {hi[0]:6.1f} ({hi[1]}) LUFS")
        if hi[0] - lo[0] > 2 * TOLERANCE:
            bad.append(f"{role}: spread {hi[0] - lo[0]:.1f} LU")
    effects = [l for role, items in by_role.items() if role != "music" for l, _ in items]
    for lufs, name in by_role.get("music", []):
        if effects and lufs > min(effects) - MUSIC_GAP:
            bad.append(f"{name}: {lufs:.1f} LUFS is not {MUSIC_GAP} LU under the quietest effect")
    for b in bad:
        print("loudness.py: " + b, file=sys.stderr)
    print(f"{len(bad)} failed, {sum(len(v) for v in by_role.values())} measured")
    return 1 if bad else 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--sox", default="sox")
    ap.add_argument("--check", nargs=2, metavar=("RECIPES", "SOUNDS_DIR"))
    ap.add_argument("files", nargs="*")
    a = ap.parse_args()
    if a.check:
        sys.exit(check(a.sox, *a.check))
    for f in a.files:
        print(f"{measure(a.sox, f):7.2f} LUFS  {f}")


if __name__ == "__main__":
    main()
