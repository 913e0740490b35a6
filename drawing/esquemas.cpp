#include "drawing/esquemas.h"

#include <algorithm>
#include <cmath>

#include "drawing/dxf.h"
#include "drawing/perfil_longitudinal.h"
#include "engine/mapa_columnas.h"
#include "model/numeros.h"

namespace cauzal {

namespace {

constexpr int kCapaDibujo = 0, kCapaTextos = 1, kCentro = 1;

std::string Nivel(double v, char separador) {
  return FormatoMascara(v, "####0.00", separador) + " m";
}

std::string EtiquetaCamara(const Proyecto& p, float fila) {
  const int c = static_cast<int>(fila);
  return c >= 1 && c <= p.NumCamaras() ? p.Nombre(c) : std::string();
}

// The neck: 0.3 m in and 0.3 m down from the cover, on each side of a chamber.
constexpr float kCuello = 0.3f;

}  // namespace

EsquemaCamara CalcularEsquemaCamara(const Proyecto& p, int camara, bool diametrosEnMm) {
  const MapaColumnas& m = MapaDe(p.variante);
  EsquemaCamara e;
  e.camara = camara;
  e.etiqueta = p.Nombre(camara);
  e.ancho = p.TablaCamaras(camara, camara::k04Ancho);
  e.tapa = p.TablaCamaras(camara, camara::k02CotaTapa);
  const float fila = static_cast<float>(camara);
  auto tubo = [&](int k, bool llega) {
    TuboEsquema t;
    t.fila = k;
    t.llega = llega;
    t.batea = p.TablaTramos(k, llega ? m.bateaFinal : m.bateaInicial);
    const float nominal = p.TablaTramos(k, m.diametro);
    t.D = DiametroMetros(nominal, diametrosEnMm);
    t.etiqueta = llega ? EtiquetaCamara(p, p.TablaTramos(k, m.de)) + " -" + e.etiqueta
                       : " " + e.etiqueta + " -" + EtiquetaCamara(p, p.TablaTramos(k, m.a));
    t.etiqueta += " ( D =" + TextoPlano(std::round(double{nominal})) +
                  (diametrosEnMm ? " mm) " : " \") ");
    e.tubos.push_back(std::move(t));
  };
  for (int k = 1; k <= p.NumTramos(); ++k)
    if (p.TablaTramos(k, m.a) == fila) tubo(k, true);
  for (int k = 1; k <= p.NumTramos(); ++k)
    if (p.TablaTramos(k, m.de) == fila) tubo(k, false);
  double menor = e.tapa, mayor = e.tapa;
  for (const TuboEsquema& t : e.tubos) {
    menor = std::min(menor, double{t.batea});
    mayor = std::max(mayor, double{t.batea});
  }
  RangoNivel(menor, mayor, e.zmin, e.zmax, e.alto);
  return e;
}

EsquemaTramo CalcularEsquemaTramo(const Proyecto& p, int fila, bool diametrosEnMm) {
  const MapaColumnas& m = MapaDe(p.variante);
  EsquemaTramo e;
  static_cast<CotasTramo&>(e) = LeerCotasTramo(p, fila, diametrosEnMm);
  const int de = static_cast<int>(p.TablaTramos(fila, m.de));
  const int a = static_cast<int>(p.TablaTramos(fila, m.a));
  if (de >= 1 && de <= p.NumCamaras()) e.ancho1 = p.TablaCamaras(de, camara::k04Ancho);
  if (a >= 1 && a <= p.NumCamaras()) e.ancho2 = p.TablaCamaras(a, camara::k04Ancho);
  const std::initializer_list<float> niveles{e.tapaInicial, e.tapaFinal, e.bateaInicial,
                                             e.bateaFinal};
  RangoNivel(std::min(niveles), std::max(niveles), e.zmin, e.zmax, e.alto);
  return e;
}

namespace {

Transformacion Estirada(const RectanguloPx& area, double izquierda, double derecha, double arriba,
                        double abajo) {
  Transformacion t;
  t.area = area;
  t.izquierda = izquierda;
  t.ancho = derecha - izquierda;
  t.arriba = arriba;
  t.alto = abajo - arriba;
  return t;
}

// The rows of the titles: k = 1.2 x the height of "W" in the picture's own font.
double Fila(Lienzo& l) {
  l.Fuente(8.25, false, false);
  return 1.2 * l.MedirTexto("W").y;
}

}  // namespace

Transformacion EscalaEsquemaCamara(const EsquemaCamara& e, const RectanguloPx& area) {
  const double ancho = 7.0 * double{e.ancho};
  return Estirada(area, -0.05 * ancho, 1.05 * ancho, e.zmax + 0.08 * e.alto, e.zmin - 0.1 * e.alto);
}

Transformacion EscalaEsquemaTramo(const EsquemaTramo& e, const RectanguloPx& area) {
  const double P = 3.0 * (double{e.ancho1} + double{e.ancho2});
  return Estirada(area, -0.05 * P, 1.05 * P, e.zmax + 0.08 * e.alto, e.zmin - 0.05 * e.alto);
}

void DibujarEsquemaCamara(Lienzo& l, const EsquemaCamara& e, const OpcionesEsquema& o,
                          const Transformacion& escala) {
  const ColoresPlano& c = o.colores;
  const double w = e.ancho, zmin = e.zmin, cov = e.tapa, H = e.alto;
  const char sep = o.separador;
  const double k = Fila(l);
  l.ColorLinea(c.camara);
  l.ColorTexto(c.camara);
  const Punto contorno[] = {{4 * w, zmin},       {5 * w, zmin},         {5 * w, cov - 0.2},
                            {5 * w - 0.3, cov},  {4 * w + 0.3, cov},    {4 * w, cov - 0.2},
                            {4 * w, zmin}};
  for (std::size_t i = 1; i < std::size(contorno); ++i) l.Linea(contorno[i - 1], contorno[i]);
  for (const TuboEsquema& t : e.tubos) {
    const double pared = t.llega ? 4 * w : 5 * w, lejos = t.llega ? 2.5 * w : 6.5 * w;
    const double i = t.batea;
    // The wall opens where the pipe enters.
    l.ColorLinea(c.fondo);
    l.Linea({pared, i}, {pared, i + t.D});
    l.ColorLinea(c.camara);
    l.Linea({lejos, i}, {pared, i});
    l.Linea({lejos, i + t.D}, {pared, i + t.D});
  }

  const double arriba = escala.arriba, x = 0.05 * w;
  l.ColorTexto(c.texto);
  l.Fuente(12, true, false);
  l.Texto(o.titulo, {x, arriba - k}, kAnclaArribaIzquierda);
  l.Texto("Cámara " + e.etiqueta, {x, arriba - 2 * k}, kAnclaArribaIzquierda);
  l.ColorTexto(c.cotas);
  l.Fuente(9, false, false);
  l.Texto("B =" + TextoPlano(e.ancho) + " m", {x, arriba - 4 * k}, kAnclaArribaIzquierda);
  l.Texto("H = " + FormatoMascara(H, "Fixed", sep) + " m", {x, arriba - 5 * k},
          kAnclaArribaIzquierda);

  l.Fuente(8.25, false, false);
  l.ColorLinea(c.cotas);
  const double a = 0.06 * w, b = 0.015 * H;
  // Pipes whose crowns lie within a line of text of each other would print their labels
  // one over the other: each later label on a side moves up until it is clear.
  const double fila = l.MedirTexto("W").y;
  std::vector<double> ocupadas[2];
  auto libre = [&](bool llega, double y) {
    std::vector<double>& lado = ocupadas[llega ? 0 : 1];
    for (bool movida = true; movida && fila > 0;) {
      movida = false;
      for (double otra : lado)
        if (std::fabs(y - otra) < fila * 0.999) {
          y = otra + fila;
          movida = true;
        }
    }
    lado.push_back(y);
    return y;
  };
  for (const TuboEsquema& t : e.tubos) {
    const double i = t.batea;
    const double y = libre(t.llega, i + t.D);
    if (t.llega) {
      l.Texto(t.etiqueta, {4 * w, y}, kAnclaAbajoDerecha);
      DibujarGuiaCota(l, {4 * w - 2 * a, i}, a, b, 5);
      l.Texto(Nivel(i, sep), {4 * w - 5 * a, i - 3 * b}, kAnclaDerecha);
    } else {
      l.Texto(t.etiqueta, {5 * w, y}, kAnclaAbajoIzquierda);
      DibujarGuiaCota(l, {5 * w + 2 * a, i}, a, b, 4);
      l.Texto(Nivel(i, sep), {5 * w + 5 * a, i - 3 * b}, kAnclaIzquierda);
    }
  }
}

std::vector<Punto> ContornoTramo(const EsquemaTramo& e, double largo) {
  const double w1 = e.ancho1, w2 = e.ancho2, P = largo, D = e.D;
  const double is = e.bateaInicial, ie = e.bateaFinal, cs = e.tapaInicial, ce = e.tapaFinal;
  const double n = kCuello;
  return {{0, is},          {w1, is},          {P - w2, ie},     {P, ie},
          {P, ce - n},      {P - n, ce},       {P - w2 + n, ce}, {P - w2, ce - n},
          {P - w2, ie + D}, {w1, is + D},      {w1, cs - n},     {w1 - n, cs},
          {n, cs},          {0, cs - n},       {0, is}};
}

void DibujarEsquemaTramo(Lienzo& l, const EsquemaTramo& e, const OpcionesEsquema& o,
                         const Transformacion& escala) {
  const ColoresPlano& c = o.colores;
  const char sep = o.separador;
  const double w1 = e.ancho1, w2 = e.ancho2, P = 3 * (w1 + w2), H = e.alto;
  const double k = Fila(l);
  l.ColorLinea(c.tramo);
  const std::vector<Punto> contorno = ContornoTramo(e, P);
  for (std::size_t i = 1; i < contorno.size(); ++i) l.Linea(contorno[i - 1], contorno[i]);

  const double x = escala.izquierda + escala.ancho / 2, arriba = escala.arriba;
  l.ColorTexto(c.texto);
  l.Fuente(12, true, false);
  l.Texto(o.titulo, {x, arriba - k}, kAnclaArriba);
  l.Texto("Tramo " + e.de + " -" + e.a, {x, arriba - 2 * k}, kAnclaArriba);
  l.ColorTexto(c.cotas);
  l.Fuente(9, false, false);
  l.Texto(" S = " + FormatoMascara(e.pendiente, "percent", sep), {x, arriba - 4 * k}, kAnclaArriba);
  l.Texto("L =" + TextoPlano(e.longitud) + " m", {x, arriba - 5 * k}, kAnclaArriba);
  l.Texto("D =" + TextoPlano(e.diametro) + (o.diametrosEnMm ? " mm" : " \""), {x, arriba - 6 * k},
          kAnclaArriba);

  l.Fuente(8.25, false, false);
  l.ColorLinea(c.cotas);
  const double a = 0.03 * (w1 + w2), b = 0.01 * H;
  const double cs = e.tapaInicial, ce = e.tapaFinal, is = e.bateaInicial, ie = e.bateaFinal;
  l.Texto(Nivel(cs, sep), {0.5 * w1, cs}, kAnclaAbajoIzquierda);
  DibujarGuiaCota(l, {0.3 * w1, cs}, a, b, 7);
  l.Texto(Nivel(is, sep), {0.3 * w1, is}, kAnclaAbajoIzquierda);
  DibujarGuiaCota(l, {0.1 * w1, is}, a, b, 7);
  l.Texto(Nivel(ce, sep), {P - 0.5 * w2, ce}, kAnclaAbajoDerecha);
  DibujarGuiaCota(l, {P - 0.3 * w2, ce}, a, b, 6);
  l.Texto(Nivel(ie, sep), {P - 0.3 * w2, ie}, kAnclaAbajoDerecha);
  DibujarGuiaCota(l, {P - 0.1 * w2, ie}, a, b, 6);
  l.Texto("H = " + FormatoMascara(cs - is, "Fixed", sep) + " m", {0.5 * w1, (cs + is) / 2},
          kAnclaAbajo);
  l.Texto("H = " + FormatoMascara(ce - ie, "Fixed", sep) + " m", {P - 0.5 * w2, (ce + ie) / 2},
          kAnclaAbajo);
}

std::string EsquemaCamaraDxf(const EsquemaCamara& e, const OpcionesEsquema& o) {
  EscritorDxf dxf;
  const char sep = o.separador;
  const float w = e.ancho, H = static_cast<float>(e.alto);
  const float zmin = static_cast<float>(e.zmin), zmax = static_cast<float>(e.zmax), cov = e.tapa;
  const float T = H / 20, d = 1.3f * T, m = (zmin + zmax) / 2;
  auto texto = [&](float x, float y, const std::string& s) {
    dxf.Texto(kCapaTextos, x, y, 0, s, T, kCentro, AlineacionDxf::Medio);
  };
  const float contorno[][2] = {{4 * w, zmin},           {5 * w, zmin},        {5 * w, cov - 0.2f},
                               {5 * w - 0.3f, cov},     {4 * w + 0.3f, cov},  {4 * w, cov - 0.2f},
                               {4 * w, zmin}};
  for (std::size_t i = 1; i < std::size(contorno); ++i)
    dxf.Linea(kCapaDibujo, contorno[i - 1][0], contorno[i - 1][1], 0, contorno[i][0],
              contorno[i][1], 0);
  for (const TuboEsquema& t : e.tubos) {
    const float pared = t.llega ? 4 * w : 5 * w, lejos = t.llega ? 2.5f * w : 6.5f * w;
    const float i = t.batea, D = static_cast<float>(t.D);
    dxf.Linea(kCapaDibujo, lejos, i, 0, pared, i, 0);
    dxf.Linea(kCapaDibujo, lejos, i + D, 0, pared, i + D, 0);
  }
  texto(3.5f * w, zmax - d, o.titulo);
  texto(3.5f * w, zmax - 2 * d, "Cámara " + e.etiqueta);
  texto(4.5f * w, m - 2 * d, "B =" + TextoPlano(e.ancho) + " m");
  texto(4.5f * w, m, "H = " + FormatoMascara(H, "Fixed", sep) + " m");
  for (const TuboEsquema& t : e.tubos) {
    const float i = t.batea, D = static_cast<float>(t.D);
    const float lado = t.llega ? -1.0f : 1.0f, pared = t.llega ? 4 * w : 5 * w;
    texto(pared + lado * 0.48f * w, i + D + d, t.etiqueta);
    texto(pared + lado * 0.3f * w, i - 0.03f * H, Nivel(i, sep));
  }
  return dxf.Terminar();
}

std::string EsquemaTramoDxf(const EsquemaTramo& e, const OpcionesEsquema& o) {
  EscritorDxf dxf;
  const char sep = o.separador;
  const float w1 = e.ancho1, w2 = e.ancho2, E = w1 + e.longitud + w2;
  const float H = static_cast<float>(e.alto);
  const float zmin = static_cast<float>(e.zmin), zmax = static_cast<float>(e.zmax);
  const float T = H / 20, d = 1.3f * T, m = (zmin + zmax) / 2;
  const float cs = e.tapaInicial, ce = e.tapaFinal, is = e.bateaInicial, ie = e.bateaFinal;
  auto texto = [&](float x, float y, const std::string& s) {
    dxf.Texto(kCapaTextos, x, y, 0, s, T, kCentro, AlineacionDxf::Medio);
  };
  const std::vector<Punto> contorno = ContornoTramo(e, E);
  auto f = [](double v) { return static_cast<float>(v); };
  for (std::size_t i = 1; i < contorno.size(); ++i)
    dxf.Linea(kCapaDibujo, f(contorno[i - 1].x), f(contorno[i - 1].y), 0, f(contorno[i].x),
              f(contorno[i].y), 0);
  texto(E / 2, zmax, o.titulo);
  texto(E / 2, zmax - d, "Tramo " + e.de + " -" + e.a);
  texto(E / 2, m + d, "D =" + TextoPlano(e.diametro) + (o.diametrosEnMm ? " mm" : " \""));
  texto(E / 2, m, "L =" + TextoPlano(e.longitud) + " m");
  texto(E / 2, m - d, " S = " + FormatoMascara(e.pendiente, "percent", sep));
  texto(0.5f * w1, cs + d, Nivel(cs, sep));
  texto(0.5f * w1, is - d, Nivel(is, sep));
  texto(0.5f * w1, (cs + is) / 2, "H = " + FormatoMascara(cs - is, "Fixed", sep) + " m");
  texto(E - 0.5f * w2, ce + d, Nivel(ce, sep));
  texto(E - 0.5f * w2, ie - d, Nivel(ie, sep));
  texto(E - 0.5f * w2, (ce + ie) / 2, "H = " + FormatoMascara(ce - ie, "Fixed", sep) + " m");
  return dxf.Terminar();
}

}  // namespace cauzal
