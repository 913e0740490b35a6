#include "edit/historial.h"

namespace cauzal {

void Compuesto::Hacer(Proyecto& p) {
  for (auto& c : partes_) c->Hacer(p);
}

void Compuesto::Deshacer(Proyecto& p) {
  for (auto it = partes_.rbegin(); it != partes_.rend(); ++it) (*it)->Deshacer(p);
}

void Historial::Vigente() const {
  if (identidad_.lock() == p_.Identidad && (pasos_.empty() || filas_ == Filas())) return;
  pasos_.clear();
  hechos_ = 0;
  identidad_ = p_.Identidad;
}

void Historial::Marcar(const Comando& c) {
  p_.ProyectoModificado = true;
  if (c.CambiaDatos()) p_.Calculo.RedCalculada = false;
  filas_ = Filas();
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
  Marcar(*c);
  pasos_.resize(hechos_);
  pasos_.push_back(std::move(c));
  hechos_ = pasos_.size();
  return true;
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
  Marcar(c);
}

void Historial::Rehacer() {
  if (!PuedeRehacer()) return;
  Comando& c = *pasos_[hechos_++];
  c.Hacer(p_);
  Marcar(c);
}

void Historial::Limpiar() {
  pasos_.clear();
  hechos_ = 0;
  identidad_ = p_.Identidad;
  filas_ = Filas();
}

int Historial::Pasos() const {
  Vigente();
  return static_cast<int>(pasos_.size());
}

}  // namespace cauzal
