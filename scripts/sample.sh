# Packs the sample game, serves it and plays it. Shared by ./run and the sample's tests; source it from the project's
# root after scripts/common.sh.
#
#   play_sample ROOT BIN WORK [CLIENT OPTIONS]
#
# ROOT is the project's root, BIN holds brask, brask-pack and brask-serve; all three are absolute. The client runs in
# the current folder, so that the paths in its options mean what the caller meant. WORK keeps what is made here:
#   package/    the sample as it stands in the sources
#   installed/  what a player installed: the first published version, which knows the update server
#   updates/    the update folder that brask-serve serves, one version ahead of installed/ or more
# Delete WORK to start over; delete the persistent folder (--data) to play as a new player. BRASK_SERVE_OPTIONS, if set,
# adds options of brask-serve, such as "--wanderers 0" for a yard where nobody walks.

sample_usage() {
    local root="$1" name value
    cat <<'EOF'
Usage: ./run [OPTIONS] [-- ARGS]

Builds the client and the tools, packs the sample game, publishes it as an update one version ahead of the installed
package, starts the local update and game servers on free loopback ports, and starts the client with OPTIONS.
The client's options (build/bin/brask --help):
EOF
    read_client_options "$root"
    for name in "${option_names[@]}"; do
        value=${option_value[$name]}
        [ "$value" != - ] || value=
        printf '  %-22s %s\n' "$name $value" "${option_help[$name]}"
    done
    cat <<'EOF'
Without a display the client runs headless for 600 frames, about ten seconds: it updates, stops at the login screen and
saves that last frame as build/sample/screenshot.png, unless --frames or --screenshot say otherwise. To play into the
yard without a display, with screenshots of each step in the current folder:
  ./run --scenario tests/sample/Play.lua --data "$(mktemp -d)" --fixed-step 0.02
EOF
}

# The client is built from this list, and ./run checks a command line against it before it builds.
client_options_list() {
    printf '%s\n' "$1/src/boot/program/options/Options.txt"
}

# Reads the client's option list into option_names, in order, and option_value ("-" for a flag), option_help,
# option_shape and option_advice, by name.
read_client_options() {
    local line name="" value help detail
    declare -gA option_value=() option_help=() option_shape=() option_advice=()
    option_names=()
    while IFS= read -r line || [ -n "$line" ]; do
        case "$line" in
        '' | '#'*) ;;
        ' '*)
            read -r detail <<<"$line"
            case "$detail" in
            shape:*) read -r "option_shape[$name]" <<<"${detail#shape:}" ;;
            advice:*) read -r "option_advice[$name]" <<<"${detail#advice:}" ;;
            esac
            ;;
        *)
            read -r name value help <<<"$line"
            option_names+=("$name")
            option_value[$name]=$value
            option_help[$name]=$help
            ;;
        esac
    done <"$(client_options_list "$1")"
}

# The settings that --set takes, one a line; a key that ends in ".*" takes any name after the dot.
known_settings() {
    grep -v -e '^#' -e '^$' "$1/src/boot/program/options/Settings.txt"
}

sample_is_known_setting() {
    local root="$1" key="$2" known
    while IFS= read -r known; do
        if [[ $known == *'.*' ]]; then
            [[ $key != "${known%'*'}"?* ]] || return 0
        elif [ "$key" = "$known" ]; then
            return 0
        fi
    done < <(known_settings "$root")
    return 1
}

# What the client says of an unknown key: the known ones that begin as it does, or else the beginnings there are.
known_settings_like() {
    local root="$1" key="$2" first="${2%%.*}" known beginning alike="" beginnings=""
    while IFS= read -r known; do
        [ "${known%%.*}" != "$first" ] || alike+="${alike:+, }$known"
        beginning=${known%%.*}
        [ "$beginning" = "$known" ] || beginning+=.
        [[ ", $beginnings, " == *", $beginning, "* ]] || beginnings+="${beginnings:+, }$beginning"
    done < <(known_settings "$root")
    if [ -n "$alike" ]; then
        printf 'the %s settings are %s\n' "$first" "$alike"
    else
        printf 'settings begin with %s\n' "$beginnings"
    fi
}

