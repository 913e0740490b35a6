// Files whose values no table can hold: a read error naming the file and the line (or the
// record), never an infinity read in or a zero written back; and the writes that must
// leave nothing behind.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "comun/imagenes_prueba.h"
#include "comun/interaccion_guion.h"
#include "model/archivos.h"
#include "model/comandos_archivo.h"
#include "model/configuracion.h"
#include "model/inicio.h"
#include "model/referencias.h"
#include "model/registros.h"
#include "model/texto.h"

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

TEST(ValoresFueraDeRango, CeldaDeUnRegistro) {
  struct Caso {
    const char* valor;
    bool real;  // else whole number
  };
  const Caso casos[] = {{"1E+39", true}, {"-1E+39", true}, {"3.5E+38", true}, {"nan", true},
                        {"inf", true},   {"-inf", true},   {"1e999", true},   {"1E+10", false}};
  for (const Caso& c : casos) {
    LectorRegistros r(std::string("1\r\n2,") + c.valor + "\r\n");
    EXPECT_EQ(r.Entero(), 1);
    EXPECT_EQ(r.Entero(), 2);
    try {
      if (c.real) r.Real();
      else r.Entero();
      ADD_FAILURE() << c.valor << " was read";
    } catch (const ErrorLectura& e) {
      EXPECT_EQ(e.Linea(), 2) << c.valor;
      EXPECT_NE(std::string(e.what()).find("línea 2"), std::string::npos) << e.what();
    }
  }
  LectorRegistros r("3.4E+38,-3.4E+38");
  EXPECT_FLOAT_EQ(r.Real(), 3.4e38f);
  EXPECT_FLOAT_EQ(r.Real(), -3.4e38f);
}

TEST(ValoresFueraDeRango, ConfiguracionDanadaDetieneElInicio) {
  Configuracion c;
  std::string bytes = EscribirConfiguracion(c, Variante::Pluvial);
  // Line 6 holds "Margen Izquierda" (a real), line 10 "Método de Cálculo" (a whole number).
  for (auto [linea, texto] : {std::pair{6, "Margen Izquierda = 1E+39"},
                              std::pair{10, "Método de Cálculo = 1E+12"},
                              std::pair{6, "Margen Izquierda = -1E+40"}}) {
    std::string danado = CambiarLinea(bytes, linea, Utf8ACp1252(texto));
    Configuracion leida;
    try {
      LeerConfiguracion(danado, Variante::Pluvial, leida);
      ADD_FAILURE() << texto;
    } catch (const ErrorLectura& e) {
      EXPECT_EQ(e.Linea(), linea) << texto;
    }
    CarpetaTemporal dir;
    Escribir(dir / "REL_HDCS.DAT", Leer(kFuentes + "data/REL_HDCS.DAT"));
    Escribir(dir / "TORMEN.INI", danado);
    InteraccionGuion ui;
    Sesion s(Variante::Pluvial, ui);
    std::string fatal;
    EXPECT_FALSE(IniciarSesion(s, dir.Ruta(), fatal));
    EXPECT_NE(fatal.find(dir / "TORMEN.INI"), std::string::npos) << fatal;
    EXPECT_NE(fatal.find("línea " + std::to_string(linea)), std::string::npos) << fatal;
    EXPECT_EQ(Leer(dir / "TORMEN.INI"), danado);  // never overwritten
  }
}

