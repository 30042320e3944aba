#!/usr/bin/env bash
# badserver.sh BIN FOLDER: an update server lets a new player down in the way that BRASK_BAD_SERVER names, and the
# player starts again once the server is good:
#   cut    it serves the first half of the md5 list, cut in a line: the client refuses it, records no version and asks;
#          the good server then brings the whole release. A player whom an older client left with a cut list taken
#          for whole (its version and list on record, the files of the lost part never fetched) is repaired by the
#          next start from the good server.
#   stall  it falls silent after half of a bundle, for each attempt until the client asks the player what to do: each
#          attempt fails after update.stallSeconds, and the next start completes the release.
# The start that asks leaves its last frame in FOLDER/asked.png; a start from a good server must load the published
# content of every bundle and script.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/scripts/sample.sh"
. "$root/tests/sample/releases.sh"
bin=$1 folder=$2
shift 2
case=${BRASK_BAD_SERVER:?BRASK_BAD_SERVER names the fault: cut or stall}
work=$folder/work
rm -rf "$folder"
mkdir -p "$work/snapshots"
cd "$folder"

# The client replaces the shell that runs this, so that the id that a caller takes with $! is the client's own.
run_client() {
    local data=$1 log=$2
    shift 2
    exec "$bin/brask" --package "$work/installed" --data "$data" --headless --size 320x180 --fixed-step 0.02 \
        --set log.terminal=true --set "host.gameServer.port=$game_port" --set devtools.consolePort=0 "$@" \
        >"$log" 2>&1
}

client() {
    (run_client "$@")
}

# A start that must end at the dialog that asks the player: it is stopped a moment after the dialog shows.
asking_start() {
    local data=$1 log=$2
    shift 2
    (run_client "$data" "$log" --frames 100000000 --screenshot "$folder/asked.png" "$@") &
    local pid=$! waited=0
    until grep -qs 'ShowErrorTips CallBack:' "$log"; do
        if ! kill -0 "$pid" 2>/dev/null || [ "$waited" -ge 3000 ]; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" || true
            echo "The start did not come to the dialog (see $log):" >&2
            grep -v '^Warn' "$log" | tail -n 30 >&2
            exit 1
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
    sleep 1
    kill -TERM "$pid"
    wait "$pid" || true
}

# A start from the good server: it must come through to the scripts with the release's content in use.
good_start() {
    local data=$1 log=$2
    judged_start "$data" r1 run_client "$data" "$log" || {
        echo "The start from the good server failed (see $log):" >&2
        grep -v '^Warn' "$log" | tail -n 30 >&2
        exit 1
    }
}

# A text of the md5 store of a persistent folder.
stored() {
    python3 -B -c 'import glob, json, sys
path = glob.glob(sys.argv[1] + "/brask/*/compareMd5.json")
pairs = json.load(open(path[0]))["KVS"] if path else []
print(next((pair["V"] for pair in pairs if pair["K"] == sys.argv[2]), ""))' "$1" "$2"
}

recorded_version() {
    cat "$1/version.txt" 2>/dev/null || true
}

faults=()
[ "$case" != stall ] || faults=(--fault "stall:notes_releasefiller___txt.ab:12")
mkdir -p "$work/snapshots/good"
serve_snapshot good
trap 'stop_servers "$work"' EXIT
start_servers "$bin" "$work" --request-log "$work/requests.log" "${faults[@]}"
url="http://127.0.0.1:$http_port"
pack_release installed
pack_release r1
"$bin/brask-pack" publish "$work/package-installed" "$work/snapshots/good" --url "$url" --install "$work/installed" \
    --first-list recorded --usage "$root/sample/.lists" >"$work/publish.log" 2>&1
"$bin/brask-pack" publish "$work/package-r1" "$work/snapshots/good" --url "$url" >>"$work/publish.log" 2>&1
type=$(cat "$work/installed/Data/StreamingAssets/VersionType.txt")
write_server_address "$type" "$url" "$work/installed/Data/StreamingAssets"
list=android/md5list_compressed.txt
published=$(sed -n 's/^ *"CurVersion": "\([0-9.]*\)".*/\1/p' "$work/snapshots/good/android/ServerUpdate.txt")
named=$(sed -n 's/^ *"Md5List": "\([0-9a-f]*\)".*/\1/p' "$work/snapshots/good/android/ServerUpdate.txt")

