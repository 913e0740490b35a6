#include "bench/generador_red.h"

#include "model/numeros.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace cauzal {

double IntensidadGenerada(double minutos) {
  // I = 2500 / (t + 10)^0.8 L/s/ha: about 227 L/s/ha at 10 min and 83 at 60 min.
  return 2500.0 / std::pow(minutos + 10.0, 0.8);
}

namespace {

double Redondear(double v, double paso) { return std::round(v / paso) * paso; }

// One sanitary segment from chamber c to `hacia`: residential blocks on every segment at a
// density around the project's, and here and there a workshop, some shops or a school.
void LlenarTramoSanitario(float* f, const DatosGenerales& g, int c, int hacia, bool inicial,
                          const std::vector<double>& x, const std::vector<double>& y,
                          std::mt19937& azar, const OpcionesRed& o) {
  namespace ts = tramo_sanitario;
  std::uniform_real_distribution<double> u(0.0, 1.0);
  f[ts::k01CamaraDe - 1] = static_cast<float>(c);
  f[ts::k02CamaraA - 1] = static_cast<float>(hacia);
  f[ts::k03Inicial - 1] = inicial ? 1.0f : 0.0f;
  auto area = [&](double minima, double rango) {
    return static_cast<float>(Redondear(minima + u(azar) * rango, 0.01));
  };
  f[ts::k04AreaDomestica - 1] = area(0.15, o.areaMaxima);
  double zona = u(azar);  // houses on large plots, the usual blocks, flats
  f[ts::k05Densidad - 1] = zona < 0.15 ? 90.0f : zona < 0.8 ? g.DensidadPoblacion : 250.0f;
  if (u(azar) < 0.1) f[ts::k06AreaIndustrial - 1] = area(0.3, 0.7);
  if (u(azar) < 0.25) f[ts::k07AreaComercial - 1] = area(0.05, 0.3);
  if (u(azar) < 0.08) f[ts::k08AreaInstitucional - 1] = area(0.2, 0.5);
  double dx = x[c] - x[hacia], dy = y[c] - y[hacia];
  f[ts::k09Longitud - 1] = static_cast<float>(Redondear(std::sqrt(dx * dx + dy * dy), 0.01));
  f[ts::k10Diametro - 1] = g.DiametroMinimo;
  f[ts::k11Manning - 1] = g.NManning;
  if (o.restricciones || u(azar) < 0.05) {
    f[ts::k14RestriccionInicial - 1] = static_cast<float>(1.5 + std::round(u(azar) * 10) / 10);
    f[ts::k15RestriccionFinal - 1] = static_cast<float>(1.6 + std::round(u(azar) * 10) / 10);
  }
  f[ts::k16AnchoExcavacion - 1] = 0.7f;  // the run keeps the user's trench width
}

}  // namespace

void DatosSanitariosGenerados(DatosGenerales& g) {
  g.ConsumoPorHabitante = 150;
  g.DensidadPoblacion = 180;
  g.CoeficienteRetorno = 0.85f;
  g.ContribucionIndustrial = 0.8f;
  g.ContribucionComercial = 0.4f;
  g.ContribucionInstitucional = 0.4f;
  g.FormulasMayoracion = {};
  g.FormulasMayoracion[kHarmon] = true;
  g.FormulasMayoracion[kFlores] = true;
  g.AporteConexionesErradas = 0.2f;
  g.AporteInfiltracion = 0.1f;
}