# Refuses, in the client's words, an option that the client lacks, a value without the shape that the option list
# gives it, an unknown setting, a persistent folder that is a file and a scenario that is not there, so that a mistake
# is told before the build and before this script writes into that folder. Paths mean what they mean in the current
# folder, where the client will run. The client checks again, and more: ranges, files.
check_client_options() {
    local root="$1" argument name value pattern key
    shift
    read_client_options "$root"
    while [ $# -gt 0 ]; do
        argument="$1"
        shift
        [ "$argument" != -- ] || return 0
        name=${argument%%=*}
        if [ -z "${option_value[$name]+set}" ]; then
            if [[ $argument == -* ]]; then
                echo "./run: there is no option $name. ./run --help says what there is." >&2
            else
                echo "./run: $argument was not expected: options begin with --, and the game's own arguments" \
                    "follow \"--\"." >&2
            fi
            return 2
        fi
        [ "${option_value[$name]}" != - ] || continue
        if [ "$name" != "$argument" ]; then
            value=${argument#*=}
        elif [ $# -gt 0 ]; then
            value=$1
            shift
        else
            echo "./run: $name needs a value, ${option_value[$name]}. ./run --help says more." >&2
            return 2
        fi
        pattern="^(${option_shape[$name]:-.*})\$"
        if ! [[ $value =~ $pattern ]]; then
            echo "./run: $name: ${option_advice[$name]}" >&2
            return 2
        fi
        if [ "$name" = --data ] && [ -e "$value" ] && [ ! -d "$value" ]; then
            echo "./run: --data: $value is a file, not a folder. Name a folder, or one that is yet to be made." >&2
            return 2
        fi
        if [ "$name" = --scenario ] && [ ! -f "$value" ]; then
            echo "./run: --scenario: File does not exist: $value" >&2
            return 2
        fi
        key=${value%%=*}
        if [ "$name" = --set ] && ! sample_is_known_setting "$root" "$key"; then
            echo "./run: --set: there is no setting \"$key\": $(known_settings_like "$root" "$key");" \
                "docs/settings.md says what each means" >&2
            return 2
        fi
    done
}

# True when the client's options, before any "--", hold the option $1.
sample_has_option() {
    local wanted="$1" argument
    shift
    for argument in "$@"; do
        case "$argument" in
        --) return 1 ;;
        "$wanted" | "$wanted"=*) return 0 ;;
        esac
    done
    return 1
}

# True when the options ask for help.
sample_wants_help() {
    local argument
    for argument in "$@"; do
        case "$argument" in
        --) return 1 ;;
        -h | --help) return 0 ;;
        esac
    done
    return 1
}

# The folder that the client will use as its persistent folder: the last --data, else the client's default.
sample_data_folder() {
    local folder="${XDG_DATA_HOME:-${HOME:-.}/.local/share}/brask"
    [ -n "${XDG_DATA_HOME:-}" ] || folder="${HOME:-.}/.local/share/brask"
    while [ $# -gt 0 ]; do
        case "$1" in
        --) break ;;
        --data) [ $# -lt 2 ] || folder="$2"; shift ;;
        --data=*) folder="${1#--data=}" ;;
        esac
        shift
    done
    printf '%s\n' "$folder"
}

# Runs one of the sample's generators, SCRIPT ARGS. A Ctrl-C ends it as it ends the other commands, without a Python
# trace of where it was.
generate() {
    python3 -B -c 'import os, runpy, signal, sys
signal.signal(signal.SIGINT, signal.SIG_DFL)
sys.argv = sys.argv[1:]
sys.path.insert(0, os.path.dirname(os.path.abspath(sys.argv[0])))
runpy.run_path(sys.argv[0], run_name="__main__")' "$@"
}

