#include "engine/seccion_circular.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace cauzal {
namespace {

constexpr double kPiExacto = 3.14159265358979323846;

// A root of f in [a, b], f(a) < 0 < f(b), from x: Newton's steps while they stay inside
// the bracket, which every evaluation narrows; halving where they leave it. `f` gives the
// value and the derivative. Stops at a step shorter than `tolerancia`.
template <typename F>
double Raiz(F f, double a, double b, double x, double tolerancia) {
  for (int i = 0; i < 100; ++i) {
    const auto [v, dv] = f(x);
    if (v == 0) return x;
    if (v < 0) a = x;
    else b = x;
    double siguiente = x - v / dv;
    if (!(siguiente > a && siguiente < b)) siguiente = 0.5 * (a + b);
    if (std::fabs(siguiente - x) <= tolerancia) return siguiente;
    x = siguiente;
  }
  return x;
}

struct ValorDerivada {
  double v, dv;
};

// The cube root of a positive finite number: an estimate from the exponent bits (a third of
// the exponent, within 5 %), then two of Halley's steps, each tripling the correct digits
// (to 1e-15). Faster than the library's, and the friction slope of every step of every
// profile takes one.
double RaizCubica(double a) {
  if (!(a > 0) || !std::isfinite(a)) return std::cbrt(a);
  std::uint64_t bits;
  std::memcpy(&bits, &a, sizeof bits);
  bits = bits / 3 + 0x2A9F7893782DA1CEull;
  double x;
  std::memcpy(&x, &bits, sizeof x);
  for (int i = 0; i < 2; ++i) {
    const double x3 = x * x * x;
    x *= (x3 + 2 * a) / (2 * x3 + a);
  }
  return x;
}

// A R^(2/3) of a section.
double Conductividad(const ElementosSeccion& e) { return e.area * RaizCubica(e.radio * e.radio); }

// y/D of the largest partly-full conveyance (0.938), found once.
double RelativoConductividadMaxima() {
  static const double maximo = [] {
    double a = 0.85, b = 0.99;
    const double r = 0.5 * (std::sqrt(5.0) - 1);
    for (int i = 0; i < 80; ++i) {
      double c = b - r * (b - a), d = a + r * (b - a);
      if (ConductividadRelativa(c) > ConductividadRelativa(d)) b = d;
      else a = c;
    }
    return 0.5 * (a + b);
  }();
  return maximo;
}

}  // namespace

ElementosSeccion Conducto::Elementos(double y) const {
  ElementosSeccion e;
  const double d = diametro;
  if (!(y > 0)) return e;
  if (y >= d) {
    e.area = 0.25 * kPiExacto * d * d;
    e.radio = 0.25 * d;
    e.momento = e.area * (y - 0.5 * d);
    return e;
  }
  // Half the central angle of the wetted arc: cos(alfa) = 1 - 2 y / D.
  const double c = 1 - 2 * y / d;
  const double alfa = std::acos(c);
  const double s = std::sqrt(1 - c * c);
  e.area = 0.25 * d * d * (alfa - s * c);
  e.radio = e.area / (alfa * d);
  e.ancho = d * s;
  e.momento = d * d * d / 24 * (3 * s - s * s * s - 3 * alfa * c);
  return e;
}

double Conducto::AreaLlena() const { return 0.25 * kPiExacto * diametro * diametro; }

double Conducto::PendienteFriccion(const ElementosSeccion& e) const {
  const double k = Conductividad(e) / n;
  return caudal * caudal / (k * k);
}

double Conducto::PendienteFriccionLleno() const { return PendienteFriccion(Elementos(diametro)); }

double Conducto::EnergiaEspecifica(double y, const ElementosSeccion& e) const {
  const double v = caudal / e.area;
  return y + v * v / (2 * kGravedad);
}

double Conducto::FuerzaEspecifica(double /*y*/, const ElementosSeccion& e) const {
  return caudal * caudal / (kGravedad * e.area) + e.momento;
}

double Conducto::TiranteCritico() const {
  const double d = diametro;
  if (!(caudal > 0)) return 0;
  // g A^3 - Q^2 T grows from negative near the invert to positive at the crown; dT/dy is
  // 2 cos(alfa) / sin(alfa) = 2 (1 - 2y/D) / (T/D).
  auto f = [&](double y) {
    const ElementosSeccion e = Elementos(y);
    const double dT = 2 * (1 - 2 * y / d) * d / e.ancho;
    return ValorDerivada{kGravedad * e.area * e.area * e.area - caudal * caudal * e.ancho,
                         3 * kGravedad * e.area * e.area * e.ancho - caudal * caudal * dT};
  };
  // Start from a rectangle as wide as the pipe.
  const double inicio = std::clamp(std::cbrt(caudal * caudal / (kGravedad * d * d)), 0.05 * d, 0.95 * d);
  return Raiz(f, 0, d, inicio, 1e-10 * d);
}

double Conducto::TiranteSubcritico(double energia, double critico) const {
  const double d = diametro;
  // E(y) - energia grows from critical up (dE/dy = 1 - Fr^2) and is convex: Newton from
  // above, where it is positive, never overshoots.
  auto f = [&](double y) {
    const ElementosSeccion e = Elementos(y);
    const double froude2 = caudal * caudal * e.ancho / (kGravedad * e.area * e.area * e.area);
    return ValorDerivada{EnergiaEspecifica(y, e) - energia, 1 - froude2};
  };
  if (f(critico).v >= 0) return critico;
  if (f(d).v <= 0) return d;
  return Raiz(f, critico, d, std::min(energia, d * (1 - 1e-9)), 1e-10 * d);
}

Conducto::Normales Conducto::TirantesNormales() const {
  Normales r;
  if (!(pendiente > 0) || !(caudal > 0)) return r;
  const double d = diametro;
  const double objetivo = caudal * n / std::sqrt(pendiente);
  // d(A R^(2/3))/dy = K (5 T / (3 A) - 2 P' / (3 P)), P' = dP/dy = 2 D / T.
  auto f = [&](double y, double signo) {
    const ElementosSeccion e = Elementos(y);
    const double k = Conductividad(e);
    const double perimetro = e.area / e.radio;
    const double dk = e.ancho > 0 ? k * (5 * e.ancho / (3 * e.area) - 4 * d / (3 * perimetro * e.ancho)) : 0;
    return ValorDerivada{signo * (k - objetivo), signo * dk};
  };
  const double yMax = RelativoConductividadMaxima() * d;
  const double kLleno = Conductividad(Elementos(d));
  if (Conductividad(Elementos(yMax)) < objetivo) return r;  // more than the pipe carries partly full
  // Start from y/D = (r/2)^0.5, r the share of the full conveyance (exact at half full).
  const double inicio = std::clamp(0.5 * std::sqrt(2 * objetivo / kLleno), 0.01, 0.9) * d;
  r.inferior = Raiz([&](double y) { return f(y, 1); }, 0, yMax, std::min(inicio, yMax), 1e-10 * d);
  if (kLleno < objetivo)
    r.superior = Raiz([&](double y) { return f(y, -1); }, yMax, d, 0.5 * (yMax + d), 1e-10 * d);
  return r;
}

double ConductividadRelativa(double yD) {
  Conducto c{1, 1, 1, 0};
  return Conductividad(c.Elementos(yD));
}

}  // namespace cauzal
