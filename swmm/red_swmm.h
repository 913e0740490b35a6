// The designed network as the nodes and conduits of a dynamic hydraulic model: one node per
// chamber (a few chambers need more, see ConstruirRedSwmm), one circular conduit per segment,
// and the flow each segment adds of its own as a constant inflow at its upstream node.
#pragma once

#include <string>
#include <vector>

#include "model/sesion.h"

namespace cauzal {

// Longest object name written. The model reads names as blank-separated words and compares
// them without regard to case; 31 characters keep every name within what its readers take.
inline constexpr int kLargoNombreSwmm = 31;

struct NodoSwmm {
  std::string nombre;
  int camara = 0;          // chamber row it stands for
  bool descarga = false;   // free outfall rather than junction
  double cota = 0;         // invert level, m (the lowest pipe invert meeting the node)
  double profundidad = 0;  // junctions: invert to cover level, m (0 when the cover is lower)
  double caudal = 0;       // constant inflow, L/s (0 = none)
  double x = 0, y = 0;     // the chamber's plan coordinates, m
};

struct ConductoSwmm {
  std::string nombre;
  int tramo = 0;               // segment row
  int desde = 0, hasta = 0;    // indices into RedSwmm::nodos
  double longitud = 0;         // m
  double manning = 0;
  double diametro = 0;         // internal diameter, m
  double desnivelEntrada = 0;  // pipe invert above the upstream node's invert, m
  double desnivelSalida = 0;   // pipe invert above the downstream node's invert, m
};

struct RedSwmm {
  std::vector<std::string> titulo;  // project title and subtitle, as file lines
  std::vector<NodoSwmm> nodos;      // junctions and outfalls, by chamber row then suffix
  std::vector<ConductoSwmm> conductos;  // by segment row
  float xmin = 0, ymin = 0, xmax = 0, ymax = 0;  // plan extents, m
};

// Why the project cannot be exported (its text), or empty when it holds the results of a
// complete run without failure.
std::string ErrorExportacionSwmm(const Proyecto& p);

// The network of a designed project (ErrorExportacionSwmm empty). Levels are rounded to
// 0.1 mm first, so that every node level plus a conduit's offset is the conduit's invert.
//
// Chambers: each chamber is a junction at its coordinates; a chamber where no segment starts
// is a free outfall. A chamber no segment touches is left out.
// Initial segments: the design starts an initial segment as a new line that takes none of
// the flow arriving at its chamber. Such a segment leaving a chamber where other segments
// arrive, or where a continuous segment also leaves, starts at a junction of its own at the
// chamber's coordinates, named after the chamber with "_I1", "_I2"... in row order, so that
// the model keeps the two lines apart as the design does. When only initial segments leave a
// chamber that nothing reaches, the first takes the chamber's junction.
// Outfalls: an outfall takes a single pipe, so when several segments end at a chamber where
// none starts, the second and later (row order) discharge at outfalls of their own named
// after the chamber with "_D2", "_D3"...
// Drop chambers: a junction lies at the lowest invert meeting it (the pipe leaving a drop
// chamber), and an arriving pipe enters above it with an outlet offset equal to its drop.
// Flows: storm segments add the flow they collect of their own (own area and the additional
// inflow of their upstream chamber, column 18); sanitary segments their own contribution
// (design flow before the 1.5 L/s minimum, less the flows taken from upstream).
RedSwmm ConstruirRedSwmm(const Sesion& s);

// A chamber label or segment name as an object name: blanks, semicolons and double quotes
// become "_", a leading "[" too; at most kLargoNombreSwmm characters; "" becomes `vacio`.
std::string NombreSwmm(const std::string& etiqueta, const std::string& vacio);

}  // namespace cauzal
