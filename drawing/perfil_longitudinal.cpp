/*
 * Builds and draws the longitudinal profile of a path of segments. A path text of chamber names
 * joined by "-" becomes table rows through ArmarSecuencia, or a path is proposed by
 * SecuenciaMasLarga. CalcularPerfil reads each row's levels, places the segments end to end along
 * a running distance, and fixes the elevation range, the base and the tick step. ConNivelesDelAgua
 * can raise the range to hold the water lines, DisponerPerfil maps the profile onto pixels with
 * vertical exaggeration, and DibujarPerfil paints it on a Lienzo. PerfilDxf writes the same
 * picture as DXF with its own single-precision layout; rows and chambers are 1-based.
 */
#include "drawing/perfil_longitudinal.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>

#include "drawing/dxf.h"
#include "engine/mapa_columnas.h"
#include "model/numeros.h"

namespace cauzal {

std::vector<int> ArmarSecuencia(const Proyecto& p, const std::string& texto) {
  // A text that is blank or holds only spaces and tabs gives no path.
  if (texto.find_first_not_of(" \t") == std::string::npos) return {};
  std::vector<std::string> etiquetas;
  std::size_t inicio = 0;
  for (;;) {
    std::size_t guion = texto.find('-', inicio);
    // A length of npos takes the rest of the text, so "A-B-C" splits into A, B and C.
    etiquetas.push_back(texto.substr(inicio, guion == std::string::npos ? guion : guion - inicio));
    if (guion == std::string::npos) break;
    inicio = guion + 1;
  }
  // A single name has no segment, so it gives no path.
  if (etiquetas.size() < 2) return {};
  const MapaColumnas& m = MapaDe(p.variante);
  std::vector<int> filas;
  for (std::size_t i = 0; i + 1 < etiquetas.size(); ++i) {
    // Each consecutive pair needs a segment whose from and to columns hold those chamber numbers,
    // which the table keeps as float.
    const int de = BuscarCamara(p, etiquetas[i]), a = BuscarCamara(p, etiquetas[i + 1]);
    int hallado = 0;
    if (de != 0 && a != 0) {
      // The first matching row in table order wins.
      for (int k = 1; k <= p.NumTramos() && hallado == 0; ++k)
        if (p.TablaTramos(k, m.de) == static_cast<float>(de) &&
            p.TablaTramos(k, m.a) == static_cast<float>(a))
          hallado = k;
    }
    // One missing link rejects the whole path, not only that step.
    if (hallado == 0) return {};
    filas.push_back(hallado);
  }
  return filas;
}

std::string SecuenciaMasLarga(const Proyecto& p) {
  const MapaColumnas& m = MapaDe(p.variante);
  const int n = p.NumTramos();
  auto camara = [&](int k, int columna) { return static_cast<int>(p.TablaTramos(k, columna)); };
  auto valida = [&](int c) { return c >= 1 && c <= p.NumCamaras(); };
  // llega marks each chamber that some segment flows into, and only chambers it leaves unmarked
  // start a path; slot 0 is unused.
  std::vector<bool> llega(static_cast<std::size_t>(p.NumCamaras()) + 1, false);
  for (int k = 1; k <= n; ++k)
    if (valida(camara(k, m.a))) llega[static_cast<std::size_t>(camara(k, m.a))] = true;
  double mejor = -1;
  std::string texto;
  for (int k = 1; k <= n; ++k) {
    const int de = camara(k, m.de);
    // Rows with an invalid chamber number, or whose start is reached by another segment, do not
    // start a walk.
    if (!valida(de) || !valida(camara(k, m.a)) || llega[static_cast<std::size_t>(de)]) continue;
    // Down the flow: from each chamber the segment that carries its flow on (the first in
    // table order that is not initial; an initial one starts another branch).
    std::set<int> vistas{de};
    std::string camino = p.Nombre(de);
    double largo = 0;
    // t = 0 ends the walk: no segment leaves the reached chamber, or only initial ones do.
    for (int t = k; t != 0;) {
      const int a = camara(t, m.a);
      // The length is added before the loop check, so the segment that closes a loop still counts.
      largo += double{p.TablaTramos(t, m.longitud)};
      camino += "-" + p.Nombre(a);
      if (!vistas.insert(a).second) break;  // a closed loop: stop where it closes
      int siguiente = 0;
      for (int j = 1; j <= n && siguiente == 0; ++j)
        if (camara(j, m.de) == a && valida(camara(j, m.a)) && p.TablaTramos(j, m.inicial) == 0)
          siguiente = j;
      t = siguiente;
    }
    // Only a strictly longer path replaces the best one, so ties keep the earliest start in table
    // order; the result is empty when there is no start at all.
    if (largo > mejor) {
      mejor = largo;
      texto = camino;
    }
  }
  return texto;
}

double DiametroMetros(float nominal, bool diametrosEnMm) {
  // Millimetres are divided by 1000, and otherwise the value is taken as inches; 8 inches gives
  // 0.2032 m.
  return diametrosEnMm ? double{nominal} / 1000 : double{nominal} * 0.0254;
}

void RangoNivel(double menor, double mayor, double& zmin, double& zmax, double& alto) {
  zmin = menor;
  zmax = mayor;
  // A flat range gets half a metre above and below, so alto is never 0.
  if (zmax == zmin) {
    zmin -= 0.5;
    zmax += 0.5;
  }
  alto = zmax - zmin;
}

RangoCotas RangoEntero(double menor, double mayor) {
  RangoCotas r;
  // The range is widened outward to whole metres: 101.3 to 104.8 becomes 101 to 105, with alto 4.
  RangoNivel(std::floor(menor), std::ceil(mayor), r.zmin, r.zmax, r.alto);
  return r;
}

double PasoElevacion(double alto) {
  // The step is 10^(round(log10 alto) - 1): alto 4 gives 1, alto 40 gives 10, and alto 2 or
  // anything up to 1 gives 0.1.
  const double logaritmo = alto > 0 ? std::log(alto) / std::log(10.0) : 0;
  const double n = logaritmo > 0 ? std::round(logaritmo) : 0;
  return std::pow(10.0, n - 1);
}

CotasTramo LeerCotasTramo(const Proyecto& p, int fila, bool diametrosEnMm) {
  const MapaColumnas& m = MapaDe(p.variante);
  CotasTramo t;
  t.fila = fila;
  const int de = static_cast<int>(p.TablaTramos(fila, m.de));
  const int a = static_cast<int>(p.TablaTramos(fila, m.a));
  // Names are filled only for valid chamber numbers and are otherwise left at their default.
  if (de >= 1 && de <= p.NumCamaras()) t.de = p.Nombre(de);
  if (a >= 1 && a <= p.NumCamaras()) t.a = p.Nombre(a);
  t.longitud = p.TablaTramos(fila, m.longitud);
  t.diametro = p.TablaTramos(fila, m.diametro);
  t.tapaInicial = p.TablaTramos(fila, m.tapaInicial);
  t.tapaFinal = p.TablaTramos(fila, m.tapaFinal);
  t.bateaInicial = p.TablaTramos(fila, m.bateaInicial);
  t.bateaFinal = p.TablaTramos(fila, m.bateaFinal);
  t.pendiente = p.TablaTramos(fila, m.pendiente);
  t.D = DiametroMetros(t.diametro, diametrosEnMm);
  return t;
}

Perfil CalcularPerfil(const Proyecto& p, const std::vector<int>& filas, bool diametrosEnMm) {
  const MapaColumnas& m = MapaDe(p.variante);
  Perfil r;
  double menor = 0, mayor = 0;
  bool primero = true;
  for (int fila : filas) {
    TramoPerfil t;
    // The CotasTramo part is assigned from LeerCotasTramo, and the profile-only fields are set
    // after it.
    static_cast<CotasTramo&>(t) = LeerCotasTramo(p, fila, diametrosEnMm);
    t.inicial = p.TablaTramos(fila, m.inicial) != 0;
    t.caudal = p.TablaTramos(fila, m.qDiseno);
    t.qQ = p.TablaTramos(fila, m.qQ);
    // Each segment starts where the previous one ended; r.L ends as the total length.
    t.x0 = r.L;
    t.x1 = r.L + double{t.longitud};
    r.L = t.x1;
    for (float v : {t.tapaInicial, t.tapaFinal, t.bateaInicial, t.bateaFinal}) {
      // The first level seeds both extremes, and the flag is cleared after every value.
      if (primero) menor = mayor = v;
      primero = false;
      menor = std::min(menor, double{v});
      mayor = std::max(mayor, double{v});
    }
    r.tramos.push_back(std::move(t));
  }
  // With no rows both extremes stay 0, giving a range of -0.5 to 0.5.
  const RangoCotas rango = RangoEntero(menor, mayor);
  r.zmin = rango.zmin;
  r.zmax = rango.zmax;
  r.alto = rango.alto;
  // The base lies one range height below zmin, which leaves room for the band of texts.
  r.base = r.zmin - r.alto;
  r.paso = PasoElevacion(r.alto);
  return r;
}

std::vector<double> MarcasElevacion(const Perfil& perfil) {
  std::vector<double> marcas;
  if (perfil.tramos.empty() || !(perfil.paso > 0)) return marcas;
  // Ticks run from zmin up to the first segment's upstream top level only; for zmin 101, step 1
  // and top 104.3 they are 101 to 104.
  const double tope = perfil.tramos.front().tapaInicial;
  // A tenth of a step absorbs the rounding of tope (single precision) and of the products.
  for (int i = 0;; ++i) {
    const double y = perfil.zmin + i * perfil.paso;
    if (y > tope + perfil.paso * 1e-3) break;
    marcas.push_back(y);
    if (i > 100000) break;  // never reached: H is at most a few powers of ten above the step
  }
  return marcas;
}

std::string TextoDiametroPerfil(const TramoPerfil& t, bool diametrosEnMm, char separador) {
  return "D = " + FormatoMascara(t.diametro, "#0", separador) + (diametrosEnMm ? "mm" : "\"");
}
std::string TextoPendientePerfil(const TramoPerfil& t, char separador) {
  // The slope is multiplied by 100 to show it as a percentage: 0.0125 gives 1.25.
  return "S = " + FormatoMascara(double{t.pendiente} * 100, "0.00", separador) + "%";
}
std::string TextoLongitudPerfil(const TramoPerfil& t, char separador) {
  return "L = " + FormatoMascara(t.longitud, "###0.00", separador) + " m";
}
std::string TextoCaudalPerfil(const TramoPerfil& t, char separador) {
  return "Q = " + FormatoMascara(t.caudal, "###0.00", separador) + " l/s";
}
std::string TextoRelacionPerfil(const TramoPerfil& t, char separador) {
  return "q/Q = " + FormatoMascara(t.qQ, "0.00", separador);
}

namespace {

std::string Cota(double v, char separador) { return FormatoMascara(v, "####0.00", separador); }

bool ConPiezometrica(const Perfil& perfil, const OpcionesPerfil& o) {
  // The water lines are drawn only when there is exactly one entry per segment.
  return o.verPiezometrica && !perfil.tramos.empty() &&
         o.piezometrica.size() == perfil.tramos.size();
}

std::size_t LetrasUtf8(std::string_view t) {
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), that is, code points:
  // "Presión" is 8 bytes but 7 letters.
  return static_cast<std::size_t>(
      std::count_if(t.begin(), t.end(), [](char b) { return (static_cast<unsigned char>(b) & 0xC0) != 0x80; }));
}

bool AlgunoEnCarga(const OpcionesPerfil& o) {
  return std::any_of(o.piezometrica.begin(), o.piezometrica.end(),
                     [](const TramoPiezometrico& t) { return t.calculado && t.presion; });
}

}  // namespace

