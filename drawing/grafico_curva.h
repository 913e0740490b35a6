// The plot of a rain curve: intensity (L/s/ha) against duration (min), drawn on any Lienzo
// in the plot's own units (x in minutes, y in L/s/ha), so the editor's window, an image and
// paper show the same picture.
#pragma once

#include <vector>

#include "drawing/dibujo_plano.h"
#include "model/curva_lluvia.h"

namespace cauzal {

// The axes of a curve: 0 to 60 min by 10, 0 to a round intensity above the largest value.
struct EscalaCurva {
  double xMaximo = 60, xPaso = 10;
  double yMaximo = 100, yPaso = 20;
};

// Axes that hold every value of the curve (0 to 100 L/s/ha for an empty one).
EscalaCurva EscalaDeCurva(const Curva& c);

// The round step (1, 2, 2.5 or 5 times a power of ten) that cuts `rango` into about
// `divisiones` parts.
double PasoRedondo(double rango, int divisiones);

struct OpcionesGrafico {
  char separador = '.';   // the user's decimal separator, for the axis numbers
  int resaltado = 0;      // the value (1..120) drawn highlighted, 0 none
  double radioPunto = 0.25;  // radius of the points, minutes
  double altoTexto = 0;      // height of a line of text, L/s/ha (0: a twentieth of the axis)
};

// Grid, axes with their numbers and titles, the curve as a line through its positive values
// (a value of 0 or less breaks it) and a point at each of them.
void DibujarCurva(Lienzo& l, const Curva& c, const EscalaCurva& e, const OpcionesGrafico& o);

}  // namespace cauzal
