#include "plan/franjas_plano.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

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
  // What lies beyond a band by less than a label's reach (plan units) may still show in it.
  const double unidad = std::fabs(escala.PixelesPorUnidadX());
  const double alcance =
      7.0 * double{o.radio} +
      (unidad > 0 ? QFontMetricsF(fuente, &imagen).horizontalAdvance("D = 1000mm - L = 10000.00") / unidad : 0);
  uchar* bits = franjas > 1 ? imagen.bits() : nullptr;  // detached once, before the threads share it
  auto dibujar = [&](int i) {
    const int desde = i * altoFranja, hasta = std::min(imagen.height(), desde + altoFranja);
    const QRectF recorte = franjas == 1 ? area : area & QRectF(0, desde, imagen.width(), hasta - desde);
    if (recorte.isEmpty()) return;
    // A band is an image over its rows of the picture's pixels.
    QImage franja = franjas == 1 ? QImage()
                                 : QImage(bits + static_cast<qsizetype>(desde) * imagen.bytesPerLine(),
                                          imagen.width(), hasta - desde, imagen.bytesPerLine(), imagen.format());
    QPainter pintor(franjas == 1 ? &imagen : &franja);
    if (franjas > 1) pintor.translate(0, -desde);
    pintor.setClipRect(recorte);
    pintor.setFont(fuente);
    pintor.setRenderHint(QPainter::Antialiasing, true);
    LienzoQt lienzo(pintor, escala);
    lienzo.FijarRecorte(recorte);
    lienzo.UsarGlifos(glifos);
    OpcionesDibujo enFranja = o;
    const Punto a = escala.APlano({recorte.left(), recorte.top()});
    const Punto b = escala.APlano({recorte.right(), recorte.bottom()});
    enFranja.vista = Rectangulo{std::min(a.x, b.x) - alcance, std::min(a.y, b.y) - alcance,
                                std::max(a.x, b.x) + alcance, std::max(a.y, b.y) + alcance};
    DibujarRed(lienzo, p, enFranja);
  };
  std::vector<std::thread> hilos;
  for (int i = 1; i < franjas; ++i) hilos.emplace_back(dibujar, i);
  dibujar(0);
  for (std::thread& h : hilos) h.join();
}

}  // namespace cauzal::gui
