#include "plan/sellos_plano.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace cauzal::gui {

namespace {

std::int32_t Sesentaicuatroavos(double pixeles) { return static_cast<std::int32_t>(std::lround(pixeles * 64)); }

}  // namespace

SellosPlano::Forma* SellosPlano::Buscar(std::vector<std::int32_t>& clave) {
  for (Forma& f : formas_)
    if (f.clave == clave) return &f;
  if (static_cast<int>(formas_.size()) >= kFormasMaximas) return nullptr;
  formas_.emplace_back();
  formas_.back().clave = clave;
  return &formas_.back();
}

bool SellosPlano::Circulo(const PixelesDestino& destino, QRgb color, QPointF centro, double radio, double grosor) {
  if (2 * radio > kLadoMaximo) return false;
  clave_.assign({0, Sesentaicuatroavos(radio), Sesentaicuatroavos(grosor)});
  Forma* f = Buscar(clave_);
  if (!f) return false;
  if (!f->lista) {
    f->lista = true;
    f->circulo = true;
    f->radio = radio;
    f->grosor = grosor;
  }
  Estampar(destino, color, *f, centro);
  return true;
}

bool SellosPlano::Polilinea(const PixelesDestino& destino, QRgb color, const QPointF* puntos, int n, double grosor) {
  if (n < 2) return false;
  clave_.assign({1, Sesentaicuatroavos(grosor)});
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  for (int i = 1; i < n; ++i) {
    const QPointF d = puntos[i] - puntos[0];
    x0 = std::min(x0, d.x());
    x1 = std::max(x1, d.x());
    y0 = std::min(y0, d.y());
    y1 = std::max(y1, d.y());
    clave_.push_back(Sesentaicuatroavos(d.x()));
    clave_.push_back(Sesentaicuatroavos(d.y()));
  }
  if (x1 - x0 > kLadoMaximo || y1 - y0 > kLadoMaximo) return false;
  Forma* f = Buscar(clave_);
  if (!f) return false;
  if (!f->lista) {
    f->lista = true;
    f->grosor = grosor;
    for (int i = 0; i < n; ++i) f->relativos.push_back(puntos[i] - puntos[0]);
  }
  Estampar(destino, color, *f, puntos[0]);
  return true;
}

void SellosPlano::Estampar(const PixelesDestino& destino, QRgb color, Forma& f, QPointF ancla) {
  // The anchor to the nearest quarter pixel: a whole pixel and a phase.
  const long cx = std::lround(ancla.x() * 4), cy = std::lround(ancla.y() * 4);
  const long ex = cx >= 0 ? cx / 4 : -((-cx + 3) / 4), ey = cy >= 0 ? cy / 4 : -((-cy + 3) / 4);
  const int fx = static_cast<int>(cx - 4 * ex), fy = static_cast<int>(cy - 4 * ey);
  std::optional<Mascara>& m = f.fases[static_cast<std::size_t>(fx * 4 + fy)];
  if (!m) {
    // Rasterised by Qt as the painter would draw it, on a canvas around the shape.
    double izq = 0, der = 0, arr = 0, aba = 0;
    if (f.circulo) {
      izq = arr = -f.radio;
      der = aba = f.radio;
    }
    for (const QPointF& p : f.relativos) {
      izq = std::min(izq, p.x());
      der = std::max(der, p.x());
      arr = std::min(arr, p.y());
      aba = std::max(aba, p.y());
    }
    const int margen = static_cast<int>(std::ceil(f.grosor)) + 3;
    const int ox = margen - static_cast<int>(std::floor(izq)), oy = margen - static_cast<int>(std::floor(arr));
    QImage lienzo(ox + static_cast<int>(std::ceil(der)) + margen + 1, oy + static_cast<int>(std::ceil(aba)) + margen + 1,
                  QImage::Format_ARGB32_Premultiplied);
    lienzo.fill(Qt::transparent);
    {
      QPainter p(&lienzo);
      p.setRenderHint(QPainter::Antialiasing, true);
      QPen pluma(Qt::black);
      pluma.setWidthF(f.grosor);
      pluma.setCosmetic(true);
      p.setPen(pluma);
      p.setBrush(Qt::NoBrush);
      const QPointF origen(ox + fx / 4.0, oy + fy / 4.0);
      if (f.circulo) {
        p.drawEllipse(origen, f.radio, f.radio);
      } else {
        std::vector<QPointF> v;
        for (const QPointF& r : f.relativos) v.push_back(origen + r);
        p.drawPolyline(v.data(), static_cast<int>(v.size()));
      }
    }
    m = MascaraDe(lienzo, QPoint(ox, oy));
  }
  if (!m->Vacia()) Mezclar(destino, *m, QPoint(static_cast<int>(ex), static_cast<int>(ey)), color);
}

}  // namespace cauzal::gui
