#!/usr/bin/env bash
# microphone.sh BIN FOLDER: plays the microphone scenario with SDL's disk driver as the microphone, which reads four
# seconds of noise that the scenario can make again: MINSTD numbers from seed 1, (x / 2147483647 - 0.5) * 0.6.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bin=$1 folder=$2
input="$folder-input"
mkdir -p "$input"
python3 - "$input/mic.raw" <<'PY'
import struct, sys
x, out = 1, []
for _ in range(4 * 48000):
    x = x * 48271 % 2147483647
    out.append((x / 2147483647 - 0.5) * 0.6)
open(sys.argv[1], "wb").write(struct.pack(f"<{len(out)}f", *out))
PY
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILEIN="$input/mic.raw" SDL_DISKAUDIOFILE="$input/out.raw"
exec "$root/tests/sample/play.sh" "$bin" "$folder" "$root/tests/sample/Microphone.lua"