TEST(ValoresFueraDeRango, DatosDeReferenciaValidadosAlLeer) {
  // Each damaged file stops the start-up with the fatal message naming it and the record.
  const std::string rel100 = Leer(kFuentes + "data/REL_HDCS.DAT");
  const std::string rel199 = Leer(kFuentes + "data/REL_HDC2.DAT");
  struct Caso {
    const char* archivo;
    std::string bytes;
    bool selector199;
    const char* esperado;
  };
  const Caso casos[] = {
      {"DCOMERC.DAT", "1e39  6     8     ", false, "DCOMERC.DAT está dañado: valor no válido \"1e39\" en el registro 1"},
      {"DCOMERC.DAT", "4     0     8     ", false, "en el registro 2"},
      {"DCOMERC.DAT", "4     -6    8     ", false, "en el registro 2"},
      {"REL_HDCS.DAT", CambiarLinea(rel100, 11, "0,.2136"), false, "REL_HDCS.DAT está dañado: v/V no válido en el registro 11"},
      {"REL_HDCS.DAT", CambiarLinea(rel100, 3, ".4474,.0980"), false, "d/D no creciente en el registro 3"},
      {"REL_HDCS.DAT", CambiarLinea(rel100, 100, "1.1399,1.5"), false, "d/D no válido en el registro 100"},
      // q/Q may fall only after its largest value: a dip at row 5 shows when row 6 rises.
      {"REL_HDC2.DAT", CambiarLinea(rel199, 5, "0.000672,0.1839,0.0300"), true, "REL_HDC2.DAT está dañado: q/Q no creciente en el registro 6"},
      {"REL_HDC2.DAT", CambiarLinea(rel199, 7, "1e39,0.2221,0.0400"), true, "REL_HDC2.DAT está dañado: valor fuera de rango"},
  };
  for (const Caso& c : casos) {
    CarpetaTemporal dir;
    Escribir(dir / "REL_HDCS.DAT", rel100);
    Escribir(dir / "REL_HDC2.DAT", rel199);
    if (c.selector199) Escribir(dir / "TABRELH.DAT", "1\r\n");
    Escribir(dir / c.archivo, c.bytes);
    InteraccionGuion ui;
    Sesion s(Variante::Pluvial, ui);
    std::string fatal;
    EXPECT_FALSE(IniciarSesion(s, dir.Ruta(), fatal)) << c.esperado;
    EXPECT_NE(Mayusculas(fatal).find(Mayusculas(c.esperado)), std::string::npos) << fatal;
  }
  // The shipped files pass.
  CarpetaTemporal dir;
  Escribir(dir / "REL_HDC2.DAT", rel199);
  Escribir(dir / "TABRELH.DAT", "1\r\n");
  InteraccionGuion ui;
  Sesion s(Variante::Pluvial, ui);
  std::string fatal;
  EXPECT_TRUE(IniciarSesion(s, dir.Ruta(), fatal)) << fatal;
}

TEST(ArchivosAtomicos, TemporalesAbandonadosDelMismoArchivo) {
  CarpetaTemporal dir;
  namespace fs = std::filesystem;
  const auto hace = fs::file_time_type::clock::now() - std::chrono::hours(1);
  const char* viejos[] = {"red.ALP.tmp-AbC123", "red.ALP.tmp-zz9999"};
  const char* ajenos[] = {"otro.ALP.tmp-AbC123", "red.ALP.tmp-AbC12", "red.ALP.tmp-AbC1234",
                          "red.ALP.tmp-AbC1.3", "red.ALPX.tmp-AbC123"};
  for (const char* n : viejos) Escribir(dir / n, "x");
  for (const char* n : ajenos) Escribir(dir / n, "x");
  for (const char* n : viejos) fs::last_write_time(dir / n, hace);
  for (const char* n : ajenos) fs::last_write_time(dir / n, hace);
  Escribir(dir / "red.ALP.tmp-Fresco", "x");  // another save may be writing it right now
  std::string error;
  ASSERT_TRUE(EscribirArchivoAtomico(dir / "red.ALP", "datos", error)) << error;
  EXPECT_EQ(Leer(dir / "red.ALP"), "datos");
  for (const char* n : viejos) EXPECT_FALSE(fs::exists(dir / n)) << n;
  for (const char* n : ajenos) EXPECT_TRUE(fs::exists(dir / n)) << n;
  EXPECT_TRUE(fs::exists(dir / "red.ALP.tmp-Fresco"));
}

TEST(ArchivosAtomicos, GrabacionFallidaNoCambiaNada) {
  // The image would be copied beside the project and ImagenFondo shortened to its name:
  // neither happens when the project file cannot be written.
  CarpetaTemporal dir;
  std::filesystem::create_directories(dir / "imagenes");
  std::filesystem::create_directories(dir / "proyecto/red.ALP");  // cannot be replaced
  Escribir(dir / "imagenes/fondo.bmp", prueba::BmpDePrueba());
  InteraccionGuion ui;
  Sesion s(Variante::Pluvial, ui);
  s.DiametrosComerciales = DiametrosIncorporados(false);
  NuevoProyecto(s);
  s.proyecto.Generales.ImagenFondo = dir / "imagenes/fondo.bmp";
  s.proyecto.ArchivoProyecto = dir / "proyecto/red";
  s.proyecto.ProyectoModificado = true;
  EXPECT_EQ(GrabarProyecto(s, false), Resultado::Error);
  EXPECT_EQ(s.proyecto.Generales.ImagenFondo, dir / "imagenes/fondo.bmp");
  EXPECT_FALSE(std::filesystem::exists(dir / "proyecto/FONDO.BMP"));
  EXPECT_TRUE(s.proyecto.ProyectoModificado);
  EXPECT_EQ(s.proyecto.ArchivoProyecto, dir / "proyecto/red");
}

}  // namespace
}  // namespace cauzal
