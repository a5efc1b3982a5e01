#!/usr/bin/env bash
# The release exe (i686) on a copy of the sample disc under 32-bit Wine (emulated where the machine
# runs no 32-bit code, so every wait is long and polled, never a fixed sleep that has to be enough):
# its first full paint is pixel for pixel the x86_64 build's, an entry lights under the pointer, a
# click opens the panel with its page, Run starts the program in its own folder, a missing file
# brings the Polish error box, EXIT ends the menu with status 0.
# Usage: sample_disc_i686_e2e.sh I686_EXE X86_64_EXE MARKER_APP_EXE SAMPLE_DISC WORK_DIR
# WORK_DIR must lie inside the checkout (32-bit Wine sees only that); screenshots stay there.
set -euo pipefail
exe=$1 reference_exe=$2 marker_app=$3 sample=$4 work=$5
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
WINE32="$root/tools/i686/wine32"
WINE64=/usr/lib/wine/wine64
export WINEPREFIX=${WINEPREFIX:-$root/.cache/wineprefix} WINEDEBUG=-all

if [ ! -f "$sample/cdmenu/menu.ini" ]; then
  echo "no sample disc at $sample (the native build draws it)"
  exit 77
fi
[ -f "$reference_exe" ] || { echo "no x86_64 build at $reference_exe (the win64 preset builds it)"; exit 77; }
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY" >&2; exit 1; }

rm -rf "$work" && mkdir -p "$work"
disc="$work/disc"
menu_pid=""
cleanup() { [ -n "$menu_pid" ] && kill "$menu_pid" 2>/dev/null || true; }
trap cleanup EXIT
cp -r "$sample/." "$disc/"
"$root/tools/sampleapp/install-into.sh" "$disc" "$marker_app"

