#include "drawing/dibujo_plano.h"

#include <algorithm>

#include "engine/mapa_columnas.h"
#include "model/numeros.h"

namespace cauzal {

bool AplicarTemaColor(int tema, ColoresPlano& c) {
  if (tema == 0) {
    c = {15, 12, 8, 8, 0, 0, 12, 9, 12, 9};
  } else if (tema == 1) {
    c = {0, 10, 7, 7, 15, 15, 10, 11, 10, 11};
    // Pure blue is dim on black, the pipes are cyan and the chamber lines green there: the
    // grade line is yellow and the energy line magenta.
    c.piezometrica = 14;
    c.energia = 13;
    c.enCarga = 12;
  } else {
    return false;
  }
  return true;
}

std::uint32_t ColorPaleta(int indice) {
  static constexpr std::uint32_t kPaleta[16] = {
      0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
      0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
  return kPaleta[std::clamp(indice, 0, 15)];
}

OpcionesDibujo OpcionesDePantalla(const Proyecto& p, int verCamaras, int verNumCamaras,
                                  int verNumTramos, int verDyS, int verCotas, bool diametrosEnMm,
                                  char separador) {
  OpcionesDibujo o;
  o.verCamaras = verCamaras != 0;
  o.verNumCamaras = verNumCamaras != 0;
  o.verNumTramos = verNumTramos != 0;
  o.verDyS = verDyS != 0;
  o.verCotas = verCotas != 0;
  o.diametrosEnMm = diametrosEnMm;
  o.separador = separador;
  o.radio = p.RadioCamaras;
  o.pasosRellano = p.variante == Variante::Sanitario ? 6 : 5;
  return o;
}

bool CamarasDeTramo(const Proyecto& p, int fila, int& de, int& a) {
  const MapaColumnas& m = MapaDe(p.variante);
  de = static_cast<int>(p.TablaTramos(fila, m.de));
  a = static_cast<int>(p.TablaTramos(fila, m.a));
  return de >= 1 && de <= p.NumCamaras() && a >= 1 && a <= p.NumCamaras();
}

std::string TextoDiametroLongitud(const Proyecto& p, int fila, bool diametrosEnMm, char separador,
                                  bool compacto) {
  const MapaColumnas& m = MapaDe(p.variante);
  std::string d = FormatoMascara(p.TablaTramos(fila, m.diametro), "#0", separador);
  std::string l = FormatoMascara(p.TablaTramos(fila, m.longitud), "###0.00", separador);
  const char* unidad = diametrosEnMm ? "mm" : "\"";
  return compacto ? "D=" + d + unidad + "-L=" + l : "D = " + d + unidad + " - L = " + l;
}

std::string TextoPendiente(const Proyecto& p, int fila, char separador, bool compacto) {
  const MapaColumnas& m = MapaDe(p.variante);
  std::string s =
      FormatoMascara(double{p.TablaTramos(fila, m.pendiente)} * 100, "0.00", separador);
  return (compacto ? "S=" : "S = ") + s + "%";
}

Punto DibujarGuiaCota(Lienzo& l, Punto p0, double a, double b, int codigo, int pasosRellano) {
  std::vector<Punto> v = VerticesGuiaCota(p0, a, b, codigo, pasosRellano);
  if (v.empty()) return p0;
  l.Polilinea(v);
  return v.back();
}

void DibujarTramo(Lienzo& l, const Proyecto& p, int fila, bool resaltado, const OpcionesDibujo& o) {
  int de, a;
  if (!CamarasDeTramo(p, fila, de, a)) return;
  const MapaColumnas& m = MapaDe(p.variante);
  const float x1 = p.TablaCamaras(de, camara::k05X), y1 = p.TablaCamaras(de, camara::k06Y);
  const float x2 = p.TablaCamaras(a, camara::k05X), y2 = p.TablaCamaras(a, camara::k06Y);
  if (o.vista) {
    // The segment and what hangs from it lie within its chambers' box widened by the
    // caller's reach, so a box that misses the view misses everything.
    Rectangulo caja{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    if (!o.vista->Corta(caja)) return;
  }
  const bool inicial = p.TablaTramos(fila, m.inicial) != 0;
  const float r = o.radio;
  std::optional<GeometriaTramo> g = CalcularGeometriaTramo(x1, y1, x2, y2, inicial, r, o.verCamaras, false);
  if (!g) return;  // both chambers at one point: nothing to show, labels included
  const int colorLinea = resaltado ? o.colores.resalte : o.colores.tramo;
  const int colorTexto = resaltado ? o.colores.resalte : o.colores.texto;
  if (static_cast<std::size_t>(fila) < o.marcados.size() && o.marcados[static_cast<std::size_t>(fila)]) {
    l.Grosor(5);
    l.ColorLinea(o.colores.enCarga);
    l.Linea(g->p1, g->p2);
  }
  l.Grosor(1);
  l.ColorLinea(colorLinea);
  if (g->marcaInicial) l.Arco({x1, y1}, 2.0 * double{r}, g->arcoDesde, g->arcoHasta);
  l.Linea(g->p1, g->p2);
  l.Linea(g->barba1, g->p2);
  l.Linea(g->barba2, g->p2);
  if (o.verDyS) {
    l.ColorTexto(colorTexto);
    l.Texto(TextoDiametroLongitud(p, fila, o.diametrosEnMm, o.separador, false), g->medio,
            kAnclaAbajo);
    l.Texto(TextoPendiente(p, fila, o.separador, false), g->medio, kAnclaArriba);
  }
  if (o.verNumTramos) {
    l.ColorTexto(colorTexto);
    l.Texto(p.Nombre(de) + "-" + p.Nombre(a), g->medio, kAnclaAbajo);
  }
  if (o.verCotas) {
    const double paso = 0.7 * double{r};
    const auto guias = UbicarGuiasCota(x1, y1, x2, y2, inicial, r);
    const float tapas[2] = {p.TablaTramos(fila, m.tapaInicial), p.TablaTramos(fila, m.tapaFinal)};
    const float bateas[2] = {p.TablaTramos(fila, m.bateaInicial), p.TablaTramos(fila, m.bateaFinal)};
    l.ColorLinea(o.colorGuias >= 0 ? o.colorGuias : o.colores.cotas);
    l.ColorTexto(o.colores.cotas);
    for (int extremo = 0; extremo < 2; ++extremo) {
      const GuiaCota& guia = guias[extremo];
      Punto fin = DibujarGuiaCota(l, {guia.x, guia.y}, paso, paso, guia.codigo, o.pasosRellano);
      // Leaders to the right (codes 0, 3) end with the texts to the left of their end.
      bool derecha = guia.codigo == 0 || guia.codigo == 3;
      l.Texto(FormatoMascara(tapas[extremo], "Fixed", o.separador), fin,
              derecha ? kAnclaAbajoDerecha : kAnclaAbajoIzquierda);
      l.Texto(FormatoMascara(bateas[extremo], "Fixed", o.separador), fin,
              derecha ? kAnclaArribaDerecha : kAnclaArribaIzquierda);
    }
  }
}

void DibujarCamara(Lienzo& l, const Proyecto& p, int fila, bool resaltado, const OpcionesDibujo& o) {
  if (fila < 1 || fila > p.NumCamaras()) return;
  const Punto c{p.TablaCamaras(fila, camara::k05X), p.TablaCamaras(fila, camara::k06Y)};
  if (o.vista && !o.vista->Contiene(c)) return;
  l.Grosor(resaltado ? 2 : 1);
  if (o.verCamaras) {
    l.ColorLinea(resaltado ? o.colores.resalte : o.colores.camara);
    l.Circulo(c, o.radio);
  }
  if (o.verNumCamaras) {
    l.ColorTexto(resaltado ? o.colores.resalte : o.colores.texto);
    l.Texto(p.Nombre(fila), c, kAnclaCentro);
  }
  l.Grosor(1);
}

void DibujarRed(Lienzo& l, const Proyecto& p, const OpcionesDibujo& o) {
  for (int i = 1; i <= p.NumTramos(); ++i) DibujarTramo(l, p, i, false, o);
  for (int i = 1; i <= p.NumCamaras(); ++i) DibujarCamara(l, p, i, false, o);
}

}  // namespace cauzal
