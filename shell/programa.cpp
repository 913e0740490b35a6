#include "shell/programa.h"

#include <QApplication>

#include "model/comandos_archivo.h"
#include "model/referencias.h"
#include "shell/interaccion_qt.h"
#include "shell/ventana_principal.h"

namespace cauzal::gui {

int EjecutarPrograma(Variante variante, int argc, char** argv) {
  QApplication app(argc, argv);
  app.setApplicationName(variante == Variante::Pluvial ? "tormen" : "cloacal");
  InteraccionQt ui;
  Sesion sesion(variante, ui);
  sesion.DiametrosComerciales = DiametrosIncorporados(sesion.DiametrosEnMilimetros);
  NuevoProyecto(sesion);
  VentanaPrincipal ventana(sesion);
  ui.FijarPadre(&ventana);
  ventana.show();
  QStringList argumentos = app.arguments();
  if (argumentos.size() > 1) {
    AbrirProyecto(sesion, argumentos[1].toStdString());
    ventana.Actualizar();
  }
  return app.exec();
}

}  // namespace cauzal::gui
