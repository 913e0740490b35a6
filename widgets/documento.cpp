#include "widgets/documento.h"

namespace cauzal::gui {

Documento::Documento(Variante variante, Interaccion& ui, QObject* padre)
    : QObject(padre), sesion_(variante, ui) {
  historial_.FijarAvisos(&ui);
  historial_.FijarObservador([this](unsigned cambios) { emit Cambiado(cambios); });
}

void Documento::Correr(const std::function<void()>& corrida) {
  if (corrida_) {  // a run inside a run (a command that designs first): one step
    corrida();
    return;
  }
  RegistroCorrida registro(historial_);
  corrida_ = &registro;
  corrida();
  corrida_ = nullptr;
  registro.Cerrar();
  Avisar(cambio::kResultados);
}

bool Documento::FueraDeCorrida(const std::function<bool()>& dialogo) {
  if (!corrida_) return dialogo();
  corrida_->Cerrar();
  const bool cambio = dialogo();
  corrida_->Abrir();
  return cambio;
}

void Documento::Grabado() {
  // The file commands clear the mark themselves; the history learns it here and the
  // windows hear of it (the caption also shows the file's name, which may be new).
  historial_.MarcarGrabado();
  Avisar(cambio::kModificado);
}

}  // namespace cauzal::gui
