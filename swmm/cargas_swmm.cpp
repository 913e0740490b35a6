#include "swmm/cargas_swmm.h"

#include <algorithm>
#include <cmath>

#include "engine/mapa_columnas.h"
#include "engine/seccion_circular.h"

namespace cauzal {
namespace {

constexpr double kManningImpermeable = 0.015;

// The flow a segment adds of its own, L/s: storm, what it collects (own area and its
// chamber's additional inflow); sanitary, its design contribution before the minimum.
double CaudalPropio(const Proyecto& p, int k) {
  const Tabla& t = p.TablaTramos;
  if (p.variante == Variante::Pluvial) return t(k, tramo::k18QColector);
  return double{t(k, tramo_sanitario::k49QSinMinimo)} -
         double{t(k, tramo_sanitario::k57QAguasArriba)};
}

// What the segment carries once the constant inflows have gone through the network, L/s.
double CaudalSinMinimo(const Proyecto& p, int k) {
  return p.variante == Variante::Pluvial ? p.TablaTramos(k, tramo::k40QSinMinimo)
                                         : p.TablaTramos(k, tramo_sanitario::k49QSinMinimo);
}

double AreaPropia(const Proyecto& p, int k) {
  const Tabla& t = p.TablaTramos;
  namespace ts = tramo_sanitario;
  if (p.variante == Variante::Pluvial) return t(k, tramo::k04Area);
  return double{t(k, ts::k04AreaDomestica)} + double{t(k, ts::k06AreaIndustrial)} +
         double{t(k, ts::k07AreaComercial)} + double{t(k, ts::k08AreaInstitucional)};
}

// Normal depth of the flow in the conduit, m; the diameter when it runs full.
double TiranteNormal(const ConductoSwmm& c, double pendiente, double caudal) {
  Conducto tubo{c.diametro, c.manning, pendiente, caudal / 1000.0};
  if (!(caudal > 0)) return 0;
  return tubo.TirantesNormales().inferior.value_or(c.diametro);
}

// Slope (%) of a plane of length `l` (m) that reaches equilibrium in `te` (min) at an
// intensity `intensidad` (L/s/ha) by the kinematic wave: te = (n L / (√S i^(2/3)))^(3/5).
double PendienteCuenca(double l, double te, double intensidad) {
  const double i = intensidad / kLpsHaPorMmH / 3.6e6;  // m/s
  const double segundos = te * 60;
  if (!(i > 0) || !(segundos > 0) || !(l > 0)) return 1;
  const double raiz = kManningImpermeable * l / (std::pow(i, 2.0 / 3) * std::pow(segundos, 5.0 / 3));
  return std::clamp(raiz * raiz * 100, 0.01, 100.0);
}

void Subcuencas(const Proyecto& p, RedSwmm& red) {
  const Tabla& t = p.TablaTramos;
  const MapaColumnas& m = MapaDe(p.variante);
  const bool pluvial = p.variante == Variante::Pluvial;
  for (const ConductoSwmm& c : red.conductos) {
    const int k = c.tramo;
    const double area = AreaPropia(p, k);
    if (!(area > 0) || !(c.longitud > 0)) continue;
    SubcuencaSwmm sc;
    sc.nombre = c.nombre;
    sc.nodo = c.desde;
    sc.area = area;
    sc.impermeable = pluvial ? 100.0 * double{p.Generales.CoeficienteImpermeabilidad} : 0;
    sc.ancho = area * 10000.0 / c.longitud;
    sc.pendiente = pluvial ? PendienteCuenca(c.longitud, t(k, tramo::k15Te), t(k, tramo::k17Intensidad))
                           : std::clamp(double{t(k, m.pendiente)} * 100, 0.01, 100.0);
    red.subcuencas.push_back(sc);
  }
}

// The longest time from a head to an outfall at the design velocities, min. A designed
// project keeps its rows in calculation order: every segment after those arriving at its
// start.
double TiempoViajeMaximo(const Proyecto& p) {
  const Tabla& t = p.TablaTramos;
  const MapaColumnas& m = MapaDe(p.variante);
  std::vector<double> hasta(static_cast<std::size_t>(p.NumCamaras()) + 1, 0.0);
  double maximo = 0;
  for (int k = 1; k <= p.NumTramos(); ++k) {
    const int de = static_cast<int>(t(k, m.de)), a = static_cast<int>(t(k, m.a));
    if (de < 1 || de > p.NumCamaras() || a < 1 || a > p.NumCamaras()) continue;
    const double v = t(k, m.vReal) > 0 ? double{t(k, m.vReal)} : double{t(k, m.vLleno)};
    const double viaje = v > 0 ? double{t(k, m.longitud)} / v / 60 : 0;
    const double llegada = hasta[static_cast<std::size_t>(de)] + viaje;
    hasta[static_cast<std::size_t>(a)] = std::max(hasta[static_cast<std::size_t>(a)], llegada);
    maximo = std::max(maximo, llegada);
  }
  return maximo;
}

double PasoCalculo(const Proyecto& p, const RedSwmm& red) {
  const MapaColumnas& m = MapaDe(p.variante);
  double paso = 30;
  for (const ConductoSwmm& c : red.conductos) {
    const double celeridad = double{p.TablaTramos(c.tramo, m.vLleno)} + std::sqrt(kGravedad * c.diametro);
    if (celeridad > 0) paso = std::min(paso, c.longitud / celeridad);
  }
  return std::max(0.5, std::floor(paso * 10) / 10);
}

}  // namespace

void CargarRedSwmm(const Sesion& s, const OpcionesSwmm& o, RedSwmm& red) {
  const Proyecto& p = s.proyecto;
  const Tabla& t = p.TablaTramos;
  const MapaColumnas& m = MapaDe(p.variante);
  red.forma = o.forma;
  const bool tormenta = o.forma == FormaSwmm::Tormenta;
  for (ConductoSwmm& c : red.conductos) {
    const int k = c.tramo;
    NodoSwmm& inicio = red.nodos[static_cast<std::size_t>(c.desde)];
    if (tormenta) {
      inicio.caudal += double{p.TablaCamaras(static_cast<int>(t(k, m.de)), camara::k07QAdicional)};
      continue;
    }
    // Every node takes at most one leaving pipe, so its inflow is that segment's own flow
    // and its water level that pipe's.
    inicio.caudal += CaudalPropio(p, k);
    c.caudalInicial = CaudalSinMinimo(p, k);
    const double pendiente = (double{t(k, m.bateaInicial)} - double{t(k, m.bateaFinal)}) / c.longitud;
    double y = c.desnivelEntrada + TiranteNormal(c, pendiente, c.caudalInicial);
    if (inicio.profundidad > 0) y = std::min(y, inicio.profundidad);
    if (!inicio.descarga) inicio.profundidadInicial = std::round(y * 10000) / 10000;
  }
  Subcuencas(p, red);

  double tormentaMin = 0;
  if (tormenta) {
    red.lluvia = HietogramaBloquesAlternos(p.CurvaLluvia, o.tormenta);
    red.intervaloLluvia = o.tormenta.intervalo;
    tormentaMin = DuracionTormenta(p.CurvaLluvia, o.tormenta);
  }
  const double despues = std::max(60.0, 2 * TiempoViajeMaximo(p));
  red.duracion = std::ceil((tormentaMin + despues) / 10 - 1e-9) * 10;
  red.pasoCalculo = PasoCalculo(p, red);
}

}  // namespace cauzal
