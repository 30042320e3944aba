#!/usr/bin/env bash
# play.sh BIN FOLDER SCENARIO [OPTIONS]: packs and serves the sample anew in FOLDER, and plays SCENARIO there as a new
# player, with the client's OPTIONS. The scenario's screenshots land in FOLDER.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/scripts/sample.sh"
bin=$1 folder=$2 scenario=$3
shift 3
rm -rf "$folder"
mkdir -p "$folder"
cd "$folder"
play_sample "$root" "$bin" "$folder/work" --headless --data "$folder/data" --size 640x360 --fixed-step 0.02 \
    --set log.terminal=true --frames 30000 --scenario "$scenario" "$@" >"$folder/client.log" 2>&1 || {
    status=$?
    grep -v '^Warn' "$folder/client.log" | tail -n 80
    exit $status
}
forget_played_sample "$folder/work"