case $case in
cut)
    # The first half of the list, as a transfer cut short would leave it: within a line.
    cp -al "$work/snapshots/good" "$work/snapshots/cut"
    rm "$work/snapshots/cut/$list"
    size=$(stat -c %s "$work/snapshots/good/$list")
    head -c $((size / 2)) "$work/snapshots/good/$list" >"$work/snapshots/cut/$list"
    [ "$(tail -c 1 "$work/snapshots/cut/$list" | od -An -c | tr -d ' ')" != '\n' ] ||
        head -c $((size / 2 + 1)) "$work/snapshots/good/$list" >"$work/snapshots/cut/$list"
    serve_snapshot cut
    asking_start "$folder/data" "$folder/cut.log"
    grep -q 'The md5 list that came is not the list '"$named" "$folder/cut.log" || {
        echo "The client did not say that the list was not the one named (see $folder/cut.log)." >&2
        exit 1
    }
    if [ "$(recorded_version "$folder/data")" = "$published" ] || [ -n "$(stored "$folder/data" Md5List)" ]; then
        echo "The client recorded the version or the list from the cut list." >&2
        exit 1
    fi
    serve_snapshot good
    good_start "$folder/data" "$folder/repaired.log"

    # What an older client made of a cut list: a list that lacks the release's own script and bundle, recorded as the
    # whole list that the server names.
    cp -al "$work/snapshots/good" "$work/snapshots/lacking"
    rm "$work/snapshots/lacking/$list" "$work/snapshots/lacking/android/ServerUpdate.txt"
    grep -v -e 'ReleaseExtra' -e '^notes_' "$work/snapshots/good/$list" >"$work/snapshots/lacking/$list"
    lacking=$(python3 -B -c 'import hashlib, sys; d = hashlib.md5(open(sys.argv[1], "rb").read()).hexdigest(); print(d[:4] + d[-4:])' \
        "$work/snapshots/lacking/$list")
    sed "s/\"Md5List\": \"$named\"/\"Md5List\": \"$lacking\"/" "$work/snapshots/good/android/ServerUpdate.txt" \
        >"$work/snapshots/lacking/android/ServerUpdate.txt"
    serve_snapshot lacking
    client "$folder/left" "$folder/left.log" --frames 3000 || true
    [ "$(recorded_version "$folder/left")" = "$published" ] || {
        echo "The player with the lacking list did not come to version $published (see $folder/left.log)." >&2
        exit 1
    }
    python3 -B -c 'import glob, json, sys
path = glob.glob(sys.argv[1] + "/brask/*/compareMd5.json")[0]
store = json.load(open(path))
for pair in store["KVS"]:
    if pair["K"] == "Md5List":
        pair["V"] = sys.argv[2]
json.dump(store, open(path, "w"), separators=(",", ":"))' "$folder/left" "$named"
    serve_snapshot good
    good_start "$folder/left" "$folder/left-repaired.log"
    grep -q "so the files are compared again" "$folder/left-repaired.log" || {
        echo "The start did not say that the kept list was not the one on record (see $folder/left-repaired.log)." >&2
        exit 1
    }
    ;;
stall)
    started=$(date +%s)
    asking_start "$folder/data" "$folder/stalled.log" --set update.stallSeconds=2
    attempts=$(grep -c 'notes_releasefiller___txt.ab' "$work/requests.log" || true)
    timeouts=$(grep -c 'webRequest.errorRequest timeout' "$folder/stalled.log" || true)
    echo "badserver: the stalled start asked after $(($(date +%s) - started)) s, $attempts attempts, $timeouts time-outs"
    if [ "$attempts" -lt 12 ] || [ "$timeouts" -lt 1 ]; then
        echo "The stalled attempts did not fail by their time-out before the dialog (see $folder/stalled.log)." >&2
        exit 1
    fi
    if [ "$(recorded_version "$folder/data")" = "$published" ]; then
        echo "The stalled start recorded the new version." >&2
        exit 1
    fi
    good_start "$folder/data" "$folder/completed.log"
    ;;
*)
    echo "BRASK_BAD_SERVER is cut or stall, not $case." >&2
    exit 2
    ;;
esac
forget_played_sample "$work"
echo "badserver: $case: the client refused what the bad server gave, and the good one completed the release"
