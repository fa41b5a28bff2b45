#!/usr/bin/env bash
# The generator built for Windows and run under Wine with the ANSI code page of
# a Chinese Windows (936): the core's unit and golden tests, the share-mode lock,
# and byte-identical files to the Linux build (LINUX_GEN, or argument 1) for every
# golden case and a random sweep; the zone reader's tests. Skipped, with a line saying so, without mingw-w64 or Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
linux_gen=${1:-${LINUX_GEN:-build-test/bin/hookwright-gen}}
wine=$(command -v wine64 || true)
[ -n "$wine" ] || { [ -x /usr/lib/wine/wine64 ] && wine=/usr/lib/wine/wine64; } || true
if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null || [ -z "$wine" ] || ! command -v localedef >/dev/null; then
  echo "test-windows: SKIPPED: x86_64-w64-mingw32-g++-posix, wine64 or localedef missing (scripts/deps.sh installs them)"
  exit 0
fi
[ -x "$linux_gen" ] || { echo "test-windows: no Linux hookwright-gen at $linux_gen" >&2; exit 1; }
start=$SECONDS
build=${WINDOWS_BUILD_DIR:-build-windows}
scripts/build-windows.sh

# Wine takes its code pages from the locale; glibc needs that locale compiled,
# which goes under the build folder rather than into the system.
locales="$PWD/$build/locale"
[ -f "$locales/zh_CN.UTF-8/LC_CTYPE" ] || { mkdir -p "$locales" && localedef -i zh_CN -f UTF-8 "$locales/zh_CN.UTF-8"; }
export LOCPATH="$locales"
export LC_ALL=zh_CN.UTF-8 HW_WINE="$wine" WINEPREFIX="$PWD/$build/wineprefix"
run=tests/udf/win/wine_run.sh
trap '"$run" --stop' EXIT
timeout 300 "$run" --prefix

# Message texts that are the platform's own (backslash paths, CR LF on the
# console) are checked on Linux only.
timeout 600 "$run" "$build/bin/hw_unit_tests.exe" --gtest_brief=1 \
  --gtest_filter=-InWorkingDir.MissingFolderIsAFailureWithPathAndReason:InWorkingDir.HeadlessGeneratorExitCodes
timeout 600 "$run" "$build/bin/hw_zones_tests.exe" --gtest_brief=1
# The files Fluent, Fluent Meshing and GAMBIT wrote give their tables (CR LF on the console).
for f in tests/zones/real/*.zones.tsv; do
  file=${f%.zones.tsv}
  timeout 120 "$run" "$build/bin/hookwright-gen.exe" --zones "$file" | tr -d '\r' | diff -u "$f" - ||
    { echo "test-windows: $file: the Windows build's zone table differs" >&2; exit 1; }
done
echo "test-windows: the real files' zone tables match"
timeout 1200 python3 tests/windows/compare.py --linux "$linux_gen" --wine-run "$run" \
  --windows "$build/bin/hookwright-gen.exe" --wrong "$build/bin/hookwright-gen-wrong-cp.exe" \
  --golden tests/golden/cases --work "$build/compare" --sweep "${WINDOWS_SWEEP:-40}"
echo "test-windows: done in $((SECONDS - start)) s"
