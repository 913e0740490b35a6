// Any bytes as a project file of one program (CAUZAL_SANITARIO picks the sanitary one):
// every version's reader refuses or accepts them without crashing, an accepted project
// holds only finite numbers, and what it writes reads back to the same bytes.
#include <cstddef>
#include <cstdint>

#include "fuzz/comun.h"

using namespace cauzal;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  fuzz::SesionFuzz f(CAUZAL_VARIANTE);
  std::string bytes(reinterpret_cast<const char*>(datos), n);
  if (!fuzz::LeerProyecto(f, bytes)) return 0;
  fuzz::ExigirFinitos(f.s.proyecto, "lectura");
  const std::string escrito = FormatoDe(f.s).escribir(f.s.proyecto);
  fuzz::SesionFuzz otra(CAUZAL_VARIANTE);
  if (!fuzz::LeerProyecto(otra, escrito)) {
    std::fprintf(stderr, "el archivo escrito no se vuelve a leer\n");
    std::abort();
  }
  const std::string otraVez = FormatoDe(otra.s).escribir(otra.s.proyecto);
  if (otraVez != escrito) {
    std::fprintf(stderr, "el archivo escrito cambia al leerlo y escribirlo otra vez\n");
    // For the triage of a finding: both writes, to compare.
    if (const char* ruta = std::getenv("CAUZAL_FUZZ_VOLCADO")) {
      if (FILE* a = std::fopen((std::string(ruta) + ".1").c_str(), "wb")) {
        std::fwrite(escrito.data(), 1, escrito.size(), a);
        std::fclose(a);
      }
      if (FILE* b = std::fopen((std::string(ruta) + ".2").c_str(), "wb")) {
        std::fwrite(otraVez.data(), 1, otraVez.size(), b);
        std::fclose(b);
      }
    }
    std::abort();
  }
  return 0;
}
