#!/usr/bin/env bash
# refused.sh BIN FOLDER SCENARIO [OPTIONS]: a new player's start from an update server that fails every request for the
# version file stops at the dialog that offers to retry, which only a player can answer. SCENARIO, which would begin
# with the game's scripts, must fail at once and name the dialog, not wait out its time.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/scripts/sample.sh"
bin=$1 folder=$2 scenario=$3
shift 3
rm -rf "$folder"
mkdir -p "$folder"
cd "$folder"

status=0
BRASK_SERVE_OPTIONS="--fault fail:ServerUpdate.txt" play_sample "$root" "$bin" "$folder/work" --headless \
    --data "$folder/data" --size 320x180 --fixed-step 0.02 --set log.terminal=true --scenario "$scenario" "$@" \
    >"$folder/client.log" 2>&1 || status=$?
expected='The scenario failed: the start stopped at the dialog "'
if [ "$status" != 1 ] || ! grep -q "^$expected.*does not answer" "$folder/client.log"; then
    echo "The client ended with $status, and did not say that the start stopped at the dialog (see $folder/client.log):"
    grep -v '^Warn' "$folder/client.log" | tail -n 40
    exit 1
fi
grep "^$expected" "$folder/client.log"
forget_played_sample "$folder/work"
