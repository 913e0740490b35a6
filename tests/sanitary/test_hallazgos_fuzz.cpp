// Every input the fuzzers found a fault with (tests/datos/fuzz/) is opened, written back and
// designed in every mode and method again, as the fuzz targets do: it must end without a crash or
// undefined behaviour (the sanitizer build runs this too) and leave only finite numbers.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/calculo.h"
#include "fuzz/comun.h"

namespace cauzal {
namespace {

namespace fs = std::filesystem;

TEST(HallazgosFuzz, CadaArchivoSeAbreYSeCalculaSinFalla) {
  int archivos = 0;
  for (const auto& e : fs::directory_iterator(std::string(CAUZAL_FUENTES) + "/tests/datos/fuzz")) {
    const std::string ext = e.path().extension().string();
    const Variante v = ext == ".ALS" ? Variante::Sanitario : Variante::Pluvial;
    std::string error;
    auto bytes = LeerArchivoCompleto(e.path().string(), error);
    ASSERT_TRUE(bytes) << error;
    ++archivos;
    fuzz::SesionFuzz f(v);
    if (!fuzz::LeerProyecto(f, *bytes)) continue;  // refused: that is an answer too
    // What is written reads back and writes the same bytes again.
    const std::string escrito = FormatoDe(f.s).escribir(f.s.proyecto);
    fuzz::SesionFuzz otra(v);
    ASSERT_TRUE(fuzz::LeerProyecto(otra, escrito)) << e.path();
    EXPECT_EQ(FormatoDe(otra.s).escribir(otra.s.proyecto), escrito) << e.path();
    const Proyecto original = f.s.proyecto;
    for (int modo = 0; modo <= 3; ++modo) {
      for (int metodo = 0; metodo <= 1; ++metodo) {
        SCOPED_TRACE(e.path().filename().string() + " modo " + std::to_string(modo) +
                     " método " + std::to_string(metodo));
        f.s.proyecto = original;
        f.s.config.ModoCalculo = modo;
        f.s.config.MetodoCalculo = metodo;
        f.s.proyecto.Verificando = modo == kVerificarRed;
        Calcular(f.s, false);
        fuzz::ExigirFinitos(f.s.proyecto, "cálculo");
      }
    }
  }
  EXPECT_GT(archivos, 0);
}

}  // namespace
}  // namespace cauzal
