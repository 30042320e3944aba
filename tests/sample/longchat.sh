#!/usr/bin/env bash
# longchat.sh BIN FOLDER [SANITIZER]: plays the sample against a game server that answers a chat line with five lines of 64 MiB
# and one of 256 KiB, with the client's data (its heap and private mappings) held to 2 GiB, and prints the client's peak memory.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/scripts/sample.sh"
bin=$1 folder=$2 sanitizer=${3:-none}
work=$folder/work
limit=$((2 << 30))
rm -rf "$folder"
mkdir -p "$work"
cd "$folder"

trap 'end_process "${chat_pid:-}"; stop_servers "$work"' EXIT
start_servers "$bin" "$work"
python3 -B "$root/tests/sample/longchat.py" >"$work/chat.port" 2>"$work/chat.err" &
chat_pid=$!
url="http://127.0.0.1:$http_port"
pack_sample "$root" "$bin" "$work" installed "$work/package-installed"
"$bin/brask-pack" publish "$work/package-installed" "$work/updates" --url "$url" --install "$work/installed" \
    --first-list recorded --usage "$root/sample/.lists" >"$work/publish.log" 2>&1
type=$(cat "$work/installed/Data/StreamingAssets/VersionType.txt")
write_server_address "$type" "$url" "$work/installed/Data/StreamingAssets"
for _ in $(seq 100); do
    [ ! -s "$work/chat.port" ] || break
    sleep 0.05
done
chat_port=$(cat "$work/chat.port")

# A sanitizer's shadow memory is private and writable too, so a client built with one runs without the limit.
limited=(prlimit --data="$limit" --)
if [ "$sanitizer" != none ]; then
    limited=()
    echo "longchat: the client is built with the $sanitizer sanitizer, and runs without the limit"
fi
status=0
/usr/bin/time -f "%M" -o "$work/peak" "${limited[@]}" "$bin/brask" --package "$work/installed" \
    --data "$folder/data" --headless --size 640x360 --fixed-step 0.02 --set log.terminal=true \
    --set "host.gameServer.port=$chat_port" --set devtools.consolePort=0 --frames 30000 \
    --scenario "$root/tests/sample/LongChat.lua" \
    >"$folder/client.log" 2>&1 || status=$?
echo "longchat: peak memory $(($(tail -n 1 "$work/peak") / 1024)) MiB${limited[*]:+, under a data limit of $((limit >> 20)) MiB}"
if [ "$status" != 0 ]; then
    grep -v '^Warn' "$folder/client.log" | tail -n 40
    exit "$status"
fi
if ! grep -q "is cut to its first 65536 characters" "$folder/client.log"; then
    echo "The client did not say that it cut the chat." >&2
    exit 1
fi
forget_played_sample "$work"
