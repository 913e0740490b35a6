/*
 * Reads a parsed SWMM input file into chamber and segment tables that replace a project's own.
 * LeerRedSwmm parses the text and hands it to LectorRed::Leer, which walks the sections in a fixed
 * order. The options first set the unit factors that every later number is multiplied by. Nodes
 * are registered before tags, coordinates and conduits look them up by capitalized name, and cross
 * sections follow the conduits. Subcuencas and Tablas read the nodes' sale and principal fields
 * after OrientarArbol and AgruparCamaras have run on arbol_. Inconsistencies throw Rechazo, which
 * becomes the error text; unsupported objects become omissions, and readings the user should check
 * become notices.
 */
#include "swmm/importar_inp.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/hidraulica.h"
#include "engine/mapa_columnas.h"
#include "model/numeros.h"
#include "model/texto.h"
#include "swmm/arbol_inp.h"
#include "swmm/lector_inp.h"

namespace cauzal {
namespace {

constexpr double kPie = 0.3048;            // m
// Files in US units multiply lengths by kPie and areas by kAcre.
constexpr double kAcre = 0.40468564224;    // ha

// A refusal of the file, caught by LeerRedSwmm.
struct Rechazo {
  // Already holds the full message, with the line and section when it comes from Rechazar.
  std::string texto;
};

// The message starts "línea N [SECCION]: ", the same format TextoOmision gives to omissions.
[[noreturn]] void Rechazar(const LineaInp& l, const std::string& seccion, const std::string& texto) {
  throw Rechazo{"línea " + std::to_string(l.numero) + " [" + seccion + "]: " + texto};
}

// Run before any field is read at a fixed index, so those indexes stay in range.
void Campos(const LineaInp& l, const std::string& seccion, std::size_t minimo) {
  if (l.campos.size() < minimo)
    Rechazar(l, seccion, "faltan datos (se esperan al menos " + std::to_string(minimo) + " campos)");
}

double Numero(const LineaInp& l, const std::string& seccion, std::size_t i) {
  const std::string& texto = l.campos.at(i);
  // An empty field, or one starting with '#', is refused without being parsed; infinities and NaN
  // are refused below.
  std::optional<double> v = texto.empty() || texto[0] == '#' ? std::nullopt : LeerNumeroArchivo(texto);
  if (!v || !std::isfinite(*v)) Rechazar(l, seccion, "«" + texto + "» no es un número");
  // Far beyond any level, length or area, and beyond what a table's cells hold.
  if (std::fabs(*v) > 1e15) Rechazar(l, seccion, "«" + texto + "» está fuera de rango");
  return *v;
}

class LectorRed {
 public:
  // The file and project are held by reference, so both must outlive the reader; Leer moves r_
  // out, so a reader gives its result once.
  LectorRed(const ArchivoInp& a, const Proyecto& p, bool milimetros)
      : a_(a), p_(p), milimetros_(milimetros) {}

  RedImportadaSwmm Leer() {
    // Opciones must come first because largo_, area_, mapa_ and desnivelesComoCotas_ scale every
    // later number; Nodos fills nodos_, which later steps search by name.
    Opciones();
    Nodos();
    Etiquetas();
    Coordenadas();
    Enlaces();
    Secciones();
    for (OmisionSwmm& o : OrientarArbol(arbol_)) r_.omisiones.push_back(std::move(o));
    AgruparCamaras(arbol_);
    // Subcuencas reads each node's sale and Tablas its principal, so both run after the tree
    // passes.
    Subcuencas();
    Tablas();
    r_.titulo = a_.titulo;
    // Omissions from the tree are appended after those of the sections; the stable sort by line
    // keeps those of one line in the order they were added.
    std::stable_sort(r_.omisiones.begin(), r_.omisiones.end(),
              [](const OmisionSwmm& x, const OmisionSwmm& y) { return x.linea < y.linea; });
    return std::move(r_);
  }

