// The plan's editing commands in the main window: the tools' dialogs and context menu, and
// the commands on the whole network. Part of VentanaPrincipal.
#include <QAction>
#include <QCursor>
#include <QMenu>

#include "editors/dialogos_datos.h"
#include "model/comandos_archivo.h"
#include "model/numeros.h"
#include "plan/area_plano.h"
#include "plan/dialogos_red.h"
#include "plan/paleta_herramientas.h"
#include "plantools/opciones_plano.h"
#include "plantools/red_basica.h"
#include "plantools/renumeracion.h"
#include "shell/ventana_principal.h"
#include "widgets/ayuda.h"
#include "widgets/interaccion_qt.h"

namespace cauzal::gui {

namespace {

constexpr int kContextoRedAutomatica = 7;
constexpr int kContextoAjuste = 21;

}  // namespace

void VentanaPrincipal::ConectarMenusPlano() {
  connect(findChild<QAction*>("mnuRedAuto"), &QAction::triggered, this, &VentanaPrincipal::RedAutoMenu);
  connect(findChild<QAction*>("mnuRenumera"), &QAction::triggered, this, &VentanaPrincipal::RenumeraMenu);
  connect(findChild<QAction*>("mnuPrecision"), &QAction::triggered, this, &VentanaPrincipal::PrecisionMenu);
  connect(findChild<QAction*>("mnuRadioCamaras"), &QAction::triggered, this,
          &VentanaPrincipal::RadioCamarasMenu);
  // Renumbering needs something to number: checked each time the menu opens.
  auto* herramientas = findChild<QMenu*>("mnuHerramientas");
  connect(herramientas, &QMenu::aboutToShow, this, [this] {
    findChild<QAction*>("mnuRenumera")->setEnabled(HayProyecto(sesion_.proyecto));
  });
  connect(findChild<QAction*>("mnuPropsElegido"), &QAction::triggered, this, [this] {
    if (AreaPlano* plano = Plano()) plano->Propiedades();
  });
  connect(findChild<QAction*>("mnuEliminarElegido"), &QAction::triggered, this,
          &VentanaPrincipal::EliminarElegido);
}

void VentanaPrincipal::ConectarHerramientas(AreaPlano* plano) {
  ControladorHerramientas& h = plano->Herramientas();
  h.FijarHistorial(&historial_);
  h.ventanas.camara = [this](int fila, const NuevaCamara* nueva) {
    return EditarCamara(sesion_, ui_, historial_, fila, this, nueva);
  };
  h.ventanas.tramo = [this](int fila, const NuevoTramo* nuevo) {
    return EditarTramo(sesion_, ui_, historial_, fila, this, nuevo);
  };
  h.ventanas.menuContextual = [this] {
    if (auto* menu = findChild<QMenu*>("mnuEmerge")) menu->exec(QCursor::pos());
  };
  if (findChild<PaletaHerramientas*>()) return;
  auto* paleta = new PaletaHerramientas(sesion_, this);
  paleta->FijarHerramienta(herramienta_);
  connect(paleta, &PaletaHerramientas::HerramientaElegida, this, &VentanaPrincipal::ElegirHerramienta);
  connect(paleta, &PaletaHerramientas::Cerrada, this, [this] {
    sesion_.config.VerHerramientas = 0;
    if (auto* ver = findChild<QAction*>("mnuVerTools")) ver->setChecked(false);
    GrabarPreferencias();
  });
  connect(findChild<QAction*>("mnuVerTools"), &QAction::triggered, paleta, &PaletaHerramientas::Mostrar);
}

void VentanaPrincipal::PreguntarGrabar(const char* antesDe) {
  if (!sesion_.proyecto.ProyectoModificado) return;
  Mensaje m;
  m.texto = std::string("Se han realizado cambios en el proyecto en curso, desea grabarlos antes de ") +
            antesDe + "?";
  m.icono = Icono::Pregunta;
  m.botones = Botones::SiNo;
  m.porDefecto = Respuesta::Si;
  if (ui_.Mostrar(m) == Respuesta::Si) Grabar(false);
}

void VentanaPrincipal::RedAutoMenu() {
  if (calculando_) return;
  PreguntarGrabar("generar la red básica automática");
  FrmRedAuto dialogo(sesion_, this);
  AyudaConF1(&dialogo, sesion_.carpetas.programa, kContextoRedAutomatica, ui_);
  if (dialogo.exec() != QDialog::Accepted) return;
  Proyecto& p = sesion_.proyecto;
  historial_.Ejecutar(std::make_unique<ReemplazarProyecto>(
      "Red Básica Automática", p,
      GenerarRedBasica(p, dialogo.Pedido(), sesion_.DiametrosComerciales, sesion_.DiametrosEnMilimetros)));
  HabilitarMenusProyecto(true);
  ElegirHerramienta(herramienta_);
  if (AreaPlano* plano = Plano()) plano->NuevoPlano();  // a new network: the whole plan in view
}

void VentanaPrincipal::RenumeraMenu() {
  if (calculando_ || !HayProyecto(sesion_.proyecto)) return;
  PreguntarGrabar("ejecutar la renumeración automática");
  FrmRenumAuto dialogo(sesion_, toleranciaRenumeracion_, this);
  AyudaConF1(&dialogo, sesion_.carpetas.programa, kContextoRedAutomatica, ui_);
  const int aceptado = dialogo.exec();
  toleranciaRenumeracion_ = dialogo.ToleranciaLeida();
  if (aceptado != QDialog::Accepted) return;
  historial_.Ejecutar(ComandoRenumerar(sesion_.proyecto, dialogo.Sentido(), toleranciaRenumeracion_));
}

void VentanaPrincipal::PrecisionMenu() {
  if (calculando_) return;
  Precision dialogo(sesion_, this);
  AyudaConF1(&dialogo, sesion_.carpetas.programa, kContextoAjuste, ui_);
  if (dialogo.exec() != QDialog::Accepted) return;
  GrabarPreferencias();
  RedibujarPlano();
}

void VentanaPrincipal::RadioCamarasMenu() {
  if (calculando_) return;
  Proyecto& p = sesion_.proyecto;
  auto texto = ui_.PedirTexto("Introduzca el radio de las cámaras en las\nmismas unidades del plano.",
                              "Radio de cámaras", TextoRegional(p.RadioCamaras, sesion_.SeparadorDecimal));
  if (!texto || texto->empty()) return;
  auto r = RevisarRadioCamaras(p, *texto, {sesion_.SeparadorDecimal, sesion_.SeparadorDecimal == ',' ? '.' : ','});
  if (auto* aviso = std::get_if<Mensaje>(&r)) {
    ui_.Mostrar(*aviso);
    return;
  }
  historial_.Ejecutar(std::make_unique<CambiarRadioCamaras>(p, std::get<float>(r)));
}

}  // namespace cauzal::gui
