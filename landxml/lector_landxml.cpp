// The reading half of landxml.h.
#include <QString>
#include <QXmlStreamReader>
#include <cmath>
#include <map>
#include <set>

#include "engine/hidraulica.h"
#include "engine/mapa_columnas.h"
#include "landxml/landxml.h"
#include "model/numeros.h"

namespace cauzal {
namespace {

// Must equal the writer's Feature source; Features with any other source are ignored.
constexpr const char* kFuente = "Cauzal";

// Metres in one unit of the file.
std::optional<double> Unidad(const QString& u) {
  // Keys match exactly, case included; USSurveyFoot is 1200/3937 m, slightly longer than the
  // international foot.
  static const std::map<QString, double> unidades = {
      {"meter", 1},   {"millimeter", 0.001}, {"centimeter", 0.01},          {"kilometer", 1000},
      {"foot", 0.3048}, {"USSurveyFoot", 1200.0 / 3937}, {"inch", 0.0254}, {"mile", 1609.344}};
  auto it = unidades.find(u);
  return it == unidades.end() ? std::nullopt : std::optional<double>(it->second);
}

// Blank or non-finite text counts as absent, so a NaN or an infinity never reaches a table cell.
std::optional<double> Real(const QString& texto) {
  if (texto.trimmed().isEmpty()) return std::nullopt;
  std::optional<double> v = LeerNumeroArchivo(texto.trimmed().toStdString());
  return v && std::isfinite(*v) ? v : std::nullopt;
}

// One Struct as read: x and y are already in metres, while rim, sump, the centre's elevation and
// the width stay in file units until Tablas scales them.
struct Estructura {
  std::string nombre;
  int linea = 0;
  double x = 0, y = 0;
  std::optional<double> rim, sump, centro, ancho;
  // Feature values by label, in the project's own units as the writer left them, never scaled by
  // the file's units.
  std::map<std::string, double> propias;
  std::map<std::string, double> inverts;  // by pipe name and direction: "T1/out"
};

// One Pipe as read; its length and diameter stay in file units until Tablas.
struct Tubo {
  std::string nombre, desde, hasta;
  int linea = 0;
  std::optional<double> largo, diametro, manning;
  std::string forma;  // the non-circular section's element, if any
  std::map<std::string, double> propias;
};

// Thrown to abandon the whole read; LeerLandXml turns its text into the error.
struct Rechazo {
  std::string texto;
};

// Reads the file in one pass of the stream reader, collecting the Structs and Pipes of the first
// PipeNetwork, then builds both tables in Tablas; Leer moves r_ out, so each object serves one
// call.
class Lector {
 public:
  Lector(const std::string& bytes, const Proyecto& p, bool milimetros)
      : x_(QByteArray::fromStdString(bytes)), p_(p), milimetros_(milimetros) {}

  RedLandXml Leer();

 private:
  // The reader's current line, for messages about the element being read.
  std::string Linea() const { return "línea " + std::to_string(x_.lineNumber()); }
  QString Atributo(const char* nombre) const { return x_.attributes().value(nombre).toString(); }
  void Unidades(bool imperial);
  void Elemento();
  void Propiedad(std::map<std::string, double>& destino);
  void Tablas();
  float Nominal(const Tubo& t, double diametro);

