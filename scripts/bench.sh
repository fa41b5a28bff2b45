#!/usr/bin/env bash
# Builds and runs every benchmark, then measures the headless generator's peak
# memory on 2,000 rows per list. BUILD_DIR (default build) and BUILD_TYPE
# (default RelWithDebInfo, as scripts/run.sh builds) choose the build.
# Extra arguments go to every benchmark program (e.g. --benchmark_filter=Step).
# The window's benchmarks fill grids of 2,000 rows through the window itself;
# with one cell editor per grid that takes seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
build=${BUILD_DIR:-build}
type=${BUILD_TYPE:-RelWithDebInfo}
out=${BENCH_OUT:-$build/bench-results}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE="$type" -DHW_BENCH=ON >/dev/null
targets=(hookwright-gen hw_bench_settings hw_bench_generate)
# The form model's, the window's and the viewer's benchmarks exist when those parts are built.
known=$(cmake --build "$build" --target help)
for t in hw_bench_form hw_bench_window hw_bench_settings_file hw_bench_viewer; do
  if grep -qw "$t" <<<"$known"; then targets+=("$t"); fi
done
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"
mkdir -p "$out"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

for t in "${targets[@]}"; do
  case $t in hw_bench_settings|hookwright-gen) continue ;; esac
  echo "== $t"
  rm -f "$out/$t.json"
  "$build/bin/$t" --benchmark_counters_tabular=true \
    --benchmark_out="$out/$t.json" --benchmark_out_format=json "$@"
done

echo "== hookwright-gen, 2000 rows per list"
"$build/bin/hw_bench_settings" 2000 "$out/rows2000.json"
/usr/bin/time -v -o "$out/time.txt" "$build/bin/hookwright-gen" "$out/rows2000.json" -o "$out/rows2000.c" >/dev/null ||
  echo "hookwright-gen exited with status $? (a section failed)"
kib=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$out/time.txt")
wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' "$out/time.txt")
awk -v k="$kib" -v w="$wall" -v b="$(stat -c %s "$out/rows2000.c")" 'BEGIN {
  printf "peak memory %.1f MiB (target: under 50 MiB), wall %s, file %d bytes\n", k / 1024, w, b }' | tee "$out/memory.txt"

python3 bench/summary.py "$out"/hw_bench_*.json