 private:
  void Omitir(const LineaInp& l, const std::string& seccion, const std::string& texto) {
    r_.omisiones.push_back({l.numero, seccion, texto});
  }

  // Keys and values are compared in capitals; without FLOW_UNITS the member defaults (feet, acres)
  // stay.
  void Opciones() {
    for (const LineaInp& l : a_.Lineas("OPTIONS")) {
      if (l.campos.size() < 2) continue;
      const std::string clave = Mayusculas(l.campos[0]), valor = Mayusculas(l.campos[1]);
      if (clave == "FLOW_UNITS") {
        if (valor == "CFS" || valor == "GPM" || valor == "MGD") largo_ = kPie, area_ = kAcre;
        else if (valor == "CMS" || valor == "LPS" || valor == "MLD") largo_ = 1, area_ = 1;
        else Rechazar(l, "OPTIONS", "unidades de caudal desconocidas «" + l.campos[1] +
                                        "» (se esperan CFS, GPM, MGD, CMS, LPS o MLD)");
      } else if (clave == "LINK_OFFSETS") {
        if (valor != "DEPTH" && valor != "ELEVATION")
          Rechazar(l, "OPTIONS", "forma de los desniveles desconocida «" + l.campos[1] +
                                     "» (se espera DEPTH o ELEVATION)");
        // Without LINK_OFFSETS, offsets are depths above the node inverts.
        desnivelesComoCotas_ = valor == "ELEVATION";
      }
    }
    // Coordinates are scaled apart from FLOW_UNITS; any other map unit leaves them as read.
    for (const LineaInp& l : a_.Lineas("MAP"))
      if (l.campos.size() >= 2 && Mayusculas(l.campos[0]) == "UNITS" && Mayusculas(l.campos[1]) == "FEET")
        mapa_ = kPie;
  }

  // Names match regardless of case across all four node sections; a repeat is refused, citing the
  // first definition's line. Field 1, the invert, is scaled to metres. The returned index into
  // arbol_.nodos is also stored in nodos_.
  int NuevoNodo(const LineaInp& l, const std::string& seccion) {
    const std::string clave = Mayusculas(l.campos[0]);
    if (auto it = nodos_.find(clave); it != nodos_.end())
      Rechazar(l, seccion, "el nodo «" + l.campos[0] + "» ya está definido en la línea " +
                               std::to_string(arbol_.nodos[static_cast<std::size_t>(it->second)].linea));
    NodoArbol n;
    n.nombre = l.campos[0];
    n.linea = l.numero;
    n.cota = Numero(l, seccion, 1) * largo_;
    arbol_.nodos.push_back(n);
    const int i = static_cast<int>(arbol_.nodos.size()) - 1;
    nodos_[clave] = i;
    return i;
  }

  void Nodos() {
    for (const LineaInp& l : a_.Lineas("JUNCTIONS")) {
      Campos(l, "JUNCTIONS", 2);
      const int i = NuevoNodo(l, "JUNCTIONS");
      // The maximum depth is optional here; when absent, profundidad keeps NodoArbol's default,
      // which Tablas checks for being positive.
      if (l.campos.size() > 2) arbol_.nodos[static_cast<std::size_t>(i)].profundidad = Numero(l, "JUNCTIONS", 2) * largo_;
    }
    for (const LineaInp& l : a_.Lineas("OUTFALLS")) {
      Campos(l, "OUTFALLS", 2);
      arbol_.nodos[static_cast<std::size_t>(NuevoNodo(l, "OUTFALLS"))].descarga = true;
    }
    for (const LineaInp& l : a_.Lineas("STORAGE")) {
      // Storage needs three fields because its depth is required.
      Campos(l, "STORAGE", 3);
      const int i = NuevoNodo(l, "STORAGE");
      arbol_.nodos[static_cast<std::size_t>(i)].profundidad = Numero(l, "STORAGE", 2) * largo_;
      Omitir(l, "STORAGE", "el almacenamiento " + l.campos[0] +
                               " es una cámara: su curva de almacenamiento no se importa");
    }
    for (const LineaInp& l : a_.Lineas("DIVIDERS")) {
      Campos(l, "DIVIDERS", 2);
      NuevoNodo(l, "DIVIDERS");
      Omitir(l, "DIVIDERS", "el divisor " + l.campos[0] + " es una cámara: su reparto del caudal no se importa");
    }
    // Checked once all four sections are read, so any one of them is enough.
    if (arbol_.nodos.empty())
      throw Rechazo{"el archivo no tiene nodos ([JUNCTIONS], [OUTFALLS], [STORAGE] o [DIVIDERS])"};
  }

