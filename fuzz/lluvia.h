// A rain-curve file (".LLV") from one fuzz input: read, written back, and carried into a
// storm project that is saved and read back; the same bytes pasted into the curve editor.
// Shared by the fuzz target and by the test that replays what it found.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "fuzz/comun.h"
#include "model/curva_lluvia.h"

namespace cauzal::fuzz {

inline bool Finita(const Curva& c) {
  for (float v : c)
    if (!std::isfinite(v)) return false;
  return true;
}

// Empty when every check held; else what failed. The checks: a file is refused with a
// message or gives finite values; what is written reads back to the values a file keeps and
// writes the same bytes again; a project holding the curve saves and reads back with it; a
// paste of the bytes in either locale leaves finite values.
inline std::string LeerCurvaYReescribir(std::string_view entrada) {
  const std::string bytes(entrada);
  std::string error;
  const std::optional<Curva> c = LeerCurvaLlv(bytes, error);
  if (!c) {
    if (error.empty()) return "curva rechazada sin mensaje";
  } else {
    if (!Finita(*c)) return "la curva leída tiene valores no finitos";
    const std::string escrito = EscribirCurvaLlv(*c);
    const std::optional<Curva> otra = LeerCurvaLlv(escrito, error);
    if (!otra) return "la curva escrita no se vuelve a leer: " + error;
    const int n = ValoresGrabables(*c);
    if (ValoresGrabables(*otra) != n) return "la curva escrita pierde o gana valores";
    for (std::size_t j = static_cast<std::size_t>(n); j < otra->size(); ++j)
      if ((*otra)[j] != 0) return "la curva escrita tiene valores tras el último grabado";
    if (EscribirCurvaLlv(*otra) != escrito) return "la curva cambia al escribirla otra vez";

    SesionFuzz f(Variante::Pluvial);
    f.s.proyecto.CurvaLluvia = *c;
    const std::string proyecto = FormatoDe(f.s).escribir(f.s.proyecto);
    SesionFuzz g(Variante::Pluvial);
    if (!LeerProyecto(g, proyecto)) return "el proyecto con la curva no se vuelve a leer";
    if (FormatoDe(g.s).escribir(g.s.proyecto) != proyecto)
      return "el proyecto con la curva cambia al grabarlo otra vez";
  }
  for (const auto& [decimal, miles] : {std::pair{'.', ','}, std::pair{',', '.'}}) {
    Curva pegada{};
    const int escritos = PegarValores(pegada, 1, bytes, decimal, miles);
    if (escritos < 0 || escritos > kValoresCurva) return "pegar dice haber escrito otra cuenta";
    if (!Finita(pegada)) return "pegar deja valores no finitos";
  }
  return {};
}

}  // namespace cauzal::fuzz
