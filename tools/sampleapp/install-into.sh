#!/usr/bin/env bash
# install-into.sh DISC SAMPLEAPP_EXE: puts the sample program where the sample disc's menu.ini
# and pages expect its Run and Install files.
set -euo pipefail
disc=$1 app=$2
for target in gry/gra.exe gry/instaluj.exe sterowniki/instaluj.exe; do
  mkdir -p "$disc/$(dirname "$target")"
  cp "$app" "$disc/$target"
done