  QXmlStreamReader x_;
  const Proyecto& p_;
  bool milimetros_;
  RedLandXml r_;
  // Metres per file unit for lengths, levels and diameters; metric until a Metric or Imperial
  // element sets them.
  double lineal_ = 1, cota_ = 1, diametro_ = 0.001;
  bool conCota_ = false;
  int redes_ = 0;
  // enRed_ holds only inside the first PipeNetwork, enFuente_ only inside one of our Features.
  bool enRed_ = false, enFuente_ = false;
  std::vector<Estructura> estructuras_;
  std::vector<Tubo> tubos_;
  // The Struct or Pipe being read, taken right after its push_back and cleared at its end tag, so
  // children after it attach to nothing.
  Estructura* estructura_ = nullptr;
  Tubo* tubo_ = nullptr;
};

// Units apply from where they appear: coordinates take the linear unit in force when their Center
// is read, while levels, lengths and diameters are scaled in Tablas with the last units read.
void Lector::Unidades(bool imperial) {
  // An absent attribute takes the default and returns false; an unknown unit aborts the import.
  auto unidad = [&](const char* nombre, double omision, double& destino) {
    const QString u = Atributo(nombre);
    if (u.isEmpty()) return destino = omision, false;
    std::optional<double> f = Unidad(u);
    if (!f) throw Rechazo{Linea() + ": unidad desconocida " + std::string(nombre) + "=\"" + u.toStdString() + "\""};
    destino = *f;
    return true;
  };
  // Imperial defaults are foot and inch; metric ones are metre and millimetre.
  unidad("linearUnit", imperial ? 0.3048 : 1, lineal_);
  // Levels default to the linear unit just set, so a file giving only linearUnit=foot has its
  // levels in feet.
  conCota_ = unidad("elevationUnit", lineal_, cota_);
  if (!conCota_) cota_ = lineal_;
  unidad("diameterUnit", imperial ? 0.0254 : 0.001, diametro_);
}

void Lector::Propiedad(std::map<std::string, double>& destino) {
  std::optional<double> v = Real(Atributo("value"));
  // A value that is no number is skipped; a repeated label keeps the last value.
  if (v) destino[Atributo("label").toStdString()] = *v;
}

void Lector::Elemento() {
  const QStringView n = x_.name();
  // Units are read wherever they appear, inside a network or not.
  if (n == u"Metric" || n == u"Imperial") return Unidades(n == u"Imperial");
  if (n == u"PipeNetwork") {
    // Every PipeNetwork is counted, but only the first opens; the elements of the others are
    // ignored.
    enRed_ = ++redes_ == 1;
    if (enRed_) r_.nombre = Atributo("name").toStdString();
    return;
  }
  if (!enRed_) return;
  if (n == u"Struct") {
    estructuras_.push_back({});
    estructura_ = &estructuras_.back();
    estructura_->nombre = Atributo("name").toStdString();
    estructura_->linea = static_cast<int>(x_.lineNumber());
    estructura_->rim = Real(Atributo("elevRim"));
    estructura_->sump = Real(Atributo("elevSump"));
  } else if (n == u"Pipe") {
    tubos_.push_back({});
    tubo_ = &tubos_.back();
    tubo_->nombre = Atributo("name").toStdString();
    tubo_->desde = Atributo("refStart").toStdString();
    tubo_->hasta = Atributo("refEnd").toStdString();
    tubo_->linea = static_cast<int>(x_.lineNumber());
    tubo_->largo = Real(Atributo("length"));
  } else if (n == u"Center" && estructura_) {
    // readElementText consumes Center up to its end tag; simplified collapses runs of blanks, so
    // "100  200 50" splits into three values.
    const QStringList v = x_.readElementText().simplified().split(' ');
    std::optional<double> norte = v.size() > 1 ? Real(v[0]) : std::nullopt;
    std::optional<double> este = v.size() > 1 ? Real(v[1]) : std::nullopt;
    // A bad centre aborts the whole import, unlike a bad pipe, which is only refused.
    if (!norte || !este) throw Rechazo{Linea() + ": el centro de la estructura «" + estructura_->nombre +
                                       "» no es «norte este [cota]»"};
    estructura_->y = *norte * lineal_;
    estructura_->x = *este * lineal_;
    // An unreadable third value leaves the centre without elevation.
    if (v.size() > 2) estructura_->centro = Real(v[2]);
  } else if (n == u"CircStruct" && estructura_) {
    estructura_->ancho = Real(Atributo("diameter"));
  } else if (n == u"Invert" && estructura_) {
    std::optional<double> z = Real(Atributo("elev"));
    // With refPipe T1 and flowDir Out the key is "T1/out"; a missing flowDir gives "T1/".
    const std::string clave = Atributo("refPipe").toStdString() + "/" + Atributo("flowDir").toLower().toStdString();
    if (z) estructura_->inverts[clave] = *z;
  } else if (n == u"CircPipe" && tubo_) {
    tubo_->diametro = Real(Atributo("diameter"));
    tubo_->manning = Real(Atributo("mannings"));
  } else if (tubo_ && (n == u"EggPipe" || n == u"ElliptPipe" || n == u"RectPipe" || n == u"Channel")) {
    // Recorded so that Tablas refuses the pipe as not circular.
    tubo_->forma = n.toString().toStdString();
  } else if (n == u"Feature") {
    enFuente_ = Atributo("source") == kFuente;
  } else if (n == u"Property" && enFuente_) {
    // Inside a Pipe the property belongs to it, else to the open Struct; outside both it is
    // dropped.
    if (tubo_) Propiedad(tubo_->propias);
    else if (estructura_) Propiedad(estructura_->propias);
  }
}

// The project's pipe whose internal diameter is nearest to `diametro` (m): its nominal.
float Lector::Nominal(const Tubo& t, double diametro) {
  const Tabla& tabla = p_.TablaDiametros;
  const double unidad = milimetros_ ? 0.001 : kPulgada;
  int mejor = 0;
  double distancia = 0;
  for (int f = 1; f <= tabla.Filas(); ++f) {
    // Each row's internal diameter, converted to metres from millimetres or inches, against the
    // file's diameter.
    const double d = std::fabs(double{DiametroInterno(p_, tabla(f, diametro::k01Nominal))} * unidad - diametro);
    // Strict comparison, so on a tie the earlier row wins.
    if (mejor == 0 || d < distancia) mejor = f, distancia = d;
  }
  // An empty diameter table gives 0.
  if (mejor == 0) return 0;
  // A pipe of 0.200 m whose nearest internal diameter is 0.2032 m differs by 3.2 mm, more than the
  // 0.5 mm allowed, and gets a notice.
  if (distancia > 0.0005)
    r_.avisos.push_back("línea " + std::to_string(t.linea) + ": el diámetro " + FormatoMascara(diametro * 1000, "0.#") +
                        " mm del tubo " + t.nombre + " no está en la tabla de diámetros; se toma el más cercano");
  return tabla(mejor, diametro::k01Nominal);
}

RedLandXml Lector::Leer() {
  // atEnd also turns true on an XML error, which is checked after the loop.
  while (!x_.atEnd()) {
    const QXmlStreamReader::TokenType token = x_.readNext();
    if (token == QXmlStreamReader::StartElement) {
      Elemento();
    } else if (token == QXmlStreamReader::EndElement) {
      const QStringView n = x_.name();
      // End tags close the current element, so later children are not attached to it.
      if (n == u"Struct") estructura_ = nullptr;
      else if (n == u"Pipe") tubo_ = nullptr;
      else if (n == u"Feature") enFuente_ = false;
      else if (n == u"PipeNetwork") enRed_ = false;
    }
  }
  if (x_.hasError())
    throw Rechazo{"línea " + std::to_string(x_.lineNumber()) + ": el archivo no es XML válido (" +
                  x_.errorString().toStdString() + ")"};
  if (redes_ == 0) throw Rechazo{"el archivo no tiene redes de tubos (PipeNetwork)"};
  if (estructuras_.empty()) throw Rechazo{"la red de tubos no tiene estructuras (Struct)"};
  if (redes_ > 1) r_.avisos.push_back("El archivo tiene " + std::to_string(redes_) + " redes de tubos: se importa la primera");
  Tablas();
  return std::move(r_);
}

void Lector::Tablas() {
  const DatosGenerales& g = p_.Generales;
  std::map<std::string, int> filas;  // by the structure's name
  std::vector<const Estructura*> camaras;
  for (const Estructura& e : estructuras_) {
    // A second Struct with a name already taken is refused, citing the first one's line; the first
    // is kept.
    if (auto it = filas.find(e.nombre); it != filas.end()) {
      r_.rechazos.push_back("línea " + std::to_string(e.linea) + ": la estructura «" + e.nombre +
                            "» ya está definida en la línea " + std::to_string(camaras[static_cast<std::size_t>(it->second - 1)]->linea));
      continue;
    }
    const std::string etiqueta = EtiquetaComoSeLee(e.nombre);
    // A missing or invalid label aborts the whole import rather than refusing just that structure.
    if (std::string error = etiqueta.empty() ? "la estructura no tiene nombre" : ErrorEtiquetaCamara(etiqueta); !error.empty())
      throw Rechazo{"línea " + std::to_string(e.linea) + ": " + error};
    camaras.push_back(&e);
    filas[e.nombre] = static_cast<int>(camaras.size());
  }
  // The limit counts every Pipe read, refused ones included.
  if (static_cast<int>(camaras.size()) > kMaxFilas || static_cast<int>(tubos_.size()) > kMaxFilas)
    throw Rechazo{"la red tiene más de " + std::to_string(kMaxFilas) + " estructuras o tubos, lo que cabe en un proyecto"};
  ReemplazarTablas::Estado& e = r_.tablas;
  e.camaras = Tabla(camara::kColumnas);
  e.camaras.Redimensionar(static_cast<int>(camaras.size()));
  auto propia = [](const std::map<std::string, double>& m, const char* nombre) {
    auto it = m.find(nombre);
    return it == m.end() ? std::nullopt : std::optional<double>(it->second);
  };
  for (std::size_t i = 0; i < camaras.size(); ++i) {
    const Estructura& s = *camaras[i];
    const int f = static_cast<int>(i) + 1;
    // Feature values win over the file's attributes and the project's defaults.
    const double minima = propia(s.propias, "prof_min").value_or(double{g.ProfundidadMinima});
    // Cover from elevRim, else the centre's elevation, else sump plus minimum depth, else 0: with
    // no rim or centre, sump 98.8 m and depth 1.2 m give 100.0.
    double tapa = s.rim ? *s.rim * cota_ : s.centro ? *s.centro * cota_ : s.sump ? *s.sump * cota_ + minima : 0;
    // The Feature's cover, when present, overrides all of them.
    tapa = propia(s.propias, "cota_tapa").value_or(tapa);
    e.nombres.push_back(EtiquetaComoSeLee(s.nombre));
    // The chamber number is the one its label yields.
    e.camaras(f, camara::k01Numero) = static_cast<float>(NumeroDeEtiqueta(e.nombres.back()));
    e.camaras(f, camara::k02CotaTapa) = static_cast<float>(tapa);
    e.camaras(f, camara::k03ProfundidadMin) = static_cast<float>(minima);
    e.camaras(f, camara::k04Ancho) = static_cast<float>(
        propia(s.propias, "ancho").value_or(s.ancho ? *s.ancho * diametro_ : double{g.AnchoCamara}));
    e.camaras(f, camara::k05X) = static_cast<float>(s.x);
    e.camaras(f, camara::k06Y) = static_cast<float>(s.y);
    e.camaras(f, camara::k07QAdicional) = static_cast<float>(propia(s.propias, "qadicional").value_or(0));
  }

  const MapaColumnas& m = MapaDe(p_.variante);
  std::vector<const Tubo*> tomados;
  // Kept pipes arriving at each chamber row; index 0 unused.
  std::vector<int> llegan(camaras.size() + 1, 0);
  // Each pipe is refused at the first rule it breaks, in this order, with its line; the kept ones
  // stay in file order.
  for (const Tubo& t : tubos_) {
    const std::string en = "línea " + std::to_string(t.linea) + ": el tubo «" + t.nombre + "» ";
    if (t.desde.empty() || t.hasta.empty()) {
      r_.rechazos.push_back(en + "no tiene refStart y refEnd");
      continue;
    }
    bool existen = true;
    for (const std::string* ref : {&t.desde, &t.hasta})
      if (!filas.count(*ref)) {
        r_.rechazos.push_back(en + "nombra la estructura «" + *ref + "», que no existe");
        existen = false;
        break;
      }
    if (!existen) continue;
    if (t.desde == t.hasta) {
      r_.rechazos.push_back(en + "empieza y termina en la misma estructura");
      continue;
    }
    if (!t.forma.empty()) {
      r_.rechazos.push_back(en + "no es circular (" + t.forma + ")");
      continue;
    }
    tomados.push_back(&t);
    // Only kept pipes are counted, so a refused pipe never stops a chamber from being a head.
    ++llegan[static_cast<std::size_t>(filas[t.hasta])];
  }
  // The segment table takes the project's own column count for its variant.
  e.tramos = Tabla(p_.TablaTramos.Columnas());
  e.tramos.Redimensionar(static_cast<int>(tomados.size()));
  for (std::size_t i = 0; i < tomados.size(); ++i) {
    const Tubo& t = *tomados[i];
    const int k = static_cast<int>(i) + 1, de = filas[t.desde], a = filas[t.hasta];
    const Estructura& sd = *camaras[static_cast<std::size_t>(de - 1)];
    const Estructura& sa = *camaras[static_cast<std::size_t>(a - 1)];
    Tabla& tt = e.tramos;
    const float tapaDe = e.camaras(de, camara::k02CotaTapa), tapaA = e.camaras(a, camara::k02CotaTapa);
    auto valor = [&](const char* nombre, double omision) {
      return static_cast<float>(propia(t.propias, nombre).value_or(omision));
    };
    auto invert = [&](const Estructura& s, const char* dir) -> std::optional<double> {
      // Keys tried: the end's direction, then "both", then no direction; a structure with none of
      // them gives its sump.
      for (const std::string& clave : {t.nombre + "/" + dir, t.nombre + "/both", t.nombre + "/"})
        if (auto it = s.inverts.find(clave); it != s.inverts.end()) return it->second * cota_;
      return s.sump ? std::optional<double>(*s.sump * cota_) : std::nullopt;
    };
    const std::optional<double> zDe = invert(sd, "out"), zA = invert(sa, "in");
    // The file's length in its units, else the plan distance between centres: (0,0) and (30,40)
    // give 50.
    const double largo = t.largo ? *t.largo * lineal_ : std::hypot(sd.x - sa.x, sd.y - sa.y);
    tt(k, m.de) = static_cast<float>(de);
    tt(k, m.a) = static_cast<float>(a);
    // A segment starting where no kept pipe arrives is marked initial (1), else 0.
    tt(k, m.inicial) = valor("inicial", llegan[static_cast<std::size_t>(de)] == 0 ? 1 : 0);
    tt(k, m.longitud) = valor("longitud", largo);
    // A diametro property is already a nominal; otherwise the nearest table nominal to the
    // CircPipe diameter, or 0 without one.
    tt(k, m.diametro) = propia(t.propias, "diametro") ? valor("diametro", 0)
                        : t.diametro ? Nominal(t, *t.diametro * diametro_) : 0.0f;
    tt(k, m.manning) = valor("manning", t.manning.value_or(double{g.NManning}));
    tt(k, m.tapaInicial) = valor("ct_inicial", tapaDe);
    tt(k, m.tapaFinal) = valor("ct_final", tapaA);
    // Restrictions are depths below the cover: cover 100.0 and invert 98.5 give 1.5, and 0 when
    // there is neither invert nor sump.
    tt(k, m.restriccionInicial) = valor("r_inicial", zDe ? double{tapaDe} - *zDe : 0);
    tt(k, m.restriccionFinal) = valor("r_final", zA ? double{tapaA} - *zA : 0);
    tt(k, m.anchoExcavacion) = valor("ancho_exc", 0);
    if (p_.variante == Variante::Pluvial) {
      tt(k, tramo::k04Area) = valor("area", 0);
      tt(k, tramo::k05Tc) = valor("tc", 0);
    } else {
      namespace ts = tramo_sanitario;
      tt(k, ts::k04AreaDomestica) = valor("area_dom", 0);
      // Density defaults to the project's general density, the areas to 0.
      tt(k, ts::k05Densidad) = valor("densidad", double{g.DensidadPoblacion});
      tt(k, ts::k06AreaIndustrial) = valor("area_ind", 0);
      tt(k, ts::k07AreaComercial) = valor("area_com", 0);
      tt(k, ts::k08AreaInstitucional) = valor("area_ins", 0);
    }
  }
}

}  // namespace

std::optional<RedLandXml> LeerLandXml(const std::string& bytes, const Proyecto& p, bool milimetros,
                                      std::string& error) {
  try {
    // A fresh reader per call; only Rechazo is caught, any other exception passes on.
    return Lector(bytes, p, milimetros).Leer();
  } catch (const Rechazo& r) {
    error = r.texto;
    return std::nullopt;
  }
}

}  // namespace cauzal
