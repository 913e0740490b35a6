#include "swmm/red_swmm.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/hidraulica.h"
#include "engine/mapa_columnas.h"
#include "model/texto.h"
#include "swmm/cargas_swmm.h"

namespace cauzal {
namespace {

// Levels and offsets to 0.1 mm: finer than a single-precision level of a few hundred metres.
double Redondear(double v) { return std::round(v * 10000.0) / 10000.0; }

// Number of UTF-8 characters of a text (each becomes one byte in the file's code page).
std::size_t Caracteres(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// The first `n` characters of a UTF-8 text.
std::string Primeros(const std::string& s, std::size_t n) {
  std::size_t i = 0, vistos = 0;
  for (; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (vistos == n) break;
      ++vistos;
    }
  }
  return s.substr(0, i);
}

// Names already given, compared as the model compares them (without regard to case).
class Nombres {
 public:
  // `base` itself when free, else base + "_2", "_3"... shortened to fit the length.
  std::string Unico(const std::string& base) {
    std::string nombre = base;
    for (int n = 2; !usados_.insert(Mayusculas(nombre)).second; ++n) {
      const std::string sufijo = "_" + std::to_string(n);
      nombre = Primeros(base, kLargoNombreSwmm - sufijo.size()) + sufijo;
    }
    return nombre;
  }