  // Unlike Etiquetas, which drops an unknown node silently, this refuses the line.
  int Nodo(const LineaInp& l, const std::string& seccion, std::size_t i) {
    auto it = nodos_.find(Mayusculas(l.campos.at(i)));
    if (it == nodos_.end()) Rechazar(l, seccion, "el nodo «" + l.campos[i] + "» no existe");
    return it->second;
  }

  void Etiquetas() {
    for (const LineaInp& l : a_.Lineas("TAGS")) {
      if (l.campos.size() < 3) continue;
      const std::string tipo = Mayusculas(l.campos[0]);
      // rfind at 0 tests for the "TAPA=" prefix in any case, and substr(5) is the number after it.
      // A tag whose node is unknown or whose number is unreadable is dropped without notice.
      if (tipo == "NODE" && Mayusculas(l.campos[2]).rfind("TAPA=", 0) == 0) {
        auto it = nodos_.find(Mayusculas(l.campos[1]));
        std::optional<double> v = LeerNumeroArchivo(l.campos[2].substr(5));
        if (it != nodos_.end() && v) arbol_.nodos[static_cast<std::size_t>(it->second)].tapa = *v * largo_;
      } else if (tipo == "LINK" && Mayusculas(l.campos[2]) == "INICIAL") {
        // Tablas looks this set up only by conduit name, so this tag has no effect on other links.
        iniciales_.insert(Mayusculas(l.campos[1]));
      }
    }
  }

  void Coordenadas() {
    int orden = 0;
    for (const LineaInp& l : a_.Lineas("COORDINATES")) {
      Campos(l, "COORDINATES", 3);
      NodoArbol& n = arbol_.nodos[static_cast<std::size_t>(Nodo(l, "COORDINATES", 0))];
      n.x = Numero(l, "COORDINATES", 1) * mapa_;
      n.y = Numero(l, "COORDINATES", 2) * mapa_;
      // Nodes are numbered from 1 in order of first appearance; a repeated line overwrites x and y
      // but keeps the number. 0 marks a node without coordinates, which Tablas places last.
      if (n.orden == 0) n.orden = ++orden;
    }
  }

  // All link sections share one set of names; the stored line serves the duplicate message, and
  // Secciones uses it to accept the name of any kind of link.
  void NuevoEnlace(const LineaInp& l, const std::string& seccion) {
    const std::string clave = Mayusculas(l.campos[0]);
    if (auto it = enlaces_.find(clave); it != enlaces_.end())
      Rechazar(l, seccion, "el enlace «" + l.campos[0] + "» ya está definido en la línea " + std::to_string(it->second));
    enlaces_[clave] = l.numero;
  }

