#!/usr/bin/env bash
# Times what a user waits for in kolomir.exe against kolomir-bare.exe under Wine, interleaved
# pairs, both read by kolomir-xpoll against the same reference captures of the menu's screens.
# Called by `./dev bench` with DISPLAY, WINE and a Wine session ready; BENCH_RUNS and
# BENCH_PAGE_RUNS set the number of pairs and of large-page runs; BENCH_SETTLE multiplies the
# waits for the reference screens to settle (a loaded machine starts Wine slowly).
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
XP="$ROOT/build/native/tools/bench/kolomir-xpoll"
BARE="$ROOT/build/win64/tools/bench/kolomir-bare.exe"
EXE=${BENCH_EXE:-"$ROOT/build/win64/src/app/kolomir.exe"}  # BENCH_EXE: another build to time
OUT="$ROOT/build/bench"
# Wine's start-ups on two CPUs fall into a fast and a slow kind, the slow about half again as long,
# in a different share for each run: a median needs more than a handful of pairs to settle.
RUNS=${BENCH_RUNS:-15}
PAGE_RUNS=${BENCH_PAGE_RUNS:-3}
settle() { sleep "$(($1 * ${BENCH_SETTLE:-1}))"; }
# Each start-up waits this long first, so that the end of the program before it (Wine's and the X
# server's work for it) is over: started at once, both programs' start-ups were about twice as
# long, and the shared wait made their ratio look better than it is.
QUIET=${BENCH_QUIET:-1}

rm -rf "$OUT" && mkdir -p "$OUT/ref"
R="$OUT/ref"

# --- discs: the sample disc, and copies whose first entry opens a generated 1 MB or 5 MB page
make_disc() {
  local disc=$1
  cp -r "$ROOT/build/native/sample-disc" "$disc"
  cp "$EXE" "$disc/kolomir.exe"  # whatever BENCH_EXE is called
  "$ROOT/tools/sampleapp/install-into.sh" "$disc" "$ROOT/build/win64/tools/sampleapp/kolomir-sampleapp.exe"
}
make_page() {
  local file=$1 bytes=$2
  local block='<h2>Rozdzial</h2><p>Lorem ipsum <b>dolor</b> sit amet, <a href="#top">consectetur</a> adipiscing elit, <i>sed do eiusmod</i> tempor incididunt ut labore et dolore magna aliqua. Ut enim ad minim veniam, quis nostrud <font color="#800000">exercitation</font> ullamco laboris nisi ut aliquip ex ea commodo consequat.</p><ul><li>jeden</li><li>dwa &amp; trzy</li></ul><table border=1 cellpadding=2><tr><td>a</td><td>b c d</td></tr></table>'
  {
    printf '<html><head><title>duza strona</title></head><body bgcolor="#FFFDA1"><a name="top"></a>\n'
    (set +o pipefail && yes "$block" | head -c "$bytes")
    printf '\n</body></html>\n'
  } >"$file"
}
make_disc "$OUT/sample"
make_disc "$OUT/page1m" && make_page "$OUT/page1m/cdmenu/strony/gry.htm" 1000000
make_disc "$OUT/page5m" && make_page "$OUT/page5m/cdmenu/strony/gry.htm" 5000000

# --- geometry, from the disc's own files
bmp_size() { echo "$(od -An -tu4 -j18 -N4 "$1" | tr -d ' ') $(od -An -td4 -j22 -N4 "$1" | tr -d ' -')"; }
read -r SW SH < <(xdpyinfo 2>/dev/null | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}' ||
  echo "1024 768")
read -r BW BH < <(bmp_size "$OUT/sample/cdmenu/tlo.bmp")
OX=$(((SW - BW) / 2)) OY=$(((SH - BH) / 2))
read -r GW GH < <(bmp_size "$OUT/sample/cdmenu/btn/gry_0.bmp")
BX=$((OX + 40 + GW / 2)) BY=$((OY + 120 + GH / 2))  # the first entry's button
NX=$((OX + BW - 6)) NY=$((OY + 6))                  # the background, away from every button
read -r CW CH < <(bmp_size "$OUT/sample/cdmenu/btn/zamknij_0.bmp")

