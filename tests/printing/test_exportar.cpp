#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <clocale>
#include <cstdio>

#include <filesystem>
#include <fstream>

#include <zlib.h>

#include "comun/interaccion_guion.h"
#include "model/texto.h"
#include "printing/exportar.h"
#include "printing/libro_xlsx.h"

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
      {"+1,5", ',', true, 1.5},   {"-,5", ',', true, -0.5}, {"1,5e3", ',', true, 1500},
      {"1e999", '.', false, 0},   {"+", '.', false, 0},     {"1,", ',', true, 1},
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
// user's (a decimal comma).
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

// Cell text as XML: the markup characters escaped, control characters left out (tab and
// line feed are text), bytes that are not UTF-8 replaced, and the cut in UTF-16 units never
// splitting a character or an escape.
TEST(AnexarTextoXml, EscapaLimpiaYCorta) {
  struct {
    std::string texto;
    std::size_t unidades;
    std::string xml;
  } casos[] = {
      {"a<b & c>d \"q\" 'x'", 100, "a&lt;b &amp; c&gt;d \"q\" 'x'"},
      {"a\x01" "b\rc\x7F\x1F", 100, "abc"},
      {"a\tb\nc", 100, "a\tb\nc"},
      {"x\xC2\x85y", 100, "xy"},                                  // U+0085, a C1 control
      {"Ca\xED" "da", 100, "Ca\xEF\xBF\xBD" "da"},                  // Latin-1 byte
      {"\xC0\xAF|\xED\xA0\x80|\xC3", 100,                      // overlong, surrogate, cut short
       "\xEF\xBF\xBD\xEF\xBF\xBD|\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD|\xEF\xBF\xBD"},
      {"\xEF\xBF\xBEz", 100, "z"},                                // U+FFFE, not an XML character
      {"ab\xF0\x9D\x84\x9E", 3, "ab"},                            // U+1D11E counts two
      {"ab\xF0\x9D\x84\x9E", 4, "ab\xF0\x9D\x84\x9E"},
      {"&&&", 2, "&amp;&amp;"},
      {"\xC3\xB1\xC3\xB1\xC3\xB1", 2, "\xC3\xB1\xC3\xB1"},
  };
  for (const auto& c : casos) {
    std::string xml = "<t>";
    AnexarTextoXml(xml, c.texto, c.unidades);
    EXPECT_EQ(xml, "<t>" + c.xml) << c.texto;
  }
}

// The k-th (from 0) element `etiqueta` inside the first `lista` element of `xml`, whole.
std::string Elemento(const std::string& xml, const std::string& lista, const std::string& etiqueta,
                     int k) {
  std::size_t p = xml.find("<" + lista);
  const std::size_t fin = xml.find("</" + lista + ">", p);
  for (int i = 0; p != std::string::npos && i <= k; ++i) {
    p = xml.find("<" + etiqueta, p + 1);
    // "<xf" is not "<xfs", "<border>" not "<borders".
    while (p != std::string::npos && std::isalpha(static_cast<unsigned char>(xml[p + 1 + etiqueta.size()])))
      p = xml.find("<" + etiqueta, p + 1);
  }
  if (p == std::string::npos || p > fin) return {};
  const std::size_t corta = xml.find("/>", p), larga = xml.find("</" + etiqueta + ">", p);
  const std::size_t cierre = xml.find('>', p);
  if (cierre == corta + 1) return xml.substr(p, corta + 2 - p);
  return xml.substr(p, larga + etiqueta.size() + 3 - p);
}

std::string Atributo(const std::string& elemento, const std::string& nombre) {
  const std::size_t p = elemento.find(" " + nombre + "=\"");
  if (p == std::string::npos) return {};
  const std::size_t a = p + nombre.size() + 3;
  return elemento.substr(a, elemento.find('"', a) - a);
}

