// The chamber scheme (one chamber in section with every pipe that arrives and leaves) and
// the segment scheme (one segment between its two chambers): their values from the tables,
// their drawing on any surface and their DXF.
#pragma once

#include <string>
#include <vector>

#include "drawing/dibujo_plano.h"
#include "drawing/geometria_plano.h"
#include "drawing/perfil_longitudinal.h"
#include "model/proyecto.h"

namespace cauzal {

struct OpcionesEsquema {
  ColoresPlano colores;
  bool diametrosEnMm = false;
  char separador = '.';
  std::string titulo;
};

// A pipe at the chamber: arriving ones on the left at their downstream invert, leaving
// ones on the right at their upstream invert.
struct TuboEsquema {
  int fila = 0;
  bool llega = false;
  float batea = 0;  // m
  double D = 0;     // m
  std::string etiqueta;  // "3 -4 ( D = 10 \") "
};

struct EsquemaCamara {
  int camara = 0;
  std::string etiqueta;
  float ancho = 0, tapa = 0;  // w, cov (m)
  std::vector<TuboEsquema> tubos;  // arriving first, each group in table order
  double zmin = 0, zmax = 0, alto = 0;  // the chamber's floor lies at zmin
};

// The scheme of chamber row `camara`.
EsquemaCamara CalcularEsquemaCamara(const Proyecto& p, int camara, bool diametrosEnMm);

struct EsquemaTramo : CotasTramo {
  float ancho1 = 0, ancho2 = 0;  // the chambers' widths w1, w2
  double zmin = 0, zmax = 0, alto = 0;
};

EsquemaTramo CalcularEsquemaTramo(const Proyecto& p, int fila, bool diametrosEnMm);

// User scales of a surface of `area` pixels. Chamber: x from -0.05 x 7w to 1.05 x 7w, y from
// zmax + 0.08 H to zmin - 0.1 H. Segment: P = 3 (w1 + w2) drawn between the outer walls,
// x from -0.05 P to 1.05 P, y from zmax + 0.08 H to zmin - 0.05 H.
Transformacion EscalaEsquemaCamara(const EsquemaCamara& e, const RectanguloPx& area);
Transformacion EscalaEsquemaTramo(const EsquemaTramo& e, const RectanguloPx& area);

void DibujarEsquemaCamara(Lienzo& l, const EsquemaCamara& e, const OpcionesEsquema& o,
                          const Transformacion& escala);
void DibujarEsquemaTramo(Lienzo& l, const EsquemaTramo& e, const OpcionesEsquema& o,
                         const Transformacion& escala);

// As DXF: the chamber scheme at the screen's layout, the segment scheme at true length
// (w1 + length + w2 between the outer walls).
std::string EsquemaCamaraDxf(const EsquemaCamara& e, const OpcionesEsquema& o);
std::string EsquemaTramoDxf(const EsquemaTramo& e, const OpcionesEsquema& o);

// The outline of the segment scheme with `largo` between the outer walls: fifteen points,
// fourteen lines, the chambers' narrowed necks 0.3 m under the covers.
std::vector<Punto> ContornoTramo(const EsquemaTramo& e, double largo);

}  // namespace cauzal
