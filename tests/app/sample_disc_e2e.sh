#!/usr/bin/env bash
# The real kolomir.exe on a copy of the sample disc, driven with xdotool on the test display:
# hover an entry, click it, the panel opens beside the menu with its page, Run starts the sample
# program, the right-hand entry's panel opens on the left, Tab moves the keyboard focus with its
# outline, EXIT ends the menu with status 0; then menu.ini re-saved in UTF-8 and UTF-16 gives
# the same menu.
# Screenshots go to ARTIFACTS.
# Usage: sample_disc_e2e.sh KOLOMIR_EXE SAMPLEAPP_EXE SAMPLE_DISC ARTIFACTS
set -euo pipefail
exe=$1 app=$2 sample=$3 artifacts=$4
WINE=/usr/lib/wine/wine64
here=$(cd "$(dirname "$0")" && pwd)

if [ ! -f "$sample/cdmenu/menu.ini" ]; then
  echo "no sample disc at $sample (the native build draws it)"
  exit 77
fi
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY" >&2; exit 1; }

disc=$(mktemp -d /tmp/kolomir-e2e-XXXXXX)
menu_pid="" app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$menu_pid" ] && kill "$menu_pid" 2>/dev/null || true
  rm -rf "$disc"
}
trap cleanup EXIT
cp -r "$sample/." "$disc/"
cp "$exe" "$disc/kolomir.exe"
"$here/../../tools/sampleapp/install-into.sh" "$disc" "$app"
mkdir -p "$artifacts"

fail() { echo "FAIL: $*" >&2; import -window root "$artifacts/e2e-failure.png" || true; exit 1; }
shot() { import -window root "$artifacts/$1"; echo "screenshot: $artifacts/$1"; }
pixel() { convert "$artifacts/$1" -format "%[pixel:p{$2,$3}]" info:; }
window() {  # window() NAME_REGEX: the visible window's id, waiting up to 15 s
  local id=""
  for _ in $(seq 75); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$id" ] && break
    sleep 0.2
  done
  echo "$id"
}
geometry() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=/\1=/p'; }

xdotool mousemove 1 1  # off the menu, wherever an earlier test left the pointer
(cd "$disc" && exec "$WINE" ./kolomir.exe </dev/null >/dev/null 2>&1) &
menu_pid=$!
menu=$(window '^frmMain$')
[ -n "$menu" ] || fail "the menu did not appear"
eval "$(geometry "$menu" | sed 's/^/M/')"
sleep 1

# The first entry "Gry" (button at 40,120, 200 x 44 on the sample disc): idle, then hovered.
bx=$((MX + 60)) by=$((MY + 142))
shot e2e-1-menu.png
# Error boxes have the title "Kolomir", so has the taskbar button's window: count them now.
titled() { xdotool search --onlyvisible --name '^Kolomir$' 2>/dev/null | wc -l; }
kolomir_windows=$(titled)
idle=$(pixel e2e-1-menu.png $bx $by)
xdotool mousemove $bx $by
sleep 0.6
shot e2e-2-hover.png
lit=$(pixel e2e-2-hover.png $bx $by)
[ "$idle" != "$lit" ] || fail "the hovered button looks like the idle one ($idle)"

xdotool click 1
panel=$(window '^frmInfo$')
[ -n "$panel" ] || fail "the info panel did not open"
sleep 1
eval "$(geometry "$panel" | sed 's/^/P/')"
shot e2e-3-panel.png
# Pointer left of the menu's middle: the panel covers the right half, level with the top.
[ "$PX" -eq $((MX + MWIDTH / 2)) ] || fail "panel at x $PX, expected $((MX + MWIDTH / 2))"
[ "$PY" -eq "$MY" ] || fail "panel at y $PY, expected $MY"
[ "$PWIDTH" -eq 320 ] && [ "$PHEIGHT" -eq 450 ] || fail "panel is ${PWIDTH}x$PHEIGHT"
# The page's own background colour (#F4F7FB) fills the view's left margin (the view stands at
# 9,12 of the panel; the page is longer than the view, so its text reaches the bottom).
page=$(pixel e2e-3-panel.png $((PX + 13)) $((PY + 380)))
case "$page" in *"244,247,251"*) ;; *) fail "the page does not show: $page" ;; esac

