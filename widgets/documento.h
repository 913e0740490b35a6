// The open project of a program and its history, as the windows see them.
//
// The document owns the session (the project and what the program holds beside it) and the
// edit history of the project. Every change of the project goes through it: an edit command
// (Ejecutar), an undo or redo, a calculation run (Correr: what the run reorders or fills in
// becomes one step) or a file command (Avisar after opening, saving, starting anew). After
// each it sends Cambiado with the cambio:: bits of what changed, and every window refreshes
// what it shows of that from the notice alone.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "edit/historial.h"
#include "edit/paso_calculo.h"
#include "model/sesion.h"

namespace cauzal::gui {

class Documento : public QObject {
  Q_OBJECT

 public:
  Documento(Variante variante, Interaccion& ui, QObject* padre = nullptr);

  Sesion& sesion() { return sesion_; }
  const Sesion& sesion() const { return sesion_; }
  Proyecto& proyecto() { return sesion_.proyecto; }
  const Proyecto& proyecto() const { return sesion_.proyecto; }
  Historial& historia() { return historial_; }

  // Applies `c` as a step of the history (false when it was refused or null).
  bool Ejecutar(std::unique_ptr<Comando> c) { return historial_.Ejecutar(std::move(c)); }
  void Deshacer() { historial_.Deshacer(); }
  void Rehacer() { historial_.Rehacer(); }

  // Runs `corrida` (a calculation, or a command that calculates first) and records what it
  // changed of the data as one step "Calcular"; then tells the windows the results changed.
  void Correr(const std::function<void()>& corrida);
  // Runs `dialogo` (which may make its own steps) in the middle of a run: the run's step so
  // far comes first in the history. Outside a run it just runs it.
  bool FueraDeCorrida(const std::function<bool()>& dialogo);

  // A change made outside the history: another project (new, opened), a save.
  void Avisar(unsigned cambios) { historial_.Avisar(cambios); }
  // After a completed save: the saved state is the one done now.
  void Grabado();

 signals:
  void Cambiado(unsigned cambios);

 private:
  Sesion sesion_;
  Historial historial_{sesion_.proyecto};
  RegistroCorrida* corrida_ = nullptr;
};

}  // namespace cauzal::gui
