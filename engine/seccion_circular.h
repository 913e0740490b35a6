// The circular section of a pipe for water-surface profiles: its geometry at any depth, the
// friction slope of Manning's formula, specific energy and specific force, and the normal
// and critical depths. SI units throughout: metres, m3/s, m/s.
//
// A depth at or above the diameter stands for a pressure head above the invert: the section
// is then the full circle (no free surface) and the friction slope that of the full pipe,
// so one function covers a pipe running partly full and one under pressure, continuously.
#pragma once

#include <optional>

namespace cauzal {

inline constexpr double kGravedad = 9.81;  // m/s2

// The hydraulic elements of a circular section at one depth.
struct ElementosSeccion {
  double area = 0;      // flow area, m2
  double ancho = 0;     // water-surface width, m (0 when full)
  double radio = 0;     // hydraulic radius, m
  double momento = 0;   // first moment of the area about the water surface, m3
};

// A pipe of internal diameter `diametro` (m), Manning `n`, bed slope `pendiente` (m/m,
// positive downhill) carrying `caudal` (m3/s).
struct Conducto {
  double diametro = 0;
  double n = 0;
  double pendiente = 0;
  double caudal = 0;

  ElementosSeccion Elementos(double tirante) const;
  double AreaLlena() const;
  // Q n / sqrt(S) that fills the pipe's conveyance A R^(2/3) exactly; the friction slope of
  // the full pipe, (Q n)^2 / (A^2 R^(4/3)).
  double PendienteFriccionLleno() const;
  double PendienteFriccion(const ElementosSeccion& e) const;
  double Velocidad(const ElementosSeccion& e) const { return caudal / e.area; }
  // y + V^2 / 2g, m.
  double EnergiaEspecifica(double tirante, const ElementosSeccion& e) const;
  // Q^2 / (g A) + A z, m3: equal on both sides of a hydraulic jump.
  double FuerzaEspecifica(double tirante, const ElementosSeccion& e) const;

  // The critical depth (Froude number 1), always below the diameter for a positive flow.
  double TiranteCritico() const;
  // The subcritical depth, between `critico` and the crown, whose specific energy is
  // `energia` (m); the ends of that range when the energy lies outside it.
  double TiranteSubcritico(double energia, double critico) const;
  // The depths of uniform flow at the bed slope: the lower root of A R^(2/3) = Q n / sqrt(S)
  // and, when the flow lies between the full-pipe capacity and the largest partly-full
  // capacity (at 0.938 D), the upper one. None when the slope is not positive or the flow
  // exceeds what the pipe carries partly full.
  struct Normales {
    std::optional<double> inferior, superior;
  };
  Normales TirantesNormales() const;
};

// A R^(2/3) / D^(8/3) at relative depth y/D, for the tables of circular sections.
double ConductividadRelativa(double yD);

}  // namespace cauzal
