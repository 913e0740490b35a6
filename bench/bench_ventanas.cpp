// Times the windows of tormen on a large project, offscreen, as a user meets them:
//   bench_ventanas [PROYECTO.ALP] [--repeticiones=N]
// Without a project file a 32,767-segment network is generated (as generar_red 32767 makes).
// Reports the start-up with the project on the command line until the plan is painted (and,
// apart, the reading of the file), "Tabla de Resultados" (Ctrl+R) with its run and again once
// calculated, "Tabla de Cálculo" (Ctrl+L) and a search (F3) through all of it, a resize of
// the main window until the plan shows at the new size and until it is drawn anew, and the
// memory of the process (VmRSS, VmHWM) with the tables open and after they were closed.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/generador_red.h"
#include "bench/medir_ventanas.h"
#include "model/archivo_pluvial.h"
#include "model/archivos.h"
#include "model/comandos_archivo.h"
#include "model/inicio.h"
#include "model/referencias.h"
#include "plan/area_plano.h"
#include "widgets/documento.h"
#include "sanitary/programas.h"
#include "shell/programa.h"
#include "shell/resultados.h"
#include "shell/ventana_principal.h"
#include "widgets/interaccion_qt.h"

namespace {

using namespace cauzal;
using namespace cauzal::medir;

double Mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void Cerrar(QWidget* ventana) {
  ventana->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir temporal;
  PrepararEntorno(temporal.path());
  QApplication app(argc, argv);
  int repeticiones = 5;
  std::string archivo;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a.rfind("--repeticiones=", 0) == 0) repeticiones = std::max(1, std::atoi(a.c_str() + 15));
    else archivo = a;
  }
  if (archivo.empty()) {
    Proyecto p(Variante::Pluvial);
    NuevoProyecto(p, DiametrosIncorporados(false), false);
    OpcionesRed o;
    o.tramos = kMaxFilas;
    GenerarRed(p, o);
    p.Generales.Titulo = "Red generada de " + std::to_string(o.tramos) + " tramos";
    archivo = (temporal.path() + "/red.ALP").toStdString();
    std::string error;
    if (!EscribirArchivoAtomico(archivo, EscribirVersion35(p), error)) {
      std::fprintf(stderr, "bench_ventanas: %s\n", error.c_str());
      return 1;
    }
  }
  const std::string carpeta = QCoreApplication::applicationDirPath().toStdString() + "/";
  const double memoriaInicial = MemoriaMB("VmRSS");

  ContadorPinturas pinturas;
  app.installEventFilter(&pinturas);
  gui::InteraccionQt ui;
  ui.respondedor = [](const Mensaje& m) {
    return m.botones == Botones::Aceptar ? Respuesta::Aceptar : Respuesta::Si;
  };
  gui::Documento doc_s(Variante::Pluvial, ui);
  Sesion& s = doc_s.sesion();
  ConfigurarPrograma(s);
  s.config.MostrarPistas = 0;

  // Start-up with the project named on the command line, until the plan is painted.
  auto t0 = Reloj::now();
  auto v = gui::IniciarVentana(doc_s, ui, carpeta, {"tormen", QString::fromStdString(archivo)});
  if (!v || s.proyecto.NumTramos() == 0) {
    std::fprintf(stderr, "bench_ventanas: no se pudo abrir %s\n", archivo.c_str());
    return 1;
  }
  v->resize(1024, 700);
  v->show();
  auto* plano = v->findChild<gui::AreaPlano*>("picPlano");
  if (!plano || !Esperar([&] { return pinturas.Pinturas(plano) > 0; })) {
    std::fprintf(stderr, "bench_ventanas: el plano no se pintó\n");
    return 1;
  }
  const double inicio = Segundos(t0);
  const double memoriaPlano = MemoriaMB("VmRSS");

  // A resize of the main window until the plan shows at the new size (the last picture
  // stretched while the size may still change), and until it is drawn anew.
  std::vector<double> redimensionar, redibujar;
  for (int r = 0; r < repeticiones; ++r) {
    pinturas.Olvidar();
    const int dibujos = plano->VecesDibujada();
    t0 = Reloj::now();
    v->resize(r % 2 ? 1024 : 1200, r % 2 ? 700 : 820);
    Esperar([&] { return pinturas.Pinturas(plano) > 0; });
    redimensionar.push_back(Segundos(t0));
    Esperar([&] { return plano->VecesDibujada() > dibujos; });
    redibujar.push_back(Segundos(t0));
  }

  // A results table from the menu, until its window is painted.
  auto tabla = [&](const char* menu, double& memoriaAbierta) {
    pinturas.Olvidar();
    auto t = Reloj::now();
    v->findChild<QAction*>(menu)->trigger();
    gui::Resultados* r = v->VentanaResultados();
    if (!r || !Esperar([&] { return pinturas.Pinturas(r) > 0; })) {
      std::fprintf(stderr, "bench_ventanas: %s no mostró la tabla\n", menu);
      std::exit(1);
    }
    double segundos = Segundos(t);
    memoriaAbierta = MemoriaMB("VmRSS");
    Cerrar(r);
    return segundos;
  };
  v->findChild<QAction*>("mnuCalcularBateasDiametros")->trigger();
  // The memory with each table open is taken at its first opening.
  double memoriaResultados = 0, memoriaCalculo = 0, otra = 0;
  const double conCalculo = tabla("mnuTablaResulta", memoriaResultados);
  if (!s.proyecto.Calculo.RedCalculada) {
    std::fprintf(stderr, "bench_ventanas: la red no se calculó\n");
    return 1;
  }
  std::vector<double> resultados, calculo;
  for (int r = 0; r < repeticiones; ++r) {
    resultados.push_back(tabla("mnuTablaResulta", otra));
    calculo.push_back(tabla("mnuTablaCalculo", r == 0 ? memoriaCalculo : otra));
  }
  // F3 of a text that is nowhere: every cell of "Tabla de Cálculo" is written and looked at.
  pinturas.Olvidar();
  v->findChild<QAction*>("mnuTablaCalculo")->trigger();
  Esperar([&] { return v->VentanaResultados() && pinturas.Pinturas(v->VentanaResultados()) > 0; });
  ui.lector = [](const std::string&) { return std::optional<std::string>("texto que no está"); };
  t0 = Reloj::now();
  v->VentanaResultados()->BusquedaGrid(false);
  const double busqueda = Segundos(t0);
  Cerrar(v->VentanaResultados());
  const double memoriaCerradas = MemoriaMB("VmRSS");
  const double memoriaMaxima = MemoriaMB("VmHWM");

  // The reading of the file alone, in a session of its own.
  double lectura = 0;
  {
    Sesion otra(Variante::Pluvial, ui);
    ConfigurarPrograma(otra);
    std::string fatal;
    IniciarSesion(otra, carpeta, fatal);
    t0 = Reloj::now();
    AbrirProyecto(otra, archivo);
    lectura = Segundos(t0);
  }

  std::printf("tormen, %d tramos, ventana de 1024 x 700 (mediana de %d):\n", s.proyecto.NumTramos(),
              repeticiones);
  std::printf("  inicio hasta el plano pintado      %7.3f s  (lectura del archivo %.3f s; "
              "más allá de la lectura %.3f s)\n",
              inicio, lectura, inicio - lectura);
  std::printf("  Ctrl+R con el cálculo              %7.3f s\n", conCalculo);
  std::printf("  Ctrl+R ya calculada                %7.3f s\n", Mediana(resultados));
  std::printf("  Ctrl+L ya calculada                %7.3f s\n", Mediana(calculo));
  std::printf("  F3 sin hallazgo en \"Tabla de Cálculo\" %5.3f s\n", busqueda);
  std::printf("  redimensionar: plano a la medida   %7.3f s  (dibujado de nuevo a los %.3f s)\n",
              Mediana(redimensionar), Mediana(redibujar));
  std::printf("  memoria (VmRSS): al empezar %.0f MB, plano pintado %.0f MB, con \"Tabla de "
              "Resultados\" abierta %.0f MB,\n"
              "    con \"Tabla de Cálculo\" abierta %.0f MB, tablas cerradas %.0f MB; máximo "
              "(VmHWM) %.0f MB\n",
              memoriaInicial, memoriaPlano, memoriaResultados, memoriaCalculo, memoriaCerradas,
              memoriaMaxima);
  v.reset();
  return 0;
}
