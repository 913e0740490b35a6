// The rain curve as the project's history changes it, and the curve editor's own copy.
//
// The editor works on a copy of the project's 120 values: every change there (a typed value,
// a fill, a paste, a row put in or taken out, a curve from a formula) is one step of the
// editor's own undo list. The copy reaches the project only as whole curves ("Nueva Curva",
// "Abrir Curva", closing the editor, "Aplicar Curva de Lluvia"), each one CambiarCurvaLluvia
// run through the project's Historial, so the main window's Ctrl+Z takes it back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "edit/historial.h"
#include "model/curva_lluvia.h"
#include "model/interaccion.h"

namespace cauzal {

// The project's curve replaced by another.
class CambiarCurvaLluvia : public Comando {
 public:
  CambiarCurvaLluvia(std::string nombre, const Proyecto& p, const Curva& nueva)
      : Comando(std::move(nombre), true, cambio::kGenerales), antes_(p.CurvaLluvia), despues_(nueva) {}
  void Hacer(Proyecto& p) override { p.CurvaLluvia = despues_; }
  void Deshacer(Proyecto& p) override { p.CurvaLluvia = antes_; }

 private:
  Curva antes_, despues_;
};

// "Aplicar Curva de Lluvia": the curve of the file at `ruta` (as chosen; ".LLV" or ".llv"
// added when the name has no extension) as a command for the project's history. Nothing, with
// `error` empty, when the file does not exist; nothing with `error` set when it cannot be
// read as a curve.
std::unique_ptr<Comando> AplicarCurvaLluvia(const Proyecto& p, const std::string& ruta,
                                            std::string& error);

// The path a chosen curve name stands for: as chosen when the file exists or the name has an
// extension; else the name with ".LLV" (the spelling on disk when ".llv" exists).
std::string RutaCurva(const std::string& elegida);

// The editor's copy of the curve, with its changed flag and its own undo list.
class EdicionCurva {
 public:
  explicit EdicionCurva(const Curva& inicial) : valores_(inicial) {}

  const Curva& Valores() const { return valores_; }
  float Valor(int j) const { return valores_[static_cast<std::size_t>(j - 1)]; }
  bool Cambiada() const { return cambiada_; }
  void MarcarGrabada() { cambiada_ = false; }

  // Replaces the values as one undoable step named `nombre` (the changed flag set); nothing
  // when they are the same.
  void Cambiar(const std::string& nombre, const Curva& nueva);
  // Replaces them from outside the editing (a new curve, a file opened): the undo list is
  // emptied and the curve counts as unchanged.
  void Reiniciar(const Curva& nueva);

  // Operations of the grid, each one step.
  void PonerValor(int j, float v);  // a typed value
  void Insertar(int j);
  void Eliminar(int j);
  void Llenar(int j, float v);
  int Pegar(int j, const std::string& texto, char separadorDecimal, char separadorMiles);

  bool PuedeDeshacer() const { return hechos_ > 0; }
  bool PuedeRehacer() const { return hechos_ < pasos_.size(); }
  std::string NombreDeshacer() const { return PuedeDeshacer() ? pasos_[hechos_ - 1].nombre : ""; }
  std::string NombreRehacer() const { return PuedeRehacer() ? pasos_[hechos_].nombre : ""; }
  void Deshacer();
  void Rehacer();

 private:
  struct Paso {
    std::string nombre;
    Curva antes, despues;
  };
  Curva valores_;
  bool cambiada_ = false;
  std::vector<Paso> pasos_;
  std::size_t hechos_ = 0;
};

// The question asked before a curve is saved when values after a gap would not reach the
// file (they are lost: a file ends at its first value of 0 or less); nothing when none would.
// `separadorDecimal` is the user's, for the durations.
std::optional<Mensaje> AvisoValoresPerdidos(const Curva& c, char separadorDecimal);

}  // namespace cauzal
