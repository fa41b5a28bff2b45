#!/usr/bin/env bash
# Builds the programs (optimised, window included when Qt 6 is there) into
# build-deb/ and makes a .deb of what `cmake --install` installs, its
# dependencies taken from the libraries the programs load (dpkg-shlibdeps).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${DEB_BUILD_DIR:-build-deb}
# DEB_BUILD_TYPE: the test command packs an unoptimised build, which compiles in
# half the time and checks the same install layout and dependencies.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE="${DEB_BUILD_TYPE:-Release}" -DCMAKE_INSTALL_PREFIX=/usr -DHW_BENCH=OFF >/dev/null
targets=(hookwright-gen hookwright-log)
grep -q '^hookwright:' <(cmake --build "$build" --target help | sed 's/^\.\.\. //') && targets+=(hookwright)
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/fluent-hookwright_*.deb
