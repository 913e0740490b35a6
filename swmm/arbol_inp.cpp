/*
 * Turns the nodes and conduits read from an input file into a drainage tree, and groups chambers
 * by their names. OrientarArbol picks each connected part's roots through Raices. It then keeps a
 * spanning forest in file order with Conjuntos and walks that forest breadth-first from the roots.
 * Only conduits that run from a node towards its root survive, and each one sets its node's
 * outgoing conduit and its end node's incoming count. Every conduit dropped comes back as an
 * omission carrying its file line. AgruparCamaras looks only at names, order and positions.
 */
#include "swmm/arbol_inp.h"

#include <cmath>
#include <deque>
#include <map>

#include "model/texto.h"

namespace cauzal {
namespace {

// Sets of nodes joined by conduits, each knowing whether it holds a root.
class Conjuntos {
 public:
  explicit Conjuntos(std::size_t n) : padre_(n), raiz_(n, false) {
    for (std::size_t i = 0; i < n; ++i) padre_[i] = static_cast<int>(i);
  }
  // Path halving: each step repoints the node at its grandparent, so later searches on the same
  // chain are shorter.
  int Buscar(int x) {
    while (padre_[static_cast<std::size_t>(x)] != x)
      x = padre_[static_cast<std::size_t>(x)] = padre_[static_cast<std::size_t>(padre_[static_cast<std::size_t>(x)])];
    return x;
  }
  // False when `x` and `y` are together already, or both sets hold a root.
  bool Unir(int x, int y) {
    // The representative of `y` goes under that of `x`, and the root flag carries over. Refusing
    // two rooted sets keeps each tree down to one root.
    x = Buscar(x), y = Buscar(y);
    if (x == y || (raiz_[static_cast<std::size_t>(x)] && raiz_[static_cast<std::size_t>(y)])) return false;
    padre_[static_cast<std::size_t>(y)] = x;
    raiz_[static_cast<std::size_t>(x)] = raiz_[static_cast<std::size_t>(x)] || raiz_[static_cast<std::size_t>(y)];
    return true;
  }
  void MarcarRaiz(int x) { raiz_[static_cast<std::size_t>(Buscar(x))] = true; }

