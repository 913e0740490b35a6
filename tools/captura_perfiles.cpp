// Pictures of the profile windows for the user's guide:
//   captura_perfiles PROYECTO SECUENCIA CAMARA CARPETA_SALIDA
// designs the project as "Perfil Longitudinal" does and saves the profile window of the
// sequence (with the flows, and again with the grade and energy lines), the chamber scheme
// of CAMARA and the scheme of the path's first segment as PNG files.
#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QPixmap>
#include <QPrinter>
#include <cstdio>

#include "drawing/comandos_perfil.h"
#include "model/comandos_archivo.h"
#include "model/inicio.h"
#include "plan/ventana_perfil.h"
#include "sanitary/programas.h"
#include "widgets/interaccion_qt.h"

using namespace cauzal;

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 5) {
    std::fprintf(stderr, "uso: captura_perfiles PROYECTO SECUENCIA CAMARA CARPETA_SALIDA\n");
    return 2;
  }
  const std::string proyecto = argv[1], secuencia = argv[2], camara = argv[3];
  const QString salida = QString::fromLocal8Bit(argv[4]) + "/";
  gui::InteraccionQt ui;
  ui.respondedor = [](const Mensaje& m) {
    std::fprintf(stderr, "%s\n", m.texto.c_str());
    return m.titulo == "Reordenamiento de Tramos" ? Respuesta::Si : Respuesta::Aceptar;
  };
  Sesion s(Variante::Pluvial, ui);
  ConfigurarPrograma(s);
  std::string fatal;
  if (!IniciarSesion(s, QCoreApplication::applicationDirPath().toStdString() + "/", fatal)) return 1;
  NuevoProyecto(s);
  if (AbrirProyecto(s, proyecto) != Resultado::Completado) return 1;
  s.config.ModoCalculo = 2;
  auto filas = PrepararPerfilSecuencia(s, secuencia);
  if (!filas) return 1;
  QPrinter impresora;
  gui::VentanaDibujo perfil(s, ui, impresora, gui::DibujoPerfil(s, *filas, secuencia));
  perfil.setWindowState(Qt::WindowNoState);
  perfil.resize(1280, 720);
  perfil.findChild<QCheckBox*>("chkCaudales")->setChecked(true);
  perfil.show();
  QApplication::processEvents();
  perfil.grab().save(salida + "perfil_longitudinal.png");
  perfil.findChild<QCheckBox*>("chkCaudales")->setChecked(false);
  perfil.findChild<QCheckBox*>("chkPiezometrica")->setChecked(true);
  QApplication::processEvents();
  perfil.grab().save(salida + "perfil_piezometrico.png");

  auto c = PrepararEsquemaCamara(s, camara);
  if (!c) return 1;
  gui::VentanaDibujo esquema(s, ui, impresora, gui::DibujoEsquemaCamara(s, *c));
  esquema.resize(900, 560);
  esquema.show();
  QApplication::processEvents();
  esquema.grab().save(salida + "esquema_camara.png");

  // The segment scheme of the path's first segment.
  const std::size_t guion = secuencia.find('-', secuencia.find('-') + 1);
  auto t = PrepararEsquemaTramo(s, secuencia.substr(0, guion));
  if (!t) return 1;
  gui::VentanaDibujo tramo(s, ui, impresora, gui::DibujoEsquemaTramo(s, *t));
  tramo.resize(900, 560);
  tramo.show();
  QApplication::processEvents();
  tramo.grab().save(salida + "esquema_tramo.png");
  return 0;
}
