#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "comun/interaccion_guion.h"
#include "model/texto.h"
#include "printing/exportar.h"

namespace cauzal {
namespace {

namespace fs = std::filesystem;
using prueba::InteraccionGuion;

TablaTexto Pequena() {
  TablaTexto t;
  t.filasFijas = 2;
  t.columnasFijas = 1;
  t.celdas = {{" De", " Longitud ", " Cámara "},
              {"", " (m) ", " Caída "},
              {"=> 1", "12,50", "N"},
              {"2", "-3", "dice \"sí\""}};
  t.alineaciones = {Alineacion::Derecha, Alineacion::Derecha, Alineacion::Centro};
  t.lineasTitulo = {"Tabla de Resultados [Pluvial]", "", "Sub"};
  return t;
}

TEST(TextoExportacion, BloquesDelArchivo) {
  std::string s = TextoExportacion(Pequena(), {0, 3, 0, 2}, "/tmp/r\"es.xlsx", true, false, ',');
  const std::string esperado = Utf8ACp1252(
      "\"/tmp/res.xlsx\"\t0\t0\t\r\n"
      "4\t0\t0\t\r\n"
      "2\t0\t0\t\r\n"
      "3\t0\t0\t\r\n"
      "-1\t0\t0\t\r\n"
      "0\t0\t0\t\r\n"
      "2\t2\t2\t\r\n"
      "1\t1\t2\t\r\n"
      "False\t0\t0\t\r\n"
      "2\t0\t0\t\r\n"
      "Tabla de Resultados [Pluvial]\t0\t0\t\r\n"
      "Sub\t0\t0\t\r\n"
      "\" De\"\t\" Longitud \"\t\" Cámara \"\t\r\n"
      "\"\"\t\" (m) \"\t\" Caída \"\t\r\n"
      "\"=> 1\"\t12,5\t\"N\"\t\r\n"
      "2\t-3\t\"dice sí\"\t\r\n");
  EXPECT_EQ(s, esperado);
}

TEST(TextoExportacion, SoloElRango) {
  std::string s = TextoExportacion(Pequena(), {2, 3, 1, 1}, "x", false, true, ',');
  EXPECT_NE(s.find("2\t\r\n"), std::string::npos);   // two rows
  EXPECT_NE(s.find("12,5\t\r\n-3\t\r\n"), std::string::npos);
  EXPECT_EQ(s.find("Longitud"), std::string::npos);
}

TEST(EsNumero, FormasAceptadas) {
  struct {
    const char* texto;
    char sep;
    bool numero;
    double valor;
  } casos[] = {
      {"12.50", '.', true, 12.5}, {" -3 ", '.', true, -3},  {"1E-05", '.', true, 1e-5},
      {"12,5", ',', true, 12.5},  {"12.5", ',', false, 0},  {"=> 12", '.', false, 0},
      {"S", '.', false, 0},       {"", '.', false, 0},      {".", '.', false, 0},
      {"+5", '.', true, 5},       {"1.2.3", '.', false, 0}, {"2E", '.', false, 0},
  };
  for (const auto& c : casos) {
    double v = 0;
    EXPECT_EQ(EsNumero(c.texto, c.sep, &v), c.numero) << c.texto;
    if (c.numero) {
      EXPECT_DOUBLE_EQ(v, c.valor) << c.texto;
    }
  }
}

TEST(RangoDeExportacion, SeleccionDesdeLaPrimeraFilaDeDatosLlevaLasCabeceras) {
  TablaTexto t = Pequena();
  EXPECT_EQ(RangoDeExportacion(t, {2, 3, 0, 2}).fila1, 0);
  EXPECT_EQ(RangoDeExportacion(t, {3, 3, 0, 2}).fila1, 3);
}

struct ExportarArchivo : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("cauzal_exportar_" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  static std::string Leer(const fs::path& p) { return prueba::Leer(p.string()); }
};

TEST_F(ExportarArchivo, ReemplazoRechazadoDejaElArchivo) {
  fs::path ruta = dir / "TABLA.TXT";
  std::ofstream(ruta) << "anterior";
  InteraccionGuion ui;
  ui.respuestas = {Respuesta::No};
  EXPECT_FALSE(ExportarTabla(ui, Pequena(), {0, 3, 0, 2}, ruta.string(), FormaExportacion::Texto,
                             true, true, ','));
  ASSERT_EQ(ui.mostrados.size(), 1u);
  EXPECT_EQ(ui.mostrados[0].texto, "El archivo " + ruta.string() + " ya existe; desea Reemplazarlo?");
  EXPECT_EQ(Leer(ruta), "anterior");
}

TEST_F(ExportarArchivo, ExcelQueNoSePuedeEscribirConservaElAnterior) {
  // The folder of the destination cannot hold the temporary file: nothing is replaced.
  fs::path ruta = dir / "no_existe" / "TABLA.xlsx";
  InteraccionGuion ui;
  EXPECT_FALSE(ExportarTabla(ui, Pequena(), {0, 3, 0, 2}, ruta.string(), FormaExportacion::Excel,
                             true, true, ','));
  ASSERT_EQ(ui.mostrados.size(), 1u);
  EXPECT_NE(ui.mostrados[0].texto.find("No se pudo grabar el archivo"), std::string::npos);

  fs::path bueno = dir / "TABLA.xlsx";
  std::ofstream(bueno) << "anterior";
  ui.respuestas = {Respuesta::Si};
  ASSERT_TRUE(ExportarTabla(ui, Pequena(), {0, 3, 0, 2}, bueno.string(), FormaExportacion::Excel,
                            true, true, ','));
  EXPECT_EQ(Leer(bueno).substr(0, 2), "PK");  // a zip container: the workbook
  for (const auto& e : fs::directory_iterator(dir))  // no temporary file left behind
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

}  // namespace
}  // namespace cauzal