TrazosPiezometricos TrazarPiezometrica(const Perfil& perfil, const OpcionesPerfil& o) {
  TrazosPiezometricos r;
  if (!ConPiezometrica(perfil, o)) return r;
  bool seguido = false;  // the previous segment was computed: the run goes on
  for (std::size_t k = 0; k < perfil.tramos.size(); ++k) {
    const TramoPerfil& s = perfil.tramos[k];
    const TramoPiezometrico& t = o.piezometrica[k];
    // A segment that was not computed breaks the lines, and the next computed one opens a new run
    // in both lists, so the lists stay paired.
    if (!t.calculado) {
      seguido = false;
      continue;
    }
    if (!seguido) {
      r.piezometrica.emplace_back();
      r.energia.emplace_back();
    }
    seguido = true;
    // Each segment adds both of its ends, so joins repeat the same X and show any jump in level
    // there.
    r.piezometrica.back().insert(r.piezometrica.back().end(),
                                 {{s.x0, double{t.hglInicial}}, {s.x1, double{t.hglFinal}}});
    r.energia.back().insert(r.energia.back().end(),
                            {{s.x0, double{t.eglInicial}}, {s.x1, double{t.eglFinal}}});
  }
  return r;
}

Perfil ConNivelesDelAgua(Perfil perfil, const OpcionesPerfil& o) {
  if (!ConPiezometrica(perfil, o)) return perfil;
  double mayor = perfil.zmax;
  for (const TramoPiezometrico& t : o.piezometrica) {
    if (!t.calculado) continue;
    mayor = std::max({mayor, double{t.hglInicial}, double{t.hglFinal}, double{t.eglInicial},
                      double{t.eglFinal}});
  }
  // The range only ever grows upward; zmin, the base offset and the segments stay as they were.
  if (!(mayor > perfil.zmax)) return perfil;
  const RangoCotas r = RangoEntero(perfil.zmin, mayor);
  perfil.zmax = r.zmax;
  perfil.alto = r.alto;
  perfil.base = perfil.zmin - perfil.alto;
  perfil.paso = PasoElevacion(perfil.alto);
  return perfil;
}