fail() { echo "FAIL: $*" >&2; import -window root "$work/failure.png" || true; exit 1; }
shot() { import -window root "$work/$1"; }
pixel() { convert "$work/$1" -format "%[pixel:p{$2,$3}]" info:; }
# wait_for SECONDS COMMAND...: polls the command every half second until it succeeds.
wait_for() {
  local limit=$(($1 * 2)) i
  shift
  for ((i = 0; i < limit; i++)); do
    "$@" && return 0
    sleep 0.5
  done
  return 1
}
window_id() { id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$id" ]; }
geometry() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=/\1=/p'; }
menu_shot() {  # menu_shot FILE: the menu window's rectangle of the screen
  import -window root -crop "${MWIDTH}x${MHEIGHT}+${MX}+${MY}" +repage "$work/$1"
}
differing_pixels() { compare -metric AE "$work/$1" "$work/$2" null: 2>&1 || true; }

# --- the x86_64 build's first paint: the reference ---------------------------------------------
xdotool mousemove 1 1
cp "$reference_exe" "$disc/kolomir.exe"
(cd "$disc" && exec "$WINE64" ./kolomir.exe </dev/null >/dev/null 2>&1) &
menu_pid=$!
wait_for 60 window_id '^frmMain$' || fail "the x86_64 menu did not appear"
eval "$(geometry "$id" | sed 's/^/M/')"
# Drawn when two screenshots a second apart agree.
settled() {
  menu_shot reference.png
  sleep 1
  menu_shot reference-again.png
  [ "$(differing_pixels reference.png reference-again.png)" = 0 ]
}
wait_for 60 settled || fail "the x86_64 menu did not settle"
kill "$menu_pid"
wait "$menu_pid" 2>/dev/null || true
menu_pid=""
wait_for 30 eval '! xdotool search --onlyvisible --name "^frmMain$" >/dev/null 2>&1' ||
  fail "the x86_64 menu did not go away"

# --- the i686 build ------------------------------------------------------------------------------
cp "$exe" "$disc/kolomir.exe"
started=$(date +%s)
(cd "$disc" && exec "$WINE32" ./kolomir.exe </dev/null >"$work/wine32.log" 2>&1) &
menu_pid=$!
wait_for 300 window_id '^frmMain$' || fail "the i686 menu did not appear within 300 s"
menu=$id
eval "$(geometry "$menu" | sed 's/^/N/')"
[ "$NX,$NY,$NWIDTH,$NHEIGHT" = "$MX,$MY,$MWIDTH,$MHEIGHT" ] ||
  fail "the i686 menu is at $NX,$NY ${NWIDTH}x$NHEIGHT, the x86_64 one at $MX,$MY ${MWIDTH}x$MHEIGHT"
same_as_reference() {
  menu_shot first-paint.png
  [ "$(differing_pixels reference.png first-paint.png)" = 0 ]
}
wait_for 180 same_as_reference ||
  fail "the i686 menu's paint differs from the x86_64 one in $(differing_pixels reference.png \
first-paint.png) pixels (see $work/reference.png and first-paint.png)"
echo "i686 menu drawn as the x86_64 one after $(($(date +%s) - started)) s"

# The first entry "Gry" (button at 40,120, 200 x 44 on the sample disc) lights under the pointer.
bx=$((MX + 60)) by=$((MY + 142))
shot idle.png
idle=$(pixel idle.png $bx $by)
xdotool mousemove $bx $by
lit() { shot hover.png && [ "$(pixel hover.png $bx $by)" != "$idle" ]; }
wait_for 60 lit || fail "the hovered button still looks like the idle one ($idle)"

# A click opens the panel beside the menu, showing its page (background #F4F7FB).
xdotool click 1
wait_for 120 window_id '^frmInfo$' || fail "the info panel did not open"
panel=$id
eval "$(geometry "$panel" | sed 's/^/P/')"
[ "$PX,$PY,$PWIDTH,$PHEIGHT" = "$((MX + MWIDTH / 2)),$MY,320,450" ] ||
  fail "the panel is at $PX,$PY ${PWIDTH}x$PHEIGHT"
# The page's colour fills the view's left margin (the view stands at 9,12 of the panel).
page_shown() { shot panel.png && [[ "$(pixel panel.png $((PX + 13)) $((PY + 380)))" == *"244,247,251"* ]]; }
wait_for 60 page_shown || fail "the panel does not show its page"

# Run ("Uruchom", at 110,404 of the panel) starts gry\gra.exe in its own folder: the marker
# program writes marker.txt into its working folder.
xdotool mousemove $((PX + 150)) $((PY + 420)) click 1
wait_for 120 test -s "$disc/gry/marker.txt" || fail "Run did not start gry\\gra.exe in its folder"

# With the file gone, Run (in the panel opened again: Run closed it) says so in Polish: a box
# titled "Błąd" (then Enter closes it).
rm "$disc/gry/gra.exe"
wait_for 60 eval '! xdotool search --onlyvisible --name "^frmInfo$" >/dev/null 2>&1' ||
  fail "the panel stayed open after Run"
xdotool mousemove $bx $by click 1
wait_for 120 window_id '^frmInfo$' || fail "the info panel did not open again"
wait_for 60 page_shown || fail "the panel opened again does not show its page"
xdotool mousemove $((PX + 150)) $((PY + 420)) click 1
wait_for 60 window_id '^B.+d$' || fail "no error box for the missing file"
box=$id
title=$(xdotool getwindowname "$box")
[ "$title" = "Błąd" ] || fail "the error box is titled \"$title\""
shot missing-file.png
xdotool windowfocus --sync "$box" key Return
wait_for 60 eval '! xdotool search --onlyvisible --name "^B.+d$" >/dev/null 2>&1' ||
  fail "Enter did not close the error box"

# EXIT ("Wyjscie", the last entry at 40,400) ends the menu with status 0.
xdotool mousemove $((MX + 60)) $((MY + 422)) click 1
wait_for 120 eval '! kill -0 "$menu_pid" 2>/dev/null' || fail "EXIT did not end the menu"
status=0
wait "$menu_pid" || status=$?
menu_pid=""
[ "$status" -eq 0 ] || fail "the menu ended with status $status"
echo "i686 sample disc end to end: ok ($(($(date +%s) - started)) s)"
