#!/usr/bin/env bash
# Builds the Debian package of a build folder, installs it with apt, has the installed
# programs design the installed example, and removes the package again. Needs root.
#   scripts/probar-paquete.sh [CARPETA_DE_COMPILACION]
set -euo pipefail
fuentes="$(cd "$(dirname "$0")/.." && pwd)"
compilacion="$(cd "${1:-$fuentes/build}" && pwd)"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

rm -f "$compilacion"/cauzal_*.deb
(cd "$compilacion" && cpack -G DEB >/dev/null)
paquete="$(ls "$compilacion"/cauzal_*.deb)"
dpkg-deb --field "$paquete" Package Version Depends
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$paquete" >/dev/null
trap '$SUDO env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq cauzal >/dev/null' EXIT

temporal="$(mktemp -d)"
trap '$SUDO env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq cauzal >/dev/null; rm -rf "$temporal"' EXIT
export XDG_CONFIG_HOME="$temporal/config"
cd "$temporal"
/usr/bin/tormen --calcular /usr/share/cauzal/ejemplos/red_pluvial.ALP --modo 2 --tabla resultados >pluvial.txt
/usr/bin/cloacal --calcular /usr/share/cauzal/ejemplos/red_sanitaria.ALS --modo 2 --tabla resultados >sanitario.txt
[ "$(wc -l <pluvial.txt)" -eq 47 ] || { echo "FALLA: tabla pluvial de $(wc -l <pluvial.txt) líneas" >&2; exit 1; }
[ "$(wc -l <sanitario.txt)" -eq 48 ] || { echo "FALLA: tabla sanitaria de $(wc -l <sanitario.txt) líneas" >&2; exit 1; }
# Printing without a display: the installed program writes the results as PDF and workbook.
/usr/bin/tormen --calcular /usr/share/cauzal/ejemplos/red_pluvial.ALP --exportar resultados r.pdf \
  --exportar resultados r.xlsx
[ "$(head -c 5 r.pdf)" = "%PDF-" ] || { echo "FALLA: r.pdf no es un PDF" >&2; exit 1; }
[ "$(head -c 2 r.xlsx)" = "PK" ] || { echo "FALLA: r.xlsx no es un libro" >&2; exit 1; }
desktop-file-validate /usr/share/applications/cauzal-tormen.desktop \
  /usr/share/applications/cauzal-cloacal.desktop
# The file types reach the desktop: a project opens with its program.
if command -v xdg-mime >/dev/null; then
  [ "$(xdg-mime query filetype /usr/share/cauzal/ejemplos/red_pluvial.ALP)" = application/x-cauzal-pluvial ]
fi
echo "paquete correcto: $(basename "$paquete")"
