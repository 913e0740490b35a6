/*
 * Turns the points and lines read from a GIS file into the project's chamber and segment tables by
 * way of the text import. Armador first makes one chamber record per point, filling in missing
 * labels, depths and widths. It then joins each line's ends to the nearest chamber through a grid,
 * optionally creating chambers at free ends, orients lines by cover level and fills segment
 * defaults. The records go through PrepararCamaras, then PrepararTramos against a project holding
 * those chambers, and the import's errors are rewritten to name layers and feature ids. The other
 * functions write attributes as tab-separated text and propose which attribute feeds each field.
 */
#include "gis/red_sig.h"

#include <charconv>
#include <cmath>
#include <regex>
#include <set>
#include <unordered_map>

#include "engine/mapa_columnas.h"
#include "import/importar_tablas.h"
#include "model/texto.h"

namespace cauzal {
namespace {

// Shortest round-trip text of the double, so coordinates and lengths reach the text import without
// losing digits.
std::string Numero(double v) {
  char t[32];
  auto r = std::to_chars(t, t + sizeof t, v);
  return std::string(t, r.ptr);
}

std::string Minusculas(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Tabs and line breaks in a value would split the tab-separated text into extra columns or rows,
// so they become spaces.
std::string Limpio(const std::string& v) {
  std::string r = v;
  for (char& c : r)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return r;
}

// One header line of field names, then one line per element; an element with fewer values than
// fields, as the reader leaves for fields added by later layers, gets empty cells.
template <typename Elemento>
std::string TextoCampos(const std::vector<std::string>& campos, const std::vector<Elemento>& elementos) {
  std::string t;
  for (std::size_t i = 0; i < campos.size(); ++i) t += (i ? "\t" : "") + Limpio(campos[i]);
  t += "\n";
  for (const Elemento& e : elementos) {
    for (std::size_t i = 0; i < campos.size(); ++i)
      t += (i ? "\t" : "") + (i < e.valores.size() ? Limpio(e.valores[i]) : std::string());
    t += "\n";
  }
  return t;
}

// The chambers by position, for the joins: a square grid of the tolerance's side.
class Rejilla {
 public:
  // The cell side equals the tolerance, floored at 1e-9 so a zero tolerance never divides by zero;
  // every chamber within tolerance then lies in the 3×3 block of cells around the query.
  explicit Rejilla(double lado) : lado_(lado > 1e-9 ? lado : 1e-9) {}
  void Agregar(double x, double y, int camara) { celdas_[Clave(Celda(x), Celda(y))].push_back({x, y, camara}); }
  // The nearest chamber within `tolerancia` of (x, y), 0 when none.
  int Cercana(double x, double y, double tolerancia) const {
    // Among chambers within tolerance the nearest wins, and at equal distance the lower record
    // number wins: records 5 and 2, both 0.3 m away, give 2.
    int mejor = 0;
    double distancia = tolerancia;
    const long long cx = Celda(x), cy = Celda(y);
    for (long long i = cx - 1; i <= cx + 1; ++i)
      for (long long j = cy - 1; j <= cy + 1; ++j) {
        auto it = celdas_.find(Clave(i, j));
        if (it == celdas_.end()) continue;
        for (const Sitio& s : it->second) {
          const double d = std::hypot(s.x - x, s.y - y);
          if (d <= distancia && (mejor == 0 || d < distancia || s.camara < mejor)) mejor = s.camara, distancia = d;
        }
      }
    return mejor;
  }

 private:
  struct Sitio {
    double x, y;
    int camara;
  };
  long long Celda(double v) const { return static_cast<long long>(std::floor(v / lado_)); }
  // Cells are hashed to a single key; two cells sharing a key only add candidates, since each is
  // still checked by distance.
  static long long Clave(long long i, long long j) { return i * 73856093LL ^ j * 19349663LL; }
  double lado_;
  std::unordered_map<long long, std::vector<Sitio>> celdas_;
};

// The refusals of the text import name their "línea"; here each record is an element.
std::string Traducir(const std::string& texto, const std::vector<std::string>& elementos) {
  // Each "línea N" or "Las líneas N y M" in the import's message is replaced by the element's
  // description, N being a 1-based record number; a number out of range becomes "elemento N". With
  // elementos[1] = "capa red, elemento 8", "Línea 2: ..." becomes "Capa red, elemento 8: ...".
  auto nombre = [&](const std::string& n) {
    std::size_t i = 0;
    std::from_chars(n.data(), n.data() + n.size(), i);
    return i >= 1 && i <= elementos.size() ? elementos[i - 1] : "elemento " + n;
  };
  std::string r;
  std::smatch m;
  std::string resto = texto;
  static const std::regex patron("(Las |las )?([Ll])(?:í|i)neas? ([0-9]+)(?: y ([0-9]+))?");
  while (std::regex_search(resto, m, patron)) {
    r += m.prefix().str();
    const bool mayuscula = m[1].matched ? m[1].str()[0] == 'L' : m[2].str() == "L";
    std::string t = nombre(m[3].str());
    // A pair becomes "los elementos A y B", capitalised when the message said "Las".
    if (m[4].matched) t = "los elementos " + t + " y " + nombre(m[4].str());
    if (mayuscula) t[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
    r += t;
    resto = m.suffix().str();
  }
  return r + resto;
}

std::string Descripcion(const ElementoSig& e) { return "capa " + e.capa + ", elemento " + std::to_string(e.fid); }

class Armador {
 public:
  Armador(const Proyecto& p, const LecturaSig& l, const AsignacionSig& as, const OpcionesRedSig& o)
      : p_(p), l_(l), as_(as), o_(o), m_(MapaDe(p.variante)), rejilla_(o.tolerancia) {}

  RedImportadaSig Armar();

 private:
  // The attribute of field k of the element, "" when the field is not mapped or null.
  static std::string Valor(const std::vector<int>& as, const ElementoSig& e, int k) {
    // k is a 1-based field number; the assignment maps it to a 0-based attribute index or -1, and
    // the value found is trimmed.
    const int a = k - 1 < static_cast<int>(as.size()) ? as[static_cast<std::size_t>(k - 1)] : -1;
    return a >= 0 && a < static_cast<int>(e.valores.size()) ? Recortar(e.valores[static_cast<std::size_t>(a)]) : "";
  }
  // Numbers rise from ultimo_ and skip any label already taken: with ultimo_ at 4 and "5" taken,
  // the next is "6".
  std::string NuevaEtiqueta() {
    std::string e;
    do e = std::to_string(++ultimo_);
    while (!etiquetas_.insert(e).second);
    return e;
  }
  void Camaras();
  int Extremo(const LineaSig& l, bool inicio);
  bool Tramos();

  const Proyecto& p_;
  const LecturaSig& l_;
  const AsignacionSig& as_;
  const OpcionesRedSig& o_;
  const MapaColumnas& m_;
  Rejilla rejilla_;
  RedImportadaSig r_;
  // Records in the text import's field order, numbered from 1 in `linea`; the grid and the
  // segments refer to a chamber by this number.
  std::vector<RegistroImportado> camaras_, tramos_;
  std::vector<std::string> nombresCamaras_, nombresTramos_;  // by record
  std::vector<std::string> etiquetas_v_;                    // label by chamber record
  std::set<std::string> etiquetas_;
  long long ultimo_ = 0;
  // Chambers created at line ends whose cover level was missing and set to 0.
  int sinTapa_ = 0;
};

void Armador::Camaras() {
  // A first pass collects every label the points give, so labels made in the second pass never
  // repeat one that appears later in the list.
  for (const PuntoSig& punto : l_.puntos) {
    const std::string e = EtiquetaComoSeLee(Valor(as_.camaras, punto, 1));
    if (!e.empty()) {
      etiquetas_.insert(e);
      ultimo_ = std::max<long long>(ultimo_, NumeroDeEtiqueta(e));
    }
  }
  const DatosGenerales& g = p_.Generales;
  for (const PuntoSig& punto : l_.puntos) {
    RegistroImportado r{static_cast<int>(camaras_.size()) + 1, std::vector<std::string>(7)};
    // Fields 1 to 7 come from the assigned attributes; the third and fourth then default to the
    // general minimum depth and chamber width, and the position always comes from the geometry,
    // overriding any attribute.
    for (int k = 1; k <= 7; ++k) r.campos[static_cast<std::size_t>(k - 1)] = Valor(as_.camaras, punto, k);
    std::string& etiqueta = r.campos[0];
    // The label is normalised as it would read from text, and an empty one gets the next free
    // number.
    etiqueta = EtiquetaComoSeLee(etiqueta);
    if (etiqueta.empty()) etiqueta = NuevaEtiqueta();
    if (r.campos[2].empty()) r.campos[2] = Numero(double{g.ProfundidadMinima});
    if (r.campos[3].empty()) r.campos[3] = Numero(double{g.AnchoCamara});
    r.campos[4] = Numero(punto.x);
    r.campos[5] = Numero(punto.y);
    // Each chamber enters the grid under its record number, so lines can join it.
    rejilla_.Agregar(punto.x, punto.y, r.linea);
    etiquetas_v_.push_back(etiqueta);
    nombresCamaras_.push_back(Descripcion(punto));
    camaras_.push_back(std::move(r));
  }
}

// The chamber record the end of `l` joins, made when none is near and the options allow;
// 0 when the end is left alone.
int Armador::Extremo(const LineaSig& l, bool inicio) {
  // Any chamber within tolerance is used, including one created for an earlier line end.
  const std::array<double, 2>& v = inicio ? l.vertices.front() : l.vertices.back();
  if (int c = rejilla_.Cercana(v[0], v[1], o_.tolerancia); c > 0) return c;
  if (!o_.crearCamaras) return 0;
  const DatosGenerales& g = p_.Generales;
  RegistroImportado r{static_cast<int>(camaras_.size()) + 1, std::vector<std::string>(7)};
  r.campos[0] = NuevaEtiqueta();
  // A created chamber takes its cover level from the line's field for that end, or else 0, which
  // is counted for the warning.
  const std::string tapa = Valor(as_.tramos, l, inicio ? m_.tapaInicial : m_.tapaFinal);
  r.campos[1] = tapa.empty() ? "0" : tapa;
  sinTapa_ += tapa.empty() ? 1 : 0;
  r.campos[2] = Numero(double{g.ProfundidadMinima});
  r.campos[3] = Numero(double{g.AnchoCamara});
  r.campos[4] = Numero(v[0]);
  r.campos[5] = Numero(v[1]);
  rejilla_.Agregar(v[0], v[1], r.linea);
  etiquetas_v_.push_back(r.campos[0]);
  // The description names the line end, so import errors about this chamber point at the line.
  nombresCamaras_.push_back("el extremo " + std::string(inicio ? "inicial" : "final") + " de " + Descripcion(l));
  camaras_.push_back(std::move(r));
  ++r_.camarasCreadas;
  return r.linea;
}

// Sum of the lengths between successive vertices: (0,0),(3,4),(3,10) gives 5 + 6 = 11.
double Largo(const LineaSig& l) {
  double s = 0;
  for (std::size_t i = 1; i < l.vertices.size(); ++i)
    s += std::hypot(l.vertices[i][0] - l.vertices[i - 1][0], l.vertices[i][1] - l.vertices[i - 1][1]);
  return s;
}

bool Armador::Tramos() {
  const DefinicionImportacion d = DefinicionTramos(p_.variante);
  const int campos = d.Campos();
  std::vector<std::pair<int, int>> extremos;  // chamber records of each kept line
  std::vector<const LineaSig*> lineas;
  for (const LineaSig& l : l_.lineas) {
    // The start is joined before the end, so a chamber created for the start can also catch the
    // end, and the line is then rejected as starting and ending in one chamber.
    const int de = Extremo(l, true), a = Extremo(l, false);
    const std::string tol = Numero(o_.tolerancia) + " m";
    // Without crearCamaras an end far from every chamber rejects the line; when both ends are far,
    // the message names the start.
    if (de == 0 || a == 0) {
      r_.rechazos.push_back({l.capa, l.fid, std::string("su extremo ") + (de == 0 ? "inicial" : "final") +
                                                " no está a menos de " + tol + " de ninguna cámara"});
      continue;
    }
    if (de == a) {
      r_.rechazos.push_back({l.capa, l.fid, "empieza y termina en la misma cámara (a menos de " + tol + ")"});
      continue;
    }
    extremos.emplace_back(de, a);
    lineas.push_back(&l);
  }
  // Levels for the direction: the line's cover-level fields, else the chambers'.
  auto nivel = [&](const LineaSig& l, int camara, int campo) {
    // The line's own cover-level field for that end wins; an empty one falls back to the second
    // field of the joined chamber's record.
    std::string v = Valor(as_.tramos, l, campo);
    if (v.empty()) v = camaras_[static_cast<std::size_t>(camara - 1)].campos[1];
    return LeerNumeroDeCampo(v, false).valor;
  };
  // Counts the segments arriving at each chamber, indexed by record number with 0 unused, after
  // any reversal.
  std::vector<int> llegan(camaras_.size() + 1, 0);
  std::vector<std::vector<std::string>> valores;
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    const LineaSig& l = *lineas[i];
    auto& [de, a] = extremos[i];
    std::vector<std::string> v(static_cast<std::size_t>(campos));
    for (int k = 1; k <= campos; ++k) v[static_cast<std::size_t>(k - 1)] = Valor(as_.tramos, l, k);
    // With sentidoPorCotas, a line whose start lies lower than its end is reversed: start 100.2
    // and end 101.5 swap chambers, so the segment runs from 101.5 down to 100.2. The line's own
    // cover and restriction values swap too, so each stays with its chamber.
    if (o_.sentidoPorCotas && nivel(l, de, m_.tapaInicial) < nivel(l, a, m_.tapaFinal)) {
      std::swap(de, a);
      std::swap(v[static_cast<std::size_t>(m_.tapaInicial - 1)], v[static_cast<std::size_t>(m_.tapaFinal - 1)]);
      std::swap(v[static_cast<std::size_t>(m_.restriccionInicial - 1)], v[static_cast<std::size_t>(m_.restriccionFinal - 1)]);
    }
    ++llegan[static_cast<std::size_t>(a)];
    valores.push_back(std::move(v));
  }
  // A second loop is needed because whether a chamber is a head depends on the arrival counts from
  // every line.
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    const LineaSig& l = *lineas[i];
    const auto [de, a] = extremos[i];
    std::vector<std::string>& v = valores[i];
    auto poner = [&](int k, const std::string& omision) {
      if (v[static_cast<std::size_t>(k - 1)].empty()) v[static_cast<std::size_t>(k - 1)] = omision;
    };
    // The first two fields always hold the upstream and downstream chamber labels, replacing any
    // attribute.
    v[0] = etiquetas_v_[static_cast<std::size_t>(de - 1)];
    v[1] = etiquetas_v_[static_cast<std::size_t>(a - 1)];
    // poner fills only empty fields: a segment is initial ("1") when nothing arrives at its
    // upstream chamber, its length defaults to the polyline length, and Manning's n to the general
    // value.
    poner(m_.inicial, llegan[static_cast<std::size_t>(de)] == 0 ? "1" : "0");
    poner(m_.longitud, Numero(Largo(l)));
    poner(m_.manning, Numero(double{p_.Generales.NManning}));
    if (p_.variante == Variante::Sanitario) poner(tramo_sanitario::k05Densidad, Numero(double{p_.Generales.DensidadPoblacion}));
    // Missing cover levels take those of the joined chambers.
    poner(m_.tapaInicial, camaras_[static_cast<std::size_t>(de - 1)].campos[1]);
    poner(m_.tapaFinal, camaras_[static_cast<std::size_t>(a - 1)].campos[1]);
    tramos_.push_back({static_cast<int>(tramos_.size()) + 1, std::move(v)});
    nombresTramos_.push_back(Descripcion(l));
  }
  return true;
}

RedImportadaSig Armador::Armar() {
  // The reader's rejections and warnings come first, and those of the joining come after them.
  r_.rechazos = l_.rechazos;
  r_.avisos = l_.avisos;
  Camaras();
  Tramos();
  // With no chamber there is nothing to import, even when lines were read.
  if (camaras_.empty()) {
    r_.error = "no hay cámaras que importar";
    return std::move(r_);
  }
  ImportacionPreparada c = PrepararCamaras(p_, DefinicionCamaras(), camaras_);
  if (!c.error.empty()) {
    r_.error = Traducir(c.error, nombresCamaras_);
    return std::move(r_);
  }
  // Segments are prepared against a fresh project of the same variant holding the current general
  // data and the prepared chambers, so their labels resolve against the imported chambers.
  Proyecto conCamaras(p_.variante);
  conCamaras.Generales = p_.Generales;
  ReemplazarTablas("", conCamaras, c.despues, true, false, false).Hacer(conCamaras);
  ImportacionPreparada t = PrepararTramos(conCamaras, DefinicionTramos(p_.variante), tramos_);
  if (!t.error.empty()) {
    r_.error = Traducir(t.error, nombresTramos_);
    return std::move(r_);
  }
  r_.tablas.camaras = std::move(c.despues.camaras);
  r_.tablas.nombres = std::move(c.despues.nombres);
  r_.tablas.tramos = std::move(t.despues.tramos);
  // Differing readings are reported in element terms as warnings, not as errors.
  if (c.lecturasDistintas > 0) r_.avisos.push_back(Traducir(TextoLecturasDistintas(c, false), nombresCamaras_));
  if (t.lecturasDistintas > 0) r_.avisos.push_back(Traducir(TextoLecturasDistintas(t, false), nombresTramos_));
  if (r_.camarasCreadas > 0)
    r_.avisos.push_back(std::to_string(r_.camarasCreadas) + " cámaras se crearon en extremos de líneas lejos de toda cámara" +
                        (sinTapa_ > 0 ? "; " + std::to_string(sinTapa_) + " de ellas sin cota de tapa (queda 0)" : ""));
  return std::move(r_);
}

}  // namespace

std::string TextoCamposPuntos(const LecturaSig& l) { return TextoCampos(l.camposPuntos, l.puntos); }
std::string TextoCamposLineas(const LecturaSig& l) { return TextoCampos(l.camposLineas, l.lineas); }

// The format TextoCampos writes: tab-separated UTF-8 with a header line.
OpcionesTexto OpcionesFormularioSig() {
  OpcionesTexto o;
  o.separador = Separador::Tabulacion;
  o.codificacion = Codificacion::Utf8;
  o.encabezado = true;
  return o;
}

// Field c takes its active column's number minus one as a 0-based attribute index; inactive fields
// and fields past the shown columns stay -1.
std::vector<int> AtributosDe(const AsignacionColumnas& as, int campos) {
  std::vector<int> r(static_cast<std::size_t>(campos), -1);
  for (int c = 1; c <= campos && c <= as.Mostradas(); ++c)
    if (as.activa[static_cast<std::size_t>(c - 1)]) r[static_cast<std::size_t>(c - 1)] = as.columna[static_cast<std::size_t>(c - 1)] - 1;
  return r;
}

std::vector<int> ProponerAtributos(const DefinicionImportacion& d, const std::vector<std::string>& campos,
                                   const std::map<std::string, std::string>& recordados) {
  std::vector<int> r(static_cast<std::size_t>(d.Campos()), -1);
  DefinicionImportacion def = d;
  def.opciones = OpcionesFormularioSig();
  // Each attribute's name alone as a header: the text import's matching then activates the
  // one field it names, or (no name matched) every field.
  for (std::size_t i = 0; i < campos.size(); ++i) {
    const AsignacionColumnas as = ProponerColumnas(def, LeerArchivoTexto(Limpio(campos[i]) + "\n", def.opciones));
    // Only a header that activates exactly one field counts as a match, and the first attribute to
    // name a field keeps it.
    if (as.Activas() != 1) continue;
    for (int k = 1; k <= d.Campos(); ++k)
      if (as.activa[static_cast<std::size_t>(k - 1)] && r[static_cast<std::size_t>(k - 1)] < 0)
        r[static_cast<std::size_t>(k - 1)] = static_cast<int>(i);
  }
  // Remembered choices are keyed by the field number as text and override the proposal when an
  // attribute of that name exists, ignoring case; when several match, the last one wins.
  for (std::size_t k = 0; k < r.size(); ++k) {
    auto it = recordados.find(std::to_string(k + 1));
    if (it == recordados.end()) continue;
    for (std::size_t i = 0; i < campos.size(); ++i)
      if (Minusculas(campos[i]) == Minusculas(it->second)) r[k] = static_cast<int>(i);
  }
  return r;
}

RedImportadaSig ArmarRedSig(const Proyecto& p, const LecturaSig& l, const AsignacionSig& as,
                            const OpcionesRedSig& o) {
  return Armador(p, l, as, o).Armar();
}

}  // namespace cauzal
