#!/usr/bin/env bash
# commands.sh BIN: ./run, ./test and ./bench answer a wrong request as a newcomer needs, with what is wrong and what to
# do. BIN holds the built client.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bin="$1"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

# expect CODE TEXT COMMAND...: the command ends with CODE, or with any failure for "failure", and says TEXT.
expect() {
    local code="$1" text="$2" status=0
    shift 2
    "$@" >"$folder/said" 2>&1 </dev/null || status=$?
    [ "$code" != failure ] || [ "$status" = 0 ] || code=$status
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
expect 0 "  --fixed-step SECONDS   Advance the clock by this much each frame" "$root/run" --help

# ./run refuses a wrong option before it builds, in the words of the client, which refuses it too.
while IFS='|' read -r said arguments; do
    read -r -a arguments <<<"$arguments"
    expect 2 "./run: $said" "$root/run" "${arguments[@]}"
    expect failure "$said" "$bin/brask" --package "$folder" "${arguments[@]}"
done <<'EOF'
--size: give the width and the height in pixels, such as 1280x720|--size 12
--frames: give a whole number of frames above 0, such as 600|--frames x
--frames: give a whole number of frames above 0, such as 600|--frames 0
--fixed-step: give the seconds of one frame, from 0.0001 to 60, such as 0.02|--headless --fixed-step=1/60
--platform: name android, ios or windows|--platform linux
--set: there is no setting "log.termnal": the log settings are log.terminal;|--set log.termnal=true
--set: there is no setting "render": settings begin with application., device., devtools., firstScene,|--set render=2
--set: give a setting as KEY=VALUE, such as log.terminal=true|--set log.terminal
--scenario: File does not exist: nosuch.lua|--scenario nosuch.lua
EOF
expect 2 "./run: there is no option --nosuch. ./run --help says what there is." "$root/run" --nosuch
expect 2 "./run: --frames needs a value, N. ./run --help says more." "$root/run" --frames
expect 2 "./run: Boot.lua was not expected: options begin with --" "$root/run" Boot.lua
touch "$folder/file"
expect 2 "./run: --data: $folder/file is a file, not a folder." "$root/run" --data "$folder/file"

# What the client takes, ./run takes too, up to "--", after which the game's own arguments stand.
. "$root/scripts/sample.sh"
check_client_options "$root" --size 64x32 --frames 600 --fixed-step 0.02 --headless --platform=windows \
    --set log.terminal=true --set 'host.answers.platform.login={"code":-3}' --set host.values.opid=7 \
    --screenshot shot.png --data "$folder/data" --scenario "$root/tests/sample/Boot.lua" -- --nosuch 6381

# A persistent folder that a former build of the sample brought further than the server is now.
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
