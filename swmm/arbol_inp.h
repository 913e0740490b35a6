// The nodes and conduits read from a model file, as the tree of a project: which conduits
// drain towards the outfalls, which close loops or run against that flow, and which nodes
// are parts of one chamber.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "swmm/importar_inp.h"

namespace cauzal {

struct NodoArbol {
  std::string nombre;
  int linea = 0;
  double cota = 0, profundidad = 0;  // invert and maximum depth, m
  std::optional<double> tapa;        // cover level from a tag, m
  bool descarga = false;             // an outfall
  double x = 0, y = 0;               // m
  int orden = 0;                     // place in [COORDINATES] from 1; 0 = no coordinates
  int sale = -1;                     // the kept conduit leaving it; -1 none
  int llegan = 0;                    // kept conduits arriving
  int principal = -1;                // the node whose chamber it is part of; -1 its own
  bool inicial = false;              // an "_I" node: what leaves it starts a new line
};

struct ConductoArbol {
  std::string nombre;
  int linea = 0;
  int desde = 0, hasta = 0;          // node indices
  double longitud = 0, manning = 0, diametro = 0;  // m
  double cotaInicial = 0, cotaFinal = 0;           // inverts, m
  double area = 0;                   // land of the subcatchments draining to it, ha
  bool representable = true;         // circular, single barrel, in the tree
};

struct ArbolInp {
  std::vector<NodoArbol> nodos;
  std::vector<ConductoArbol> conductos;
};

// Orients the representable conduits towards the roots: the outfalls of each connected part,
// or, in a part without outfall, the nodes no conduit leaves (the lowest node when every
// node has one). The tree takes the conduits in file order; a later one that closes a loop
// or joins two roots is off it. A tree conduit that leads towards the roots is kept (its
// node's `sale`); one that leads away from them is against the flow. Those off the tree and
// those against the flow are marked not representable and returned.
std::vector<OmisionSwmm> OrientarArbol(ArbolInp& a);

// Marks the nodes the export adds to a chamber, named as another node plus "_I<n>" or
// "_D<n>" and lying at its place, as parts of that node's chamber.
void AgruparCamaras(ArbolInp& a);

}  // namespace cauzal
