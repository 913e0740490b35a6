#include "sanitary/archivo_sanitario_anterior.h"

#include <initializer_list>

#include "sanitary/archivo_sanitario.h"
#include "model/formato_proyecto.h"
#include "model/numeros.h"
#include "model/texto.h"

namespace cauzal {

namespace ts = tramo_sanitario;

namespace {

struct Cuentas {
  int tramos = 0;
  int camaras = 0;
};

void Dimensionar(Proyecto& p, const Cuentas& n) {
  p.TablaTramos.Redimensionar(n.tramos);
  p.RedimensionarCamaras(n.camaras);
}

// One value per line for each chamber, into `columnas` in file order.
void LeerCamaras(LectorRegistros& r, Proyecto& p, std::initializer_list<int> columnas) {
  for (int k = 1; k <= p.NumCamaras(); ++k)
    for (int c : columnas) p.TablaCamaras(k, c) = r.Real();
}

// Layouts without label lines: the label is the chamber number as text. Always with a
// period: with the user's comma, 37,5 would split into two fields when saved and read.
void EtiquetasDesdeNumero(Proyecto& p) {
  for (int k = 1; k <= p.NumCamaras(); ++k)
    p.Nombre(k) = Recortar(TextoRegional(p.TablaCamaras(k, camara::k01Numero), '.'));
}

// The peak-factor formula was one name; any name but these five selects none.
void ElegirFormula(DatosGenerales& g, const std::string& nombre) {
  static constexpr const char* kNombres[kFormulasMayoracion] = {"HARMON", "BABBIT", "FLORES",
                                                                "ANGELES", "TCHOBAN"};
  for (int f = 0; f < kFormulasMayoracion; ++f) g.FormulasMayoracion[f] = nombre == kNombres[f];
}

// "Deruz Ivozoz 33" to "Deruz Ivozoz 35": the current layout before the five formula flags,
// the image corners (from 34b), the pipe table (from 34) and the chamber labels (35).
enum class Desde33 { Version33, Version34, Version34b, Version35 };

void LeerVersion33a35(LectorRegistros& r, Proyecto& p, Desde33 v) {
  DatosGenerales& g = p.Generales;
  g.Titulo = r.Linea();
  g.Subtitulo = r.Linea();
  Cuentas n;
  n.tramos = LeerCuenta(r, "tramos");
  n.camaras = LeerCuenta(r, "cámaras");
  LeerAportesSanitarios(r, g);
  ElegirFormula(g, r.Campo());
  LeerCriteriosSanitarios(r, g);
  LeerVista(r, p);
  if (v == Desde33::Version35 || v == Desde33::Version34b) {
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
  const bool conDiametros = v != Desde33::Version33;
  int diametros = conDiametros ? LeerCuenta(r, "diámetros") : 0;

  Dimensionar(p, n);
  if (conDiametros) p.TablaDiametros.Redimensionar(diametros);
  if (v == Desde33::Version35) {
    for (int t = 1; t <= n.tramos; ++t)
      for (int c = 1; c <= ts::kGuardadas; ++c) p.TablaTramos(t, c) = r.Real();
  } else {
    // 47 values: the segment's own Manning n came later; it takes the general one.
    for (int t = 1; t <= n.tramos; ++t) {
      for (int k = 1; k < ts::kGuardadas; ++k)
        p.TablaTramos(t, k < ts::k11Manning ? k : k + 1) = r.Real();
      p.TablaTramos(t, ts::k11Manning) = g.NManning;
    }
  }
  for (int k = 1; k <= n.camaras; ++k) {
    for (int c = 1; c <= camara::kGuardadas; ++c) p.TablaCamaras(k, c) = r.Real();
    if (v == Desde33::Version35) p.Nombre(k) = r.Campo();
  }
  if (v != Desde33::Version35) EtiquetasDesdeNumero(p);
  for (int d = 1; d <= diametros; ++d) {
    p.TablaDiametros(d, diametro::k01Nominal) = r.Real();
    p.TablaDiametros(d, diametro::k02Interno) = r.Real();
  }
  if (!conDiametros) return;
  if (!r.FinArchivo()) g.AcumularCaudales = static_cast<std::int16_t>(r.Entero());
  if (!r.FinArchivo()) g.DiametroMinimo = r.Real();
}

// Where value k (1-based) of a segment of the three oldest layouts goes; 0 = dropped.
// Their segments had no areas by land use, no density and no Manning n of their own.
constexpr int kColumnaAntigua[32] = {
    ts::k01CamaraDe,          ts::k02CamaraA,           ts::k03Inicial,
    ts::k04AreaDomestica,     ts::k09Longitud,          ts::k10Diametro,
    ts::k12CotaTapaInicial,   ts::k13CotaTapaFinal,     ts::k14RestriccionInicial,
    ts::k15RestriccionFinal,  ts::k16AnchoExcavacion,   ts::k17AreaDomAcumulada,
    0,                        ts::k18LongitudAcumulada, ts::k19QDomestico,
    ts::k24QConexionesErradas, ts::k25QInfiltracion,    ts::k26QDiseno,
    ts::k27Pendiente,         ts::k28VLleno,            ts::k29QLleno,
    ts::k30qQ,                ts::k31vV,                ts::k32VReal,
    ts::k33Hp,                ts::k34BateaInicial,      ts::k35BateaFinal,
    ts::k36ProfInicial,       ts::k37ProfFinal,         ts::k38ProfMedia,
    ts::k39Excavacion,        ts::k40Caida,
};

enum class Antigua { Version0, Version1, Version2 };

void LeerVersion0a2(LectorRegistros& r, Proyecto& p, Antigua v) {
  DatosGenerales& g = p.Generales;
  // Without text lines a blank line would be read as a 0 and shift every later value.
  if (v != Antigua::Version2) r.RechazarLineasEnBlanco();
  if (v == Antigua::Version2) {
    g.Titulo = r.Linea();
    g.Subtitulo = r.Linea();
  }
  Cuentas n;
  n.tramos = LeerCuenta(r, "tramos");
  n.camaras = LeerCuenta(r, "cámaras");
  g.ConsumoPorHabitante = r.Real();
  g.AporteConexionesErradas = r.Real();
  g.AporteInfiltracion = r.Real();
  g.NManning = r.Real();
  g.ProfundidadMinima = r.Real();
  g.FuerzaArrastreMinima = r.Real();
  g.VelocidadMinima = r.Real();
  g.DensidadPoblacion = r.Real();
  g.AnchoCamara = r.Real();
  g.CaidaBatea = r.Real();
  if (v == Antigua::Version2) {
    p.PlanoXmin = r.Real();
    p.PlanoXmax = r.Real();
    p.PlanoYmin = r.Real();
    p.PlanoYmax = r.Real();
  }
  Dimensionar(p, n);
  const int valores = v == Antigua::Version2 ? 32 : 31;
  for (int t = 1; t <= n.tramos; ++t) {
    for (int k = 1; k <= valores; ++k) {
      float valor = r.Real();
      if (int c = kColumnaAntigua[k - 1]; c != 0) p.TablaTramos(t, c) = valor;
    }
    p.TablaTramos(t, ts::k05Densidad) = g.DensidadPoblacion;
    p.TablaTramos(t, ts::k11Manning) = g.NManning;
  }
  switch (v) {
    case Antigua::Version2:
      LeerCamaras(r, p, {1, 2, 3, 4, 5, 6});
      break;
    case Antigua::Version1:
      LeerCamaras(r, p, {camara::k02CotaTapa, camara::k04Ancho, camara::k03ProfundidadMin,
                         camara::k01Numero});
      break;
    case Antigua::Version0:
      LeerCamaras(r, p, {camara::k02CotaTapa, camara::k03ProfundidadMin, camara::k04Ancho});
      for (int k = 1; k <= n.camaras; ++k)
        p.TablaCamaras(k, camara::k01Numero) = static_cast<float>(k);
      break;
  }
  EtiquetasDesdeNumero(p);
}

void LeerSanitario35(LectorRegistros& r, Proyecto& p) {
  LeerVersion33a35(r, p, Desde33::Version35);
}
void LeerSanitario34b(LectorRegistros& r, Proyecto& p) {
  LeerVersion33a35(r, p, Desde33::Version34b);
}
void LeerSanitario34(LectorRegistros& r, Proyecto& p) {
  LeerVersion33a35(r, p, Desde33::Version34);
}
void LeerSanitario33(LectorRegistros& r, Proyecto& p) {
  LeerVersion33a35(r, p, Desde33::Version33);
}
void LeerSanitario2(LectorRegistros& r, Proyecto& p) { LeerVersion0a2(r, p, Antigua::Version2); }
void LeerSanitario1(LectorRegistros& r, Proyecto& p) { LeerVersion0a2(r, p, Antigua::Version1); }
void LeerSanitario0(LectorRegistros& r, Proyecto& p) { LeerVersion0a2(r, p, Antigua::Version0); }

}  // namespace

bool LeerVersionSanitariaAnterior(const std::string& version, LectorRegistros& r, Proyecto& p) {
  static constexpr struct {
    const char* version;
    void (*leer)(LectorRegistros&, Proyecto&);
  } kLectores[] = {
      {"Deruz Ivozoz 35", LeerSanitario35},   {"Deruz Ivozoz 34b", LeerSanitario34b},
      {"Deruz Ivozoz 34", LeerSanitario34},   {"Deruz Ivozoz 33", LeerSanitario33},
      {"Deruz Ivozoz 2", LeerSanitario2},     {"Deruz Ivozoz 1", LeerSanitario1},
      {"Deruz Ivozoz", LeerSanitario0},
  };
  for (const auto& l : kLectores) {
    if (version == l.version) {
      l.leer(r, p);
      return true;
    }
  }
  return false;
}

Mensaje AvisoVersionSanitariaAnterior(const std::string& version) {
  static constexpr const char* kComienzo[] = {
      "El archivo fue generado con una versión anterior del sistema.",
      "Cauzal ha interpretado correctamente los datos, pero es"};
  static constexpr const char* kSinCoordenadas[] = {
      "necesario que se suministren las coordenadas de las",
      "cámaras si se desea generar el borrador del plano o ",
      "calcular automáticamente las longitudes."};
  static constexpr const char* kSinDatosNuevos[] = {
      "necesario que revise tanto los DATOS GENERALES como las",
      "Tablas de CAMARAS y TRAMOS para suministrar los nuevos ",
      "parámetros de esta versión."};
  Mensaje m;
  const bool sinCoordenadas = version == "Deruz Ivozoz" || version == "Deruz Ivozoz 1";
  if (!sinCoordenadas && version != "Deruz Ivozoz 2") return m;
  for (const char* linea : kComienzo) m.texto += std::string(linea) + "\n";
  for (const char* linea : sinCoordenadas ? kSinCoordenadas : kSinDatosNuevos)
    m.texto += std::string(linea) + "\n";
  m.titulo = "Archivo de versión anterior";
  m.icono = Icono::Informacion;
  return m;
}

}  // namespace cauzal
