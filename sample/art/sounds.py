#!/usr/bin/env python3
"""Writes the sample's sounds, mono, at half amplitude and 44.1 kHz, so that the client resamples them to its own rate:
a steady tone of 880 Hz, one second that loops without a seam, and a ping of 4500 Hz, a third of a second that fades
in and out over 5 ms, which a skill plays at a point."""

import argparse
import math
import signal
import struct
import wave
from pathlib import Path

RATE = 44100
TONE = 880
PING, PING_SECONDS, FADE = 4500, 1 / 3, 0.005
AMPLITUDE = 0.5


def tone(frequency, seconds, fade=0):
    frames = round(RATE * seconds)
    ramp = round(RATE * fade)

    def envelope(i):
        return min(1, i / ramp, (frames - 1 - i) / ramp) if ramp else 1
    return b"".join(
        struct.pack("<h", round(32767 * AMPLITUDE * envelope(i) * math.sin(2 * math.pi * frequency * i / RATE)))
        for i in range(frames)
    )


def generate(folder):
    folder.mkdir(parents=True, exist_ok=True)
    with wave.open(str(folder / f"Tone{TONE}.wav"), "wb") as file:
        file.setnchannels(1)
        file.setsampwidth(2)
        file.setframerate(RATE)
        file.writeframes(tone(TONE, 1))
    with wave.open(str(folder / f"Ping{PING}.wav"), "wb") as file:
        file.setnchannels(1)
        file.setsampwidth(2)
        file.setframerate(RATE)
        file.writeframes(tone(PING, PING_SECONDS, FADE))


if __name__ == "__main__":
    # Ctrl-C ends the generator without a traceback, as it ends the rest of ./run.
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=Path)
    generate(parser.parse_args().folder)
