// The plan's picture on the screen: the network drawn in horizontal bands at once, one
// thread each (every pixel lies in one band, where the elements are drawn in their usual
// order, so the picture is the one a single pass draws, in a fraction of the time on a
// large network), over the area's background, its shadow and the background image.
#pragma once

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QColor>
#include <QSize>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "drawing/dibujo_plano.h"
#include "plan/glifos_plano.h"

namespace cauzal::gui {

// How many bands suit a network of `tramos` segments on this machine: one per core (at
// most four) for a large network, one otherwise.
int FranjasPara(int tramos);

// Draws the network clipped to `area` (logical pixels) with `fuente`, its labels stamped
// from `glifos` (made for that font; none: drawn by Qt). A picture with a device pixel
// ratio other than 1 is drawn in one band.
void DibujarRedEnFranjas(QImage& imagen, const Proyecto& p, const OpcionesDibujo& o, const Transformacion& escala,
                         const QRectF& area, const QFont& fuente, std::shared_ptr<const TablaGlifos> glifos,
                         int franjas);

// Everything a picture of the plan is drawn from, so that it can be drawn away from the
// window (a copy of the project keeps it whole while the window goes on).
struct PedidoPlano {
  const Proyecto* proyecto = nullptr;
  std::shared_ptr<const Proyecto> copia;  // when the picture is drawn in the background
  QSize tamano;                           // logical pixels
  qreal escalaPixeles = 1;                // device pixels per logical pixel
  int puntosPorPulgada = 96;              // the screen's logical resolution: texts' size
  QColor ventana;                         // around the drawing area
  std::optional<QRectF> sombra;           // the area's shadow at 100 %
  QRectF area;
  Transformacion escala;
  OpcionesDibujo opciones;
  QImage imagenFondo;                     // the project's background picture, if shown
  QRectF destinoFondo;
  QFont fuente;
  std::shared_ptr<const TablaGlifos> glifos;
  int franjas = 1;
};

QImage PintarPlano(const PedidoPlano& pedido);

// The project's background picture as the plan shows it: its file (beside the project
// when named without a folder), empty when hidden or none; and where it lies on a surface
// of scale `t` (its own corners in plan units). A file gone since the project was opened
// is left out by its callers, silently.
std::string RutaImagenFondo(const Proyecto& p);
QRectF DestinoImagenFondo(const Proyecto& p, const Transformacion& t);

// An image of `tamano` device pixels with the screen's logical resolution, on which texts
// come out as on the window.
QImage ImagenPantalla(QSize tamano, int puntosPorPulgada);

}  // namespace cauzal::gui
