#include "plan/franjas_plano.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include "model/archivos.h"
#include "plan/lienzo_qt.h"

namespace cauzal::gui {

int FranjasPara(int tramos) {
  if (tramos <= 2000) return 1;  // a small network draws in milliseconds: no threads
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
}

void DibujarRedEnFranjas(QImage& imagen, const Proyecto& p, const OpcionesDibujo& o, const Transformacion& escala,
                         const QRectF& area, const QFont& fuente, std::shared_ptr<const TablaGlifos> glifos,
                         int franjas) {
  if (imagen.devicePixelRatio() != 1.0) franjas = 1;  // bands need whole device pixels
  franjas = std::clamp(franjas, 1, std::max(1, imagen.height()));
  const int altoFranja = (imagen.height() + franjas - 1) / franjas;
  // What lies beyond a band by less than a label's reach (plan units) may still show in it:
  // sideways a whole label, up and down a couple of text lines (labels lie along a line).
  const double unidadX = std::fabs(escala.PixelesPorUnidadX()), unidadY = std::fabs(escala.PixelesPorUnidadY());
  const QFontMetricsF medidas(fuente, &imagen);
  const double alcanceX =
      7.0 * double{o.radio} + (unidadX > 0 ? medidas.horizontalAdvance("D = 1000mm - L = 10000.00") / unidadX : 0);
  const double alcanceY = 7.0 * double{o.radio} + (unidadY > 0 ? 2 * medidas.height() / unidadY : 0);
  uchar* bits = franjas > 1 ? imagen.bits() : nullptr;  // detached once, before the threads share it
  auto dibujar = [&](int i) {
    const int desde = i * altoFranja, hasta = std::min(imagen.height(), desde + altoFranja);
    const QRectF recorte = franjas == 1 ? area : area & QRectF(0, desde, imagen.width(), hasta - desde);
    if (recorte.isEmpty()) return;
    // Each band paints through its own image over all the picture's pixels, clipped to its
    // rows: Qt cuts long lines at the device's edges before stepping along them, so a device
    // of the picture's size steps every line as a single pass does.
    QImage franja;
    if (franjas > 1) {
      franja = QImage(bits, imagen.width(), imagen.height(), imagen.bytesPerLine(), imagen.format());
      franja.setDotsPerMeterX(imagen.dotsPerMeterX());
      franja.setDotsPerMeterY(imagen.dotsPerMeterY());
    }
    QPainter pintor(franjas == 1 ? &imagen : &franja);
    pintor.setClipRect(recorte);
    pintor.setFont(fuente);
    pintor.setRenderHint(QPainter::Antialiasing, true);
    LienzoQt lienzo(pintor, escala);
    lienzo.FijarRecorte(recorte);
    lienzo.UsarGlifos(glifos);
    OpcionesDibujo enFranja = o;
    const Punto a = escala.APlano({recorte.left(), recorte.top()});
    const Punto b = escala.APlano({recorte.right(), recorte.bottom()});
    enFranja.vista = Rectangulo{std::min(a.x, b.x) - alcanceX, std::min(a.y, b.y) - alcanceY,
                                std::max(a.x, b.x) + alcanceX, std::max(a.y, b.y) + alcanceY};
    DibujarRed(lienzo, p, enFranja);
  };
  std::vector<std::thread> hilos;
  for (int i = 1; i < franjas; ++i) hilos.emplace_back(dibujar, i);
  dibujar(0);
  for (std::thread& h : hilos) h.join();
}

QImage ImagenPantalla(QSize tamano, int puntosPorPulgada) {
  QImage imagen(tamano, QImage::Format_RGB32);
  const int puntosPorMetro = static_cast<int>(std::lround(puntosPorPulgada / 0.0254));
  imagen.setDotsPerMeterX(puntosPorMetro);
  imagen.setDotsPerMeterY(puntosPorMetro);
  return imagen;
}

std::string RutaImagenFondo(const Proyecto& p) {
  if (p.VerFondo == 0 || p.ArchivoFondo.empty()) return {};
  return CarpetaDe(p.ArchivoFondo).empty() ? CarpetaDe(p.ArchivoProyecto) + p.ArchivoFondo : p.ArchivoFondo;
}

QRectF DestinoImagenFondo(const Proyecto& p, const Transformacion& t) {
  const DatosGenerales& g = p.Generales;
  const Punto a = t.ADispositivo({g.FondoXi, g.FondoYi}), b = t.ADispositivo({g.FondoXf, g.FondoYf});
  return QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)).normalized();
}

QImage PintarPlano(const PedidoPlano& pedido) {
  QImage imagen = ImagenPantalla((QSizeF(pedido.tamano) * pedido.escalaPixeles).toSize(), pedido.puntosPorPulgada);
  imagen.setDevicePixelRatio(pedido.escalaPixeles);
  {
    QPainter pintor(&imagen);
    pintor.fillRect(QRect(QPoint(0, 0), pedido.tamano), pedido.ventana);
    if (pedido.sombra) pintor.fillRect(*pedido.sombra, QColor(128, 128, 128));
    pintor.fillRect(pedido.area, ColorQt(pedido.opciones.colores.fondo));
    pintor.setClipRect(pedido.area);
    if (!pedido.imagenFondo.isNull() && !pedido.destinoFondo.isEmpty())
      pintor.drawImage(pedido.destinoFondo, pedido.imagenFondo);
  }
  DibujarRedEnFranjas(imagen, *pedido.proyecto, pedido.opciones, pedido.escala, pedido.area, pedido.fuente,
                      pedido.glifos, pedido.franjas);
  return imagen;
}

}  // namespace cauzal::gui
