#include "engine/linea_piezometrica.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/hidraulica.h"
#include "engine/mapa_columnas.h"
#include "engine/tablas_resultados.h"

namespace cauzal {
namespace {

// One segment as the check reads it; `valido` false when a value is out of range.
struct DatosTramo {
  bool valido = false;
  int de = 0, a = 0;
  bool inicial = false;
  Conducto conducto;
  Controles controles;                  // its critical and normal depths
  double longitud = 0;                  // m
  double bateaInicial = 0, bateaFinal = 0;  // m
};

bool Finito(double v) { return std::isfinite(v); }

DatosTramo LeerTramo(const Proyecto& p, const MapaColumnas& m, int k, bool milimetros) {
  DatosTramo t;
  const Tabla& tt = p.TablaTramos;
  const double de = tt(k, m.de), a = tt(k, m.a);
  const double camaras = p.NumCamaras();
  if (!(de >= 1 && de <= camaras && a >= 1 && a <= camaras)) return t;
  t.de = static_cast<int>(de);
  t.a = static_cast<int>(a);
  t.inicial = tt(k, m.inicial) == 1;
  const double interno = DiametroInterno(p, tt(k, m.diametro));
  t.conducto.diametro = milimetros ? interno / 1000 : interno * kPulgada;
  t.conducto.n = tt(k, m.manning);
  t.conducto.caudal = double{tt(k, m.qDiseno)} / 1000;  // L/s to m3/s
  t.longitud = tt(k, m.longitud);
  t.bateaInicial = tt(k, m.bateaInicial);
  t.bateaFinal = tt(k, m.bateaFinal);
  t.conducto.pendiente = (t.bateaInicial - t.bateaFinal) / t.longitud;
  t.valido = t.conducto.diametro > 0 && t.conducto.diametro < 100 && t.conducto.n > 0 &&
             t.conducto.n < 1 && t.conducto.caudal >= 0 && Finito(t.conducto.caudal) &&
             t.longitud > 0 && Finito(t.longitud) && Finito(t.bateaInicial) &&
             Finito(t.bateaFinal) && Finito(t.conducto.pendiente);
  if (t.valido) t.controles = ControlesDe(t.conducto);
  return t;
}

double Carga(double v) { return v * v / (2 * kGravedad); }

struct Red {
  const Proyecto& p;
  const OpcionesPiezometrica& o;
  std::vector<DatosTramo> tramos;  // index = row
  std::vector<PerfilTramo> perfiles;
  std::vector<std::vector<int>> llegan, salen;  // index = chamber row
  LineaPiezometrica& r;