# Run ("Uruchom", at 110,404 of the panel) starts the sample program in its folder.
xdotool mousemove $((PX + 150)) $((PY + 420)) click 1
started=$(window '^Przyk.*gra\.exe$')
[ -n "$started" ] || fail "Run did not start the sample program"
sleep 1
shot e2e-4-run.png
app_pid=$(xdotool getwindowpid "$started" 2>/dev/null || true)
xdotool mousemove --window "$started" 100 100 click 1  # the sample program closes on a click
sleep 0.5

# "Sterowniki" stands on the right half (340,400): with the pointer there, its panel opens over
# the menu's left half. Close ("Zamknij", at 214,404 of the panel) hides it again.
xdotool mousemove $((MX + 470)) $((MY + 422)) click 1
panel=$(window '^frmInfo$')
[ -n "$panel" ] || fail "the panel of the right-hand entry did not open"
sleep 0.5
eval "$(geometry "$panel" | sed 's/^/P/')"
shot e2e-5-panel-left.png
[ "$PX" -eq "$MX" ] || fail "right-hand entry's panel at x $PX, expected $MX"
xdotool mousemove $((PX + 264)) $((PY + 420)) click 1
sleep 0.5

# The keyboard: a press on the face makes the menu active, Tab lights the first entry with its
# focus outline, a second Tab moves both to the next entry.
xdotool mousemove $((MX + 5)) $((MY + 5)) click 1
sleep 0.5
xdotool key Tab
sleep 0.6
shot e2e-6-focus-first.png
[ "$(pixel e2e-6-focus-first.png $bx $by)" = "$lit" ] || fail "Tab did not light the first entry"
xdotool key Tab
sleep 0.6
shot e2e-7-focus-second.png
[ "$(pixel e2e-7-focus-second.png $bx $by)" = "$idle" ] || fail "the first entry kept the focus"

# EXIT ("Wyjscie", the last entry at 40,400).
xdotool mousemove $((MX + 60)) $((MY + 422)) click 1
status=0
for _ in $(seq 75); do kill -0 "$menu_pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$menu_pid" 2>/dev/null && fail "EXIT did not end the menu"
wait "$menu_pid" || status=$?
menu_pid=""
[ "$status" -eq 0 ] || fail "the menu ended with status $status"

# menu.ini re-saved as editors save it today (UTF-8 with a Polish comment, UTF-8 with a mark,
# UTF-16 LE with a mark): the same menu as the Windows-1250 file, and no box.
original="$sample/cdmenu/menu.ini"
for saved in utf-8 utf-8-mark utf-16le; do
  case $saved in
    utf-8) { printf '; Menu p\xc5\x82yty: za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87\r\n'
             iconv -f WINDOWS-1250 -t UTF-8 "$original"; } >"$disc/cdmenu/menu.ini" ;;
    utf-8-mark) { printf '\xef\xbb\xbf'; iconv -f WINDOWS-1250 -t UTF-8 "$original"; } \
                  >"$disc/cdmenu/menu.ini" ;;
    utf-16le) { printf '\xff\xfe'; iconv -f WINDOWS-1250 -t UTF-16LE "$original"; } \
                >"$disc/cdmenu/menu.ini" ;;
  esac
  xdotool mousemove 1 1
  (cd "$disc" && exec "$WINE" ./kolomir.exe </dev/null >/dev/null 2>&1) &
  menu_pid=$!
  menu=$(window '^frmMain$')
  [ -n "$menu" ] || fail "$saved: the menu did not appear"
  sleep 1
  shot "e2e-8-$saved.png"
  [ "$(titled)" = "$kolomir_windows" ] || fail "$saved: an error box appeared"
  crop="${MWIDTH}x${MHEIGHT}+$MX+$MY"
  convert "$artifacts/e2e-1-menu.png" -crop "$crop" +repage "$disc/menu-1250.png"
  convert "$artifacts/e2e-8-$saved.png" -crop "$crop" +repage "$disc/menu-$saved.png"
  differ=$(compare -metric AE "$disc/menu-1250.png" "$disc/menu-$saved.png" null: 2>&1 || true)
  [ "$differ" = 0 ] || fail "$saved: the menu differs from the Windows-1250 one in $differ pixels"
  xdotool mousemove $((MX + 60)) $((MY + 422)) click 1
  for _ in $(seq 75); do kill -0 "$menu_pid" 2>/dev/null || break; sleep 0.2; done
  kill -0 "$menu_pid" 2>/dev/null && fail "$saved: EXIT did not end the menu"
  menu_pid=""
done
echo "sample disc end to end: ok"
