// The tool palette (ToolBox): the picture of the four plan tools with the current one
// pressed, taken from the chosen picture set. It floats over the main window as a small
// tool window; a press on a cell chooses that tool, a press on the close box at the right of
// its title strip hides it, and a press anywhere else drags it.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <optional>

#include "model/sesion.h"

namespace cauzal::gui {

class PaletaHerramientas : public QWidget {
  Q_OBJECT

 public:
  // Follows `ventana`: shown with it (when the palette is wanted) and hidden with it.
  PaletaHerramientas(Sesion& sesion, QWidget* ventana);

  // The picture of tool n (1-4) pressed, from the current picture set.
  void FijarHerramienta(int herramienta);
  // The picture set was changed: the picture is loaded again.
  void Cargar();
  // "&Herramientas" of the view menu.
  void Mostrar(bool visible);
  int Herramienta() const { return herramienta_; }
  // Height of one tool cell: (picture height - 18) / 4, to the nearest whole number.
  int AltoCelda() const;
  // The tool under a point of the picture (1-4), or 0 between or outside the cells.
  int HerramientaEn(QPoint p) const;
  // The tool name under a point (the tool-tip), empty between cells.
  QString NombreEn(QPoint p) const;
  const QImage& Imagen() const { return imagen_; }

 signals:
  void HerramientaElegida(int herramienta);
  // Hidden by its close box.
  void Cerrada();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void Ubicar();

  Sesion& sesion_;
  QWidget* ventana_;
  QImage imagen_;
  int herramienta_ = 1;
  bool deseada_ = true;
  bool ubicada_ = false;
  std::optional<QPoint> agarre_;  // where the picture was taken to drag it
};

}  // namespace cauzal::gui
