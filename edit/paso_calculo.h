// What a calculation run changes of the data, as one step of the history.
//
// A run reorders the segments so that each comes after those that flow into it, copies the
// lengths from the coordinates and the cover levels from the chambers, and a design run sets
// diameters: all of them input columns, which the user must be able to take back like any
// edit. The run works on the project directly (it is the engine's, which knows no history);
// RegistroCorrida watches it and records what it changed as one step, "Calcular". Results
// alone are no step: a run that changed no input leaves the history as it was.
#pragma once

#include <string>
#include <utility>

#include "edit/historial.h"

namespace cauzal {

// The segment table of before or after a run: doing and undoing swap it with the project's.
// Undoing it puts back the segment table exactly as the run found it.
class PasoCalculo : public Comando {
 public:
  // `antes`: the segment table as the run found it; the project holds the run's.
  PasoCalculo(std::string nombre, Tabla antes)
      : Comando(std::move(nombre), true, cambio::kTramos | cambio::kFilas), otra_(std::move(antes)) {}
  void Hacer(Proyecto& p) override { std::swap(p.TablaTramos, otra_); }
  void Deshacer(Proyecto& p) override { std::swap(p.TablaTramos, otra_); }

 private:
  Tabla otra_;
};

// True when the tables differ in their row count or in any of the first `columnas` columns
// of a row (bit for bit, so a NaN typed in stays equal to itself).
bool EntradasDistintas(const Tabla& a, const Tabla& b, int columnas);

// Watches the runs made while it is open and records what they changed of the segments'
// input columns as one step.
class RegistroCorrida {
 public:
  explicit RegistroCorrida(Historial& h, std::string nombre = "Calcular");
  ~RegistroCorrida() { Cerrar(); }
  RegistroCorrida(const RegistroCorrida&) = delete;
  RegistroCorrida& operator=(const RegistroCorrida&) = delete;

  // Records the step for what changed since Abrir, if anything did, and stops watching. A run
  // that hands the project to a dialog (the failing segment's) closes first, so the dialog's
  // edit comes after the run's step in the history, and opens again after it.
  void Cerrar();
  // Watches from the project as it stands.
  void Abrir();

 private:
  Historial& h_;
  std::string nombre_;
  Tabla antes_;
  bool abierto_ = false;
};

}  // namespace cauzal
