#!/usr/bin/env bash
# Draws the pictures and the click sound of docs/examples/first-disc, the disc the authoring guide
# builds: ImageMagick for the pictures, kolomir-mask (./dev build native) for the buttons' masks,
# perl for the sound. The results are committed; run this again only to change them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
disc="$here/first-disc"
mask="$root/build/native/tools/mask/kolomir-mask"
[ -x "$mask" ] || { echo "build kolomir-mask first: ./dev build native" >&2; exit 1; }
font=$(fc-match -f '%{file}' 'sans:bold')
key='#FF00FF'  # the key colour round every button: not part of its shape
mkdir -p "$disc/cdmenu/buttons" "$disc/cdmenu/pages/pictures"

# The menu's face, 640 x 480: the buttons stand on the left, the panel opens over the right half.
convert -size 640x480 gradient:'#2E6B4F'-'#14301F' \
  -fill '#F5E9C8' -font "$font" -pointsize 40 -annotate +40+80 'MOJA PŁYTA' \
  -fill '#CFE3D6' -pointsize 18 -annotate +42+112 'Wakacje nad morzem, lato 2026' \
  -fill none -stroke '#CFE3D6' -strokewidth 2 -draw 'line 40,126 300,126' \
  -strip -quality 88 "$disc/cdmenu/back.jpg"

# button NAME WIDTH HEIGHT TEXT: NAME_0.bmp (idle), NAME_1.bmp (lit) and NAME_1.msk. The shape is
# drawn without anti-aliasing, so every pixel is either key or button; the text inside may blend.
button() {
  local name=$1 w=$2 h=$3 text=$4 state fill
  for state in 0 1; do
    fill='#F5E9C8'
    [ "$state" = 1 ] && fill='#FFC94A'
    convert -size "${w}x${h}" "xc:$key" +antialias -fill "$fill" -stroke '#6B4E16' -strokewidth 2 \
      -draw "roundrectangle 1,1 $((w - 2)),$((h - 2)) 12,12" -antialias -stroke none \
      -fill '#3A2A08' -font "$font" -pointsize $((h / 2)) -gravity center -annotate +0+0 "$text" \
      -type Palette -compress none "BMP3:$disc/cdmenu/buttons/${name}_$state.bmp"
  done
  "$mask" --force "$disc/cdmenu/buttons/${name}_0.bmp" "$disc/cdmenu/buttons/${name}_1.msk"
}
button about 220 44 'O płycie'
button photos 220 44 'Zdjęcia'
button quit 220 44 'Wyjście'

# The panel's face, 320 x 450: the page view covers 9,12 to 311,399; the buttons stand below it.
convert -size 320x450 "xc:#F5E9C8" -fill none -stroke '#6B4E16' -strokewidth 3 \
  -draw 'rectangle 1,1 318,448' -draw 'line 8,403 311,403' -strip -quality 90 "$disc/cdmenu/panel.jpg"
button install 96 34 'Instaluj'
button run 96 34 'Uruchom'
button close 96 34 'Zamknij'

# The pages' pictures: a PNG with transparency and a JPEG photograph stand-in.
convert -size 200x50 xc:none -fill '#2E6B4F' -draw 'roundrectangle 0,0 199,49 10,10' \
  -fill '#F5E9C8' -font "$font" -pointsize 24 -gravity center -annotate +0+0 'Moja płyta' \
  -strip "PNG32:$disc/cdmenu/pages/pictures/logo.png"
convert -size 260x100 gradient:'#7FB7E6'-'#D9EEF9' \( -size 260x60 gradient:'#E9D39A'-'#C9A75E' \) \
  -append -fill '#FFE27A' -draw 'circle 200,35 200,55' -fill '#2F6FA8' \
  -draw 'polygon 0,100 60,92 130,100 200,93 260,100 260,108 0,108' \
  -strip -quality 85 "$disc/cdmenu/pages/pictures/beach.jpg"

# The click: 60 ms of a fading 1 kHz square wave, 8-bit mono at 11025 Hz (a PCM RIFF WAVE file).
perl -e '
  my $n = 660; my $data = "";
  for my $i (0 .. $n - 1) {
    my $amp = 90 * (1 - $i / $n);
    $data .= chr(128 + (int($i / 5.5) % 2 ? $amp : -$amp));
  }
  print "RIFF", pack("V", 36 + $n), "WAVEfmt ", pack("VvvVVvv", 16, 1, 1, 11025, 11025, 1, 8),
    "data", pack("V", $n), $data;' >"$disc/cdmenu/click.wav"
