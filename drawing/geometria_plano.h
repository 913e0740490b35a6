// Geometry of the plan, shared by the screen, the paper, the images and the DXF export:
// directions, the shortened segment lines with their arrows and initial-segment marks,
// the level leaders, the plan extents and the mapping of plan units onto a drawing area
// (zoom and panning).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/hidraulica.h"
#include "model/proyecto.h"

namespace cauzal {

// The constants the drawings have always used; kept as written, not as M_PI, because
// they decide the last digits of the DXF values (pi and pi/2 are the engine's own).
inline constexpr double kDosPi = 6.28318530717958;
inline constexpr double kTresMediosPi = 4.712388980384685;
inline constexpr double kMedioArcoInicial = 0.628318530717958;  // 36°: the 72° arc of an initial segment
inline constexpr double kAnguloFlecha = 0.20943951023931934;   // 12°: each barb off the line
inline constexpr double kMargenPlano = 0.1;  // the view shows 10 % of the plan around its extents

struct Punto {
  double x = 0, y = 0;
  bool operator==(const Punto&) const = default;
};

// Plan-unit rectangle, ordered (izquierda <= derecha, abajo <= arriba).
struct Rectangulo {
  double izquierda = 0, abajo = 0, derecha = 0, arriba = 0;
  double Ancho() const { return derecha - izquierda; }
  double Alto() const { return arriba - abajo; }
  bool Contiene(Punto p) const {
    return p.x >= izquierda && p.x <= derecha && p.y >= abajo && p.y <= arriba;
  }
  bool Corta(const Rectangulo& o) const {
    return o.izquierda <= derecha && o.derecha >= izquierda && o.abajo <= arriba && o.arriba >= abajo;
  }
};

// Direction from point 1 to point 2, counter-clockwise from +X, in [0, 2π). Nothing for
// two equal points: every caller skips them, so a degenerate segment never stops anything.
std::optional<double> AnguloBarrido(double x1, double y1, double x2, double y2);

// The angle brought into [0, 2π).
double NormalizarAngulo(double a);

// How one segment is drawn. Both the screen and the DXF shorten the line at the downstream
// chamber when chambers are shown; the DXF does it always (`acortarSiempre`), so its arrow
// never sits inside the circle even when the circles are not written.
struct GeometriaTramo {
  double angulo = 0, cos = 0, sin = 0;
  Punto p1, p2;            // ends of the line
  bool p1EnCentro = true;  // p1 is still the upstream chamber's centre (single precision)
  bool p2EnCentro = true;
  Punto barba1, barba2;    // free ends of the two arrow barbs, which meet at p2
  bool marcaInicial = false;  // an initial segment with chambers shown: arc (screen), circle (DXF)
  double arcoDesde = 0, arcoHasta = 0;  // the screen's arc: centre upstream chamber, radius 2R
  Punto medio;             // midpoint of the line as drawn: the diameter and slope labels
};

// Nothing when the two ends coincide.
std::optional<GeometriaTramo> CalcularGeometriaTramo(float x1, float y1, float x2, float y2,
                                                      bool inicial, float radio, bool verCamaras,
                                                      bool acortarSiempre);

// Where the two level leaders of a segment start and which way they go (code 0 right and
// down, 1 left and down, 2 left and up, 3 right and up), by the segment's dominant
// direction. The start is the chamber's centre moved R (2R upstream of an initial segment)
// along that direction; it is computed in single precision, like the table values.
struct GuiaCota {
  float x = 0, y = 0;
  int codigo = 0;
};
std::array<GuiaCota, 2> UbicarGuiasCota(float x1, float y1, float x2, float y2, bool inicial,
                                       float radio);

// Vertices of a level leader from p0 with unit steps a, b. Codes 0-3: the diagonal form
// (arrowhead, shaft, a landing `pasosRellano` steps long: 5 on the DXF and the storm plan,
// 6 on the sanitary plan); codes 4-7: the vertical form of the schemes. Empty for any
// other code. The last vertex is where the label goes.
std::vector<Punto> VerticesGuiaCota(Punto p0, double a, double b, int codigo, int pasosRellano = 5);

// --- Extents ---------------------------------------------------------------------------

// Smallest and largest X and Y of the chambers; all zero without chambers.
Rectangulo LimitesRed(const Proyecto& p);
Rectangulo LimitesRed(const Tabla& camaras);

// Plan extents in m, as the project keeps them.
struct LimitesPlano {
  float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};
// Extents that just hold the chambers of `camaras`: a line or a point gets 100 units, and
// neither side may be under 0.3 of the other.
LimitesPlano LimitesAjustados(const Tabla& camaras);
// LimitesAjustados widened by a twentieth of its larger side on every side, so that the
// chambers at the border show whole with their labels: the plan an import leaves.
LimitesPlano LimitesConMargen(const Tabla& camaras);
// The project's PlanoXmin...PlanoYmax set to LimitesAjustados of its chambers.
void AjustarLimitesPlano(Proyecto& p);

// What is wrong with extents typed by the user, in the order they are checked.
enum class ProblemaDimensiones { Ninguno, AnchoCero, AltoCero, RelacionPequena, RelacionGrande };
ProblemaDimensiones RevisarDimensionesPlano(float xmin, float xmax, float ymin, float ymax);
// True when extents leave some chamber outside (only a warning: they are accepted).
bool DimensionesInsuficientes(const Proyecto& p, float xmin, float xmax, float ymin, float ymax);

// The multiple of `espaciado` nearest to v; halves go up.
double AjustarACuadricula(double v, double espaciado);

// --- View ------------------------------------------------------------------------------

// A rectangle of device pixels.
struct RectanguloPx {
  double x = 0, y = 0, ancho = 0, alto = 0;
};

// Mapping of plan units onto a drawing area: the user scale of the area (left and top
// edges, width and height in plan units; a negative height makes Y grow upward) and
// where the area lies on the device. Horizontal and vertical units may differ (paper).
struct Transformacion {
  double izquierda = 0, arriba = 0, ancho = 1, alto = -1;
  RectanguloPx area;

