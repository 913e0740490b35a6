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

void Historial::Ejecutar(std::unique_ptr<Comando> c) {
  if (!c) return;
  Vigente();
  c->Hacer(p_);
  Marcar(*c);
  pasos_.resize(hechos_);
  pasos_.push_back(std::move(c));
  hechos_ = pasos_.size();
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
