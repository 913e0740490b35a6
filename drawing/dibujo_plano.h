// The network drawn in plan on any surface: the screen, the paper and images draw through
// one abstract drawing layer (Lienzo) in plan units; each surface maps them with its own
// scale and keeps texts upright and circles round whatever that scale is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "drawing/geometria_plano.h"
#include "model/proyecto.h"

namespace cauzal {

// Indexes of the classic 16-colour palette: 0 black, 7 light grey, 8 dark grey, 9 blue,
// 10 green, 11 cyan, 12 red, 15 white.
struct ColoresPlano {
  int fondo = 15;     // background of the plan, the profiles and the schemes
  int resalte = 12;   // the selected element
  int auxiliar = 8;   // cross-hair lines
  int guia = 8;       // rubber bands and ghost shapes while editing
  int camara = 0;     // chamber circles
  int tramo = 0;      // segment lines, arrows and initial-segment arcs
  int texto = 12;     // chamber numbers, segment labels, diameter and slope
  int cotas = 9;      // level labels and their leaders
  int marca = 12;     // the zoom outline
  int agua = 9;       // invert and crown lines of the profiles
  // The longitudinal profile's hydraulic check: the grade line (the water surface, or the
  // pressure head where the pipe runs full), the energy line, and the grade line along a
  // surcharged pipe.
  int piezometrica = 9;
  int energia = 2;
  int enCarga = 12;
};

// Sets the colours of theme 0 (light) or 1 (dark); false and nothing changes for any
// other theme.
bool AplicarTemaColor(int tema, ColoresPlano& colores);

// 0xRRGGBB of a palette index (0-15).
std::uint32_t ColorPaleta(int indice);

// Point of the text box placed at the given position:
// 0 middle of the right edge, 1 middle of the left edge, 2 centre, 3 top-left corner,
// 4 top-right corner, 5 middle of the top edge, 6 bottom-left corner, 7 bottom-right
// corner, 8 middle of the bottom edge. Boxes are measured on the device, so an anchor
// means the same whichever way the surface's Y axis grows.
enum Ancla : int {
  kAnclaDerecha = 0,
  kAnclaIzquierda = 1,
  kAnclaCentro = 2,
  kAnclaArribaIzquierda = 3,
  kAnclaArribaDerecha = 4,
  kAnclaArriba = 5,
  kAnclaAbajoIzquierda = 6,
  kAnclaAbajoDerecha = 7,
  kAnclaAbajo = 8,
};

// The drawing layer. Coordinates and radii are in plan units.
class Lienzo {
 public:
  virtual ~Lienzo() = default;
  virtual void Linea(Punto a, Punto b) = 0;
  // Lines joining the points in order; a surface that strokes them at once does so.
  virtual void Polilinea(const std::vector<Punto>& puntos) {
    for (std::size_t i = 1; i < puntos.size(); ++i) Linea(puntos[i - 1], puntos[i]);
  }
  virtual void Circulo(Punto centro, double radio) = 0;
  // Counter-clockwise from `desde` to `hasta`, radians from +X.
  virtual void Arco(Punto centro, double radio, double desde, double hasta) = 0;
  // `texto` is UTF-8.
  virtual void Texto(const std::string& texto, Punto p, int ancla) = 0;
  virtual void ColorLinea(int indice) = 0;
  virtual void ColorTexto(int indice) = 0;
  virtual void Grosor(int pixeles) = 0;
  // Dotted lines from now on (the editing overlay's cross-hair); surfaces without them
  // draw solid lines.
  virtual void Punteado(bool /*activo*/) {}
  // Dashed lines from now on (the profile's energy line); surfaces without them draw solid
  // lines.
  virtual void Discontinuo(bool /*activo*/) {}

  // What the profiles and schemes need beyond the plan; a surface that has no fonts (a
  // recording in tests) keeps the defaults.
  // The font of the texts that follow, in points.
  virtual void Fuente(double /*puntos*/, bool /*negrita*/, bool /*subrayada*/) {}
  // Width and height of a text's box in plan units, both positive; zero where the surface
  // cannot measure.
  virtual Punto MedirTexto(const std::string& /*texto*/) { return {}; }
  // A circle in the line colour filled with a palette colour.
  virtual void CirculoRelleno(Punto centro, double radio, int /*relleno*/) { Circulo(centro, radio); }
};

// What a drawing of the plan shows and how.
struct OpcionesDibujo {
  bool verCamaras = true;
  bool verNumCamaras = true;
  bool verNumTramos = false;
  bool verDyS = true;
  bool verCotas = true;
  bool diametrosEnMm = false;
  char separador = '.';       // the user's decimal separator, for the labels
  float radio = 8;            // chamber radius R, plan units
  int pasosRellano = 5;       // landing of the level leaders (6 on the sanitary plan)
  ColoresPlano colores;
  int colorGuias = -1;  // the level leaders' lines; -1: the levels' colour (paper: black)
  // Only what may show in this rectangle is drawn (plan units; the caller widens it by
  // the reach of labels). Everything when it is not set.
  std::optional<Rectangulo> vista;
  // Segment rows drawn over a wide band of the `enCarga` colour (index = row): the
  // segments a hydraulic check flags. None when empty.
  std::vector<char> marcados;
};

// The options of the screen from the settings and the project.
OpcionesDibujo OpcionesDePantalla(const Proyecto& p, int verCamaras, int verNumCamaras,
                                  int verNumTramos, int verDyS, int verCotas, bool diametrosEnMm,
                                  char separador);

// One segment or chamber, normally or highlighted; nothing for rows whose chambers are
// missing or coincide.
void DibujarTramo(Lienzo& l, const Proyecto& p, int fila, bool resaltado, const OpcionesDibujo& o);
void DibujarCamara(Lienzo& l, const Proyecto& p, int fila, bool resaltado, const OpcionesDibujo& o);

// Every segment in table order, then every chamber over them.
void DibujarRed(Lienzo& l, const Proyecto& p, const OpcionesDibujo& o);

// A level leader in the current line colour; returns its last vertex (see VerticesGuiaCota).
Punto DibujarGuiaCota(Lienzo& l, Punto p0, double a, double b, int codigo, int pasosRellano = 5);

// The chambers of a segment row (rows of TablaCamaras), or false when either is not a
// chamber of the table.
bool CamarasDeTramo(const Proyecto& p, int fila, int& de, int& a);

// Label texts of a segment. `compacto`: the DXF's "D=10\"-L=58.65" rather than the
// screen's "D = 10\" - L = 58.65".
std::string TextoDiametroLongitud(const Proyecto& p, int fila, bool diametrosEnMm, char separador,
                                  bool compacto);
std::string TextoPendiente(const Proyecto& p, int fila, char separador, bool compacto);

}  // namespace cauzal
