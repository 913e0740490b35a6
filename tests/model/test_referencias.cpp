#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "comun/interaccion_guion.h"
#include "model/archivos.h"
#include "model/inicio.h"
#include "model/referencias.h"

namespace cauzal {
namespace {

using prueba::Escribir;
using prueba::Leer;

using prueba::CarpetaTemporal;
using prueba::InteraccionGuion;

const std::string kDatos = std::string(CAUZAL_FUENTES) + "/data/";

// A program folder with the shipped relation table only.
void PrepararPrograma(const CarpetaTemporal& dir) {
  Escribir(dir / "REL_HDCS.DAT", Leer(kDatos + "REL_HDCS.DAT"));
}

TEST(DiametrosComerciales, SeCreaElArchivoQueFalta) {
  CarpetaTemporal dir;
  PrepararPrograma(dir);
  InteraccionGuion ui;
  Sesion s(Variante::Pluvial, ui);
  std::string fatal;
  ASSERT_TRUE(IniciarSesion(s, dir.Ruta(), fatal)) << fatal;
  std::string creado = Leer(dir / "DCOMERC.DAT");
  EXPECT_EQ(creado.size(), 150u);
  EXPECT_EQ(creado.substr(0, 24), "4     6     8     10    ");
  EXPECT_EQ(creado, Leer(kDatos + "DCOMERC.DAT"));
  EXPECT_EQ(s.DiametrosComerciales.size(), 25u);
  EXPECT_EQ(s.proyecto.NumDiametros(), 25);
}

TEST(DiametrosComerciales, LongitudesDeArchivo) {
  EXPECT_EQ(LeerRegistrosDiametros(std::string(54, ' ')).size(), 9u);
  // 9 records and 3 characters: 9.5 goes to the even 10, the last record holds "12 ".
  std::vector<float> v = LeerRegistrosDiametros("4     6     8     10    12    14    16    "
                                                "18    20    12 ");
  ASSERT_EQ(v.size(), 10u);
  EXPECT_EQ(v[9], 12);
  EXPECT_EQ(LeerRegistrosDiametros(std::string(63, '1')).size(), 10u);   // 10.5 -> 10
  EXPECT_EQ(LeerRegistrosDiametros(std::string(57, ' ')).size(), 10u);   // 9.5 -> 10
  EXPECT_EQ(LeerRegistrosDiametros("x     ")[0], 0);
}

TEST(DiametrosComerciales, NueveRegistrosYMilimetros) {
  CarpetaTemporal dir;
  PrepararPrograma(dir);
  Escribir(dir / "DCOMERC.DAT", EscribirRegistrosDiametros({6, 8, 10, 12, 15, 18, 21, 24, 30}));
  InteraccionGuion ui;
  {
    Sesion s(Variante::Pluvial, ui);
    std::string fatal;
    ASSERT_TRUE(IniciarSesion(s, dir.Ruta(), fatal));
    EXPECT_EQ(s.proyecto.NumDiametros(), 9);
    EXPECT_EQ(s.proyecto.TablaDiametros(5, 1), 15);
    EXPECT_EQ(s.proyecto.TablaDiametros(5, 2), 15);
    EXPECT_EQ(s.proyecto.Generales.DiametroMinimo, 10);
    s.config.DiametrosEnMm = -1;
    std::string error;
    ASSERT_TRUE(GrabarConfiguracion(s, error)) << error;
  }
  Sesion s(Variante::Pluvial, ui);
  std::string fatal;
  ASSERT_TRUE(IniciarSesion(s, dir.Ruta(), fatal));
  EXPECT_TRUE(s.DiametrosEnMilimetros);
  EXPECT_EQ(s.proyecto.Generales.DiametroMinimo, 250);
  EXPECT_EQ(s.proyecto.TablaDiametros(1, 1), 100);
  EXPECT_EQ(Leer(dir / "DCOMERCM.DAT").size(), 150u);
}

TEST(TablaRelaciones, SelectorYFallosFatales) {
  std::string tabla100 = Leer(kDatos + "REL_HDCS.DAT");
  std::string tabla199 = Leer(kDatos + "REL_HDC2.DAT");
  std::string mensaje;
  struct {
    std::optional<std::string> selector;
    int modo;
  } casos[] = {{std::nullopt, 0}, {"0\r\n", 0}, {"2\r\n", 0}, {"", 0}, {"1\r\n", 1}, {"1,x", 1}};
  for (const auto& c : casos) {
    auto t = TablaRelacionesDesde(c.selector, c.modo ? tabla199 : tabla100, mensaje);
    ASSERT_TRUE(t) << mensaje;
    EXPECT_EQ(t->Modo, c.modo);
    EXPECT_EQ(t->Filas.size(), c.modo ? 199u : 100u);
  }
  EXPECT_FALSE(TablaRelacionesDesde(std::nullopt, std::nullopt, mensaje));
  EXPECT_EQ(mensaje, "No se ha Encontrado el Archivo REL_HDCS.DAT");
  EXPECT_FALSE(TablaRelacionesDesde(std::string("1"), std::nullopt, mensaje));
  EXPECT_EQ(mensaje, "No se ha Encontrado el Archivo REL_HDC2.DAT");
  EXPECT_FALSE(TablaRelacionesDesde(std::nullopt, tabla100.substr(0, 300), mensaje));
  EXPECT_NE(mensaje.find("incompleto"), std::string::npos);

  CarpetaTemporal vacia;
  InteraccionGuion ui;
  Sesion s(Variante::Pluvial, ui);
  EXPECT_FALSE(IniciarSesion(s, vacia.Ruta(), mensaje));
  EXPECT_EQ(mensaje, "No se ha Encontrado el Archivo REL_HDCS.DAT");
}

TEST(TablaRelaciones, ValoresDeLaSeccionCircular) {
  std::string mensaje;
  auto t = TablaRelacionesDesde(std::nullopt, Leer(kDatos + "REL_HDCS.DAT"), mensaje);
  ASSERT_TRUE(t);
  // Row r is q/Q = r/100: (v/V, d/D).
  EXPECT_NEAR(t->Filas[49][0], 1.000, 0.001);
  EXPECT_NEAR(t->Filas[49][1], 0.500, 0.001);
  EXPECT_NEAR(t->Filas[99][0], 1.140, 0.001);
  EXPECT_NEAR(t->Filas[99][1], 0.820, 0.001);
  for (std::size_t r = 1; r < t->Filas.size(); ++r) EXPECT_GT(t->Filas[r][1], t->Filas[r - 1][1]);
}

TEST(TablasReferencia, LosArchivosInstaladosSeLeen) {
  for (bool mm : {false, true}) {
    auto tablas = TablasReferenciaPluvial(mm);
    auto sanitarias = TablasReferenciaSanitario(mm);
    tablas.insert(tablas.end(), sanitarias.begin(), sanitarias.end());
    for (const TablaReferencia& t : tablas) {
      std::string bytes = Leer(kDatos + t.Archivo);
      ASSERT_FALSE(bytes.empty()) << t.Archivo;
      EXPECT_EQ(bytes.size() % t.LongitudRegistro, 0u) << t.Archivo;
      auto filas = LeerTablaReferencia(bytes, t);
      ASSERT_FALSE(filas.empty()) << t.Archivo;
      for (const auto& f : filas) {
        ASSERT_EQ(f.size(), t.Campos.size());
        if (t.Archivo != "FTE.DAT") {
          EXPECT_GT(std::atof(f[0].c_str()), 0) << t.Archivo << ": " << f[0];
        }
        EXPECT_FALSE(f.back().empty()) << t.Archivo;
      }
    }
  }
}

TEST(DatosDelPrograma, ExportacionYDirecciones) {
  CarpetaTemporal dir;
  Carpetas c = CarpetasDelPrograma(dir.Ruta());
  EXPECT_EQ(LeerExportacionDirecta(c), -1);
  EXPECT_TRUE(LeerDatosPrograma(c).Web.empty());
  std::string error;
  ASSERT_TRUE(GrabarExportacionDirecta(c, 0, error));
  EXPECT_EQ(Leer(dir / "EXPORDDE.DAT"), "0\r\n");
  EXPECT_EQ(LeerExportacionDirecta(c), 0);
  Escribir(dir / "PROGRAMA.DAT", "www.ejemplo.test\r\nayuda@ejemplo.test\r\n");
  EXPECT_EQ(LeerDatosPrograma(c).Correo, "ayuda@ejemplo.test");
}

}  // namespace
}  // namespace cauzal
