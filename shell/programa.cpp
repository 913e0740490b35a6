#include "shell/programa.h"

#include <QApplication>

#include "model/comandos_archivo.h"
#include "model/inicio.h"
#include "shell/interaccion_qt.h"
#include "shell/ventana_principal.h"

namespace cauzal::gui {

int EjecutarPrograma(Variante variante, int argc, char** argv) {
  QApplication app(argc, argv);
  app.setApplicationName(variante == Variante::Pluvial ? "tormen" : "cloacal");
  InteraccionQt ui;
  Sesion sesion(variante, ui);
  std::string fatal;
  if (!IniciarSesion(sesion, CarpetaDelEjecutable(), fatal)) {
    Mensaje m;
    m.texto = fatal;
    m.titulo = "Error Crítico";
    m.icono = Icono::Exclamacion;
    ui.Mostrar(m);
    return 1;
  }
  VentanaPrincipal ventana(sesion);
  ui.FijarPadre(&ventana);
  ventana.show();
  QStringList argumentos = app.arguments();
  if (argumentos.size() > 1) {
    AbrirProyecto(sesion, argumentos[1].toStdString());
    ventana.Actualizar();
  }
  int codigo = app.exec();
  std::string error;
  GrabarConfiguracion(sesion, error);
  return codigo;
}

}  // namespace cauzal::gui
