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

std::vector<std::string> FuenteTabla::CandidatosAncho(int columna, bool) const {
  std::vector<std::string> textos;
  textos.reserve(static_cast<std::size_t>(filas_));
  for (int f = 0; f < filas_; ++f) textos.push_back(Celda(f, columna));
  return textos;
}

TablaTexto FuenteTabla::Completa() const {
  TablaTexto t = forma_;
  t.celdas.assign(static_cast<std::size_t>(filas_), {});
  for (int f = 0; f < filas_; ++f) {
    auto& fila = t.celdas[static_cast<std::size_t>(f)];
    fila.reserve(static_cast<std::size_t>(columnas_));
    for (int c = 0; c < columnas_; ++c) fila.push_back(Celda(f, c));
  }
  return t;
}

FuenteTablaTexto::FuenteTablaTexto(TablaTexto tabla) {
  celdas_ = std::move(tabla.celdas);
  forma_ = std::move(tabla);
  forma_.celdas.clear();
  filas_ = static_cast<int>(celdas_.size());
  columnas_ = celdas_.empty() ? 0 : static_cast<int>(celdas_[0].size());
}

std::string FuenteTablaTexto::Celda(int fila, int columna) const {
  if (fila < 0 || fila >= filas_ || columna < 0) return {};
  const auto& f = celdas_[static_cast<std::size_t>(fila)];
  return static_cast<std::size_t>(columna) < f.size() ? f[static_cast<std::size_t>(columna)]
                                                       : std::string();
}

}  // namespace cauzal
