#!/usr/bin/env python3
"""Writes the tones of the sample's sound banks: each event has a pitch of its own, so that a recording of the client's
output tells which event sounds, and when. Mono, 16 bits, 48 kHz. A looping tone is a whole number of periods long,
so that it loops without a seam; a short one fades in and out over 5 ms, so that it starts and ends without a click.
"""

import argparse
import math
import signal
import struct
import wave
from pathlib import Path

RATE = 48000
FADE = 0.005

# Name: (frequency in Hz, seconds, amplitude, looping).
TONES = {
    "LoginTheme": (220, 2, 0.4, True),
    "LoginThemeHot": (277, 2, 0.4, True),
    "TownTheme": (330, 2, 0.4, True),
    "FieldTheme": (495, 2, 0.4, True),
    "Beacon": (440, 1, 0.5, True),
    "Hum": (550, 1, 0.5, True),
    "Chime": (880, 0.5, 0.5, False),
    "Click": (1760, 0.04, 0.8, False),
    "VoiceChinese": (600, 0.6, 0.5, False),
    "VoiceEnglish": (750, 0.6, 0.5, False),
    # The yard's audio components.
    "Step": (1000, 0.15, 0.5, False),
    "StepStone": (1050, 0.15, 0.5, False),
    "StepPC": (1100, 0.15, 0.5, False),
    "Step3DPC": (1150, 0.15, 0.5, False),
    "Tiptoe": (1200, 0.15, 0.5, False),
    "Shout": (1300, 0.15, 0.5, False),
    "Slash": (1400, 0.15, 0.25, False),
    "Drum": (1500, 1, 0.5, True),
    "Gong": (1600, 0.15, 0.5, False),
    "Creak": (1700, 0.15, 0.5, False),
    "UiClick": (1900, 0.12, 0.5, False),
    "ToggleOn": (2000, 0.12, 0.5, False),
    "ToggleOff": (2100, 0.12, 0.5, False),
    "Drag": (2200, 0.12, 0.5, False),
    "Popup": (2300, 0.12, 0.5, False),
    "Close": (2400, 0.12, 0.5, False),
    "Pick": (2500, 0.12, 0.5, False),
    "ScrollDown": (2600, 0.12, 0.5, False),
    "ScrollUp": (2700, 0.12, 0.5, False),
    "MenuOpen": (2800, 0.12, 0.5, False),
    "MenuClose": (2900, 0.12, 0.5, False),
    "Press": (3000, 0.12, 0.5, False),
    "Bird": (3100, 0.1, 0.5, False),
    "Fountain": (3200, 1, 0.5, True),
    "River": (3300, 1, 0.5, True),
    "Fizz": (3400, 1, 0.5, True),
    "Pop": (3500, 0.12, 0.5, False),
    "Thud": (3600, 0.15, 0.5, False),
    "Chant": (3700, 1, 0.5, True),
    "Bell": (3800, 0.15, 0.5, False),
    "Extra": (3900, 0.15, 0.5, False),
    "Hiss": (4200, 1, 0.5, True),
    # The skills' Orvane events: a swing, and the local player's own variant of it.
    "Swing": (4600, 1, 0.5, True),
    "SwingPC": (4800, 1, 0.5, True),
    # The fight's skills, each as another player's and as the local player's own.
    "Shot": (4000, 0.2, 0.5, False),
    "ShotPC": (4100, 0.2, 0.5, False),
    "Quake": (4300, 0.4, 0.5, False),
    "QuakePC": (4400, 0.4, 0.5, False),
    "Dash": (4700, 0.3, 0.5, False),
    "DashPC": (4900, 0.3, 0.5, False),
}


def samples(frequency, seconds, amplitude, looping):
    if looping:
        seconds = round(seconds * frequency) / frequency
    frames = round(RATE * seconds)
    fade = 0 if looping else round(RATE * FADE)
    out = []
    for i in range(frames):
        envelope = 1
        if fade:
            envelope = min(1, i / fade, (frames - 1 - i) / fade)
        out.append(round(32767 * amplitude * envelope * math.sin(2 * math.pi * frequency * i / RATE)))
    return struct.pack(f"<{len(out)}h", *out)


def generate(folder):
    folder.mkdir(parents=True, exist_ok=True)
    for name, (frequency, seconds, amplitude, looping) in TONES.items():
        path = folder / f"{name}.wav"
        data = samples(frequency, seconds, amplitude, looping)
        if path.exists() and path.stat().st_size == 44 + len(data):
            continue
        with wave.open(str(path), "wb") as file:
            file.setnchannels(1)
            file.setsampwidth(2)
            file.setframerate(RATE)
            file.writeframes(data)


if __name__ == "__main__":
    # Ctrl-C ends the generator without a traceback, as it ends the rest of ./run.
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=Path)
    generate(parser.parse_args().folder)
