#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UBSan, warnings as errors, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
build=${BUILD_DIR:-build-test}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DHW_SANITIZE=ON -DHW_WERROR=ON -DHW_BENCH=OFF
cmake --build "$build" -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
# The Windows build under Wine, byte-compared with this build's generator; the .deb.
scripts/test-windows.sh "$build/bin/hookwright-gen"
DEB_BUILD_TYPE=Debug scripts/test-deb.sh
# The readers of outside input under libFuzzer for a bounded time (FUZZ_SECONDS).
scripts/fuzz.sh
