#!/usr/bin/env python3
"""Writes the tones of the sample's sound banks: each event has a pitch of its own, so that a recording of the client's
output tells which event sounds, and when. Mono, 16 bits, 48 kHz. A looping tone is a whole number of periods long,
so that it loops without a seam; a short one fades in and out over 5 ms, so that it starts and ends without a click.
The yard's own sounds (`SOUNDS`) are made to be heard by a player, yet each keeps a mark of its own in a recording: the
music's two pieces differ in energy, the footfall and the fire's crackle are bright noise, the click and the chat's
ping ring at pitches that nothing else in the yard uses.
"""

import argparse
import io
import math
import random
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


def _note(out, start, frequency, amplitude, decay, partials=((1, 1), (2, 0.3), (3, 0.1))):
    """Adds a plucked note at `start` samples, wrapping round the end so that a looping piece has no seam."""
    length = len(out)
    for i in range(round(RATE * decay * 6)):
        t = i / RATE
        envelope = amplitude * math.exp(-t / decay) * min(1, i / (RATE * FADE))
        value = sum(weight * math.sin(2 * math.pi * frequency * ratio * t) for ratio, weight in partials)
        out[(start + i) % length] += envelope * value


def _drum(out, start, amplitude):
    """A low tom: a sine that falls from 120 Hz to 60 Hz as it dies away."""
    length = len(out)
    phase = 0
    for i in range(round(RATE * 0.4)):
        t = i / RATE
        phase += 2 * math.pi * (60 + 60 * math.exp(-t / 0.05)) / RATE
        out[(start + i) % length] += amplitude * math.exp(-t / 0.09) * min(1, i / (RATE * FADE)) * math.sin(phase)


# The yard's tune, in A minor pentatonic: (beat, MIDI note) over four bars of four beats.
_TUNE = [(0, 57), (1, 60), (2, 64), (3, 62), (4, 60), (5, 57), (6, 55), (7, 57),
         (8, 57), (9, 60), (10, 62), (11, 64), (12, 67), (13, 64), (14, 62), (15, 60)]
_BEAT = 0.5


def _hertz(note):
    return 440 * 2 ** ((note - 69) / 12)


def _piece(lively):
    """The yard's tune as a gentle pluck, or, `lively`, as the ruins' version: louder, an octave's drone below and a
    drum on every beat."""
    out = [0.0] * round(RATE * _BEAT * 16)
    for beat, note in _TUNE:
        _note(out, round(RATE * beat * _BEAT), _hertz(note), 0.22 if lively else 0.12, 0.35)
        if lively:
            _note(out, round(RATE * beat * _BEAT), _hertz(note + 12), 0.06, 0.2)
            _drum(out, round(RATE * beat * _BEAT), 0.35 if beat % 4 == 0 else 0.2)
    if lively:
        for bar in range(4):
            root = _hertz(45 if bar % 2 == 0 else 43)
            _note(out, round(RATE * bar * 4 * _BEAT), root, 0.12, 1.2, ((1, 1), (1.5, 0.5)))
    return out


def _noise_burst(seconds, decay, brightness, seed):
    """Noise through a one-pole low-pass (`brightness` 0 to 1 is its coefficient) under a falling envelope."""
    rng = random.Random(seed)
    out, low = [], 0.0
    for i in range(round(RATE * seconds)):
        low += brightness * (rng.uniform(-1, 1) - low)
        envelope = math.exp(-i / (RATE * decay)) * min(1, i / (RATE * 0.002))
        out.append(low * envelope)
    return out


def _footfall():
    """A boot on the ground: a dull knock under a brief scuff of grit."""
    scuff = _noise_burst(0.18, 0.03, 0.5, 7)
    out = []
    for i, grit in enumerate(scuff):
        t = i / RATE
        knock = math.exp(-t / 0.025) * math.sin(2 * math.pi * (90 + 60 * math.exp(-t / 0.02)) * t)
        out.append(0.6 * grit + 0.5 * knock * min(1, i / (RATE * 0.001)))
    return _fade_out(out)


def _click():
    """A small wooden tock for the HUD's buttons."""
    out = []
    for i in range(round(RATE * 0.08)):
        t = i / RATE
        ring = math.sin(2 * math.pi * 1800 * t) + 0.25 * math.sin(2 * math.pi * 3700 * t)
        out.append(0.5 * math.exp(-t / 0.015) * ring)
    return _fade_out(out)


def _ping():
    """A small bell for a chat line that arrives."""
    out = []
    for i in range(round(RATE * 0.9)):
        t = i / RATE
        bell = math.sin(2 * math.pi * 1568 * t) + 0.35 * math.sin(2 * math.pi * 3920 * t) * math.exp(-t / 0.1)
        out.append(0.4 * math.exp(-t / 0.22) * bell * min(1, i / (RATE * FADE)))
    return _fade_out(out)


def _rumble(noise):
    """The flame's low rumble: `noise` through a one-pole low-pass, filtered as if it had looped for ever. The filter
    runs once round the loop to settle and its second round is kept, so that the rumble has no start: its last sample
    leads into its first as any sample leads into the next, and turning the noise round turns the rumble with it."""
    out, low = [0.0] * len(noise), 0.0
    for _ in range(2):
        for i, value in enumerate(noise):
            low += 0.02 * (value - low)
            out[i] = 2.5 * low
    return out


def _crackle():
    """Two seconds of a fire that loop: a low rumble of flame and the snaps of the wood, which wrap round its end."""
    rng = random.Random(11)
    length = RATE * 2
    out = _rumble([rng.uniform(-1, 1) for _ in range(length)])
    for _ in range(40):
        start = rng.randrange(length)
        snap = _noise_burst(0.03, 0.004, 0.8, rng.randrange(1 << 30))
        strength = rng.uniform(0.2, 0.6)
        for i, value in enumerate(snap):
            out[(start + i) % length] += strength * value
    return out


def _fade_out(out):
    fade = round(RATE * FADE)
    for i in range(min(fade, len(out))):
        out[-1 - i] *= i / fade
    return out


# The yard's sounds by name: a function that gives the samples, in -1 to 1.
SOUNDS = {
    "YardTheme": lambda: _piece(False),
    "RuinTheme": lambda: _piece(True),
    "Footfall": _footfall,
    "HudClick": _click,
    "ChatPing": _ping,
    "Crackle": _crackle,
}


def _pack(values):
    return struct.pack(f"<{len(values)}h", *(round(32767 * max(-1.0, min(1.0, value))) for value in values))


def _write(path, data):
    """Writes the file only where its bytes change, so that the packer takes the others as they were."""
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as file:
        file.setnchannels(1)
        file.setsampwidth(2)
        file.setframerate(RATE)
        file.writeframes(data)
    if path.exists() and path.read_bytes() == buffer.getvalue():
        return
    aside = path.with_name(path.name + ".new")
    aside.write_bytes(buffer.getvalue())
    aside.replace(path)


def generate(folder):
    folder.mkdir(parents=True, exist_ok=True)
    for name, (frequency, seconds, amplitude, looping) in TONES.items():
        path = folder / f"{name}.wav"
        _write(path, samples(frequency, seconds, amplitude, looping))
    for name, make in SOUNDS.items():
        _write(folder / f"{name}.wav", _pack(make()))


if __name__ == "__main__":
    # Ctrl-C ends the generator without a traceback, as it ends the rest of ./run.
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=Path)
    generate(parser.parse_args().folder)
