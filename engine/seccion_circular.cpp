#include "engine/seccion_circular.h"

#include <cmath>

namespace cauzal {
namespace {

constexpr double kPiExacto = 3.14159265358979323846;

// A root of f in [a, b] where f(a) and f(b) differ in sign: regula falsi with the Illinois
// modification (superlinear, never leaves the bracket). Stops at a bracket narrower than
// `tolerancia`.
template <typename F>
double Raiz(F f, double a, double b, double tolerancia) {
  double fa = f(a), fb = f(b);
  if (fa == 0) return a;
  if (fb == 0) return b;
  int lado = 0;
  for (int i = 0; i < 100 && std::fabs(b - a) > tolerancia; ++i) {
    double c = (a * fb - b * fa) / (fb - fa);
    if (!(c > std::fmin(a, b) && c < std::fmax(a, b))) c = 0.5 * (a + b);
    double fc = f(c);
    if (fc == 0) return c;
    if ((fc < 0) == (fb < 0)) {
      b = c;
      fb = fc;
      if (lado == -1) fa *= 0.5;
      lado = -1;
    } else {
      a = c;
      fa = fc;
      if (lado == 1) fb *= 0.5;
      lado = 1;
    }
  }
  return (a * fb - b * fa) / (fb - fa);
}

// A R^(2/3) of a section.
double Conductividad(const ElementosSeccion& e) { return e.area * std::cbrt(e.radio * e.radio); }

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
  // g A^3 - Q^2 T grows from negative near the invert to positive at the crown.
  auto f = [&](double y) {
    ElementosSeccion e = Elementos(y);
    return kGravedad * e.area * e.area * e.area - caudal * caudal * e.ancho;
  };
  return Raiz(f, 1e-9 * d, d * (1 - 1e-12), 1e-10 * d);
}

double Conducto::TiranteSubcritico(double energia, double critico) const {
  const double d = diametro;
  auto f = [&](double y) { return EnergiaEspecifica(y, Elementos(y)) - energia; };
  if (f(critico) >= 0) return critico;
  if (f(d) <= 0) return d;
  return Raiz(f, critico, d, 1e-10 * d);
}

Conducto::Normales Conducto::TirantesNormales() const {
  Normales r;
  if (!(pendiente > 0) || !(caudal > 0)) return r;
  const double d = diametro;
  const double objetivo = caudal * n / std::sqrt(pendiente);
  auto f = [&](double y) { return Conductividad(Elementos(y)) - objetivo; };
  const double yMax = RelativoConductividadMaxima() * d;
  if (f(yMax) < 0) return r;  // more than the pipe carries partly full
  r.inferior = Raiz(f, 1e-9 * d, yMax, 1e-10 * d);
  if (f(d * (1 - 1e-12)) < 0) r.superior = Raiz(f, yMax, d * (1 - 1e-12), 1e-10 * d);
  return r;
}

double ConductividadRelativa(double yD) {
  Conducto c{1, 1, 1, 0};
  return Conductividad(c.Elementos(yD));
}

}  // namespace cauzal