 private:
  std::vector<int> padre_;
  std::vector<bool> raiz_;
};

// The roots of each connected part: its outfalls; without them the nodes no conduit leaves;
// without those its lowest node.
std::vector<int> Raices(const ArbolInp& a) {
  // No roots are marked here, so every representable conduit joins its two ends into one part.
  Conjuntos partes(a.nodos.size());
  std::vector<bool> conSalida(a.nodos.size(), false);
  for (const ConductoArbol& c : a.conductos)
    if (c.representable) {
      partes.Unir(c.desde, c.hasta);
      conSalida[static_cast<std::size_t>(c.desde)] = true;
    }
  std::map<int, std::vector<int>> descargas, sumideros;
  std::map<int, int> masBajo;
  for (std::size_t n = 0; n < a.nodos.size(); ++n) {
    const int p = partes.Buscar(static_cast<int>(n));
    if (a.nodos[n].descarga) descargas[p].push_back(static_cast<int>(n));
    if (!conSalida[n]) sumideros[p].push_back(static_cast<int>(n));
    auto it = masBajo.find(p);
    // The strict comparison keeps the lower-index node when two levels are equal.
    if (it == masBajo.end() || a.nodos[n].cota < a.nodos[static_cast<std::size_t>(it->second)].cota)
      masBajo[p] = static_cast<int>(n);
  }
  std::vector<int> raices;
  for (const auto& [p, bajo] : masBajo) {
    // For example, a part with outfalls 3 and 8 yields both as roots. A part with no outfall
    // yields every node that no conduit leaves.
    const std::vector<int>& r = descargas.count(p) ? descargas[p] : sumideros.count(p) ? sumideros[p] : std::vector<int>{bajo};
    raices.insert(raices.end(), r.begin(), r.end());
  }
  return raices;
}

}  // namespace

std::vector<OmisionSwmm> OrientarArbol(ArbolInp& a) {
  const std::vector<int> raices = Raices(a);
  // The tree, in file order: a later conduit that closes a loop or joins two roots is off it.
  Conjuntos arbol(a.nodos.size());
  // Each root is still a set of its own here, so two outfalls of one part end up heading separate
  // trees.
  for (int r : raices) arbol.MarcarRaiz(r);
  std::vector<OmisionSwmm> omisiones;
  auto nombre = [&](const ConductoArbol& c) {
    return "el conducto " + c.nombre + " (de " + a.nodos[static_cast<std::size_t>(c.desde)].nombre + " a " +
           a.nodos[static_cast<std::size_t>(c.hasta)].nombre + ")";
  };
  std::vector<std::vector<std::pair<int, int>>> ady(a.nodos.size());  // (conduit, other node)
  for (std::size_t i = 0; i < a.conductos.size(); ++i) {
    ConductoArbol& c = a.conductos[i];
    if (!c.representable) continue;
    if (!arbol.Unir(c.desde, c.hasta)) {
      c.representable = false;
      omisiones.push_back({c.linea, "CONDUITS", nombre(c) + " cierra un lazo o une dos descargas"});
      continue;
    }
    ady[static_cast<std::size_t>(c.desde)].push_back({static_cast<int>(i), c.hasta});
    ady[static_cast<std::size_t>(c.hasta)].push_back({static_cast<int>(i), c.desde});
  }

  // From the roots outwards: each node reached gets the conduit towards its root.
  std::vector<int> haciaRaiz(a.nodos.size(), -2);  // -2 not reached, -1 a root
  std::deque<int> cola;
  for (int r : raices) {
    haciaRaiz[static_cast<std::size_t>(r)] = -1;
    cola.push_back(r);
  }
  while (!cola.empty()) {
    const int n = cola.front();
    cola.pop_front();
    for (auto [conducto, otro] : ady[static_cast<std::size_t>(n)])
      if (haciaRaiz[static_cast<std::size_t>(otro)] == -2) {
        haciaRaiz[static_cast<std::size_t>(otro)] = conducto;
        cola.push_back(otro);
      }
  }
  for (std::size_t i = 0; i < a.conductos.size(); ++i) {
    ConductoArbol& c = a.conductos[i];
    if (!c.representable) continue;
    // For example, conduit 4 from A to B is kept only when A was reached through conduit 4, so
    // that B lies on A's way to its root. Otherwise the conduit points away from the outfall and
    // is dropped.
    if (haciaRaiz[static_cast<std::size_t>(c.desde)] == static_cast<int>(i)) {
      a.nodos[static_cast<std::size_t>(c.desde)].sale = static_cast<int>(i);
      ++a.nodos[static_cast<std::size_t>(c.hasta)].llegan;
      continue;
    }
    c.representable = false;
    omisiones.push_back({c.linea, "CONDUITS", nombre(c) + " va contra el sentido del flujo hacia la descarga"});
  }
  return omisiones;
}

void AgruparCamaras(ArbolInp& a) {
  std::map<std::string, int> porNombre;
  // Names are keyed upper-cased; a later duplicate name overwrites the earlier index.
  for (std::size_t i = 0; i < a.nodos.size(); ++i) porNombre[Mayusculas(a.nodos[i].nombre)] = static_cast<int>(i);
  for (NodoArbol& n : a.nodos) {
    const std::size_t raya = n.nombre.rfind('_');
    // At least one character must follow the last underscore.
    if (raya == std::string::npos || raya + 2 > n.nombre.size()) continue;
    const char tipo = n.nombre[raya + 1];
    const std::string cifras = n.nombre.substr(raya + 2);
    if ((tipo != 'I' && tipo != 'D') || cifras.empty() ||
        cifras.find_first_not_of("0123456789") != std::string::npos)
      continue;
    auto it = porNombre.find(Mayusculas(n.nombre.substr(0, raya)));
    if (it == porNombre.end()) continue;
    const NodoArbol& base = a.nodos[static_cast<std::size_t>(it->second)];
    // Both nodes need a nonzero order and must lie within 1e-3 of each other in x and in y.
    if (base.orden == 0 || n.orden == 0 || std::fabs(base.x - n.x) > 1e-3 || std::fabs(base.y - n.y) > 1e-3)
      continue;
    n.principal = it->second;
    n.inicial = tipo == 'I';
  }
}

}  // namespace cauzal
