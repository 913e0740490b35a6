#include "engine/perfil_tramo.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace cauzal {
namespace {

constexpr int kMaxPasos = 400;
constexpr int kMaxPuntos = 2 * kMaxPasos + 8;

// Stations of one profile: x in m from where the integration started, depth in m.
struct Curva {
  struct Punto {
    double x, y;
  };
  std::array<Punto, kMaxPuntos> p;
  int n = 0;
  void Agregar(double x, double y) {
    if (n < kMaxPuntos) p[static_cast<std::size_t>(n++)] = {x, y};
  }
  const Punto& Ultimo() const { return p[static_cast<std::size_t>(n - 1)]; }
  // Depth at x by straight lines between stations (the ends held beyond them).
  double En(double x) const {
    if (x <= p[0].x) return p[0].y;
    for (int i = 1; i < n; ++i) {
      const Punto& a = p[static_cast<std::size_t>(i - 1)];
      const Punto& b = p[static_cast<std::size_t>(i)];
      if (x <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x) : b.y;
    }
    return Ultimo().y;
  }
};

struct Avance {
  double x, y;
  bool llego;  // reached the end of the pipe
};

// dx/dy of a gradually varied profile, (1 - Fr^2) / (S0 - Sf), taken along `sentido`: +1
// downstream, -1 upstream.
double Pendiente(const Conducto& c, double y, int sentido) {
  const ElementosSeccion e = c.Elementos(y);
  const double froude2 = c.caudal * c.caudal * e.ancho / (kGravedad * e.area * e.area * e.area);
  return (1 - froude2) / (sentido * (c.pendiente - c.PendienteFriccion(e)));
}

// The point t in [t0, t0 + 1] of a step of length `total` whose distance from t0 is
// `distancia`: Newton on Simpson's integral of the rate from t0 (the rate is the
// derivative), starting where the distance would fall at a constant rate. `g0`: rate at t0.
template <typename Tirante, typename Ritmo>
double Parte(double t0, double g0, double distancia, double total, Tirante tirante, Ritmo ritmo) {
  double t = t0 + distancia / total;
  for (int i = 0; i < 4; ++i) {
    const double h = t - t0;
    const double gt = ritmo(tirante(t));
    const double recorrido = h * (g0 + 4 * ritmo(tirante(t0 + 0.5 * h)) + gt) / 6;
    if (!(gt > 0)) break;
    const double siguiente = std::clamp(t - (recorrido - distancia) / gt, t0, t0 + 1);
    if (std::fabs(siguiente - t) < 1e-9) return siguiente;
    t = siguiente;
  }
  return t;
}

// Direct step from depth y0 at x0 towards yT, `sentido` +1 downstream or -1 upstream: the
// distance over each depth step is the integral of dx/dy by Simpson's rule. Towards a
// normal depth (an asymptote: within 1e-4 D of it the flow is taken as uniform) the steps
// are equal in ln|y - yT|, where the profile's approach is nearly exponential and the
// integrand smooth; towards a depth the profile reaches (critical, or the crown), equal in
// depth. The end of the pipe falls inside a step where its distance does (Parte).
Avance Integrar(const Conducto& c, double x0, double y0, double yT, bool asintota, int sentido,
                double longitud, int pasos, Curva& curva) {
  const double delta0 = y0 - yT;
  const double tolerancia = 1e-4 * c.diametro;
  if (asintota && std::fabs(delta0) <= tolerancia) return {x0, y0, false};
  // Step k goes from t = k-1 to t = k; y(t) is the depth there and dy/dt its rate. Towards
  // an asymptote every step divides |y - yT| alike, as `pasos` steps divide the widest span
  // there can be, from a diameter to the tolerance: a profile that starts closer needs fewer.
  double paso = 1.0 / pasos;
  if (asintota) {
    const double span = std::log(tolerancia / std::fabs(delta0));
    pasos = std::max(4, static_cast<int>(std::ceil(pasos * span / std::log(1e-4))));
    paso = span / pasos;
  }
  auto tirante = [&](double t) {
    return asintota ? yT + delta0 * std::exp(paso * t) : y0 + (yT - y0) * paso * t;
  };
  auto ritmo = [&](double y) {
    return Pendiente(c, y, sentido) * (asintota ? (y - yT) * paso : (yT - y0) * paso);
  };
  double x = x0, y = y0, g = ritmo(y0);
  for (int k = 1; k <= pasos; ++k) {
    const double ym = tirante(k - 0.5), yk = tirante(k);
    const double gm = ritmo(ym), gk = ritmo(yk);
    double dx = (g + 4 * gm + gk) / 6;
    if (!(dx >= 0) || !std::isfinite(dx)) dx = 0;
    if (x + dx >= longitud) {
      const double yL = dx > 0 ? tirante(Parte(k - 1, g, longitud - x, dx, tirante, ritmo)) : yk;
      curva.Agregar(longitud, yL);
      return {longitud, yL, true};
    }
    x += dx;
    y = yk;
    g = gk;
    curva.Agregar(x, y);
  }
  return {x, y, false};
}

// The subcritical profile upstream from depth h0 at the outlet; x in `curva` from the
// outlet. Returns how far upstream it reaches: the whole length, or where it meets the
// critical depth on a steep pipe (no subcritical flow upstream of that). `presion`: m full.
double Subcritico(const Conducto& c, double longitud, double h0, double yc,
                  const Conducto::Normales& normales, int pasos, Curva& curva, double& presion) {
  const double d = c.diametro;
  curva.Agregar(0, h0);
  double x = 0, y = h0;
  presion = 0;
  const double perdidaLleno = c.PendienteFriccionLleno();
  // Per metre upstream a full pipe's head above its invert grows by Sf - S0.
  const double crecimiento = perdidaLleno - c.pendiente;
  if (y >= d) {
    if (crecimiento >= 0 || y - d >= -crecimiento * longitud) {
      curva.Agregar(longitud, y + crecimiento * longitud);
      presion = longitud;
      return longitud;
    }
    x = (y - d) / -crecimiento;
    y = d;
    curva.Agregar(x, y);
    presion = x;
  }
  const double friccion = c.PendienteFriccion(c.Elementos(y));
  double objetivo = y;
  bool asintota = true;
  if (friccion > c.pendiente) {
    // The depth grows upstream: towards a normal depth above it, or up to the crown.
    if (normales.inferior && y < *normales.inferior) objetivo = *normales.inferior;
    else if (normales.superior && y < *normales.superior) objetivo = *normales.superior;
    else asintota = false, objetivo = d;
  } else if (friccion < c.pendiente) {
    // The depth falls upstream: towards the normal depth on a mild pipe, to critical on a
    // steep one.
    if (normales.inferior && *normales.inferior > yc) objetivo = *normales.inferior;
    else asintota = false, objetivo = yc;
  }
  Avance a = Integrar(c, x, y, objetivo, asintota, -1, longitud, pasos, curva);
  if (a.llego) return longitud;
  if (asintota) {
    curva.Agregar(longitud, a.y);
    return longitud;
  }
  if (objetivo == d) {
    curva.Agregar(longitud, d + crecimiento * (longitud - a.x));
    presion += longitud - a.x;
    return longitud;
  }
  return a.x;
}

// Where the supercritical flow from upstream (`sup`, x from the entrance) meets the
// subcritical flow from downstream (`sub`, x from the outlet, reaching `alcance` upstream):
// the first point, going downstream, where the subcritical specific force is at least the
// supercritical one. None when the supercritical flow carries through to the outlet.
std::optional<double> Resalto(const Conducto& c, double longitud, const Curva& sup,
                              const Curva& sub, double alcance) {
  std::array<double, 2 * kMaxPuntos> xs{};
  std::size_t n = 0;
  const double inicio = longitud - alcance;
  for (int i = 0; i < sup.n; ++i) {
    const double x = sup.p[static_cast<std::size_t>(i)].x;
    if (x >= inicio && x <= longitud) xs[n++] = x;
  }
  for (int i = 0; i < sub.n; ++i) xs[n++] = longitud - sub.p[static_cast<std::size_t>(i)].x;
  std::sort(xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(n));
  auto diferencia = [&](double x) {
    const double ySub = sub.En(longitud - x), ySup = sup.En(x);
    return c.FuerzaEspecifica(ySub, c.Elementos(ySub)) - c.FuerzaEspecifica(ySup, c.Elementos(ySup));
  };
  double xAnterior = 0, dAnterior = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double x = xs[i];
    const double dx = diferencia(x);
    if (dx >= 0) {
      if (i == 0 || dx == dAnterior) return x;
      return xAnterior + (x - xAnterior) * (0 - dAnterior) / (dx - dAnterior);
    }
    xAnterior = x;
    dAnterior = dx;
  }
  return std::nullopt;
}