# Makes the art of the sample that every release shares in ART: what its scripts generate and the fonts that Debian
# provides. The generators are independent of each other and run at once.
generate_sample_art() {
    local root="$1" art="$2" pid failed=0
    local pids=()
    mkdir -p "$art/fonts" "$art/art"
    generate "$root/sample/art/humanoid.py" "$art/art/hero" &
    pids+=($!)
    generate "$root/sample/art/facetables.py" "$art/csv" &
    pids+=($!)
    generate "$root/sample/art/faceeditor.py" "$art/faceeditor" &
    pids+=($!)
    generate "$root/sample/art/editor.py" "$art/editor" &
    pids+=($!)
    generate "$root/sample/art/yard.py" "$art/art/yard" &
    pids+=($!)
    generate "$root/sample/art/town.py" "$art/art/town" &
    pids+=($!)
    generate "$root/sample/art/ui.py" "$art/art/ui" &
    pids+=($!)
    generate "$root/sample/art/fx.py" "$art/art/fx" &
    pids+=($!)
    generate "$root/sample/art/glyphs.py" "$art/art/glyphs" &
    pids+=($!)
    generate "$root/sample/art/relic.py" "$art/art/relic" &
    pids+=($!)
    generate "$root/sample/art/lighting.py" "$art/art/lighting" &
    pids+=($!)
    generate "$root/sample/art/daynight.py" "$art/art/daynight" &
    pids+=($!)
    generate "$root/sample/art/water.py" "$art/art/water" &
    pids+=($!)
    generate "$root/sample/art/grass.py" "$art/art/grass" &
    pids+=($!)
    generate "$root/sample/art/sounds.py" "$art/art/sounds" &
    pids+=($!)
    generate "$root/sample/art/tones.py" "$art/audio/tones" &
    pids+=($!)
    for pid in "${pids[@]}"; do
        wait "$pid" || failed=1
    done
    [ "$failed" = 0 ] || return 1
    cp "$root/sample/art/folder.options" "$art/art/folder.options"
    cp -u /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$art/fonts/Sans.ttf"
    cp -u /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$art/fonts/Hei.ttc"
}

