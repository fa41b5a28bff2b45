#!/usr/bin/env bash
# Cross-builds the Qt-free part for 64-bit Windows with mingw-w64 (and libhdf5
# for it, scripts/build-hdf5-mingw.sh, once) into
# build-windows/ (hookwright-gen.exe, the core's tests as .exe files) and packs
# build-windows/hookwright-gen-windows-x64.zip: the program, README, the example settings.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${WINDOWS_BUILD_DIR:-build-windows}
# libhdf5 for the HDF5 form of cases and meshes, built once and cached.
hdf5=$(scripts/build-hdf5-mingw.sh)
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DHW_GUI=OFF -DHW_BENCH=OFF -DHW_WERROR=ON -DHW_WIN_HDF5_ROOT="$hdf5" >/dev/null
cmake --build "$build" -j"$(nproc)" --target hookwright-gen hw_unit_tests hw_zones_tests hookwright-gen-wrong-cp

stage="$build/zip/hookwright-gen-windows-x64"
rm -rf "$build/zip"
mkdir -p "$stage/examples"
cp "$build/bin/hookwright-gen.exe" "$stage/"
cp README.md "$stage/README.md"
cp examples/*.json "$stage/examples/"
zip="$PWD/$build/hookwright-gen-windows-x64.zip"
rm -f "$zip"
(cd "$build/zip" && cmake -E tar cf "$zip" --format=zip hookwright-gen-windows-x64)
echo "build-windows: $zip"