DisposicionPerfil DisponerPerfil(const Perfil& perfil, const RectanguloPx& area, double exageracion,
                                 double altoFilaPx) {
  // A zero length counts as 1 so the scale stays finite.
  const double L = perfil.L > 0 ? perfil.L : 1;
  const double H = perfil.alto;
  // Across, the view spans from -7 % to 107 % of the path length.
  const double izquierda = -0.07 * L, ancho = 1.14 * L;
  DisposicionPerfil d;
  Transformacion& t = d.escala;
  t.area = area;
  // Without an exaggeration or a usable area, the layout falls back to fixed fractions of H.
  if (!(exageracion > 0) || area.ancho <= 0 || area.alto <= 0) {
    d.base = perfil.base;
    d.titulo = perfil.zmax + 0.3 * H;
    t.izquierda = izquierda;
    t.ancho = ancho;
    t.arriba = perfil.zmax + 0.461 * H;
    t.alto = -(t.arriba - (perfil.zmin - 1.161 * H));
    d.marca = 0.023 * H;
    return d;
  }
  // Rows of 8-point text: the band's eight and the distances under it; the three titles
  // (12 and 11 points) and the room between them and the profile.
  const double banda = 10 * altoFilaPx, titulos = 6 * altoFilaPx;
  // At least 20 % of the area's height is kept for the profile itself.
  const double libre = std::max(area.alto - banda - titulos, 0.2 * area.alto);
  // Example: an area of 1000 x 600 px, rows of 10 px, L 200, H 4 and exaggeration 10 give libre
  // 440 and k = min(4.386, 11) ≈ 4.386, so ky ≈ 43.9 and the profile is about 175 px tall.
  const double k = std::min(area.ancho / ancho, libre / (exageracion * H));  // px per metre across
  const double ky = k * exageracion;                                        // px per metre up
  t.ancho = area.ancho / k;
  t.alto = -area.alto / ky;
  t.izquierda = izquierda + ancho / 2 - t.ancho / 2;
  // Centred: the titles, the profile and the band one over the other.
  const double usado = titulos + H * ky + banda;
  const double arriba = perfil.zmax + titulos / ky;
  // The top is raised by half the unused height, so titles, profile and band are centred as a
  // stack.
  t.arriba = arriba + (area.alto - usado) / 2 / ky;
  d.titulo = arriba - 0.5 * altoFilaPx / ky;
  d.base = perfil.zmin - (banda - 1.5 * altoFilaPx) / ky;
  d.marca = 0.3 * altoFilaPx / ky;
  return d;
}

