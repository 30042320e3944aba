#!/usr/bin/env bash
# play.sh BIN FOLDER SCENARIO [OPTIONS]: packs and serves the sample anew in FOLDER, and plays SCENARIO there as a new
# player, with the client's OPTIONS. The scenario's screenshots land in FOLDER. Under CTest the sample is packed once
# for all scenarios, and BRASK_SAMPLE_PACK names where (scripts/sample.sh's pack_sample).
#
# A scenario with a list of expected log lines beside it (Tour.expected beside Tour.lua) fails still after it passed
# when its client logged an error or a warning that no line of the list expects, or when a line of the list matched
# nothing, so that the list cannot outlive what the client logs. Each line of the list is an extended regular
# expression over the text of a logged line, without its level and time; lines that begin with # say why.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/scripts/sample.sh"
bin=$1 folder=$2 scenario=$3
shift 3

# check_log LOG EXPECTED: prints what LOG holds beyond EXPECTED, and what EXPECTED waited for in vain; fails if either.
check_log() {
    awk -v list="$2" '
        BEGIN {
            while ((getline line < list) > 0) {
                if (line != "" && line !~ /^#/) {
                    patterns[++count] = line
                }
            }
        }
        # The game prefixes a line of its log with the level and the time, the engine one of its own with the level.
        match($0, /^(Error|Assert|Warn|Exception)\t[0-9:.]*: /) || match($0, /^(error|assert|warning|exception): /) {
            text = substr($0, RLENGTH + 1)
            expected = 0
            for (i = 1; i <= count; i++) {
                if (text ~ patterns[i]) {
                    seen[i] = expected = 1
                }
            }
            if (!expected && !(text in shown)) {
                shown[text] = 1
                unexpected++
                if (unexpected <= 40) {
                    print "The client logged an unexpected line: " $0
                }
            }
        }
        END {
            if (unexpected > 40) {
                print "... and " unexpected - 40 " more unexpected lines."
            }
            for (i = 1; i <= count; i++) {
                if (!seen[i]) {
                    print "The client logged no line that " list " expects: " patterns[i]
                    missing++
                }
            }
            exit unexpected + missing > 0
        }' "$1"
}

rm -rf "$folder"
mkdir -p "$folder"
cd "$folder"
play_sample "$root" "$bin" "$folder/work" --headless --data "$folder/data" --size 640x360 --fixed-step 0.02 \
    --set log.terminal=true --frames 30000 --scenario "$scenario" "$@" >"$folder/client.log" 2>&1 || {
    status=$?
    grep -v '^Warn' "$folder/client.log" | tail -n 80
    exit $status
}
expected=${scenario%.lua}.expected
if [ -f "$expected" ]; then
    check_log "$folder/client.log" "$expected"
fi
forget_played_sample "$folder/work"
