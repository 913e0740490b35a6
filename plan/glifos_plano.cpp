#include "plan/glifos_plano.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace cauzal::gui {

namespace {

// x * a / 255 + y * b / 255 on the four 8-bit channels of two pixels at once (a + b = 255).
inline std::uint32_t Interpolar255(std::uint32_t x, std::uint32_t a, std::uint32_t y, std::uint32_t b) {
  std::uint32_t t = (x & 0xff00ffu) * a + (y & 0xff00ffu) * b;
  t = ((t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
  std::uint32_t u = ((x >> 8) & 0xff00ffu) * a + ((y >> 8) & 0xff00ffu) * b;
  u = (u + ((u >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
  return u | t;
}

}  // namespace

std::shared_ptr<const TablaGlifos> TablaGlifos::Crear(const QFont& fuente, const QPaintDevice* dispositivo) {
  std::shared_ptr<TablaGlifos> t(new TablaGlifos);
  t->origen_ = fuente;
  t->fuente_ = QRawFont::fromFont(dispositivo ? QFont(fuente, dispositivo) : fuente);
  if (!t->fuente_.isValid()) return nullptr;
  // Each glyph is drawn by Qt on a canvas around its bounding box with its pen on a whole
  // pixel plus the phase, and what it covered is kept with its place relative to the pen.
  for (int c = 32; c < 127; ++c) {
    const QChar caracter(c);
    quint32 indice = 0;
    int n = 1;
    if (!t->fuente_.glyphIndexesForChars(&caracter, 1, &indice, &n) || n != 1) continue;
    QPointF avance;
    t->fuente_.advancesForGlyphIndexes(&indice, &avance, 1);
    const auto k = static_cast<std::size_t>(c - 32);
    t->indice_[k] = indice;
    t->avance_[k] = avance.x();
    if (indice == 0) continue;
    const QRectF caja = t->fuente_.boundingRect(indice);
    constexpr int kMargen = 3;  // pixels around the box: anti-aliasing and the phase
    const int ox = kMargen - static_cast<int>(std::floor(caja.left()));
    const int oy = kMargen - static_cast<int>(std::floor(caja.top()));
    const int ancho = static_cast<int>(std::ceil(caja.width())) + 2 * kMargen + 1;
    const int alto = static_cast<int>(std::ceil(caja.height())) + 2 * kMargen + 1;
    QImage lienzo(ancho, alto, QImage::Format_ARGB32_Premultiplied);
    for (int fase = 0; fase < kFases; ++fase) {
      lienzo.fill(Qt::transparent);
      {
        QPainter p(&lienzo);
        p.setPen(Qt::black);
        QGlyphRun corrida;
        corrida.setRawFont(t->fuente_);
        corrida.setGlyphIndexes({indice});
        corrida.setPositions({QPointF(ox + static_cast<double>(fase) / kFases, oy)});
        p.drawGlyphRun(QPointF(0, 0), corrida);
      }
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
      if (x1 < 0) continue;  // nothing to see (a blank glyph)
      Mascara& m = t->mascaras_[k * kFases + static_cast<std::size_t>(fase)];
      m.dx = x0 - ox;
      m.dy = y0 - oy;
      m.ancho = x1 - x0 + 1;
      m.alto = y1 - y0 + 1;
      m.cobertura.resize(static_cast<std::size_t>(m.ancho) * static_cast<std::size_t>(m.alto));
      for (int y = 0; y < m.alto; ++y) {
        const auto* fila = reinterpret_cast<const QRgb*>(lienzo.constScanLine(y0 + y));
        for (int x = 0; x < m.ancho; ++x)
          m.cobertura[static_cast<std::size_t>(y * m.ancho + x)] = static_cast<std::uint8_t>(qAlpha(fila[x0 + x]));
      }
    }
  }
  return t;
}

double TablaGlifos::Ancho(const std::string& texto) const {
  double ancho = 0;
  for (unsigned char c : texto) {
    if (c < 32 || c > 126) return -1;
    const auto k = static_cast<std::size_t>(c - 32);
    if (indice_[k] == 0 && c != ' ') return -1;  // the font lacks it: a fallback font will do
    ancho += avance_[k];
  }
  return ancho;
}

void TablaGlifos::Estampar(QImage& imagen, const QRect& recorte, QRgb color, const std::string& texto,
                           double x, double yBase) const {
  const QRect limite = recorte & imagen.rect();
  if (limite.isEmpty()) return;
  uchar* bits = imagen.bits();
  const qsizetype porFila = imagen.bytesPerLine();
  const int base = static_cast<int>(std::lround(yBase));
  const std::uint32_t pixelColor = color | 0xff000000u;
  for (unsigned char c : texto) {
    const auto k = static_cast<std::size_t>(c - 32);
    const double entero = std::floor(x);
    const int fase = std::clamp(static_cast<int>((x - entero) * kFases), 0, kFases - 1);
    const Mascara& m = mascaras_[k * kFases + static_cast<std::size_t>(fase)];
    x += avance_[k];
    if (m.ancho == 0) continue;
    const int gx = static_cast<int>(entero) + m.dx, gy = base + m.dy;
    const int desdeX = std::max(gx, limite.left()), hastaX = std::min(gx + m.ancho, limite.right() + 1);
    const int desdeY = std::max(gy, limite.top()), hastaY = std::min(gy + m.alto, limite.bottom() + 1);
    for (int y = desdeY; y < hastaY; ++y) {
      auto* fila = reinterpret_cast<std::uint32_t*>(bits + y * porFila);
      const std::uint8_t* cob = m.cobertura.data() + (y - gy) * m.ancho;
      for (int px = desdeX; px < hastaX; ++px) {
        const std::uint32_t a = cob[px - gx];
        if (a == 0) continue;
        fila[px] = a == 255 ? pixelColor : Interpolar255(pixelColor, a, fila[px], 255 - a);
      }
    }
  }
}

}  // namespace cauzal::gui
