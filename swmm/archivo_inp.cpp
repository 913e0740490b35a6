#include "swmm/archivo_inp.h"

#include <charconv>
#include <cmath>

#include "engine/calculo.h"
#include "model/archivos.h"
#include "model/avisos.h"
#include "model/texto.h"

namespace cauzal {
namespace {

// A number with a period and a fixed number of decimals ("0.2540"); never "-0.0000".
std::string Fijo(double v, int decimales) {
  const double unidad = std::pow(10.0, -decimales);
  if (std::fabs(v) < unidad / 2) v = 0;
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimales);
  return std::string(buf, r.ptr);
}

// One column: the text padded to `ancho`, then a blank (a longer text keeps its blank).
std::string Col(const std::string& texto, std::size_t ancho) {
  std::string r = texto;
  if (r.size() < ancho) r.append(ancho - r.size(), ' ');
  return r + ' ';
}

constexpr std::size_t kNombre = 16, kNumero = 10;

// The section heading and its column captions as comment lines.
void Seccion(std::string& o, const char* nombre, std::initializer_list<std::pair<const char*, std::size_t>> columnas) {
  o += std::string("[") + nombre + "]\n";
  std::string titulos = ";;", rayas = ";;";
  bool primera = true;
  for (auto [titulo, ancho] : columnas) {
    const std::size_t a = primera ? ancho - 2 : ancho;  // the first column starts after ";;"
    titulos += Col(titulo, a);
    rayas += std::string(a, '-') + ' ';
    primera = false;
  }
  while (!titulos.empty() && titulos.back() == ' ') titulos.pop_back();
  rayas.pop_back();
  o += titulos + "\n" + rayas + "\n";
}

constexpr const char* kTituloComando = "Exportar a SWMM 5";

// Clock time of a whole number of minutes, "hh:mm" (the form the model reads everywhere).
std::string Hora(double minutos) {
  const long m = std::lround(minutos);
  const long resto = m % 60;
  const long horas = m / 60;
  return (horas < 10 ? "0" : "") + std::to_string(horas) + ":" + (resto < 10 ? "0" : "") + std::to_string(resto);
}

// A dynamic-wave run in litres per second, offsets as depths above the nodes, from
// 1 January 2000 at midnight for red.duracion minutes.
void Opciones(std::string& o, const RedSwmm& red) {
  const bool tormenta = red.forma == FormaSwmm::Tormenta;
  const long minutos = std::lround(red.duracion);
  const long dia = 1 + minutos / 1440;  // a run of a few days stays within January
  const std::string fin = std::string("01/") + (dia < 10 ? "0" : "") + std::to_string(dia) + "/2000";
  const std::string paso = Fijo(red.pasoCalculo, 1);
  o += "\n[OPTIONS]\n;;Option             Value\n";
  const std::pair<const char*, std::string> opciones[] = {
      {"FLOW_UNITS", "LPS"},           {"INFILTRATION", "HORTON"},
      {"FLOW_ROUTING", "DYNWAVE"},     {"LINK_OFFSETS", "DEPTH"},
      {"MIN_SLOPE", "0"},              {"ALLOW_PONDING", "NO"},
      {"SKIP_STEADY_STATE", "NO"},     {"IGNORE_RAINFALL", tormenta ? "NO" : "YES"},
      {"START_DATE", "01/01/2000"},    {"START_TIME", "00:00:00"},
      {"REPORT_START_DATE", "01/01/2000"}, {"REPORT_START_TIME", "00:00:00"},
      {"END_DATE", fin},               {"END_TIME", Hora(static_cast<double>(minutos % 1440)) + ":00"},
      {"REPORT_STEP", "00:01:00"},     {"WET_STEP", tormenta ? "00:01:00" : "00:05:00"},
      {"DRY_STEP", "01:00:00"},        {"ROUTING_STEP", paso},
      {"INERTIAL_DAMPING", "PARTIAL"}, {"NORMAL_FLOW_LIMITED", "BOTH"},
      {"FORCE_MAIN_EQUATION", "H-W"},  {"VARIABLE_STEP", "0.75"},
      {"LENGTHENING_STEP", "0"},       {"MIN_SURFAREA", "0"},
      {"MAX_TRIALS", "8"},             {"HEAD_TOLERANCE", "0.0015"},
      {"SYS_FLOW_TOL", "5"},           {"LAT_FLOW_TOL", "5"},
      {"MINIMUM_STEP", "0.5"},         {"THREADS", "1"},
  };
  for (const auto& [clave, valor] : opciones) o += Col(clave, 20) + valor + "\n";
}

// The rain gage of the subcatchments: the design storm, or in the form "caudales" (rain
// ignored) a series without rain.
void Lluvia(std::string& o, const RedSwmm& red) {
  const bool tormenta = red.forma == FormaSwmm::Tormenta;
  const char* serie = tormenta ? "Tormenta" : "SinLluvia";
  o += "\n";
  Seccion(o, "RAINGAGES", {{"Name", kNombre}, {"Format", kNumero}, {"Interval", kNumero},
                           {"SCF", 6}, {"Source", kNombre}});
  o += Col("Lluvia", kNombre) + Col("INTENSITY", kNumero) +
       Col(Hora(tormenta ? red.intervaloLluvia : 60), kNumero) + Col("1.0", 6) +
       Col("TIMESERIES", kNombre) + serie + "\n";
  o += "\n";
  Seccion(o, "TIMESERIES", {{"Name", kNombre}, {"Time", kNumero}, {"Value (mm/h)", kNumero}});
  std::vector<double> bloques = tormenta ? red.lluvia : std::vector<double>{0};
  const double intervalo = tormenta ? red.intervaloLluvia : 60;
  bloques.push_back(0);  // the rain ends after the last block
  for (std::size_t i = 0; i < bloques.size(); ++i)
    o += Col(serie, kNombre) + Col(Hora(static_cast<double>(i) * intervalo), kNumero) +
         Fijo(bloques[i], 3) + "\n";
}

// The land: all of it impervious or pervious at the share of the runoff coefficient; the
// impervious part keeps no water in depressions and the pervious part takes in all the rain
// (a capacity far above any design storm), so that a storm's runoff is C times its rain.
void Subcuencas(std::string& o, const RedSwmm& red) {
  if (red.subcuencas.empty()) return;
  Lluvia(o, red);
  o += "\n";
  Seccion(o, "SUBCATCHMENTS", {{"Name", kNombre}, {"Rain Gage", kNombre}, {"Outlet", kNombre},
                               {"Area", kNumero}, {"%Imperv", kNumero}, {"Width", kNumero},
                               {"%Slope", kNumero}, {"CurbLen", kNumero}});
  for (const SubcuencaSwmm& c : red.subcuencas)
    o += Col(c.nombre, kNombre) + Col("Lluvia", kNombre) + Col(red.nodos[static_cast<std::size_t>(c.nodo)].nombre, kNombre) +
         Col(Fijo(c.area, 4), kNumero) + Col(Fijo(c.impermeable, 2), kNumero) +
         Col(Fijo(c.ancho, 3), kNumero) + Col(Fijo(c.pendiente, 4), kNumero) + "0\n";
  o += "\n";
  Seccion(o, "SUBAREAS", {{"Subcatchment", kNombre}, {"N-Imperv", kNumero}, {"N-Perv", kNumero},
                          {"S-Imperv", kNumero}, {"S-Perv", kNumero}, {"PctZero", kNumero},
                          {"RouteTo", kNumero}});
  for (const SubcuencaSwmm& c : red.subcuencas)
    o += Col(c.nombre, kNombre) + Col("0.015", kNumero) + Col("0.24", kNumero) +
         Col("0", kNumero) + Col("5", kNumero) + Col("100", kNumero) + "OUTLET\n";
  o += "\n";
  Seccion(o, "INFILTRATION", {{"Subcatchment", kNombre}, {"MaxRate", kNumero}, {"MinRate", kNumero},
                              {"Decay", kNumero}, {"DryTime", kNumero}, {"MaxInfil", kNumero}});
  for (const SubcuencaSwmm& c : red.subcuencas)
    o += Col(c.nombre, kNombre) + Col("1000", kNumero) + Col("1000", kNumero) +
         Col("4", kNumero) + Col("7", kNumero) + "0\n";
}

void Nodos(std::string& o, const RedSwmm& red) {
  o += "\n";
  Seccion(o, "JUNCTIONS", {{"Name", kNombre}, {"Elevation", kNumero}, {"MaxDepth", kNumero},
                           {"InitDepth", kNumero}, {"SurDepth", kNumero}, {"Aponded", kNumero}});
  for (const NodoSwmm& n : red.nodos) {
    if (n.descarga) continue;
    o += Col(n.nombre, kNombre) + Col(Fijo(n.cota, 4), kNumero) +
         Col(Fijo(n.profundidad, 4), kNumero) + Col(Fijo(n.profundidadInicial, 4), kNumero) +
         Col("0", kNumero) + "0\n";
  }

  o += "\n";
  Seccion(o, "OUTFALLS", {{"Name", kNombre}, {"Elevation", kNumero}, {"Type", kNumero},
                          {"Stage Data", kNombre}, {"Gated", 8}, {"Route To", kNombre}});
  for (const NodoSwmm& n : red.nodos) {
    if (!n.descarga) continue;
    o += Col(n.nombre, kNombre) + Col(Fijo(n.cota, 4), kNumero) + Col("FREE", kNumero) +
         Col("", kNombre) + "NO\n";
  }
}

void Conductos(std::string& o, const RedSwmm& red) {
  o += "\n";
  Seccion(o, "CONDUITS", {{"Name", kNombre}, {"From Node", kNombre}, {"To Node", kNombre},
                          {"Length", kNumero}, {"Roughness", kNumero}, {"InOffset", kNumero},
                          {"OutOffset", kNumero}, {"InitFlow", kNumero}, {"MaxFlow", kNumero}});
  for (const ConductoSwmm& c : red.conductos) {
    o += Col(c.nombre, kNombre) + Col(red.nodos[static_cast<std::size_t>(c.desde)].nombre, kNombre) +
         Col(red.nodos[static_cast<std::size_t>(c.hasta)].nombre, kNombre) + Col(Fijo(c.longitud, 3), kNumero) +
         Col(Fijo(c.manning, 4), kNumero) + Col(Fijo(c.desnivelEntrada, 4), kNumero) +
         Col(Fijo(c.desnivelSalida, 4), kNumero) + Col(Fijo(c.caudalInicial, 3), kNumero) + "0\n";
  }

  o += "\n";
  Seccion(o, "XSECTIONS", {{"Link", kNombre}, {"Shape", 12}, {"Geom1", kNumero},
                           {"Geom2", kNumero}, {"Geom3", kNumero}, {"Geom4", kNumero},
                           {"Barrels", kNumero}, {"Culvert", kNumero}});
  for (const ConductoSwmm& c : red.conductos) {
    o += Col(c.nombre, kNombre) + Col("CIRCULAR", 12) + Col(Fijo(c.diametro, 4), kNumero) +
         Col("0", kNumero) + Col("0", kNumero) + Col("0", kNumero) + "1\n";
  }
}

void Caudales(std::string& o, const RedSwmm& red) {
  o += "\n";
  Seccion(o, "INFLOWS", {{"Node", kNombre}, {"Constituent", kNombre}, {"Time Series", kNombre},
                         {"Type", 8}, {"Mfactor", 8}, {"Sfactor", 8}, {"Baseline", 8},
                         {"Pattern", 8}});
  for (const NodoSwmm& n : red.nodos) {
    const std::string caudal = Fijo(n.caudal, 3);
    if (!(std::stod(caudal) > 0)) continue;  // no inflow of its own, or one that rounds to none
    o += Col(n.nombre, kNombre) + Col("FLOW", kNombre) + Col("\"\"", kNombre) + Col("FLOW", 8) +
         Col("1.0", 8) + Col("1.0", 8) + caudal + "\n";
  }
}

// Every object's series in the binary results; the status report without the input echo.
void Reporte(std::string& o) {
  o += "\n[REPORT]\n;;Reporting Options\n";
  o += "INPUT      NO\nCONTROLS   NO\nSUBCATCHMENTS ALL\nNODES ALL\nLINKS ALL\n";
}

// [TAGS] carry each chamber's cover level, which a junction's depth keeps only when the
// cover lies above the invert and an outfall not at all.
void Mapa(std::string& o, const RedSwmm& red) {
  o += "\n";
  Seccion(o, "TAGS", {{"Object", 6}, {"Name", kNombre}, {"Tag", kNombre}});
  for (const NodoSwmm& n : red.nodos) o += Col("Node", 6) + Col(n.nombre, kNombre) + "Tapa=" + Fijo(n.tapa, 4) + "\n";

  o += "\n";
  Seccion(o, "COORDINATES", {{"Node", kNombre}, {"X-Coord", 18}, {"Y-Coord", 18}});
  for (const NodoSwmm& n : red.nodos) {
    o += Col(n.nombre, kNombre) + Col(Fijo(n.x, 3), 18) + Fijo(n.y, 3) + "\n";
  }

  o += "\n[MAP]\n";
  o += "DIMENSIONS " + Fijo(red.xmin, 3) + " " + Fijo(red.ymin, 3) + " " + Fijo(red.xmax, 3) +
       " " + Fijo(red.ymax, 3) + "\n";
  o += "UNITS      METERS\n";
}

}  // namespace

