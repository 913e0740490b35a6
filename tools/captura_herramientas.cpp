// Picture of a network being drawn with the plan tools, for the user's guide:
//   captura_herramientas CARPETA_SALIDA
// draws chambers and segments with the mouse on an empty storm project, leaves a segment
// half drawn (rubber band and cross-hair) and saves the main window with its tool palette
// as plano_herramientas.png; then the dialogs of the automatic network and the renumbering
// (red_automatica.png, renumeracion.png).
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <cstdio>

#include "bench/medir_ventanas.h"
#include "model/comandos_archivo.h"
#include "model/inicio.h"
#include "plan/area_plano.h"
#include "widgets/documento.h"
#include "plan/dialogos_red.h"
#include "plan/paleta_herramientas.h"
#include "shell/ventana_principal.h"
#include "widgets/interaccion_qt.h"

using namespace cauzal;

int main(int argc, char** argv) {
  medir::PrepararEntorno();
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "uso: captura_herramientas CARPETA_SALIDA\n");
    return 2;
  }
  const QString salida = QString::fromLocal8Bit(argv[1]) + "/";
  gui::InteraccionQt ui;
  ui.respondedor = [](const Mensaje&) { return Respuesta::Aceptar; };
  gui::Documento doc_s(Variante::Pluvial, ui);
  Sesion& s = doc_s.sesion();
  std::string fatal;
  if (!IniciarSesion(s, QCoreApplication::applicationDirPath().toStdString() + "/", fatal)) return 1;
  NuevoProyecto(s);
  s.proyecto.Generales.Titulo = "Colector Los Aromos";
  Configuracion& c = s.config;
  c.VerDyS = c.VerCotas = 0;
  c.VerNumTramos = c.VerHilos = -1;
  c.MostrarPistas = 0;
  c.AjustarEnCuadricula = -1;
  c.AjusteX = c.AjusteY = 10;
  gui::VentanaPrincipal v(doc_s, ui);
  v.resize(1000, 700);
  v.show();
  QApplication::processEvents();
  auto* plano = v.findChild<gui::AreaPlano*>("picPlano");
  auto pixel = [&](double x, double y) {
    Punto d = plano->Vista().Escala().ADispositivo({x, y});
    return QPointF(d.x, d.y);
  };
  auto clic = [&](double x, double y) {
    medir::Raton(*plano, QEvent::MouseButtonPress, pixel(x, y), Qt::LeftButton, Qt::LeftButton);
    medir::Raton(*plano, QEvent::MouseButtonRelease, pixel(x, y), Qt::LeftButton, Qt::NoButton);
  };
  const double camaras[][2] = {{80, 520}, {230, 500}, {380, 470}, {530, 430}, {680, 380},
                               {230, 330}, {380, 300}, {530, 240}};
  for (auto& k : camaras) clic(k[0], k[1]);
  v.ElegirHerramienta(2);
  const int tramos[][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {6, 7}, {7, 3}};
  for (auto& t : tramos) {
    clic(camaras[t[0] - 1][0], camaras[t[0] - 1][1]);
    clic(camaras[t[1] - 1][0], camaras[t[1] - 1][1]);
  }
  // A segment from chamber 8 on its way to chamber 4.
  clic(camaras[7][0], camaras[7][1]);
  medir::Raton(*plano, QEvent::MouseMove, pixel(560, 380), Qt::NoButton, Qt::NoButton);
  QApplication::processEvents();
  QPixmap imagen = v.grab();
  // The palette floats in a window of its own: put it where it shows over the main window.
  if (auto* paleta = v.findChild<gui::PaletaHerramientas*>()) {
    QPainter pintor(&imagen);
    pintor.drawPixmap(v.mapFromGlobal(paleta->pos()), paleta->grab());
  }
  imagen.save(salida + "plano_herramientas.png");
  // The dialogs of the automatic network and of the renumbering, with their pictures.
  gui::FrmRedAuto red(s, &v);
  red.Horizontales()->setText("4");
  red.Verticales()->setText("3");
  red.Opcion(2)->setChecked(true);
  red.show();
  QApplication::processEvents();
  red.grab().save(salida + "red_automatica.png");
  gui::FrmRenumAuto renumeracion(s, 1, &v);
  renumeracion.show();
  QApplication::processEvents();
  renumeracion.grab().save(salida + "renumeracion.png");
  return 0;
}
