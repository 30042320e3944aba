"""loops.py ROOT: every sound that the sample's banks loop goes round without a seam. Its last sample leads into its
first in value and slope as the samples about that join lead into each other, and the fire's rumble, which is noise,
has no start at all: turned round, its noise gives the same rumble turned round."""
import json
import pathlib
import random
import struct
import sys
import tempfile
import wave

root = pathlib.Path(sys.argv[1])
sys.path.insert(0, str(root / "sample/art"))
import tones  # noqa: E402

AROUND = 256  # Samples on each side of the join that it is measured against.


def looping_media():
    media = set()
    for bank in sorted((root / "sample/Audio").glob("*.bank")):
        for sound in json.loads(bank.read_text(encoding="utf-8")).get("sounds", []):
            if sound.get("loop") and sound["media"].startswith("tones/"):
                media.add(sound["media"].removeprefix("tones/"))
    return sorted(media)


def samples(path):
    with wave.open(str(path)) as file:
        raw = file.readframes(file.getnframes())
    return struct.unpack(f"<{len(raw) // 2}h", raw)


def seam(values):
    """What is wrong with the join of `values` where it loops, or None."""
    count = len(values)

    def step(i):  # From sample i to the next, round the loop.
        return values[(i + 1) % count] - values[i % count]

    def bend(i):
        return step(i) - step(i - 1)

    # The join is the step from sample -1 to 0; its bends are at -1 and 0.
    steps = [abs(step(i)) for i in range(-AROUND, AROUND) if i != -1]
    bends = [abs(bend(i)) for i in range(-AROUND, AROUND) if i not in (-1, 0)]
    # One unit of 16 bits either way is no seam.
    if abs(step(-1)) > max(steps) + 1:
        return f"jumps by {abs(step(-1))} where its neighbours step by {max(steps)} at most"
    if max(abs(bend(-1)), abs(bend(0))) > max(bends) + 2:
        return f"bends by {max(abs(bend(-1)), abs(bend(0)))} where its neighbours bend by {max(bends)} at most"
    return None


failures = []
with tempfile.TemporaryDirectory() as folder:
    tones.generate(pathlib.Path(folder))
    names = looping_media()
    for name in names:
        path = pathlib.Path(folder) / name
        if not path.exists():
            failures.append(f"{name}: the banks loop it, and tones.py does not make it")
            continue
        problem = seam(samples(path))
        if problem:
            failures.append(f"{name}: the loop's join {problem}")

rng = random.Random(5)
noise = [rng.uniform(-1, 1) for _ in range(4800)]
turn = 1234
rumble = tones._rumble(noise)
turned = tones._rumble(noise[turn:] + noise[:turn])
worst = max(abs(a - b) for a, b in zip(turned, rumble[turn:] + rumble[:turn]))
if worst > 1e-9:
    failures.append(f"the fire's rumble has a start: turned round it differs by {worst:.4f}")

if failures:
    sys.exit("\n".join(failures))
print(f"loops.py: the {len(names)} looping sounds of the banks, and the fire's rumble, have no seam.")