  void Enlaces() {
    const std::pair<const char*, const char*> otros[] = {
        {"PUMPS", "la bomba"}, {"ORIFICES", "el orificio"}, {"WEIRS", "el vertedero"}, {"OUTLETS", "la salida"}};
    for (const LineaInp& l : a_.Lineas("CONDUITS")) {
      // Seven fields: name, both nodes, length, roughness and the offsets at fields 5 and 6.
      Campos(l, "CONDUITS", 7);
      NuevoEnlace(l, "CONDUITS");
      ConductoArbol c;
      c.nombre = l.campos[0];
      c.linea = l.numero;
      c.desde = Nodo(l, "CONDUITS", 1);
      c.hasta = Nodo(l, "CONDUITS", 2);
      c.longitud = Numero(l, "CONDUITS", 3) * largo_;
      c.manning = Numero(l, "CONDUITS", 4);
      if (!(c.longitud > 0)) Rechazar(l, "CONDUITS", "la longitud del conducto " + c.nombre + " no es positiva");
      if (!(c.manning > 0)) Rechazar(l, "CONDUITS", "la rugosidad del conducto " + c.nombre + " no es positiva");
      c.cotaInicial = Invertida(l, 5, arbol_.nodos[static_cast<std::size_t>(c.desde)].cota);
      c.cotaFinal = Invertida(l, 6, arbol_.nodos[static_cast<std::size_t>(c.hasta)].cota);
      // Stored before push_back, so the value is the index the conduit is about to get.
      conductos_[Mayusculas(c.nombre)] = static_cast<int>(arbol_.conductos.size());
      arbol_.conductos.push_back(c);
    }
    if (arbol_.conductos.empty()) throw Rechazo{"el archivo no tiene conductos ([CONDUITS])"};
    // These links are only checked (fields, unique name, existing end nodes) and listed; they
    // never enter arbol_.
    for (auto [seccion, nombre] : otros) {
      for (const LineaInp& l : a_.Lineas(seccion)) {
        Campos(l, seccion, 3);
        NuevoEnlace(l, seccion);
        Nodo(l, seccion, 1);
        Nodo(l, seccion, 2);
        Omitir(l, seccion, std::string(nombre) + " " + l.campos[0] + " (de " + l.campos[1] + " a " +
                               l.campos[2] + ") no se puede representar");
      }
    }
  }

  // An end's invert: the node's plus the offset, or the offset itself as a level ("*" the
  // node's).
  double Invertida(const LineaInp& l, std::size_t i, double cotaNodo) {
    // With the node at 100 m and field 1.5 m, DEPTH gives 101.5; under ELEVATION a field of 101.5
    // gives 101.5 directly.
    if (l.campos[i] == "*") return cotaNodo;
    const double v = Numero(l, "CONDUITS", i) * largo_;
    return desnivelesComoCotas_ ? v : cotaNodo + v;
  }

  void Secciones() {
    // Marks the conduits that received a section, so that those missing one can be found after the
    // loop.
    std::vector<bool> conSeccion(arbol_.conductos.size(), false);
    for (const LineaInp& l : a_.Lineas("XSECTIONS")) {
      Campos(l, "XSECTIONS", 3);
      const std::string clave = Mayusculas(l.campos[0]);
      if (!enlaces_.count(clave)) Rechazar(l, "XSECTIONS", "el enlace «" + l.campos[0] + "» no existe");
      auto it = conductos_.find(clave);
      // Names known as other links are accepted here and skipped.
      if (it == conductos_.end()) continue;  // an orifice's or weir's opening
      ConductoArbol& c = arbol_.conductos[static_cast<std::size_t>(it->second)];
      conSeccion[static_cast<std::size_t>(it->second)] = true;
      const std::string forma = Mayusculas(l.campos[1]);
      if (forma == "FORCE_MAIN") {
        Omitir(l, "XSECTIONS", "el conducto " + c.nombre + " es una tubería a presión (FORCE_MAIN)");
        // The conduit stays in arbol_.conductos but is marked not representable, so Tablas leaves
        // it out of the segments.
        c.representable = false;
      } else if (forma != "CIRCULAR") {
        Omitir(l, "XSECTIONS", "el conducto " + c.nombre + " tiene sección " + l.campos[1] + ", no circular");
        c.representable = false;
      } else {
        c.diametro = Numero(l, "XSECTIONS", 2) * largo_;
        if (!(c.diametro > 0)) Rechazar(l, "XSECTIONS", "el diámetro del conducto " + c.nombre + " no es positivo");
        // Field 6 is the number of barrels; it is optional, and only a value above 1 is listed.
        if (l.campos.size() > 6 && Numero(l, "XSECTIONS", 6) > 1) {
          Omitir(l, "XSECTIONS", "el conducto " + c.nombre + " tiene " + l.campos[6] + " tubos en paralelo");
          c.representable = false;
        }
      }
    }
    // Every conduit needs a section, even one later left out; the message cites the conduit's own
    // line.
    for (std::size_t i = 0; i < conSeccion.size(); ++i)
      if (!conSeccion[i])
        throw Rechazo{"línea " + std::to_string(arbol_.conductos[i].linea) + " [CONDUITS]: el conducto «" +
                      arbol_.conductos[i].nombre + "» no tiene sección en [XSECTIONS]"};
  }

