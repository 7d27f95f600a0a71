#!/usr/bin/env python3
"""Synthesises one sound of a recipe file with sox and writes it as Ogg Vorbis.

  synth.py [--sox sox] [--tmp folder] <recipes.txt> <name> <out.ogg>

Recipe format (see assets-src/sounds/recipes.txt):

  sound <name> [role <ui|letter|feedback|reward|music>] [level <dBFS>] [loop <seconds>]
    voice <start seconds> <sox effects, starting with synth ...>
    compose <bpm> <seed> <key> <chords> | <chords> ...      music (compose.py)
    post <sox effects run on the mix>
  end

Every voice is rendered from silence ("sox -n"), delayed to its start and mixed at full volume with the
others; then come the post effects. Effects then pass through one shared small room, so the catalogue
sounds of one place. A sound with a role is set to its role's integrated loudness (loudness.py), so
sounds of one role play equally loud and the music sits under the effects; one without a role has its
peak normalised to the level (default -3 dBFS). A plain sound gets short fades at both ends so it never
starts or stops with a click. A loop is rendered longer
than its length and everything past the loop point (chord and reverb tails) is mixed back onto its
start, so the end flows into the beginning without a seam; it gets no fades.

sox runs with -R (fixed seeds for noise) and -D (no dither), so every build writes the same bytes.
"""
import argparse
import os

import compose as composer
import loudness
import shlex
import shutil
import subprocess
import sys

RATE = "44100"
FLOAT = ["-r", RATE, "-c", "1", "-e", "floating-point", "-b", "32"]


def parse(path):
    sounds, cur = {}, None
    with open(path, encoding="utf-8") as f:
        for no, raw in enumerate(f, start=1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            words = shlex.split(line)
            where = f"{path}:{no}"
            if words[0] == "sound":
                if cur or len(words) < 2:
                    sys.exit(f"{where}: 'sound <name>' expected outside a recipe")
                opts = dict(zip(words[2::2], words[3::2]))
                cur = {"name": words[1], "voices": [], "post": [], "compose": None, "role": opts.get("role"),
                       "level": float(opts.get("level", -3)), "loop": float(opts.get("loop", 0))}
                if cur["role"] is not None and cur["role"] not in loudness.ROLE_TARGETS:
                    sys.exit(f"{where}: unknown role {cur['role']}")
            elif cur is None:
                sys.exit(f"{where}: '{words[0]}' outside a recipe")
            elif words[0] == "voice" and len(words) > 2:
                cur["voices"].append((float(words[1]), words[2:]))
            elif words[0] == "compose" and len(words) > 4:
                sections = [s.split() for s in " ".join(words[4:]).split("|")]
                cur["compose"] = (float(words[1]), int(words[2]), words[3], sections)
                if not cur["loop"]:
                    cur["loop"] = composer.length(cur["compose"][0], sections)
            elif words[0] == "post":
                cur["post"] += words[1:]
            elif words[0] == "end":
                if not cur["voices"] and not cur["compose"]:
                    sys.exit(f"{where}: {cur['name']} has no voice")
                sounds[cur["name"]] = cur
                cur = None
            else:
                sys.exit(f"{where}: unknown line '{words[0]}'")
    if cur:
        sys.exit(f"{path}: recipe {cur['name']} lacks 'end'")
    return sounds


def run(sox, args):
    cmd = [sox, "-D", "-R", "-V1"] + args
    if subprocess.run(cmd).returncode != 0:
        sys.exit("synth.py: failed: " + " ".join(shlex.quote(a) for a in cmd))


def render(sox, recipe, tmp, out):
    shutil.rmtree(tmp, ignore_errors=True)
    os.makedirs(tmp)
    parts = []
    for i, (start, effects) in enumerate(recipe["voices"]):
        part = os.path.join(tmp, f"voice{i}.wav")
        delay = ["pad", str(start)] if start > 0 else []
        run(sox, ["-n"] + FLOAT + [part] + effects + ["channels", "1"] + delay)
        parts.append(part)
    if recipe["compose"]:
        for i, track in enumerate(composer.compose(*recipe["compose"])):
            part = os.path.join(tmp, f"track{i}.wav")
            run(sox, ["-n"] + FLOAT + [part] + track)
            parts.append(part)
    post = list(recipe["post"])
    if recipe["role"] not in (None, "music"):
        # One small room for every effect: a short tail gives each sound body and a common place.
        post += ["pad", "0", "0.3", "reverb", "30", "50", "35", "100", "0", "-5"]
    mix = os.path.join(tmp, "mix.wav")
    if len(parts) == 1:
        run(sox, [parts[0]] + FLOAT + [mix] + post)
    else:
        mixed = os.path.join(tmp, "voices.wav")
        inputs = []
        for p in parts:
            inputs += ["-v", "1", p]
        run(sox, ["-m"] + inputs + FLOAT + [mixed])
        run(sox, [mixed] + FLOAT + [mix] + post)

    length = recipe["loop"]
    if length > 0:
        body, tail, looped = (os.path.join(tmp, n) for n in ("body.wav", "tail.wav", "looped.wav"))
        run(sox, [mix] + FLOAT + [body, "trim", "0", str(length)])
        run(sox, [mix] + FLOAT + [tail, "trim", str(length)])
        run(sox, ["-m", "-v", "1", body, "-v", "1", tail] + FLOAT + [looped])
        # The mixed tail must not make the loop longer than the body.
        run(sox, [looped] + FLOAT + [mix, "trim", "0", str(length)])
        finish = []
    else:
        finish = ["fade", "q", "0.004", "-0", "0.03"]

    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    if recipe["role"]:
        # To the role's loudness, measured on the finished mix; the peak must still stay under -1 dBFS.
        shaped = os.path.join(tmp, "shaped.wav")
        run(sox, [mix] + FLOAT + [shaped] + finish)
        gain = loudness.ROLE_TARGETS[recipe["role"]] - loudness.measure(sox, shaped)
        run(sox, [shaped, "-C", "5", out, "gain", f"{gain:.2f}"])
        peak = peak_db(sox, out)
        if peak > -1:
            sys.exit(f"synth.py: {recipe['name']} peaks at {peak:.1f} dBFS at its role's loudness; "
                     "make it less spiky")
        shutil.rmtree(tmp, ignore_errors=True)
        return
    level = recipe["level"]
    run(sox, [mix, "-C", "5", out] + finish + ["gain", "-n", str(level)])
    # Vorbis rings around sharp attacks, so the decoded peak can sit above the level asked for; encode
    # once more with the difference taken off.
    over = peak_db(sox, out) - level
    if over > 0.5:
        run(sox, [mix, "-C", "5", out] + finish + ["gain", "-n", f"{level - over:.2f}"])
    shutil.rmtree(tmp, ignore_errors=True)


def peak_db(sox, path):
    r = subprocess.run([sox, "-D", "-R", path, "-n", "stats"], capture_output=True, text=True)
    for line in r.stderr.splitlines():
        if line.startswith("Pk lev dB"):
            return float(line.split()[3])
    sys.exit(f"synth.py: could not measure the peak of {path}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--sox", default="sox")
    ap.add_argument("--tmp", default=".")
    ap.add_argument("recipes")
    ap.add_argument("name")
    ap.add_argument("out")
    a = ap.parse_args()
    sounds = parse(a.recipes)
    if a.name not in sounds:
        sys.exit(f"synth.py: no recipe named {a.name} in {a.recipes}")
    render(a.sox, sounds[a.name], os.path.join(a.tmp, a.name), a.out)


if __name__ == "__main__":
    main()
