#!/usr/bin/env bash
# The real window as a Windows program: hookwright.exe under Wine on an X
# server without a desktop (Xvfb). It opens a settings file from a folder with
# Chinese characters and spaces given on its command line, shows its caption
# and the form under the menu bar, and a click on 生成UDF writes the same
# bytes as the Linux build's generator.
#   window_under_wine.sh GUI_BIN_DIR LINUX_HOOKWRIGHT_GEN WORK_DIR [SCREENSHOT.png]
# Needs HW_WINE, WINEPREFIX (and the locale of a Chinese Windows) as
# scripts/test-windows.sh sets them; xvfb-run, xdotool and imagemagick.
set -euo pipefail
bin=$(cd "$1" && pwd) linux_gen=$(realpath "$2") work=$(realpath -m "$3") shot=${4:+$(realpath -m "$4")}
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
: "${HW_WINE:?}" "${WINEPREFIX:?}"
rm -rf "$work"
folder="$work/设置 文件夹"
mkdir -p "$folder" "$work/linux"
cp "$repo/examples/room.json" "$folder/room.json"
(cd "$work/linux" && "$linux_gen" "$folder/room.json" >/dev/null)

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
"$here/../udf/win/wine_run.sh" --prefix
"$HW_WINE" regedit /S "$here/fonts.reg" >/dev/null 2>&1 </dev/null || true
# A server kept alive from the runs without a display keeps their desktop
# process, which has no X driver: the window would fail to be created.
"$(dirname "$HW_WINE")/wineserver" -k 2>/dev/null || true
"$(dirname "$HW_WINE")/wineserver" -w 2>/dev/null || true

cat > "$work/session.sh" <<'SESSION'
#!/usr/bin/env bash
set -euo pipefail
bin=$1 folder=$2 work=$3 shot=$4
wine_path() { printf 'Z:%s' "${1//\//\\}"; }
cd "$folder"
"$HW_WINE" "$(wine_path "$bin/hookwright.exe")" "$(wine_path "$folder/room.json")" >"$work/wine.log" 2>&1 </dev/null &
win=""
for _ in $(seq 1 120); do
  win=$(xdotool search --name 'room' 2>/dev/null | head -n 1 || true)
  [ -n "$win" ] && break
  sleep 1
done
[ -n "$win" ] || { echo "window_under_wine: no window appeared"; cat "$work/wine.log"; exit 1; }
sleep 3
eval "$(xdotool getwindowgeometry --shell "$win")"
echo "window: '$(xdotool getwindowname "$win")' at ${X},${Y}, ${WIDTH}x${HEIGHT}"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$work/window.png"
[ -z "$shot" ] || cp "$work/window.png" "$shot"
# The form (898x640) sits under the menu bar: the generate button is at
# (841, 98) in it. Without a status bar the menu bar is the window's height
# less the form's; a status bar below the form makes that too much.
menu=$((HEIGHT - 640))
[ "$menu" -le 30 ] || menu=21
xdotool mousemove --sync $((X + 841)) $((Y + menu + 98)) click 1
for _ in $(seq 1 60); do
  [ -f "$folder/room.c" ] && break
  sleep 1
done
sleep 2
import -window root "$work/after.png"
SESSION
chmod +x "$work/session.sh"
xvfb-run -a -s "-screen 0 1600x900x24" "$work/session.sh" "$bin" "$folder" "$work" "$shot"
"$(dirname "$HW_WINE")/wineserver" -k 2>/dev/null || true
if ! cmp "$folder/room.c" "$work/linux/room.c"; then
  echo "window_under_wine: 生成UDF under Wine did not write the Linux build's bytes (screens in $work)" >&2
  exit 1
fi
echo "window_under_wine: 生成UDF wrote $(wc -c <"$folder/room.c") bytes, identical to the Linux build"
