// Project files of both programs whose values no table can hold, or whose line ends were
// doubled: a read error naming the file and the line, never a network read shifted or an
// infinity read in.
#include <gtest/gtest.h>

#include "comun/interaccion_guion.h"
#include "model/archivos.h"
#include "model/comandos_archivo.h"
#include "model/referencias.h"
#include "sanitary/programas.h"

namespace cauzal {
namespace {

using prueba::CarpetaTemporal;
using prueba::Escribir;
using prueba::InteraccionGuion;
using prueba::Leer;

const std::string kFuentes = std::string(CAUZAL_FUENTES) + "/";

// Line n (1-based) of a file, replaced.
std::string CambiarLinea(const std::string& bytes, int n, const std::string& nueva) {
  std::size_t inicio = 0;
  for (int i = 1; i < n; ++i) inicio = bytes.find('\n', inicio) + 1;
  std::size_t fin = bytes.find_first_of("\r\n", inicio);
  return bytes.substr(0, inicio) + nueva + bytes.substr(fin);
}

TEST(ValoresFueraDeRango, ArchivoDeProyectoNoSeAbre) {
  // Each program's example with one value beyond single precision: the general data, a
  // segment cell, a rain value. The open fails naming the file and the line; the open
  // project stays as it was.
  struct Caso {
    Variante variante;
    const char* ejemplo;
    int linea;
    const char* texto;
  };
  const std::string pluvial = Leer(kFuentes + "examples/red_pluvial.ALP");
  const Caso casos[] = {
      {Variante::Pluvial, "red_pluvial.ALP", 4, "45,45,.8,1.2,.12,1E+39,3"},
      {Variante::Pluvial, "red_pluvial.ALP", 15, "1E+39"},   // area of the first segment
      {Variante::Pluvial, "red_pluvial.ALP", 16, "-1E+39"},  // its length
      {Variante::Pluvial, "red_pluvial.ALP", 16, "nan"},
      {Variante::Pluvial, "red_pluvial.ALP", 16, "inf"},
      {Variante::Sanitario, "red_sanitaria.ALS", 4, "46,46,1E+39,180,.85,.8,.4,.4"},
  };
  for (const Caso& c : casos) {
    CarpetaTemporal dir;
    const std::string ext = c.variante == Variante::Pluvial ? ".ALP" : ".ALS";
    Escribir(dir / ("red" + ext),
             CambiarLinea(Leer(kFuentes + "examples/" + c.ejemplo), c.linea, c.texto));
    InteraccionGuion ui;
    Sesion s(c.variante, ui);
    ConfigurarPrograma(s);
    s.DiametrosComerciales = DiametrosIncorporados(false);
    NuevoProyecto(s);
    s.proyecto.Generales.Titulo = "abierto";
    EXPECT_EQ(AbrirProyecto(s, dir / "red"), Resultado::Error) << c.texto;
    ASSERT_FALSE(ui.mostrados.empty());
    const std::string& texto = ui.mostrados.back().texto;
    EXPECT_NE(texto.find(dir / ("red" + ext)), std::string::npos) << texto;
    EXPECT_NE(texto.find("línea " + std::to_string(c.linea)), std::string::npos) << texto;
    EXPECT_EQ(s.proyecto.Generales.Titulo, "abierto");
  }
}

TEST(ValoresFueraDeRango, FinesDeLineaDobladosYLineasEnBlanco) {
  // A file copied in text mode (CR CR LF) reads as the original; in the layouts without
  // text lines a blank line is refused instead of read as a 0.
  for (auto [variante, archivo] : {std::pair{Variante::Pluvial, "red_1.ALP"},
                                   std::pair{Variante::Pluvial, "red_0.ALP"},
                                   std::pair{Variante::Sanitario, "red_1.ALS"},
                                   std::pair{Variante::Sanitario, "red_0.ALS"},
                                   std::pair{Variante::Pluvial, "red_35b.ALP"}}) {
    const std::string original = Leer(kFuentes + "tests/datos/" + archivo);
    std::string doblado;
    for (char ch : original) {
      if (ch == '\n' && !doblado.empty() && doblado.back() == '\r') doblado += '\r';
      doblado += ch;
    }
    const std::string ext = variante == Variante::Pluvial ? ".ALP" : ".ALS";
    CarpetaTemporal dir;
    Escribir(dir / ("a" + ext), original);
    Escribir(dir / ("b" + ext), doblado);
    Escribir(dir / ("c" + ext), CambiarLinea(original, 5, "\r\n" + [&] {
                                  std::size_t i = 0;
                                  for (int n = 1; n < 5; ++n) i = original.find('\n', i) + 1;
                                  return original.substr(i, original.find('\r', i) - i);
                                }()));
    auto abrir = [&](const std::string& nombre, InteraccionGuion& ui, Sesion& s) {
      ConfigurarPrograma(s);
      s.DiametrosComerciales = DiametrosIncorporados(false);
      NuevoProyecto(s);
      ui.respuestas.assign(4, Respuesta::No);  // no conversion saved
      return AbrirProyecto(s, dir / nombre);
    };
    InteraccionGuion ua, ub, uc;
    Sesion a(variante, ua), b(variante, ub), c(variante, uc);
    ASSERT_EQ(abrir("a", ua, a), Resultado::Completado) << archivo;
    ASSERT_EQ(abrir("b", ub, b), Resultado::Completado) << archivo;
    EXPECT_TRUE(a.proyecto.TablaTramos == b.proyecto.TablaTramos) << archivo;
    EXPECT_TRUE(a.proyecto.TablaCamaras == b.proyecto.TablaCamaras) << archivo;
    EXPECT_EQ(a.proyecto.NombresCamaras, b.proyecto.NombresCamaras) << archivo;
    EXPECT_EQ(a.proyecto.CurvaLluvia, b.proyecto.CurvaLluvia) << archivo;
    if (std::string(archivo).find("35b") != std::string::npos) continue;
    EXPECT_EQ(abrir("c", uc, c), Resultado::Error) << archivo;
    EXPECT_NE(uc.mostrados.back().texto.find("Línea en blanco en la línea 5"), std::string::npos)
        << uc.mostrados.back().texto;
  }
}

}  // namespace
}  // namespace cauzal
