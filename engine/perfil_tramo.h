// The steady gradually-varied water surface along one pipe: the direct step method
// (Chow, Open-Channel Hydraulics, 1959, section 10-2) in the circular section, with
// Manning friction, a full reach as pressure flow at the full-pipe friction slope, and
// supercritical reaches ending in a hydraulic jump where the specific forces of the two
// profiles match (Chow, section 15-1).
//
// Subcritical flow is controlled from downstream (the depth at the outlet, never below the
// critical depth); supercritical flow, possible only where the pipe is steep (normal depth
// below critical), from upstream, starting at the critical depth at the entrance as water
// leaves a chamber. Depths at or above the diameter are pressure heads above the invert.
#pragma once

#include <optional>

#include "engine/seccion_circular.h"
#include "model/opciones_piezometrica.h"

namespace cauzal {

// What holds the water at a pipe's outlet.
struct ContornoSalida {
  enum class Tipo {
    Libre,      // a free outfall: the larger of critical and normal depth
    NivelAgua,  // a water level (m) at the outlet, such as a given outfall level
    Energia,    // an energy level (m) the pipe's energy line must meet at its outlet
  };
  Tipo tipo = Tipo::Libre;
  double cota = 0;  // m; not used by Libre
};

// The critical and normal depths of a pipe, found once for all that follows.
struct Controles {
  double critico = 0;  // m
  Conducto::Normales normales;
};
Controles ControlesDe(const Conducto& c);

// The depth (or pressure head) at the outlet, above the outlet invert `bateaFinal` (m),
// that the boundary gives; never below the critical depth, where the pipe falls freely.
double TiranteSalida(const Conducto& c, const Controles& k, const ContornoSalida& contorno,
                     double bateaFinal);

struct PerfilTramo {
  double tiranteInicial = 0, tiranteFinal = 0;    // m above the invert at each end
  double velocidadInicial = 0, velocidadFinal = 0;  // m/s
  double longitudSupercritica = 0;  // m of the pipe in supercritical flow
  double longitudPresion = 0;       // m of the pipe running full under pressure
  std::optional<double> resalto;    // m from the upstream end to a jump inside the pipe
  double tiranteCritico = 0;        // m
  std::optional<double> tiranteNormal;  // m; none on a flat, adverse or overloaded pipe
};

// The profile along a pipe of length `longitud` (m) whose outlet depth is `tiranteSalida`
// (m, from TiranteSalida). `pasos` between 2 and 400.
PerfilTramo CalcularPerfil(const Conducto& c, const Controles& k, double longitud,
                           double tiranteSalida, int pasos = kPasosPerfil);
inline PerfilTramo CalcularPerfil(const Conducto& c, double longitud, double tiranteSalida,
                                  int pasos = kPasosPerfil) {
  return CalcularPerfil(c, ControlesDe(c), longitud, tiranteSalida, pasos);
}

}  // namespace cauzal
