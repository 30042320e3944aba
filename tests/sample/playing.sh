#!/usr/bin/env bash
# playing.sh BIN FOLDER: a bundle that the game fetched while the player played, cut in half in the player's folder.
# Two starts that come only to the login screen leave it as it is; the next start enters the yard, which needs it:
# that use finds it damaged and fetches it again, and the player comes into the yard with the bundle whole again. A
# picture of the yard lands in FOLDER/yard.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/scripts/sample.sh"
bin=$1 folder=$2
work=$folder/work
scenario=$root/tests/sample/Damaged.lua
bundle=brask/internal/AllResources/yard_yard___kelda.ab
rm -rf "$folder"
mkdir -p "$work"
cd "$folder"

client() {
    local data=$1 log=$2
    shift 2
    if ! "$bin/brask" --package "$work/installed" --data "$data" --headless --size 320x180 --fixed-step 0.02 \
        --set log.terminal=true --set "host.gameServer.port=$game_port" --set devtools.consolePort=0 --frames 6000 \
        --scenario "$scenario" "$@" >"$log" 2>&1; then
        echo "The start failed: $(grep -m1 'The scenario failed' "$log" || tail -n 1 "$log") (see $log)" >&2
        exit 1
    fi
}

trap 'stop_servers "$work"' EXIT
start_servers "$bin" "$work"
publish_for_test "$root" "$bin" "$work" "http://127.0.0.1:$http_port"

# The player: a first run with its update, and the yard, whose bundle comes while playing.
BRASK_DAMAGE_MARK=1 client "$folder/played" "$folder/played.log"
[ -f "$folder/played/$bundle" ] || {
    echo "The yard did not fetch $bundle while playing." >&2
    exit 1
}
cp -a "$folder/played" "$folder/data"
truncate -s $(($(stat -c %s "$folder/played/$bundle") / 2)) "$folder/data/$bundle"
cp "$folder/data/$bundle" "$folder/cut.ab"

for start in 1 2; do
    BRASK_DAMAGE_TO_LOGIN=1 client "$folder/data" "$folder/login-$start.log"
    cmp -s "$folder/data/$bundle" "$folder/cut.ab" || {
        echo "The start to the login screen $start changed the cut bundle, which only the yard uses." >&2
        exit 1
    }
done
BRASK_DAMAGE_SCREENSHOT=$folder/yard.png client "$folder/data" "$folder/yard.log"
grep -qF "A downloaded file is damaged, and is fetched again: $folder/data/$bundle" "$folder/yard.log" || {
    echo "The start into the yard did not tell of the damaged bundle (see $folder/yard.log)." >&2
    exit 1
}
cmp -s "$folder/data/$bundle" "$folder/played/$bundle" || {
    echo "The start into the yard did not fetch $bundle whole again." >&2
    exit 1
}
forget_played_sample "$work"
echo "playing: the cut bundle waited for its use, which fetched it again and came into the yard"
