"""Music for synth.py: turns a short score line into sox tracks (pads, bass, melody, bells, brushes).

  compose <bpm> <seed> <key> <chords of section 1> | <chords of section 2> | ...

One chord a bar of four beats ("C", "Am", "F#m", "Bb"). The sections take turns in character: the
first is pads and bass only, the next ones add a melody, then bells and a soft brush rhythm, and the
melody comes back varied. Every note is decided by the seed, so a build always writes the same music.
A track is one sox call whose effect chains, separated by ":", play one after another.
"""
import random

NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
PENTATONIC = (0, 2, 4, 7, 9)
# Melody rhythms per bar, in beats; the later ones are busier.
RHYTHMS = [(4,), (2, 2), (3, 1), (2, 1, 1), (1, 1, 2), (1.5, 0.5, 2), (1, 1, 1, 1), (1.5, 0.5, 1, 1),
           (0.5, 0.5, 1, 2), (1, 0.5, 0.5, 1, 1)]


def chord_notes(name):
    root = NOTE[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        root, rest = root + 1, rest[1:]
    elif rest.startswith("b"):
        root, rest = root - 1, rest[1:]
    third = 3 if rest.startswith("m") else 4
    return root % 12, [(root + i) % 12 for i in (0, third, 7)]


def note(midi):
    return f"%{midi - 69}"


def rest(d):
    return ["synth", f"{d:.4f}", "sine", "100", "vol", "0"]


def near(pcs, around, lo, hi):
    """The pitch of one of the pitch classes closest to `around` within lo..hi."""
    best = None
    for m in range(lo, hi + 1):
        if m % 12 in pcs and (best is None or abs(m - around) < abs(best - around)):
            best = m
    return best


def compose(bpm, seed, key, sections):
    beat = 60.0 / bpm
    bar = 4 * beat
    rng = random.Random(seed)
    tonic = NOTE[key[0]] + (1 if key[1:2] == "#" else -1 if key[1:2] == "b" else 0)
    scale = [(tonic + p) % 12 for p in PENTATONIC]
    pad, bass, melody, bells, brush = [], [], [], [], []

    def chain(track, *parts):
        if track:
            track.append(":")
        track.extend(str(p) for p in parts)

    pitch = 72 + tonic % 12
    for s, chords in enumerate(sections):
        role = 0 if s == 0 else 1 + (s - 1) % 3  # 0 pads, 1 melody, 2 melody + bells + brush, 3 varied
        motif = []
        for b, name in enumerate(chords):
            root, pcs = chord_notes(name)
            lows = sorted(near([p], 55 + (p - root) % 12, 52, 67) for p in pcs)
            chain(pad, "synth", f"{bar:.4f}", *sum((["triangle", note(m)] for m in lows), []), "remix", "-",
                  "fade", "q", f"{bar * 0.25:.3f}", f"{bar:.4f}", f"{bar * 0.3:.3f}", "tremolo", "0.2", "10",
                  "vol", "0.22" if role == 0 else "0.17")
            r = near([root], 40, 36, 47)
            for half in range(2):
                n = r if half == 0 else near([pcs[2]], r + 7, 36, 55)
                chain(bass, "synth", f"{bar / 2:.4f}", "sine", note(n), "sine", note(n + 12), "remix", "-",
                      "fade", "q", "0.01", f"{bar / 2:.4f}", f"{bar * 0.3:.3f}", "vol", "0.32")
            if role == 0:
                chain(melody, *rest(bar))
            else:
                # Two-bar motifs, repeated a bar pair later on the new chords: a phrase, not a walk.
                if b % 4 < 2 or len(motif) < 2:
                    choices = RHYTHMS[:6] if role == 1 else RHYTHMS[3:]
                    rhythm = rng.choice(choices)
                    if b % 4 < 2:
                        motif.append(rhythm)
                else:
                    rhythm = motif[b % 2]
                t = 0.0
                for i, d in enumerate(rhythm):
                    strong = t in (0.0, 2.0)
                    if strong:
                        pitch = near(pcs, pitch + rng.choice((-2, 0, 2)), 67, 86)
                    else:
                        pitch = near(scale, pitch + rng.choice((-3, -2, 2, 3)), 67, 86)
                    if i == len(rhythm) - 1 and b % 4 == 3 and rng.random() < 0.5:
                        chain(melody, *rest(d * beat))  # a breath at the end of a phrase
                    else:
                        up = 12 if role == 3 and b % 2 else 0
                        chain(melody, "synth", f"{d * beat:.4f}", "pluck", note(pitch + up), "triangle",
                              note(pitch + up), "remix", "-", "fade", "q", "0.004", f"{d * beat:.4f}",
                              f"{d * beat * 0.8:.3f}", "vol", "0.45")
                    t += d
            if role >= 2:
                arp = [near([p], 76, 72, 88) for p in pcs] + [near([pcs[1]], 84, 79, 91)]
                for i in range(8):
                    chain(bells, "synth", f"{beat / 2:.4f}", "sine", note(arp[(i + b) % 4]), "fade", "l", "0.002",
                          f"{beat / 2:.4f}", f"{beat / 2 * 0.95:.4f}", "vol", "0.10")
                for i in range(4):
                    hit = 0.08
                    chain(brush, "synth", f"{hit}", "pinknoise", "highpass", "3500", "fade", "q", "0.002",
                          f"{hit}", f"{hit * 0.8:.3f}", "vol", "0.09" if i % 2 else "0.05")
                    chain(brush, *rest(beat - hit))
            else:
                chain(bells, *rest(bar))
                chain(brush, *rest(bar))
    return [t for t in (pad, bass, melody, bells, brush) if t]


def length(bpm, sections):
    return sum(len(c) for c in sections) * 4 * 60.0 / bpm
