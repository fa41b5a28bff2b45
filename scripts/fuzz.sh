#!/usr/bin/env bash
# Builds the fuzz targets of the readers (tests/fuzz/fuzz_*.cpp) with clang's
# libFuzzer, AddressSanitizer and UBSan, and runs each for a bounded time on a
# copy of its corpus. Any crash, sanitizer report or leak fails the run; the
# input that caused it is saved into the target's corpus folder to be kept.
# A crash inside libhdf5's own code is kept in tests/fuzz/library-faults.
#   FUZZ_SECONDS   total fuzzing time, split over the targets (default 60)
#   FUZZ_BUILD_DIR build folder (default build-fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${FUZZ_BUILD_DIR:-build-fuzz}
total=${FUZZ_SECONDS:-60}

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DHW_FUZZ=ON -DHW_SANITIZE=ON -DHW_WERROR=ON -DHW_GUI=OFF -DHW_BENCH=OFF \
  -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null

targets=()
for source in tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$source" .cpp)"); done
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

seconds=$((total / ${#targets[@]}))
[ "$seconds" -ge 10 ] || seconds=10
# libhdf5 asks for sizes it reads from the file; a plain malloc answers a
# huge one with NULL, which libhdf5 reports as an error: let ASan do the same.
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=0
for target in "${targets[@]}"; do
  name=${target#fuzz_}
  corpus=tests/fuzz/corpus/$name
  work=$build/fuzz-work/$name
  rm -rf "$work"
  mkdir -p "$work/corpus" "$work/findings" "$corpus"
  # New inputs go to the copy; the kept corpus changes only by findings.
  cp -r "$corpus/." "$work/corpus/"
  # Every zone target also starts from the files Fluent wrote.
  case $name in
    zones*) find tests/zones/real -type f ! -name '*.tsv' ! -name '*.md' -exec cp {} "$work/corpus/" \; ;;
  esac
  options=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$work/findings/")
  [ -f "tests/fuzz/$name.dict" ] && options+=(-dict="tests/fuzz/$name.dict")
  echo "fuzz: $target for ${seconds}s on $(find "$work/corpus" -type f | wc -l) inputs"
  status=0
  "$build/bin/$target" "${options[@]}" "$work/corpus" >"$work/log" 2>&1 || status=$?
  grep -E '^(stat::number_of_executed_units|stat::new_units_added|Done )' "$work/log" | sed 's/^/  /' || true
  findings=$(find "$work/findings" -type f | sort)
  # Debian's libhdf5 1.10 crashes on some damaged files inside its own code
  # (the window reads HDF5 files in a child process for that reason). Such a
  # finding is kept apart and told; any fault in this project's code, or in a
  # buffer of ours, still fails the run.
  ours=
  for f in $findings; do
    report=$("$build/bin/$target" "$f" 2>&1 || true)
    if frame=$(python3 tests/fuzz/library_fault.py libhdf5 <<<"$report"); then
      kept=tests/fuzz/library-faults/$name/$(basename "$f")
      mkdir -p "$(dirname "$kept")"
      cp "$f" "$kept"
      echo "  a fault inside libhdf5, not ours ($frame); the input is kept as $kept"
    else
      ours="$ours $f"
    fi
  done
  if [ -n "$ours" ] || { [ "$status" -ne 0 ] && [ -z "$findings" ]; }; then
    failed=1
    echo "FAILED: $target (exit status $status); log: $work/log"
    grep -E 'ERROR|SUMMARY|runtime error|terminate called|what\(\)|fuzz_[a-z_]+: |==[0-9]+==' "$work/log" | head -20 | sed 's/^/  /'
    for f in $ours; do
      kept=$corpus/found-$(basename "$f")
      cp "$f" "$kept"
      echo "  input kept as $kept:"
      head -c 400 "$f" | od -c | head -12 | sed 's/^/    /'
    done
  fi
done
if [ "$failed" -ne 0 ]; then
  echo "fuzz: failed (keep the saved inputs in the corpus once the fault is fixed)"
  exit 1
fi
echo "fuzz: ${#targets[@]} target(s) passed"
