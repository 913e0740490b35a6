// The energy lost by the flow that passes through a chamber, by the access-hole method of
// FHWA HEC-22 (Urban Drainage Design Manual, 4th ed. 2024, section 9.1.6.7; first in the
// 3rd ed. 2009, section 7.1.6): an initial energy level of the chamber from the outlet
// pipe (outlet control, or inlet control as an orifice or a weir), adjusted for the floor's
// benching, the angle of the inflows and the inflows that plunge into it; then the exit
// loss of each inflow pipe. Or a single coefficient on the outlet velocity head.
//
// Levels are elevations in m, flows m3/s, velocities m/s, angles in degrees.
#pragma once

#include <span>

#include "model/opciones_piezometrica.h"

namespace cauzal {

// The pipe that leaves the chamber, at its upstream end.
struct SalidaCamara {
  double diametro = 0;   // m
  double caudal = 0;     // m3/s
  double batea = 0;      // invert, m
  double energia = 0;    // energy grade line, m
  double velocidad = 0;  // m/s
  // It starts in supercritical flow (its entrance depth at or below the critical): the
  // chamber then feeds it as a culvert inlet, and outlet control does not apply.
  bool supercritica = false;
};

// A flow that enters the chamber: an arriving pipe, or the runoff of the chamber's inlet
// (which falls from the surface).
struct EntradaCamara {
  double caudal = 0;     // m3/s
  double batea = 0;      // invert of the arriving pipe at the chamber, or the cover level, m
  double angulo = 180;   // between the inflow and the outlet pipe; 180 straight through
  bool superficial = false;
};

struct NivelesCamara {
  double inicial = 0;  // initial energy level E_ai, m
  double energia = 0;  // energy level E_a after the adjustments, m: the chamber's water level
};

// Entrance loss coefficient of the outlet pipe and exit loss coefficient of an inflow pipe.
inline constexpr double kEntradaHec22 = 0.2;
inline constexpr double kSalidaHec22 = 0.4;

// HEC-22's bench coefficient C_B (negative: benching lowers the loss) for a chamber whose
// initial energy stands `relativo` = E_ai / D_o outlet diameters above the outlet invert:
// the submerged value from 2.5 up, the unsubmerged one up to 1.0, in a straight line
// between.
double CoeficienteBanqueta(Banqueta b, double relativo);

// The chamber's energy level for the outlet pipe `salida` and the flows that enter.
NivelesCamara NivelesHec22(const SalidaCamara& salida, std::span<const EntradaCamara> entradas,
                           Banqueta banqueta);

// Whether an inflow plunges: its invert above the initial energy level.
inline bool Cae(const EntradaCamara& e, const NivelesCamara& n) { return e.batea > n.inicial; }

// The energy level an inflow pipe meets at its outlet: the chamber's, plus the exit loss
// 0.4 V^2 / 2g of a pipe that does not plunge.
double EnergiaLlegadaHec22(const EntradaCamara& e, double velocidad, const NivelesCamara& n);

}  // namespace cauzal