// Each cell's style index leads to the look it should have: fill, frame lines, alignment
// and the number format of the decimals its text showed.
TEST_F(ExportarArchivo, EstiloDeCadaCelda) {
  fs::path ruta = dir / "TABLA.xlsx";
  std::string error;
  ASSERT_TRUE(EscribirLibroExcel(ruta.string(), Pequena(), {0, 3, 0, 2}, true, true, ',', error)) << error;
  const std::string zip = Leer(ruta);
  const std::string hoja = EntradaZip(zip, "xl/worksheets/sheet1.xml");
  const std::string estilos = EntradaZip(zip, "xl/styles.xml");
  ASSERT_FALSE(estilos.empty());
  struct {
    const char* celda;  // two title rows, then the table
    const char* alineacion;
    bool gris, arriba, abajo;
    const char* formato;  // "" general
  } casos[] = {
      {"A3", "center", true, true, false, ""},     // header, fixed column
      {"B3", "center", true, true, false, ""},     // header rows are grey in every column
      {"C4", "center", true, false, true, ""},     // header block's last row
      {"A5", "right", true, true, false, ""},      // "=> 1": text, in the fixed column
      {"B5", "right", false, true, false, "0.00"}, // "12,50"
      {"C5", "center", false, true, false, ""},
      {"A6", "right", true, false, true, "0"},     // "2"
      {"B6", "right", false, false, true, "0"},    // "-3"
  };
  for (const auto& c : casos) {
    const std::size_t p = hoja.find(std::string("<c r=\"") + c.celda + "\"");
    ASSERT_NE(p, std::string::npos) << c.celda;
    const std::string xf = Elemento(estilos, "cellXfs", "xf", std::stoi(Atributo(hoja.substr(p, 40), "s")));
    EXPECT_NE(xf.find(std::string("horizontal=\"") + c.alineacion + "\""), std::string::npos) << c.celda << xf;
    const std::string relleno = Elemento(estilos, "fills", "fill", std::stoi(Atributo(xf, "fillId")));
    EXPECT_EQ(relleno.find("patternType=\"solid\"><fgColor rgb=\"FFC0C0C0\"") != std::string::npos, c.gris)
        << c.celda << relleno;
    const std::string borde = Elemento(estilos, "borders", "border", std::stoi(Atributo(xf, "borderId")));
    EXPECT_NE(borde.find("<left style=\"thin\">"), std::string::npos) << c.celda << borde;
    EXPECT_NE(borde.find("<right style=\"thin\">"), std::string::npos) << c.celda << borde;
    EXPECT_EQ(borde.find("<top style=\"thin\">") != std::string::npos, c.arriba) << c.celda << borde;
    EXPECT_EQ(borde.find("<bottom style=\"thin\">") != std::string::npos, c.abajo) << c.celda << borde;
    const std::string id = Atributo(xf, "numFmtId");
    const std::size_t f = estilos.find("<numFmt numFmtId=\"" + id + "\"");
    EXPECT_EQ(f == std::string::npos ? "" : Atributo(estilos.substr(f, 60), "formatCode"), c.formato)
        << c.celda << " " << id;
  }
  // Widths from the longest trimmed text plus two, with the cell's padding: "Longitud" is 8.
  EXPECT_NE(hoja.find("<col min=\"2\" max=\"2\" width=\"10.7109375\" customWidth=\"1\"/>"),
            std::string::npos)
      << hoja.substr(0, 800);
}

