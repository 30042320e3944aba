#!/usr/bin/env bash
# audio.sh BIN FOLDER: plays the audio scenario as a new player, whose run leaves a newer login bank in the hot-update
# folder, then starts the same player again, whose start-up must load that bank in place of the packaged one.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/scripts/sample.sh"
bin=$1 folder=$2
rm -rf "$folder"
mkdir -p "$folder"
cd "$folder"

# play NAME: one start of the client with the audio scenario, in a shell of its own, whose exit stops the servers.
play() {
    play_sample_apart "$folder/$1.log" "$root" "$bin" "$folder/work" --headless --data "$folder/data" --size 640x360 \
        --fixed-step 0.02 --set log.terminal=true --frames 30000 --scenario "$root/tests/sample/Audio.lua" || {
        grep -v '^Warn' "$folder/$1.log" | tail -n 80
        exit 1
    }
}

play first
[ ! -f "$folder/audio_login_at_start.wav" ] || {
    echo "The new player's run found a hot-updated bank before it put one there."
    exit 1
}
play again
[ -f "$folder/audio_login_at_start.wav" ] || {
    echo "The second start found no hot-updated bank, so it did not check what start-up loaded."
    exit 1
}
rm -rf "$folder/work"
echo "audio.sh: the hot-updated login bank was heard from start-up on."
