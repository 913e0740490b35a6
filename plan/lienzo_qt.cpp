#include "plan/lienzo_qt.h"

#include <QGlyphRun>
#include <QThread>
#include <algorithm>
#include <cmath>

namespace cauzal::gui {

QColor ColorQt(int indicePaleta) {
  std::uint32_t rgb = ColorPaleta(indicePaleta);
  return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

LienzoQt::LienzoQt(QPainter& pintor, const Transformacion& escala)
    : pintor_(pintor), escala_(escala), medidas_(pintor.font(), pintor.device()) {
  MedirFuente();
  // A pixel of a 96-dpi screen: on paper (300-1200 dpi) a one-pixel line would be too thin
  // to see, so widths keep their screen size there.
  if (QPaintDevice* d = pintor.device()) factorGrosor_ = std::max(1.0, d->logicalDpiX() / 96.0);
}

void LienzoQt::MedirFuente() {
  alto_ = medidas_.height();
  ascenso_ = medidas_.ascent();
}

QPointF LienzoQt::Dispositivo(Punto p) const {
  Punto d = escala_.ADispositivo(p);
  return {d.x, d.y};
}

void LienzoQt::UsarPluma() {
  if (plumaVigente_) return;
  QPen pluma(colorLinea_);
  pluma.setWidthF(grosor_ * factorGrosor_);
  pluma.setCosmetic(true);
  if (punteado_) pluma.setStyle(Qt::DotLine);
  else if (discontinuo_) pluma.setStyle(Qt::DashLine);
  pintor_.setPen(pluma);
  pintor_.setBrush(Qt::NoBrush);
  plumaVigente_ = true;
}

void LienzoQt::Linea(Punto a, Punto b) {
  UsarPluma();
  pintor_.drawLine(Dispositivo(a), Dispositivo(b));
}

void LienzoQt::Polilinea(const std::vector<Punto>& puntos) {
  if (puntos.size() < 2) return;
  vertices_.clear();
  if (sellos_ && !punteado_ && !discontinuo_) {
    for (const Punto& p : puntos) vertices_.push_back(Dispositivo(p) + traslado_);
    if (sellos_->Polilinea(pixeles_, colorLinea_.rgb(), vertices_.data(),
                           static_cast<int>(vertices_.size()), grosor_ * factorGrosor_))
      return;
    vertices_.clear();
  }
  UsarPluma();
  for (const Punto& p : puntos) vertices_.push_back(Dispositivo(p));
  pintor_.drawPolyline(vertices_.data(), static_cast<int>(vertices_.size()));
}

void LienzoQt::Circulo(Punto centro, double radio) {
  double r = radio * std::fabs(escala_.PixelesPorUnidadX());
  if (sellos_ && !punteado_ && !discontinuo_ &&
      sellos_->Circulo(pixeles_, colorLinea_.rgb(), Dispositivo(centro) + traslado_, r,
                       grosor_ * factorGrosor_))
    return;
  UsarPluma();
  pintor_.drawEllipse(Dispositivo(centro), r, r);
}

void LienzoQt::Arco(Punto centro, double radio, double desde, double hasta) {
  UsarPluma();
  double r = radio * std::fabs(escala_.PixelesPorUnidadX());
  QPointF c = Dispositivo(centro);
  // Qt measures counter-clockwise on the screen; with Y growing downward in the surface's
  // scale (or X growing leftward), the plan's counter-clockwise is the screen's clockwise.
  double barrido = NormalizarAngulo(hasta - desde);
  bool invertido = (escala_.PixelesPorUnidadX() < 0) != (escala_.PixelesPorUnidadY() > 0);
  double inicio = desde;
  if (invertido) {
    inicio = -hasta;
  }
  constexpr double kGrados16 = 180.0 / 3.14159265358979323846 * 16;
  pintor_.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r),
                  static_cast<int>(std::lround(inicio * kGrados16)),
                  static_cast<int>(std::lround(barrido * kGrados16)));
}

void LienzoQt::Texto(const std::string& texto, Punto p, int ancla) {
  QPointF d = Dispositivo(p);
  const double alto = alto_;
  if (!recorte_.isNull()) {
    // No glyph is wider than two line heights: a cheap bound before measuring.
    double alcance = alto * (2.0 * static_cast<double>(texto.size()) + 1);
    if (!recorte_.adjusted(-alcance, -alcance, alcance, alcance).contains(d)) return;
  }
  const double directo = glifos_ ? glifos_->Ancho(texto) : -1;
  QString t;
  if (directo < 0) t = QString::fromStdString(texto);
  double ancho = directo >= 0 ? directo : medidas_.horizontalAdvance(t);
  double x = d.x(), y = d.y();  // top-left corner of the box
  switch (ancla) {
    case kAnclaDerecha: x -= ancho; y -= alto / 2; break;
    case kAnclaIzquierda: y -= alto / 2; break;
    case kAnclaCentro: x -= ancho / 2; y -= alto / 2; break;
    case kAnclaArribaIzquierda: break;
    case kAnclaArribaDerecha: x -= ancho; break;
    case kAnclaArriba: x -= ancho / 2; break;
    case kAnclaAbajoIzquierda: y -= alto; break;
    case kAnclaAbajoDerecha: x -= ancho; y -= alto; break;
    case kAnclaAbajo: x -= ancho / 2; y -= alto; break;
    default: break;
  }
  if (!recorte_.isNull() && !recorte_.intersects(QRectF(x, y, ancho, alto))) return;
  if (directo >= 0) {
    TextoDirecto(texto, x, y + ascenso_);
    return;
  }
  pintor_.setPen(colorTexto_);
  plumaVigente_ = false;
  pintor_.drawText(QPointF(x, y + ascenso_), t);
}