void DibujarPerfil(Lienzo& l, const Perfil& perfil, const OpcionesPerfil& o,
                   const DisposicionPerfil& d) {
  if (perfil.tramos.empty()) return;
  const ColoresPlano& c = o.colores;
  const char sep = o.separador;
  const Transformacion& escala = d.escala;
  const double L = perfil.L, yb = d.base;

  // Titles.
  const double yTitulo = d.titulo;
  l.ColorTexto(c.texto);
  l.Fuente(12, true, false);
  l.Texto(o.titulo, {L / 2, yTitulo}, kAnclaArriba);
  // Text heights are measured on the Lienzo after each font change, in plan units, and every row
  // below is stacked by them.
  const double th12 = l.MedirTexto("H").y;
  l.Fuente(11, true, false);
  l.Texto(o.subtitulo, {L / 2, yTitulo - th12}, kAnclaArriba);
  l.Texto("Perfil Longitudinal: " + o.secuencia, {L / 2, yTitulo - 2 * th12}, kAnclaArriba);

  l.Fuente(8, false, false);
  const Punto medidaH = l.MedirTexto("H");
  const double th = medidaH.y, w0 = l.MedirTexto("0").x;
  // The chamber circles have a radius of 1/200 of the view width.
  const double r = std::fabs(escala.ancho) / 200;
  const double t = d.marca;

  auto camara = [&](double x, double tapa, const std::string& etiqueta, bool inicial) {
    l.ColorLinea(c.resalte);
    l.Linea({x, tapa}, {x, yb});
    l.ColorLinea(c.tramo);
    // Initial chambers are filled with colour 11; the others take the background colour.
    l.CirculoRelleno({x, tapa}, r, inicial ? 11 : c.fondo);
    l.ColorTexto(c.tramo);
    l.Texto(etiqueta, {x, tapa + 2 * th}, kAnclaArriba);
  };
  auto distancia = [&](double x) {
    l.ColorLinea(c.auxiliar);
    l.Linea({x, yb}, {x, yb - t});
    l.ColorTexto(c.auxiliar);
    l.Texto(Cota(x, sep), {x, yb - t}, kAnclaArriba);
  };

  for (std::size_t k = 0; k < perfil.tramos.size(); ++k) {
    const TramoPerfil& s = perfil.tramos[k];
    const double x0 = s.x0, x1 = s.x1;
    l.ColorLinea(c.tramo);
    l.Linea({x0, s.tapaInicial}, {x1, s.tapaFinal});
    l.ColorLinea(c.agua);
    l.Linea({x0, s.bateaInicial}, {x1, s.bateaFinal});
    l.Linea({x0, double{s.bateaInicial} + s.D}, {x1, double{s.bateaFinal} + s.D});
    // Each segment draws its upstream chamber and its distance, so a chamber is drawn by the
    // segment that leaves it.
    camara(x0, s.tapaInicial, s.de, s.inicial);
    distancia(x0);
    if (k + 1 == perfil.tramos.size()) {
      // The path's last chamber: drawn here only, from the last segment.
      camara(x1, s.tapaFinal, s.a, s.inicial);
      distancia(x1);
    }
    l.ColorTexto(c.cotas);
    l.Fuente(8, false, true);
    // The rows above the base are 7 for top levels and 6 for inverts; the centred texts fill rows
    // 6 down to 2.
    l.Texto(Cota(s.tapaInicial, sep), {x0 + w0, yb + 7 * th}, kAnclaAbajoIzquierda);
    l.Texto(Cota(s.tapaFinal, sep), {x1 - w0, yb + 7 * th}, kAnclaAbajoDerecha);
    l.Fuente(8, false, false);
    l.Texto(Cota(s.bateaInicial, sep), {x0 + w0, yb + 6 * th}, kAnclaAbajoIzquierda);
    l.Texto(Cota(s.bateaFinal, sep), {x1 - w0, yb + 6 * th}, kAnclaAbajoDerecha);
    const double xm = (x0 + x1) / 2;
    if (o.verCaudales) {
      l.Texto(TextoCaudalPerfil(s, sep), {xm, yb + 6 * th}, kAnclaArriba);
      l.Texto(TextoRelacionPerfil(s, sep), {xm, yb + 5 * th}, kAnclaArriba);
    }
    l.Texto(TextoDiametroPerfil(s, o.diametrosEnMm, sep), {xm, yb + 4 * th}, kAnclaArriba);
    l.Texto(TextoPendientePerfil(s, sep), {xm, yb + 3 * th}, kAnclaArriba);
    l.Texto(TextoLongitudPerfil(s, sep), {xm, yb + 2 * th}, kAnclaArriba);
  }

  if (ConPiezometrica(perfil, o)) {
    // Over the pipes, both two pixels wide: the energy line dashed, then the grade line solid
    // over it where they meet; the grade line of a surcharged pipe again in the warning
    // colour, so the stretch stands out.
    const TrazosPiezometricos trazos = TrazarPiezometrica(perfil, o);
    l.Grosor(2);
    l.Discontinuo(true);
    l.ColorLinea(c.energia);
    for (const auto& p : trazos.energia) l.Polilinea(p);
    l.Discontinuo(false);
    l.ColorLinea(c.piezometrica);
    for (const auto& p : trazos.piezometrica) l.Polilinea(p);
    // Surcharged stretches are drawn again over the solid line, still two pixels wide.
    l.ColorLinea(c.enCarga);
    for (std::size_t k = 0; k < perfil.tramos.size(); ++k) {
      const TramoPiezometrico& h = o.piezometrica[k];
      if (h.calculado && h.presion)
        l.Linea({perfil.tramos[k].x0, h.hglInicial}, {perfil.tramos[k].x1, h.hglFinal});
    }

    // The legend at the top right, beside the titles: a sample of each line and its name.
    // Where the titles reach that far (a long title over a short path) it goes under them.
    struct Entrada {
      const char* texto;
      int color, grosor;
      bool discontinua;
    };
    std::vector<Entrada> leyenda = {{kLeyendaPiezometrica, c.piezometrica, 2, false},
                                    {kLeyendaEnergia, c.energia, 2, true}};
    if (AlgunoEnCarga(o)) leyenda.push_back({kLeyendaEnCarga, c.enCarga, 2, false});
    double ancho = 0;
    for (const Entrada& e : leyenda) ancho = std::max(ancho, l.MedirTexto(e.texto).x);
    const double muestra = 6 * w0;
    // The legend ends at the path's right end, with the sample, a gap of one digit and then the
    // widest name.
    const double x = L - (muestra + w0 + ancho);
    l.Fuente(12, true, false);
    double titulos = l.MedirTexto(o.titulo).x;
    l.Fuente(11, true, false);
    for (const std::string& t : {o.subtitulo, "Perfil Longitudinal: " + o.secuencia})
      titulos = std::max(titulos, l.MedirTexto(t).x);
    l.Fuente(8, false, false);
    // The legend sits beside the titles when the widest title's right end plus one digit stays
    // left of it; otherwise it drops three title rows.
    const double arriba = L / 2 + titulos / 2 + w0 < x ? yTitulo : yTitulo - 3 * th12;
    for (std::size_t i = 0; i < leyenda.size(); ++i) {
      const Entrada& e = leyenda[i];
      // Legend rows are 1.5 text heights apart, starting half a height below the top.
      const double y = arriba - th * (0.5 + 1.5 * double(i));
      l.Grosor(e.grosor);
      l.Discontinuo(e.discontinua);
      l.ColorLinea(e.color);
      l.Linea({x, y}, {x + muestra, y});
      l.ColorTexto(c.tramo);
      l.Texto(e.texto, {x + muestra + w0, y}, kAnclaIzquierda);
    }
    // The width and solid line are restored so that the ticks below draw as usual.
    l.Grosor(1);
    l.Discontinuo(false);
  }

  l.ColorLinea(c.auxiliar);
  l.Linea({0, yb}, {L, yb});
  // A label closer than a line of text to the one under it would print over it: on a
  // flattened scale only every few ticks is labelled.
  double rotulada = -1e300;
  for (double y : MarcasElevacion(perfil)) {
    l.ColorLinea(c.auxiliar);
    l.Linea({0, y}, {-w0, y});
    // Example: on a flattened scale where ticks lie 0.4 text heights apart, only every third tick
    // gets a label.
    if (y - rotulada < th * 0.999) continue;
    rotulada = y;
    l.ColorTexto(c.tramo);
    l.Texto(" " + Cota(y, sep), {-w0, y}, kAnclaDerecha);
  }
}

