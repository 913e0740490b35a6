// The progress window of a calculation run: a caption, one line of text and a bar. It
// is modeless; the run lets events through so it repaints and its Cancelar button and
// the Escape key can ask the run to stop.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace cauzal::gui {

class AvanceCalculo : public QDialog {
  Q_OBJECT

 public:
  explicit AvanceCalculo(QWidget* padre = nullptr);

  // Shows the window centred on the screen, 300 pixels wide, with the bar at `minimo`.
  void Iniciar(const QString& titulo, int minimo, int maximo);
  // A position outside [minimo, maximo) leaves the bar as it is.
  void Avanzar(const QString& linea, int posicion);

  bool Interrumpido() const { return interrumpido_; }

 protected:
  void keyPressEvent(QKeyEvent* evento) override;
  void reject() override;  // the close box and Escape ask to interrupt; closing is the run's

 private:
  QLabel* linea_;
  QProgressBar* barra_;
  bool interrumpido_ = false;
};

}  // namespace cauzal::gui
