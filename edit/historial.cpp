#include "edit/historial.h"

namespace cauzal {

void Compuesto::Hacer(Proyecto& p) {
  for (auto& c : partes_) c->Hacer(p);
}

void Compuesto::Deshacer(Proyecto& p) {
  for (auto it = partes_.rbegin(); it != partes_.rend(); ++it) (*it)->Deshacer(p);
}

unsigned Compuesto::Cambios() const {
  unsigned cambios = 0;
  for (const auto& c : partes_) cambios |= c->Cambios();
  return cambios;
}

void Historial::Vigente() const {
  if (identidad_.lock() != p_.Identidad || (!pasos_.empty() && filas_ != Filas())) {
    pasos_.clear();
    hechos_ = 0;
    identidad_ = p_.Identidad;
    filas_ = Filas();
    grabado_ = p_.ProyectoModificado ? kNunca : 0;
    return;
  }
  // A save clears the mark without the history: the saved state is the one done now. A mark
  // set outside it is a change no step can take back.
  if (!p_.ProyectoModificado) grabado_ = hechos_;
  else if (grabado_ == hechos_) grabado_ = kNunca;
}

void Historial::Marcar(const Comando& c, bool estropea) {
  const bool modificado = p_.ProyectoModificado;
  const bool calculada = p_.Calculo.RedCalculada;
  p_.ProyectoModificado = hechos_ != grabado_;
  if (estropea && c.CambiaDatos()) p_.Calculo.RedCalculada = false;
  filas_ = Filas();
  unsigned cambios = c.Cambios();
  if (modificado != p_.ProyectoModificado) cambios |= cambio::kModificado;
  if (calculada != p_.Calculo.RedCalculada) cambios |= cambio::kResultados;
  Avisar(cambios);
}

void Historial::Avisar(unsigned cambios) {
  if (observador_ && cambios != 0) observador_(cambios);
}

void Historial::Apilar(std::unique_ptr<Comando> c) {
  // The saved state was among the steps undone and now dropped: it is out of reach.
  if (grabado_ != kNunca && grabado_ > hechos_) grabado_ = kNunca;
  pasos_.resize(hechos_);
  pasos_.push_back(std::move(c));
  hechos_ = pasos_.size();
}

bool Historial::Ejecutar(std::unique_ptr<Comando> c) {
  if (!c) return false;
  Vigente();
  const std::array<int, 3> antes = Filas();
  c->Hacer(p_);
  // The file stores the row counts in 16 bits: a project past them could be saved but never
  // read again. Tables that were already that long (not from a file) may still shrink.
  const std::array<int, 3> despues = Filas();
  for (std::size_t t = 0; t < despues.size(); ++t) {
    if (despues[t] > kMaxFilas && despues[t] > antes[t]) {
      c->Deshacer(p_);
      if (avisos_) {
        Mensaje m;
        m.texto = "Un proyecto tiene a lo sumo " + std::to_string(kMaxFilas) + " cámaras y " +
                  std::to_string(kMaxFilas) + " tramos";
        m.icono = Icono::Exclamacion;
        avisos_->Mostrar(m);
      }
      return false;
    }
  }
  Apilar(std::move(c));
  Marcar(*pasos_.back(), true);
  return true;
}

void Historial::Registrar(std::unique_ptr<Comando> c) {
  if (!c) return;
  Vigente();
  Apilar(std::move(c));
  Marcar(*pasos_.back(), false);
}

bool Historial::PuedeDeshacer() const {
  Vigente();
  return hechos_ > 0;
}

bool Historial::PuedeRehacer() const {
  Vigente();
  return hechos_ < pasos_.size();
}

std::string Historial::NombreDeshacer() const {
  return PuedeDeshacer() ? pasos_[hechos_ - 1]->Nombre() : std::string();
}

std::string Historial::NombreRehacer() const {
  return PuedeRehacer() ? pasos_[hechos_]->Nombre() : std::string();
}

void Historial::Deshacer() {
  if (!PuedeDeshacer()) return;
  Comando& c = *pasos_[--hechos_];
  c.Deshacer(p_);
  Marcar(c, true);
}

void Historial::Rehacer() {
  if (!PuedeRehacer()) return;
  Comando& c = *pasos_[hechos_++];
  c.Hacer(p_);
  Marcar(c, true);
}

void Historial::Limpiar() {
  pasos_.clear();
  hechos_ = 0;
  identidad_ = p_.Identidad;
  filas_ = Filas();
  grabado_ = p_.ProyectoModificado ? kNunca : 0;
}

void Historial::MarcarGrabado() {
  Vigente();
  const bool modificado = p_.ProyectoModificado;
  p_.ProyectoModificado = false;
  grabado_ = hechos_;
  if (modificado) Avisar(cambio::kModificado);
}

int Historial::Pasos() const {
  Vigente();
  return static_cast<int>(pasos_.size());
}

}  // namespace cauzal
