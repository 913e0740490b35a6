// Generator of valid tree-shaped networks of any size (up to 32,767 segments), for
// benchmarks, tests and examples: chambers spread around an outfall, cover levels falling
// towards it, and drained land: storm areas and a rain curve from an intensity-duration
// formula, or the land uses of a sanitary network.
#pragma once

#include <cstdint>
#include <string>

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
  int tramosPorDescarga = 40;   // a city drains to many outfalls: segments per tree
  // One extra initial segment leaving a chamber where others arrive (it starts a new line
  // there without collecting their flow), running to the chamber two steps downstream.
  bool inicialEnUnion = false;
};

// Fills `p` (a new project with its diameter table) with the network. A sanitary project
// gets the general data of DatosSanitariosGenerados, a domestic area on every segment (up
// to 0.15 ha + `areaMaxima`) and some industrial, commercial and institutional land.
void GenerarRed(Proyecto& p, const OpcionesRed& o);

// Consumption, contributions and peak-factor formulas of a generated sanitary network: a
// residential district of 150 L/hab/day at 180 hab/ha.
void DatosSanitariosGenerados(DatosGenerales& g);

// Intensity (L/s/ha) of the generated rain curve for a duration t (min).
double IntensidadGenerada(double minutos);

}  // namespace cauzal

namespace cauzal {

// The input columns of a project's tables as delimited text, one line per row, in the order
// of the text import's fields, numbers with a period (`coma`: with a decimal comma):
// chambers label, cover, minimum depth, width, X, Y, added flow; segments by their chambers'
// labels and the program's input columns.
std::string TextoCamaras(const Proyecto& p, char separador, bool coma = false);
std::string TextoTramos(const Proyecto& p, char separador, bool coma = false);

}  // namespace cauzal