  double X(int c) const { return p.TablaCamaras(c, camara::k05X); }
  double Y(int c) const { return p.TablaCamaras(c, camara::k06Y); }
  // Degrees between arriving segment j and leaving segment s at chamber c: 180 straight
  // through; straight through too when a chamber has no position apart from another.
  double Angulo(int c, int j, int s) const {
    const DatosTramo& tj = tramos[static_cast<std::size_t>(j)];
    const DatosTramo& ts = tramos[static_cast<std::size_t>(s)];
    const double ux = X(tj.de) - X(c), uy = Y(tj.de) - Y(c);
    const double wx = X(ts.a) - X(c), wy = Y(ts.a) - Y(c);
    const double nu = std::hypot(ux, uy), nw = std::hypot(wx, wy);
    if (!(nu > 0 && nw > 0)) return 180;
    const double coseno = std::clamp((ux * wx + uy * wy) / (nu * nw), -1.0, 1.0);
    return std::acos(coseno) * 180 / 3.14159265358979323846;
  }
  const DatosTramo& T(int k) const { return tramos[static_cast<std::size_t>(k)]; }
  const PerfilTramo& Perfil(int k) const { return perfiles[static_cast<std::size_t>(k)]; }
};

// What the chamber sets for its arriving pipes.
struct EstadoCamara {
  enum class Tipo { Libre, NivelDado, Energia } tipo = Tipo::Libre;
  double energia = -std::numeric_limits<double>::infinity();  // m
  std::optional<NivelesCamara> hec;  // the levels for its continuing outlet (HEC-22)
  std::vector<EntradaCamara> entradas;  // the arrivals as HEC-22 inflows, in `llegan` order
};

// The flows entering chamber c that leaving segment s takes: the arriving pipes for the
// continuing segment, and the runoff of a storm inlet at the chamber (the rest of the
// outlet's flow), which falls from the cover. A sanitary segment's own flow enters along
// its length, not at the chamber.
std::vector<EntradaCamara> Entradas(const Red& red, int c, int s) {
  std::vector<EntradaCamara> entradas;
  const DatosTramo& ts = red.T(s);
  double llega = 0;
  if (!ts.inicial) {
    for (int j : red.llegan[static_cast<std::size_t>(c)]) {
      const DatosTramo& tj = red.T(j);
      entradas.push_back({tj.conducto.caudal, tj.bateaFinal, red.Angulo(c, j, s), false});
      llega += tj.conducto.caudal;
    }
  }
  if (red.p.variante == Variante::Pluvial && ts.conducto.caudal > llega)
    entradas.push_back({ts.conducto.caudal - llega, red.p.TablaCamaras(c, camara::k02CotaTapa),
                        180, true});
  return entradas;
}

EstadoCamara Estado(const Red& red, int c) {
  EstadoCamara e;
  const auto& salen = red.salen[static_cast<std::size_t>(c)];
  if (salen.empty()) {
    if (red.o.nivelDescarga) {
      e.tipo = EstadoCamara::Tipo::NivelDado;
      e.energia = *red.o.nivelDescarga;
    }
    return e;
  }
  e.tipo = EstadoCamara::Tipo::Energia;
  for (int s : salen) {
    const DatosTramo& ts = red.T(s);
    const PerfilTramo& pf = red.Perfil(s);
    const double egl = ts.bateaInicial + pf.tiranteInicial + Carga(pf.velocidadInicial);
    double energia = egl;
    switch (red.o.perdidas) {
      case OpcionesPiezometrica::Perdidas::Ninguna: break;
      case OpcionesPiezometrica::Perdidas::Coeficiente:
        energia = egl + red.o.k * Carga(pf.velocidadInicial);
        break;
      case OpcionesPiezometrica::Perdidas::Hec22: {
        SalidaCamara salida{ts.conducto.diametro, ts.conducto.caudal, ts.bateaInicial, egl,
                            pf.velocidadInicial, pf.tiranteInicial <= pf.tiranteCritico};
        std::vector<EntradaCamara> entradas = Entradas(red, c, s);
        NivelesCamara n = NivelesHec22(salida, entradas, red.o.banqueta);
        energia = n.energia;
        if (!ts.inicial) {
          e.hec = n;
          entradas.resize(red.llegan[static_cast<std::size_t>(c)].size());  // drop the inlet
          e.entradas = std::move(entradas);
        }
        break;
      }
    }
    e.energia = std::max(e.energia, energia);
  }
  return e;
}

// The outlet depth of arriving segment j (the i-th arrival) under the chamber's state.
double TiranteLlegada(const Red& red, const EstadoCamara& e, int j, std::size_t i) {
  const DatosTramo& t = red.T(j);
  switch (e.tipo) {
    case EstadoCamara::Tipo::Libre: return TiranteSalida(t.conducto, t.controles, {}, t.bateaFinal);
    case EstadoCamara::Tipo::NivelDado:
      return TiranteSalida(t.conducto, t.controles, {ContornoSalida::Tipo::NivelAgua, e.energia},
                           t.bateaFinal);
    case EstadoCamara::Tipo::Energia: break;
  }
  ContornoSalida contorno{ContornoSalida::Tipo::Energia, e.energia};
  if (e.hec && i < e.entradas.size()) {
    // The exit loss on the velocity the pipe has at its outlet against the chamber's level.
    const double y0 = TiranteSalida(t.conducto, t.controles, contorno, t.bateaFinal);
    const double v = t.conducto.caudal / t.conducto.Elementos(y0).area;
    contorno.cota = std::max(e.energia, EnergiaLlegadaHec22(e.entradas[i], v, *e.hec));
  }
  return TiranteSalida(t.conducto, t.controles, contorno, t.bateaFinal);
}

Regimen RegimenDe(const PerfilTramo& pf, double longitud) {
  const double sub = longitud - pf.longitudSupercritica - pf.longitudPresion;
  if (pf.longitudPresion > sub && pf.longitudPresion >= pf.longitudSupercritica)
    return Regimen::Presion;
  return pf.longitudSupercritica > sub ? Regimen::Supercritico : Regimen::Subcritico;
}

TramoPiezometrico Resultado(const DatosTramo& t, const PerfilTramo& pf) {
  TramoPiezometrico r;
  const double hi = t.bateaInicial + pf.tiranteInicial, hf = t.bateaFinal + pf.tiranteFinal;
  r.hglInicial = static_cast<float>(hi);
  r.hglFinal = static_cast<float>(hf);
  r.eglInicial = static_cast<float>(hi + Carga(pf.velocidadInicial));
  r.eglFinal = static_cast<float>(hf + Carga(pf.velocidadFinal));
  r.regimen = RegimenDe(pf, t.longitud);
  r.presion = pf.longitudPresion > 0;
  r.calculado = true;
  return r;
}

// Chamber c once every segment leaving it is done: its level, then the arriving segments.
void Procesar(Red& red, int c, std::vector<int>& pendientes, std::vector<int>& listas) {
  const EstadoCamara e = Estado(red, c);
  const auto& llegan = red.llegan[static_cast<std::size_t>(c)];
  CamaraPiezometrica& cam = red.r.camaras[static_cast<std::size_t>(c)];
  double nivel = e.energia;
  for (std::size_t i = 0; i < llegan.size(); ++i) {
    const int j = llegan[i];
    const DatosTramo& t = red.T(j);
    PerfilTramo& pf = red.perfiles[static_cast<std::size_t>(j)];
    pf = CalcularPerfil(t.conducto, t.controles, t.longitud, TiranteLlegada(red, e, j, i),
                        red.o.pasos);
    red.r.tramos[static_cast<std::size_t>(j)] = Resultado(t, pf);
    if (e.tipo == EstadoCamara::Tipo::Libre)
      nivel = std::max(nivel, t.bateaFinal + pf.tiranteFinal);
  }
  if (std::isfinite(nivel)) {
    const double tapa = red.p.TablaCamaras(c, camara::k02CotaTapa);
    cam.nivel = static_cast<float>(nivel);
    cam.sobreTapa = nivel > tapa - red.o.revancha;
    cam.calculada = true;
  }
  for (int j : llegan) {
    TramoPiezometrico& r = red.r.tramos[static_cast<std::size_t>(j)];
    const DatosTramo& t = red.T(j);
    r.camaraSobreTapa = cam.sobreTapa;
    // A free outfall takes each pipe at its own depth: nothing drowns there.
    r.coronaBajoAgua = e.tipo != EstadoCamara::Tipo::Libre &&
                       t.bateaFinal + t.conducto.diametro < nivel;
    if (--pendientes[static_cast<std::size_t>(t.de)] == 0) listas.push_back(t.de);
  }
}

}  // namespace

const char* TextoRegimen(Regimen r) {
  switch (r) {
    case Regimen::Subcritico: return "subcrítico";
    case Regimen::Supercritico: return "supercrítico";
    case Regimen::Presion: return "a presión";
  }
  return "";
}

std::string TextoEstado(const TramoPiezometrico& t) {
  if (!t.calculado) return "sin calcular";
  std::string texto;
  auto agregar = [&texto](bool marca, const char* palabras) {
    if (!marca) return;
    if (!texto.empty()) texto += ", ";
    texto += palabras;
  };
  agregar(t.presion, "en carga");
  agregar(t.camaraSobreTapa, "cámara sobre tapa");
  agregar(t.coronaBajoAgua, "corona bajo el agua");
  return texto;
}

bool Senalado(const TramoPiezometrico& t) {
  return !t.calculado || t.presion || t.camaraSobreTapa || t.coronaBajoAgua;
}

std::string ErrorOpcionesPiezometrica(const OpcionesPiezometrica& o) {
  if (!(o.k >= 0 && o.k <= 10)) return "El coeficiente de pérdida debe estar entre 0 y 10";
  if (!(o.revancha >= 0 && o.revancha <= 100))
    return "La revancha debe estar entre 0 y 100 m";
  if (o.nivelDescarga && !(std::fabs(*o.nivelDescarga) < 1e6))
    return "El nivel de descarga no es un número válido";
  if (!(o.pasos >= 2 && o.pasos <= 400)) return "Los pasos del perfil deben estar entre 2 y 400";
  return "";
}

LineaPiezometrica CalcularLineaPiezometrica(const Proyecto& p, const OpcionesPiezometrica& o) {
  LineaPiezometrica r;
  const int nt = p.NumTramos(), nc = p.NumCamaras();
  r.tramos.resize(static_cast<std::size_t>(nt) + 1);
  r.camaras.resize(static_cast<std::size_t>(nc) + 1);
  if (!ErrorOpcionesPiezometrica(o).empty()) return r;
  const MapaColumnas& m = MapaDe(p.variante);
  Red red{p, o, {}, {}, {}, {}, r};
  red.tramos.resize(static_cast<std::size_t>(nt) + 1);
  red.perfiles.resize(static_cast<std::size_t>(nt) + 1);
  red.llegan.resize(static_cast<std::size_t>(nc) + 1);
  red.salen.resize(static_cast<std::size_t>(nc) + 1);
  std::vector<int> pendientes(static_cast<std::size_t>(nc) + 1, 0);
  for (int k = 1; k <= nt; ++k) {
    DatosTramo& t = red.tramos[static_cast<std::size_t>(k)];
    t = LeerTramo(p, m, k, o.diametrosEnMilimetros);
    if (!t.valido) continue;
    red.llegan[static_cast<std::size_t>(t.a)].push_back(k);
    red.salen[static_cast<std::size_t>(t.de)].push_back(k);
    ++pendientes[static_cast<std::size_t>(t.de)];
  }
  // From the outfalls upstream: a chamber is ready once every segment leaving it is done.
  std::vector<int> listas;
  for (int c = 1; c <= nc; ++c)
    if (pendientes[static_cast<std::size_t>(c)] == 0) listas.push_back(c);
  while (!listas.empty()) {
    const int c = listas.back();
    listas.pop_back();
    Procesar(red, c, pendientes, listas);
  }
  return r;
}

std::vector<std::string> CamarasSinSalida(const Proyecto& p, char separadorDecimal) {
  const MapaColumnas& m = MapaDe(p.variante);
  const int nc = p.NumCamaras();
  std::vector<double> llega(static_cast<std::size_t>(nc) + 1, 0);
  std::vector<char> llegaAlguno(static_cast<std::size_t>(nc) + 1, 0);
  std::vector<char> saleInicial(static_cast<std::size_t>(nc) + 1, 0);
  std::vector<char> saleContinuo(static_cast<std::size_t>(nc) + 1, 0);
  const Tabla& t = p.TablaTramos;
  auto fila = [nc](float v) {
    return v >= 1 && v <= static_cast<float>(nc) ? static_cast<std::size_t>(v) : std::size_t{0};
  };
  for (int k = 1; k <= p.NumTramos(); ++k) {
    const std::size_t de = fila(t(k, m.de)), a = fila(t(k, m.a));
    if (a != 0) {
      llega[a] += double{t(k, m.qDiseno)};
      llegaAlguno[a] = 1;
    }
    if (de != 0) (t(k, m.inicial) == 1 ? saleInicial : saleContinuo)[de] = 1;
  }
  std::vector<std::string> avisos;
  for (int c = 1; c <= nc; ++c) {
    const auto i = static_cast<std::size_t>(c);
    if (!llegaAlguno[i] || !saleInicial[i] || saleContinuo[i]) continue;
    avisos.push_back("La Cámara " + p.Nombre(c) + " recibe " +
                     TextoCelda(llega[i], "###0.00", separadorDecimal) +
                     " L/s que ningún tramo continuo conduce aguas abajo");
  }
  return avisos;
}

}  // namespace cauzal