void GenerarRed(Proyecto& p, const OpcionesRed& o) {
  const bool sanitaria = p.variante == Variante::Sanitario;
  if (sanitaria) DatosSanitariosGenerados(p.Generales);
  const int n = std::clamp(o.tramos, 1, kMaxFilas);
  std::mt19937 azar(o.semilla);
  std::uniform_real_distribution<double> u(0.0, 1.0);

  // Trees of about `tramosPorDescarga` segments, each draining to its own outfall (a
  // chamber without parent); every other chamber drains to an earlier chamber of its tree,
  // mostly to a recent one so that long branches form.
  const int porArbol = std::max(1, o.tramosPorDescarga);
  const int arboles = (n + porArbol - 1) / porArbol;
  // Chambers are limited like segments: a forest of n segments would need n + arboles
  // chambers, so the largest networks close the gap with extra initial segments below.
  const int camaras = std::min(n + arboles, kMaxFilas);
  const int lado = static_cast<int>(std::ceil(std::sqrt(arboles)));
  std::vector<int> padre(static_cast<std::size_t>(camaras) + 1, 0);
  std::vector<double> x(padre.size(), 0), y(padre.size(), 0), distancia(padre.size(), 0);
  std::vector<int> raiz(padre.size(), 0);
  int arbol = 0, inicioArbol = 1, segmentosArbol = 0;
  for (int c = 1; c <= camaras; ++c) {
    if (c == 1 || segmentosArbol == porArbol) {
      // A new outfall, on a coarse grid so the trees do not overlap much.
      x[c] = (arbol % lado) * 1500.0;
      y[c] = (arbol / lado) * 1500.0;
      raiz[c] = c;
      inicioArbol = c;
      segmentosArbol = 0;
      ++arbol;
      continue;
    }
    int recientes = std::min(c - inicioArbol, 60);
    int desde = std::max(inicioArbol, c - 1 - static_cast<int>(u(azar) * u(azar) * recientes));
    padre[c] = desde;
    raiz[c] = raiz[desde];
    double rx = x[desde] - x[raiz[c]], ry = y[desde] - y[raiz[c]];
    double angulo = desde == raiz[c] ? u(azar) * 2 * 3.141592653589793 : std::atan2(ry, rx);
    angulo += (u(azar) - 0.5) * 1.6;
    double largo = 40 + u(azar) * 50;
    x[c] = std::round((x[desde] + largo * std::cos(angulo)) * 100) / 100;
    y[c] = std::round((y[desde] + largo * std::sin(angulo)) * 100) / 100;
    distancia[c] = distancia[desde] + largo;
    ++segmentosArbol;
  }
  std::vector<int> llegadas(padre.size(), 0);
  std::vector<int> conPadre;
  for (int c = 1; c <= camaras; ++c)
    if (padre[c] != 0) {
      ++llegadas[padre[c]];
      conPadre.push_back(c);
    }

  p.RedimensionarCamaras(camaras);
  for (int c = 1; c <= camaras; ++c) {
    double tapa = 100 + distancia[c] * o.pendienteTerreno + (u(azar) - 0.5) * 0.2;
    if (o.caidas && padre[c] != 0 && u(azar) < 0.02) tapa -= 1.5;  // a sudden hollow: drops appear
    p.TablaCamaras(c, camara::k01Numero) = static_cast<float>(c);
    p.TablaCamaras(c, camara::k02CotaTapa) = static_cast<float>(std::round(tapa * 100) / 100);
    p.TablaCamaras(c, camara::k03ProfundidadMin) = p.Generales.ProfundidadMinima;
    p.TablaCamaras(c, camara::k04Ancho) = p.Generales.AnchoCamara;
    p.TablaCamaras(c, camara::k05X) = static_cast<float>(x[c]);
    p.TablaCamaras(c, camara::k06Y) = static_cast<float>(y[c]);
    p.TablaCamaras(c, camara::k07QAdicional) = u(azar) < 0.03 ? 5.0f : 0.0f;
    p.Nombre(c) = std::to_string(c);
  }
  p.MaxNumeroCamara = camaras;

  // Segment of chamber c (c = 2..n+1) to its parent; rows upstream first, or shuffled.
  std::vector<int> filas(conPadre.rbegin(), conPadre.rend());
  std::vector<int> destino(padre);
  std::vector<bool> inicial(padre.size(), false);
  for (int c : filas) inicial[c] = llegadas[c] == 0;
  int extras = n - static_cast<int>(filas.size());
  if (o.inicialEnUnion) extras = std::max(extras, 1);
  extras = std::min(extras, kMaxFilas - static_cast<int>(filas.size()));
  for (int c : conPadre) {
    if (extras <= 0) break;
    if (llegadas[c] > 0 && padre[c] != 0 && padre[padre[c]] != 0) {
      // An extra segment is marked by a negative chamber number in the row list.
      filas.insert(filas.begin() + static_cast<std::ptrdiff_t>(filas.size() / 2), -c);
      --extras;
    }
  }
  if (o.desordenada) std::shuffle(filas.begin(), filas.end(), azar);
  const int total = static_cast<int>(filas.size());
  p.TablaTramos.Redimensionar(total);
  for (int k = 1; k <= total; ++k) {
    int c = std::abs(filas[k - 1]);
    bool extra = filas[k - 1] < 0;
    float* f = p.TablaTramos.Fila(k);
    int hacia = extra ? padre[padre[c]] : destino[c];
    if (sanitaria) {
      LlenarTramoSanitario(f, p.Generales, c, hacia, extra || inicial[c], x, y, azar, o);
      continue;
    }
    f[tramo::k01CamaraDe - 1] = static_cast<float>(c);
    f[tramo::k02CamaraA - 1] = static_cast<float>(hacia);
    f[tramo::k03Inicial - 1] = extra || inicial[c] ? 1.0f : 0.0f;
    f[tramo::k04Area - 1] = static_cast<float>(std::round((0.1 + u(azar) * o.areaMaxima) * 100) / 100);
    double dx = x[c] - x[hacia], dy = y[c] - y[hacia];
    f[tramo::k06Longitud - 1] = static_cast<float>(std::round(std::sqrt(dx * dx + dy * dy) * 100) / 100);
    f[tramo::k07Diametro - 1] = p.Generales.DiametroMinimo;
    f[tramo::k08Manning - 1] = p.Generales.NManning;
    if (o.restricciones || u(azar) < 0.05) {
      f[tramo::k11RestriccionInicial - 1] = static_cast<float>(1.5 + std::round(u(azar) * 10) / 10);
      f[tramo::k12RestriccionFinal - 1] = static_cast<float>(1.6 + std::round(u(azar) * 10) / 10);
    }
  }
  if (!sanitaria) {
    for (int j = 1; j <= kValoresCurva; ++j)
      p.CurvaLluvia[j - 1] = static_cast<float>(std::round(IntensidadGenerada(0.5 * j) * 10) / 10);
    p.Generales.FormulaTiempoEntrada = "FAA";
  }
  auto [xmin, xmax] = std::minmax_element(x.begin() + 1, x.end());
  auto [ymin, ymax] = std::minmax_element(y.begin() + 1, y.end());
  p.PlanoXmin = static_cast<float>(std::floor(*xmin - 50));
  p.PlanoXmax = static_cast<float>(std::ceil(*xmax + 50));
  p.PlanoYmin = static_cast<float>(std::floor(*ymin - 50));
  p.PlanoYmax = static_cast<float>(std::ceil(*ymax + 50));
  p.RadioCamaras = (p.PlanoXmax - p.PlanoXmin) / 100;
}

}  // namespace cauzal

