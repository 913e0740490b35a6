// Any bytes as one of the reference data files (the first byte picks which): commercial
// diameters, the partial-flow relations with or without their selector, and every lookup
// table of both programs' general data. Each reader refuses or accepts without crashing;
// accepted numbers are finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "model/referencias.h"

using namespace cauzal;

namespace {

void ExigirFinito(float v, const char* que) {
  if (!std::isfinite(v)) {
    std::fprintf(stderr, "%s: valor no finito aceptado\n", que);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  if (n == 0) return 0;
  const unsigned tipo = datos[0];
  std::string bytes(reinterpret_cast<const char*>(datos) + 1, n - 1);
  static const std::vector<TablaReferencia> tablas = [] {
    auto t = TablasReferenciaPluvial(false);
    for (auto& s : TablasReferenciaSanitario(true)) t.push_back(s);
    return t;
  }();
  switch (tipo % 3) {
    case 0:
    {
      std::string mensaje;
      if (auto lista = DiametrosDesdeRegistros(bytes, "DCOMERC.DAT", mensaje))
        for (float d : *lista) ExigirFinito(d, "diámetros");
    }
      break;
    case 1: {
      // The selector file up to the first zero byte, then the table.
      std::optional<std::string> selector;
      std::size_t cero = bytes.find('\0');
      if (cero != std::string::npos) {
        selector = bytes.substr(0, cero);
        bytes.erase(0, cero + 1);
      }
      std::string mensaje;
      auto t = TablaRelacionesDesde(selector, bytes, mensaje);
      if (t)
        for (const auto& fila : t->Filas)
          for (float v : fila) ExigirFinito(v, "relaciones");
      break;
    }
    default: {
      const TablaReferencia& t = tablas[(tipo / 3) % tablas.size()];
      LeerTablaReferencia(bytes, t);
      break;
    }
  }
  return 0;
}