std::string TextoInp(const RedSwmm& red) {
  std::string o;
  o += "[TITLE]\n;;Project Title/Notes\n";
  for (const std::string& l : red.titulo) o += l + "\n";
  Opciones(o, red);
  Subcuencas(o, red);
  Nodos(o, red);
  Conductos(o, red);
  Caudales(o, red);
  Reporte(o);
  Mapa(o, red);
  return o;
}

std::string BytesInp(const Sesion& s, const OpcionesSwmm& o) {
  return ConFinesDeLineaCrLf(Utf8ACp1252(TextoInp(ConstruirRedSwmm(s, o))));
}

bool EscribirInp(const Sesion& s, const std::string& ruta, std::string& error,
                 const OpcionesSwmm& o) {
  error = ErrorExportacionSwmm(s.proyecto, o);
  if (!error.empty()) return false;
  return EscribirArchivoAtomico(ruta, BytesInp(s, o), error);
}

Resultado ExportarSwmm(Sesion& s, const FormularioSwmm& formulario) {
  Proyecto& p = s.proyecto;
  if (!HayProyecto(p)) {
    s.ui->Pitido();
    Avisar(s, "No se ha definido un proyecto", Icono::Ninguno);
    return Resultado::Cancelado;
  }
  // The run shows its own failure message; the export then says why it stops.
  Calcular(s, false);
  if (std::string error = ErrorExportacionSwmm(p); !error.empty()) {
    Avisar(s, error, Icono::Exclamacion, kTituloComando);
    return Resultado::Error;
  }
  OpcionesSwmm opciones;
  if (formulario && !formulario(opciones)) return Resultado::Cancelado;
  if (std::string error = ErrorExportacionSwmm(p, opciones); !error.empty()) {
    Avisar(s, error, Icono::Exclamacion, kTituloComando);
    return Resultado::Error;
  }

  PedidoArchivo pedido;
  pedido.modo = ModoDialogo::ExportarArchivo;
  pedido.titulo = kTituloComando;
  pedido.rutaInicial = p.ArchivoProyecto.empty() ? "" : p.ArchivoProyecto + ".inp";
  pedido.extension = "inp";
  pedido.filtro = "Modelo SWMM 5 (*.inp)|*.inp";
  pedido.grabar = true;
  std::optional<std::string> elegido = s.ui->ElegirArchivo(pedido);
  if (!elegido || elegido->empty()) return Resultado::Cancelado;
  std::string ruta = *elegido;
  if (ExtensionDe(ruta).empty()) ruta += ".inp";

  std::string error;
  bool escrito;
  {
    Espera espera(*s.ui);
    escrito = EscribirInp(s, ruta, error, opciones);
  }
  if (!escrito) {
    Avisar(s,
           "No se pudo grabar el archivo " + ruta + "\n" + error + "\n\n" +
               "El archivo anterior no se ha modificado.",
           Icono::Critico, kTituloComando);
    return Resultado::Error;
  }
  s.ui->ArchivoEscrito(ruta);
  Avisar(s, "Se exportó exitosamente el archivo " + ruta, Icono::Informacion);
  return Resultado::Completado;
}

}  // namespace cauzal
