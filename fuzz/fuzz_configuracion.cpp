// Any bytes as a settings file of either program (the first byte picks it): read without
// crashing, and what is written reads back to the same settings file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/configuracion.h"
#include "model/registros.h"

using namespace cauzal;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  if (n == 0) return 0;
  const Variante v = datos[0] & 1 ? Variante::Sanitario : Variante::Pluvial;
  std::string bytes(reinterpret_cast<const char*>(datos) + 1, n - 1);
  Configuracion c;
  try {
    LeerConfiguracion(bytes, v, c);
  } catch (const ErrorLectura&) {
    return 0;  // a damaged settings file is refused at start-up
  }
  const std::string escrito = EscribirConfiguracion(c, v);
  Configuracion otra;
  LeerConfiguracion(escrito, v, otra);
  if (EscribirConfiguracion(otra, v) != escrito) {
    std::fprintf(stderr, "la configuración escrita cambia al leerla otra vez\n");
    std::abort();
  }
  return 0;
}