// A table large enough to go through deflate in many pieces: every entry's local header
// agrees with the central directory, its data inflates to the size and CRC-32 recorded, and
// every number reads back as the double its text gave (the shortest form that does).
TEST_F(ExportarArchivo, ContenedorYNumerosDeUnaTablaGrande) {
  TablaTexto t;
  t.filasFijas = 1;
  t.celdas.push_back({"Valor", "Nombre"});
  std::vector<std::string> numeros = {"0.1", "3.141592653589793", "1E-05", "-2.5e300",
                                      "123456789.123456789", "4.9e-324", "0.30000000000000004"};
  for (int f = 0; f < 6000; ++f) {
    char b[40];
    const double v = (f - 3000) / 7.0;
    numeros.push_back(std::string(b, std::to_chars(b, b + sizeof b, v).ptr));
  }
  for (std::size_t k = 0; k < numeros.size(); ++k)
    t.celdas.push_back({numeros[k], "nombre " + std::to_string(k)});
  t.lineasTitulo = {"  Con blancos"};
  fs::path ruta = dir / "GRANDE.xlsx";
  std::string error;
  ASSERT_TRUE(EscribirLibroExcel(ruta.string(), t, TodaLaTabla(t), true, true, '.', error)) << error;
  const std::string zip = Leer(ruta);

  auto u16 = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(zip[i]) |
                                                                    static_cast<unsigned char>(zip[i + 1]) << 8); };
  auto u32 = [&](std::size_t i) { return u16(i) | u16(i + 2) << 16; };
  const std::size_t fin = zip.size() - 22;
  ASSERT_EQ(u32(fin), 0x06054b50u);
  ASSERT_EQ(u32(fin + 12) + u32(fin + 16), fin);  // the directory ends where the end record starts
  std::size_t p = u32(fin + 16);
  std::vector<std::string> nombres;
  for (std::uint32_t k = 0; k < u16(fin + 10); ++k) {
    ASSERT_EQ(u32(p), 0x02014b50u);
    const std::string nombre = zip.substr(p + 46, u16(p + 28));
    const std::size_t local = u32(p + 42);
    ASSERT_EQ(u32(local), 0x04034b50u) << nombre;
    EXPECT_EQ(zip.substr(local + 30, u16(local + 26)), nombre);
    for (std::size_t campo : {14, 18, 22})  // CRC-32, compressed and uncompressed sizes
      EXPECT_EQ(u32(local + campo), u32(p + campo + 2)) << nombre << " " << campo;
    const std::string datos = EntradaZip(zip, nombre);
    EXPECT_EQ(datos.size(), u32(p + 24)) << nombre;
    EXPECT_EQ(crc32(0, reinterpret_cast<const Bytef*>(datos.data()), static_cast<uInt>(datos.size())),
              u32(p + 16))
        << nombre;
    nombres.push_back(nombre);
    p += 46 + nombre.size() + u16(p + 30) + u16(p + 32);
  }
  for (const char* parte : {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml",
                            "xl/_rels/workbook.xml.rels", "xl/styles.xml", "xl/worksheets/sheet1.xml"})
    EXPECT_NE(std::find(nombres.begin(), nombres.end(), parte), nombres.end()) << parte;

  const std::string hoja = EntradaZip(zip, "xl/worksheets/sheet1.xml");
  ASSERT_GT(hoja.size(), 200000u);
  EXPECT_LT(hoja.find("<dimension ref=\"A1:B6009\"/>"), hoja.find("<cols>"));
  EXPECT_LT(hoja.find("<cols>"), hoja.find("<sheetData>"));
  EXPECT_EQ(hoja.substr(hoja.size() - 12), "</worksheet>");
  EXPECT_NE(hoja.find("<t xml:space=\"preserve\">  Con blancos</t>"), std::string::npos);
  std::size_t c = 0;
  for (std::size_t k = 0; k < numeros.size(); ++k) {
    const std::string celda = "<c r=\"A" + std::to_string(k + 3) + "\"";
    c = hoja.find(celda, c);
    ASSERT_NE(c, std::string::npos) << celda;
    const std::size_t v = hoja.find("<v>", c) + 3;
    ASSERT_LT(v, hoja.find("</c>", c)) << numeros[k];
    double escrito = 0, esperado = 0;
    const std::string& texto = numeros[k];
    std::from_chars(texto.data(), texto.data() + texto.size(), esperado);
    const auto r = std::from_chars(hoja.data() + v, hoja.data() + hoja.size(), escrito);
    EXPECT_EQ(std::string_view(r.ptr, 4), "</v>") << numeros[k];
    EXPECT_EQ(escrito, esperado) << numeros[k];
  }
}

}  // namespace
}  // namespace cauzal
