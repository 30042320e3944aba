#!/usr/bin/env python3
"""Writes the face editor's built-in pictures and sounds, at their resource paths below the folder given: the maps
that characters reflect in its two lighting environments, "bright" and "dark" (64 by 32, all around: u turns about y,
v goes from straight down to straight up), and the voice of its one facial motion, "guangnian", named to come before
"Audio/AudioMixer" in path order, since the editor pairs the clips of "Audio" with its motions by position."""

import argparse
import math
import signal
import struct
import wave
from pathlib import Path

from artkit import png

RATE = 44100
VOICE_SECONDS = 1.5

# Ground, horizon and sky of each environment.
ENVIRONMENTS = {
    "bright": ("#8a7a62", "#fff4dc", "#9cc8ff"),
    "dark": ("#0c0e16", "#1e2a4a", "#06080e"),
}


def environment(ground, horizon, sky):
    ground, horizon, sky = png.rgb(ground), png.rgb(horizon), png.rgb(sky)

    def shade(u, v):
        height = 2 * v - 1
        far, near = (sky, horizon) if height > 0 else (ground, horizon)
        t = min(1, abs(height) * 2)
        return tuple(a + (b - a) * t for a, b in zip(near, far))
    return png.encode(64, 32, shade)


def voice():
    """A rising and falling hum, like a short phrase spoken: 220 Hz under a slow swell, faded at both ends."""
    frames = round(RATE * VOICE_SECONDS)
    samples = []
    for i in range(frames):
        t = i / RATE
        swell = math.sin(math.pi * t / VOICE_SECONDS) ** 2
        pitch = 220 * (1 + 0.15 * math.sin(2 * math.pi * 2 * t))
        samples.append(struct.pack("<h", round(32767 * 0.4 * swell * math.sin(2 * math.pi * pitch * t))))
    return b"".join(samples)


def generate(folder):
    (folder / "EnvironmentTex").mkdir(parents=True, exist_ok=True)
    for name, colours in ENVIRONMENTS.items():
        (folder / "EnvironmentTex" / f"{name}.png").write_bytes(environment(*colours))
    (folder / "Audio").mkdir(parents=True, exist_ok=True)
    with wave.open(str(folder / "Audio" / "0guangnian.wav"), "wb") as file:
        file.setnchannels(1)
        file.setsampwidth(2)
        file.setframerate(RATE)
        file.writeframes(voice())


if __name__ == "__main__":
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=Path)
    generate(parser.parse_args().folder)
