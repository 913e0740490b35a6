// The plan's picture drawn fast: labels stamped from the glyph table look as Qt draws them
// and stay inside the clipping rectangle, and a picture drawn in bands is the one a single
// pass draws.
#include <QtTest>
#include <thread>

#include "bench/generador_red.h"
#include "model/inicio.h"
#include "model/referencias.h"
#include "plan/franjas_plano.h"
#include "plan/glifos_plano.h"
#include "plan/lienzo_qt.h"

using namespace cauzal;
using namespace cauzal::gui;

namespace {

struct Diferencia {
  int pixeles = 0;  // pixels that differ by more than a rounding shade
  int fuertes = 0;  // pixels that differ by more than a quarter of a channel's range
  int maxima = 0;   // the largest difference of a channel
};

Diferencia Comparar(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  Diferencia d;
  for (int f = 0; f < x.height(); ++f)
    for (int c = 0; c < x.width(); ++c) {
      const QRgb p = x.pixel(c, f), q = y.pixel(c, f);
      const int m = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
      d.pixeles += m > 2;
      d.fuertes += m > 64;
      d.maxima = std::max(d.maxima, m);
    }
  return d;
}

int Tinta(const QImage& imagen, const QRect& zona) {
  int n = 0;
  for (int f = zona.top(); f <= zona.bottom(); ++f)
    for (int c = zona.left(); c <= zona.right(); ++c) n += imagen.pixel(c, f) != qRgb(255, 255, 255);
  return n;
}

// Pixels as texts: the transformation is the identity.
Transformacion Pixeles(int ancho, int alto) {
  Transformacion t;
  t.izquierda = 0;
  t.arriba = 0;
  t.ancho = ancho;
  t.alto = alto;
  t.area = {0, 0, double(ancho), double(alto)};
  return t;
}

// The texts drawn on `formato`: ARGB32 is drawn by Qt, ARGB32 premultiplied is stamped.
QImage Textos(QImage::Format formato, const QFont& fuente, const QRectF& recorte) {
  QImage imagen(320, 200, formato);
  imagen.fill(Qt::white);
  QPainter pintor(&imagen);
  pintor.setFont(fuente);
  pintor.setClipRect(recorte);
  LienzoQt l(pintor, Pixeles(320, 200));
  l.FijarRecorte(recorte);
  l.GlifosDirectos(true);
  l.ColorTexto(12);
  const char* textos[] = {"D = 10\" - L = 54.93", "S = 0.40%", "123.45", "A-1 {x}"};
  double y = 12.3;
  for (const char* t : textos) {
    for (double x : {10.0, 120.25, 200.6}) l.Texto(t, {x, y}, kAnclaArribaIzquierda);
    y += 45.55;
  }
  return imagen;
}

}  // namespace

class PruebaGlifosPlano : public QObject {
  Q_OBJECT

 private slots:
  void EstampaComoDibujaQt() {
    for (int puntos : {8, 20}) {
      QFont f("Arial");
      f.setPointSize(puntos);
      const QRectF todo(0, 0, 320, 200);
      const QImage qt = Textos(QImage::Format_ARGB32, f, todo);
      const QImage estampado = Textos(QImage::Format_ARGB32_Premultiplied, f, todo);
      const Diferencia d = Comparar(qt, estampado);
      const int tinta = Tinta(qt, qt.rect());
      QVERIFY(tinta > 500);
      // The same masks in the same places, but the baseline on a whole pixel where Qt may
      // place a glyph between two: a few edge pixels a shade apart.
      QVERIFY2(d.maxima <= 96 && d.pixeles < tinta / 8,
               qPrintable(QString("%1 pt: %2 píxeles de %3, hasta %4").arg(puntos).arg(d.pixeles).arg(tinta).arg(d.maxima)));
    }
  }

  void NoPasaDelRecorte() {
    QFont f("Arial");
    f.setPointSize(20);
    const QRectF recorte(60.5, 30, 150, 100);
    const QImage estampado = Textos(QImage::Format_ARGB32_Premultiplied, f, recorte);
    const QImage qt = Textos(QImage::Format_ARGB32, f, recorte);
    QVERIFY(Tinta(estampado, QRect(61, 30, 150, 100)) > 100);
    QImage fuera = estampado;
    QPainter(&fuera).fillRect(QRect(61, 30, 150, 100), Qt::white);
    QCOMPARE(Tinta(fuera, fuera.rect()), 0);
    QVERIFY(Comparar(qt, estampado).maxima <= 96);
  }

