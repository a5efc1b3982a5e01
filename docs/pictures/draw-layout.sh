#!/usr/bin/env bash
# Draws the guide's labelled pictures of the sample disc, menu-layout.png and panel-layout.png, from
# the real menu: the x86_64 kolomir.exe under Wine on a private Xvfb, one screenshot of the menu at
# rest and one of the panel its first entry opens; the labels come from the disc's menu.ini and the
# sizes of its pictures. Needs the native and win64 builds (./dev build native win64).
# Usage: docs/pictures/draw-layout.sh [OUT_DIR]   (default: the folder of this script)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${1:-$here}
sample="$root/build/native/sample-disc"
exe="$root/build/win64/src/app/kolomir.exe"
[ -f "$sample/cdmenu/menu.ini" ] && [ -f "$exe" ] || {
  echo "build the sample disc and the x86_64 menu first: ./dev build native win64" >&2
  exit 1
}
export WINEPREFIX="$root/.cache/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
WINE=/usr/lib/wine/wine64
work="$root/build/guide-pictures"
rm -rf "$work" && mkdir -p "$work"
cp -r "$sample" "$work/disc"
cp "$exe" "$work/disc/kolomir.exe"

xvfb="" menu=""
cleanup() {
  [ -z "$menu" ] || kill "$menu" 2>/dev/null || true
  /usr/lib/wine/wineserver64 -k 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
for n in $(seq 60 99); do
  [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=":$n"
  break
done
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ] && break; sleep 0.05; done

window() {  # window NAME: waits for the visible window and prints its id
  local id
  for _ in $(seq 150); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$id" ] && {
      echo "$id"
      return 0
    }
    sleep 0.2
  done
  echo "the window $1 did not appear" >&2
  return 1
}
crop() {  # crop WINDOW FILE: the window's rectangle of the screen
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$2"
}

xdotool mousemove 1 1
(cd "$work/disc" && exec "$WINE" ./kolomir.exe </dev/null >/dev/null 2>&1) &
menu=$!
menu_window=$(window '^frmMain$')
sleep 2
crop "$menu_window" "$work/menu.png"

# menu.ini: the interface keys and the PIC lines, as "key value" lines.
ini=$(iconv -f WINDOWS-1250 -t UTF-8 "$work/disc/cdmenu/menu.ini" | tr -d '\r')
key() { sed -n "s/^$1=//p" <<<"$ini" | head -1; }
size() { identify -format '%w %h' "$work/disc/${1//\\//}"; }
font=$(fc-match -f '%{file}' sans)
bold=$(fc-match -f '%{file}' 'sans:bold')
# ImageMagick reads "\" as an escape in texts; "|" in a label is a line break.
esc() { sed 's/\\/\\\\/g; s/|/\\n/g' <<<"$1"; }

# Opening the first entry: the pointer on its button's middle, left of the menu's middle.
read -r fx fy fname <<<"$(sed -n 's/^PIC=//p' <<<"$ini" | head -1)"
read -r fw fh <<<"$(size "${fname}_0.bmp")"
eval "$(xdotool getwindowgeometry --shell "$menu_window" | sed 's/^/M/')"
xdotool mousemove $((MX + fx + fw / 2)) $((MY + fy + fh / 2)) click 1
panel_window=$(window '^frmInfo$')
xdotool mousemove 1 1
sleep 2
crop "$panel_window" "$work/panel.png"

