// Automatic renumbering: reading order with grouping by tolerance, the quicksort it uses,
// and the numbers a new chamber takes afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "comun_plano.h"
#include "plantools/red_basica.h"
#include "plantools/renumeracion.h"

namespace cauzal {
namespace {

using prueba::Plano;

// Label of each chamber row after renumbering.
std::vector<std::string> Renumerar(Plano& w, SentidoNumeracion sentido, double tolerancia) {
  w.h.Ejecutar(ComandoRenumerar(w.p, sentido, tolerancia));
  return w.p.NombresCamaras;
}

TEST(Renumeracion, RejillaDeTresPorDosPorColumnasHaciaArriba) {
  Plano w;
  // The 3 x 2 basic network numbered by rows: row 1 at y = 600, row 2 at y = 0.
  w.p = GenerarRedBasica(w.p, {3, 2, SentidoNumeracion::DerechaLuegoAbajo}, {8}, false);
  // Option 2, tolerance 0: each column from its lowest chamber upward.
  EXPECT_EQ(Renumerar(w, SentidoNumeracion::AbajoLuegoDerecha, 0),
            (std::vector<std::string>{"2", "4", "6", "1", "3", "5"}));
  for (int k = 1; k <= 6; ++k)
    EXPECT_EQ(w.p.TablaCamaras(k, camara::k01Numero), std::stof(w.p.Nombre(k)));
  // Segments keep their chamber rows.
  EXPECT_EQ(w.p.TablaTramos(1, tramo::k01CamaraDe), 1);
  EXPECT_EQ(w.p.TablaTramos(1, tramo::k02CamaraA), 2);
  // Back by rows, as generated; then undone to the column numbers.
  EXPECT_EQ(Renumerar(w, SentidoNumeracion::DerechaLuegoAbajo, 0),
            (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  w.h.Deshacer();
  EXPECT_EQ(w.p.Nombre(1), "2");
}

TEST(Renumeracion, ToleranciaAgrupaFilas) {
  struct Caso { double tolerancia; std::vector<std::string> etiquetas; };
  // Chambers at Y 100.4, 100, 99.8 and 50, with X falling as Y falls.
  for (const Caso& c : {Caso{1, {"3", "2", "1", "4"}}, Caso{0, {"1", "2", "3", "4"}},
                        Caso{0.3, {"1", "3", "2", "4"}}}) {
    Plano w;
    w.Camara(30, 100.4);
    w.Camara(20, 100);
    w.Camara(10, 99.8);
    w.Camara(0, 50);
    EXPECT_EQ(Renumerar(w, SentidoNumeracion::DerechaLuegoAbajo, c.tolerancia), c.etiquetas)
        << "tolerancia " << c.tolerancia;
  }
}

TEST(Renumeracion, LaSiguienteCamaraNoRepiteUnNumero) {
  Plano w;
  w.Camara(0, 0);
  w.Camara(10, 0);
  w.p.Nombre(1) = "A";
  w.p.Nombre(2) = "B";
  RecalcularMaxNumeroCamara(w.p);
  ASSERT_EQ(w.p.MaxNumeroCamara, 0);
  Renumerar(w, SentidoNumeracion::DerechaLuegoAbajo, 0);
  EXPECT_EQ(PropuestaCamara(w.p, 5, 5).Etiqueta, "3");
}

TEST(Renumeracion, NadaQueCambiarNoEsUnPaso) {
  Plano w;
  EXPECT_EQ(ComandoRenumerar(w.p, SentidoNumeracion::DerechaLuegoAbajo, 0), nullptr);
  w.Camara(0, 10);
  w.Camara(10, 10);
  EXPECT_EQ(ComandoRenumerar(w.p, SentidoNumeracion::DerechaLuegoAbajo, 0), nullptr);
}

TEST(OrdenarPorClave, OrdenaRegistrosEnterosEnAmbosSentidos) {
  std::mt19937 azar(7);
  std::vector<RegistroCamara> r(3000);
  for (int i = 0; i < 3000; ++i) {
    r[i].fila = i + 1;
    r[i].columnas[4] = static_cast<float>(azar() % 50);  // many equal keys
    r[i].columnas[5] = static_cast<float>(i + 1);        // the row, to check whole records move
  }
  for (bool descendente : {false, true}) {
    std::vector<RegistroCamara> o = r;
    OrdenarPorClave(o, 0, 2999, camara::k05X, descendente);
    for (int i = 1; i < 3000; ++i)
      ASSERT_TRUE(descendente ? o[i - 1].Clave(5) >= o[i].Clave(5) : o[i - 1].Clave(5) <= o[i].Clave(5));
    for (const RegistroCamara& x : o) ASSERT_EQ(x.Clave(6), static_cast<float>(x.fila));
  }
  // A sub-range only.
  std::vector<RegistroCamara> o = r;
  OrdenarPorClave(o, 10, 19, camara::k05X, false);
  EXPECT_TRUE(std::is_sorted(o.begin() + 10, o.begin() + 20,
                             [](const auto& a, const auto& b) { return a.Clave(5) < b.Clave(5); }));
  EXPECT_EQ(o[9].fila, 10);
  EXPECT_EQ(o[20].fila, 21);
}

TEST(Renumeracion, ToleranciaDelCuadro) {
  struct Caso { const char* texto; int valor; };
  for (Caso c : {Caso{"", 0}, Caso{"abc", 0}, Caso{"2", 2}, Caso{"2.5", 2}, Caso{"3.5", 4},
                 Caso{" 7 m", 7}, Caso{"1,6", 1}, Caso{"-2", -2}})
    EXPECT_EQ(ToleranciaDesde(c.texto), c.valor) << c.texto;
}

}  // namespace
}  // namespace cauzal
