/*
 * Lays the plan out on a page. MedidasPapel turns a paper name into a portrait size. DisponerPlano
 * builds the plan-metre-to-mm mapping under the title band and says whether the network fits.
 * TituloPlano words the title from the escalaReal that DisponerPlano returned, and OpcionesPapel
 * derives the paper's drawing options from the screen's.
 */
#include "drawing/impresion_plano.h"

#include <algorithm>
#include <cmath>

#include "model/numeros.h"

namespace cauzal {

bool MedidasPapel(const std::string& papel, double& anchoMm, double& altoMm) {
  struct Hoja {
    const char* nombre;
    double ancho, alto;
  } static constexpr kHojas[] = {
      {"A0", 841, 1189}, {"A1", 594, 841},   {"A2", 420, 594},        {"A3", 297, 420},
      {"A4", 210, 297},  {"A5", 148, 210},   {"Carta", 215.9, 279.4}, {"Oficio", 215.9, 355.6},
  };
  for (const Hoja& h : kHojas) {
    std::string a = h.nombre, b = papel;
    // Names are compared without regard to case, so "carta" matches "Carta".
    for (char& c : a) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : b) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (a == b) {
      anchoMm = h.ancho;
      altoMm = h.alto;
      return true;
    }
  }
  // For an unknown name the outputs are left untouched.
  return false;
}

PaginaPlano DisponerPlano(const Proyecto& p, double anchoMm, double altoMm, int escala,
                          float radio) {
  PaginaPlano r;
  const double xmin = p.PlanoXmin, xmax = p.PlanoXmax, ymin = p.PlanoYmin, ymax = p.PlanoYmax;
  // Empty or reversed extents count as 1 m, so the fitted scale stays finite.
  const double ancho = xmax > xmin ? xmax - xmin : 1, alto = ymax > ymin ? ymax - ymin : 1;
  // The plan area starts below the kAltoTituloPlano band and is at least 1 mm tall.
  const RectanguloPx area{0, kAltoTituloPlano, anchoMm, std::max(1.0, altoMm - kAltoTituloPlano)};
  // mm of paper per metre of plan.
  double k;
  if (escala > 0) {
    // At 1:N one paper mm stands for N mm of ground, that is 1000 / N mm per metre; 1:500 gives 2
    // mm per metre.
    k = 1000.0 / escala;
  } else {
    // The plan's extents with a tenth of them around, as large as the area allows.
    k = std::min(area.ancho / (1.2 * ancho), area.alto / (1.2 * alto));
  }
  r.escalaReal = 1000.0 / k;
  const double cx = (xmin + xmax) / 2, cy = (ymin + ymax) / 2;
  Transformacion& t = r.escala;
  t.area = area;
  t.ancho = area.ancho / k;
  t.alto = -area.alto / k;
  t.izquierda = cx - t.ancho / 2;
  t.arriba = cy - t.alto / 2;
  // The title is anchored at the page's horizontal centre, 2 mm from the top.
  r.titulo = {anchoMm / 2, 2};
  const Rectangulo visible = t.Visible();
  const Rectangulo red = LimitesRed(p);
  const double R = radio;
  // The network fits when its bounding corners, grown by one chamber radius, both lie in the
  // visible plan.
  r.cabe = p.NumCamaras() == 0 ||
           (visible.Contiene({red.izquierda - R, red.abajo - R}) &&
            visible.Contiene({red.derecha + R, red.arriba + R}));
  return r;
}

std::string TituloPlano(const Proyecto& p, const PaginaPlano& pagina, int escalaPedida) {
  // The scale is rounded to a whole number before formatting.
  std::string escala = "Escala 1:" + FormatoMascara(std::round(pagina.escalaReal), "#0");
  if (escalaPedida <= 0) escala += " (ajustada a la hoja)";
  const std::string& titulo = p.Generales.Titulo;
  return titulo.empty() ? escala : titulo + " - " + escala;
}

OpcionesDibujo OpcionesPapel(const Proyecto& p, const OpcionesDibujo& pantalla, float factor) {
  OpcionesDibujo o = pantalla;
  o.verNumTramos = false;
  o.vista.reset();
  const float ancho = p.PlanoXmax - p.PlanoXmin;
  // The radius is set in plan units as 1 % of the plan width, times the factor.
  o.radio = ancho / 100 * factor;
  ColoresPlano c;
  c.fondo = 15;
  // Every part takes colour 0 except the background and, on the sanitary variant, the texts and
  // levels.
  c.resalte = c.auxiliar = c.guia = c.camara = c.tramo = c.marca = c.agua = 0;
  c.texto = c.cotas = p.variante == Variante::Sanitario ? 12 : 0;
  o.colores = c;
  o.colorGuias = 0;  // lines stay black in both programs
  return o;
}

}  // namespace cauzal
