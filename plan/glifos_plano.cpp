#include "plan/glifos_plano.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QThread>
#include <algorithm>
#include <cmath>

namespace cauzal::gui {

std::shared_ptr<const TablaGlifos> TablaGlifos::Crear(const QFont& fuente, const QPaintDevice* dispositivo) {
  std::shared_ptr<TablaGlifos> t(new TablaGlifos);
  t->origen_ = fuente;
  t->hilo_ = QThread::currentThread();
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
      t->mascaras_[k * kFases + static_cast<std::size_t>(fase)] = MascaraDe(lienzo, QPoint(ox, oy));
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

void TablaGlifos::Estampar(const PixelesDestino& destino, QRgb color, const std::string& texto, double x,
                           double yBase) const {
  const int base = static_cast<int>(std::lround(yBase));
  for (unsigned char c : texto) {
    const auto k = static_cast<std::size_t>(c - 32);
    const double entero = std::floor(x);
    const int fase = std::clamp(static_cast<int>((x - entero) * kFases), 0, kFases - 1);
    const Mascara& m = mascaras_[k * kFases + static_cast<std::size_t>(fase)];
    x += avance_[k];
    if (!m.Vacia()) Mezclar(destino, m, QPoint(static_cast<int>(entero), base), color);
  }
}

}  // namespace cauzal::gui