winpath() { echo "Z:${1//\//\\}"; }
rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }
stop() { kill "$1" 2>/dev/null || true; "$XP" wait "$R/gone.ref" 10000 >/dev/null || true; }

# --- reference captures: the menu's own screens, settled
echo "capturing the reference screens"
xdotool mousemove 0 0
"$XP" snap "$R/empty.snap"
start_menu() { (cd "$1" && exec "$WINE" ./kolomir.exe </dev/null >/dev/null 2>&1) & echo $!; }
pid=$(start_menu "$OUT/sample")
settle 4
"$XP" snap "$R/idle.snap"
"$XP" ref "$R/empty.snap" "$R/idle.snap" "$R/idle.ref" "$R/back.bmp" >/dev/null
"$XP" ref "$R/idle.snap" "$R/empty.snap" "$R/gone.ref" >/dev/null
xdotool mousemove "$BX" "$BY" && settle 1
"$XP" snap "$R/hover.snap"
read -r HX HY _ < <("$XP" ref "$R/idle.snap" "$R/hover.snap" "$R/hover.ref" "$R/hover.bmp")
xdotool click 1 && settle 2
"$XP" snap "$R/panel.snap"
read -r PX PY _ < <("$XP" ref "$R/hover.snap" "$R/panel.snap" "$R/panel.ref" "$R/panel.bmp")
eval "$(xdotool search --onlyvisible --name '^frmInfo$' getwindowgeometry --shell | head -3)"
CX=$((X + 214 + CW / 2)) CY=$((Y + 404 + CH / 2))  # the panel's Close button
xdotool mousemove "$CX" "$CY" click 1 && settle 1
xdotool mousemove "$NX" "$NY"
stop "$pid"
for page in page1m page5m; do
  pid=$(start_menu "$OUT/$page")
  "$XP" wait "$R/idle.ref" 20000 >/dev/null
  "$XP" move "$BX" "$BY" "$R/hover.ref" 5000 >/dev/null
  xdotool click 1 && settle 8
  "$XP" snap "$R/$page.snap"
  "$XP" ref "$R/hover.snap" "$R/$page.snap" "$R/$page.ref" >/dev/null
  xdotool mousemove "$CX" "$CY" click 1 && settle 1
  xdotool mousemove "$NX" "$NY"
  stop "$pid"
done

