// Times the drawing of the plan picture of a large network (1024 x 700 pixels, 100 %), as
// the main window makes it, and what each kind of element costs in it:
//   bench_plano [--tramos=N] [--repeticiones=N] [--png=ARCHIVO] [--caso=NOMBRE]
// (--caso times one case only, by its name as printed: for a profiler).
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/generador_red.h"
#include "model/inicio.h"
#include "model/referencias.h"
#include "plan/franjas_plano.h"
#include "plan/lienzo_qt.h"

namespace {

using namespace cauzal;
using Reloj = std::chrono::steady_clock;

struct Caso {
  const char* nombre;
  bool aa, dys, cotas, numCamaras, camaras;
  int franjas = 1;  // 0: one per core, as the window draws
};

}  // namespace

int main(int argc, char** argv) {
  // Without a platform set, the offscreen one lets it run with no display, while a value already
  // given is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  int tramos = kMaxFilas, repeticiones = 3;
  std::string png, solo;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // The offsets skip the option prefix, 9 characters for "--tramos=". Any unknown argument is
    // ignored.
    if (a.rfind("--tramos=", 0) == 0) tramos = std::atoi(a.c_str() + 9);
    else if (a.rfind("--repeticiones=", 0) == 0) repeticiones = std::max(1, std::atoi(a.c_str() + 15));
    else if (a.rfind("--png=", 0) == 0) png = a.substr(6);
    else if (a.rfind("--caso=", 0) == 0) solo = a.substr(7);
  }
  Proyecto p(Variante::Pluvial);
  NuevoProyecto(p, DiametrosIncorporados(false), false);
  OpcionesRed o;
  o.tramos = tramos;
  GenerarRed(p, o);
  VistaPlano vista;
  vista.Dimensionar(p, 1024, 700);
  const Caso casos[] = {
      {"todo, como la ventana", true, true, true, true, true, 0},
      {"todo", true, true, true, true, true},
      {"todo sin suavizado de líneas", false, true, true, true, true},
      {"sin textos", true, false, false, false, true},
      {"sin textos ni suavizado", false, false, false, false, true},
      {"solo D y S", true, true, false, false, false},
      {"solo cotas", true, false, true, false, false},
  };
  for (const Caso& c : casos) {
    if (!solo.empty() && solo != c.nombre) continue;
    std::vector<double> t;
    QImage imagen(1024, 700, QImage::Format_ARGB32_Premultiplied);
    QFont f("Arial");
    f.setPointSize(vista.TamanoFuente(8));
    OpcionesDibujo od;
    od.verDyS = c.dys;
    od.verCotas = c.cotas;
    od.verNumCamaras = c.numCamaras;
    od.verCamaras = c.camaras;
    od.radio = p.RadioCamaras;
    for (int r = 0; r < repeticiones; ++r) {
      auto t0 = Reloj::now();
      imagen.fill(Qt::white);
      if (c.franjas == 0) {
        const RectanguloPx& a = vista.Area();
        gui::DibujarRedEnFranjas(imagen, p, od, vista.Escala(), QRectF(a.x, a.y, a.ancho, a.alto), f,
                                 gui::TablaGlifos::Crear(f, &imagen), gui::FranjasPara(p.NumTramos()));
      } else {
        QPainter pintor(&imagen);
        pintor.setFont(f);
        pintor.setRenderHint(QPainter::Antialiasing, c.aa);
        gui::LienzoQt lienzo(pintor, vista.Escala());
        lienzo.FijarRecorte(QRectF(0, 0, 1024, 700));
        lienzo.GlifosDirectos(true);
        DibujarRed(lienzo, p, od);
      }
      // Each time includes filling the image with white.
      t.push_back(std::chrono::duration<double>(Reloj::now() - t0).count());
    }
    // After sorting, t[size/2] is the median; with 4 repetitions it is t[2], the upper middle. The
    // minimum of 1 repetition keeps t nonempty.
    std::sort(t.begin(), t.end());
    std::printf("  %-32s %.3f s (la más rápida %.3f s)\n", c.nombre, t[t.size() / 2], t.front());
    // &c == casos holds only for the first case, so the PNG is saved only when that case runs.
    if (!png.empty() && &c == casos) imagen.save(QString::fromStdString(png));
  }
  return 0;
}
