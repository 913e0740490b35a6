#include <gtest/gtest.h>

#include <filesystem>

#include "comun/interaccion_guion.h"
#include "model/carpetas.h"
#include "model/configuracion.h"
#include "model/texto.h"

namespace cauzal {
namespace {

TEST(Configuracion, EscribirYLeerDevuelveLoMismo) {
  Configuracion c;
  c.NombreFuenteTablas = "DejaVu Sans";
  c.MargenIzquierda = 1.25f;
  c.MetodoCalculo = 1;
  c.ModoCalculo = 2;
  c.AjusteX = 0.5f;
  c.VerCamaras = 0;
  c.NumeroDecimales = 4;
  c.UsarDecimalesPersonalizados = -1;
  c.DiametrosEnMm = -1;
  c.DirectorioSkin = "SKIN02";
  c.ArchivosRecientes = {"/p/uno", "/p/dos, con coma"};
  std::string bytes = EscribirConfiguracion(c, Variante::Pluvial);
  EXPECT_EQ(bytes.substr(0, 47), "TORMEN 35\r\nNombre Fuente Tablas = DejaVu Sans\r\n");
  EXPECT_NE(bytes.find("Margen Izquierda = 1.25\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("Margen Derecha = 0.5\r\n"), std::string::npos);
  EXPECT_NE(bytes.find(Utf8ACp1252("Diámetros en mm = -1\r\nUso posterior 5 = 0\r\n")),
            std::string::npos);
  EXPECT_NE(bytes.find("Uso posterior 0 = 0\r\nArchivos Recientes\r\n/p/uno\r\n/p/dos, con coma\r\n"),
            std::string::npos);

  Configuracion leida;
  LeerConfiguracion(bytes, Variante::Pluvial, leida);
  EXPECT_EQ(EscribirConfiguracion(leida, Variante::Pluvial), bytes);
  EXPECT_EQ(leida.ArchivosRecientes.size(), 2u);
  EXPECT_EQ(EscribirConfiguracion(c, Variante::Sanitario).substr(0, 12), "CLOACAL 35\r\n");
}

TEST(Configuracion, LecturaPorPosicionYFormatosAnteriores) {
  auto archivo = [](const std::string& formato, const std::vector<std::string>& valores) {
    std::string s = formato + "\r\n";
    for (const auto& v : valores) s += "Clave = " + v + "\r\n";
    return s;
  };
  std::vector<std::string> base(19, "0");
  base[0] = "Courier";
  base[1] = "11.6";
  base[8] = "1";
  std::vector<std::string> viejo = base;
  for (const char* v : {"0", "SKIN03", "-1", "-1"}) viejo.push_back(v);  // keys 22-25
  viejo.push_back("0");                                                // "Ver Cámaras"
  std::string recientes = "Archivos Recientes\r\n/a\r\n/b\r\n";

  Configuracion c33;
  c33.NumeroDecimales = 7;  // the reader starts from 3
  LeerConfiguracion(archivo("TORMEN 33", viejo) + recientes, Variante::Pluvial, c33);
  EXPECT_EQ(c33.NombreFuenteTablas, "Courier");
  EXPECT_EQ(c33.TamanoFuenteTablas, 12);
  EXPECT_EQ(c33.MetodoCalculo, 1);
  EXPECT_EQ(c33.DirectorioSkin, "SKIN03");
  EXPECT_EQ(c33.CalcularLongitudes, -1);
  EXPECT_EQ(c33.VerCamaras, 0);
  EXPECT_EQ(c33.VerPanelHorizontal, -1);  // not in this layout: keeps its value
  EXPECT_EQ(c33.NumeroDecimales, 3);
  EXPECT_EQ(c33.ArchivosRecientes, (std::vector<std::string>{"/a", "/b"}));

  viejo.pop_back();
  Configuracion c32;
  c32.VerCamaras = 0;
  LeerConfiguracion(archivo("TORMEN 32", viejo) + recientes, Variante::Pluvial, c32);
  EXPECT_EQ(c32.VerCamaras, -1);
  EXPECT_EQ(c32.ArchivosRecientes, (std::vector<std::string>{"/a", "/b"}));

  // Current layout: decimals 0 become 1; a file cut short keeps what it does not reach.
  std::vector<std::string> actual(29, "0");
  actual[0] = "Arial";
  Configuracion c35;
  LeerConfiguracion(archivo("TORMEN 35", actual), Variante::Pluvial, c35);
  EXPECT_EQ(c35.NumeroDecimales, 1);
  Configuracion corto;
  LeerConfiguracion("TORMEN 35\r\nNombre Fuente Tablas = Times\r\nTama\xF1o = x\r\n",
                    Variante::Pluvial, corto);
  EXPECT_EQ(corto.NombreFuenteTablas, "Times");
  EXPECT_EQ(corto.TamanoFuenteTablas, 0);  // not a number
  EXPECT_EQ(corto.TamanoFuentePlano, 8);
  EXPECT_TRUE(corto.ArchivosRecientes.empty());
}

TEST(Configuracion, ElEsquemaEsUnaCarpetaDelPrograma) {
  // The palette's pictures are read from program folder + setting: the setting is a name.
  struct {
    const char* nombre;
    bool valido;
  } casos[] = {{"SKIN01", true},     {"Skin02", true},        {"skin_azul-2", true},
               {"SKIN", true},       {"", false},             {"SKIN01/..", false},
               {"../../etc", false}, {"/etc", false},         {"SKIN01/../../x", false},
               {"SKIN..", false},    {"SKIN 01", false},      {"SKIN01\\..", false},
               {"ESQUEMA", false},   {"SKIN\xC1", false}};
  for (const auto& c : casos) {
    EXPECT_EQ(EsNombreEsquema(c.nombre), c.valido) << c.nombre;
    Configuracion escrita, leida;
    escrita.DirectorioSkin = c.nombre;
    leida.DirectorioSkin = "SKIN03";
    LeerConfiguracion(EscribirConfiguracion(escrita, Variante::Pluvial), Variante::Pluvial, leida);
    EXPECT_EQ(leida.DirectorioSkin, c.valido ? c.nombre : "SKIN01") << c.nombre;
  }

  // On disk, in any letter case; the default set for anything else.
  prueba::CarpetaTemporal dir;
  Carpetas carpetas = CarpetasDelPrograma(dir.Ruta());
  EXPECT_EQ(CarpetaEsquema(carpetas, "SKIN02"), "");  // no set at all
  for (const char* n : {"SKIN01", "SKIN02", "otra"}) std::filesystem::create_directory(dir / n);
  prueba::Escribir(dir / "SKIN03", "un archivo");
  struct {
    const char* nombre;
    std::string carpeta;
  } rutas[] = {{"Skin02", dir / "SKIN02/"}, {"SKIN01", dir / "SKIN01/"},
               {"SKIN03", dir / "SKIN01/"}, {"SKIN09", dir / "SKIN01/"},
               {"../otra", dir / "SKIN01/"}, {"otra", dir / "SKIN01/"}};
  for (const auto& r : rutas) EXPECT_EQ(CarpetaEsquema(carpetas, r.nombre), r.carpeta) << r.nombre;
}

TEST(Configuracion, ArchivosRecientes) {
  Configuracion c;
  for (const char* r : {"A", "B", "C", "A"}) ActualizarRecientes(c, r);
  EXPECT_EQ(c.ArchivosRecientes, (std::vector<std::string>{"A", "C", "B"}));
  for (const char* r : {"D", "E"}) ActualizarRecientes(c, r);
  EXPECT_EQ(c.ArchivosRecientes, (std::vector<std::string>{"E", "D", "A", "C"}));
  ActualizarRecientes(c, "a");
  EXPECT_EQ(c.ArchivosRecientes, (std::vector<std::string>{"a", "E", "D", "A"}));
  ActualizarRecientes(c, "D");
  EXPECT_EQ(c.ArchivosRecientes, (std::vector<std::string>{"D", "a", "E", "A"}));
  // An entry whose file is gone is taken out; the others keep their order.
  EXPECT_TRUE(QuitarReciente(c, "E"));
  EXPECT_FALSE(QuitarReciente(c, "E"));
  EXPECT_EQ(c.ArchivosRecientes, (std::vector<std::string>{"D", "a", "A"}));
}

}  // namespace
}  // namespace cauzal
