#!/usr/bin/env bash
# Builds the project document's libFuzzer targets with clang in their own
# folder (build-fuzz/, or $TRELVO_FUZZ_DIR) and runs each for a fixed number
# of runs over the seed corpus in tests/project/data (copied, so that the
# inputs libFuzzer adds stay out of the sources).
#   read:   the document check, the reader and both writes
#   unpack: the portable import into a temporary folder
# Needs clang-14 and libclang-rt-14-dev (Debian 12: apt-get install clang-14
# libclang-rt-14-dev). FUZZ_RUNS sets the runs per target (default 20000).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TRELVO_FUZZ_DIR:-$root/build-fuzz}
runs=${FUZZ_RUNS:-20000}
jobs=${FUZZ_JOBS:-3}

for tool in clang-14 clang++-14; do
    command -v "$tool" >/dev/null || { echo "fuzz.sh: $tool is missing (apt-get install clang-14 libclang-rt-14-dev)" >&2; exit 2; }
done

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRELVO_FUZZ=ON \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$build" -j "$jobs" --target project_fuzz_read project_fuzz_unpack

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/tmp"
export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config TMPDIR=$home/tmp QT_QPA_PLATFORM=offscreen
# Qt keeps some allocations until exit; the leak report would drown the faults.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}

status=0
for target in read unpack; do
    corpus=$build/corpus-$target
    mkdir -p "$corpus"
    cp "$root"/tests/project/data/* "$corpus"/
    echo "== project_fuzz_$target: $runs runs"
    if ! "$build/bin/project_fuzz_$target" -runs="$runs" -max_len=1048576 -timeout=60 -rss_limit_mb=4096 \
        -artifact_prefix="$build/crash-$target-" "$corpus"; then
        echo "fuzz.sh: project_fuzz_$target found a fault; its input is in $build" >&2
        status=1
    fi
done
exit $status
