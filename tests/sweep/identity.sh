#!/bin/sh
# Generates every settings file given (the golden cases' and hw_identity's) with
# one hookwright-gen into OUT: the .c file and the exit status and messages, so
# two builds' folders compare with cmp.
#   tests/sweep/identity.sh GEN OUT SETTINGS.json...
set -u
gen=$1 out=$2
shift 2
mkdir -p "$out"
for f in "$@"; do
    name=$(echo "$f" | tr '/' '_')
    "$gen" "$f" -o "$out/$name.c" >"$out/$name.log" 2>&1
    echo "status $?" >>"$out/$name.log"
    # The log names the output by its full path; the folder differs between builds.
    sed -i "s|$out/||g" "$out/$name.log"
done
