// The core's questions and messages as Qt dialogs. Every message box of the programs
// goes through here, so tests can answer them (see Respondedor).
#pragma once

#include <QWidget>
#include <functional>

#include "model/interaccion.h"

namespace cauzal::gui {

class InteraccionQt : public Interaccion {
 public:
  explicit InteraccionQt(QWidget* padre = nullptr) : padre_(padre) {}
  void FijarPadre(QWidget* padre) { padre_ = padre; }

  Respuesta Mostrar(const Mensaje& m) override;
  std::optional<std::string> ElegirArchivo(const PedidoArchivo& pedido) override;
  void Pitido() override;
  void CursorEspera(bool activo) override;

  // Tests answer instead of the dialogs when these are set.
  std::function<Respuesta(const Mensaje&)> respondedor;
  std::function<std::optional<std::string>(const PedidoArchivo&)> elector;

 private:
  QWidget* padre_;
};

// "Alcantarillado Pluvial (*.ALP)|*.ALP" -> "Alcantarillado Pluvial (*.ALP *.alp)": the
// patterns also match the lower-case extension, since names are case-sensitive here.
QString FiltroQt(const std::string& filtro);

}  // namespace cauzal::gui