  void Subcuencas() {
    // First pass collects every name, so an outlet may be a subcatchment defined further down.
    std::set<std::string> subcuencas;
    for (const LineaInp& l : a_.Lineas("SUBCATCHMENTS")) {
      Campos(l, "SUBCATCHMENTS", 4);
      if (!subcuencas.insert(Mayusculas(l.campos[0])).second)
        Rechazar(l, "SUBCATCHMENTS", "la subcuenca «" + l.campos[0] + "» ya está definida");
    }
    for (const LineaInp& l : a_.Lineas("SUBCATCHMENTS")) {
      // Field 3 is the area: 2 acres in US units give 2 * 0.40468564224 ≈ 0.809 ha.
      const double area = Numero(l, "SUBCATCHMENTS", 3) * area_;
      const std::string salida = Mayusculas(l.campos[2]);
      auto it = nodos_.find(salida);
      // A node name wins over a subcatchment name that is the same.
      if (it == nodos_.end()) {
        if (!subcuencas.count(salida)) Rechazar(l, "SUBCATCHMENTS", "la salida «" + l.campos[2] + "» no existe");
        Omitir(l, "SUBCATCHMENTS", "la subcuenca " + l.campos[0] + " descarga en otra subcuenca: su área no se importa");
        continue;
      }
      const int tramo = arbol_.nodos[static_cast<std::size_t>(it->second)].sale;
      if (tramo < 0) {
        Omitir(l, "SUBCATCHMENTS", "ningún tramo sale del nodo " + l.campos[2] + ", donde descarga la subcuenca " +
                                       l.campos[0] + ": su área no se importa");
        continue;
      }
      // Areas from several subcatchments add up on the same segment.
      arbol_.conductos[static_cast<std::size_t>(tramo)].area += area;
      hayArea_ = true;
    }
  }

  // The pipe table's row whose internal diameter is nearest to `d` (m); its nominal.
  float Nominal(const ConductoArbol& c) {
    const Tabla& t = p_.TablaDiametros;
    const double unidad = milimetros_ ? 0.001 : kPulgada;
    int mejor = 0;
    double distancia = 0;
    for (int f = 1; f <= t.Filas(); ++f) {
      const double interno = double{DiametroInterno(p_, t(f, diametro::k01Nominal))} * unidad;
      const double dist = std::fabs(interno - c.diametro);
      if (mejor == 0 || dist < distancia) mejor = f, distancia = dist;
    }
    if (mejor == 0) throw Rechazo{"la tabla de diámetros del proyecto está vacía"};
    const float nominal = t(mejor, diametro::k01Nominal);
    if (distancia > 0.0005) {
      r_.avisos.push_back("línea " + std::to_string(c.linea) + " [CONDUITS]: el diámetro " +
                            FormatoMascara(c.diametro, "0.0000") + " m del conducto " + c.nombre +
                            " no está en la tabla de diámetros; se toma " +
                            FormatoMascara(nominal, "0.##") + (milimetros_ ? " mm" : " pulgadas"));
    }
    return nominal;
  }

  void Tablas();

