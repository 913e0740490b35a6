// The plan drawing area of the main window (picPlano): the layout at 100 % and the zoom
// window, panning, the cursor in plan units, and the drawing. The network is drawn once
// into a cached picture; the selection, the zoom outline and the drag are painted over it,
// so moving the mouse never redraws the network.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "drawing/dibujo_plano.h"
#include "drawing/geometria_plano.h"
#include "plan/franjas_plano.h"
#include "plan/glifos_plano.h"
#include "model/sesion.h"
#include "plantools/controlador.h"

namespace cauzal::gui {

class AreaPlano : public QWidget {
  Q_OBJECT

 public:
  AreaPlano(Sesion& sesion, QWidget* padre = nullptr);
  ~AreaPlano() override;

  // DimensionarPlano: the layout for the current size (the whole plan, or the zoom kept).
  void DimensionarPlano();
  // After a project was opened, created or generated: back to 100 % and laid out again.
  void NuevoPlano();
  // The zoom window given by two corners (plan units); false when it has no width or height.
  bool AplicarZoom(Punto esquina1, Punto esquina2);
  // Zoom by `factor` (above 1 closer) keeping the plan point under the pixel `fijo`
  // where it is; at or below 100 % the whole plan shows.
  void ZoomAlrededor(QPointF fijo, double factor);
  // AplicarZoom(false): the whole plan at 100 %, no outline pending.
  void Zoom100();
  // Full redraw: the network is drawn again when anything it shows has changed.
  void DibujarPlano();
  // The overlay only: the selected element highlighted.
  void DibujarSeleccion() { update(); }
  // Esc: a pending zoom outline is dropped, and a zoomed view returns to 100 %.
  void Escape();
  void FijarHerramienta(int herramienta);
  void LimpiarCapa() { update(); }
  // The editing tools (1-3) this area feeds with its mouse events.
  ControladorHerramientas& Herramientas() { return herramientas_; }
  // Enter / "&Propiedades" and Delete / "&Eliminar" on the selected element.
  void Propiedades();
  void EliminarElegido();

  const VistaPlano& Vista() const { return vista_; }
  double CursorX() const { return cursor_.x; }
  double CursorY() const { return cursor_.y; }
  bool ContornoPendiente() const { return contorno_.has_value(); }
  // The plan point under a widget pixel, snapped to the grid when snapping is on.
  Punto PuntoPlano(QPointF pixel) const;
  // The options and colours the screen draws with.
  OpcionesDibujo Opciones() const;
  // Segment rows to stand out (index = row; empty: none), until the next call.
  void MarcarTramos(std::vector<char> marcados);
  bool HayMarcas() const { return !marcados_.empty(); }
  QFont FuentePlano() const;
  // The persistent picture (network and background), without overlay.
  QImage Imagen();
  // How many times the network itself was drawn (the cache avoids the rest).
  int VecesDibujada() const { return vecesDibujada_; }

 signals:
  // The cursor, the zoom or the layout changed: the window refreshes its status text.
  void EstadoCambiado();

 protected:
  void paintEvent(QPaintEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;
  void mousePressEvent(QMouseEvent* evento) override;
  void mouseMoveEvent(QMouseEvent* evento) override;
  void mouseReleaseEvent(QMouseEvent* evento) override;
  void mouseDoubleClickEvent(QMouseEvent* evento) override;
  // The wheel zooms in and out about the point under the pointer, which stays put.
  void wheelEvent(QWheelEvent* evento) override;

 private:
  std::uint64_t Firma() const;
  void Renderizar();
  // What the picture is drawn from, as things stand.
  PedidoPlano Pedido();
  void Adoptar(const QImage& imagen, std::uint64_t firma);
  // A resized plan is drawn anew away from the window, which shows the last picture
  // stretched meanwhile; one drawing at a time, the last size asked for next.
  void DibujarEnSegundoPlano();
  void Recibir(const QImage& imagen, std::uint64_t firma);
  QCursor CursorMano() const;

  bool ExtentesCambiados() const;
  // What a tool event leaves to do: the pointer, the overlay or the whole network.
  void Aplicar(Efecto efecto);

  Sesion& sesion_;
  VistaPlano vista_;
  float extentes_[4] = {};  // the plan extents the layout was made for
  Punto cursor_;
  int herramienta_ = 1;
  std::optional<Punto> contorno_;        // first corner of a zoom window being drawn
  std::optional<Punto> inicioArrastre_;  // pan start (plan point) while the button is down
  Punto arrastreActual_;
  QPixmap cache_;
  std::uint64_t firmaCache_ = 0;
  std::vector<char> marcados_;
  // The whole plan at 100 %, kept while zoomed: returning to it costs nothing.
  QPixmap cacheEntero_;
  std::uint64_t firmaEntero_ = 0;
  bool cacheValida_ = false;
  QRectF areaCache_;  // the drawing area (pixels) the cached picture was made for
  // A resize leaves the cached picture standing in, stretched, until the size rests and
  // the picture at the new size is drawn in the background.
  bool estirar_ = false;
  QTimer reposoTamano_;
  std::thread hilo_;  // joinable while a picture is drawn in the background
  // The glyph table the drawing under way was given, held here so that it dies in this
  // thread (Qt binds its raw font to the thread that made it).
  std::shared_ptr<const TablaGlifos> glifosEnCurso_;
  bool otraVez_ = false;
  int vecesDibujada_ = 0;
  ControladorHerramientas herramientas_{sesion_};
  bool trasDobleClic_ = false;  // the release of a double click is not a click
  std::shared_ptr<const TablaGlifos> glifos_;  // the plan font's glyphs, kept while it stays
  QString rutaFondo_;
  QImage imagenFondo_;
};

}  // namespace cauzal::gui
