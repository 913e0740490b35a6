// The exchange with GIS, CAD and LandXML in the main window: "Importar desde SIG o CAD...",
// "Exportar a SIG...", "Importar LandXML...", "Exportar a LandXML..." and "Sistema de
// Coordenadas del Plano...". Part of VentanaPrincipal.
#include <functional>

#include "gis/comando_sig.h"
#include "gis/exportar_sig.h"
#include "gis/sistema_sig.h"
#include "landxml/comando_landxml.h"
#include "model/avisos.h"
#include "shell/dialogo_epsg.h"
#include "shell/dialogo_importar_sig.h"
#include "shell/importar.h"
#include "shell/ventana_principal.h"

namespace cauzal::gui {

namespace {

constexpr const char* kPrimeraVez =
    "Las coordenadas del plano están en un sistema que el programa no conoce todavía. "
    "Indíquelo una vez: el programa lo recuerda para las próximas exportaciones e importaciones.";

}  // namespace

void VentanaPrincipal::ExportarSigMenu() {
  Calculando(std::function<void()>([this] {
    ExportarSig(sesion_, [this](int recordado) -> std::optional<int> {
      if (recordado > 0) return recordado;
      return DialogoEpsg::Pedir(0, kPrimeraVez, this);
    });
  }));
}

// As the SWMM import: a new, unsaved project whose tables are one step of the history.
void VentanaPrincipal::ImportadoComoNuevo(bool completado) {
  if (completado) {
    HabilitarMenusProyecto(false);
    HabilitarMenus();  // by the counts of the imported network
    doc_.Avisar(cambio::kTodo);
  }
  ConstruirRecientes();
  Actualizar();  // a save asked for first shows in the caption
}

void VentanaPrincipal::ImportarSigMenu() {
  if (calculando_) return;
  PedidoImportacionSig pedido;
  pedido.opciones = [this](const std::string& archivo, PedidoImportacionSig& p) {
    std::string error;
    const std::vector<std::string> capas = CapasSig(archivo, error);
    DialogoImportarSig d(capas, p, sesion_.SeparadorDecimal, this);
    if (d.exec() != QDialog::Accepted) return false;
    d.Aplicar(p);
    return true;
  };
  pedido.formulario = [this](const std::string& bytes, DefinicionImportacion& d, AsignacionColumnas& as) {
    Importar form(d, bytes, this);
    form.setWindowTitle(d.tabla == TablaImportada::Camaras ? "Campos de las cámaras" : "Campos de los tramos");
    if (form.exec() != QDialog::Accepted) return false;
    as = form.Asignacion();
    return true;
  };
  pedido.pedirEpsg = [this](int propuesto) {
    return DialogoEpsg::Pedir(propuesto,
                              "El archivo declara su sistema de coordenadas. Indique el del plano; "
                              "si es otro, las coordenadas se transforman a él.",
                              this);
  };
  ImportadoComoNuevo(ImportarSig(sesion_, historial_, pedido) == Resultado::Completado);
}

void VentanaPrincipal::ExportarLandXmlMenu() {
  Calculando(std::function<void()>([this] { ExportarLandXml(sesion_); }));
}

void VentanaPrincipal::ImportarLandXmlMenu() {
  if (calculando_) return;
  ImportadoComoNuevo(ImportarLandXml(sesion_, historial_, "") == Resultado::Completado);
}

void VentanaPrincipal::SistemaCoordenadasMenu() {
  AjustesSig a = LeerAjustesSig(sesion_.carpetas, sesion_.variante);
  std::optional<int> codigo = DialogoEpsg::Pedir(a.epsg, "", this);
  if (!codigo || *codigo == a.epsg) return;
  a.epsg = *codigo;
  std::string error;
  if (!GrabarAjustesSig(sesion_.carpetas, sesion_.variante, a, error))
    Avisar(sesion_, "No se pudo grabar el sistema de coordenadas: " + error, Icono::Exclamacion);
}

}  // namespace cauzal::gui
