#!/usr/bin/env bash
# Generates the UDF file of a settings case and runs it serially on the UDF
# mock for STEPS time steps, leaving its logged files in WORKDIR (the
# viewer's picture in the README comes from such a run).
#
#   long_run.sh CASE.json WORKDIR [STEPS]
# Tools from the environment: HW_GEN (hookwright-gen), CC.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: long_run.sh CASE.json WORKDIR [STEPS]" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
mock=$here/../udf/mock
case_file=$(realpath "$1") work=$2 steps=${3:-200}
mkdir -p "$work"
cd "$work"
"$HW_GEN" "$case_file" -o run.c.gbk >/dev/null
iconv -f GBK -t UTF-8 run.c.gbk > run.c
hooks=$(tr -d '\r' < run.c | awk '
  /^DEFINE_(INIT|ON_DEMAND|EXECUTE_AT_END)\(/ { split($0, a, /[(,)]/); name = a[2]; next }
  name != "" && /Var_Output_Data_Function\(0, 0/ { print "-DHW_HOOK_INIT=" name; name = "" }
  name != "" && /Var_Output_Data_Function\(1, 1/ { print "-DHW_HOOK_DEMAND=" name; name = "" }
  name != "" && /Var_Output_Data_Function\(1, 2/ { print "-DHW_HOOK_END=" name; name = "" }
  /^}/ { name = "" }')
# shellcheck disable=SC2086
${CC:-cc} -std=c99 -w -I"$mock" -DRP_3D=1 $hooks run.c "$here/steps_driver.c" "$mock/mock_mesh.c" \
  "$mock/mock_runtime.c" -lm -o run
./run "$steps" > console.txt
ls ./*.xls
