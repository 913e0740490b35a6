/*
 * Compares the segment table before and after a calculation run and, when any input column
 * differs, records the run's result as one PasoCalculo in the history.
 */
#include "edit/paso_calculo.h"

#include <algorithm>
#include <cstring>

#include "edit/datos_dialogos.h"

namespace cauzal {

bool EntradasDistintas(const Tabla& a, const Tabla& b, int columnas) {
  if (a.Filas() != b.Filas() || a.Columnas() != b.Columnas()) return true;
  const auto bytes = static_cast<std::size_t>(std::min(columnas, a.Columnas())) * sizeof(float);
  for (int k = 1; k <= a.Filas(); ++k)
    if (std::memcmp(a.Fila(k), b.Fila(k), bytes) != 0) return true;
  return false;
}

RegistroCorrida::RegistroCorrida(Historial& h, std::string nombre)
    : h_(h), nombre_(std::move(nombre)) {
  Abrir();
}

void RegistroCorrida::Abrir() {
  antes_ = h_.ProyectoAbierto().TablaTramos;
  abierto_ = true;
}

void RegistroCorrida::Cerrar() {
  if (!abierto_) return;
  abierto_ = false;
  Proyecto& p = h_.ProyectoAbierto();
  if (!EntradasDistintas(antes_, p.TablaTramos, ColumnasEntradaTramo(p.variante))) return;
  // `antes_` is moved into the step, which swaps it with the project's table on undo; it is then
  // reset to an empty table.
  h_.Registrar(std::make_unique<PasoCalculo>(nombre_, std::move(antes_)));
  antes_ = Tabla();
}

}  // namespace cauzal
