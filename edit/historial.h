// Undoable changes of the open project and the history that holds them.
//
// Every window that changes the project (the table editors, dialogs, plan tools, text import)
// does it by building a Comando and handing it to the Historial of the session:
//
//   Historial historial(sesion.proyecto);           // one per open project, owned by the shell
//   historial.Ejecutar(CambiarCeldas("Cambiar celda", {...}));  // applies it, records it
//   historial.Deshacer();  historial.Rehacer();     // "Deshacer <nombre>", "Rehacer <nombre>"
//
// A command applies itself (Hacer) and takes itself back (Deshacer) on the project, leaving
// it byte for byte as it was. Both directions mark the project modified and, when the command
// changes data a calculation reads, the results stale (RedCalculada false): an undo leaves
// the results exactly as stale as the edit did.
//
// The history belongs to the project object, not to the Proyecto variable: opening a project
// or making a new one puts a fresh project in its place, and the history then finds itself
// empty (see Proyecto::Identidad). Saving keeps it. A change of the row counts made outside
// the history (by code that does not use it yet) also empties it, since its steps name rows.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/interaccion.h"
#include "model/proyecto.h"

namespace cauzal {

class Comando {
 public:
  explicit Comando(std::string nombre, bool cambiaDatos = true)
      : nombre_(std::move(nombre)), cambiaDatos_(cambiaDatos) {}
  virtual ~Comando() = default;

  // Applies the change (first time and redo).
  virtual void Hacer(Proyecto& p) = 0;
  // Takes it back.
  virtual void Deshacer(Proyecto& p) = 0;

  // The name of the change, as the "Deshacer"/"Rehacer" menu items show it.
  const std::string& Nombre() const { return nombre_; }
  // True when it changes data the calculation reads (every table edit does).
  bool CambiaDatos() const { return cambiaDatos_; }

 private:
  std::string nombre_;
  bool cambiaDatos_;
};

// Several commands as one step: done in order, undone in reverse order.
class Compuesto : public Comando {
 public:
  explicit Compuesto(std::string nombre) : Comando(std::move(nombre)) {}
  void Agregar(std::unique_ptr<Comando> c) {
    if (c) partes_.push_back(std::move(c));
  }
  bool Vacio() const { return partes_.empty(); }
  void Hacer(Proyecto& p) override;
  void Deshacer(Proyecto& p) override;

 private:
  std::vector<std::unique_ptr<Comando>> partes_;
};

class Historial {
 public:
  explicit Historial(Proyecto& proyecto) : p_(proyecto) {}

  // Applies `c` to the project, marks it modified (and the results stale) and records it;
  // the steps that could be redone are dropped. A null command does nothing. A command that
  // would leave more rows than a project file can hold (kMaxFilas) is taken back at once and
  // not recorded; the message goes to the Interaccion given to FijarAvisos. False then.
  bool Ejecutar(std::unique_ptr<Comando> c);
  void FijarAvisos(Interaccion* ui) { avisos_ = ui; }

  bool PuedeDeshacer() const;
  bool PuedeRehacer() const;
  // The name of the step Deshacer / Rehacer would take; empty when there is none.
  std::string NombreDeshacer() const;
  std::string NombreRehacer() const;
  void Deshacer();
  void Rehacer();
  void Limpiar();
  // Steps recorded (done and undone) for the open project.
  int Pasos() const;

  Proyecto& ProyectoAbierto() { return p_; }

 private:
  // Empties the history when the open project is no longer the one it recorded.
  void Vigente() const;
  void Marcar(const Comando& c);
  std::array<int, 3> Filas() const { return {p_.NumCamaras(), p_.NumTramos(), p_.NumDiametros()}; }

  Proyecto& p_;
  Interaccion* avisos_ = nullptr;
  mutable std::weak_ptr<const char> identidad_;
  mutable std::vector<std::unique_ptr<Comando>> pasos_;
  mutable std::size_t hechos_ = 0;  // pasos_[0..hechos_) are done
  mutable std::array<int, 3> filas_{};  // row counts the last step left
};

}  // namespace cauzal
