#include "plan/mascaras_plano.h"

#include <algorithm>

namespace cauzal::gui {

Mascara MascaraDe(const QImage& lienzo, QPoint origen) {
  const int ancho = lienzo.width(), alto = lienzo.height();
  int x0 = ancho, y0 = alto, x1 = -1, y1 = -1;
  for (int y = 0; y < alto; ++y) {
    const auto* fila = reinterpret_cast<const QRgb*>(lienzo.constScanLine(y));
    for (int x = 0; x < ancho; ++x) {
      if (qAlpha(fila[x]) == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  Mascara m;
  if (x1 < 0) return m;  // nothing drawn
  m.dx = x0 - origen.x();
  m.dy = y0 - origen.y();
  m.ancho = x1 - x0 + 1;
  m.alto = y1 - y0 + 1;
  for (int y = 0; y < m.alto; ++y) {
    const auto* fila = reinterpret_cast<const QRgb*>(lienzo.constScanLine(y0 + y));
    for (int x = 0; x < m.ancho; ++x)
      if (const int a = qAlpha(fila[x0 + x]); a > 0)
        m.pixeles.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), static_cast<std::uint8_t>(a)});
  }
  return m;
}

void Mezclar(QImage& imagen, uchar* bits, const QRect& limite, const Mascara& m, QPoint p, QRgb color) {
  const int gx = p.x() + m.dx, gy = p.y() + m.dy;
  const QRect caja(gx, gy, m.ancho, m.alto);
  if (!limite.intersects(caja)) return;
  const qsizetype porFila = imagen.bytesPerLine();
  // colour x a + pixel x (1 - a) on two channels at once, in 256ths: a coverage of 255
  // counts as 256, so a covered pixel takes the colour exactly.
  const std::uint32_t pixelColor = color | 0xff000000u;
  const std::uint32_t colorRB = pixelColor & 0xff00ffu, colorAG = (pixelColor >> 8) & 0xff00ffu;
  uchar* origen = bits + gy * porFila + gx * 4;
  auto mezclar = [&](const Mascara::Pixel& q) {
    auto* destino = reinterpret_cast<std::uint32_t*>(origen + q.y * porFila + q.x * 4);
    const std::uint32_t a = q.cobertura + (q.cobertura >> 7u), b = 256 - a, d = *destino;
    const std::uint32_t rb = ((colorRB * a + (d & 0xff00ffu) * b) >> 8) & 0xff00ffu;
    const std::uint32_t ag = (colorAG * a + ((d >> 8) & 0xff00ffu) * b) & 0xff00ff00u;
    *destino = ag | rb;
  };
  if (limite.contains(caja)) {
    for (const Mascara::Pixel& q : m.pixeles) mezclar(q);
    return;
  }
  // Partly outside: each pixel is checked against the rectangle.
  const int x0 = limite.left() - gx, x1 = limite.right() - gx, y0 = limite.top() - gy, y1 = limite.bottom() - gy;
  for (const Mascara::Pixel& q : m.pixeles)
    if (q.x >= x0 && q.x <= x1 && q.y >= y0 && q.y <= y1) mezclar(q);
}

}  // namespace cauzal::gui
