#!/usr/bin/env bash
# Runs the generated code of one settings case with the UDF mock's run_case.sh
# and reads every logged file back with hookwright-log, comparing the parser's
# and the CSV's fields with what the runs logged (hw_logs_check).
#
#   generated_logs.sh FLAVOUR DIM CASE.json WORKDIR
#     FLAVOUR parallel: the serial reference and the node/host run, both on
#                       this machine (4-byte wchar_t)
#     FLAVOUR win:      the serial reference here and the target's runtime under
#                       Wine (2-byte wchar_t)
#
# Tools from the environment: those of run_case.sh, HW_LOG (hookwright-log),
# HW_LOGS_CHECK (hw_logs_check).
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: generated_logs.sh FLAVOUR DIM CASE.json WORKDIR" >&2; exit 2; }
flavour=$1 dim=$2 case_file=$3 work=$4
"$HW_HARNESS/run_case.sh" --flavour "$flavour" --dim "$dim" "$case_file" "$work"

bad=0
check() { # folder wchar-bytes [--bom]
  local n=0 f
  for f in "$1"/*.xls; do
    [ -e "$f" ] || continue
    n=$((n + 1))
    if ! "$HW_LOG" "$f" --csv "${f%.xls}.csv" ${3:-}; then
      echo "hookwright-log failed on $f" >&2
      bad=1
      continue
    fi
    "$HW_LOGS_CHECK" "$2" "$f" "${f%.xls}.csv" ${3:-} || bad=1
  done
  [ $n -gt 0 ] || { echo "$1: no logged file" >&2; bad=1; }
}
check "$work/ref" 4
if [ "$flavour" = win ]; then
  check "$work/run" 2 --bom
else
  check "$work/run" 4 --bom
fi
exit $bad
