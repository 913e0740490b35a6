// What loads the model's network and how long it runs: the inflows and the starting state of
// the form "caudales", the subcatchments and the rain of the form "tormenta", the run's
// duration and routing step (their rules are stated at ConstruirRedSwmm).
#pragma once

#include "model/sesion.h"
#include "swmm/red_swmm.h"

namespace cauzal {

// Fills the loads, subcatchments, rain and times of `red`, whose nodes and conduits
// ConstruirRedSwmm has built.
void CargarRedSwmm(const Sesion& s, const OpcionesSwmm& o, RedSwmm& red);

}  // namespace cauzal