  Punto ADispositivo(Punto p) const {
    return {area.x + (p.x - izquierda) / ancho * area.ancho,
            area.y + (p.y - arriba) / alto * area.alto};
  }
  Punto APlano(Punto d) const {
    return {izquierda + (d.x - area.x) / area.ancho * ancho,
            arriba + (d.y - area.y) / area.alto * alto};
  }
  double PixelesPorUnidadX() const { return area.ancho / ancho; }
  double PixelesPorUnidadY() const { return area.alto / alto; }
  Rectangulo Visible() const;
};

// Zoom and panning of the plan on the screen. The drawing area keeps the plan's
// proportions at 100 % (centred in the space with a small border and a shadow), and when
// zoomed it fills the space with equal units on both axes, showing at least the zoom window.
class VistaPlano {
 public:
  // Lays out for a space of `ancho` x `alto` pixels. At 100 % the whole plan with its
  // margins; while zoomed the current view is kept, refitted to the new space.
  void Dimensionar(const Proyecto& p, double ancho, double alto);

  // The zoom window `VentanaZoom` (after ordering and growing it to the plan's proportions
  // from its lower left corner). False, and nothing changes, when it has no width or height.
  bool AplicarZoom(const Proyecto& p, Punto esquina1, Punto esquina2);
  // Back to the whole plan at 100 %.
  void Zoom100(const Proyecto& p);
  // Moves the view by the drag from `inicio` to `fin` (plan points), kept inside the plan
  // and its margins. The zoom window itself does not change.
  void Desplazar(const Proyecto& p, Punto inicio, Punto fin);
  // The view `Desplazar` would give, without applying it (for showing the drag live).
  Transformacion DesplazamientoPropuesto(const Proyecto& p, Punto inicio, Punto fin) const;

  const Transformacion& Escala() const { return escala_; }
  double FactorZoom() const { return factorZoom_; }
  bool ZoomActivo() const { return zoomActivo_; }
  const Rectangulo& VentanaZoom() const { return ventanaZoom_; }
  // Where the drawing area lies in the space (the whole space while zoomed).
  const RectanguloPx& Area() const { return escala_.area; }
  RectanguloPx Sombra() const;
  // Plan font size in points: the whole part of the base size times the zoom, at least 1.
  int TamanoFuente(int tamanoBase) const;

 private:
  void Encuadrar(double centroX, double centroY, double anchoVista, double altoVista);
  Transformacion Limitar(const Proyecto& p, Transformacion t) const;

  Transformacion escala_;
  double espacioAncho_ = 0, espacioAlto_ = 0;
  double factorZoom_ = 1;
  bool zoomActivo_ = false;
  Rectangulo ventanaZoom_;
  RectanguloPx sombra_;
};

}  // namespace cauzal
