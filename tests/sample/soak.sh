#!/usr/bin/env bash
# soak.sh BIN FOLDER [OPTIONS]: plays Soak.lua in FOLDER for BRASK_SOAK_MINUTES simulated minutes (2 by default) and
# at least its eight rounds, with the client's further OPTIONS. The scenario's wall-clock bound grows with the minutes,
# as a sanitizer build plays a simulated minute in well over a minute:
# `BRASK_SOAK_MINUTES=30 tests/sample/soak.sh $PWD/build-asan/bin /tmp/soak`.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bin=$1 folder=$2
shift 2
minutes=${BRASK_SOAK_MINUTES:-2}
if ! [[ $minutes =~ ^[0-9]+([.][0-9]+)?$ ]]; then
    echo "soak.sh: BRASK_SOAK_MINUTES is \"$minutes\"; it takes a number of simulated minutes, such as 30." >&2
    exit 2
fi
# Six wall seconds for each simulated one, as a machine under a heavy load plays the soak's fights, town and cut-scene
# in an ASan build at about three and a half, five minutes for the start and the first update, and ten for the rounds
# that the soak plays at the least however short the time.
timeout=$(awk -v minutes="$minutes" 'BEGIN { printf "%d", minutes * 60 * 6 + 900 }')
# Without the sparring partner: the skills' pool keeps as many free bullets and indicators across scenes as were ever
# out at once, and his casts, which the server times by its own clock, would fall among the hero's in one period of
# rounds and not in another.
export BRASK_SERVE_OPTIONS="${BRASK_SERVE_OPTIONS:---no-sparring}"
exec "$root/tests/sample/play.sh" "$bin" "$folder" "$root/tests/sample/Soak.lua" --size 320x180 --fixed-step 0.05 \
    --frames 2000000 --set "scenario.timeout=$timeout" "$@"
