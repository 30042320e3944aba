#!/usr/bin/env bash
# kill.sh BIN FOLDER [ROUNDS [SEED [FIRST]]]: kills the client with SIGKILL at random points of a first run and of an update,
# sometimes twice and sometimes with a newer version published before the next start, and then starts it once more.
# That start must load the published content of every bundle and script, and fetch no bundle that lay verified in
# place. BRASK_KILL_ROUNDS and BRASK_KILL_SEED stand in for ROUNDS and SEED; a failed round says how to run it alone.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/scripts/sample.sh"
. "$root/tests/sample/releases.sh"
bin=$1 folder=$2
rounds=${3:-${BRASK_KILL_ROUNDS:-6}}
seed=${4:-${BRASK_KILL_SEED:-1}}
first=${5:-1}
RANDOM=$seed
work=$folder/work
rm -rf "$folder"
mkdir -p "$work/snapshots"
cd "$folder"

# Runs the client from the installed package; further options are the client's. The client replaces the subshell, so
# that the id that a caller takes with $! is the client's own.
run_client() {
    local data=$1
    shift
    exec "$bin/brask" --package "$work/installed" --data "$data" --headless --size 320x180 --fixed-step 0.02 \
        --set log.terminal=true --set "host.gameServer.port=$game_port" --set devtools.consolePort=0 "$@" \
        >>"$folder/client.log" 2>&1
}

# Starts the client and kills it after a random time of up to 1.5 s.
killed_run() {
    local data=$1 milliseconds=$((RANDOM % 1500)) delay
    delay=$(printf '%d.%03d' $((milliseconds / 1000)) $((milliseconds % 1000)))
    echo "kill after ${delay}s at $served" >>"$folder/rounds.log"
    (run_client "$data" --frames 1000000) &
    local client=$!
    sleep "$delay"
    kill -KILL "$client" 2>/dev/null || true
    wait "$client" 2>/dev/null || true
}

# The last start: it must come through, and the checker judges what it loaded and fetched.
final_run() {
    judged_start "$1" "$2" run_client "$1"
}

mkdir -p "$work/snapshots/none"
serve_snapshot none
trap 'stop_servers "$work"' EXIT
start_servers "$bin" "$work" --request-log "$work/requests.log"
url="http://127.0.0.1:$http_port"

pack_release installed
pack_release r1
pack_release r2
pack_release r3
"$bin/brask-pack" publish "$work/package-installed" "$work/snapshots/r1" --url "$url" --backup-url "$url/backup" \
    --install "$work/installed" --first-list recorded --usage "$root/sample/.lists" >"$work/publish.log" 2>&1
previous=r1
for release in r1 r2 r3; do
    if [ "$release" != r1 ]; then
        cp -a "$work/snapshots/$previous" "$work/snapshots/$release"
    fi
    # The first update also comes as a patch zip, which each first run installs before the files of later ones; the
    # last one brings its scripts as the script bundle.
    patch=()
    [ "$release" != r1 ] || patch=(--patch-zip)
    [ "$release" != r3 ] || patch=(--max-lua-count 1)
    "$bin/brask-pack" publish "$work/package-$release" "$work/snapshots/$release" --url "$url" \
        --backup-url "$url/backup" "${patch[@]}" >>"$work/publish.log" 2>&1
    previous=$release
done
type=$(cat "$work/installed/Data/StreamingAssets/VersionType.txt")
write_server_address "$type" "$url" "$work/installed/Data/StreamingAssets"

# A player who has played r1 to the end, for the rounds that update.
serve_snapshot r1
final_run "$folder/played-r1" r1

failed=0
for round in $(seq "$first" $((first + rounds - 1))); do
    round_seed=$((seed + round))
    RANDOM=$round_seed
    data=$folder/data
    rm -rf "$data"
    if [ $((round % 2)) = 1 ]; then
        kind="first run"
        serve_snapshot r1
        newer=r2
    else
        kind=update
        cp -a "$folder/played-r1" "$data"
        serve_snapshot r2
        newer=r3
    fi
    echo "round $round ($kind), seed $round_seed" >>"$folder/rounds.log"
    : >"$folder/client.log"
    killed_run "$data"
    [ $((RANDOM % 2)) = 0 ] || serve_snapshot "$newer"
    [ $((RANDOM % 3)) != 0 ] || killed_run "$data"
    if ! final_run "$data" "$served" >>"$folder/rounds.log" 2>&1; then
        echo "Round $round ($kind) failed; run it alone with: kill.sh BIN FOLDER 1 $seed $round" >&2
        tail -n 30 "$folder/rounds.log" >&2
        rm -rf "$folder/failed-$round"
        cp -a "$data" "$folder/failed-$round"
        cp "$folder/client.log" "$folder/failed-$round/client.log"
        failed=$((failed + 1))
    fi
done
echo "kill: $((rounds - failed)) passed, $failed failed"
[ "$failed" = 0 ] || exit 1
forget_played_sample "$work"
