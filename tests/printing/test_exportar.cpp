#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

#include <filesystem>
#include <fstream>

#include <zlib.h>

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
      "\"'=> 1\"\t12,5\t\"N\"\t\r\n"
      "2\t-3\t\"dice sí\"\t\r\n");
  EXPECT_EQ(s, esperado);
}

TEST(TextoExportacion, SoloElRango) {
  std::string s = TextoExportacion(Pequena(), {2, 3, 1, 1}, "x", false, true, ',');
  EXPECT_NE(s.find("2\t\r\n"), std::string::npos);   // two rows
  EXPECT_NE(s.find("12,5\t\r\n-3\t\r\n"), std::string::npos);
  EXPECT_EQ(s.find("Longitud"), std::string::npos);
}

// A text a spreadsheet would evaluate (first "=", "+", "-" or "@") gets a quote before it,
// in the cells and in the title lines; numbers, negative ones too, stay numbers.
TEST(TextoExportacion, TextosComoFormulaVanConComilla) {
  TablaTexto t;
  t.filasFijas = 0;
  t.celdas = {{"=SUMA(A1:A9)", "+x", "-x", "@x", "-3", "+5", " =x", "a=b", "x\ty"}};
  t.lineasTitulo = {"=HIPERVINCULO(\"http://x\")", "-3"};
  std::string s = TextoExportacion(t, {0, 0, 0, 8}, "x", false, false, '.');
  EXPECT_NE(s.find("'=HIPERVINCULO(http://x)\t0\t"), std::string::npos) << s;
  EXPECT_NE(s.find("'-3\t0\t"), std::string::npos) << s;  // a title is text, whatever it shows
  EXPECT_NE(s.find("\"'=SUMA(A1:A9)\"\t\"'+x\"\t\"'-x\"\t\"'@x\"\t-3\t5\t\" =x\"\t\"a=b\"\t\"x y\"\t\r\n"),
            std::string::npos)
      << s;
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
  EXPECT_TRUE(ui.escritos.empty());  // a file not written is not announced

  fs::path bueno = dir / "TABLA.xlsx";
  std::ofstream(bueno) << "anterior";
  ui.respuestas = {Respuesta::Si};
  ASSERT_TRUE(ExportarTabla(ui, Pequena(), {0, 3, 0, 2}, bueno.string(), FormaExportacion::Excel,
                            true, true, ','));
  EXPECT_EQ(Leer(bueno).substr(0, 2), "PK");  // a zip container: the workbook
  EXPECT_EQ(ui.escritos, std::vector<std::string>{bueno.string()});
  for (const auto& e : fs::directory_iterator(dir))  // no temporary file left behind
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

// The bytes of `nombre` in the zip container `zip` (stored or deflated), or "" when absent.
std::string EntradaZip(const std::string& zip, const std::string& nombre) {
  auto u16 = [&](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>(zip[i]) |
                                                                  static_cast<unsigned char>(zip[i + 1]) << 8); };
  auto u32 = [&](std::size_t i) { return u16(i) | u16(i + 2) << 16; };
  std::size_t fin = zip.rfind(std::string("PK\x05\x06", 4));
  if (fin == std::string::npos) return {};
  std::size_t p = u32(fin + 16);
  for (std::size_t k = 0, n = u16(fin + 10); k < n; ++k) {
    const std::size_t metodo = u16(p + 10), comprimido = u32(p + 20), largo = u32(p + 24);
    const std::size_t largoNombre = u16(p + 28), local = u32(p + 42);
    const std::string esta = zip.substr(p + 46, largoNombre);
    p += 46 + largoNombre + u16(p + 30) + u16(p + 32);
    if (esta != nombre) continue;
    const std::size_t datos = local + 30 + u16(local + 26) + u16(local + 28);
    if (metodo == 0) return zip.substr(datos, largo);
    std::string r(largo, '\0');
    z_stream z{};
    inflateInit2(&z, -MAX_WBITS);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.data() + datos));
    z.avail_in = static_cast<uInt>(comprimido);
    z.next_out = reinterpret_cast<Bytef*>(r.data());
    z.avail_out = static_cast<uInt>(largo);
    const int e = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    return e == Z_STREAM_END ? r : std::string();
  }
  return {};
}

// A title longer than a cell holds is cut to 32,767 characters (never within one), not left
// out; the rows after it are where they were.
TEST_F(ExportarArchivo, TituloLargoCortadoAlLimiteDeLaCelda) {
  TablaTexto t = Pequena();
  std::string largo;
  for (int i = 0; i < 40000; ++i) largo += "ñ";
  t.lineasTitulo = {largo, "Sub"};
  fs::path ruta = dir / "TABLA.xlsx";
  std::string error;
  ASSERT_TRUE(EscribirLibroExcel(ruta.string(), t, {0, 3, 0, 2}, false, false, ',', error)) << error;
  const std::string hoja = EntradaZip(Leer(ruta), "xl/worksheets/sheet1.xml");
  ASSERT_FALSE(hoja.empty());
  std::string cortado;
  for (int i = 0; i < 32767; ++i) cortado += "ñ";
  EXPECT_NE(hoja.find("<t>" + cortado + "</t>"), std::string::npos);
  EXPECT_EQ(hoja.find(cortado + "ñ"), std::string::npos);
  EXPECT_NE(hoja.find("<c r=\"A2\" t=\"inlineStr\"><is><t>Sub</t>"), std::string::npos)
      << hoja.substr(0, 300);
}

// Numbers stay numbers in the workbook whatever the process's locale: the windows set the
// user's (a decimal comma), and the writer formats through the C library.
TEST_F(ExportarArchivo, NumerosDelLibroConPuntoEnCualquierLocale) {
  const std::string antes = std::setlocale(LC_NUMERIC, nullptr);
  if (!std::setlocale(LC_NUMERIC, "es_ES.UTF-8") && !std::setlocale(LC_NUMERIC, "es_CL.UTF-8"))
    GTEST_SKIP() << "no comma-decimal locale installed";
  char coma[8];
  std::snprintf(coma, sizeof coma, "%.1f", 1.5);
  ASSERT_STREQ(coma, "1,5");  // the fault's condition holds
  fs::path ruta = dir / "TABLA.xlsx";
  std::string error;
  const bool escrito = EscribirLibroExcel(ruta.string(), Pequena(), {0, 3, 0, 2}, false, false, ',', error);
  std::snprintf(coma, sizeof coma, "%.1f", 1.5);
  const std::string despues = coma;
  std::setlocale(LC_NUMERIC, antes.c_str());
  ASSERT_TRUE(escrito) << error;
  EXPECT_EQ(despues, "1,5");  // the program's locale is left as it was
  const std::string hoja = EntradaZip(Leer(ruta), "xl/worksheets/sheet1.xml");
  EXPECT_NE(hoja.find("<v>12.5</v>"), std::string::npos) << hoja.substr(0, 600);
  EXPECT_NE(hoja.find("<v>-3</v>"), std::string::npos);
  EXPECT_EQ(hoja.find("<v>12,5</v>"), std::string::npos);
  // The column widths are numbers written by the same printf.
  const std::size_t columnas = hoja.find("<cols>"), finColumnas = hoja.find("</cols>");
  ASSERT_NE(columnas, std::string::npos);
  EXPECT_EQ(hoja.substr(columnas, finColumnas - columnas).find(','), std::string::npos);
}

}  // namespace
}  // namespace cauzal
