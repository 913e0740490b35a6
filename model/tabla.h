// A table of single-precision cells, rows and columns counted from 1, as every
// project table is (chambers, segments, diameters, quantities).
#pragma once

#include <cassert>
#include <vector>

namespace cauzal {

class Tabla {
 public:
  explicit Tabla(int columnas = 0) : columnas_(columnas) {}

  int Filas() const { return filas_; }
  int Columnas() const { return columnas_; }

  float& operator()(int fila, int columna) {
    assert(fila >= 1 && fila <= filas_ && columna >= 1 && columna <= columnas_);
    return celdas_[Indice(fila, columna)];
  }
  float operator()(int fila, int columna) const {
    assert(fila >= 1 && fila <= filas_ && columna >= 1 && columna <= columnas_);
    return celdas_[Indice(fila, columna)];
  }

  // New rows are zero; existing rows keep their values.
  void Redimensionar(int filas) {
    filas_ = filas < 0 ? 0 : filas;
    celdas_.resize(static_cast<std::size_t>(filas_) * columnas_, 0.0f);
  }
  void AgregarFila() { Redimensionar(filas_ + 1); }

  // Rows after `fila` move up one place.
  void EliminarFila(int fila) {
    assert(fila >= 1 && fila <= filas_);
    auto inicio = celdas_.begin() + static_cast<std::ptrdiff_t>(Indice(fila, 1));
    celdas_.erase(inicio, inicio + columnas_);
    --filas_;
  }

  // `n` rows put in front of row `fila` (Filas() + 1 appends), taken from `valores` (n whole
  // rows); the rows from `fila` on move down.
  void InsertarFilas(int fila, const float* valores, int n) {
    assert(fila >= 1 && fila <= filas_ + 1 && n >= 0);
    auto pos = celdas_.begin() + static_cast<std::ptrdiff_t>(Indice(fila, 1));
    celdas_.insert(pos, valores, valores + static_cast<std::size_t>(n) * columnas_);
    filas_ += n;
  }
  // Rows fila .. fila + n - 1 taken out; the later rows move up.
  void EliminarFilas(int fila, int n) {
    assert(fila >= 1 && n >= 0 && fila + n - 1 <= filas_);
    auto inicio = celdas_.begin() + static_cast<std::ptrdiff_t>(Indice(fila, 1));
    celdas_.erase(inicio, inicio + static_cast<std::ptrdiff_t>(n) * columnas_);
    filas_ -= n;
  }

  // Column values of one row, index 0 = column 1.
  float* Fila(int fila) { return celdas_.data() + Indice(fila, 1); }
  const float* Fila(int fila) const { return celdas_.data() + Indice(fila, 1); }

  void Vaciar() { Redimensionar(0); }
  bool operator==(const Tabla&) const = default;

 private:
  std::size_t Indice(int fila, int columna) const {
    return static_cast<std::size_t>(fila - 1) * columnas_ + (columna - 1);
  }
  int columnas_;
  int filas_ = 0;
  std::vector<float> celdas_;
};

}  // namespace cauzal
