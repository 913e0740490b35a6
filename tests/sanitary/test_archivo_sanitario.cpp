// The sanitary project: a new project, its ".ALS" file in the current layout, the newer
// older layout that is converted, and what the shared open and save commands do with it.
#include <gtest/gtest.h>

#include <fstream>

#include "comun/interaccion_guion.h"
#include "sanitary/archivo_sanitario.h"
#include "model/archivos.h"
#include "model/comandos_archivo.h"
#include "model/referencias.h"
#include "sanitary/programas.h"

namespace cauzal {
namespace {

using prueba::Escribir;
using prueba::Leer;

using prueba::CarpetaTemporal;
using prueba::InteraccionGuion;
namespace ts = tramo_sanitario;

const std::string kFixture = std::string(CAUZAL_FUENTES) + "/tests/datos/red_35c.ALS";

struct Entorno {
  InteraccionGuion ui;
  Sesion s{Variante::Sanitario, ui};
  bool configurada = (ConfigurarPrograma(s), true);
  explicit Entorno(bool milimetros = false) {
    s.DiametrosEnMilimetros = milimetros;
    s.DiametrosComerciales = DiametrosIncorporados(milimetros);
    NuevoProyecto(s);
  }
};

TEST(ArchivoSanitario, ProyectoNuevoGrabadoAlMomento) {
  for (bool milimetros : {false, true}) {
    CarpetaTemporal dir;
    Entorno e(milimetros);
    e.ui.archivos = {dir / "vacio.ALS"};
    ASSERT_EQ(GrabarProyecto(e.s, false), Resultado::Completado);
    std::string esperado =
        "Deruz Ivozoz 35c\r\nNuevo Proyecto\r\nAlcantarillado Sanitario\r\n0,0,0,0,0,0,0,0\r\n"
        "#FALSE#\r\n#FALSE#\r\n#FALSE#\r\n#FALSE#\r\n#FALSE#\r\n"
        "0,0,1.2,.12,.45,.85,1.2,.05,.013\r\n0,800,0,600,#FALSE#,#FALSE#\r\n#FALSE#\r\n\r\n"
        "0,0,0,0\r\n25\r\n";
    for (float d : DiametrosIncorporados(milimetros)) {
      std::string t = std::to_string(static_cast<int>(d));
      esperado += t + "\r\n" + t + "\r\n";
    }
    esperado += milimetros ? "0\r\n200\r\n8\r\n-1\r\n" : "0\r\n8\r\n8\r\n-1\r\n";
    EXPECT_EQ(Leer(dir / "vacio.ALS"), esperado) << (milimetros ? "mm" : "pulg");
    EXPECT_EQ(e.ui.pedidos.at(0).filtro, "Alcantarillado Sanitario (*.ALS)|*.ALS");
    EXPECT_EQ(e.s.proyecto.TablaTramos.Columnas(), 58);
  }
}

TEST(ArchivoSanitario, AbrirYGrabarDevuelveLosMismosBytes) {
  CarpetaTemporal dir;
  std::string original = Leer(kFixture);
  Escribir(dir / "red.ALS", original);
  Entorno e;
  ASSERT_EQ(AbrirProyecto(e.s, dir / "red"), Resultado::Completado);
  const Proyecto& p = e.s.proyecto;
  const DatosGenerales& g = p.Generales;
  EXPECT_EQ(g.Titulo, "Colector Sur — Población Ñuñoa");
  EXPECT_EQ(p.NumTramos(), 2);
  EXPECT_EQ(p.NumCamaras(), 3);
  // Every field in its place: each holds a different value in the file.
  EXPECT_FLOAT_EQ(g.ConsumoPorHabitante, 180.5f);
  EXPECT_FLOAT_EQ(g.DensidadPoblacion, 210);
  EXPECT_FLOAT_EQ(g.CoeficienteRetorno, 0.85f);
  EXPECT_FLOAT_EQ(g.ContribucionIndustrial, 0.8f);
  EXPECT_FLOAT_EQ(g.ContribucionComercial, 0.45f);
  EXPECT_FLOAT_EQ(g.ContribucionInstitucional, 0.35f);
  EXPECT_EQ(g.FormulasMayoracion, (std::array<bool, 5>{true, false, true, false, true}));
  EXPECT_FLOAT_EQ(g.AporteConexionesErradas, 0.2f);
  EXPECT_FLOAT_EQ(g.AporteInfiltracion, 0.125f);
  EXPECT_FLOAT_EQ(g.ProfundidadMinima, 1.3f);
  EXPECT_FLOAT_EQ(g.FuerzaArrastreMinima, 0.15f);
  EXPECT_FLOAT_EQ(g.VelocidadMinima, 0.6f);
  EXPECT_FLOAT_EQ(g.ProfundidadHidraulicaMaxima, 0.8f);
  EXPECT_FLOAT_EQ(g.AnchoCamara, 1.5f);
  EXPECT_FLOAT_EQ(g.CaidaBatea, 0.03f);
  EXPECT_FLOAT_EQ(g.NManning, 0.014f);
  EXPECT_EQ(p.PlanoXmax, 950);
  EXPECT_TRUE(p.IgnorarRestricciones);
  EXPECT_TRUE(p.DiametrosMinimos);
  EXPECT_EQ(g.FondoXf, 2);  // line 14 holds Xi, Xf, Yi, Yf
  EXPECT_EQ(g.FondoYi, 3);
  EXPECT_EQ(p.TablaTramos(1, ts::k05Densidad), 200);
  EXPECT_EQ(p.TablaTramos(1, ts::k47dD), 147);
  EXPECT_EQ(p.TablaTramos(2, ts::k48Tirante), 248);  // the last saved column
  EXPECT_EQ(p.TablaTramos(2, ts::k49QSinMinimo), 0);  // the first one not saved
  EXPECT_EQ(p.Nombre(2), "Cámara 2");
  EXPECT_EQ(p.TablaCamaras(2, camara::k07QAdicional), 5);
  EXPECT_EQ(p.TablaDiametros(3, diametro::k02Interno), 10);
  EXPECT_EQ(g.AcumularCaudales, 1);
  EXPECT_EQ(g.DiametroMinimo, 10);
  EXPECT_FLOAT_EQ(p.RadioCamaras, 9.5f);
  EXPECT_EQ(p.VerFondo, 0);
  EXPECT_EQ(p.MaxNumeroCamara, 10);
  EXPECT_FALSE(p.ProyectoModificado);
  ASSERT_EQ(e.ui.mostrados.size(), 1u);
  EXPECT_EQ(e.ui.mostrados[0].texto,
            "Título:  Colector Sur — Población Ñuñoa\nSubtítulo:  Alcantarillado Sanitario, "
            "etapa 2\nCámaras:  3\nTramos: 2\nConsumo Medio por Habitante:    180.5 "
            "[L/hab.día]\nDensidad de Población:  210 [hab/Ha]\n\nRevisión: Deruz Ivozoz 35c\n");

  ASSERT_EQ(GrabarProyecto(e.s, false), Resultado::Completado);
  EXPECT_EQ(Leer(dir / "red.ALS"), original);
  EXPECT_EQ(e.ui.mostrados.size(), 1u);  // the current version is saved without a question
}

TEST(ArchivoSanitario, Version35bSeConvierteYOfreceGrabar) {
  CarpetaTemporal dir;
  std::string v35b = Leer(kFixture);
  v35b.replace(0, std::string(kVersionSanitario).size(), "Deruz Ivozoz 35b");
  Escribir(dir / "viejo.ALS", v35b);
  Entorno e;
  e.ui.respuestas = {Respuesta::No};  // do not save the conversion yet
  ASSERT_EQ(AbrirProyecto(e.s, dir / "viejo"), Resultado::Completado);
  EXPECT_EQ(Leer(dir / "viejo.ALS"), v35b);
  const Proyecto& p = e.s.proyecto;
  EXPECT_EQ(p.VersionArchivo, "Deruz Ivozoz 35b");
  // Trench widths from the nominal diameters, 8 and 10 in; the storm column 13 is a cover
  // level here and stays.
  EXPECT_FLOAT_EQ(p.TablaTramos(1, ts::k16AnchoExcavacion), 0.21f);
  EXPECT_FLOAT_EQ(p.TablaTramos(2, ts::k16AnchoExcavacion), 0.26f);
  EXPECT_FLOAT_EQ(p.TablaTramos(1, ts::k13CotaTapaFinal), 100.5f);
  ASSERT_GE(e.ui.mostrados.size(), 2u);
  EXPECT_EQ(e.ui.mostrados[0].titulo, "Grabar Proyecto");
  EXPECT_NE(e.ui.mostrados[1].texto.find("Revisión: Deruz Ivozoz 35b\n"), std::string::npos);

  e.ui.respuestas = {Respuesta::Si};
  ASSERT_EQ(GrabarProyecto(e.s, false), Resultado::Completado);
  std::string grabado = Leer(dir / "viejo.ALS");
  EXPECT_EQ(grabado.substr(0, 18), "Deruz Ivozoz 35c\r\n");
  EXPECT_NE(grabado.find("\r\n.21\r\n"), std::string::npos);
}

TEST(ArchivoSanitario, ArchivosQueNoSeAbrenDejanElProyectoIntacto) {
  CarpetaTemporal dir;
  std::string original = Leer(kFixture);
  const std::string datos = std::string(CAUZAL_FUENTES) + "/tests/datos/";
  Escribir(dir / "v3.ALS", Leer(datos + "red_3.ALS"));  // no sanitary version was ever "3"
  Escribir(dir / "v1_cortado.ALS", Leer(datos + "red_1_cortado.ALS"));
  Escribir(dir / "pluvial.ALS", Leer(std::string(CAUZAL_FUENTES) + "/tests/datos/red_35b.ALP"));
  Escribir(dir / "cortado.ALS", original.substr(0, original.find("C-3")));
  struct {
    std::string ruta, fragmento;
  } casos[] = {
      {dir / "v3", "no contiene datos de Cauzal"},
      {dir / "v1_cortado", "Fin de archivo inesperado"},
      {dir / "pluvial", "no contiene datos de Cauzal"},
      {dir / "cortado", "Fin de archivo inesperado"},
  };
  for (const auto& c : casos) {
    Entorno e;
    AgregarCamara(e.s.proyecto, PropuestaCamara(e.s.proyecto, 1, 2));
    e.s.proyecto.ArchivoProyecto = "/previo/proyecto";
    e.s.proyecto.ProyectoModificado = false;
    EXPECT_EQ(AbrirProyecto(e.s, c.ruta), Resultado::Error) << c.ruta;
    EXPECT_EQ(e.s.proyecto.ArchivoProyecto, "/previo/proyecto");
    EXPECT_EQ(e.s.proyecto.NumCamaras(), 1);
    ASSERT_FALSE(e.ui.mostrados.empty());
    EXPECT_NE(e.ui.mostrados.back().texto.find(c.fragmento), std::string::npos)
        << e.ui.mostrados.back().texto;
  }
}

TEST(ArchivoSanitario, ColaDeArchivoOpcional) {
  // A file that ends with the diameter table keeps the defaults of the four trailing values,
  // and the chamber radius then comes from the plan width.
  CarpetaTemporal dir;
  std::string original = Leer(kFixture);
  std::string corto = original.substr(0, original.rfind("1\r\n10\r\n9.5\r\n0\r\n"));
  Escribir(dir / "corto.ALS", corto);
  Entorno e;
  ASSERT_EQ(AbrirProyecto(e.s, dir / "corto"), Resultado::Completado);
  const Proyecto& p = e.s.proyecto;
  EXPECT_EQ(p.Generales.AcumularCaudales, 0);
  EXPECT_EQ(p.Generales.DiametroMinimo, 8);
  EXPECT_FLOAT_EQ(p.RadioCamaras, 9.605f);  // (950 - (-10.5)) / 100
  EXPECT_EQ(p.VerFondo, -1);

  // A minimum diameter of 0 becomes the sanitary default.
  std::string cero = corto + "0\r\n0\r\n";
  Escribir(dir / "cero.ALS", cero);
  ASSERT_EQ(AbrirProyecto(e.s, dir / "cero"), Resultado::Completado);
  EXPECT_EQ(e.s.proyecto.Generales.DiametroMinimo, 8);
}

TEST(ArchivoSanitario, TramoNuevoConLosValoresGenerales) {
  Entorno e;
  Proyecto& p = e.s.proyecto;
  p.Generales.DensidadPoblacion = 180;
  p.Generales.NManning = 0.014f;
  AgregarCamara(p, PropuestaCamara(p, 0, 0));
  AgregarCamara(p, PropuestaCamara(p, 50, 0));
  NuevoTramo t = PropuestaTramo(p, 1, 2);
  t.Valores[ts::k16AnchoExcavacion - 1] = 0.6f;  // the last input column
  t.Valores[ts::k17AreaDomAcumulada - 1] = 99;   // a calculated one is not copied
  int k = AgregarTramo(p, t);
  EXPECT_EQ(p.TablaTramos(k, ts::k05Densidad), 180);
  EXPECT_FLOAT_EQ(p.TablaTramos(k, ts::k11Manning), 0.014f);
  EXPECT_FLOAT_EQ(p.TablaTramos(k, ts::k16AnchoExcavacion), 0.6f);
  EXPECT_EQ(p.TablaTramos(k, ts::k17AreaDomAcumulada), 0);
  EXPECT_EQ(p.TablaTramos(k, ts::k08AreaInstitucional), 0);  // not the storm n column
}

}  // namespace
}  // namespace cauzal