namespace cauzal {

namespace {

std::string Numero(float v, bool coma) {
  std::string t = TextoRegistro(v);
  if (!t.empty() && t[0] == '.') t = "0" + t;
  if (t.size() > 1 && t[0] == '-' && t[1] == '.') t = "-0" + t.substr(1);
  if (coma)
    for (char& c : t)
      if (c == '.') c = ',';
  return t;
}

}  // namespace

std::string TextoCamaras(const Proyecto& p, char separador, bool coma) {
  std::string t;
  for (int i = 1; i <= p.NumCamaras(); ++i) {
    t += p.Nombre(i);
    for (int c = 2; c <= 7; ++c) t += separador + Numero(p.TablaCamaras(i, c), coma);
    t += "\r\n";
  }
  return t;
}

std::string TextoTramos(const Proyecto& p, char separador, bool coma) {
  const int campos = p.variante == Variante::Pluvial ? 13 : 16;
  std::string t;
  for (int i = 1; i <= p.NumTramos(); ++i) {
    for (int c = 1; c <= campos; ++c) {
      if (c > 1) t += separador;
      float v = p.TablaTramos(i, c);
      if (c <= 2) t += p.Nombre(static_cast<int>(v));
      else if (c == 3) t += v != 0 ? "S" : "N";
      else t += Numero(v, coma);
    }
    t += "\r\n";
  }
  return t;
}

}  // namespace cauzal
