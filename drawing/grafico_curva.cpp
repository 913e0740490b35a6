/*
 * Plots a rain curve on a Lienzo in plot units, minutes across and L/s/ha up. EscalaDeCurva picks
 * a round Y axis above the curve's largest value using PasoRedondo. DibujarCurva then draws, in
 * order, the grid, the frame, the axis numbers and titles, the line and points, and last the
 * highlighted value. Colour and width are set on the Lienzo before each group, and the final width
 * is left as it was set.
 */
#include "drawing/grafico_curva.h"

#include <algorithm>
#include <cmath>

#include "model/numeros.h"

namespace cauzal {

namespace {

constexpr int kGris = 7, kGrisOscuro = 8, kNegro = 0, kAzul = 9, kRojo = 12;

}  // namespace

double PasoRedondo(double rango, int divisiones) {
  // A range that is zero, negative or NaN, or fewer than one division, gives a step of 1.
  if (!(rango > 0) || divisiones < 1) return 1;
  const double crudo = rango / divisiones;
  // Example: rango 87 in 5 parts gives a raw step of 17.4 and a power of 10; 1 × 10 is too small
  // and 2 × 10 = 20 is chosen.
  const double potencia = std::pow(10.0, std::floor(std::log10(crudo)));
  for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (m * potencia >= crudo * (1 - 1e-9)) return m * potencia;
  return 10 * potencia;
}

EscalaCurva EscalaDeCurva(const Curva& c) {
  EscalaCurva e;
  double mayor = 0;
  for (float v : c) mayor = std::max(mayor, double{v});
  // A curve with no positive value keeps the default axes.
  if (mayor <= 0) return e;
  e.yPaso = PasoRedondo(mayor, 5);
  // Example: a largest value of 87 gives a step of 20 and ceil(4.35) = 5, so the axis tops at 100.
  e.yMaximo = std::ceil(mayor / e.yPaso * (1 - 1e-9)) * e.yPaso;
  // This catches a top that the tolerance rounded down below the largest value.
  if (e.yMaximo < mayor) e.yMaximo += e.yPaso;
  return e;
}

void DibujarCurva(Lienzo& l, const Curva& c, const EscalaCurva& e, const OpcionesGrafico& o) {
  const double x0 = 0, x1 = e.xMaximo, y0 = 0, y1 = e.yMaximo;
  const double alto = o.altoTexto > 0 ? o.altoTexto : y1 / 20;
  const double holguraX = x1 * 0.012, holguraY = alto * 0.25;

  // Grid.
  l.Grosor(1);
  l.ColorLinea(kGris);
  // The cell counts are rounded because the maximum divided by the step can miss a whole number by
  // rounding.
  const int nx = static_cast<int>(std::lround(e.xMaximo / e.xPaso));
  const int ny = static_cast<int>(std::lround(e.yMaximo / e.yPaso));
  // Only the inner lines are drawn here; the frame is drawn next in the darker colour.
  for (int i = 1; i < nx; ++i) l.Linea({i * e.xPaso, y0}, {i * e.xPaso, y1});
  for (int i = 1; i < ny; ++i) l.Linea({x0, i * e.yPaso}, {x1, i * e.yPaso});

  // Frame, numbers and titles.
  l.ColorLinea(kGrisOscuro);
  l.Linea({x0, y0}, {x1, y0});
  l.Linea({x1, y0}, {x1, y1});
  l.Linea({x1, y1}, {x0, y1});
  l.Linea({x0, y1}, {x0, y0});
  l.ColorTexto(kNegro);
  for (int i = 0; i <= nx; ++i)
    l.Texto(TextoRegional(i * e.xPaso, o.separador), {i * e.xPaso, y0 - holguraY}, kAnclaArriba);
  for (int i = 0; i <= ny; ++i)
    l.Texto(TextoRegional(i * e.yPaso, o.separador), {x0 - holguraX, i * e.yPaso}, kAnclaDerecha);
  l.Texto("Intensidad (L/s/ha)", {x0, y1 + holguraY}, kAnclaAbajoIzquierda);
  l.Texto("Duración (min)", {x1, y0 - 1.3 * alto}, kAnclaArribaDerecha);

  // The curve: a line between neighbouring positive values, a point at each.
  l.ColorLinea(kAzul);
  l.Grosor(2);
  // j is a 1-based value index, and DuracionCurva supplies its X; both ends must be positive for a
  // line to be drawn.
  for (int j = 1; j < kValoresCurva; ++j) {
    const float a = c[static_cast<std::size_t>(j - 1)], b = c[static_cast<std::size_t>(j)];
    if (a > 0 && b > 0)
      l.Linea({DuracionCurva(j), double{a}}, {DuracionCurva(j + 1), double{b}});
  }
  l.Grosor(1);
  for (int j = 1; j <= kValoresCurva; ++j) {
    const float v = c[static_cast<std::size_t>(j - 1)];
    // The highlighted value is skipped here because it is drawn larger, after the others.
    if (v > 0 && j != o.resaltado) l.Circulo({DuracionCurva(j), double{v}}, o.radioPunto);
  }
  if (o.resaltado >= 1 && o.resaltado <= kValoresCurva) {
    const double v = double{c[static_cast<std::size_t>(o.resaltado - 1)]};
    l.ColorLinea(kRojo);
    l.Grosor(2);
    // A value of 0 or less is marked on the axis, where the curve has no point.
    l.Circulo({DuracionCurva(o.resaltado), std::clamp(v, 0.0, y1)}, 2 * o.radioPunto);
  }
}

}  // namespace cauzal
