# Shared by the sample's tests that publish releases of their own into snapshots of the update folder (kill.sh,
# badserver.sh). Source it after scripts/sample.sh, with root, bin and work set.

# The update server serves whichever snapshot the link names; a newer version is published by turning the link. The
# snapshot served stands in `served`.
serve_snapshot() {
    ln -sfn "$work/snapshots/$1" "$work/updates.new"
    mv -T "$work/updates.new" "$work/updates"
    served=$1
}

# Each release changes two scripts, one small bundle that a scenario reads and one bundle of a few MiB, so that faults
# also land inside a download.
pack_release() {
    local release=$1
    mkdir -p "$work/notes/$release" "$work/release/$release/Logic"
    printf 'return "%s"\n' "$release" >"$work/release/$release/Logic/ReleaseExtra.lua"
    printf 'release %s' "$release" >"$work/notes/$release/ReleaseNotes.txt"
    python3 -B -c 'import base64, random, sys; random.seed(sys.argv[1]); sys.stdout.write(base64.b64encode(random.randbytes(3 << 20)).decode())' \
        "$release" >"$work/notes/$release/ReleaseFiller.txt"
    pack_sample "$root" "$bin" "$work" "$release" "$work/package-$release" --add "Notes=$work/notes/$release"
}

# judged_start DATA RELEASE CLIENT...: a start that must come through to the scripts with RELEASE's content in use.
# CLIENT is the command that runs the client on DATA, to which the scenario's options are added; killed.py then
# judges what the start loaded and fetched.
judged_start() {
    local data=$1 release=$2 checker=$root/tests/sample/killed.py
    shift 2
    python3 -B "$checker" placed "$work/updates" "$data" "$work/installed" >"$work/placed.txt"
    : >"$work/requests.log"
    if ! (BRASK_EXPECTED_RELEASE=$release "$@" --frames 30000 --scenario "$root/tests/sample/AfterKill.lua"); then
        echo "The start that must come through to $release failed." >&2
        return 1
    fi
    python3 -B "$checker" judge "$work/updates" "$data" "$work/installed" "$work/placed.txt" "$work/requests.log"
}
