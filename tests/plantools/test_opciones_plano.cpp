// The chamber radius typed by the user and the grid spacing the dialog accepts.
#include <gtest/gtest.h>

#include "comun_plano.h"
#include "drawing/geometria_plano.h"
#include "plantools/opciones_plano.h"

namespace cauzal {
namespace {

TEST(RadioCamaras, MayorQueCeroYHastaUnDecimoDelAncho) {
  prueba::Plano w;  // 800 wide
  struct Caso { const char* texto; float radio; const char* mensaje; };
  for (Caso c : {Caso{"80", 80, nullptr}, Caso{"2,5", 2.5f, nullptr}, Caso{"0,001", 0.001f, nullptr},
                 Caso{"80,01", 0, "El radio de cámaras indicado es demasiado grande"},
                 Caso{"0", 0, "El radio de cámaras debe ser mayor que cero"},
                 Caso{"-3", 0, "El radio de cámaras debe ser mayor que cero"},
                 Caso{"ocho", 0, "El radio de cámaras debe ser mayor que cero"}}) {
    auto r = RevisarRadioCamaras(w.p, c.texto, {',', '.'});
    if (c.mensaje) {
      ASSERT_TRUE(std::holds_alternative<Mensaje>(r)) << c.texto;
      EXPECT_EQ(std::get<Mensaje>(r).texto, c.mensaje);
      EXPECT_EQ(std::get<Mensaje>(r).icono, Icono::Exclamacion);
    } else {
      ASSERT_TRUE(std::holds_alternative<float>(r)) << c.texto;
      EXPECT_EQ(std::get<float>(r), c.radio);
    }
  }
  w.h.Ejecutar(std::make_unique<CambiarRadioCamaras>(w.p, 20));
  EXPECT_EQ(w.p.RadioCamaras, 20);
  w.h.Deshacer();
  EXPECT_EQ(w.p.RadioCamaras, 8);
}

TEST(AjusteCoordenadas, EspaciadoCeroRechazadoSoloConAjuste) {
  EXPECT_FALSE(ValidarAjuste(true, 10, 5));
  EXPECT_FALSE(ValidarAjuste(false, 0, 0));  // spacings are kept even when snapping is off
  for (auto [x, y] : {std::pair{0.0f, 5.0f}, std::pair{10.0f, 0.0f}}) {
    auto m = ValidarAjuste(true, x, y);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->texto, "Debe especificar el espaciado en X y en Y");
    EXPECT_EQ(m->titulo, "Error de Datos");
  }
  // Snapping itself: halves go up, on both sides of zero.
  EXPECT_EQ(AjustarACuadricula(14.9, 10), 10);
  EXPECT_EQ(AjustarACuadricula(15, 10), 20);
  EXPECT_EQ(AjustarACuadricula(-15, 10), -10);
}

}  // namespace
}  // namespace cauzal