# --- one run of a program on a disc: start-up, hover, leave, first and later click
close_panel() {
  xdotool mousemove "$CX" "$CY" click 1
  "$XP" move "$NX" "$NY" "$R/idle.ref" 10000 >/dev/null
}
# A hand rests on a button for a moment before it clicks (BENCH_REST seconds, 0.2 unless told):
# the sound output the menu readies when the pointer arrives is not then inside the first click.
click_panel() {  # prints the click's milliseconds
  "$XP" move "$BX" "$BY" "$R/hover.ref" 5000 >/dev/null
  sleep "${BENCH_REST:-0.2}"
  "$XP" click "$BX" "$BY" "$R/$1.ref" 30000
}
# A run whose screen does not come within its time is dropped: the program is stopped, nothing
# of the run (on the sample disc, of its pair) is written, the next run goes on, and the report
# says how many were dropped.
dropped() {  # WHAT [PID]: without a PID, the poller has killed the program it started
  if [ -n "${2:-}" ]; then stop "$2"; else "$XP" wait "$R/gone.ref" 10000 >/dev/null || true; fi
  echo "  a run was dropped: the screen after $1 did not come in time" >&2
  return 1
}
timed_start() {  # DISC COMMAND...: "ms cpu pid" once the menu is drawn, or "timeout"
  local disc=$1
  shift
  xdotool mousemove 0 0
  sleep "$QUIET"
  cd "$disc" && "$XP" run "$R/idle.ref" 30000 -- "$@"
}
run_sample() {
  local ms cpu pid mem1 hover leave click1 mem2 click2
  read -r ms cpu pid < <(timed_start "$OUT/sample" "$@") || dropped start-up || return
  [ -n "${pid:-}" ] || { dropped start-up; return; }
  sleep 0.5
  mem1=$(rss_kb "$pid")
  hover=$("$XP" move "$BX" "$BY" "$R/hover.ref" 5000) || { dropped hover "$pid"; return; }
  leave=$("$XP" move "$NX" "$NY" "$R/idle.ref" 5000) || { dropped leave "$pid"; return; }
  click1=$(click_panel panel) || { dropped "the first click" "$pid"; return; }
  sleep 0.5
  mem2=$(rss_kb "$pid")
  close_panel || { dropped "closing the panel" "$pid"; return; }
  click2=$(click_panel panel) || { dropped "a later click" "$pid"; return; }
  close_panel || { dropped "closing the panel" "$pid"; return; }
  stop "$pid"
  echo "$ms $cpu $mem1 $hover $leave $click1 $mem2 $click2"
}
run_page() {  # the page's later click (the first opens the sound device) and the memory after it
  local page=$1 ms cpu pid mem click
  read -r ms cpu pid < <(timed_start "$OUT/$page" "$WINE" ./kolomir.exe) || dropped start-up || return
  [ -n "${pid:-}" ] || { dropped start-up; return; }
  click_panel "$page" >/dev/null || { dropped "the first click" "$pid"; return; }
  close_panel || { dropped "closing the panel" "$pid"; return; }
  click=$(click_panel "$page") || { dropped "a later click" "$pid"; return; }
  sleep 0.5
  mem=$(rss_kb "$pid")
  stop "$pid"
  echo "$click ${mem:-0}"
}
DROPPED=0
keep() {  # keep FILE RUN...: the run's line when it came through
  local file=$1 line
  shift
  if line=$("$@"); then echo "$line" >>"$file"; else DROPPED=$((DROPPED + 1)); fi
}
run_pair() {  # both programs' lines, in the order given, or neither: the ratios are per pair
  local first second
  first=$(run_sample "${!1}") && second=$(run_sample "${!2}") ||
    { DROPPED=$((DROPPED + 1)); return 0; }
  echo "$first" >>"$3" && echo "$second" >>"$4"
}

KOLOMIR=("$WINE" ./kolomir.exe)
BARE_CMD=("$WINE" "$BARE" "$(winpath "$R/back.bmp")" "$(winpath "$R/hover.bmp")" "$HX" "$HY"
  "$(winpath "$R/panel.bmp")" "$PX" "$PY")
: >"$OUT/kolomir.txt" && : >"$OUT/bare.txt"
for i in $(seq "$RUNS"); do
  echo "pair $i of $RUNS"
  if ((i % 2)); then
    run_pair 'KOLOMIR[@]' 'BARE_CMD[@]' "$OUT/kolomir.txt" "$OUT/bare.txt"
  else
    run_pair 'BARE_CMD[@]' 'KOLOMIR[@]' "$OUT/bare.txt" "$OUT/kolomir.txt"
  fi
done
: >"$OUT/page1m.txt" && : >"$OUT/page5m.txt"
for i in $(seq "$PAGE_RUNS"); do
  echo "large pages, run $i of $PAGE_RUNS"
  keep "$OUT/page1m.txt" run_page page1m
  keep "$OUT/page5m.txt" run_page page5m
done

