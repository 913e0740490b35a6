#!/usr/bin/env bash
# Installs a build into a temporary prefix and runs the installed programs from there:
# the help, a design of the installed example and a new sanitary project. The installed
# program folder must stay as installed, and the desktop entries must be valid.
#   scripts/probar-instalacion.sh [CARPETA_DE_COMPILACION]
set -euo pipefail
fuentes="$(cd "$(dirname "$0")/.." && pwd)"
compilacion="$(cd "${1:-$fuentes/build}" && pwd)"
temporal="$(mktemp -d)"
trap 'rm -rf "$temporal"' EXIT

cmake --install "$compilacion" --prefix "$temporal/usr" >/dev/null
carpeta="$temporal/usr/share/cauzal"
antes="$(cd "$carpeta" && find . -printf '%p %s\n' | sort)"
export XDG_CONFIG_HOME="$temporal/config"
cd "$temporal"

falla() { echo "FALLA: $*" >&2; exit 1; }

usr/bin/tormen --help >ayuda.txt 2>&1 || falla "tormen --help"
grep -q -- "--calcular" ayuda.txt || falla "tormen --help no lista --calcular"

usr/bin/tormen --calcular usr/share/cauzal/ejemplos/red_pluvial.ALP --modo 2 \
  --tabla resultados >resultados.txt 2>errores.txt || { cat errores.txt; falla "tormen --calcular"; }
# Two header rows and one line per segment of the example (45).
[ "$(wc -l <resultados.txt)" -eq 47 ] || falla "la tabla de resultados tiene $(wc -l <resultados.txt) líneas"

usr/bin/cloacal --nuevo nuevo.ALS || falla "cloacal --nuevo"
head -c 16 nuevo.ALS | grep -q "^Deruz Ivozoz 35c" || falla "nuevo.ALS no es un proyecto sanitario"

# A command-line run writes no settings and no recent list, in the config folder or in the
# program folder.
[ ! -e config/cauzal/CLOACAL.INI ] || falla "una corrida de línea de comandos escribió CLOACAL.INI"
[ ! -e config/cauzal/TORMEN.INI ] || falla "una corrida de línea de comandos escribió TORMEN.INI"
despues="$(cd "$carpeta" && find . -printf '%p %s\n' | sort)"
[ "$antes" = "$despues" ] || falla "la carpeta del programa instalada cambió"

for f in usr/share/cauzal/ayuda/indice.html usr/share/cauzal/tools3f.bmp \
         usr/share/cauzal/SKIN02/TOOL1.BMP usr/share/mime/packages/cauzal.xml \
         usr/share/icons/hicolor/48x48/apps/cauzal-tormen.png \
         usr/share/icons/hicolor/scalable/apps/cauzal-cloacal.svg; do
  [ -f "$f" ] || falla "falta $f"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate usr/share/applications/cauzal-tormen.desktop \
    usr/share/applications/cauzal-cloacal.desktop || falla "entradas de escritorio no válidas"
fi
echo "instalación correcta"
