/*
 * Runs the two LandXML menu commands on the session. Import first offers to save pending changes.
 * It then takes the given path or asks for one, reads the whole file and parses it into a fresh
 * project shaped like the current one. It installs that project and records its tables (and, when
 * there are chambers, the fitted plan) as one compound step of the history, with the notices last.
 * Export designs the network, refuses a failed or unfinished run through ErrorExportacionLandXml,
 * asks for the path and writes the text atomically through EscribirLandXml.
 */
#include "landxml/comando_landxml.h"

#include "drawing/geometria_plano.h"
#include "edit/comandos_plano.h"
#include "engine/calculo.h"
#include "landxml/landxml.h"
#include "model/archivos.h"
#include "model/avisos.h"

namespace cauzal {
namespace {

constexpr const char* kTituloImportar = "Importar LandXML";
constexpr const char* kTituloExportar = "Exportar a LandXML";
constexpr const char* kFiltro = "LandXML (*.xml)|*.xml";

// Shows one exclamation notice with the header and each line on its own; an empty list shows
// nothing, so a clean import opens no extra dialogs.
void Lista(Sesion& s, const std::string& cabecera, const std::vector<std::string>& lineas) {
  if (lineas.empty()) return;
  Mensaje m;
  m.titulo = kTituloImportar;
  m.icono = Icono::Exclamacion;
  m.lineasAparte = true;
  m.texto = cabecera;
  for (const std::string& l : lineas) m.texto += "\n" + l;
  s.ui->Mostrar(m);
}

}  // namespace

Resultado ImportarLandXml(Sesion& s, Historial& h, const std::string& ruta) {
  if (!GrabarCambiosPendientes(s)) return Resultado::Cancelado;
  std::string archivo = ruta;
  if (archivo.empty()) {
    PedidoArchivo pedido;
    pedido.modo = ModoDialogo::ImportarTexto;
    pedido.titulo = kTituloImportar;
    pedido.extension = "xml";
    pedido.filtro = kFiltro;
    std::optional<std::string> elegido = s.ui->ElegirArchivo(pedido);
    if (!elegido || elegido->empty()) return Resultado::Cancelado;
    archivo = *elegido;
  }
  std::string error;
  std::optional<std::string> bytes = LeerArchivoCompleto(archivo, error);
  if (!bytes) {
    Avisar(s, "No se pudo leer el archivo " + archivo + ": " + error, Icono::Exclamacion, kTituloImportar);
    return Resultado::Error;
  }
  Proyecto nuevo = ProyectoVacioComoElActual(s);
  std::optional<RedLandXml> red;
  {
    // The wait indicator lives only in this block, so it is gone before any notice below is shown.
    Espera espera(*s.ui);
    red = LeerLandXml(*bytes, nuevo, s.DiametrosEnMilimetros, error);
  }
  if (!red) {
    Avisar(s, "No se puede importar el archivo " + archivo + ": " + error, Icono::Exclamacion, kTituloImportar);
    return Resultado::Error;
  }
  if (!red->nombre.empty()) nuevo.Generales.Titulo = red->nombre;
  // Counted here, before red->tablas is moved into the history step below, while the chamber table
  // still holds the rows the plan limits are taken from.
  const int camaras = red->tablas.camaras.Filas(), tramos = red->tablas.tramos.Filas();
  const LimitesPlano l = LimitesAjustados(red->tablas.camaras);
  // Computed on `nuevo` before it is moved into the session project.
  const OpcionesPlano plano = ConExtensiones(nuevo, l.xmin, l.xmax, l.ymin, l.ymax);
  Proyecto& actual = s.proyecto;
  actual = std::move(nuevo);
  s.ExtensionProyecto.clear();
  auto paso = std::make_unique<Compuesto>("Importar LandXML");
  paso->Agregar(std::make_unique<ReemplazarTablas>("", actual, std::move(red->tablas), true, true, false));
  // The plan is fitted only when there are chambers; with none the limits would come from an empty
  // table.
  if (camaras > 0) paso->Agregar(std::make_unique<CambiarPlano>("Ajustar Plano", actual, plano));
  // A failed step returns Error with the new project already installed in the session.
  if (!h.Ejecutar(std::move(paso))) return Resultado::Error;
  RecalcularMaxNumeroCamara(actual);
  // With 12 chambers, 11 segments and 2 refusals the notice reads "Se importaron exitosamente 12
  // Cámaras y 11 Tramos (2 elementos quedaron fuera)".
  Avisar(s, "Se importaron exitosamente " + std::to_string(camaras) + " Cámaras y " + std::to_string(tramos) + " Tramos" +
                (red->rechazos.empty() ? "" : " (" + std::to_string(red->rechazos.size()) + " elementos quedaron fuera)"),
         Icono::Informacion, kTituloImportar);
  Lista(s, "Quedaron fuera " + std::to_string(red->rechazos.size()) + " elementos:", red->rechazos);
  Lista(s, "Revise:", red->avisos);
  return Resultado::Completado;
}

std::string ErrorExportacionLandXml(const Proyecto& p) {
  if (!HayProyecto(p)) return "No se ha definido un proyecto";
  if (p.Calculo.EstadoCalculo != kSinFalla || !p.Calculo.RedCalculada)
    return "La red no se exporta: su cálculo no terminó sin falla, y sus cotas de batea no son las de un diseño";
  return {};
}

bool EscribirLandXml(const Sesion& s, const std::string& ruta, std::string& error) {
  return EscribirArchivoAtomico(ruta, TextoLandXml(s), error);
}

Resultado ExportarLandXml(Sesion& s) {
  Proyecto& p = s.proyecto;
  // No project is a cancel, with a beep, not an error.
  if (!HayProyecto(p)) {
    s.ui->Pitido();
    Avisar(s, "No se ha definido un proyecto", Icono::Ninguno);
    return Resultado::Cancelado;
  }
  // The design run comes before the check, so the export reflects the current data and
  // ErrorExportacionLandXml sees the run's outcome.
  Calcular(s, false);
  if (std::string error = ErrorExportacionLandXml(p); !error.empty()) {
    Avisar(s, error, Icono::Exclamacion, kTituloExportar);
    return Resultado::Error;
  }
  PedidoArchivo pedido;
  pedido.modo = ModoDialogo::ExportarArchivo;
  pedido.titulo = kTituloExportar;
  // The dialog starts at the project file's path with .xml appended, or empty for an unsaved
  // project.
  pedido.rutaInicial = p.ArchivoProyecto.empty() ? "" : p.ArchivoProyecto + ".xml";
  pedido.extension = "xml";
  pedido.filtro = kFiltro;
  pedido.grabar = true;
  std::optional<std::string> elegido = s.ui->ElegirArchivo(pedido);
  if (!elegido || elegido->empty()) return Resultado::Cancelado;
  std::string ruta = *elegido;
  // A name typed without extension gets .xml; one with any other extension is kept as typed.
  if (ExtensionDe(ruta).empty()) ruta += ".xml";
  std::string error;
  if (!EscribirLandXml(s, ruta, error)) {
    Avisar(s, "No se pudo grabar el archivo " + ruta + "\n" + error, Icono::Exclamacion, kTituloExportar);
    return Resultado::Error;
  }
  s.ui->ArchivoEscrito(ruta);
  return Resultado::Completado;
}

}  // namespace cauzal
