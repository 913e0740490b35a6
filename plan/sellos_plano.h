// Small shapes a large plan draws over and over at one size (the chambers' circles, the
// level leaders of each direction) stamped from masks that Qt rasterised once per shape
// and quarter-pixel position, rather than stroked one by one: stroking an anti-aliased
// outline costs thousands of instructions per line, blending a mask a few per pixel.
#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "plan/mascaras_plano.h"

namespace cauzal::gui {

class SellosPlano {
 public:
  // A shape of this picture stamped into `destino` with a solid anti-aliased pen `grosor`
  // pixels wide; false when it is not kept as a stamp (too large, or too many shapes
  // already), and the caller draws it.
  bool Circulo(const PixelesDestino& destino, QRgb color, QPointF centro, double radio, double grosor);
  bool Polilinea(const PixelesDestino& destino, QRgb color, const QPointF* puntos, int n, double grosor);

  static constexpr int kFormasMaximas = 32;
  static constexpr double kLadoMaximo = 96;  // pixels

 private:
  struct Forma {
    std::vector<std::int32_t> clave;  // what tells shapes apart, in 1/64 pixel
    bool lista = false;  // what draws it was set from its first instance
    bool circulo = false;
    double radio = 0, grosor = 1;
    std::vector<QPointF> relativos;  // the polyline's points relative to its first
    std::array<std::optional<Mascara>, 16> fases;  // 4 x 4 quarter-pixel positions
  };
  Forma* Buscar(std::vector<std::int32_t>& clave);
  void Estampar(const PixelesDestino& destino, QRgb color, Forma& f, QPointF ancla);

  std::vector<Forma> formas_;
  std::vector<std::int32_t> clave_;  // reused from one shape to the next
};

}  // namespace cauzal::gui
