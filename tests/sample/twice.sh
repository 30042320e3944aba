#!/usr/bin/env bash
# twice.sh BIN FOLDER SCENARIO [OPTIONS]: packs and serves the sample in FOLDER, and plays SCENARIO there twice with one
# persistent folder, as a player who starts the client again: the second start sees what the first one left behind.
# The scenario's screenshots land in FOLDER.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/scripts/sample.sh"
bin=$1 folder=$2 scenario=$3
shift 3
rm -rf "$folder"
mkdir -p "$folder"
cd "$folder"

# play NAME [OPTIONS]: one start of the client, in a shell of its own, whose exit stops the servers.
play() {
    local name=$1
    shift
    play_sample_apart "$folder/$name.log" "$root" "$bin" "$folder/work" --headless --data "$folder/data" \
        --size 640x360 --fixed-step 0.02 --set log.terminal=true --frames 30000 --scenario "$scenario" "$@" || {
        grep -v '^Warn' "$folder/$name.log" | tail -n 80
        exit 1
    }
}

play first "$@"
play again "$@"
rm -rf "$folder/work"
