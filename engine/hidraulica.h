// Pipe hydraulics of a circular section: Manning's formula running full, the
// partial-flow relations, the section geometry, Froude number and tractive force.
#pragma once

#include "model/proyecto.h"
#include "model/referencias.h"

namespace cauzal {

// The program's pi and its fractions (not a more precise pi: results depend on it).
inline constexpr double kPi = 3.14159265358979;
inline constexpr double kMedioPi = 1.570796326794895;
inline constexpr double kCuartoPi = 0.7853981633974475;
inline constexpr double kPulgada = 0.0254;  // m

// The two Manning constants, per inch of diameter, single precision as stored.
struct ConstantesManning {
  float Velocidad;  // 0.00635^(2/3): hydraulic radius of a full 1-inch pipe, m^(2/3)
  float Caudal;     // that term x full area of a 1-inch pipe x 1000, for L/s
};
ConstantesManning CalcularConstantesManning();

// Full-pipe velocity (m/s) and flow (L/s) for an internal diameter Di in inches.
double VelocidadLleno(const ConstantesManning& c, float di, double s, float n);
double CaudalLleno(const ConstantesManning& c, float di, double s, float n);

// Internal diameter of a nominal one, in the unit of the table: the last entry whose
// nominal equals it and whose internal value is positive; the nominal itself otherwise.
float DiametroInterno(const Proyecto& p, float nominal);

// v/V and d/D for a q/Q. A q/Q outside the table is clamped to its ends, so the outputs
// are always written.
void RelacionesHidraulicas(const TablaRelaciones& t, double qQ, float& vV, float& dD);

double ArcoCoseno(double x);  // radians

// Section of a pipe of internal diameter D (m) running at relative depth d/D.
struct SeccionParcial {
  double Angulo = 0;          // central angle of the wetted arc, rad
  double RadioHidraulico = 0; // m
  double Area = 0;            // m2
  double AnchoSuperficie = 0; // m
  double ProfHidraulica = 0;  // m
};
SeccionParcial Seccion(double d, double dD);

double NumeroFroude(double vReal, double profHidraulica);
double FuerzaArrastre(double s, double radioHidraulico);  // kg/m2

}  // namespace cauzal
