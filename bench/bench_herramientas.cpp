// Times the plan's editing tools on a large network: dragging a chamber (each mouse move goes
// through the tool controller and repaints the plan: the cached network picture and the
// overlay with the highlight and the ghost), and the release that moves it (one step of the
// history and the network drawn again).
//   bench_herramientas [--movimientos=N] [--ancho=PX --alto=PX]
// The network is generated with 32,767 segments (as generar_red 32767 makes).
#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/generador_red.h"
#include "bench/medir_ventanas.h"
#include "drawing/geometria_plano.h"
#include "edit/historial.h"
#include "model/comandos_archivo.h"
#include "model/inicio.h"
#include "plan/area_plano.h"
#include "widgets/interaccion_qt.h"

namespace {

using namespace cauzal;
using Reloj = std::chrono::steady_clock;

double Ms(Reloj::time_point desde) {
  return std::chrono::duration<double, std::milli>(Reloj::now() - desde).count();
}


}  // namespace

int main(int argc, char** argv) {
  medir::PrepararEntorno();
  QApplication app(argc, argv);
  int movimientos = 200, ancho = 1280, alto = 800;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a.rfind("--movimientos=", 0) == 0) movimientos = std::max(2, std::atoi(a.c_str() + 14));
    else if (a.rfind("--ancho=", 0) == 0) ancho = std::atoi(a.c_str() + 8);
    else if (a.rfind("--alto=", 0) == 0) alto = std::atoi(a.c_str() + 7);
  }
  gui::InteraccionQt ui;
  Sesion s(Variante::Pluvial, ui);
  std::string fatal;
  if (!IniciarSesion(s, QCoreApplication::applicationDirPath().toStdString() + "/", fatal)) {
    std::fprintf(stderr, "bench_herramientas: %s\n", fatal.c_str());
    return 1;
  }
  NuevoProyecto(s);
  OpcionesRed o;
  o.tramos = kMaxFilas;
  GenerarRed(s.proyecto, o);
  Proyecto& p = s.proyecto;
  AjustarLimitesPlano(p);
  p.RadioCamaras = (p.PlanoXmax - p.PlanoXmin) / 400;
  Historial historial(p);

  gui::AreaPlano plano(s);
  plano.Herramientas().FijarHistorial(&historial);
  plano.FijarHerramienta(kHerramientaCamaras);
  plano.resize(ancho, alto);
  auto t0 = Reloj::now();
  plano.show();
  QApplication::processEvents();
  plano.repaint();
  const double primerDibujo = Ms(t0);

  // The chamber nearest the middle of the plan, dragged along a diagonal of a tenth of the plan.
  const Transformacion& escala = plano.Vista().Escala();
  const Punto medio{(p.PlanoXmin + p.PlanoXmax) / 2.0, (p.PlanoYmin + p.PlanoYmax) / 2.0};
  const int elegida = std::max(1, medir::CamaraMasCercana(p, medio.x, medio.y, [](int) { return true; }));
  const Punto inicio{p.TablaCamaras(elegida, camara::k05X), p.TablaCamaras(elegida, camara::k06Y)};
  const Punto d0 = escala.ADispositivo(inicio);
  const QPointF desde(d0.x, d0.y);
  const QPointF recorrido(ancho / 10.0, alto / 10.0);

  medir::Raton(plano, QEvent::MouseButtonPress, desde, Qt::LeftButton, Qt::LeftButton);
  std::vector<double> tiempos;
  for (int k = 1; k <= movimientos; ++k) {
    const QPointF q = desde + recorrido * (double(k) / movimientos);
    t0 = Reloj::now();
    medir::Raton(plano, QEvent::MouseMove, q, Qt::NoButton, Qt::LeftButton);
    plano.repaint();
    tiempos.push_back(Ms(t0));
  }
  if (!plano.Herramientas().Capa().fantasmaCamara) {
    std::fprintf(stderr, "bench_herramientas: the drag did not start\n");
    return 1;
  }
  t0 = Reloj::now();
  medir::Raton(plano, QEvent::MouseButtonRelease, desde + recorrido, Qt::LeftButton, Qt::NoButton);
  plano.repaint();
  const double soltar = Ms(t0);
  if (historial.Pasos() != 1) {
    std::fprintf(stderr, "bench_herramientas: the chamber did not move\n");
    return 1;
  }
  std::sort(tiempos.begin(), tiempos.end());
  const double mediana = tiempos[tiempos.size() / 2];
  const double p95 = tiempos[tiempos.size() * 95 / 100];
  std::printf("Red de %d tramos y %d cámaras, plano de %d x %d pixeles\n", p.NumTramos(), p.NumCamaras(),
              ancho, alto);
  std::printf("  primer dibujo de la red:              %8.1f ms\n", primerDibujo);
  std::printf("  arrastre de una cámara, por movimiento (%d movimientos):\n", movimientos);
  std::printf("    mediana                             %8.2f ms\n", mediana);
  std::printf("    percentil 95                        %8.2f ms\n", p95);
  std::printf("    máximo                              %8.2f ms\n", tiempos.back());
  std::printf("  al soltar (paso del historial y dibujo de la red): %8.1f ms\n", soltar);
  return tiempos.back() < 50 ? 0 : 2;
}
