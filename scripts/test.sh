#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UBSan, warnings as errors, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# Qt and libhdf5 for mingw-w64, which the Windows build needs, are built once
# per machine (about 45 min on 2 cores, then cached); they build beside the
# Linux build and tests, and the Windows part waits for them.
qt_log=$(mktemp)
{ scripts/build-qt-mingw.sh && scripts/build-hdf5-mingw.sh; } >"$qt_log" 2>&1 &
qt_build=$!
build=${BUILD_DIR:-build-test}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DHW_SANITIZE=ON -DHW_WERROR=ON -DHW_BENCH=OFF
cmake --build "$build" -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
if ! wait "$qt_build"; then
  cat "$qt_log" >&2
  echo "test: Qt or libhdf5 for mingw-w64 could not be built" >&2
  exit 1
fi
# The Windows build under Wine, byte-compared with this build's generator; the .deb.
scripts/test-windows.sh "$build/bin/hookwright-gen"
DEB_BUILD_TYPE=Debug scripts/test-deb.sh
# The readers of outside input under libFuzzer for a bounded time (FUZZ_SECONDS).
scripts/fuzz.sh