double Velocidad(const Conducto& c, double y) { return c.caudal / c.Elementos(y).area; }

}  // namespace

Controles ControlesDe(const Conducto& c) {
  Controles k;
  if (!(c.caudal > 0)) return k;
  k.critico = c.TiranteCritico();
  k.normales = c.TirantesNormales();
  return k;
}

double TiranteSalida(const Conducto& c, const Controles& k, const ContornoSalida& contorno,
                     double bateaFinal) {
  const double yc = k.critico;
  switch (contorno.tipo) {
    case ContornoSalida::Tipo::Libre:
      // Without a normal depth (flat, adverse or overloaded) the pipe fills: its crown.
      return std::max(yc, k.normales.inferior.value_or(c.diametro));
    case ContornoSalida::Tipo::NivelAgua:
      return std::max(yc, contorno.cota - bateaFinal);
    case ContornoSalida::Tipo::Energia: break;
  }
  const double energia = contorno.cota - bateaFinal;
  const double d = c.diametro;
  if (!(c.caudal > 0)) return std::max(energia, 0.0);
  const double llena = c.EnergiaEspecifica(d, c.Elementos(d));
  if (energia >= llena) return energia - (llena - d);
  return c.TiranteSubcritico(energia, yc);
}

PerfilTramo CalcularPerfil(const Conducto& c, const Controles& k, double longitud,
                           double tiranteSalida, int pasos) {
  PerfilTramo r;
  pasos = std::clamp(pasos, 2, kMaxPasos);
  if (!(c.caudal > 0)) {
    // Still water: a level surface.
    r.tiranteFinal = std::max(tiranteSalida, 0.0);
    r.tiranteInicial = std::max(r.tiranteFinal - c.pendiente * longitud, 0.0);
    return r;
  }
  const double yc = k.critico;
  const Conducto::Normales& normales = k.normales;
  r.tiranteCritico = yc;
  r.tiranteNormal = normales.inferior;
  const bool empinado = normales.inferior && *normales.inferior < yc;
  const double h0 = std::max(tiranteSalida, yc);

  Curva sub;
  double presion = 0;
  const double alcance =
      empinado && h0 <= yc ? 0 : Subcritico(c, longitud, h0, yc, normales, pasos, sub, presion);

  std::optional<double> resalto;
  Curva sup;
  if (empinado) {
    sup.Agregar(0, yc);
    Avance a = Integrar(c, 0, yc, *normales.inferior, true, +1, longitud, pasos, sup);
    if (!a.llego) sup.Agregar(longitud, a.y);
    resalto = alcance > 0 ? Resalto(c, longitud, sup, sub, alcance) : std::nullopt;
  }

  if (empinado && !resalto) {
    // Supercritical from end to end: the jump, if any, is beyond the outlet.
    r.tiranteInicial = yc;
    r.tiranteFinal = sup.Ultimo().y;
    r.longitudSupercritica = longitud;
  } else {
    const double x = resalto.value_or(0);
    r.tiranteFinal = h0;
    r.tiranteInicial = x > 0 ? yc : sub.Ultimo().y;
    r.longitudSupercritica = x;
    r.longitudPresion = std::min(presion, longitud - x);
    if (x > 0) r.resalto = x;
  }
  r.velocidadInicial = Velocidad(c, r.tiranteInicial);
  r.velocidadFinal = Velocidad(c, r.tiranteFinal);
  return r;
}

}  // namespace cauzal
