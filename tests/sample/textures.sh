#!/usr/bin/env bash
# textures.sh BIN FOLDER SCENARIO [OPTIONS]: plays SCENARIO with the engine's texture streaming off and then on
# (BRASK_TEXTURE_STREAMING), each in a folder of its own under FOLDER, and compares the walls of the nearest houses in
# their screenshots: a texture seen from near has all its levels when streamed, so they look the same. The run with
# streaming on gets the texture memory of the run without (BRASK_TEXTURE_BYTES_OFF) and must hold less.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$1 folder=$2 scenario=$3
shift 3
BRASK_TEXTURE_STREAMING=off "$here/play.sh" "$bin" "$folder/off" "$scenario" "$@"
BRASK_TEXTURE_STREAMING=on BRASK_TEXTURE_BYTES_OFF=$(cat "$folder/off/texture_bytes.txt") \
    "$here/play.sh" "$bin" "$folder/on" "$scenario" "$@"
# The front walls of the nearest house on either side of the street, as x, y, width and height from the top left of a
# 640 x 360 screen.
python3 "$here/samepixels.py" "$folder/off/town_houses.png" "$folder/on/town_houses.png" 420,200,80,45 0,240,230,60