void LienzoQt::GlifosDirectos(bool activo) {
  UsarGlifos(activo ? TablaGlifos::Crear(pintor_.font(), pintor_.device()) : nullptr);
}

void LienzoQt::UsarGlifos(std::shared_ptr<const TablaGlifos> tabla) {
  glifos_ = std::move(tabla);
  imagen_ = nullptr;
  pixeles_ = {};
  sellos_.reset();
  if (!glifos_) return;
  QPaintDevice* d = pintor_.device();
  if (d && d->devType() == QInternal::Image) {
    auto* imagen = static_cast<QImage*>(d);
    const QImage::Format f = imagen->format();
    const QTransform& t = pintor_.deviceTransform();
    if ((f == QImage::Format_RGB32 || f == QImage::Format_ARGB32_Premultiplied) &&
        t.type() <= QTransform::TxTranslate) {
      imagen_ = imagen;
      pixeles_.bits = imagen->bits();
      pixeles_.porFila = imagen->bytesPerLine();
      traslado_ = QPointF(t.dx(), t.dy());
      sellos_ = std::make_unique<SellosPlano>();
      FijarRecorte(recorte_);
      return;
    }
  }
  // Not stamped: drawn as glyph runs of the table's raw font, which only the thread that
  // made it may use (a picture drawn away from the window on a high-density screen).
  if (glifos_->Hilo() != QThread::currentThread()) glifos_ = TablaGlifos::Crear(glifos_->Origen(), d);
}

void LienzoQt::FijarRecorte(const QRectF& recorte) {
  recorte_ = recorte;
  if (!imagen_) return;
  // The pixels whose centres lie in the rectangle, as the painter clips.
  const QRectF r = recorte_.isNull() ? QRectF(imagen_->rect()) : recorte_.translated(traslado_);
  pixeles_.limite =
      QRect(QPoint(static_cast<int>(std::lround(r.left())), static_cast<int>(std::lround(r.top()))),
            QPoint(static_cast<int>(std::lround(r.right())) - 1, static_cast<int>(std::lround(r.bottom())) - 1)) &
      imagen_->rect();
}

void LienzoQt::TextoDirecto(const std::string& texto, double x, double yBase) {
  if (imagen_) {
    glifos_->Estampar(pixeles_, colorTexto_.rgb(), texto, x + traslado_.x(), yBase + traslado_.y());
    return;
  }
  pintor_.setPen(colorTexto_);
  plumaVigente_ = false;
  indices_.resize(0);
  posiciones_.resize(0);
  for (unsigned char c : texto) {
    indices_.append(glifos_->Indice(c));
    posiciones_.append(QPointF(x, yBase));
    x += glifos_->Avance(c);
  }
  QGlyphRun corrida;
  corrida.setRawFont(glifos_->Fuente());
  corrida.setGlyphIndexes(indices_);
  corrida.setPositions(posiciones_);
  pintor_.drawGlyphRun(QPointF(0, 0), corrida);
}

void LienzoQt::ColorLinea(int indice) {
  QColor c = ColorQt(indice);
  if (c == colorLinea_) return;
  colorLinea_ = c;
  plumaVigente_ = false;
}

void LienzoQt::ColorTexto(int indice) { colorTexto_ = ColorQt(indice); }

void LienzoQt::Grosor(int pixeles) {
  if (pixeles == grosor_) return;
  grosor_ = pixeles;
  plumaVigente_ = false;
}

void LienzoQt::Fuente(double puntos, bool negrita, bool subrayada) {
  QFont f = pintor_.font();
  f.setPointSizeF(puntos);
  f.setBold(negrita);
  f.setUnderline(subrayada);
  pintor_.setFont(f);
  medidas_ = QFontMetricsF(f, pintor_.device());
  MedirFuente();
}

Punto LienzoQt::MedirTexto(const std::string& texto) {
  const double px = std::fabs(escala_.PixelesPorUnidadX()), py = std::fabs(escala_.PixelesPorUnidadY());
  if (px == 0 || py == 0) return {};
  return {medidas_.horizontalAdvance(QString::fromStdString(texto)) / px, alto_ / py};
}

void LienzoQt::CirculoRelleno(Punto centro, double radio, int relleno) {
  UsarPluma();
  double r = radio * std::fabs(escala_.PixelesPorUnidadX());
  pintor_.setBrush(ColorQt(relleno));
  pintor_.drawEllipse(Dispositivo(centro), r, r);
  pintor_.setBrush(Qt::NoBrush);
}

void LienzoQt::Punteado(bool activo) {
  punteado_ = activo;
  plumaVigente_ = false;
}

void LienzoQt::Discontinuo(bool activo) {
  discontinuo_ = activo;
  plumaVigente_ = false;
}

}  // namespace cauzal::gui
