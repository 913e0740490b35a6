// The core's questions and messages as Qt dialogs. Every message box of the programs
// goes through here, so tests can answer them (see Respondedor).
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "model/interaccion.h"
#include "widgets/avance_calculo.h"

namespace cauzal::gui {

// The title of message boxes that bring none of their own.
inline constexpr const char* kTituloPrograma = "Cauzal";

class InteraccionQt : public Interaccion {
 public:
  explicit InteraccionQt(QWidget* padre = nullptr) : padre_(padre) {}
  void FijarPadre(QWidget* padre) { padre_ = padre; }

  Respuesta Mostrar(const Mensaje& m) override;
  std::optional<std::string> ElegirArchivo(const PedidoArchivo& pedido) override;
  void Pitido() override;
  void CursorEspera(bool activo) override;

  // The progress window (AvanceCalculo) of a run.
  void MostrarProgreso(const std::string& titulo, int minimo, int maximo) override;
  void ActualizarProgreso(const std::string& linea, int posicion) override;
  void CerrarProgreso() override;
  // Lets pending events run; true once the user pressed Cancelar or Escape in the
  // progress window since it was shown.
  bool Interrumpir() override;
  AvanceCalculo* Avance() const { return avance_; }
  void ArchivoEscrito(const std::string& ruta) override {
    if (alEscribirArchivo) alEscribirArchivo(ruta);
  }
  // Told of every file written (the main window's status bar).
  std::function<void(const std::string&)> alEscribirArchivo;

  // An input box: the text typed (untrimmed), or nothing when cancelled.
  std::optional<std::string> PedirTexto(const std::string& pregunta, const std::string& titulo,
                                        const std::string& propuesto);

  // Tests answer instead of the dialogs when these are set.
  std::function<Respuesta(const Mensaje&)> respondedor;
  std::function<std::optional<std::string>(const PedidoArchivo&)> elector;
  std::function<std::optional<std::string>(const std::string& pregunta)> lector;

 private:
  QWidget* Padre() const;

  QWidget* padre_;
  QPointer<AvanceCalculo> avance_;
};

// "Alcantarillado Pluvial (*.ALP)|*.ALP" -> "Alcantarillado Pluvial (*.ALP *.alp)": the
// patterns also match the lower-case extension, since names are case-sensitive here.
QString FiltroQt(const std::string& filtro);

}  // namespace cauzal::gui
