// Any bytes as a project file, then designed in every run mode with both methods: every run
// ends (a slow one is a finding through -timeout), never crashes, and leaves only finite
// numbers in the tables.
#include <cstddef>
#include <cstdint>

#include "engine/calculo.h"
#include "fuzz/comun.h"

using namespace cauzal;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  fuzz::SesionFuzz f(CAUZAL_VARIANTE);
  std::string bytes(reinterpret_cast<const char*>(datos), n);
  if (!fuzz::LeerProyecto(f, bytes)) return 0;
  // Large tables only slow the search down; the readers' own target covers them.
  if (f.s.proyecto.NumTramos() > 60 || f.s.proyecto.NumCamaras() > 80) return 0;
  const Proyecto original = f.s.proyecto;
  for (int modo = 0; modo <= 3; ++modo) {
    for (int metodo = 0; metodo <= 1; ++metodo) {
      f.s.proyecto = original;
      f.s.config.ModoCalculo = modo;
      f.s.config.MetodoCalculo = metodo;
      f.s.proyecto.Verificando = modo == kVerificarRed;
      f.s.proyecto.Calculo.RedCalculada = false;
      Calcular(f.s, false);
      fuzz::ExigirFinitos(f.s.proyecto, "cálculo");
    }
  }
  return 0;
}
