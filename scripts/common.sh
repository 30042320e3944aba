# Shared by ./run, ./test, ./bench and .ci/run. Source it from the project's root.

preset=${BRASK_PRESET:-default}
jobs=${BRASK_JOBS:-$(nproc)}
build_dir=build
[ "$preset" = default ] || build_dir=build-$preset

export ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer-19
export LSAN_OPTIONS=suppressions=$PWD/scripts/leaks.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1
export TSAN_OPTIONS=suppressions=$PWD/scripts/races.supp:halt_on_error=1

install_packages() {
    local missing
    missing=$(comm -23 <(grep '^[a-z]' packages.txt | sort -u) \
        <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort -u))
    [ -n "$missing" ] || return 0
    echo "Installing:" $missing >&2
    local as_root=()
    [ "$(id -u)" = 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing >&2
}

configure() {
    install_packages
    [ -f "$build_dir/build.ninja" ] || cmake --preset "$preset" --log-level=WARNING >/dev/null
}

# Builds the targets. Of ninja's steps only the programs linked are told, as they come, beside what a compiler says;
# nothing is told when all is up to date. Commands that build in one tree at once, as .ci/run's ./test and ./bench do,
# take turns.
build() {
    configure
    flock "$build_dir/.build.lock" ninja -C "$build_dir" -j "$jobs" "$@" 2>&1 | awk '
        /^ninja: (Entering directory|no work to do)/ || /^-- / { next }
        /^\[[0-9]+\/[0-9]+\] Linking CXX executable / { print; fflush(); next }
        /^\[[0-9]+\/[0-9]+\] / { next }
        { print; fflush() }' >&2
    return "${PIPESTATUS[0]}"
}
