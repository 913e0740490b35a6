/*
 * Works out the plan geometry that every drawing uses: segment directions, the line of a segment
 * shortened at its chambers with its arrow barbs and label midpoint, where level leaders start and
 * the vertices they follow, the extents of the chamber network and of the plan, and the on-screen
 * view. VistaPlano holds the pixel space, one Transformacion and the zoom state. Dimensionar must
 * see a positive space before AplicarZoom or Zoom100 can reframe anything; until then both only
 * store the zoom state. Panning goes through DesplazamientoPropuesto, which clamps with Limitar,
 * and Desplazar applies it only while zoomed.
 */
#include "drawing/geometria_plano.h"

#include <algorithm>
#include <cmath>

#include "model/columnas.h"

namespace cauzal {

std::optional<double> AnguloBarrido(double x1, double y1, double x2, double y2) {
  double dx = x2 - x1, dy = y2 - y1;
  // Equal points have no direction, so the caller skips the segment.
  if (dx == 0 && dy == 0) return std::nullopt;
  // Vertical and horizontal directions are returned exactly from the constants, which also avoids
  // dividing by dx = 0 below.
  if (dx == 0) return dy > 0 ? kMedioPi : kTresMediosPi;
  if (dy == 0) return dx > 0 ? 0.0 : kPi;
  // atan gives (-π/2, π/2); for example dx = -1, dy = 1 gives atan(-1) = -π/4, and adding π yields
  // 3π/4.
  double a = std::atan(dy / dx);
  if (dx < 0) a += kPi;          // second and third quadrants
  else if (dy < 0) a += kDosPi;  // fourth quadrant
  while (a < 0) a += kDosPi;
  return a;
}

// Whole turns are added or removed one at a time rather than with fmod; for example -0.5 becomes
// 2π - 0.5.
double NormalizarAngulo(double a) {
  while (a < 0) a += kDosPi;
  while (a >= kDosPi) a -= kDosPi;
  return a;
}

std::optional<GeometriaTramo> CalcularGeometriaTramo(float x1, float y1, float x2, float y2,
                                                      bool inicial, float radio, bool verCamaras,
                                                      bool acortarSiempre) {
  std::optional<double> angulo = AnguloBarrido(x1, y1, x2, y2);
  if (!angulo) return std::nullopt;
  GeometriaTramo g;
  g.angulo = *angulo;
  g.cos = std::cos(g.angulo);
  g.sin = std::sin(g.angulo);
  const double r = radio;
  g.p1 = {x1, y1};
  g.p2 = {x2, y2};
  // The downstream end is pulled back R along the line so the arrow tip meets the circle's edge;
  // with angle 0, R = 2 and p2 = (10, 0), p2 becomes (8, 0).
  if (verCamaras || acortarSiempre) {
    g.p2 = {g.p2.x - r * g.cos, g.p2.y - r * g.sin};
    g.p2EnCentro = false;
  }
  if (verCamaras) {
    // An initial segment leaves room for its mark: the line starts 2R out.
    double d = inicial ? 2 * r : r;
    g.p1 = {g.p1.x + d * g.cos, g.p1.y + d * g.sin};
    g.p1EnCentro = false;
    if (inicial) {
      g.marcaInicial = true;
      // The arc runs kMedioArcoInicial either side of the direction, and both ends are normalised
      // into [0, 2π), so arcoDesde is greater than arcoHasta when the arc crosses angle 0.
      g.arcoDesde = NormalizarAngulo(g.angulo - kMedioArcoInicial);
      g.arcoHasta = NormalizarAngulo(g.angulo + kMedioArcoInicial);
    }
  }
  // Each barb is 2R long and points back from p2 (angle + π), turned kAnguloFlecha to either side,
  // so the two barbs and p2 form the arrowhead.
  const double barba = 2 * r;
  g.barba1 = {g.p2.x + barba * std::cos(kPi + g.angulo - kAnguloFlecha),
              g.p2.y + barba * std::sin(kPi + g.angulo - kAnguloFlecha)};
  g.barba2 = {g.p2.x + barba * std::cos(kPi + g.angulo + kAnguloFlecha),
              g.p2.y + barba * std::sin(kPi + g.angulo + kAnguloFlecha)};
  // The midpoint is taken on the shortened line, so labels centre on what is drawn rather than on
  // the chamber centres.
  g.medio = {(g.p1.x + g.p2.x) / 2, (g.p1.y + g.p2.y) / 2};
  return g;
}

std::array<GuiaCota, 2> UbicarGuiasCota(float x1, float y1, float x2, float y2, bool inicial,
                                       float radio) {
  // The dominant axis decides which coordinate moves: |dx| > |dy| shifts along X, and anything
  // else, including a tie, shifts along Y.
  const float dx = std::fabs(x2 - x1), dy = std::fabs(y2 - y1);
  // Only the upstream start gets the extra R of an initial segment, matching the 2R by which its
  // line starts out.
  const float extra = inicial ? radio : 0.0f;
  GuiaCota arriba{x1, y1, 0}, abajo{x2, y2, 0};
  if (dx > dy) {
    if (x1 > x2) {
      arriba.x = x1 - radio - extra;
      arriba.codigo = 1;
      abajo.x = x2 + radio;
      abajo.codigo = 3;
    } else {
      // Example: x1 = 0, x2 = 10 with equal Y and radio 1, not initial, gives the upstream leader
      // at x = 1 with code 3 and the downstream one at x = 9 with code 1.
      arriba.x = x1 + radio + extra;
      arriba.codigo = 3;
      abajo.x = x2 - radio;
      abajo.codigo = 1;
    }
  } else if (y1 > y2) {
    arriba.y = y1 - radio - extra;
    arriba.codigo = 0;
    abajo.y = y2 + radio;
    abajo.codigo = 2;
  } else {
    arriba.y = y1 + radio + extra;
    arriba.codigo = 2;
    abajo.y = y2 - radio;
    abajo.codigo = 0;
  }
  return {arriba, abajo};
}

std::vector<Punto> VerticesGuiaCota(Punto p0, double a, double b, int codigo, int pasosRellano) {
  double u, v;
  // The code only fixes the signs of the X and Y steps; codes n and n + 4 share signs and differ
  // in shape alone.
  switch (codigo) {
    case 0: case 4: u = a; v = -b; break;
    case 1: case 5: u = -a; v = -b; break;
    case 2: case 6: u = -a; v = b; break;
    case 3: case 7: u = a; v = b; break;
    default: return {};
  }
  // en(pu, pv) is p0 moved pu steps of u along X and pv steps of v along Y.
  auto en = [&](double pu, double pv) { return Punto{p0.x + pu * u, p0.y + pv * v}; };
  if (codigo <= 3)  // arrowhead, its base retraced to the middle, shaft, landing
    return {p0, en(2, 1), en(1, 2), p0, en(1, 2), en(1.5, 1.5), en(3, 3), en(3 + pasosRellano, 3)};
  // The vertical form: an arrowhead with its base at 2 steps, back to p0 and along the base to its
  // middle, a shaft up to 3.5 steps and a landing 2 steps across.
  return {p0, en(1, 2), en(-1, 2), p0, en(-1, 2), en(0, 2), en(0, 3.5), en(2, 3.5)};
}

Rectangulo LimitesRed(const Proyecto& p) { return LimitesRed(p.TablaCamaras); }

Rectangulo LimitesRed(const Tabla& camaras) {
  Rectangulo r;
  // Rows are 1-based. The first row seeds the rectangle so that negative coordinates work, and an
  // empty table returns the default all-zero rectangle.
  for (int i = 1; i <= camaras.Filas(); ++i) {
    double x = camaras(i, camara::k05X), y = camaras(i, camara::k06Y);
    if (i == 1) {
      r = {x, y, x, y};
      continue;
    }
    r.izquierda = std::min(r.izquierda, x);
    r.derecha = std::max(r.derecha, x);
    r.abajo = std::min(r.abajo, y);
    r.arriba = std::max(r.arriba, y);
  }
  return r;
}

LimitesPlano LimitesAjustados(const Tabla& camaras) {
  Rectangulo r = LimitesRed(camaras);
  float x1 = static_cast<float>(r.izquierda), x2 = static_cast<float>(r.derecha);
  float y1 = static_cast<float>(r.abajo), y2 = static_cast<float>(r.arriba);
  // A network that is a single point, or a line along one axis, gets 100 units on its flat side,
  // so the ratios below never divide by zero.
  if (x1 == x2) x2 = x1 + 100;
  if (y1 == y2) y2 = y1 + 100;
  float w = x2 - x1, h = y2 - y1;
  // Example: chambers spanning 10 by 100 give w / h = 0.1, so w becomes 30 and x2 = x1 + 30;
  // widening always extends right or up, never about the centre.
  if (w / h < 0.3f) {
    w = 0.3f * h;
    x2 = x1 + w;
  }
  // After the first correction h / w is at most 1 / 0.3, so at most one of the two branches
  // changes anything.
  if (h / w < 0.3f) {
    h = 0.3f * w;
    y2 = y1 + h;
  }
  return {x1, x2, y1, y2};
}

LimitesPlano LimitesConMargen(const Tabla& camaras) {
  LimitesPlano l = LimitesAjustados(camaras);
  // Example: extents of 200 by 60 give a margin of 10 added on every side.
  const float margen = std::max(l.xmax - l.xmin, l.ymax - l.ymin) / 20;
  return {l.xmin - margen, l.xmax + margen, l.ymin - margen, l.ymax + margen};
}

void AjustarLimitesPlano(Proyecto& p) {
  const LimitesPlano l = LimitesAjustados(p.TablaCamaras);
  p.PlanoXmin = l.xmin;
  p.PlanoXmax = l.xmax;
  p.PlanoYmin = l.ymin;
  p.PlanoYmax = l.ymax;
}

ProblemaDimensiones RevisarDimensionesPlano(float xmin, float xmax, float ymin, float ymax) {
  // Reversed ranges are refused as well: every drawing assumes xmin < xmax and ymin < ymax.
  if (!(xmax > xmin)) return ProblemaDimensiones::AnchoCero;
  if (!(ymax > ymin)) return ProblemaDimensiones::AltoCero;
  // The width-to-height ratio must lie within [0.3, 3]; a NaN extent already fails the tests
  // above.
  float r = (xmax - xmin) / (ymax - ymin);
  if (r < 0.3f) return ProblemaDimensiones::RelacionPequena;
  if (r > 3) return ProblemaDimensiones::RelacionGrande;
  return ProblemaDimensiones::Ninguno;
}

bool DimensionesInsuficientes(const Proyecto& p, float xmin, float xmax, float ymin, float ymax) {
  // With no chambers there is nothing that could lie outside.
  if (p.NumCamaras() == 0) return false;
  // Compared in double against the chamber extremes, so a chamber lying exactly on an edge counts
  // as inside.
  Rectangulo r = LimitesRed(p);
  return double{xmin} > r.izquierda || double{xmax} < r.derecha || double{ymin} > r.abajo ||
         double{ymax} < r.arriba;
}

double AjustarACuadricula(double v, double espaciado) {
  // Example with espaciado 5: v = 7 gives 5 and 10, and 2 < 3 picks 5; v = 7.5 ties at 2.5, the
  // test fails, and 10 is returned.
  double abajo = espaciado * std::floor(v / espaciado);
  double arriba = espaciado * std::floor((v + espaciado) / espaciado);
  return v - abajo < arriba - v ? abajo : arriba;
}

// --- View ------------------------------------------------------------------------------

Rectangulo Transformacion::Visible() const {
  // The area's two pixel corners are mapped back to plan units and ordered, because a negative
  // alto makes the top pixel the highest Y.
  Punto a = APlano({area.x, area.y});
  Punto b = APlano({area.x + area.ancho, area.y + area.alto});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

namespace {

struct Medidas {
  double xmin, ymin, xmax, ymax, ancho, alto;
};

Medidas MedidasPlano(const Proyecto& p) {
  Medidas m{p.PlanoXmin, p.PlanoYmin, p.PlanoXmax, p.PlanoYmax, 0, 0};
  m.ancho = m.xmax - m.xmin;
  m.alto = m.ymax - m.ymin;
  // Extents typed in older versions may be empty; the view still needs a size.
  if (!(m.ancho > 0)) m.ancho = 1;
  if (!(m.alto > 0)) m.alto = 1;
  return m;
}

}  // namespace

void VistaPlano::Dimensionar(const Proyecto& p, double ancho, double alto) {
  if (ancho <= 0 || alto <= 0) return;  // minimised
  // The space is stored before the early return so that AplicarZoom and Zoom100 can refit later.
  espacioAncho_ = ancho;
  espacioAlto_ = alto;
  // While zoomed, the current centre is kept and the zoom window's size is fitted into the new
  // space.
  if (zoomActivo_) {
    Rectangulo v = escala_.Visible();
    Encuadrar((v.izquierda + v.derecha) / 2, (v.abajo + v.arriba) / 2, ventanaZoom_.Ancho(),
              ventanaZoom_.Alto());
    return;
  }
  const Medidas m = MedidasPlano(p);
  // W x H: the plan grown to the shape of the space; 2 % of W to the left, 4 % of H above,
  // room for the shadow to the right and below.
  double rv = alto / ancho, rp = m.alto / m.ancho;
  // Example: space 1000 x 500 (rv 0.5) and plan 100 x 100 (rp 1) give W = 200, H = 100, k =
  // min(1000/208, 500/110) ≈ 4.545, an area origin of about (18.2, 18.2) and an area of about
  // 454.5 x 454.5 px.
  double w = m.ancho, h = m.alto;
  if (rp > rv) w = h / rv;
  else h = w * rv;
  // One scale for both axes, so the drawing area keeps the plan's proportions.
  double k = std::min(ancho / (1.04 * w), alto / (1.10 * h));
  escala_.area = {0.02 * w * k, 0.04 * h * k, m.ancho * k, m.alto * k};
  // The plan with kMargenPlano on each side is mapped onto an area sized to the bare plan, so the
  // margins fall inside the pixel area.
  escala_.izquierda = m.xmin - kMargenPlano * m.ancho;
  escala_.arriba = m.ymax + kMargenPlano * m.alto;
  escala_.ancho = (1 + 2 * kMargenPlano) * m.ancho;
  escala_.alto = -(1 + 2 * kMargenPlano) * m.alto;
  sombra_ = escala_.area;
  // The shadow is the area shifted right by 1 % of the used height and down by 0.5 % of the used
  // width, both in pixels.
  sombra_.x += 0.01 * 1.10 * h * k;
  sombra_.y += 0.005 * 1.04 * w * k;
}

void VistaPlano::Encuadrar(double centroX, double centroY, double anchoVista, double altoVista) {
  // A single scale, the smaller of the two fits, serves both axes, so the whole window shows and
  // the longer side of the space shows more around it.
  double k = std::min(espacioAncho_ / anchoVista, espacioAlto_ / altoVista);
  // When zoomed, the area fills the whole space with no border, and the shadow is cleared.
  escala_.area = {0, 0, espacioAncho_, espacioAlto_};
  escala_.ancho = espacioAncho_ / k;
  escala_.alto = -espacioAlto_ / k;
  escala_.izquierda = centroX - escala_.ancho / 2;
  // Because alto is negative, subtracting half of it puts the top edge above the centre.
  escala_.arriba = centroY - escala_.alto / 2;
  sombra_ = {};
}

bool VistaPlano::AplicarZoom(const Proyecto& p, Punto esquina1, Punto esquina2) {
  double x1 = std::min(esquina1.x, esquina2.x), x2 = std::max(esquina1.x, esquina2.x);
  double y1 = std::min(esquina1.y, esquina2.y), y2 = std::max(esquina1.y, esquina2.y);
  // A drag with no width or height leaves every member unchanged.
  if (x1 == x2 || y1 == y2) return false;
  const Medidas m = MedidasPlano(p);
  double w = x2 - x1, h = y2 - y1;
  // The window only grows, keeping its lower-left corner, to the plan's height-to-width ratio;
  // with a plan of 100 x 50 (k 0.5), a 10 x 10 window becomes 20 x 10.
  const double k = m.alto / m.ancho;
  if (h < k * w) h = k * w;
  else w = h / k;
  ventanaZoom_ = {x1, y1, x1 + w, y1 + h};
  // The factor is plan width over window width, 100 / 20 = 5 in that example; TamanoFuente scales
  // texts by it.
  factorZoom_ = m.ancho / w;
  zoomActivo_ = true;
  // Before any space has been laid out only the zoom state is stored, and the next Dimensionar
  // applies it.
  if (espacioAncho_ > 0 && espacioAlto_ > 0) Encuadrar(x1 + w / 2, y1 + h / 2, w, h);
  return true;
}

void VistaPlano::Zoom100(const Proyecto& p) {
  factorZoom_ = 1;
  zoomActivo_ = false;
  ventanaZoom_ = {};
  if (espacioAncho_ > 0 && espacioAlto_ > 0) Dimensionar(p, espacioAncho_, espacioAlto_);
}

Transformacion VistaPlano::Limitar(const Proyecto& p, Transformacion t) const {
  const Medidas m = MedidasPlano(p);
  const double izquierda = m.xmin - kMargenPlano * m.ancho, derecha = m.xmax + kMargenPlano * m.ancho;
  const double abajo = m.ymin - kMargenPlano * m.alto, arriba = m.ymax + kMargenPlano * m.alto;
  // fabs is needed because alto is negative.
  const double ancho = std::fabs(t.ancho), alto = std::fabs(t.alto);
  // A view larger than the plan with its margins stays centred on it.
  if (ancho >= derecha - izquierda) t.izquierda = (izquierda + derecha - ancho) / 2;
  else t.izquierda = std::clamp(t.izquierda, izquierda, derecha - ancho);
  // The top edge is kept between abajo + alto and arriba, so the bottom edge never leaves the
  // lower margin; a view that is too tall puts its top half its height above the plan's middle.
  if (alto >= arriba - abajo) t.arriba = (arriba + abajo + alto) / 2;
  else t.arriba = std::clamp(t.arriba, abajo + alto, arriba);
  return t;
}

Transformacion VistaPlano::DesplazamientoPropuesto(const Proyecto& p, Punto inicio,
                                                   Punto fin) const {
  Transformacion t = escala_;
  // The view moves opposite to the drag: a drag of +5 in X moves the left edge by -5, so the plan
  // follows the pointer.
  t.izquierda -= fin.x - inicio.x;
  t.arriba -= fin.y - inicio.y;
  return Limitar(p, t);
}

void VistaPlano::Desplazar(const Proyecto& p, Punto inicio, Punto fin) {
  // At 100 % the whole plan is already shown, so a drag does nothing.
  if (!zoomActivo_) return;
  escala_ = DesplazamientoPropuesto(p, inicio, fin);
}

RectanguloPx VistaPlano::Sombra() const { return sombra_; }

int VistaPlano::TamanoFuente(int tamanoBase) const {
  // Example: a base of 8 at zoom 2.5 gives 20; at zoom 0.1, floor gives 0, which is raised to 1.
  return std::max(1, static_cast<int>(std::floor(tamanoBase * factorZoom_)));
}

}  // namespace cauzal
