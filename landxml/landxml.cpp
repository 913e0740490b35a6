/*
 * Builds the LandXML text of the session's project in memory with QXmlStreamWriter: a metric
 * header, then one PipeNetwork whose Structs come from the chamber table and whose Pipes come from
 * the segment table. A first pass over the segments finds, for each chamber, the pipes that meet
 * it and the lowest of their inverts. The Structs use both, and each Invert names its pipe by the
 * same "T<row>" name the Pipe gets later. Values LandXML has no attribute for go into a Feature
 * per element, labelled as lector_landxml.cpp looks them up, so a written network reads back with
 * the same cells.
 */
#include "landxml/landxml.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <charconv>
#include <cmath>
#include <map>

#include "engine/hidraulica.h"
#include "engine/mapa_columnas.h"
#include "model/numeros.h"
#include "model/texto.h"

namespace cauzal {
namespace {

constexpr const char* kEspacio = "http://www.landxml.org/schema/LandXML-1.2";
constexpr const char* kFuente = "Cauzal";  // the Feature of the values LandXML has no place for

// std::to_chars without a precision gives the shortest text that reads back as the same double,
// independent of locale, so 0.1 is "0.1".
QString Numero(double v) {
  char t[32];
  auto r = std::to_chars(t, t + sizeof t, v);
  return QString::fromLatin1(t, static_cast<int>(r.ptr - t));
}
// The float overload keeps a float cell's shortest digits: 0.1f gives "0.1", where widening to
// double first would give 0.10000000149011612.
QString Numero(float v) {
  char t[32];
  auto r = std::to_chars(t, t + sizeof t, v);
  return QString::fromLatin1(t, static_cast<int>(r.ptr - t));
}
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The input values of a chamber and of a segment the format has no attribute for, by the
// names of the GIS fields.
struct Propiedad {
  // The label written in the Property and looked up by the reader.
  const char* nombre;
  // The column of the chamber or segment table the value comes from.
  int columna;
};
// Chamber cells kept in the Feature; the cover is also written as elevRim, but the reader prefers
// this copy.
constexpr Propiedad kCamara[] = {{"prof_min", camara::k03ProfundidadMin},
                                 {"ancho", camara::k04Ancho},
                                 {"qadicional", camara::k07QAdicional},
                                 {"cota_tapa", camara::k02CotaTapa}};
// The segment cells for the Feature: the columns common to both variants through the variant's
// column map, then the storm or the sanitary inputs.
std::vector<Propiedad> PropiedadesTramo(Variante v) {
  namespace t = tramo;
  namespace ts = tramo_sanitario;
  const MapaColumnas& m = MapaDe(v);
  std::vector<Propiedad> r = {{"inicial", m.inicial},          {"longitud", m.longitud},
                              {"diametro", m.diametro},        {"manning", m.manning},
                              {"ct_inicial", m.tapaInicial},   {"ct_final", m.tapaFinal},
                              {"r_inicial", m.restriccionInicial}, {"r_final", m.restriccionFinal},
                              {"ancho_exc", m.anchoExcavacion}};
  if (v == Variante::Pluvial) {
    r.push_back({"area", t::k04Area});
    r.push_back({"tc", t::k05Tc});
  } else {
    r.push_back({"area_dom", ts::k04AreaDomestica});
    r.push_back({"densidad", ts::k05Densidad});
    r.push_back({"area_ind", ts::k06AreaIndustrial});
    r.push_back({"area_com", ts::k07AreaComercial});
    r.push_back({"area_ins", ts::k08AreaInstitucional});
  }
  return r;
}

template <typename Fila>
void EscribirPropiedades(QXmlStreamWriter& w, const Propiedad* inicio, const Propiedad* fin, Fila valor) {
  w.writeStartElement("Feature");
  w.writeAttribute("source", kFuente);
  for (const Propiedad* p = inicio; p != fin; ++p) {
    w.writeEmptyElement("Property");
    w.writeAttribute("label", p->nombre);
    w.writeAttribute("value", Numero(valor(p->columna)));
  }
  w.writeEndElement();
}

// Pipes are named by their row in the segment table, "T1" for row 1; the Structs' Inverts use the
// same name, and the reader's keys add "/out" or "/in".
std::string NombreTubo(int k) { return "T" + std::to_string(k); }

}  // namespace

std::string TextoLandXml(const Sesion& s) {
  const Proyecto& p = s.proyecto;
  const MapaColumnas& m = MapaDe(p.variante);
  const Tabla& c = p.TablaCamaras;
  const Tabla& t = p.TablaTramos;
  // Diameters go out in millimetres: with inch diameters the factor is kPulgada, the metres per
  // inch the reader also uses, times 1000.
  const double aMm = s.DiametrosEnMilimetros ? 1.0 : kPulgada * 1000;
  QByteArray salida;
  QXmlStreamWriter w(&salida);
  w.setAutoFormatting(true);
  w.setAutoFormattingIndent(1);
  w.writeStartDocument("1.0");
  w.writeStartElement("LandXML");
  w.writeDefaultNamespace(kEspacio);
  w.writeAttribute("version", "1.2");
  // Date and time are the moment of writing, in local time.
  const QDateTime ahora = QDateTime::currentDateTime();
  w.writeAttribute("date", ahora.toString("yyyy-MM-dd"));
  w.writeAttribute("time", ahora.toString("HH:mm:ss"));
  w.writeStartElement("Units");
  w.writeEmptyElement("Metric");
  w.writeAttribute("areaUnit", "squareMeter");
  w.writeAttribute("linearUnit", "meter");
  w.writeAttribute("volumeUnit", "cubicMeter");
  w.writeAttribute("temperatureUnit", "celsius");
  w.writeAttribute("pressureUnit", "milliBars");
  w.writeAttribute("diameterUnit", "millimeter");
  w.writeAttribute("elevationUnit", "meter");
  w.writeEndElement();
  w.writeEmptyElement("Application");
  w.writeAttribute("name", "Cauzal");
  w.writeAttribute("manufacturer", "Cauzal");
  w.writeStartElement("PipeNetworks");
  w.writeStartElement("PipeNetwork");
  w.writeAttribute("name", Q(p.Generales.Titulo));
  w.writeAttribute("pipeNetType", p.variante == Variante::Pluvial ? "storm" : "sanitary");

  // The lowest invert at each chamber and the inverts of the pipes that meet it.
  std::vector<double> fondo(static_cast<std::size_t>(p.NumCamaras()) + 1, NAN);
  // Index 0 is unused, so a chamber number indexes both vectors directly; a NaN left in fondo
  // means no pipe meets that chamber.
  std::vector<std::vector<std::pair<int, bool>>> tubos(static_cast<std::size_t>(p.NumCamaras()) + 1);
  for (int k = 1; k <= p.NumTramos(); ++k) {
    // sale is true for the segment's start (its de chamber and initial invert), false for its end.
    for (bool sale : {true, false}) {
      const int camara = static_cast<int>(t(k, sale ? m.de : m.a));
      // A segment end naming no chamber number is skipped here.
      if (camara < 1 || camara > p.NumCamaras()) continue;
      const double z = t(k, sale ? m.bateaInicial : m.bateaFinal);
      double& f = fondo[static_cast<std::size_t>(camara)];
      if (std::isnan(f) || z < f) f = z;
      tubos[static_cast<std::size_t>(camara)].push_back({k, sale});
    }
  }
  w.writeStartElement("Structs");
  for (int i = 1; i <= p.NumCamaras(); ++i) {
    const double tapa = c(i, camara::k02CotaTapa);
    double sumidero = fondo[static_cast<std::size_t>(i)];
    // A chamber no pipe meets gets its sump at cover less minimum depth: cover 100.0 and depth 1.2
    // give 98.8.
    if (std::isnan(sumidero)) sumidero = tapa - double{c(i, camara::k03ProfundidadMin)};
    w.writeStartElement("Struct");
    w.writeAttribute("name", Q(p.Nombre(i)));
    w.writeAttribute("elevRim", Numero(c(i, camara::k02CotaTapa)));
    w.writeAttribute("elevSump", Numero(sumidero));
    // Center is northing, easting, elevation, so Y comes before X; the elevation written is the
    // cover.
    w.writeTextElement("Center", Numero(c(i, camara::k06Y)) + " " + Numero(c(i, camara::k05X)) + " " +
                                     Numero(c(i, camara::k02CotaTapa)));
    w.writeEmptyElement("CircStruct");
    // The width in metres written as millimetres, matching diameterUnit: 1.2 m gives 1200.
    w.writeAttribute("diameter", Numero(double{c(i, camara::k04Ancho)} * 1000));
    for (auto [k, sale] : tubos[static_cast<std::size_t>(i)]) {
      w.writeEmptyElement("Invert");
      w.writeAttribute("elev", Numero(t(k, sale ? m.bateaInicial : m.bateaFinal)));
      // A pipe leaving the chamber has its start invert here with flowDir out; one arriving has
      // its end invert with flowDir in.
      w.writeAttribute("flowDir", sale ? "out" : "in");
      w.writeAttribute("refPipe", Q(NombreTubo(k)));
    }
    EscribirPropiedades(w, std::begin(kCamara), std::end(kCamara), [&](int col) { return c(i, col); });
    w.writeEndElement();
  }
  w.writeEndElement();
  w.writeStartElement("Pipes");
  const std::vector<Propiedad> propiedades = PropiedadesTramo(p.variante);
  for (int k = 1; k <= p.NumTramos(); ++k) {
    const int de = static_cast<int>(t(k, m.de)), a = static_cast<int>(t(k, m.a));
    // Segments whose de or a is not a chamber number are not written as pipes.
    if (de < 1 || a < 1 || de > p.NumCamaras() || a > p.NumCamaras()) continue;
    w.writeStartElement("Pipe");
    w.writeAttribute("name", Q(NombreTubo(k)));
    w.writeAttribute("refStart", Q(p.Nombre(de)));
    w.writeAttribute("refEnd", Q(p.Nombre(a)));
    w.writeAttribute("length", Numero(t(k, m.longitud)));
    w.writeAttribute("slope", Numero(t(k, m.pendiente)));
    w.writeEmptyElement("CircPipe");
    // The internal diameter of the segment's nominal, converted to millimetres.
    w.writeAttribute("diameter", Numero(double{DiametroInterno(p, t(k, m.diametro))} * aMm));
    w.writeAttribute("mannings", Numero(t(k, m.manning)));
    EscribirPropiedades(w, propiedades.data(), propiedades.data() + propiedades.size(),
                        [&](int col) { return t(k, col); });
    w.writeEndElement();
  }
  w.writeEndElement();
  w.writeEndElement();  // PipeNetwork
  w.writeEndElement();  // PipeNetworks
  w.writeEndElement();  // LandXML
  w.writeEndDocument();
  // The writer's line breaks become CR LF in the returned text.
  return ConFinesDeLineaCrLf(salida.toStdString());
}

}  // namespace cauzal
