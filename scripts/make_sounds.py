#!/usr/bin/env python3
"""Writes the game's sound effects to content/Sounds as short mono WAV files.

They are made here from tones and noise so that anyone can change and rebuild them:
    python3 scripts/make_sounds.py
"""
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Sounds")


def envelope(i, n, attack=0.01, curve=3.0):
    t = i / n
    a = min(1.0, i / max(1, attack * RATE))
    return a * (1 - t) ** curve


def tone(seconds, f0, f1=None, wave_kind="sine", noise=0.0, curve=3.0, volume=0.8, seed=1):
    rng = random.Random(seed)
    n = int(seconds * RATE)
    f1 = f0 if f1 is None else f1
    phase, out = 0.0, []
    for i in range(n):
        f = f0 + (f1 - f0) * i / n
        phase += 2 * math.pi * f / RATE
        if wave_kind == "square":
            s = 1.0 if math.sin(phase) >= 0 else -1.0
        elif wave_kind == "saw":
            s = 2 * ((phase / (2 * math.pi)) % 1.0) - 1
        else:
            s = math.sin(phase)
        s = s * (1 - noise) + rng.uniform(-1, 1) * noise
        out.append(s * envelope(i, n, curve=curve) * volume)
    return out


def notes(freqs, each, **kw):
    out = []
    for k, f in enumerate(freqs):
        out += tone(each, f, seed=k, **kw)
    return out


def write(name, samples):
    path = os.path.join(OUT, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32000)) for s in samples))


def main():
    os.makedirs(OUT, exist_ok=True)
    # By the game's sound numbers.
    write("player_death", tone(0.7, 440, 90, "saw", noise=0.1, curve=1.5))         # 0
    write("enemy_death", tone(0.25, 220, 60, "square", noise=0.3, volume=0.6))     # 1
    write("pickup", notes([880, 1320], 0.07, wave_kind="square", volume=0.4))      # 3
    write("chest", notes([660, 990, 1320], 0.09, volume=0.6))                      # 5
    write("door", tone(0.45, 90, 70, "saw", noise=0.5, curve=1.0, volume=0.5))     # 7
    write("melee", tone(0.15, 1200, 300, noise=0.8, curve=2.0, volume=0.6))        # 8
    write("hit", tone(0.06, 300, 120, "square", noise=0.6, volume=0.5))            # 9
    write("reward", notes([523, 659, 784, 1047], 0.1, volume=0.6))                 # 10
    write("boss_area", tone(1.0, 110, 82, "saw", noise=0.05, curve=0.8, volume=0.6))  # 11
    write("upgrade", notes([440, 554, 659, 880], 0.07, wave_kind="square", volume=0.4))  # 12
    write("explosion", tone(0.6, 80, 30, noise=0.9, curve=2.0))                    # 13
    write("enemy_hit", tone(0.05, 700, 350, "square", noise=0.4, volume=0.35))     # 14
    write("level_clear", notes([523, 659, 784, 1047, 1319], 0.09, wave_kind="square", volume=0.45)
          + tone(0.4, 1568, 1568, curve=2.0, volume=0.4))                           # 15
    write("dash", tone(0.18, 300, 1400, noise=0.7, curve=1.5, volume=0.45))        # 16
    # The guns' shots.
    write("shot_pistol", tone(0.08, 900, 200, "square", noise=0.5, volume=0.45))
    write("shot_rifle", tone(0.07, 1200, 300, "saw", noise=0.6, volume=0.45))
    write("shot_heavy", tone(0.16, 400, 60, "square", noise=0.7, volume=0.55))
    write("shot_laser", tone(0.12, 2000, 500, "sine", noise=0.05, volume=0.4))
    write("shot_poison", tone(0.14, 300, 500, "sine", noise=0.3, volume=0.45))


if __name__ == "__main__":
    main()
