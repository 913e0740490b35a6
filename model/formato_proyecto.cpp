#include "model/formato_proyecto.h"

#include <cmath>

#include "model/archivo_pluvial.h"
#include "model/archivo_pluvial_anterior.h"
#include "model/texto.h"

namespace cauzal {

namespace {

// The two newest layouts share the current reader; the older ones have
// readers of their own.
bool LeerPluvial(const std::string& version, LectorRegistros& r, Proyecto& p) {
  if (version != "Vadid Everizo 35b" && version != "Vadid Everizo 35")
    return LeerVersionPluvialAnterior(version, r, p);
  LeerVersion35(r, p);
  return true;
}

constexpr FormatoProyecto kFormatoPluvial{"ALP", kVersionesPluvial, EscribirVersion35,
                                          LeerPluvial, 10, AvisoVersionAnterior};

}  // namespace

const FormatoProyecto& FormatoPluvial() { return kFormatoPluvial; }

const FormatoProyecto& FormatoDe(const Sesion& s) {
  if (s.formato) return *s.formato;
  s.UsaPluvialPorOmision("formato de archivo");
  return kFormatoPluvial;
}

int LeerCuenta(LectorRegistros& r, const char* que) {
  int linea = r.LineaActual();
  int n = r.Entero();
  if (n < 0 || n > kMaxFilas)
    throw ErrorLectura(std::string("Número de ") + que + " fuera de rango (" +
                           std::to_string(n) + ") en la línea " + std::to_string(linea),
                       linea);
  return n;
}

void EscribirTablas(EscritorRegistros& w, const Proyecto& p, int columnasTramo) {
  for (int t = 1; t <= p.NumTramos(); ++t)
    for (int c = 1; c <= columnasTramo; ++c) w.LineaReal(p.TablaTramos(t, c));
  for (int k = 1; k <= p.NumCamaras(); ++k) {
    for (int c = 1; c <= camara::kGuardadas; ++c) w.LineaReal(p.TablaCamaras(k, c));
    w.LineaTexto(p.Nombre(k));
  }
  for (int d = 1; d <= p.NumDiametros(); ++d) {
    w.LineaReal(p.TablaDiametros(d, diametro::k01Nominal));
    w.LineaReal(p.TablaDiametros(d, diametro::k02Interno));
  }
}

void LeerTablas(LectorRegistros& r, Proyecto& p, int tramos, int camaras, int diametros,
                int columnasTramo) {
  p.TablaTramos.Redimensionar(tramos);
  p.RedimensionarCamaras(camaras);
  p.TablaDiametros.Redimensionar(diametros);
  for (int t = 1; t <= tramos; ++t)
    for (int c = 1; c <= columnasTramo; ++c) p.TablaTramos(t, c) = r.Real();
  for (int k = 1; k <= camaras; ++k) {
    for (int c = 1; c <= camara::kGuardadas; ++c) p.TablaCamaras(k, c) = r.Real();
    // A label with blanks at its ends (an unclosed quote keeps them) could never be named
    // by a segment, and would read back different from what is written.
    p.Nombre(k) = Recortar(r.Campo());
  }
  for (int d = 1; d <= diametros; ++d) {
    p.TablaDiametros(d, diametro::k01Nominal) = r.Real();
    p.TablaDiametros(d, diametro::k02Interno) = r.Real();
  }
}

void AnchosExcavacionDesdeDiametros(Proyecto& p) {
  const bool pluvial = p.variante == Variante::Pluvial;
  const int colDiametro = pluvial ? tramo::k07Diametro : tramo_sanitario::k10Diametro;
  const int colAncho = pluvial ? tramo::k13AnchoExcavacion : tramo_sanitario::k16AnchoExcavacion;
  for (int t = 1; t <= p.NumTramos(); ++t) {
    double x = static_cast<double>(p.TablaTramos(t, colDiametro)) * 2.54;
    x = x > 0 ? std::floor(x) + 1 : std::floor(x);
    p.TablaTramos(t, colAncho) = static_cast<float>(x / 100);
  }
}

void EscribirVistaYFondo(EscritorRegistros& w, const Proyecto& p) {
  const DatosGenerales& g = p.Generales;
  w.Real(p.PlanoXmin).Real(p.PlanoXmax).Real(p.PlanoYmin).Real(p.PlanoYmax)
      .Booleano(p.IgnorarRestricciones).Booleano(p.Verificando).FinRegistro();
  w.Booleano(p.DiametrosMinimos).FinRegistro();
  w.LineaTexto(g.ImagenFondo);
  w.Real(g.FondoXi).Real(g.FondoXf).Real(g.FondoYi).Real(g.FondoYf).FinRegistro();
}

void LeerVista(LectorRegistros& r, Proyecto& p) {
  p.PlanoXmin = r.Real();
  p.PlanoXmax = r.Real();
  p.PlanoYmin = r.Real();
  p.PlanoYmax = r.Real();
  p.IgnorarRestricciones = r.Booleano();
  p.Verificando = r.Booleano();
  p.DiametrosMinimos = r.Booleano();
  p.Generales.ImagenFondo = r.Linea();
}

void LeerVistaYFondo(LectorRegistros& r, Proyecto& p) {
  DatosGenerales& g = p.Generales;
  LeerVista(r, p);
  g.FondoXi = r.Real();
  g.FondoXf = r.Real();
  g.FondoYi = r.Real();
  g.FondoYf = r.Real();
}

}  // namespace cauzal
