#include "shell/programa.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QLocale>

#include "model/archivos.h"
#include "model/comandos_archivo.h"
#include "model/inicio.h"
#include "sanitary/programas.h"
#include "shell/acerca.h"
#include "shell/pistas.h"
#include "shell/ventana_principal.h"
#include "widgets/idioma.h"
#include "widgets/interaccion_qt.h"
#include "widgets/plataforma.h"

namespace cauzal::gui {

namespace {

const char* kNombrePrograma = "Cauzal";

// The start-up gate: an unknown system is warned about and the program ends.
bool PuertaAbierta(InteraccionQt& ui) {
  if (FamiliaDelSistema() != "?") return true;
  Mensaje aviso;
  aviso.texto = std::string(kNombrePrograma) + " requiere Windows XP, Vista, 7, 8 o 10 para" +
                "\noperar correctamente. El sistema operativo " +
                "\nde este equipo no ha sido reconocido y es probable " +
                "\nque el programa no pueda ejecutarse correctamente. " + "\n\n" +
                "El programa intentará ejecutarse a continuación. Si el" +
                "\nprograma no continua es posible que el sistema " +
                "\noperativo no sea compatible.";
  aviso.icono = Icono::Exclamacion;
  ui.Mostrar(aviso);
  Mensaje error;
  error.texto = "\n\nRun-time error '70':\nPermission denied";
  error.titulo = kNombrePrograma;
  error.icono = Icono::Critico;
  ui.Mostrar(error);
  return false;
}

}  // namespace

std::string RutaDelArgumento(const std::string& argumento) {
  std::string ruta = argumento;
  std::size_t punto = ruta.rfind('.');
  std::size_t barra = ruta.find_last_of("/\\");
  if (punto != std::string::npos && (barra == std::string::npos || punto > barra))
    ruta.erase(punto);
  if (!ruta.empty() && ruta.front() == '"') ruta.erase(0, 1);
  if (!ruta.empty() && ruta.back() == '"') ruta.pop_back();
  return ruta;
}

std::unique_ptr<VentanaPrincipal> IniciarVentana(Documento& documento, InteraccionQt& ui,
                                                 const std::string& carpetaPrograma,
                                                 const QStringList& argumentos) {
  Sesion& sesion = documento.sesion();
  std::string fatal;
  if (!IniciarSesion(sesion, carpetaPrograma, fatal)) {
    Mensaje m;
    m.texto = fatal;
    m.titulo = "Error Crítico";
    m.icono = Icono::Exclamacion;
    ui.Mostrar(m);
    return nullptr;
  }
  sesion.SeparadorDecimal = SeparadorDecimalDelUsuario();

  auto ventana = std::make_unique<VentanaPrincipal>(documento, ui);
  ui.FijarPadre(ventana.get());
  ventana->FijarPistas(LeerArchivoPistas(sesion.carpetas));

  if (argumentos.size() > 1) {
    std::string ruta = RutaDelArgumento(argumentos[1].toStdString());
    if (!ruta.empty() && ExisteArchivo(ConExtension(ruta, sesion.Extension()))) {
      ventana->show();
      ventana->AbrirReciente(QString::fromStdString(ruta));
    }
  }
  return ventana;
}

int EjecutarPrograma(Variante variante, int argc, char** argv) {
  QApplication app(argc, argv);
  app.setApplicationName(variante == Variante::Pluvial ? "tormen" : "cloacal");
  // The desktop entry that goes with the windows (its icon in the task bar).
  app.setDesktopFileName(variante == Variante::Pluvial ? "cauzal-tormen" : "cauzal-cloacal");
  CargarTraduccionesQt(app);
  QIcon icono;
  const QString nombreIcono = variante == Variante::Pluvial ? "cauzal-tormen" : "cauzal-cloacal";
  for (int lado : {16, 32, 48, 256})
    icono.addFile(QString(":/iconos/%1-%2.png").arg(nombreIcono).arg(lado));
  app.setWindowIcon(icono);
  InteraccionQt ui;
  if (!PuertaAbierta(ui)) return 1;

  std::string carpeta = CarpetaDelPrograma();
  std::unique_ptr<Acerca> presentacion;
  QElapsedTimer reloj;
  if (app.arguments().size() <= 1) {
    presentacion = std::make_unique<Acerca>(variante, QString::fromStdString(carpeta), false);
    presentacion->setWindowFlag(Qt::WindowStaysOnTopHint);
    presentacion->show();
    reloj.start();
    app.processEvents();
  }

  // The open project and its history belong to the document, which outlives the window.
  Documento documento(variante, ui);
  ConfigurarPrograma(documento.sesion());
  auto ventana = IniciarVentana(documento, ui, carpeta, app.arguments());
  if (!ventana) return 1;
  if (presentacion) ventana->FijarPresentacion(presentacion.get(), reloj);
  ventana->show();
  int codigo = app.exec();
  ui.FijarPadre(nullptr);
  return codigo;
}

}  // namespace cauzal::gui
