#!/usr/bin/env bash
# scripts/check-layers on small source trees: each row is an include that one file of the core
# or of the windows makes, and whether the check lets it through (a planted upward include
# must not).
#   test_check_layers.sh SOURCE_DIR
set -euo pipefail
check="$1/scripts/check-layers"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

failures=0
while IFS='|' read -r file include allowed; do
  rm -rf "$scratch/src"
  mkdir -p "$scratch/src/$(dirname "$file")"
  printf '#include %s\n' "$include" >"$scratch/src/$file"
  if "$check" "$scratch" >/dev/null 2>&1; then got=yes; else got=no; fi
  if [ "$got" != "$allowed" ]; then
    echo "FAIL: $file including $include: allowed=$got, expected $allowed" >&2
    failures=$((failures + 1))
  fi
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
exit $((failures > 0))
