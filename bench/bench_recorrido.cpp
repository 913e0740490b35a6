// A user's walk through tormen and cloacal on a large project, offscreen: every command from
// the menus, each timed until its window (or the plan) is painted.
//   bench_recorrido PROYECTO.ALP|PROYECTO.ALS [--solo=TEXTO]
// Make the projects with generar_red 32767 x.ALP (x.ALS --sanitaria). The walk: start with the
// project, a run in each mode, the three results windows (open, Ctrl+End), the chamber and
// segment editors (open, Ctrl+End, a value typed, a block pasted, undo), the plan tools
// (select, drag and release a chamber, a new segment, delete, undo and redo from "Edición"),
// the longitudinal profile of the longest path and the two schemes, the rain curves
// (tormen), the print dialog and preview of a table, its text and xlsx export, the plan
// printed to PDF, the DXF and SWMM exports, save and save-as, and closing with and without
// changes. Every message box the walk meets is written on standard error.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/medir_ventanas.h"
#include "drawing/geometria_plano.h"
#include "editors/editor_tabla.h"
#include "widgets/documento.h"
#include "model/columnas.h"
#include "model/inicio.h"
#include "plan/area_plano.h"
#include "plantools/controlador.h"
#include "printing/qt/dialogo_imprimir.h"
#include "sanitary/programas.h"
#include "shell/programa.h"
#include "shell/resultados.h"
#include "shell/ventana_principal.h"
#include "widgets/interaccion_qt.h"
#include "widgets/rejilla_fija.h"

