#!/usr/bin/env bash
# damage.sh BIN FOLDER: damages one file of a finished player's persistent folder at a time, by cutting it in half,
# filling it with random bytes or emptying it, and starts the client twice. The first start must come through, or show
# the start-up dialog, or name the damaged file in its log; the second must reach the yard with the player's
# preference unchanged, holding the file as the player had it again (or the package's copy, where that is the same).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/scripts/sample.sh"
bin=$1 folder=$2
jobs=${BRASK_DAMAGE_JOBS:-3}
work=$folder/work
scenario=$root/tests/sample/Damaged.lua
rm -rf "$folder"
mkdir -p "$work"
cd "$folder"

# What a player's folder holds after a first run, an update, the yard and its downloads while playing. Files that
# only the package fills again are marked "record"; those that the game fetches again while it runs, "playing": the
# first start itself must then come into the yard.
kinds=(
    brask/internal/AllResources/AllResources.ab
    brask/internal/AllResources/namemap.ab
    brask/internal/AllResources/lua
    brask/internal/AllResources/Luas/Logic/Release.lua
    "brask/internal/AllResources/art_hero_hero___glb.ab playing"
    "brask/internal/AllResources/yard_yard___kelda.ab playing"
    brask/internal/AllResources/title_sky___png.ab
    "brask/internal/compareMd5.json record"
    "brask/internal/md5list_compressed.txt record"
    "UpdateConfigURL.json address"
    "UpdateConfigIP.json address"
    "version.txt record"
    "game.txt record"
    "VersionType.txt record"
    "PatchUpdated.txt record"
    "ProfilerMode.txt record"
    "langugae.txt record"
    "local.conf record"
    "md5ab.conf record"
    ".preferences preferences"
    "TRLog.txt record"
)

client() {
    local data=$1 log=$2
    shift 2
    "$bin/brask" --package "$work/installed" --data "$data" --headless --size 320x180 --fixed-step 0.02 \
        --set log.terminal=true --set "host.gameServer.port=$game_port" --set devtools.consolePort=0 --frames 6000 \
        --scenario "$scenario" "$@" \
        >"$log" 2>&1
}

damage() {
    local file=$1 how=$2
    case $how in
    cut) truncate -s $(($(stat -c %s "$file") / 2)) "$file" ;;
    random) python3 -B -c 'import os, random, sys; n = os.path.getsize(sys.argv[1]); open(sys.argv[1], "wb").write(random.Random(sys.argv[1]).randbytes(n))' "$file" ;;
    emptied) : >"$file" ;;
    esac
}

# The copy that a start must hold again, or else the package's own that the client reads in its place.
holds_again() {
    local file=$1 kind=$2 data=$3
    case $kind in
    record | preferences) return 0 ;;
    address) cmp -s "$data/$file" "$work/installed/Data/StreamingAssets/$(basename "$file")" ;;
    *)
        cmp -s "$data/$file" "$folder/played/$file" && return 0
        [ ! -e "$data/$file" ] &&
            cmp -s "$folder/played/$file" "$work/installed/Data/StreamingAssets/Android/AllResources/${file#brask/internal/AllResources/}"
        ;;
    esac
}

# One case, in a folder of its own; it prints what went wrong, if anything.
run_case() {
    local file=$1 kind=${2:-download} how=$3
    local name data
    name=$(printf '%s' "$file" | tr '/' '_')-$how
    data=$folder/cases/$name
    cp -a "$folder/played" "$data"
    damage "$data/$file" "$how"
    [ "$kind" != preferences ] || export BRASK_DAMAGE_NO_MARK=1
    if client "$data" "$data.first.log"; then
        :
    elif [ "$kind" = playing ]; then
        echo "$file $how: the first start did not come into the yard: $(grep -m1 'The scenario failed' "$data.first.log" || tail -n 1 "$data.first.log") (see $data.first.log)"
        return
    elif ! grep -qF -e "ShowErrorTips CallBack:" -e "A downloaded file is damaged" "$data.first.log"; then
        echo "$file $how: the first start neither came through nor told of the damage (see $data.first.log)"
        return
    fi
    if ! client "$data" "$data.second.log"; then
        echo "$file $how: the second start failed: $(grep -m1 'The scenario failed' "$data.second.log" || tail -n 1 "$data.second.log") (see $data.second.log)"
    elif ! holds_again "$file" "$kind" "$data"; then
        echo "$file $how: the second start does not hold the file again"
    fi
}
export -f run_case client damage holds_again
export bin folder work scenario

trap 'stop_servers "$work"' EXIT
start_servers "$bin" "$work"
export game_port
publish_for_test "$root" "$bin" "$work" "http://127.0.0.1:$http_port"

# The player: a first run with its update, the yard, and a preference of their own.
if ! BRASK_DAMAGE_MARK=1 client "$folder/played" "$folder/played.log"; then
    echo "The player's own start failed:" >&2
    tail -n 30 "$folder/played.log" >&2
    exit 1
fi
mkdir -p "$folder/cases"
for entry in "${kinds[@]}"; do
    read -r file kind <<<"$entry"
    # BRASK_DAMAGE_ONLY, a regular expression, narrows the run to the files that it matches.
    [[ $file =~ ${BRASK_DAMAGE_ONLY:-.} ]] || continue
    if [ ! -f "$folder/played/$file" ]; then
        echo "The player's folder lacks $file." >&2
        exit 1
    fi
    for how in cut random emptied; do
        printf '%s\n%s\n%s\n' "$file" "${kind:-download}" "$how"
    done
done | xargs -d '\n' -n 3 -P "$jobs" bash -c 'run_case "$@"' _ >"$folder/failures.txt"

if [ -s "$folder/failures.txt" ]; then
    cat "$folder/failures.txt" >&2
    exit 1
fi
forget_played_sample "$work"
rm -rf "$folder/cases"
echo "damage: every damaged file was survived and held again"
