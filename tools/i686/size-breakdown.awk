# Bytes per component of an exe, from a GNU ld linker map (PE, i686 or x86_64).
# Usage: awk -v engine="document.cpp.obj layout.cpp.obj ..." -f size-breakdown.awk kolomir.map
# Counts the input sections of the output sections that take room in the file (.bss does not),
# so the sum is a little under the file size: the rest is headers and alignment.
# Built with link-time optimisation, our code (page engine, stb_image and the rest together) comes
# from the objects the compiler writes at the link: one row, since no input file can be told apart.
BEGIN {
  n = split(engine, names, " ")
  for (i = 1; i <= n; i++) is_engine[names[i]] = 1
  order = "libjpeg|libstdc++|C runtime|stb_image|page engine|the rest of ours|all of ours (LTO)|Windows imports|resources"
}
/^Linker script and memory map/ { in_map = 1; next }
!in_map { next }
# an output section: a name in the first column
/^\.[^ ]/ {
  out = $1
  counted = (out ~ /^\.(text|data|rdata|eh_frame|pdata|xdata|idata|tls|CRT|rsrc|reloc)$/)
  next
}
!counted { next }
# an input section, its name alone on a line when it is long: the numbers follow on the next
/^ [.*A-Za-z]/ && NF == 1 { pending = 1; next }
{
  if (pending && NF == 3 && $1 ~ /^0x/ && $2 ~ /^0x/) { size = $2; file = $3; pending = 0 }
  else if ($1 ~ /^\./ && NF == 4 && $2 ~ /^0x/ && $3 ~ /^0x/) { size = $3; file = $4 }
  else if ($1 == "*fill*") { next }
  else { pending = 0; next }
  bytes[component(file)] += strtonum_hex(size)
}
function strtonum_hex(s,   i, c, v) {
  v = 0; s = tolower(substr(s, 3))
  for (i = 1; i <= length(s); i++) { c = index("0123456789abcdef", substr(s, i, 1)) - 1; v = v * 16 + c }
  return v
}
function component(f,   member) {
  member = f; sub(/.*\(/, "", member); sub(/\)$/, "", member)
  if (f ~ /\.res$/) return "resources"
  if (f ~ /libjpeg\.a/) return "libjpeg"
  if (f ~ /lib(stdc\+\+|supc\+\+)\.a/) return "libstdc++"
  if (f ~ /\.ltrans[0-9]*\.ltrans\.o$/) return "all of ours (LTO)"
  if (f ~ /stb_image|stb_decode/) return "stb_image"
  if (f ~ /libkolomir_(core|win)\.a|CMakeFiles/) return (member in is_engine) ? "page engine" : "the rest of ours"
  if (f ~ /lib(user32|gdi32|shell32|winmm|comctl32|ole32|oleaut32|msimg32|kernel32|advapi32|comdlg32|winspool|uuid)\.a/) return "Windows imports"
  return "C runtime"
}
END {
  n = split(order, names, "|")
  for (i = 1; i <= n; i++) {
    if (!(names[i] in bytes)) continue  # the rows of our files or the whole of ours, not both
    printf "  %-18s %8d bytes  %6.1f KB\n", names[i], bytes[names[i]], bytes[names[i]] / 1024
    total += bytes[names[i]]
  }
  printf "  %-18s %8d bytes  %6.1f KB\n", "(sections, total)", total, total / 1024
}
