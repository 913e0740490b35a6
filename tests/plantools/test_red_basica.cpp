// The automatic basic network: the grid in both numbering orders, its limits, and the
// replacement of the project as one undoable step.
#include <gtest/gtest.h>

#include "comun_plano.h"
#include "plantools/red_basica.h"

namespace cauzal {
namespace {

using prueba::Plano;

std::vector<std::pair<int, int>> Tramos(const Proyecto& p) {
  std::vector<std::pair<int, int>> t;
  for (int k = 1; k <= p.NumTramos(); ++k)
    t.emplace_back(static_cast<int>(p.TablaTramos(k, 1)), static_cast<int>(p.TablaTramos(k, 2)));
  return t;
}

TEST(RedBasica, RejillaDeTresPorDosEnAmbosSentidos) {
  Plano w;
  struct Caso {
    SentidoNumeracion sentido;
    std::vector<std::pair<float, float>> camaras;  // X, Y of chambers 1..6
    std::vector<std::pair<int, int>> tramos;
  };
  const Caso casos[] = {
      {SentidoNumeracion::DerechaLuegoAbajo,
       {{0, 600}, {400, 600}, {800, 600}, {0, 0}, {400, 0}, {800, 0}},
       {{1, 2}, {2, 3}, {4, 5}, {5, 6}, {1, 4}, {2, 5}, {3, 6}}},
      {SentidoNumeracion::AbajoLuegoDerecha,
       {{0, 600}, {0, 0}, {400, 600}, {400, 0}, {800, 600}, {800, 0}},
       {{1, 2}, {3, 4}, {5, 6}, {1, 3}, {3, 5}, {2, 4}, {4, 6}}},
  };
  for (const Caso& c : casos) {
    Proyecto r = GenerarRedBasica(w.p, {3, 2, c.sentido}, {8, 10}, false);
    ASSERT_EQ(r.NumCamaras(), 6);
    for (int k = 1; k <= 6; ++k) {
      EXPECT_EQ(r.TablaCamaras(k, camara::k01Numero), static_cast<float>(k));
      EXPECT_EQ(r.Nombre(k), std::to_string(k));
      EXPECT_EQ(r.TablaCamaras(k, camara::k05X), c.camaras[k - 1].first) << k;
      EXPECT_EQ(r.TablaCamaras(k, camara::k06Y), c.camaras[k - 1].second) << k;
      EXPECT_EQ(r.TablaCamaras(k, camara::k03ProfundidadMin), r.Generales.ProfundidadMinima);
      EXPECT_EQ(r.TablaCamaras(k, camara::k04Ancho), r.Generales.AnchoCamara);
    }
    EXPECT_EQ(Tramos(r), c.tramos);
    EXPECT_EQ(r.TablaTramos(1, tramo::k08Manning), r.Generales.NManning);
    EXPECT_EQ(r.TablaTramos(1, tramo::k06Longitud), 0);
    EXPECT_EQ(r.MaxNumeroCamara, 6);
    EXPECT_EQ(r.RadioCamaras, 8);
  }
  // The sanitary program sets only the chambers of each segment.
  prueba::InteraccionGuion ui;
  Proyecto sanitario(Variante::Sanitario);
  Proyecto r = GenerarRedBasica(sanitario, {2, 2, SentidoNumeracion::DerechaLuegoAbajo}, {8}, false);
  EXPECT_EQ(r.variante, Variante::Sanitario);
  EXPECT_EQ(r.NumTramos(), 4);
  for (int c = 3; c <= r.TablaTramos.Columnas(); ++c) EXPECT_EQ(r.TablaTramos(1, c), 0) << c;
}

TEST(RedBasica, LimitesDelPedido) {
  // Segments: nh (nv - 1) + nv (nh - 1); a project file holds 32,767 of each.
  struct Caso { int nh, nv; const char* titulo; };
  for (Caso c : {Caso{1, 5, "Datos insuficientes"}, Caso{5, 1, "Datos insuficientes"},
                 Caso{2, 2, nullptr},
                 Caso{129, 128, nullptr},                  // exactly 32,767 segments
                 Caso{129, 129, "Red demasiado grande"},   // 33,024 segments
                 Caso{2, 10923, nullptr},                  // 32,767 segments
                 Caso{2, 10924, "Red demasiado grande"},
                 Caso{99999, 99999, "Red demasiado grande"}}) {
    auto m = ValidarRedBasica({c.nh, c.nv});
    EXPECT_EQ(m.has_value(), c.titulo != nullptr) << c.nh << " x " << c.nv;
    if (m && c.titulo) {
      EXPECT_EQ(m->titulo, c.titulo);
    }
  }
  EXPECT_EQ(CuentaRedBasica(2.5f), 2);  // halves to the even number
  EXPECT_EQ(CuentaRedBasica(3.5f), 4);
  EXPECT_EQ(CuentaRedBasica(1e20f), 1000000000);
}

TEST(RedBasica, ReemplazaElProyectoEnUnPasoQueSeDeshace) {
  Plano w;
  w.p.ArchivoProyecto = "/tmp/red";
  w.p.Generales.Titulo = "Antes";
  w.Camara(5, 5);
  const Proyecto antes = w.p;
  w.h.Ejecutar(std::make_unique<ReemplazarProyecto>(
      "Red Básica Automática", w.p,
      GenerarRedBasica(w.p, {4, 3, SentidoNumeracion::DerechaLuegoAbajo}, {8, 10}, false)));
  EXPECT_EQ(w.p.NumCamaras(), 12);
  EXPECT_EQ(w.p.NumTramos(), 17);
  EXPECT_TRUE(w.p.ArchivoProyecto.empty());
  EXPECT_EQ(w.p.Generales.Titulo, "Nuevo Proyecto");
  ASSERT_TRUE(w.h.PuedeDeshacer());  // the history kept the project as its own
  w.h.Deshacer();
  EXPECT_EQ(w.p.NumCamaras(), 1);
  EXPECT_EQ(w.p.ArchivoProyecto, "/tmp/red");
  EXPECT_EQ(w.p.Generales.Titulo, "Antes");
  EXPECT_EQ(w.p.NombresCamaras, antes.NombresCamaras);
  w.h.Rehacer();
  EXPECT_EQ(w.p.NumTramos(), 17);
}

}  // namespace
}  // namespace cauzal
