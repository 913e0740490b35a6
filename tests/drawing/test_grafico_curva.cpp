// The plot of a rain curve on a recording surface: its axes, a point per positive value and
// a line broken at a value of 0.
#include <gtest/gtest.h>

#include <algorithm>

#include "drawing/grafico_curva.h"

namespace cauzal {
namespace {

struct Registro : Lienzo {
  std::vector<std::pair<Punto, Punto>> lineas;
  std::vector<std::pair<Punto, double>> circulos;
  std::vector<std::string> textos;
  int color = 0;
  std::vector<int> coloresCirculo;
  void Linea(Punto a, Punto b) override { lineas.emplace_back(a, b); }
  void Circulo(Punto c, double r) override {
    circulos.emplace_back(c, r);
    coloresCirculo.push_back(color);
  }
  void Arco(Punto, double, double, double) override {}
  void Texto(const std::string& t, Punto, int) override { textos.push_back(t); }
  void ColorLinea(int i) override { color = i; }
  void ColorTexto(int) override {}
  void Grosor(int) override {}
};

TEST(GraficoCurva, PasosRedondos) {
  EXPECT_DOUBLE_EQ(PasoRedondo(100, 5), 20);
  EXPECT_DOUBLE_EQ(PasoRedondo(487, 5), 100);
  EXPECT_DOUBLE_EQ(PasoRedondo(12, 5), 2.5);
  EXPECT_DOUBLE_EQ(PasoRedondo(0.3, 5), 0.1);
  Curva c{};
  EXPECT_DOUBLE_EQ(EscalaDeCurva(c).yMaximo, 100);
  c[0] = 487;
  EXPECT_DOUBLE_EQ(EscalaDeCurva(c).yMaximo, 500);
  c[0] = 500;
  EXPECT_DOUBLE_EQ(EscalaDeCurva(c).yMaximo, 500);
}

TEST(GraficoCurva, PuntosYLineaCortadaEnUnCero) {
  Curva c{};
  for (int j = 1; j <= 10; ++j) c[static_cast<std::size_t>(j - 1)] = 300.0f - 10.0f * static_cast<float>(j);
  c[4] = 0;  // 2.5 min: the line stops before it and goes on after it
  Registro r;
  OpcionesGrafico o;
  o.separador = ',';
  o.resaltado = 5;
  DibujarCurva(r, c, EscalaDeCurva(c), o);
  // Nine points, plus the highlighted value marked on the axis in red.
  ASSERT_EQ(r.circulos.size(), 10u);
  EXPECT_EQ(r.circulos.back().first, (Punto{2.5, 0}));
  EXPECT_EQ(r.coloresCirculo.back(), 12);
  // Curve lines: 1-2, 2-3, 3-4 and 6-7 ... 9-10.
  const auto curva = std::count_if(r.lineas.begin(), r.lineas.end(), [](const auto& l) {
    return l.first.x != l.second.x && l.first.y != l.second.y;
  });
  EXPECT_EQ(curva, 7);
  for (const char* t : {"0", "30", "60", "Duración (min)", "Intensidad (L/s/ha)"})
    EXPECT_NE(std::find(r.textos.begin(), r.textos.end(), t), r.textos.end()) << t;
}

}  // namespace
}  // namespace cauzal
