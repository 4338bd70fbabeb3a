#!/usr/bin/env bash
# scripts/check-layers on small source trees: each row is an include that one file of the core
# or of the windows makes, and whether the check lets it through (a planted upward include
# must not).
#   test_check_layers.sh SOURCE_DIR
set -euo pipefail
check="$1/scripts/check-layers"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# Every row's file stands in one tree under a name of its own, so that one pass of the checker
# answers them all: the files it names are the ones it refused. The rows it must let through,
# alone in a tree of their own, pass.
rows=0
folders=()
files=()
while IFS='|' read -r file include allowed; do
  rows=$((rows + 1))
  # A file of a folder takes the row's number; one that is a floor of its own (modulo.h) keeps
  # its name.
  case "$file" in
    */*/*) named="${file%/*}/row${rows}_${file##*/}" ;;
    *) named="$file" ;;
  esac
  trees=(all)
  [ "$allowed" = yes ] && trees+=(allowed)
  for tree in "${trees[@]}"; do
    folders+=("$scratch/$tree/src/${named%/*}")
    files+=("$scratch/$tree/src/$named|$include")
  done
  printf '%s|%s|%s\n' "$named" "$include" "$allowed" >>"$scratch/expected"
done <<'ROWS'
core/launch/a.cpp|"core/base/textfile.h"|yes
core/roms/a.cpp|"core/catalogue/catalogo.h"|yes
core/roms/a.cpp|"core/roms/other.h"|yes
core/modulo.h|"core/seleccion/seleccion.h"|yes
core/catalogue/a.cpp|"core/roms/baseroms.h"|no
core/settings/a.cpp|"core/platform/desktop.h"|no
core/roms/a.cpp|"core/seleccion/seleccion.h"|no
core/base/a.h|"core/launch/lanzamiento.h"|no
core/launch/a.cpp|"core/modulo.h"|no
core/base/a.h|"ui/skin/skin.h"|no
core/base/a.h|<QWidget>|no
core/base/a.h|<QtGui/QImage>|no
core/base/a.h|<QString>|yes
ui/portada/a.cpp|"core/modulo.h"|yes
ui/portada/a.cpp|"app/main.h"|no
ui/portada/a.cpp|"ui/wizard/configuracion1.h"|yes
ui/wizard/a.cpp|"ui/dialogs/caja.h"|yes
ui/dialogs/a.cpp|"ui/skin/skin.h"|yes
ui/options/a.cpp|"ui/options/other.h"|yes
ui/skin/a.cpp|"ui/dialogs/caja.h"|no
ui/dialogs/a.cpp|"ui/options/opciones1.h"|no
ui/options/a.cpp|"ui/wizard/configuracion2.h"|no
ui/wizard/a.cpp|"ui/portada/portada.h"|no
ROWS
# One mkdir for every folder; the files are written by the shell itself.
mkdir -p "${folders[@]}"
for entry in "${files[@]}"; do
  printf '#include %s\n' "${entry#*|}" >"${entry%%|*}"
done

failures=0
if ! "$check" "$scratch/allowed" >/dev/null 2>&1; then
  echo "FAIL: a tree of allowed includes is refused" >&2
  failures=$((failures + 1))
fi
if "$check" "$scratch/all" >/dev/null 2>"$scratch/refused"; then
  echo "FAIL: a tree with upward includes passes" >&2
  failures=$((failures + 1))
fi
while IFS='|' read -r file include allowed; do
  if grep -q "^src/$file: " "$scratch/refused"; then got=no; else got=yes; fi
  if [ "$got" != "$allowed" ]; then
    echo "FAIL: $file including $include: allowed=$got, expected $allowed" >&2
    failures=$((failures + 1))
  fi
done <"$scratch/expected"
exit $((failures > 0))
