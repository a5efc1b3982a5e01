#!/usr/bin/env bash
# install-into.sh DISC SAMPLEAPP_EXE: puts the sample program where the sample disc's menu.ini
# and pages expect its Run and Install files. sterowniki/instaluj.exe stays missing on purpose:
# its Install button shows the menu's missing-file box.
set -euo pipefail
disc=$1 app=$2
for target in gry/gra.exe gry/instaluj.exe programy/notatnik.exe programy/instaluj.exe \
  filmy/odtwarzacz.exe; do
  mkdir -p "$disc/$(dirname "$target")"
  cp "$app" "$disc/$target"
done