  const ArchivoInp& a_;
  const Proyecto& p_;
  bool milimetros_;
  double largo_ = kPie, area_ = kAcre, mapa_ = 1;  // to m and ha; CFS when not given
  bool desnivelesComoCotas_ = false;
  bool hayArea_ = false;
  ArbolInp arbol_;
  std::map<std::string, int> nodos_, conductos_, enlaces_;  // by name in capitals
  std::set<std::string> iniciales_;
  RedImportadaSwmm r_;
};

// Chambers in the order of [COORDINATES], the nodes without coordinates after them; then
// the kept conduits as segments.
void LectorRed::Tablas() {
  const std::size_t total = arbol_.nodos.size();
  std::vector<int> orden;
  for (std::size_t i = 0; i < total; ++i)
    if (arbol_.nodos[i].principal < 0) orden.push_back(static_cast<int>(i));
  std::stable_sort(orden.begin(), orden.end(), [&](int x, int y) {
    const int ox = arbol_.nodos[static_cast<std::size_t>(x)].orden, oy = arbol_.nodos[static_cast<std::size_t>(y)].orden;
    // Nodes with coordinates come first by their number; all nodes without one are equal to each
    // other, so the stable sort keeps them in file order.
    return ox != 0 && (oy == 0 || ox < oy);
  });
  int conducidos = 0;
  for (const ConductoArbol& c : arbol_.conductos) conducidos += c.representable ? 1 : 0;
  // The limit applies to the chambers left after merging and to representable conduits only.
  if (static_cast<int>(orden.size()) > kMaxFilas || conducidos > kMaxFilas)
    throw Rechazo{"la red tiene más de " + std::to_string(kMaxFilas) + " cámaras o tramos, lo que cabe en un proyecto"};

  const DatosGenerales& g = p_.Generales;
  ReemplazarTablas::Estado& e = r_.tablas;
  e.camaras = Tabla(camara::kColumnas);
  e.camaras.Redimensionar(static_cast<int>(orden.size()));
  // Maps a node index to its 1-based chamber row; 0 means no row.
  std::vector<int> camara(total, 0);
  int sinTapa = 0, sinCoordenadas = 0;
  for (std::size_t f = 0; f < orden.size(); ++f) {
    const NodoArbol& n = arbol_.nodos[static_cast<std::size_t>(orden[f])];
    const int fila = static_cast<int>(f) + 1;
    camara[static_cast<std::size_t>(orden[f])] = fila;
    const std::string etiqueta = EtiquetaComoSeLee(n.nombre);
    if (std::string error = ErrorEtiquetaCamara(etiqueta); !error.empty())
      throw Rechazo{"línea " + std::to_string(n.linea) + ": el nodo «" + n.nombre + "» no sirve de cámara. " + error};
    e.nombres.push_back(etiqueta);
    // The cover comes from a Tapa= tag, else the invert plus a positive depth, else the invert
    // plus the general minimum depth: invert 98.2 with ProfundidadMinima 1.2 gives 99.4, and this
    // case is counted for the notice.
    double tapa = n.cota + n.profundidad;
    if (n.tapa) tapa = *n.tapa;
    else if (!(n.profundidad > 0)) tapa = n.cota + double{g.ProfundidadMinima}, ++sinTapa;
    e.camaras(fila, camara::k01Numero) = static_cast<float>(NumeroDeEtiqueta(etiqueta));
    e.camaras(fila, camara::k02CotaTapa) = static_cast<float>(tapa);
    e.camaras(fila, camara::k03ProfundidadMin) = g.ProfundidadMinima;
    e.camaras(fila, camara::k04Ancho) = g.AnchoCamara;
    e.camaras(fila, camara::k05X) = static_cast<float>(n.x);
    e.camaras(fila, camara::k06Y) = static_cast<float>(n.y);
    sinCoordenadas += n.orden == 0 ? 1 : 0;
  }
  // A merged node takes its main node's row, so conduits ending at it connect to that chamber.
  for (std::size_t i = 0; i < total; ++i)
    if (arbol_.nodos[i].principal >= 0) camara[i] = camara[static_cast<std::size_t>(arbol_.nodos[i].principal)];

  const MapaColumnas& m = MapaDe(p_.variante);
  // The area column differs by program: the storm program has a plain area, the sanitary program a
  // domestic area plus the general population density.
  const bool pluvial = p_.variante == Variante::Pluvial;
  e.tramos = Tabla(p_.TablaTramos.Columnas());
  e.tramos.Redimensionar(conducidos);
  int k = 0;
  for (const ConductoArbol& c : arbol_.conductos) {
    if (!c.representable) continue;
    ++k;
    const NodoArbol& inicio = arbol_.nodos[static_cast<std::size_t>(c.desde)];
    const int de = camara[static_cast<std::size_t>(c.desde)], a = camara[static_cast<std::size_t>(c.hasta)];
    const float tapaDe = e.camaras(de, camara::k02CotaTapa), tapaA = e.camaras(a, camara::k02CotaTapa);
    // A segment is initial when tagged, when the tree pass flagged its start node, or when nothing
    // arrives at a start node that is its own chamber.
    const bool inicial = iniciales_.count(Mayusculas(c.nombre)) || inicio.inicial ||
                         (inicio.llegan == 0 && inicio.principal < 0);
    Tabla& t = e.tramos;
    t(k, m.de) = static_cast<float>(de);
    t(k, m.a) = static_cast<float>(a);
    t(k, m.inicial) = inicial ? 1.0f : 0.0f;
    t(k, pluvial ? tramo::k04Area : tramo_sanitario::k04AreaDomestica) = static_cast<float>(c.area);
    if (!pluvial) t(k, tramo_sanitario::k05Densidad) = g.DensidadPoblacion;
    t(k, m.longitud) = static_cast<float>(c.longitud);
    // Nominal throws when the diameter table is empty, which abandons the whole import.
    t(k, m.diametro) = Nominal(c);
    t(k, m.manning) = static_cast<float>(c.manning);
    t(k, m.tapaInicial) = tapaDe;
    t(k, m.tapaFinal) = tapaA;
    // The restriction is cover less invert: a cover of 101.0 and an invert of 98.5 give 2.5 m.
    t(k, m.restriccionInicial) = static_cast<float>(double{tapaDe} - c.cotaInicial);
    t(k, m.restriccionFinal) = static_cast<float>(double{tapaA} - c.cotaFinal);
  }

  if (sinCoordenadas > 0)
    r_.avisos.push_back(std::to_string(sinCoordenadas) + " cámaras no tienen coordenadas en [COORDINATES]: quedan en 0, 0");
  if (sinTapa > 0)
    r_.avisos.push_back(std::to_string(sinTapa) + " cámaras no tienen profundidad máxima ni etiqueta Tapa=: su tapa "
                        "queda a la profundidad mínima de los datos generales sobre su batea");
  if (hayArea_ && !pluvial)
    r_.avisos.push_back("El área de las subcuencas se importa como área doméstica de los tramos");
  // Only a notice; these sections are never read.
  if (!a_.Lineas("INFLOWS").empty() || !a_.Lineas("DWF").empty())
    r_.avisos.push_back("Los caudales de [INFLOWS] y [DWF] no se importan: el programa calcula los suyos");
}

}  // namespace

std::string TextoOmision(const OmisionSwmm& o) {
  return "línea " + std::to_string(o.linea) + " [" + o.seccion + "]: " + o.texto;
}

// Parse errors arrive with error already set by LeerArchivoInp; a Rechazo from any step becomes
// error, and other exceptions are not caught here.
std::optional<RedImportadaSwmm> LeerRedSwmm(const std::string& bytes, const Proyecto& p,
                                             bool milimetros, std::string& error) {
  std::optional<ArchivoInp> archivo = LeerArchivoInp(bytes, error);
  if (!archivo) return std::nullopt;
  try {
    return LectorRed(*archivo, p, milimetros).Leer();
  } catch (const Rechazo& r) {
    error = r.texto;
    return std::nullopt;
  }
}

}  // namespace cauzal
