// Generator of valid tree-shaped storm networks of any size (up to 32,767 segments), for
// benchmarks, tests and examples: chambers spread around an outfall, cover levels falling
// towards it, drained areas, and a rain curve from an intensity-duration formula.
#pragma once

#include <cstdint>

#include "model/proyecto.h"

namespace cauzal {

struct OpcionesRed {
  int tramos = 1000;
  std::uint32_t semilla = 1;
  bool desordenada = false;   // rows in random order (the run must reorder them)
  double pendienteTerreno = 0.006;  // m/m, ground falling towards the outfall
  double areaMaxima = 0.5;    // ha per segment
  bool restricciones = false;  // some segments get restrictions (needed by modes 1 and 3)
  bool caidas = false;        // a few chambers much lower than their neighbours
  int tramosPorDescarga = 40;
  // One extra initial segment leaving a chamber where others arrive (it starts a new line
  // there without collecting their flow), running to the chamber two steps downstream.
  bool inicialEnUnion = false;  // a city drains to many outfalls: segments per tree
};

// Fills `p` (a new project with its diameter table) with the network.
void GenerarRed(Proyecto& p, const OpcionesRed& o);

// Intensity (L/s/ha) of the generated rain curve for a duration t (min).
double IntensidadGenerada(double minutos);

}  // namespace cauzal