# label PICTURE OUT LEGEND_WIDTH TITLE ROWS: the picture with a margin, a frame with a badge per
# row (rows of "kind badge x y w h text" in the picture's coordinates: kind "button", a red frame,
# or "area", a dashed yellow one) and a legend of the rows on the right.
label() {
  local picture=$1 result=$2 legend=$3 title=$4 rows=$5 margin=24 draw=() line
  local pw ph
  read -r pw ph <<<"$(identify -format '%w %h' "$picture")"
  draw+=(-font "$bold" -pointsize 14 -fill black -stroke none -annotate "+$margin+17" "$(esc "$title")")
  local ly=$((margin + 14))
  while IFS= read -r line; do
    [ -n "$line" ] || continue
    local x y w h text kind n
    read -r kind n x y w h text <<<"$line"
    local x0=$((x + margin)) y0=$((y + margin)) x1=$((x + w + margin - 1)) y1=$((y + h + margin - 1))
    local colour='#E8322B'
    [ "$kind" = area ] && colour='#FFD400'
    local dashes=""
    [ "$kind" = area ] && dashes="stroke-dasharray 7 4 "
    draw+=(-fill none -stroke "$colour" -strokewidth 2 -draw "${dashes}rectangle $x0,$y0 $x1,$y1")
    draw+=(-stroke none -fill "$colour" -draw "circle $((x0 + 1)),$((y0 + 1)) $((x0 + 11)),$((y0 + 1))")
    draw+=(-fill black -font "$bold" -pointsize 12 -annotate "+$((x0 - 3 - (${#n} - 1) * 4))+$((y0 + 5))" "$n")
    draw+=(-fill "$colour" -draw "circle $((pw + 2 * margin + 10)),$((ly - 4)) $((pw + 2 * margin + 20)),$((ly - 4))")
    draw+=(-fill black -font "$bold" -pointsize 12 -annotate "+$((pw + 2 * margin + 6 - (${#n} - 1) * 4))+$ly" "$n")
    draw+=(-font "$font" -pointsize 13 -annotate "+$((pw + 2 * margin + 28))+$ly" "$(esc "$text")")
    local breaks=${text//[^|]/}
    ly=$((ly + 17 * (${#breaks} + 1) + 10))
  done <<<"$rows"
  convert "$picture" -bordercolor white -border $margin -gravity northwest -background white \
    -extent "$((pw + 2 * margin + legend))x$((ph + 2 * margin > ly + margin ? ph + 2 * margin : ly + margin))" \
    +gravity "${draw[@]}" "$result"
}

# The menu: the background's size, every entry's button, the middle where the panel opens.
read -r bw bh <<<"$(size "$(key back-image)")"
rows="area A 0 0 $bw $bh back-image=$(key back-image)|$bw x $bh: the window's size"$'\n'
i=0
while read -r x y name; do
  i=$((i + 1))
  read -r w h <<<"$(size "${name}_0.bmp")"
  rows+="button $i $x $y $w $h entry $i: PIC=$x $y $name|${name##*\\}_0.bmp, _1.bmp: $w x $h"$'\n'
done <<<"$(sed -n 's/^PIC=//p' <<<"$ini")"
rows+="area B $((bw / 2)) 0 $((bw - bw / 2)) $bh where the panel opens when the pointer|is left of the middle ($((bw / 2)) = half the width)"
label "$work/menu.png" "$out/menu-layout.png" 430 "The menu: cdmenu\\menu.ini of the sample disc" "$rows"

# The panel: its fixed size, the page view, the three buttons.
rows="area A 9 12 302 387 the page view: 9, 12, 302 x 387|(fixed; the page scrolls inside it)"$'\n'
for k in info-close-image info-install-image info-run-image; do
  read -r x y name <<<"$(key $k)"
  read -r w h <<<"$(size "${name}_0.bmp")"
  badge=$(tr a-z A-Z <<<"${k:5:1}")
  rows+="button $badge $x $y $w $h $k=$x $y $name|${name##*\\}_0.bmp, _1.bmp: $w x $h"$'\n'
done
read -r pw ph <<<"$(size "$(key back-info-image)")"
label "$work/panel.png" "$out/panel-layout.png" 400 \
  "The panel: 320 x 450, back-info-image=$(key back-info-image) ($pw x $ph)" "$rows"
echo "$out/menu-layout.png"
echo "$out/panel-layout.png"
