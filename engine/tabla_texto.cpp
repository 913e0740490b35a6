#include "engine/tabla_texto.h"

namespace cauzal {

std::string ComoTextoTabulado(const TablaTexto& t) {
  std::string out;
  for (const auto& fila : t.celdas) {
    for (std::size_t j = 0; j < fila.size(); ++j) {
      if (j > 0) out += '\t';
      out += fila[j];
    }
    out += '\n';
  }
  return out;
}

}  // namespace cauzal
