#!/usr/bin/env bash
# commands.sh: ./run, ./test and ./bench answer a wrong request as a newcomer needs, with what is wrong and what to do.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

# expect CODE TEXT COMMAND...: the command ends with CODE and says TEXT.
expect() {
    local code="$1" text="$2" status=0
    shift 2
    "$@" >"$folder/said" 2>&1 || status=$?
    if [ "$status" != "$code" ] || ! grep -qF -- "$text" "$folder/said"; then
        echo "$*: ended with $status, not $code, or did not say \"$text\":"
        cat "$folder/said"
        exit 1
    fi
}

expect 0 "./test [FOLDER [REGEX]]: builds and runs every test" "$root/test" --help
expect 2 "./test: there is no option -x. ./test --help says what there is." "$root/test" -x
expect 2 "./test: no folder 'nosuch' has tests. Name a folder, such as scene, serve or sample" "$root/test" nosuch
expect 0 "./bench [FILTER]: runs the benchmarks whose names contain FILTER" "$root/bench" --help
expect 2 "./bench: there is no option -x. ./bench --help says what there is." "$root/bench" -x
expect 0 "Usage: ./run [OPTIONS] [-- ARGS]" "$root/run" --help

# A persistent folder that a former build of the sample brought further than the server is now.
. "$root/scripts/sample.sh"
mkdir -p "$folder/work/updates/android" "$folder/data"
printf '{\n  "CurVersion": "1.0.0.2",\n  "CurPatchVer": "1.0.0.2"\n}\n' >"$folder/work/updates/android/ServerUpdate.txt"
for had in 1.0.0.10 1.0.0.2 1.0.0.1 none; do
    rm -f "$folder/data/version.txt"
    [ "$had" = none ] || echo "$had" >"$folder/data/version.txt"
    warned=$(warn_of_newer_data "$folder/work" "$folder/data" 2>&1)
    if [ "$had" = 1.0.0.10 ]; then
        expected="The persistent folder $folder/data holds version 1.0.0.10, newer than the 1.0.0.2 that the update server"
        [[ $warned == "$expected"*"Play with a new --data folder, or delete that one." ]] || {
            echo "for $had it said: $warned"
            exit 1
        }
    elif [ -n "$warned" ]; then
        echo "for $had it said: $warned"
        exit 1
    fi
done
echo "commands.sh: all answered as they should."