# --- the report: per metric the medians and minimums, and the ratio per pair
awk -v D="$DROPPED" -v K="$OUT/kolomir.txt" -v B="$OUT/bare.txt" -v P1="$OUT/page1m.txt" -v P5="$OUT/page5m.txt" '
function median(a, n,   i, j, t) {
  for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j-1] > a[j]; j--) { t = a[j]; a[j] = a[j-1]; a[j-1] = t }
  return n % 2 ? a[(n+1)/2] : (a[n/2] + a[n/2+1]) / 2
}
function minimum(a, n,   i, m) { m = a[1]; for (i = 2; i <= n; i++) if (a[i] < m) m = a[i]; return m }
function row(name, col, unit,   i, k, b, r, mk, mb) {
  for (i = 1; i <= n; i++) { k[i] = kv[i, col]; b[i] = bv[i, col]; r[i] = b[i] > 0 ? k[i] / b[i] : 0 }
  mk = minimum(k, n); mb = minimum(b, n)
  printf "%-34s %9.1f %9.1f %9.1f %9.1f %7.2f %7.2f  %s\n", name, median(k, n), mk, median(b, n), mb,
    median(r, n), (mb > 0 ? mk / mb : 0), unit
}
BEGIN {
  while ((getline line < K) > 0) { n++; split(line, f, " "); for (c = 1; c <= 8; c++) kv[n, c] = f[c] }
  while ((getline line < B) > 0) { m++; split(line, f, " "); for (c = 1; c <= 8; c++) bv[m, c] = f[c] }
  if (m < n) n = m
  printf "%d interleaved pairs on the sample disc\n", n
  if (D > 0) printf "(%d runs dropped: a screen did not come in time)\n", D
  printf "%-34s %9s %9s %9s %9s %7s %7s\n", "", "kolomir", "", "bare", "", "ratio", "ratio"
  printf "%-34s %9s %9s %9s %9s %7s %7s\n", "what", "median", "min", "median", "min", "median", "of min"
  row("start-up to first full paint", 1, "ms")
  row("CPU to first paint", 2, "ms")
  for (i = 1; i <= n; i++) { kv[i, 3] /= 1024; bv[i, 3] /= 1024; kv[i, 7] /= 1024; bv[i, 7] /= 1024 }
  row("memory after start-up", 3, "MB")
  row("memory with the panel open", 7, "MB")
  row("hover -> lit", 4, "ms")
  row("leave -> idle", 5, "ms")
  row("first click -> panel drawn", 6, "ms")
  row("later click -> panel drawn", 8, "ms")
  # The spread of the start-up ratio, and the first click against the later one in each run.
  for (i = 1; i <= n; i++) {
    sr[i] = bv[i, 1] > 0 ? kv[i, 1] / bv[i, 1] : 0
    fr[i] = kv[i, 8] > 0 ? kv[i, 6] / kv[i, 8] : 0
    k6[i] = kv[i, 6]; k8[i] = kv[i, 8]
  }
  sm = median(sr, n)  # sorts sr
  printf "\nstart-up ratio per pair: quartiles %.2f, %.2f, %.2f\n",
    sr[int((n + 3) / 4)], sm, sr[int((3 * n + 3) / 4)]
  m8 = median(k8, n)
  printf "first click against the later one, kolomir: %.2f median per run, %.2f of the medians\n",
    median(fr, n), (m8 > 0 ? median(k6, n) / m8 : 0)
  for (i = 1; i <= n; i++) bare[i] = bv[i, 8]
  bm = median(bare, n)
  # A memory reading of 0 (the process was not found) is left out of the memory figures.
  while ((getline line < P1) > 0) { split(line, f, " "); c1[++n1] = f[1]; if (f[2] > 0) r1[++m1] = f[2] / 1024 }
  while ((getline line < P5) > 0) { split(line, f, " "); c5[++n5] = f[1]; if (f[2] > 0) r5[++m5] = f[2] / 1024 }
  if (n1 && n5 && m1 && m5) {
    printf "\nlarge pages, %d runs each (later click; bare: its later click above, median %.1f ms)\n", n1, bm
    a = median(c1, n1); b = median(c5, n5); ma = median(r1, m1); mb2 = median(r5, m5)
    printf "%-34s %9.1f %9.1f %19s %7.2f\n", "click -> panel, 1 MB page", a, minimum(c1, n1), "", a / bm
    printf "%-34s %9.1f %9.1f %19s %7.2f\n", "click -> panel, 5 MB page", b, minimum(c5, n5), "", b / bm
    printf "%-34s %9.1f MB with 1 MB, %.1f MB with 5 MB: %.1f bytes per added page byte\n",
      "memory with the large page open", ma, mb2, (mb2 - ma) * 1048576 / 4000000
  }
}'