# pack_sample ROOT BIN WORK RELEASE PACKAGE [OPTIONS]: packs the sample as RELEASE into the folder PACKAGE, with any
# further options of brask-pack package; what it generates lands in WORK.
#
# BRASK_SAMPLE_PACK, if set, names a folder that pack_shared_sample filled, whose art every release shares. From there
# the two releases that a play publishes, "installed" and "update", are copied as they were packed, when no options are
# added; any other release is packed anew from that art. Packing is the same from the same sources, so a copy holds
# what a packing would.
pack_sample() {
    local root="$1" bin="$2" work="$3" release="$4" package="$5"
    shift 5
    local shared="${BRASK_SAMPLE_PACK:-}" art="$work"
    if [ -n "$shared" ]; then
        if [ $# = 0 ] && [ -d "$shared/package-$release" ]; then
            rm -rf "$package"
            # Another run may be packing that folder anew: it waits for the copies that have begun, and they for it.
            (
                flock -s 9
                sample_is_packed "$shared" || exit 1
                cp -a --reflink=auto "$shared/package-$release" "$package"
            ) 9>"$shared.lock"
            return
        fi
        sample_is_packed "$shared" || return 1
        art=$shared/art
    else
        generate_sample_art "$root" "$art" || return 1
    fi
    package_release "$root" "$bin" "$work" "$art" "$release" "$package" "$@"
}

# package_release ROOT BIN WORK ART RELEASE PACKAGE [OPTIONS]: what pack_sample does once the shared art lies in ART.
package_release() {
    local root="$1" bin="$2" work="$3" art="$4" release="$5" package="$6"
    shift 6
    mkdir -p "$work/release/$release/Logic" "$work/release/$release/Tables"
    # Each release has its own title picture, so that a new player's first update brings a new one.
    [ "$work/title/$release/trees.png" -nt "$root/sample/art/title.py" ] ||
        generate "$root/sample/art/title.py" "$release" "$work/title/$release"
    generate "$root/sample/skills/rows.py" "$root/sample/skills/skills.json" \
        "$work/release/$release/Tables/skillPlayDataTable.lua"
    sample_release_notes "$release" >"$work/release/$release/Logic/Release.lua.new"
    cmp -s "$work/release/$release/Logic/Release.lua.new" "$work/release/$release/Logic/Release.lua" ||
        mv "$work/release/$release/Logic/Release.lua.new" "$work/release/$release/Logic/Release.lua"
    rm -f "$work/release/$release/Logic/Release.lua.new"
    "$bin/brask-pack" package "$root/sample" "$package" --add "Luas=$root/sample/lua" --add "Luas=$work/release/$release" \
        --add "Shaders=$root/shaders/game" --add "Fonts=$art/fonts" --add "Art=$art/art" --add "Title=$work/title/$release" \
        --add "Audio=$art/audio" --add "Resources/CSV=$art/csv" \
        --add "Resources=$art/faceeditor" --add "Art/editor=$art/editor/hair" \
        --add "Resources/MakeupTex=$art/editor/makeup" "$@" >/dev/null
}

# pack_shared_sample ROOT BIN FOLDER: makes FOLDER anew as BRASK_SAMPLE_PACK names it: the shared art in FOLDER/art, and
# the releases "installed" and "update" packed, each in a work folder of its own, at once.
pack_shared_sample() {
    local root="$1" bin="$2" folder="$3"
    (
        flock -x 9
        rm -rf "$folder"
        mkdir -p "$folder"
        generate_sample_art "$root" "$folder/art" || exit 1
        pids=()
        for release in installed update; do
            package_release "$root" "$bin" "$folder/work-$release" "$folder/art" "$release" \
                "$folder/package-$release" &
            pids+=($!)
        done
        failed=0
        for pid in "${pids[@]}"; do
            wait "$pid" || failed=1
        done
        [ "$failed" = 0 ] || exit 1
        touch "$folder/packed"
    ) 9>"$folder.lock"
}

sample_is_packed() {
    [ -f "$1/packed" ] && return 0
    echo "BRASK_SAMPLE_PACK names $1, where no sample is packed: tests/sample/pack.sh packs it." >&2
    return 1
}

# The one script in which the installed package and the updates differ, so that a new player always sees an update.
sample_release_notes() {
    if [ "$1" = installed ]; then
        echo 'return {source = "the installed package"}'
    else
        echo "return {source = \"the update server\", release = \"$1\"}"
    fi
}

# Starts brask-serve, with any further options of its own, and sets server_pid, http_port, game_port and profiler_port.
# Servers that do not say where they listen are ended before it fails.
start_servers() {
    local bin="$1" work="$2"
    shift 2
    local out="$work/serve.out"
    : >"$out"
    mkdir -p "$work/updates"
    "$bin/brask-serve" --game-port 0 --update-folder "$work/updates" --http-port 0 --profiler-port 0 "$@" \
        >"$out" 2>"$work/serve.err" &
    server_pid=$!
    for _ in $(seq 100); do
        http_port=$(sed -n 's/^http 127\.0\.0\.1://p' "$out")
        game_port=$(sed -n 's/^game 127\.0\.0\.1://p' "$out")
        profiler_port=$(sed -n 's/^profiler 127\.0\.0\.1://p' "$out")
        [ -z "$http_port" ] || [ -z "$game_port" ] || [ -z "$profiler_port" ] || return 0
        if ! kill -0 "$server_pid" 2>/dev/null; then
            wait "$server_pid" || true
            server_pid=
            echo "The local servers did not start: $(cat "$work/serve.err")" >&2
            return 1
        fi
        sleep 0.05
    done
    echo "The local servers did not say where they listen." >&2
    end_process "$server_pid"
    server_pid=
    return 1
}

# Tells when the servers stop while the client still needs them.
watch_servers() {
    local work="$1"
    while kill -0 "$server_pid" 2>/dev/null; do
        sleep 0.5
    done
    # A Ctrl-C reaches the servers too, a moment before this script marks that it is stopping them.
    sleep 0.5
    [ ! -e "$work/stopping" ] || return 0
    echo "The local servers have stopped; the client can no longer update or play." >&2
    cat "$work/serve.err" >&2
}

# end_process PID: ends that child of this shell, if an id is given, and waits for it.
end_process() {
    [ -n "$1" ] || return 0
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# The ids of the processes that PID started that still run, and of those that they started, at any depth; without
# the shell that lists them.
processes_below() {
    local child
    for child in $(ps -o pid= --ppid "$1"); do
        [ "$child" != "$BASHPID" ] || continue
        printf '%s\n' "$child"
        processes_below "$child"
    done
}

# Ends the client, the watcher and the servers that this shell started, and forgets their ids, so that a later call
# cannot reach another process that was given one of them; then whatever else this shell started that still runs,
# such as a client that plays in the foreground of a script that a signal ended. It runs from EXIT traps, where a
# failing step would end the trap under `set -e`: whatever fails, such as the mark on a full disk, each is still ended.
stop_servers() {
    local work="$1" shell=$BASHPID rest
    local -
    set +e
    [ ! -d "$work" ] || touch "$work/stopping"
    end_process "${client_pid:-}"
    end_process "${watcher_pid:-}"
    end_process "${server_pid:-}"
    client_pid='' watcher_pid='' server_pid=''
    rest=$(processes_below "$shell")
    # shellcheck disable=SC2086 # One id a word.
    [ -z "$rest" ] || kill $rest 2>/dev/null || true
}

# The update server's address, in the persistent folder, whose copy the client prefers, and in the installed package,
# which a first run reads, as it clears the persistent copy.
write_server_address() {
    local type="$1" url="$2"
    shift 2
    local configuration="{\"urlList\": [{\"type\": \"$type\", \"url\": \"$url\"}]}"
    local folder
    for folder in "$@"; do
        mkdir -p "$folder"
        printf '%s\n' "$configuration" >"$folder/UpdateConfigURL.json"
        printf '%s\n' "$configuration" >"$folder/UpdateConfigIP.json"
    done
}

# publish_for_test ROOT BIN WORK URL: a test's sample, published in WORK/updates, which URL serves: the release
# "installed" first, installed in WORK/installed with the server's address, and "update" after it. What the publisher
# says goes to WORK/publish.log.
publish_for_test() {
    local root="$1" bin="$2" work="$3" url="$4" type
    pack_sample "$root" "$bin" "$work" installed "$work/package-installed" || return 1
    pack_sample "$root" "$bin" "$work" update "$work/package" || return 1
    "$bin/brask-pack" publish "$work/package-installed" "$work/updates" --url "$url" --install "$work/installed" \
        --first-list recorded --usage "$root/sample/.lists" >"$work/publish.log" 2>&1 || return 1
    "$bin/brask-pack" publish "$work/package" "$work/updates" --url "$url" >>"$work/publish.log" 2>&1 || return 1
    type=$(cat "$work/installed/Data/StreamingAssets/VersionType.txt")
    write_server_address "$type" "$url" "$work/installed/Data/StreamingAssets"
}

# Packs the sample and publishes it to WORK/updates, which URL serves: the first time as the installed version, then as
# the sources stand now.
publish_sample() {
    local root="$1" bin="$2" work="$3" url="$4"
    local url_file="$work/updates/android/ServerUpdate.txt"
    # The installed package is the first version that the update folder holds, so without it both start anew.
    if [ -f "$url_file" ] && ! { [ -f "$work/installed/settings.json" ] && [ -f "$work/installed/Data/builtin.ab" ]; }; then
        echo "The installed package $work/installed is missing or incomplete: the sample is published anew." >&2
        find "$work/updates" -mindepth 1 -delete
    fi
    local installed="" said version changed
    if [ ! -f "$url_file" ]; then
        pack_sample "$root" "$bin" "$work" installed "$work/package-installed" || return 1
        rm -rf "$work/installed"
        "$bin/brask-pack" publish "$work/package-installed" "$work/updates" --url "$url" --install "$work/installed" \
            --first-list recorded --usage "$root/sample/.lists" \
            >"$work/install.log" 2>&1 || {
            cat "$work/install.log" >&2
            return 1
        }
        installed=$(sed -n 's/^Published \([0-9.]*\) with .*/\1/p' "$work/install.log")
    fi
    pack_sample "$root" "$bin" "$work" update "$work/package" || return 1
    said=$("$bin/brask-pack" publish "$work/package" "$work/updates" --url "$url") || {
        printf '%s\n' "$said" >&2
        return 1
    }
    version=$(sed -n 's/^Published \([0-9.]*\) with [0-9]* changed files\.$/\1/p' <<<"$said")
    changed=$(sed -n 's/^Published [0-9.]* with \([0-9]*\) changed files\.$/\1/p' <<<"$said")
    local files="$changed changed files"
    [ "$changed" != 1 ] || files="1 changed file"
    if [ -z "$version" ]; then
        printf 'Update server: %s\n' "$said" >&2
    elif [ -n "$installed" ]; then
        echo "Update server: the sample is installed as $installed, and $version is published with $files." >&2
    elif [ "$changed" = 0 ]; then
        echo "Update server: the sample has not changed since $version, so there is nothing new to publish." >&2
    else
        echo "Update server: published $version with $files." >&2
    fi
    if ! cmp -s "$work/package/Data/builtin.ab" "$work/installed/Data/builtin.ab"; then
        echo "The sample's first scenes have changed, and no update brings those: to play them," \
            "rm -rf $work and start with a new --data folder." >&2
    fi
}

# A persistent folder that a former WORK brought further than this one's server gets no update, and the client only
# says that it is newer.
warn_of_newer_data() {
    local work="$1" data="$2" served had
    served=$(sed -n 's/^ *"CurVersion": "\([0-9.]*\)".*/\1/p' "$work/updates/android/ServerUpdate.txt")
    had=$(cat "$data/version.txt" 2>/dev/null) || return 0
    [ -n "$served" ] && [ "$had" != "$served" ] || return 0
    [ "$(printf '%s\n%s\n' "$had" "$served" | sort -V | tail -n 1)" = "$had" ] || return 0
    echo "The persistent folder $data holds version $had, newer than the $served that the update server has now:" \
        "the client will only say so. Play with a new --data folder, or delete that one." >&2
}

# The EXIT trap of play_sample.
# A passing test's packed and served sample (about 60 MB) is made anew by each run: stop what serves it, then delete
# it. The test's logs, screenshots and recordings stay beside it; a failing test keeps everything.
forget_played_sample() {
    local work="$1"
    stop_servers "$work"
    rm -rf "$work"
}

sample_stop() {
    stop_servers "$sample_work"
    [ -z "$sample_interrupted" ] || echo "Stopped: the client and the local servers have ended." >&2
}

play_sample() {
    local root="$1" bin="$2" work="$3"
    shift 3
    mkdir -p "$work"
    rm -f "$work/stopping"
    sample_work="$work"
    sample_interrupted=
    trap 'sample_stop' EXIT
    trap 'sample_interrupted=1; touch "$sample_work/stopping" || true; exit 130' INT
    trap 'exit 143' TERM
    # Callers may run this where a failure does not stop the shell, so each step says so itself.
    # shellcheck disable=SC2086 # BRASK_SERVE_OPTIONS holds several words, such as "--wanderers 0".
    start_servers "$bin" "$work" ${BRASK_SERVE_OPTIONS:-} || return 1
    watch_servers "$work" &
    watcher_pid=$!
    publish_sample "$root" "$bin" "$work" "http://127.0.0.1:$http_port" || return 1

    local data type
    data=$(sample_data_folder "$@")
    type=$(cat "$work/package/Data/StreamingAssets/VersionType.txt")
    warn_of_newer_data "$work" "$data"
    write_server_address "$type" "http://127.0.0.1:$http_port" "$data" "$work/installed/Data/StreamingAssets"

    local extra=()
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
        # The caller's own --frames and --screenshot, which come later, win; a scenario ends the client itself.
        extra=(--headless)
        if sample_has_option --scenario "$@"; then
            echo "There is no display: the client plays the scenario without a window." >&2
        elif sample_has_option --frames "$@" || sample_has_option --screenshot "$@"; then
            echo "There is no display: the client runs headless." >&2
            extra+=(--frames 600 --screenshot "$work/screenshot.png")
        else
            extra+=(--frames 600 --screenshot "$work/screenshot.png")
            echo "There is no display: the client runs headless for 600 frames, about ten seconds, which end at the" \
                "login screen, and saves the last as $work/screenshot.png. To play into the yard without a display:" \
                "./run --scenario tests/sample/Play.lua --data \"\$(mktemp -d)\" --fixed-step 0.02" >&2
        fi
    fi
    # The developers' console of a scenario's client listens on a free port, as several may play at once.
    if sample_has_option --scenario "$@"; then
        extra+=(--set devtools.consolePort=0)
    fi
    # Waited for in the background, so that a signal to this script alone stops the play at once, not when the client
    # happens to end; stop_servers then ends the client too.
    "$bin/brask" --package "$work/installed" --set "host.gameServer.port=$game_port" \
        --set "devtools.profilerPort=$profiler_port" "${extra[@]}" "$@" <&0 &
    client_pid=$!
    local status=0
    wait "$client_pid" || status=$?
    client_pid=
    return "$status"
}

# play_sample_apart LOG ROOT BIN WORK [CLIENT OPTIONS]: play_sample in a shell of its own, whose exit stops the servers
# that it started, with what it says in LOG. That shell is waited for in the background and ended by the caller's
# exit, so that a signal to the caller alone also ends the client and the servers. Sets the caller's EXIT trap.
play_sample_apart() {
    local log="$1"
    shift
    trap 'end_process "${player_pid:-}"' EXIT
    (play_sample "$@") <&0 >"$log" 2>&1 &
    player_pid=$!
    local status=0
    wait "$player_pid" || status=$?
    player_pid=
    return "$status"
}
