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
// it byte for byte as it was. Both directions mark the results stale (RedCalculada false) when
// the command changes data a calculation reads: an undo leaves the results exactly as stale
// as the edit did. Steps are taken back strictly in reverse order, so when a command is undone
// every later step (a reorder of the rows among them) has been undone before it, and the rows
// it names stand where they stood when it was made.
//
// "Modified" is the history's distance from the last save: ProyectoModificado is true exactly
// when the steps done differ from those done when the project was last saved or opened, so
// undoing back to the saved state clears it and redoing sets it again. A save (which clears
// ProyectoModificado) is noticed at the next call. A change made outside the history cannot
// be undone, so after one the saved state cannot be reached again by undo or redo.
//
// After every change the observer hears what changed (the cambio:: bits below), and the
// windows refresh from that notice instead of after each call.
//
// The history belongs to the project object, not to the Proyecto variable: opening a project
// or making a new one puts a fresh project in its place, and the history then finds itself
// empty (see Proyecto::Identidad). Saving keeps it. A change of the row counts made outside
// the history also empties it, since its steps name rows.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/interaccion.h"
#include "model/proyecto.h"

namespace cauzal {

// What a step changed, as bits, so each window refreshes only what it shows of it.
namespace cambio {
inline constexpr unsigned kCamaras = 1u << 0;     // chamber cells or labels
inline constexpr unsigned kTramos = 1u << 1;      // segment cells
inline constexpr unsigned kDiametros = 1u << 2;   // the diameter table
inline constexpr unsigned kFilas = 1u << 3;       // rows put in, taken out or moved
inline constexpr unsigned kGenerales = 1u << 4;   // general data, rain curve
inline constexpr unsigned kPlano = 1u << 5;       // extents, chamber radius, background picture
inline constexpr unsigned kOpciones = 1u << 6;    // the project's calculation options
inline constexpr unsigned kResultados = 1u << 7;  // the results went stale or were computed
inline constexpr unsigned kModificado = 1u << 8;  // the unsaved mark came or went
inline constexpr unsigned kProyecto = 1u << 9;    // another project (new, opened, imported)
inline constexpr unsigned kTablas = kCamaras | kTramos | kDiametros | kFilas;
inline constexpr unsigned kTodo = (1u << 10) - 1;
}  // namespace cambio

class Comando {
 public:
  explicit Comando(std::string nombre, bool cambiaDatos = true, unsigned cambios = cambio::kTablas)
      : nombre_(std::move(nombre)), cambiaDatos_(cambiaDatos), cambios_(cambios) {}
  virtual ~Comando() = default;

  // Applies the change (first time and redo).
  virtual void Hacer(Proyecto& p) = 0;
  // Takes it back.
  virtual void Deshacer(Proyecto& p) = 0;

  // The name of the change, as the "Deshacer"/"Rehacer" menu items show it.
  const std::string& Nombre() const { return nombre_; }
  // True when it changes data the calculation reads (every table edit does).
  bool CambiaDatos() const { return cambiaDatos_; }
  // What it changes (cambio:: bits), for the windows.
  virtual unsigned Cambios() const { return cambios_; }

 private:
  std::string nombre_;
  bool cambiaDatos_;
  unsigned cambios_;
};

// Several commands as one step: done in order, undone in reverse order.
class Compuesto : public Comando {
 public:
  explicit Compuesto(std::string nombre) : Comando(std::move(nombre)) {}
  void Agregar(std::unique_ptr<Comando> c) {
    if (c) partes_.push_back(std::move(c));
  }
  bool Vacio() const { return partes_.empty(); }
  unsigned Cambios() const override;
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
  // Records `c` as done without applying it: the project already holds its change (a
  // calculation run reorders and fills in while it works). The results it computed stay valid.
  void Registrar(std::unique_ptr<Comando> c);
  void FijarAvisos(Interaccion* ui) { avisos_ = ui; }

  // Who hears, after each change, what it changed (cambio:: bits).
  using Observador = std::function<void(unsigned cambios)>;
  void FijarObservador(Observador o) { observador_ = std::move(o); }
  // Tells the observer of a change made outside the history (a project opened or saved).
  void Avisar(unsigned cambios);

  bool PuedeDeshacer() const;
  bool PuedeRehacer() const;
  // The name of the step Deshacer / Rehacer would take; empty when there is none.
  std::string NombreDeshacer() const;
  std::string NombreRehacer() const;
  void Deshacer();
  void Rehacer();
  void Limpiar();
  // The project was saved (or opened) as it stands: the unsaved mark goes.
  void MarcarGrabado();
  // Steps recorded (done and undone) for the open project.
  int Pasos() const;

  Proyecto& ProyectoAbierto() { return p_; }

 private:
  // Empties the history when the open project is no longer the one it recorded.
  void Vigente() const;
  // After a step moved: the unsaved mark from the distance to the saved state, the results
  // stale when `estropea` and the step changes data, and the observer told.
  void Marcar(const Comando& c, bool estropea);
  // Puts `c` on top of the steps done, dropping those that could have been redone.
  void Apilar(std::unique_ptr<Comando> c);
  std::array<int, 3> Filas() const { return {p_.NumCamaras(), p_.NumTramos(), p_.NumDiametros()}; }

  Proyecto& p_;
  Interaccion* avisos_ = nullptr;
  mutable std::weak_ptr<const char> identidad_;
  mutable std::vector<std::unique_ptr<Comando>> pasos_;
  mutable std::size_t hechos_ = 0;  // pasos_[0..hechos_) are done
  mutable std::array<int, 3> filas_{};  // row counts the last step left
  // Steps done when the project was last saved; kNunca when no undo or redo can reach that
  // state again (a change made outside the history, or a project never saved).
  static constexpr std::size_t kNunca = static_cast<std::size_t>(-1);
  mutable std::size_t grabado_ = 0;
  Observador observador_;
};

}  // namespace cauzal
