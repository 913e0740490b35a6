// Pictures of the general-data dialogs for the user's guide:
//   captura_dialogos PROYECTO CARPETA_SALIDA
// opens the project (.ALP or .ALS) and saves its "Datos Generales del Proyecto" and the
// "Imprimir Tabla" dialog of its results table and the data of the grade line check as PNG
// files.
#include <QApplication>
#include <QPixmap>
#include <cstdio>

#include "edit/historial.h"
#include "engine/calculo.h"
#include "engine/tablas_resultados.h"
#include "printing/qt/dialogo_imprimir.h"
#include "editors/dialogo_piezometrica.h"
#include "editors/dialogos_datos.h"
#include "model/comandos_archivo.h"
#include "model/inicio.h"
#include "sanitary/programas.h"
#include "widgets/interaccion_qt.h"

using namespace cauzal;

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "uso: captura_dialogos PROYECTO CARPETA_SALIDA\n");
    return 2;
  }
  const std::string proyecto = argv[1];
  const QString salida = QString::fromLocal8Bit(argv[2]) + "/";
  const std::string ext = proyecto.size() > 3 ? proyecto.substr(proyecto.size() - 3) : "";
  const bool sanitario = ext == "ALS" || ext == "als";
  gui::InteraccionQt ui;
  ui.respondedor = [](const Mensaje&) { return Respuesta::Aceptar; };
  Sesion s(sanitario ? Variante::Sanitario : Variante::Pluvial, ui);
  ConfigurarPrograma(s);
  std::string fatal;
  if (!IniciarSesion(s, QCoreApplication::applicationDirPath().toStdString() + "/", fatal)) return 1;
  s.SeparadorDecimal = ',';
  NuevoProyecto(s);
  if (AbrirProyecto(s, proyecto) != Resultado::Completado) return 1;
  Historial h(s.proyecto);
  gui::Generales d(s, ui, h);
  d.show();
  QApplication::processEvents();
  d.grab().save(salida + (sanitario ? "generales_sanitario.png" : "generales_pluvial.png"));

  Calcular(s, false);
  gui::DialogoImprimirTabla imprimir(s, ConstruirTabla(s, kTablaResultados, s.SeparadorDecimal),
                                    RangoTabla{0, 0, 0, 0});
  imprimir.show();
  QApplication::processEvents();
  imprimir.grab().save(salida + (sanitario ? "imprimir_sanitario.png" : "imprimir_pluvial.png"));

  gui::DatosPiezometrica piezometrica(s.piezometrica, s.SeparadorDecimal);
  piezometrica.show();
  QApplication::processEvents();
  piezometrica.grab().save(salida + "datos_piezometrica.png");
  return 0;
}