 private:
  std::set<std::string> usados_;
};

// Name of a node that stands for part of a chamber: the chamber's name shortened so that
// the suffix fits.
std::string ConSufijo(const std::string& nombre, const std::string& sufijo) {
  return Primeros(nombre, kLargoNombreSwmm - sufijo.size()) + sufijo;
}

}  // namespace

std::string NombreSwmm(const std::string& etiqueta, const std::string& vacio) {
  std::string r;
  for (char c : Recortar(etiqueta)) {
    const bool separa = c == ' ' || c == '\t' || c == ';' || c == '"' ||
                        static_cast<unsigned char>(c) < 0x20;
    r += separa ? '_' : c;
  }
  if (r.empty()) return vacio;
  if (r[0] == '[') r[0] = '_';  // a line beginning with "[" opens a section
  return Caracteres(r) > static_cast<std::size_t>(kLargoNombreSwmm) ? Primeros(r, kLargoNombreSwmm)
                                                                     : r;
}

std::string ErrorExportacionSwmm(const Proyecto& p, const OpcionesSwmm& o) {
  if (!HayProyecto(p)) return "No se ha definido un proyecto";
  if (o.forma == FormaSwmm::Tormenta) {
    if (p.variante != Variante::Pluvial)
      return "La forma «tormenta» lleva la lluvia de diseño: es solo de las redes pluviales.";
    if (std::string e = ErrorOpcionesTormenta(p.CurvaLluvia, o.tormenta); !e.empty()) return e;
  }
  if (!p.Calculo.RedCalculada || p.Calculo.EstadoCalculo != 0 || p.NumTramos() == 0)
    return "El cálculo de la red terminó con una falla: no se exporta a SWMM una red que no "
           "está diseñada.";
  return "";
}

RedSwmm ConstruirRedSwmm(const Sesion& s, const OpcionesSwmm& o) {
  const Proyecto& p = s.proyecto;
  const Tabla& t = p.TablaTramos;
  const MapaColumnas& m = MapaDe(p.variante);
  const int camaras = p.NumCamaras(), tramos = p.NumTramos();
  RedSwmm red;
  for (const std::string* linea : {&p.Generales.Titulo, &p.Generales.Subtitulo}) {
    std::string l = Recortar(*linea);
    if (l.empty()) continue;
    std::replace(l.begin(), l.end(), ';', ',');  // a semicolon opens a comment
    if (l[0] == '[') l[0] = '(';
    red.titulo.push_back(l);
  }
  red.xmin = p.PlanoXmin;
  red.ymin = p.PlanoYmin;
  red.xmax = p.PlanoXmax;
  red.ymax = p.PlanoYmax;

  auto camaraDe = [&](int k, int col) {
    int c = static_cast<int>(t(k, col));
    return c >= 1 && c <= camaras ? c : 0;
  };
  std::vector<std::vector<int>> llegan(camaras + 1), salen(camaras + 1);
  for (int k = 1; k <= tramos; ++k) {
    if (int c = camaraDe(k, m.de)) salen[c].push_back(k);
    if (int c = camaraDe(k, m.a)) llegan[c].push_back(k);
  }

  // Which node each end of each segment meets.
  std::vector<int> nodoInicio(tramos + 1, -1), nodoFin(tramos + 1, -1);
  Nombres nombres;
  auto nuevoNodo = [&](int c, const std::string& nombre, bool descarga) {
    NodoSwmm n;
    n.nombre = nombres.Unico(nombre);
    n.camara = c;
    n.descarga = descarga;
    n.x = p.TablaCamaras(c, camara::k05X);
    n.y = p.TablaCamaras(c, camara::k06Y);
    red.nodos.push_back(n);
    return static_cast<int>(red.nodos.size()) - 1;
  };
  for (int c = 1; c <= camaras; ++c) {
    if (llegan[c].empty() && salen[c].empty()) continue;
    const std::string nombre = NombreSwmm(p.Nombre(c), "C" + std::to_string(c));
    std::vector<int> continuos, iniciales;
    for (int k : salen[c]) (t(k, m.inicial) == 1 ? iniciales : continuos).push_back(k);
    const int principal = nuevoNodo(c, nombre, salen[c].empty());
    for (int k : continuos) nodoInicio[k] = principal;
    // Suffixed nodes are named after the chamber's node (itself unique).
    auto aparte = [&](const std::string& sufijo, bool descarga) {
      return nuevoNodo(c, ConSufijo(red.nodos[principal].nombre, sufijo), descarga);
    };
    bool libre = llegan[c].empty() && continuos.empty();
    int extra = 0;
    for (int k : iniciales) {
      nodoInicio[k] = libre ? principal : aparte("_I" + std::to_string(++extra), false);
      libre = false;
    }
    for (std::size_t i = 0; i < llegan[c].size(); ++i) {
      const int k = llegan[c][i];
      const bool propia = salen[c].empty() && i > 0;
      nodoFin[k] = propia ? aparte("_D" + std::to_string(i + 1), true) : principal;
    }
  }

  // Node levels: the lowest pipe invert meeting each node.
  std::vector<bool> conCota(red.nodos.size(), false);
  auto bajar = [&](int nodo, double cota) {
    if (!conCota[nodo] || cota < red.nodos[nodo].cota) red.nodos[nodo].cota = cota;
    conCota[nodo] = true;
  };
  for (int k = 1; k <= tramos; ++k) {
    if (nodoInicio[k] < 0 || nodoFin[k] < 0) continue;
    bajar(nodoInicio[k], Redondear(t(k, m.bateaInicial)));
    bajar(nodoFin[k], Redondear(t(k, m.bateaFinal)));
  }
  for (NodoSwmm& n : red.nodos) {
    const double tapa = Redondear(p.TablaCamaras(n.camara, camara::k02CotaTapa));
    n.tapa = tapa;
    n.profundidad = n.descarga ? 0 : std::max(0.0, Redondear(tapa - n.cota));
  }

  const bool milimetros = s.DiametrosEnMilimetros;
  for (int k = 1; k <= tramos; ++k) {
    if (nodoInicio[k] < 0 || nodoFin[k] < 0) continue;
    ConductoSwmm c;
    c.nombre = nombres.Unico(NombreSwmm(p.Nombre(camaraDe(k, m.de)) + "-" +
                                            p.Nombre(camaraDe(k, m.a)),
                                        "T" + std::to_string(k)));
    c.tramo = k;
    c.desde = nodoInicio[k];
    c.hasta = nodoFin[k];
    c.longitud = t(k, m.longitud);
    c.manning = t(k, m.manning);
    const double interno = DiametroInterno(p, t(k, m.diametro));
    c.diametro = milimetros ? interno / 1000.0 : interno * kPulgada;
    c.desnivelEntrada = Redondear(Redondear(t(k, m.bateaInicial)) - red.nodos[c.desde].cota);
    c.desnivelSalida = Redondear(Redondear(t(k, m.bateaFinal)) - red.nodos[c.hasta].cota);
    red.conductos.push_back(c);
  }
  CargarRedSwmm(s, o, red);
  return red;
}

}  // namespace cauzal