namespace {

using namespace cauzal;
using namespace cauzal::medir;

ContadorPinturas* pinturas = nullptr;
Reloj::time_point t0;

// Runs `orden`, which opens a modal window with exec(); `enVentana` gets the window once it
// was painted (and must close it). The seconds from the order to the painted window, or to
// the return of `orden` when no window came.
struct EsperaModal {
  QPointer<QWidget> anterior;
  std::function<void(QWidget*)> enVentana;
  Reloj::time_point t0;
  double segundos = -1;
  bool hecho = false;
};

void Vigilar(std::shared_ptr<EsperaModal> e) {
  QTimer::singleShot(1, [e] {
    if (e->hecho) return;
    QWidget* w = QApplication::activeModalWidget();
    if (w && w != e->anterior && w->isVisible() && pinturas->Pinturas(w) > 0) {
      e->segundos = Segundos(e->t0);
      e->hecho = true;
      e->enVentana(w);
      return;
    }
    Vigilar(e);
  });
}

double Modal(const std::function<void()>& orden, std::function<void(QWidget*)> enVentana) {
  auto e = std::make_shared<EsperaModal>();
  e->anterior = QApplication::activeModalWidget();
  e->enVentana = std::move(enVentana);
  pinturas->Olvidar();
  e->t0 = Reloj::now();
  Vigilar(e);
  orden();
  if (!e->hecho) {
    e->hecho = true;
    return -Segundos(e->t0);  // negative: no window came
  }
  return e->segundos;
}

void Cerrar(QWidget* w) {
  if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
  else w->close();
}

void Tecla(QWidget* destino, int k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& texto = {}) {
  QKeyEvent presion(QEvent::KeyPress, k, m, texto);
  QApplication::sendEvent(destino, &presion);
  QKeyEvent suelta(QEvent::KeyRelease, k, m, texto);
  QApplication::sendEvent(destino, &suelta);
}

std::vector<std::pair<std::string, double>> cifras;

void Anotar(const std::string& que, double s) {
  cifras.push_back({que, s});
  std::printf("  %-58s %8.3f s%s\n", que.c_str(), s < 0 ? -s : s, s < 0 ? "  (sin ventana)" : "");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir temporal;
  PrepararEntorno(temporal.path());
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "Uso: bench_recorrido PROYECTO.ALP|PROYECTO.ALS\n");
    return 2;
  }
  const std::string archivo = argv[1];
  std::string solo;
  for (int i = 2; i < argc; ++i)
    if (std::string(argv[i]).rfind("--solo=", 0) == 0) solo = argv[i] + 7;
  auto hacer = [&](const char* parte) { return solo.empty() || solo.find(parte) != std::string::npos; };
  const bool pluvial = archivo.size() > 4 && (archivo.substr(archivo.size() - 4) == ".ALP" ||
                                              archivo.substr(archivo.size() - 4) == ".alp");
  const Variante variante = pluvial ? Variante::Pluvial : Variante::Sanitario;
  const std::string carpeta = QCoreApplication::applicationDirPath().toStdString() + "/";
  const std::string dir = temporal.path().toStdString() + "/";

  ContadorPinturas contador;
  pinturas = &contador;
  app.installEventFilter(&contador);
  gui::InteraccionQt ui;
  Respuesta alPreguntar = Respuesta::Si;
  ui.respondedor = [&](const Mensaje& m) {
    std::fprintf(stderr, "    [mensaje] %s: %s\n", m.titulo.c_str(), m.texto.c_str());
    if (m.botones == Botones::Aceptar) return Respuesta::Aceptar;
    // The offer to edit a failing segment would open the editor over the walk.
    if (m.texto.find("Desea editar") != std::string::npos) return Respuesta::No;
    return alPreguntar;
  };
  std::map<std::string, std::string> respuestas;  // first words of a question -> answer
  ui.lector = [&](const std::string& pregunta) -> std::optional<std::string> {
    for (auto& [clave, r] : respuestas)
      if (pregunta.find(clave) != std::string::npos) return r;
    std::fprintf(stderr, "    [pregunta sin respuesta] %s\n", pregunta.c_str());
    return std::nullopt;
  };
  std::string elegido;
  ui.elector = [&](const PedidoArchivo&) -> std::optional<std::string> { return elegido; };

  gui::Documento doc_s(variante, ui);

  Sesion& s = doc_s.sesion();
  ConfigurarPrograma(s);
  s.config.MostrarPistas = 0;
  std::printf("%s, %s\n", pluvial ? "tormen" : "cloacal", archivo.c_str());
  std::printf("  memoria al empezar %.0f MB\n", MemoriaMB("VmRSS"));

  t0 = Reloj::now();
  auto v = gui::IniciarVentana(doc_s, ui, carpeta, {pluvial ? "tormen" : "cloacal", QString::fromStdString(archivo)});
  if (!v || s.proyecto.NumTramos() == 0) {
    std::fprintf(stderr, "bench_recorrido: no se pudo abrir %s\n", archivo.c_str());
    return 1;
  }
  Proyecto& p = s.proyecto;
  v->resize(1024, 700);
  v->show();
  auto* plano = v->findChild<gui::AreaPlano*>("picPlano");
  Esperar([&] { return contador.Pinturas(plano) > 0; });
  Anotar("inicio hasta el plano pintado", Segundos(t0));
  auto accion = [&](const char* nombre) {
    QAction* a = v->findChild<QAction*>(nombre);
    if (!a) {
      std::fprintf(stderr, "bench_recorrido: no hay %s\n", nombre);
      std::exit(1);
    }
    return a;
  };
  // An order on the main window until it returned and the plan was drawn anew and painted
  // (or 10 s without a new drawing: then only until it returned).
  auto enPlano = [&](const std::string& que, const std::function<void()>& orden) {
    const int dibujos = plano->VecesDibujada();
    contador.Olvidar();
    auto t = Reloj::now();
    orden();
    const double vuelta = Segundos(t);
    bool dibujado = Esperar([&] { return plano->VecesDibujada() > dibujos; }, 10);
    if (dibujado) {
      contador.Olvidar();
      plano->update();
      Esperar([&] { return contador.Pinturas(plano) > 0; });
    }
    Anotar(que + (dibujado ? "" : " (sin dibujo)"), dibujado ? Segundos(t) : vuelta);
  };

  if (hacer("modos")) {
    const char* modos[] = {"mnuCalcularBateas", "mnuCalcularDiametros", "mnuCalcularBateasDiametros",
                           "mnuVerificar"};
    for (int m : {2, 0, 1, 3, 2}) {
      accion(modos[m])->trigger();
      enPlano(std::string("Recalcular, modo ") + std::to_string(m), [&] { accion("mnuRecalcular")->trigger(); });
    }
  }

  // The results windows: open until painted, then Ctrl+End until painted.
  if (hacer("tablas")) {
    for (const char* menu : {"mnuTablaResulta", "mnuTablaCalculo", "mnuCantidades"}) {
      contador.Olvidar();
      auto t = Reloj::now();
      accion(menu)->trigger();
      gui::Resultados* r = v->VentanaResultados();
      if (!r || !Esperar([&] { return contador.Pinturas(r) > 0; })) {
        std::fprintf(stderr, "bench_recorrido: %s no mostró la tabla\n", menu);
        return 1;
      }
      Anotar(std::string(menu) + " abierta", Segundos(t));
      if (std::string(menu) == "mnuTablaResulta")
        std::printf("  memoria con la tabla abierta %.0f MB\n", MemoriaMB("VmRSS"));
      contador.Olvidar();
      t = Reloj::now();
      Tecla(r->Rejilla()->focusWidget() ? r->Rejilla()->focusWidget() : r->Rejilla(), Qt::Key_End,
            Qt::ControlModifier);
      Esperar([&] { return contador.Pinturas(r) > 0; });
      Anotar(std::string(menu) + " Ctrl+End", Segundos(t));
      if (std::string(menu) == "mnuTablaResulta") {
        // The print dialog of the whole table, its preview, and both exports.
        double vista = -1, texto = -1, xlsx = -1;
        double dialogo = Modal([&] { r->Imprimir(); }, [&](QWidget* w) {
          auto* d = qobject_cast<gui::DialogoImprimirTabla*>(w);
          if (d) {
            vista = Modal([&] { d->Preview(); }, Cerrar);
            s.ExportacionDirecta = 0;
            elegido = dir + "RESULTAD.TXT";
            t0 = Reloj::now();
            d->Exportar();
            texto = Segundos(t0);
            s.ExportacionDirecta = -1;
            elegido = dir + "RESULTAD.xlsx";
            t0 = Reloj::now();
            d->Exportar();
            xlsx = Segundos(t0);
            s.ExportacionDirecta = 0;
          }
          Cerrar(w);
        });
        Anotar("Imprimir tabla: diálogo", dialogo);
        Anotar("  Preview", vista);
        Anotar("  Exportar texto", texto);
        Anotar("  Exportar xlsx", xlsx);
      }
      r->close();
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
    std::printf("  memoria con las tablas cerradas %.0f MB\n", MemoriaMB("VmRSS"));

  }

  if (hacer("editores")) {
    for (const char* menu : {"mnuCamaras", "mnuTramos"}) {
      double fin = -1, tecleo = -1, pegado = -1, deshacer = -1, cerrar = -1;
      double abrir = Modal([&] { accion(menu)->trigger(); }, [&](QWidget* w) {
        auto* e = qobject_cast<gui::EditorTabla*>(w);
        if (!e) {
          Cerrar(w);
          return;
        }
        contador.Olvidar();
        auto t = Reloj::now();
        Tecla(e->Rejilla()->Celda() ? static_cast<QWidget*>(e->Rejilla()->Celda()) : e->Rejilla(),
              Qt::Key_End, Qt::ControlModifier);
        Esperar([&] { return contador.Pinturas(e) > 0; });
        fin = Segundos(t);
        e->IrA(std::max(1, e->Fila() - 3), 3);
        t = Reloj::now();
        QWidget* celda = e->Rejilla()->Celda() ? static_cast<QWidget*>(e->Rejilla()->Celda()) : e->Rejilla();
        Tecla(celda, Qt::Key_7, Qt::NoModifier, "7");
        Tecla(e->Rejilla()->Celda() ? static_cast<QWidget*>(e->Rejilla()->Celda()) : e->Rejilla(),
              Qt::Key_Return);
        contador.Olvidar();
        Esperar([&] { return contador.Pinturas(e) > 0; });
        tecleo = Segundos(t);
        QString bloque;
        for (int i = 0; i < 2000; ++i) bloque += "1.5\t2.5\r\n";
        e->leerPortapapeles = [&] { return bloque; };
        e->IrA(1, 3);
        contador.Olvidar();
        t = Reloj::now();
        e->PegarBloque(false);
        Esperar([&] { return contador.Pinturas(e) > 0; });
        pegado = Segundos(t);
        contador.Olvidar();
        t = Reloj::now();
        e->Deshacer();
        Esperar([&] { return contador.Pinturas(e) > 0; });
        deshacer = Segundos(t);
        t = Reloj::now();
        alPreguntar = Respuesta::Si;
        e->Grabar();  // Aceptar
        if (e->isVisible()) Cerrar(e);
        cerrar = Segundos(t);
      });
      Anotar(std::string(menu) + " abrir", abrir);
      Anotar("  Ctrl+End", fin);
      Anotar("  teclear un valor", tecleo);
      Anotar("  pegar 2000 x 2", pegado);
      Anotar("  deshacer el pegado", deshacer);
      Anotar("  aceptar", cerrar);
      // Back in the main window: the plan drawn anew after the editor.
      Esperar([&] { return contador.Pinturas(plano) > 0; }, 5);
    }
  }

  if (hacer("herramientas")) {
    const Transformacion& escala = plano->Vista().Escala();
    auto pixel = [&](int camara) {
      Punto d = escala.ADispositivo({p.TablaCamaras(camara, camara::k05X), p.TablaCamaras(camara, camara::k06Y)});
      return QPointF(d.x, d.y);
    };
    // A chamber near the middle.
    const Punto medio{(p.PlanoXmin + p.PlanoXmax) / 2.0, (p.PlanoYmin + p.PlanoYmax) / 2.0};
    int elegida = std::max(1, CamaraMasCercana(p, medio.x, medio.y, [](int) { return true; }));
    // The nearest chamber not joined to the chosen one.
    auto otraCercana = [&] {
      return CamaraMasCercana(p, p.TablaCamaras(elegida, camara::k05X), p.TablaCamaras(elegida, camara::k06Y),
                              [&](int i) {
                                return i != elegida && TramoEntre(p, elegida, i) <= 0 && TramoEntre(p, i, elegida) <= 0;
                              });
    };
    v->ElegirHerramienta(1);
    const QPointF desde = pixel(elegida);
    contador.Olvidar();
    auto t = Reloj::now();
    Raton(*plano, QEvent::MouseButtonPress, desde, Qt::LeftButton, Qt::LeftButton);
    Raton(*plano, QEvent::MouseButtonRelease, desde, Qt::LeftButton, Qt::NoButton);
    Esperar([&] { return contador.Pinturas(plano) > 0; });
    Anotar("elegir una cámara (clic)", Segundos(t));
    enPlano("arrastrar y soltar una cámara", [&] {
      Raton(*plano, QEvent::MouseButtonPress, desde, Qt::LeftButton, Qt::LeftButton);
      for (int k = 1; k <= 10; ++k)
        Raton(*plano, QEvent::MouseMove, desde + QPointF(3 * k, 2 * k), Qt::NoButton, Qt::LeftButton);
      Raton(*plano, QEvent::MouseButtonRelease, desde + QPointF(30, 20), Qt::LeftButton, Qt::NoButton);
    });
    // A new segment from the chamber to its nearest chamber not joined to it: two clicks.
    int otra = otraCercana();
    v->ElegirHerramienta(2);
    int tramos = p.NumTramos();
    alPreguntar = Respuesta::Si;
    enPlano("nuevo tramo (clic en una cámara y en otra), red completa", [&] {
      for (int c : {elegida, otra}) {
        Raton(*plano, QEvent::MouseButtonPress, pixel(c), Qt::LeftButton, Qt::LeftButton);
        Raton(*plano, QEvent::MouseButtonRelease, pixel(c), Qt::LeftButton, Qt::NoButton);
      }
    });
    std::printf("    tramos %d -> %d\n", tramos, p.NumTramos());
    v->ElegirHerramienta(3);
    const int camaras = p.NumCamaras();
    enPlano("eliminar una cámara (clic)", [&] {
      const QPointF a = pixel(elegida);
      Raton(*plano, QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
      Raton(*plano, QEvent::MouseButtonRelease, a, Qt::LeftButton, Qt::NoButton);
    });
    std::printf("    cámaras %d -> %d\n", camaras, p.NumCamaras());
    // (The file holds at most 32,767 segments: after the deletion there is room.)
    elegida = std::min(elegida, p.NumCamaras());
    otra = otraCercana();
    v->ElegirHerramienta(2);
    tramos = p.NumTramos();
    alPreguntar = Respuesta::Si;
    enPlano("nuevo tramo (clic en una cámara y en otra)", [&] {
      for (int c : {elegida, otra}) {
        Raton(*plano, QEvent::MouseButtonPress, pixel(c), Qt::LeftButton, Qt::LeftButton);
        Raton(*plano, QEvent::MouseButtonRelease, pixel(c), Qt::LeftButton, Qt::NoButton);
      }
    });
    std::printf("    tramos %d -> %d\n", tramos, p.NumTramos());
    v->ElegirHerramienta(1);
    for (int i = 0; i < 3; ++i)
      enPlano("Edición > Deshacer", [&] { accion("mnuDeshacer")->trigger(); });
    for (int i = 0; i < 3; ++i)
      enPlano("Edición > Rehacer", [&] { accion("mnuRehacer")->trigger(); });
    for (int i = 0; i < 3; ++i) accion("mnuDeshacer")->trigger();
    Esperar([&] { return true; });
  }

  if (hacer("perfiles")) {
    // The longest path of the network, from a head chamber to its outfall.
    std::vector<int> aguasAbajo(p.NumCamaras() + 1, 0);
    for (int t = 1; t <= p.NumTramos(); ++t) {
      int de = static_cast<int>(p.TablaTramos(t, tramo::k01CamaraDe));
      int a = static_cast<int>(p.TablaTramos(t, tramo::k02CamaraA));
      if (de >= 1 && de <= p.NumCamaras()) aguasAbajo[de] = a;
    }
    std::vector<int> mejor;
    for (int c = 1; c <= p.NumCamaras(); ++c) {
      std::vector<int> camino{c};
      while (aguasAbajo[camino.back()] > 0 && camino.size() < 1000) camino.push_back(aguasAbajo[camino.back()]);
      if (camino.size() > mejor.size()) mejor = camino;
    }
    std::string secuencia;
    for (int c : mejor) secuencia += (secuencia.empty() ? "" : "-") + p.Nombre(c);
    respuestas["secuencia de tramos"] = secuencia;
    respuestas["Indique la Cámara"] = p.Nombre(mejor[mejor.size() / 2]);
    respuestas["cámaras inicial y final"] = p.Nombre(mejor[0]) + "-" + p.Nombre(mejor[1]);
    Anotar("Perfil Longitudinal de " + std::to_string(mejor.size() - 1) + " tramos",
           Modal([&] { accion("mnuPerfilSecuencia")->trigger(); }, Cerrar));
    Anotar("Esquema de Cámara", Modal([&] { accion("mnuPerfilCamara")->trigger(); }, Cerrar));
    Anotar("Esquema de Tramo", Modal([&] { accion("mnuPerfilTramo")->trigger(); }, Cerrar));
  }

  if (pluvial && hacer("lluvias"))
    Anotar("Curvas de Lluvia", Modal([&] { accion("mnuCurvasLluvia")->trigger(); }, Cerrar));

  if (hacer("exportar")) {
    respuestas["factor de reducción"] = "1";
    respuestas["escala del plano"] = "0";
    v->Impresora().setOutputFormat(QPrinter::PdfFormat);
    v->Impresora().setOutputFileName(QString::fromStdString(dir + "plano.pdf"));
    t0 = Reloj::now();
    double imprimir = Modal([&] { accion("mnuImprimirPlano")->trigger(); }, [&](QWidget* w) {
      // "Desea imprimir el Plano?", then the print dialog, which comes once this one closed.
      Anotar("  \"Desea imprimir el Plano?\" pintado", Segundos(t0));
      auto e = std::make_shared<EsperaModal>();
      e->anterior = w;
      e->t0 = Reloj::now();
      e->enVentana = [](QWidget* x) {
        Anotar("  diálogo de impresión pintado", Segundos(t0));
        t0 = Reloj::now();
        qobject_cast<QDialog*>(x)->accept();
      };
      Vigilar(e);
      t0 = Reloj::now();
      qobject_cast<QDialog*>(w)->accept();
    });
    (void)imprimir;
    Anotar("Imprimir Plano a PDF (desde aceptar el diálogo)", Segundos(t0));
    respuestas["DXF"] = dir + "plano.dxf";
    elegido = dir + "plano.dxf";
    t0 = Reloj::now();
    accion("mnuExportarPlano")->trigger();
    Anotar("Exportar Plano (DXF)", Segundos(t0));
    elegido = dir + "red.inp";
    t0 = Reloj::now();
    accion("mnuExportarSwmm")->trigger();
    Anotar("Exportar a SWMM", Segundos(t0));
    for (const char* f : {"plano.pdf", "plano.dxf", "red.inp", "RESULTAD.TXT", "RESULTAD.xlsx"}) {
      std::ifstream in(dir + f, std::ios::binary | std::ios::ate);
      std::printf("    %s: %lld bytes\n", f, in ? static_cast<long long>(in.tellg()) : -1LL);
    }
  }

  if (hacer("grabar")) {
    const std::string copia = dir + (pluvial ? "copia.ALP" : "copia.ALS");
    elegido = copia;
    t0 = Reloj::now();
    accion("mnuGrabarComo")->trigger();
    Anotar("Grabar Proyecto Como", Segundos(t0));
    t0 = Reloj::now();
    accion("mnuGrabar")->trigger();
    Anotar("Grabar Proyecto", Segundos(t0));
    // "Abrir Proyecto" over the open one, until the new plan is painted.
    elegido = archivo;
    alPreguntar = Respuesta::No;
    enPlano("Abrir Proyecto (el mismo archivo)", [&] { accion("mnuAbrir")->trigger(); });
    t0 = Reloj::now();
    v->close();
    Anotar("cerrar sin cambios", Segundos(t0));
    v->show();
    p.ProyectoModificado = true;
    t0 = Reloj::now();
    v->close();
    Anotar("cerrar con cambios (sin grabar)", Segundos(t0));
  }
  std::printf("  memoria máxima (VmHWM) %.0f MB\n", MemoriaMB("VmHWM"));
  v.reset();
  return 0;
}
