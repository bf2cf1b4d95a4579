#!/usr/bin/env bash
# Builds Trelvo with AddressSanitizer and UndefinedBehaviorSanitizer in its
# own folder (build-asan/, or $TRELVO_ASAN_DIR) and runs the whole CTest suite
# there under Xvfb. Any report fails the test that caused it; the summary at
# the end counts them. Leak checking is off: Mesa and Qt keep memory until
# exit. tools/asan.supp silences reports from outside libraries only.
#   ASAN_JOBS  build and test jobs (default 3)
#   extra arguments go to ctest (for example -R view3d)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TRELVO_ASAN_DIR:-$root/build-asan}
jobs=${ASAN_JOBS:-3}
flags="-fsanitize=address,undefined -fno-omit-frame-pointer"

"$root/tools/deps.sh"
# The sanitizers slow the GL tests several times over; each test gets longer.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" -DTRELVO_TEST_TIMEOUT=1800 >/dev/null
cmake --build "$build" -j "$jobs"

supp=$root/tools/asan.supp
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:suppressions=$supp${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$supp${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

log=$build/asan-ctest.log
cd "$build"
start=$(date +%s)
status=0
# -noreset: see tools/test.sh.
xvfb-run -a -s "-screen 0 1920x1200x24 -noreset" \
    ctest -j "$jobs" --output-on-failure "$@" >"$log" 2>&1 || status=$?
end=$(date +%s)

grep -E "tests passed|tests failed" "$log" || true
asan=$(grep -c "ERROR: AddressSanitizer" "$log" || true)
ubsan=$(grep -c "runtime error:" "$log" || true)
echo "asan.sh: $((end - start)) s of tests; AddressSanitizer reports: $asan; UndefinedBehaviorSanitizer reports: $ubsan; log: $log"
if [ "$status" -ne 0 ]; then
    grep -E "^\s*[0-9]+ - .*\(" "$log" || true
fi
exit $status
