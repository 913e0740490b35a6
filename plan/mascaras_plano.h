// Coverage masks rasterised once by Qt and blended many times into a picture's pixels: the
// plan's glyphs and its repeated small shapes (chamber circles, level leaders), which a
// large network draws hundreds of thousands of times at one size.
#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>
#include <cstdint>
#include <vector>

namespace cauzal::gui {

struct Mascara {
  int dx = 0, dy = 0;  // top-left pixel relative to the whole pixel it is placed at
  int ancho = 0, alto = 0;
  // Row by row, each row padded with zeros to a multiple of four pixels: four pixels are
  // blended at once, and a zero leaves a pixel as it was.
  int paso = 0;
  std::vector<std::uint8_t> cobertura;  // alto x paso, 0-255
  bool Vacia() const { return ancho == 0; }
};

// What an ARGB32 premultiplied canvas (transparent but for what was drawn on it) covered,
// placed relative to the canvas pixel `origen`.
Mascara MascaraDe(const QImage& lienzo, QPoint origen);

// The pixels of a picture (RGB32 or ARGB32 premultiplied, opaque) that masks are blended
// into, and the rectangle (within the picture) they may touch.
struct PixelesDestino {
  uchar* bits = nullptr;
  qsizetype porFila = 0;  // bytes per row
  QRect limite;
};

// Blends `m` placed at pixel `p` in the opaque colour `color` into `destino`.
void Mezclar(const PixelesDestino& destino, const Mascara& m, QPoint p, QRgb color);

}  // namespace cauzal::gui
