#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for a given time.
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]     (default 600 s, every target)
# Seeds come from examples/, tests/datos/ and data/; what a run adds to a corpus stays in
# build-fuzz/corpus/. A finding is written to build-fuzz/hallazgos/ and the run of that
# target stops; the summary lists executions and findings per target.
set -euo pipefail
cd "$(dirname "$0")/.."
SEGUNDOS="${1:-600}"
shift || true
TODOS=(fuzz_proyecto_pluvial fuzz_proyecto_sanitario fuzz_calculo_pluvial
       fuzz_calculo_sanitario fuzz_configuracion fuzz_referencias fuzz_importar
       fuzz_curva_lluvia fuzz_swmm)
[ $# -gt 0 ] && OBJETIVOS=("$@") || OBJETIVOS=("${TODOS[@]}")

if [ -z "${FUZZ_SIN_COMPILAR:-}" ]; then  # set it to run targets built before
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCAUZAL_FUZZ=ON -DCAUZAL_GUI=OFF -DCAUZAL_TESTS=OFF >/dev/null
  cmake --build build-fuzz --target "${OBJETIVOS[@]}"
fi

B=build-fuzz
mkdir -p "$B/hallazgos"
byte() { printf "\\$(printf '%03o' "$1")"; }
semilla_importar() {  # options byte, chamber file, segment file -> one input (fuzz/importar.h)
  local n
  n=$(stat -c %s "$2")
  byte "$1"; byte 0; byte $((n & 255)); byte $((n >> 8))
  cat "$2" "$3"
}
semillas() {  # target -> its seed folder
  local d="$B/corpus/$1"
  mkdir -p "$d"
  case "$1" in
    fuzz_proyecto_pluvial|fuzz_calculo_pluvial)
      cp -n examples/*.ALP tests/datos/*.ALP "$d"/ 2>/dev/null || true ;;
    fuzz_proyecto_sanitario|fuzz_calculo_sanitario)
      cp -n examples/*.ALS tests/datos/*.ALS "$d"/ 2>/dev/null || true ;;
    fuzz_configuracion)
      printf '\000TORMEN 35\r\n1\r\n0\r\n' > "$d/semilla_pluvial"
      printf '\001CLOACAL 35\r\n1\r\n0\r\n' > "$d/semilla_sanitaria" ;;
    fuzz_referencias)
      { printf '\000'; cat data/DCOMERC.DAT; } > "$d/diametros"
      { printf '\001'; cat data/REL_HDCS.DAT; } > "$d/relaciones"
      { printf '\001'; cat data/TABRELH.DAT; printf '\000'; cat data/REL_HDC2.DAT; } > "$d/relaciones2"
      local i=2
      for f in CI CRETARDO FTE HMIN MANNING VMAX KAVS RETORNO INDUST COMERCIA INSTITUC ERRADAS CIMPERM; do
        [ -f "data/$f.DAT" ] && { printf "\\$(printf '%03o' $i)"; cat "data/$f.DAT"; } > "$d/$f"
        i=$((i + 3))
      done ;;
    fuzz_importar)
      local t=tests/datos/importar
      semilla_importar 0 $t/camaras_tab.txt $t/tramos_tab.txt > "$d/tab"
      semilla_importar 1 $t/camaras_coma.txt $t/tramos_coma.txt > "$d/coma"
      semilla_importar 30 $t/camaras_es.csv $t/tramos_es.csv > "$d/hoja_espanola"   # ; , header quotes
      semilla_importar 128 $t/camaras_tab.txt $t/tramos_tab.txt > "$d/sanitario"
      { byte 0; byte 0; byte 10; byte 0; printf '\377\376A\000\t\0001\000\n\000'; } > "$d/utf16" ;;
    fuzz_curva_lluvia)
      printf '180\r\n150.5\r\n120\r\n98.25\r\n' > "$d/curva"
      printf '250,200,1.5E+02,#TRUE#\r\n0\r\n5\r\n\032' > "$d/comas" ;;
    fuzz_swmm)  # the first byte chooses the program
      for f in examples/*.inp tests/datos/*.inp; do { byte 0; cat "$f"; } > "$d/$(basename "$f")"; done
      { byte 1; cat tests/datos/swmm_red_pequena.inp; } > "$d/sanitario" ;;
  esac
  echo "$d"
}

RESUMEN="$B/resumen-$$.txt"
printf '%-26s %12s %10s\n' objetivo ejecuciones hallazgos > "$RESUMEN"
for o in "${OBJETIVOS[@]}"; do
  d=$(semillas "$o")
  registro="$B/$o.log"
  "$B/bin/$o" "$d" -max_total_time="$SEGUNDOS" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$B/hallazgos/$o-" >"$registro" 2>&1 || true
  ejecuciones=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$registro" | grep -o '[0-9]*$' || echo 0)
  hallazgos=$(ls "$B/hallazgos" | grep -c "^$o-" || true)
  printf '%-26s %12s %10s\n' "$o" "${ejecuciones:-0}" "$hallazgos" >> "$RESUMEN"
done
cat "$RESUMEN"
