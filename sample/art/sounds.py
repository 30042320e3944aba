#!/usr/bin/env python3
"""Writes the sample's sounds: a steady tone of 880 Hz, mono, at half amplitude, one second that loops without a seam,
at 44.1 kHz, so that the client resamples it to its own rate."""

import argparse
import math
import signal
import struct
import wave
from pathlib import Path

RATE = 44100
TONE = 880
AMPLITUDE = 0.5


def tone(frequency, seconds):
    frames = round(RATE * seconds)
    return b"".join(
        struct.pack("<h", round(32767 * AMPLITUDE * math.sin(2 * math.pi * frequency * i / RATE))) for i in range(frames)
    )


def generate(folder):
    folder.mkdir(parents=True, exist_ok=True)
    with wave.open(str(folder / f"Tone{TONE}.wav"), "wb") as file:
        file.setnchannels(1)
        file.setsampwidth(2)
        file.setframerate(RATE)
        file.writeframes(tone(TONE, 1))


if __name__ == "__main__":
    # Ctrl-C ends the generator without a traceback, as it ends the rest of ./run.
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=Path)
    generate(parser.parse_args().folder)
