#!/usr/bin/env bash
# The sample disc as it will be burnt: its image made by kolomir-image, extracted with the names
# Windows reads (Joliet), and the real kolomir.exe started from it on a Wine drive D: of type
# CD-ROM; one entry's panel opens with its page, Close hides it, EXIT ends the menu.
# Usage: sample_disc_cdrom_e2e.sh KOLOMIR_EXE SAMPLEAPP_EXE SAMPLE_DISC KOLOMIR_IMAGE ARTIFACTS
set -euo pipefail
exe=$1 app=$2 sample=$3 image=$4 artifacts=$5
WINE=/usr/lib/wine/wine64
here=$(cd "$(dirname "$0")" && pwd)

if [ ! -f "$sample/cdmenu/menu.ini" ] || [ ! -x "$image" ]; then
  echo "no sample disc at $sample or no kolomir-image at $image (the native build makes both)"
  exit 77
fi
command -v xorriso >/dev/null || { echo "no xorriso"; exit 77; }
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY" >&2; exit 1; }
prefix=${WINEPREFIX:-$HOME/.wine}

work=$(mktemp -d /tmp/kolomir-cdrom-XXXXXX)
drive="$prefix/dosdevices/d:"
saved_drive="" saved_type="" menu_pid=""
cleanup() {
  [ -n "$menu_pid" ] && kill "$menu_pid" 2>/dev/null || true
  rm -f "$drive"
  [ -n "$saved_drive" ] && mv "$saved_drive" "$drive"
  if [ -n "$saved_type" ]; then
    "$WINE" reg add 'HKLM\Software\Wine\Drives' /v d: /d "$saved_type" /f >/dev/null 2>&1 || true
  else
    "$WINE" reg delete 'HKLM\Software\Wine\Drives' /v d: /f >/dev/null 2>&1 || true
  fi
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$artifacts"
fail() { echo "FAIL: $*" >&2; import -window root "$artifacts/cdrom-failure.png" || true; exit 1; }

# The disc folder as an author leaves it, then its image.
cp -r "$sample" "$work/disc"
cp "$exe" "$work/disc/kolomir.exe"
"$here/../../tools/sampleapp/install-into.sh" "$work/disc" "$app"
"$image" "$work/disc" "$work/sample.iso" >"$work/image.log" 2>&1 || { cat "$work/image.log"; fail "kolomir-image"; }
xorriso -report_about FAILURE -read_fs norock -local_charset UTF-8 -indev "$work/sample.iso" \
  -osirrox on -extract / "$work/cd" >/dev/null 2>&1 || fail "the image could not be extracted"
[ -f "$work/cd/cdmenu/btn/gry_0.bmp" ] || fail "the image lacks the button files"
[ ! -e "$work/cd/cdmenu/btn/gry_0.png" ] || fail "the image holds the art"

# D: is the extracted tree, typed as a CD-ROM drive.
if [ -e "$drive" ] || [ -L "$drive" ]; then saved_drive="$work/saved-d"; mv "$drive" "$saved_drive"; fi
saved_type=$("$WINE" reg query 'HKLM\Software\Wine\Drives' /v d: 2>/dev/null | tr -d '\r' |
  awk '$1 == "d:" {print $3}') || true
ln -s "$work/cd" "$drive"
"$WINE" reg add 'HKLM\Software\Wine\Drives' /v d: /d cdrom /f >/dev/null 2>&1 || fail "reg add"
type=$("$WINE" reg query 'HKLM\Software\Wine\Drives' /v d: 2>/dev/null | tr -d '\r' | awk '$1 == "d:" {print $3}')
[ "$type" = cdrom ] || fail "D: is not typed cdrom ($type)"

window() {  # window() NAME_REGEX: the visible window's id, waiting up to 15 s
  local id=""
  for _ in $(seq 75); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$id" ] && break
    sleep 0.2
  done
  echo "$id"
}
geometry() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=/\1=/p'; }
pixel() { convert "$artifacts/$1" -format "%[pixel:p{$2,$3}]" info:; }

xdotool mousemove 1 1
(cd "$work" && exec "$WINE" 'D:\kolomir.exe' </dev/null >/dev/null 2>&1) &
menu_pid=$!
menu=$(window '^frmMain$')
[ -n "$menu" ] || fail "the menu did not start from D:"
eval "$(geometry "$menu" | sed 's/^/M/')"
[ "$MWIDTH" -eq 640 ] && [ "$MHEIGHT" -eq 480 ] || fail "the menu is ${MWIDTH}x$MHEIGHT: its background did not load from D:"
sleep 1
import -window root "$artifacts/cdrom-1-menu.png"

# The first entry "Gry" (at 40,120): its panel opens with its page.
xdotool mousemove $((MX + 60)) $((MY + 142)) click 1
panel=$(window '^frmInfo$')
[ -n "$panel" ] || fail "the info panel did not open"
sleep 1
eval "$(geometry "$panel" | sed 's/^/P/')"
import -window root "$artifacts/cdrom-2-panel.png"
page=$(pixel cdrom-2-panel.png $((PX + 13)) $((PY + 380)))
case "$page" in *"244,247,251"*) ;; *) fail "the page does not show: $page" ;; esac

# Close ("Zamknij", at 214,404 of the panel), then EXIT ("Wyjscie", at 40,400).
xdotool mousemove $((PX + 264)) $((PY + 420)) click 1
sleep 0.5
xdotool mousemove $((MX + 60)) $((MY + 422)) click 1
status=0
for _ in $(seq 75); do kill -0 "$menu_pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$menu_pid" 2>/dev/null && fail "EXIT did not end the menu"
wait "$menu_pid" || status=$?
menu_pid=""
[ "$status" -eq 0 ] || fail "the menu ended with status $status"
echo "sample disc from its image on a CD-ROM drive: ok"
