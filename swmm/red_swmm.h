// The designed network as the nodes and conduits of a dynamic hydraulic model: one node per
// chamber (a few chambers need more, see ConstruirRedSwmm), one circular conduit per segment,
// one subcatchment per segment that drains land, and what loads it: in the form "caudales"
// the flow each segment adds of its own as a constant inflow at its upstream node, with the
// run starting at the design flows; in the form "tormenta" the design storm as rain.
#pragma once

#include <string>
#include <vector>

#include "model/sesion.h"
#include "swmm/hietograma.h"

namespace cauzal {

// Longest object name written. The model reads names as blank-separated words and compares
// them without regard to case; 31 characters keep every name within what its readers take.
inline constexpr int kLargoNombreSwmm = 31;

enum class FormaSwmm {
  Caudales,  // the design flows as constant inflows, the run starting at them
  Tormenta,  // the design storm as rain on the subcatchments (storm projects only)
};

struct OpcionesSwmm {
  FormaSwmm forma = FormaSwmm::Caudales;
  OpcionesTormenta tormenta;
};

struct NodoSwmm {
  std::string nombre;
  int camara = 0;          // chamber row it stands for
  bool descarga = false;   // free outfall rather than junction
  double cota = 0;         // invert level, m (the lowest pipe invert meeting the node)
  double profundidad = 0;  // junctions: invert to cover level, m (0 when the cover is lower)
  double tapa = 0;         // the chamber's cover level, m
  double caudal = 0;       // constant inflow, L/s (0 = none)
  double profundidadInicial = 0;  // water depth at the start of the run, m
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
  double caudalInicial = 0;    // flow at the start of the run, L/s
};

// The land a segment drains, as a plane of the segment's length that runs off to its
// upstream node (see ConstruirRedSwmm).
struct SubcuencaSwmm {
  std::string nombre;   // the conduit's
  int nodo = 0;         // outlet, index into RedSwmm::nodos
  double area = 0;      // ha
  double impermeable = 0;  // %
  double ancho = 0;     // m
  double pendiente = 0;    // %
};

struct RedSwmm {
  std::vector<std::string> titulo;  // project title and subtitle, as file lines
  std::vector<NodoSwmm> nodos;      // junctions and outfalls, by chamber row then suffix
  std::vector<ConductoSwmm> conductos;  // by segment row
  std::vector<SubcuencaSwmm> subcuencas;  // by segment row, those with land
  float xmin = 0, ymin = 0, xmax = 0, ymax = 0;  // plan extents, m

  FormaSwmm forma = FormaSwmm::Caudales;
  // Tormenta: the blocks of the design storm (mm/h) and their length (min).
  std::vector<double> lluvia;
  double intervaloLluvia = 5;
  double duracion = 60;     // of the run, min
  double pasoCalculo = 5;   // longest routing step, s
};

// Why the project cannot be exported (its text), or empty when it holds the results of a
// complete run without failure and the options fit it (the storm form needs a storm
// project and options its rain curve can give, ErrorOpcionesTormenta).
std::string ErrorExportacionSwmm(const Proyecto& p, const OpcionesSwmm& o = {});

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
// Flows, form "caudales": storm segments add the flow they collect of their own (own area and
// the additional inflow of their upstream chamber, column 18); sanitary segments their own
// contribution (design flow before the 1.5 L/s minimum, less the flows taken from upstream).
// Each conduit starts at the flow it carries once they have gone through the network (the
// design flow before the minimum) and each junction at the normal depth of that flow in the
// pipe leaving it, above that pipe's inlet offset, so the run holds steady from its start.
// Form "tormenta": the additional inflow of each segment's upstream chamber only; the land
// gets the design storm (HietogramaBloquesAlternos) and the run starts dry.
// Subcatchments (both forms, so that the land travels with the network): one per segment
// with land (storm area; sanitary, its four land uses together), outlet at the segment's
// upstream node, impervious share 100 C (storm; sanitary 0), width = area / segment length
// (the land runs off across the segment's length), and for storm segments the slope at
// which a kinematic-wave plane of that length (impervious n 0.015) reaches equilibrium at
// the segment's design intensity in its entry time Te: S = (n L / (i^(2/3) Te^(5/3)))^2,
// SI units, within 0.01 % and 100 %; sanitary segments, the pipe's slope.
// Run: the longest travel time T from a head to an outfall at the design velocities; the
// run lasts the storm and then max(60 min, 2 T), to whole 10 minutes. The routing step is
// the shortest time a wave takes through a conduit, length / (full velocity + √(g D)),
// to 0.1 s within 0.5 and 30 s.
RedSwmm ConstruirRedSwmm(const Sesion& s, const OpcionesSwmm& o = {});

// A chamber label or segment name as an object name: blanks, semicolons and double quotes
// become "_", a leading "[" too; at most kLargoNombreSwmm characters; "" becomes `vacio`.
std::string NombreSwmm(const std::string& etiqueta, const std::string& vacio);

}  // namespace cauzal
