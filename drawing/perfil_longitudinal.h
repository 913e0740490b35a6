// The longitudinal profile of a path of segments: the path from a typed chamber sequence,
// the distances and levels along it, the elevation range and step, and its drawing on any
// surface (screen, paper, PDF, images) and as DXF. Both come from one `Perfil`, so what the
// window shows and what the DXF holds cannot drift apart.
#pragma once

#include <string>
#include <vector>

#include "drawing/dibujo_plano.h"
#include "drawing/geometria_plano.h"
#include "engine/linea_piezometrica.h"
#include "model/proyecto.h"

namespace cauzal {

// The segment rows of a sequence "1-2-3" (chamber labels between dashes, compared exactly
// as typed, blanks included), in path order: for each pair the first segment in table order
// from the first chamber to the second. Empty when the text is blank, names fewer than two
// chambers, or a pair has no such segment (the path must follow the flow).
std::vector<int> ArmarSecuencia(const Proyecto& p, const std::string& texto);

// The path from an initial segment to an outfall whose segments add up to the greatest
// length, as a sequence text ("" without segments).
std::string SecuenciaMasLarga(const Proyecto& p);

// A pipe's diameter in metres from its nominal value: inches x 0.0254, or millimetres / 1000.
double DiametroMetros(float nominal, bool diametrosEnMm);

// The range of elevations drawn: the whole metres around the levels (Zmin the whole part
// towards -inf of the lowest, Zmax the smallest whole number not below the highest).
// Levels that are all one whole number would give no height at all: they get 1 m centred
// on that level.
struct RangoCotas {
  double zmin = 0, zmax = 0, alto = 0;
};
RangoCotas RangoEntero(double menor, double mayor);

// The lowest and highest of some levels as they are; levels that are all equal get 1 m
// around them, so the drawing keeps a height.
void RangoNivel(double menor, double mayor, double& zmin, double& zmax, double& alto);

// The elevation step of the scale: 10^(n - 1), n the whole number nearest to log10(H)
// (halves away from zero) and 0 when that logarithm is not positive. H = 4 gives 1,
// H = 40 gives 10, H <= 1 gives 0.1.
double PasoElevacion(double alto);

// A segment's row as the profile and the segment's scheme draw it.
struct CotasTramo {
  int fila = 0;
  std::string de, a;  // chamber labels; empty for a chamber the table does not hold
  float longitud = 0, tapaInicial = 0, tapaFinal = 0, bateaInicial = 0, bateaFinal = 0;
  float diametro = 0;   // nominal, in or mm
  float pendiente = 0;  // fraction
  double D = 0;  // m: the crown lies D above the invert
};
CotasTramo LeerCotasTramo(const Proyecto& p, int fila, bool diametrosEnMm);

struct TramoPerfil : CotasTramo {
  bool inicial = false;
  double x0 = 0, x1 = 0;  // distances along the path, m
  float caudal = 0;       // design flow, L/s
  float qQ = 0;
};

struct Perfil {
  std::vector<TramoPerfil> tramos;
  double L = 0;  // total length, m
  double zmin = 0, zmax = 0, alto = 0;
  double base = 0;  // zmin - H: the band of texts lies between it and zmin
  double paso = 0;  // elevation step
};

// The profile of the segment rows `filas` (from ArmarSecuencia) as the table holds them.
Perfil CalcularPerfil(const Proyecto& p, const std::vector<int>& filas, bool diametrosEnMm);

// The elevations of the scale: from zmin up to the first segment's upstream cover level in
// steps of `paso` (counted, so no step is lost to rounding).
std::vector<double> MarcasElevacion(const Perfil& perfil);

struct OpcionesPerfil {
  ColoresPlano colores;
  bool diametrosEnMm = false;
  char separador = '.';  // of the texts
  bool verCaudales = false;  // the band also shows the design flow and q/Q of each segment
  // The hydraulic grade line and the energy line along the path, with their legend. The
  // levels come from the caller (the network's check at its design flows), one entry per
  // path segment in path order; without one entry per segment nothing is drawn.
  bool verPiezometrica = false;
  std::vector<TramoPiezometrico> piezometrica;
  // Vertical over horizontal scale: 0 stretches the profile to fill the surface, 10 draws
  // heights ten times larger than distances. On the DXF 0 is the true scale.
  double exageracion = 0;
  std::string titulo, subtitulo, secuencia;
};

// The grade line and the energy line as drawn, in profile metres: one polyline per run of
// segments the check computed, each segment from its start to its end, so the step between
// two segments is vertical at their chamber (a run of n segments has 2n vertices). Empty
// unless `o.verPiezometrica` and `o.piezometrica` has one entry per path segment.
struct TrazosPiezometricos {
  std::vector<std::vector<Punto>> piezometrica, energia;
};
TrazosPiezometricos TrazarPiezometrica(const Perfil& perfil, const OpcionesPerfil& o);

// The profile with its elevation range raised to the grade and energy lines where they rise
// above the highest cover (a chamber that floods), so that the lines stay on the drawing;
// the profile as it is when the lines are not drawn or stay below.
Perfil ConNivelesDelAgua(Perfil perfil, const OpcionesPerfil& o);

// The legend's texts.
inline constexpr const char* kLeyendaPiezometrica = "Línea piezométrica";
inline constexpr const char* kLeyendaEnergia = "Línea de energía";
inline constexpr const char* kLeyendaEnCarga = "Línea piezométrica en carga";

// Where the profile goes on a surface of `area` pixels: its user scale, the base line of the
// band and the height of the titles.
struct DisposicionPerfil {
  Transformacion escala;
  double base = 0;    // the band of texts lies between it and zmin
  double titulo = 0;  // the titles hang from here
  double marca = 0;   // length of the distance ticks under the band
};

// Stretched to fill (`exageracion` 0): x from -0.07 L to 1.07 L, y from zmax + 0.461 H down to
// zmin - 1.161 H, the band H high. With an exaggeration the heights are that many times the
// distances, and the band and the titles take the room their texts need (`altoFilaPx`, the
// height of a line of 8-point text in pixels) rather than a share of H, so they stay legible
// on a long path; the whole is centred.
DisposicionPerfil DisponerPerfil(const Perfil& perfil, const RectanguloPx& area, double exageracion,
                                 double altoFilaPx);

// Draws the profile on a surface laid out by DisponerPerfil (the background is the caller's).
void DibujarPerfil(Lienzo& l, const Perfil& perfil, const OpcionesPerfil& o,
                   const DisposicionPerfil& d);

// The profile as a DXF drawing in metres (distance, elevation; heights multiplied by the
// exaggeration about zmin when one is set). The grade and energy lines, when drawn, are
// polylines on the layers kCapaPiezometrica and kCapaEnergia, each with its legend.
std::string PerfilDxf(const Perfil& perfil, const OpcionesPerfil& o);
inline constexpr const char* kCapaPiezometrica = "PIEZOMETRICA";
inline constexpr const char* kCapaEnergia = "ENERGIA";

// The texts of the band.
std::string TextoDiametroPerfil(const TramoPerfil& t, bool diametrosEnMm, char separador);
std::string TextoPendientePerfil(const TramoPerfil& t, char separador);
std::string TextoLongitudPerfil(const TramoPerfil& t, char separador);
std::string TextoCaudalPerfil(const TramoPerfil& t, char separador);
std::string TextoRelacionPerfil(const TramoPerfil& t, char separador);

}  // namespace cauzal
