// Any bytes as a SWMM 5 input file, imported into a new project of either program (the first
// byte chooses which): refused with a message, or tables whose segments name chambers of the
// network and whose numbers are all finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/mapa_columnas.h"
#include "model/referencias.h"
#include "swmm/importar_inp.h"

namespace {

std::string Falla(const cauzal::RedImportadaSwmm& r) {
  using namespace cauzal;
  const ReemplazarTablas::Estado& e = r.tablas;
  if (static_cast<int>(e.nombres.size()) != e.camaras.Filas()) return "etiquetas y cámaras no coinciden";
  for (int f = 1; f <= e.camaras.Filas(); ++f)
    for (int c = 1; c <= e.camaras.Columnas(); ++c)
      if (!std::isfinite(e.camaras(f, c))) return "cámara " + std::to_string(f) + " no finita";
  const MapaColumnas& m = MapaDe(e.tramos.Columnas() == tramo::kColumnas ? Variante::Pluvial : Variante::Sanitario);
  for (int k = 1; k <= e.tramos.Filas(); ++k) {
    for (int c = 1; c <= e.tramos.Columnas(); ++c)
      if (!std::isfinite(e.tramos(k, c))) return "tramo " + std::to_string(k) + " no finito";
    for (int c : {m.de, m.a}) {
      const float camara = e.tramos(k, c);
      if (camara < 1 || camara > static_cast<float>(e.camaras.Filas())) return "tramo " + std::to_string(k) + " sin cámara";
    }
    if (!(e.tramos(k, m.longitud) > 0) || !(e.tramos(k, m.diametro) > 0)) return "tramo " + std::to_string(k) + " sin medida";
  }
  return "";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  using namespace cauzal;
  if (n == 0) return 0;
  const Variante v = datos[0] & 1 ? Variante::Sanitario : Variante::Pluvial;
  Proyecto p(v);
  NuevoProyecto(p, DiametrosIncorporados(false), false);
  std::string error;
  std::optional<RedImportadaSwmm> r =
      LeerRedSwmm(std::string(reinterpret_cast<const char*>(datos) + 1, n - 1), p, false, error);
  const std::string falla = r ? Falla(*r) : (error.empty() ? "rechazo sin mensaje" : "");
  if (!falla.empty()) {
    std::fprintf(stderr, "%s\n", falla.c_str());
    std::abort();
  }
  return 0;
}
