#!/usr/bin/env bash
# install-into.sh DISC SAMPLEAPP_EXE: puts the sample program where the sample disc's menu.ini
# and pages expect its Run and Install files. A test that wants the menu's missing-file box removes
# one of them from its own copy of the disc.
set -euo pipefail
disc=$1 app=$2
for target in gry/gra.exe gry/instaluj.exe programy/notatnik.exe programy/instaluj.exe \
  filmy/odtwarzacz.exe sterowniki/instaluj.exe; do
  mkdir -p "$disc/$(dirname "$target")"
  cp "$app" "$disc/$target"
done
