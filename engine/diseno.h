// Segment design by the invert method, and the chamber loss of the energy method.
#pragma once

#include "engine/contexto.h"

namespace cauzal {

// First invert levels and slope of segment k (minimum cover, restrictions, junctions).
void CotasIniciales(ContextoCalculo& c, int k);

// Full-pipe and partial-flow hydraulics at the slope of column 19, raising it by 0.001
// until tractive force, velocity and Froude number are acceptable. False stops the run.
bool DisenarTramo(ContextoCalculo& c, int k, bool continuar);

// Downstream invert, depths, trench width and excavation of segment k.
void CompletarTramo(ContextoCalculo& c, int k);

// Drops of 0.75 m or more at the chambers, after the last segment.
void CamarasDeCaida(ContextoCalculo& c);

// Head loss (m) in the start chamber of a segment, by the energy method. j: the governing
// arriving segment; fr: Froude number; d: internal diameter (m); vk: velocity (m/s);
// qLs: design flow (L/s); b: the chamber's value of column 3.
double PerdidaCamara(const ContextoCalculo& c, int j, double fr, double d, double vk, double qLs,
                     double b);

// Lowers the start invert of a continuous segment by the chamber loss; recomputes the
// downstream invert from the slope.
void AjustarPorEnergia(ContextoCalculo& c, int k);

}  // namespace cauzal