std::string PerfilDxf(const Perfil& original, const OpcionesPerfil& o) {
  // The range is first raised to hold the water lines, so the titles and ticks clear them.
  const Perfil perfil = ConNivelesDelAgua(original, o);
  EscritorDxf dxf;
  // An empty profile still yields a complete DXF, with no entities.
  if (perfil.tramos.empty()) return dxf.Terminar();
  constexpr int kCapaDibujo = 0, kCapaTextos = 1, kCentro = 1;
  const char sep = o.separador;
  // A non-positive exaggeration draws at 1.
  const float e = o.exageracion > 0 ? static_cast<float>(o.exageracion) : 1.0f;
  const float zmin = static_cast<float>(perfil.zmin);
  // Heights about zmin, times the exaggeration; every value in single precision.
  auto Y = [&](double y) { return zmin + (static_cast<float>(y) - zmin) * e; };
  const float L = static_cast<float>(perfil.L);
  const float H = static_cast<float>(perfil.alto);
  // T is the text height, 1/20 of the exaggerated range; d is the row pitch and t the length of a
  // distance tick.
  const float T = H * e / 20, d = 1.3f * T, t = 2.3f * H * e / 100;
  const float yb = Y(perfil.base), ztop = Y(perfil.zmax);
  auto texto = [&](float x, float y, const std::string& s, int h, AlineacionDxf v) {
    dxf.Texto(kCapaTextos, x, y, 0, s, T, h, v);
  };

  texto(L / 2, ztop + 2 * d, o.titulo, kCentro, AlineacionDxf::Medio);
  texto(L / 2, ztop + d, o.subtitulo, kCentro, AlineacionDxf::Medio);
  texto(L / 2, ztop, "Perfil Longitudinal: " + o.secuencia, kCentro, AlineacionDxf::Medio);

  auto camara = [&](float x, float tapa, const std::string& etiqueta, bool inicial) {
    dxf.Linea(kCapaDibujo, x, tapa, 0, x, yb, 0);
    // The label circle sits 2d above the top level, with the name centred in it.
    dxf.Circulo(kCapaDibujo, x, tapa + 2 * d, 0, T);
    if (inicial) dxf.Circulo(kCapaDibujo, x, tapa + 2 * d, 0, 1.2f * T);
    texto(x, tapa + 2 * d, etiqueta, kCentro, AlineacionDxf::Medio);
  };
  auto distancia = [&](float x) {
    dxf.Linea(kCapaDibujo, x, yb, 0, x, yb - t, 0);
    texto(x, yb - 2 * t, Cota(x, sep), kCentro, AlineacionDxf::Arriba);
  };

  for (std::size_t k = 0; k < perfil.tramos.size(); ++k) {
    const TramoPerfil& s = perfil.tramos[k];
    const float x0 = static_cast<float>(s.x0), x1 = static_cast<float>(s.x1);
    const float cs = Y(s.tapaInicial), ce = Y(s.tapaFinal);
    const float is = Y(s.bateaInicial), ie = Y(s.bateaFinal);
    const float D = static_cast<float>(s.D) * e;
    dxf.Linea(kCapaDibujo, x0, cs, 0, x1, ce, 0);
    dxf.Linea(kCapaDibujo, x0, is, 0, x1, ie, 0);
    dxf.Linea(kCapaDibujo, x0, is + D, 0, x1, ie + D, 0);
    camara(x0, cs, s.de, s.inicial);
    distancia(x0);
    if (k + 1 == perfil.tramos.size()) {
      // The last chamber has no second circle: only segments start at an initial chamber.
      camara(x1, ce, s.a, false);
      distancia(x1);
    }
    // Left-justified (h = 0) and right-justified (h = 2) texts, standing on their row.
    texto(x0 + 0.1f, yb + 7 * d, Cota(s.tapaInicial, sep), 0, AlineacionDxf::Arriba);
    texto(x1 - 0.1f, yb + 7 * d, Cota(s.tapaFinal, sep), 2, AlineacionDxf::Arriba);
    texto(x0 + 0.1f, yb + 6 * d, Cota(s.bateaInicial, sep), 0, AlineacionDxf::Arriba);
    texto(x1 - 0.1f, yb + 6 * d, Cota(s.bateaFinal, sep), 2, AlineacionDxf::Arriba);
    const float xm = (x0 + x1) / 2;
    if (o.verCaudales) {
      texto(xm, yb + 5.5f * d, TextoCaudalPerfil(s, sep), kCentro, AlineacionDxf::Medio);
      texto(xm, yb + 4.75f * d, TextoRelacionPerfil(s, sep), kCentro, AlineacionDxf::Medio);
    }
    texto(xm, yb + 4 * d, TextoDiametroPerfil(s, o.diametrosEnMm, sep), kCentro, AlineacionDxf::Medio);
    texto(xm, yb + 3 * d, TextoPendientePerfil(s, sep), kCentro, AlineacionDxf::Medio);
    texto(xm, yb + 2 * d, TextoLongitudPerfil(s, sep), kCentro, AlineacionDxf::Medio);
  }

  dxf.Linea(kCapaDibujo, 0, yb, 0, L, yb, 0);
  for (double y : MarcasElevacion(perfil)) {
    const float yy = Y(y);
    dxf.Linea(kCapaDibujo, 0, yy, 0, -0.1f, yy, 0);
    // The labels are right-justified at -0.2, just left of their ticks.
    texto(-0.2f, yy, "  " + Cota(y, sep), 2, AlineacionDxf::Medio);
  }

  if (ConPiezometrica(perfil, o)) {
    // DXF colour index: 5 blue, 3 green, 1 red.
    constexpr int kAzul = 5, kVerde = 3, kRojo = 1;
    auto vertices = [&](const std::vector<Punto>& puntos) {
      std::vector<VerticeDxf> v;
      for (const Punto& p : puntos) v.push_back({static_cast<float>(p.x), Y(p.y)});
      return v;
    };
    const TrazosPiezometricos trazos = TrazarPiezometrica(perfil, o);
    for (const auto& p : trazos.piezometrica) dxf.Polilinea(kCapaPiezometrica, kAzul, vertices(p));
    for (const auto& p : trazos.energia) dxf.Polilinea(kCapaEnergia, kVerde, vertices(p));
    // A surcharged pipe's stretch of the grade line, again in red on the grade line's layer.
    for (std::size_t k = 0; k < perfil.tramos.size(); ++k) {
      const TramoPiezometrico& h = o.piezometrica[k];
      if (!h.calculado || !h.presion) continue;
      const TramoPerfil& s = perfil.tramos[k];
      dxf.Polilinea(kCapaPiezometrica, kRojo,
                    vertices({{s.x0, double{h.hglInicial}}, {s.x1, double{h.hglFinal}}}));
    }
    // The legend on the rows of the titles, ending at the right end of the path; a text of
    // height T is about 0.9 T wide per letter.
    struct Entrada {
      const char* capa;
      int color;
      const char* texto;
    };
    std::vector<Entrada> leyenda = {{kCapaPiezometrica, kAzul, kLeyendaPiezometrica},
                                    {kCapaEnergia, kVerde, kLeyendaEnergia}};
    if (AlgunoEnCarga(o)) leyenda.push_back({kCapaPiezometrica, kRojo, kLeyendaEnCarga});
    std::size_t letras = 0;
    for (const Entrada& e : leyenda) letras = std::max(letras, LetrasUtf8(e.texto));
    // Example: a widest name of 20 letters with T = 0.5 puts the sample at L - 11.
    const float x = L - (4 + 0.9f * static_cast<float>(letras)) * T;
    for (std::size_t i = 0; i < leyenda.size(); ++i) {
      const Entrada& e = leyenda[i];
      // The legend rows fall on the three title rows: ztop + 2d, ztop + d and ztop.
      const float y = ztop + (2 - static_cast<float>(i)) * d;
      dxf.Polilinea(e.capa, e.color, {{x, y}, {x + 3 * T, y}});
      dxf.Texto(e.capa, e.color, x + 4 * T, y, e.texto, T, 0, AlineacionDxf::Medio);
    }
  }
  return dxf.Terminar();
}

}  // namespace cauzal
