#include "model/archivo_pluvial_anterior.h"

#include <initializer_list>

#include "model/archivo_pluvial.h"
#include "model/formato_proyecto.h"
#include "model/numeros.h"
#include "model/texto.h"

namespace cauzal {

namespace {

struct Cuentas {
  int tramos = 0;
  int camaras = 0;
};

// The general data of the four oldest layouts: a record of 7 with the counts (Manning n
// in fourth place, unlike the current layout) and a record of 2.
Cuentas LeerGeneralesAntiguos(LectorRegistros& r, DatosGenerales& g) {
  Cuentas n;
  n.tramos = LeerCuenta(r, "tramos");
  n.camaras = LeerCuenta(r, "cámaras");
  g.CoeficienteImpermeabilidad = r.Real();
  g.NManning = r.Real();
  g.ProfundidadMinima = r.Real();
  g.FuerzaArrastreMinima = r.Real();
  g.VelocidadMinima = r.Real();
  g.AnchoCamara = r.Real();
  g.CaidaBatea = r.Real();
  return n;
}

void Dimensionar(Proyecto& p, const Cuentas& n) {
  p.TablaTramos.Redimensionar(n.tramos);
  p.RedimensionarCamaras(n.camaras);
}

// `valores` values per segment: value k goes to column k below `primeraDesplazada` and to
// column k + 1 from it on, so the column that layout lacked stays 0. Every segment then
// takes the general Manning n, also in the oldest layouts that stored one per segment.
void LeerTramos(LectorRegistros& r, Proyecto& p, int valores, int primeraDesplazada) {
  for (int t = 1; t <= p.NumTramos(); ++t) {
    for (int k = 1; k <= valores; ++k)
      p.TablaTramos(t, k < primeraDesplazada ? k : k + 1) = r.Real();
  }
  for (int t = 1; t <= p.NumTramos(); ++t)
    p.TablaTramos(t, tramo::k08Manning) = p.Generales.NManning;
}

// One value per line for each chamber, into `columnas` in file order.
void LeerCamaras(LectorRegistros& r, Proyecto& p, std::initializer_list<int> columnas) {
  for (int k = 1; k <= p.NumCamaras(); ++k)
    for (int c : columnas) p.TablaCamaras(k, c) = r.Real();
}

// Layouts without label lines: the label is the chamber number as the plain conversion
// writes it, without its blank ("17", "37.5").
void EtiquetasDesdeNumero(Proyecto& p) {
  for (int k = 1; k <= p.NumCamaras(); ++k)
    p.Nombre(k) = TextoRegistro(p.TablaCamaras(k, camara::k01Numero));
}

// As many values as the file still holds, at most the whole curve; the rest stay 0.
void LeerCurva(LectorRegistros& r, Proyecto& p) {
  for (float& v : p.CurvaLluvia) {
    if (r.FinArchivo()) break;
    v = r.Real();
  }
}

void LeerVersion0o1(LectorRegistros& r, Proyecto& p, bool conNumero) {
  // Nothing in these layouts is text, so a blank line would be read as a 0 and shift
  // every later value: a different network read without a word.
  r.RechazarLineasEnBlanco();
  Dimensionar(p, LeerGeneralesAntiguos(r, p.Generales));
  LeerTramos(r, p, 36, tramo::k12RestriccionFinal);
  if (conNumero) {
    LeerCamaras(r, p, {camara::k02CotaTapa, camara::k04Ancho, camara::k03ProfundidadMin,
                       camara::k01Numero});
  } else {
    LeerCamaras(r, p, {camara::k02CotaTapa, camara::k03ProfundidadMin, camara::k04Ancho});
    for (int k = 1; k <= p.NumCamaras(); ++k)
      p.TablaCamaras(k, camara::k01Numero) = static_cast<float>(k);
  }
  EtiquetasDesdeNumero(p);
  LeerCurva(r, p);
}

void LeerVersion2o3(LectorRegistros& r, Proyecto& p) {
  p.Generales.Titulo = r.Linea();
  p.Generales.Subtitulo = r.Linea();
  Cuentas n = LeerGeneralesAntiguos(r, p.Generales);
  p.PlanoXmin = r.Real();
  p.PlanoXmax = r.Real();
  p.PlanoYmin = r.Real();
  p.PlanoYmax = r.Real();
  Dimensionar(p, n);
  LeerTramos(r, p, 37, tramo::k12RestriccionFinal);
  LeerCamaras(r, p, {1, 2, 3, 4, 5, 6});
  EtiquetasDesdeNumero(p);
  LeerCurva(r, p);
}

// "Vadid Everizo 33" and its two successors share the first lines of the current layout
// and a segment group without the Manning n.
enum class Desde33 { Version33, Version34, Version34b };

void LeerVersion33a34b(LectorRegistros& r, Proyecto& p, Desde33 v) {
  DatosGenerales& g = p.Generales;
  g.Titulo = r.Linea();
  g.Subtitulo = r.Linea();
  Cuentas n;
  n.tramos = LeerCuenta(r, "tramos");
  n.camaras = LeerCuenta(r, "cámaras");
  LeerDatosGeneralesPluviales(r, g);
  LeerVista(r, p);
  if (v == Desde33::Version34b) {
    g.FondoXi = r.Real();  // same order as the current layout: Xi, Xf, Yi, Yf
    g.FondoXf = r.Real();
    g.FondoYi = r.Real();
    g.FondoYf = r.Real();
  } else if (!Recortar(g.ImagenFondo).empty()) {
    // These versions stretched the image over the whole plan.
    g.FondoXi = p.PlanoXmin;
    g.FondoYi = p.PlanoYmin;
    g.FondoXf = p.PlanoXmax;
    g.FondoYf = p.PlanoYmax;
  }
  bool conDiametros = v != Desde33::Version33;
  int diametros = conDiametros ? LeerCuenta(r, "diámetros") : 0;

  Dimensionar(p, n);
  if (conDiametros) p.TablaDiametros.Redimensionar(diametros);
  LeerTramos(r, p, 38, tramo::k08Manning);
  LeerCamaras(r, p, {1, 2, 3, 4, 5, 6, 7});
  EtiquetasDesdeNumero(p);
  for (int d = 1; d <= diametros; ++d) {
    p.TablaDiametros(d, diametro::k01Nominal) = r.Real();
    p.TablaDiametros(d, diametro::k02Interno) = r.Real();
  }
  LeerCurva(r, p);
  if (!conDiametros) return;
  if (!r.FinArchivo()) g.AcumularCaudales = static_cast<std::int16_t>(r.Entero());
  if (!r.FinArchivo()) g.DiametroMinimo = r.Real();
  if (!r.FinArchivo()) p.RadioCamaras = r.Real();
}

const char* const kAviso[] = {
    "El archivo fue generado con una versión anterior del sistema.",
    "Cauzal ha interpretado correctamente los datos, pero es",
    "necesario que se suministren los caudales adicionales",
    "y las coordenadas de las cámaras si se desea generar",
    "el borrador del plano o calcular automáticamente las ",
    "longitudes. También debe revisar los DATOS GENERALES",
    "para suministrar los nuevos parámetros de esta versión.",
};

}  // namespace

void LeerVersion34b(LectorRegistros& r, Proyecto& p) {
  LeerVersion33a34b(r, p, Desde33::Version34b);
}
void LeerVersion34(LectorRegistros& r, Proyecto& p) {
  LeerVersion33a34b(r, p, Desde33::Version34);
}
void LeerVersion33(LectorRegistros& r, Proyecto& p) {
  LeerVersion33a34b(r, p, Desde33::Version33);
}
void LeerVersion3(LectorRegistros& r, Proyecto& p) { LeerVersion2o3(r, p); }
void LeerVersion2(LectorRegistros& r, Proyecto& p) { LeerVersion2o3(r, p); }
void LeerVersion1(LectorRegistros& r, Proyecto& p) { LeerVersion0o1(r, p, true); }
void LeerVersion0(LectorRegistros& r, Proyecto& p) { LeerVersion0o1(r, p, false); }

bool LeerVersionPluvialAnterior(const std::string& version, LectorRegistros& r, Proyecto& p) {
  static constexpr struct {
    const char* version;
    void (*leer)(LectorRegistros&, Proyecto&);
  } kLectores[] = {
      {"Vadid Everizo 34b", LeerVersion34b}, {"Vadid Everizo 34", LeerVersion34},
      {"Vadid Everizo 33", LeerVersion33},   {"Vadid Everizo 3", LeerVersion3},
      {"Vadid Everizo 2", LeerVersion2},     {"Vadid Everizo 1", LeerVersion1},
      {"Vadid Everizo", LeerVersion0},
  };
  for (const auto& l : kLectores) {
    if (version == l.version) {
      l.leer(r, p);
      return true;
    }
  }
  return false;
}

Mensaje AvisoVersionAnterior(const std::string& version) {
  Mensaje m;
  if (version != "Vadid Everizo" && version != "Vadid Everizo 1" &&
      version != "Vadid Everizo 2" && version != "Vadid Everizo 3")
    return m;
  for (const char* linea : kAviso) m.texto += std::string(linea) + "\n";
  m.titulo = "Archivo de versión anterior";
  m.icono = Icono::Informacion;
  return m;
}

}  // namespace cauzal