  // Every label and leader shown, at 100 % and zoomed in with large texts, on a picture at
  // the usual resolution and at 144 dpi: bands change no pixel beyond a shade.
  void FranjasComoUnaPasada() {
    Proyecto p(Variante::Pluvial);
    NuevoProyecto(p, DiametrosIncorporados(false), false);
    OpcionesRed red;
    red.tramos = 2500;
    GenerarRed(p, red);
    OpcionesDibujo o;
    o.radio = p.RadioCamaras;
    o.verNumTramos = true;
    const struct {
      int puntosPorPulgada;
      double zoom;
    } casos[] = {{96, 1}, {144, 1}, {96, 8}};
    for (const auto& caso : casos) {
      VistaPlano vista;
      vista.Dimensionar(p, 700, 500);
      if (caso.zoom > 1) {
        const Rectangulo v = vista.Escala().Visible();
        const double w = (v.derecha - v.izquierda) / caso.zoom, h = (v.arriba - v.abajo) / caso.zoom;
        const double x = (v.izquierda + v.derecha - w) / 2, y = (v.abajo + v.arriba - h) / 2;
        QVERIFY(vista.AplicarZoom(p, {x, y}, {x + w, y + h}));
      }
      const RectanguloPx& a = vista.Area();
      const QRectF area(a.x, a.y, a.ancho, a.alto);
      QFont f("Arial");
      f.setPointSize(std::min(vista.TamanoFuente(8), 40));
      QImage imagenes[3];
      const int franjas[3] = {1, 3, 7};
      for (int i = 0; i < 3; ++i) {
        imagenes[i] = ImagenPantalla(QSize(700, 500), caso.puntosPorPulgada);
        imagenes[i].fill(Qt::white);
        DibujarRedEnFranjas(imagenes[i], p, o, vista.Escala(), area, f, TablaGlifos::Crear(f, &imagenes[i]),
                            franjas[i]);
      }
      QVERIFY(Tinta(imagenes[0], imagenes[0].rect()) > 10000);
      for (int i = 1; i < 3; ++i) {
        const Diferencia d = Comparar(imagenes[0], imagenes[i]);
        QVERIFY2(d.maxima <= 8, qPrintable(QString("%1 dpi, zoom %2, %3 franjas: %4 píxeles, hasta %5")
                                               .arg(caso.puntosPorPulgada)
                                               .arg(caso.zoom)
                                               .arg(franjas[i])
                                               .arg(d.pixeles)
                                               .arg(d.maxima)));
      }
    }
  }

  // A picture drawn away from the window on a high-density screen cannot be stamped, and
  // draws glyph runs of the table's raw font, which Qt binds to the thread that made it: a
  // table from another thread is made again there; bands that stamp share it as it is.
  void UnHiloDibujaConSuPropiaTabla() {
    QFont f("Arial");
    f.setPointSize(10);
    const QImage muestra = ImagenPantalla(QSize(1, 1), 96);
    const std::shared_ptr<const TablaGlifos> tabla = TablaGlifos::Crear(f, &muestra);
    QVERIFY(tabla);
    // The picture, and whether the canvas drew with the table given or with one of its thread.
    struct Dibujo {
      QImage imagen;
      bool dada = false, propia = false;
    };
    auto dibujar = [&](qreal escalaPixeles) {
      Dibujo d;
      d.imagen = ImagenPantalla(QSize(240, 80) * escalaPixeles, 96);
      d.imagen.setDevicePixelRatio(escalaPixeles);
      d.imagen.fill(Qt::white);
      {
        QPainter pintor(&d.imagen);
        pintor.setFont(f);
        LienzoQt l(pintor, Pixeles(240, 80));
        l.UsarGlifos(tabla);
        l.ColorTexto(12);
        l.Texto("D = 10\" - L = 54.93", {10, 30}, kAnclaArribaIzquierda);
        d.dada = l.Glifos() == tabla.get();
        d.propia = l.Glifos() && l.Glifos()->Hilo() == QThread::currentThread();
      }
      return d;
    };
    for (qreal escalaPixeles : {2.0, 1.0}) {
      const Dibujo aqui = dibujar(escalaPixeles);
      QVERIFY(aqui.dada);
      Dibujo alla;
      std::thread([&] { alla = dibujar(escalaPixeles); }).join();
      if (escalaPixeles == 1) QVERIFY(alla.dada);  // stamped: only the masks are read
      else QVERIFY(!alla.dada && alla.propia);
      QCOMPARE(Comparar(aqui.imagen, alla.imagen).maxima, 0);
    }
  }
};

QTEST_MAIN(PruebaGlifosPlano)
#include "test_glifos_plano.moc"
