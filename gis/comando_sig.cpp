/*
 * Imports a vector GIS or CAD file as a new project. It saves or drops pending changes, picks the
 * file, reads it with LeerSig and settles the plan's coordinate system, which may mean a second,
 * transformed reading. It then matches attributes to the chamber and segment fields, with or
 * without the form, builds the network with ArmarRedSig and puts the tables in as one compound
 * history step. Remembered settings are read first and written back only after the network is
 * built, and only when pedido.recordar is set. They are the tolerance, chamber creation, direction
 * by levels, EPSG and matched attribute names kept under keys like "camaras.2".
 */
#include "gis/comando_sig.h"

#include "drawing/geometria_plano.h"
#include "edit/comandos_plano.h"
#include "gis/sistema_sig.h"
#include "model/archivos.h"
#include "model/avisos.h"

namespace cauzal {
namespace {

constexpr const char* kTitulo = "Importar desde SIG o CAD";

// Each byte goes through unsigned char so that a byte above 127 reaches std::tolower as a
// non-negative value, as the function requires; the result is used only for case-blind name
// comparison.
std::string Minusculas(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Shows one notice with the header followed by each line on its own line; an empty list shows
// nothing, so callers pass the rejection and warning lists without checking them.
void Lista(Sesion& s, const std::string& cabecera, const std::vector<std::string>& lineas) {
  if (lineas.empty()) return;
  Mensaje m;
  m.titulo = kTitulo;
  m.icono = Icono::Exclamacion;
  m.lineasAparte = true;
  m.texto = cabecera;
  for (const std::string& l : lineas) m.texto += "\n" + l;
  s.ui->Mostrar(m);
}

// The attribute named `nombre` among `campos`; -1 when absent.
int Atributo(const std::vector<std::string>& campos, const std::string& nombre) {
  // Both sides are lower-cased, so "COTA" matches "cota"; when two attributes differ only in case,
  // the first one wins.
  for (std::size_t i = 0; i < campos.size(); ++i)
    if (Minusculas(campos[i]) == Minusculas(nombre)) return static_cast<int>(i);
  return -1;
}

// The field form (or the proposal) for one table; false when cancelled.
bool Asignar(const PedidoImportacionSig& pedido, TablaImportada tabla, Variante v, const std::string& texto,
             const std::vector<std::string>& campos, const std::map<std::string, std::string>& recordados,
             std::vector<int>& atributos) {
  DefinicionImportacion d = Definicion(tabla, v);
  // The proposal from the attribute names and the remembered names is the result whenever there is
  // no form or no attribute to choose from.
  atributos = ProponerAtributos(d, campos, recordados);
  if (!pedido.formulario || campos.empty()) return true;
  d.opciones = OpcionesFormularioSig();
  // The form shows as many columns as the larger of fields and attributes, so every attribute can
  // be chosen and every field has a column.
  const int mostradas = std::max(d.Campos(), static_cast<int>(campos.size()));
  AsignacionColumnas as = AsignacionColumnas::Inicial(mostradas, d.Campos());
  // The proposal as the form's starting matching: each field its attribute's column, the
  // other columns in order after them.
  std::vector<bool> usada(static_cast<std::size_t>(mostradas) + 1, false);
  // Columns are 1-based: attribute a sits in column a + 1, and index 0 of `usada` is never used.
  for (int a : atributos)
    if (a >= 0) usada[static_cast<std::size_t>(a) + 1] = true;
  int siguiente = 1;
  // Example with 3 fields, 4 attributes and proposal {2, -1, 0}: field 1 gets column 3 and field 3
  // column 1, both active; field 2 takes the first free column, 2, inactive; the extra slot 4
  // takes column 4, inactive.
  for (int c = 1; c <= mostradas; ++c) {
    const int a = c <= d.Campos() ? atributos[static_cast<std::size_t>(c - 1)] : -1;
    if (a >= 0) {
      as.columna[static_cast<std::size_t>(c - 1)] = a + 1;
      as.activa[static_cast<std::size_t>(c - 1)] = true;
      continue;
    }
    while (siguiente <= mostradas && usada[static_cast<std::size_t>(siguiente)]) ++siguiente;
    // Only a column within range is marked as taken.
    if (siguiente <= mostradas) usada[static_cast<std::size_t>(siguiente)] = true;
    as.columna[static_cast<std::size_t>(c - 1)] = siguiente;
    as.activa[static_cast<std::size_t>(c - 1)] = false;
  }
  if (!pedido.formulario(texto, d, as)) return false;
  // Slots matched to a column past the last attribute have no attribute and become -1; such
  // columns exist when there are more fields than attributes.
  atributos = AtributosDe(as, d.Campos());
  for (int& a : atributos)
    if (a >= static_cast<int>(campos.size())) a = -1;
  return true;
}

// Keys are "tabla.k" with k the 1-based field number, which is the form `recordadas` strips back
// to "k"; an unmatched field leaves any earlier remembered name in place.
void Recordar(AjustesSig& a, const char* tabla, const std::vector<int>& atributos, const std::vector<std::string>& campos) {
  for (std::size_t k = 0; k < atributos.size(); ++k) {
    const std::string clave = std::string(tabla) + "." + std::to_string(k + 1);
    if (atributos[k] >= 0) a.campos[clave] = campos[static_cast<std::size_t>(atributos[k])];
  }
}

}  // namespace

Resultado ImportarSig(Sesion& s, Historial& h, PedidoImportacionSig pedido) {
  // The current project is replaced below, so its pending changes are settled first; a cancel
  // there stops the import.
  if (!GrabarCambiosPendientes(s)) return Resultado::Cancelado;
  AjustesSig ajustes = pedido.recordar ? LeerAjustesSig(s.carpetas, s.variante) : AjustesSig{};
  if (pedido.archivo.empty()) {
    PedidoArchivo p;
    p.modo = ModoDialogo::ImportarTexto;
    p.titulo = kTitulo;
    p.filtro = "Datos SIG y CAD (*.gpkg *.shp *.geojson *.json *.kml *.dxf)|*.gpkg;*.shp;*.geojson;*.json;*.kml;*.dxf|"
               "Todos los archivos (*)|*";
    std::optional<std::string> elegido = s.ui->ElegirArchivo(p);
    if (!elegido || elegido->empty()) return Resultado::Cancelado;
    pedido.archivo = *elegido;
    // The remembered network options apply only when the file came from the dialog; a caller that
    // names the file keeps its own pedido.red.
    pedido.red.tolerancia = ajustes.tolerancia;
    pedido.red.crearCamaras = ajustes.crearCamaras;
    pedido.red.sentidoPorCotas = ajustes.sentidoPorCotas;
  }
  // The callback may change `pedido`, its layers and network options included, before anything is
  // read.
  if (pedido.opciones && !pedido.opciones(pedido.archivo, pedido)) return Resultado::Cancelado;
  std::string error;
  std::optional<LecturaSig> lectura;
  {
    Espera espera(*s.ui);
    lectura = LeerSig(pedido.archivo, pedido.capas, error);
  }
  if (!lectura) {
    Avisar(s, "No se puede importar el archivo " + pedido.archivo + ": " + error, Icono::Exclamacion, kTitulo);
    return Resultado::Error;
  }
  // The plan's system: the one given, else the remembered one, else asked once, proposing
  // the file's. Another system than the file's means reading it again, transformed.
  if (pedido.capas.epsgPlano == 0) {
    int epsg = ajustes.epsg;
    // The user is asked only when no system is remembered, the file declares one and a pedirEpsg
    // callback was given; the choice is stored in `ajustes` so it is kept if recordar is set.
    if (epsg == 0 && lectura->epsgOrigen > 0 && pedido.pedirEpsg) {
      std::optional<int> elegido = pedido.pedirEpsg(lectura->epsgOrigen);
      if (!elegido) return Resultado::Cancelado;
      epsg = *elegido;
      ajustes.epsg = epsg;
    }
    // With epsg 0 the coordinates stay as the first reading gave them; the same system as the
    // file's needs no second reading.
    if (epsg > 0 && epsg != lectura->epsgOrigen) {
      pedido.capas.epsgPlano = epsg;
      lectura = LeerSig(pedido.archivo, pedido.capas, error);
      if (!lectura) {
        Avisar(s, "No se puede importar el archivo " + pedido.archivo + ": " + error, Icono::Exclamacion, kTitulo);
        return Resultado::Error;
      }
    }
  }

  // The tables come only from the network built below.
  Proyecto nuevo = ProyectoVacioComoElActual(s);
  AsignacionSig as;
  // Takes the remembered entries whose key starts with "tabla." and strips that prefix, so
  // "camaras.3" becomes "3".
  const auto recordadas = [&](const char* tabla) {
    std::map<std::string, std::string> r;
    for (const auto& [clave, campo] : ajustes.campos)
      if (clave.rfind(std::string(tabla) + ".", 0) == 0) r[clave.substr(std::string(tabla).size() + 1)] = campo;
    return r;
  };
  // Chambers first, then segments; a cancel in either form stops the import before any network is
  // built.
  if (!Asignar(pedido, TablaImportada::Camaras, s.variante, TextoCamposPuntos(*lectura), lectura->camposPuntos,
               recordadas("camaras"), as.camaras) ||
      !Asignar(pedido, TablaImportada::Tramos, s.variante, TextoCamposLineas(*lectura), lectura->camposLineas,
               recordadas("tramos"), as.tramos))
    return Resultado::Cancelado;
  // Slot 0 (label) and slot 1 (cover level) of the chambers take the named attribute over whatever
  // the form chose; an empty name leaves the slot as it was.
  for (auto [nombre, k] : {std::pair{&pedido.campoEtiqueta, 0}, std::pair{&pedido.campoCota, 1}}) {
    if (nombre->empty()) continue;
    const int a = Atributo(lectura->camposPuntos, *nombre);
    if (a < 0) {
      Avisar(s, "No se puede importar el archivo " + pedido.archivo + ": los puntos no tienen el campo «" + *nombre + "»",
             Icono::Exclamacion, kTitulo);
      return Resultado::Error;
    }
    as.camaras[static_cast<std::size_t>(k)] = a;
  }

  RedImportadaSig red;
  {
    Espera espera(*s.ui);
    red = ArmarRedSig(nuevo, *lectura, as, pedido.red);
  }
  if (!red.error.empty()) {
    Avisar(s, "No se puede importar el archivo " + pedido.archivo + ": " + red.error, Icono::Exclamacion, kTitulo);
    return Resultado::Error;
  }
  // Settings are stored only after the network was built without error.
  if (pedido.recordar) {
    ajustes.tolerancia = pedido.red.tolerancia;
    ajustes.crearCamaras = pedido.red.crearCamaras;
    ajustes.sentidoPorCotas = pedido.red.sentidoPorCotas;
    Recordar(ajustes, "camaras", as.camaras, lectura->camposPuntos);
    Recordar(ajustes, "tramos", as.tramos, lectura->camposLineas);
    GrabarAjustesSig(s.carpetas, s.variante, ajustes, error);  // a setting lost is no failure
  }

  // The counts are taken here, because red.tablas is moved into the command below.
  const int camaras = red.tablas.camaras.Filas(), tramos = red.tablas.tramos.Filas();
  // The plan's extents are fitted to the chamber coordinates; they are applied only when at least
  // one chamber came in.
  const LimitesPlano l = LimitesAjustados(red.tablas.camaras);
  const OpcionesPlano plano = ConExtensiones(nuevo, l.xmin, l.xmax, l.ymin, l.ymax);
  Proyecto& actual = s.proyecto;
  // The new project replaces the current one and its extension is cleared before the command runs,
  // so the tables go into the new project; both changes run as one history step.
  actual = std::move(nuevo);
  s.ExtensionProyecto.clear();
  auto paso = std::make_unique<Compuesto>("Importar SIG");
  paso->Agregar(std::make_unique<ReemplazarTablas>("", actual, std::move(red.tablas), true, true, false));
  if (camaras > 0) paso->Agregar(std::make_unique<CambiarPlano>("Ajustar Plano", actual, plano));
  if (!h.Ejecutar(std::move(paso))) return Resultado::Error;
  // Recomputed after the tables are in place.
  RecalcularMaxNumeroCamara(actual);

  // Reports how many chambers and segments were imported, adding the count of rejected elements
  // only when there are any; the lists of rejections and warnings follow in notices of their own.
  Avisar(s, "Se importaron exitosamente " + std::to_string(camaras) + " Cámaras y " + std::to_string(tramos) + " Tramos" +
                (red.rechazos.empty() ? "" : " (" + std::to_string(red.rechazos.size()) + " elementos quedaron fuera)"),
         Icono::Informacion, kTitulo);
  std::vector<std::string> rechazos;
  for (const RechazoSig& r : red.rechazos) rechazos.push_back(TextoRechazo(r));
  Lista(s, "Quedaron fuera " + std::to_string(rechazos.size()) + " elementos:", rechazos);
  Lista(s, "Revise:", red.avisos);
  return Resultado::Completado;
}

}  // namespace cauzal
