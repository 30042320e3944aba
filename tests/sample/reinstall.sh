#!/usr/bin/env bash
# reinstall.sh BIN FOLDER: a work folder whose installed package was deleted publishes the sample anew, so that a new
# player starts from the installed version again and is updated, as after a first ./run.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/scripts/sample.sh"
bin=$1 folder=$2
rm -rf "$folder"
mkdir -p "$folder"
cd "$folder"

# play NAME: plays the boot scenario as a new player, in a shell of its own, whose exit stops the servers.
play() {
    play_sample_apart "$folder/$1.log" "$root" "$bin" "$folder/work" --headless --data "$folder/data-$1" \
        --size 320x180 --fixed-step 0.02 --frames 30000 --set log.terminal=true \
        --scenario "$root/tests/sample/Boot.lua" || {
        grep -v '^Warn' "$folder/$1.log" | tail -n 40
        exit 1
    }
}

play first
rm -rf "$folder/work/installed"
play again
grep -qF "The installed package $folder/work/installed is missing or incomplete: the sample is published anew." \
    "$folder/again.log" || {
    echo "The second play did not say that it published the sample anew:"
    grep -v '^[A-Z][a-z]*	' "$folder/again.log" | tail -n 20
    exit 1
}
rm -rf "$folder/work"
echo "reinstall.sh: the sample was published anew, and played."
