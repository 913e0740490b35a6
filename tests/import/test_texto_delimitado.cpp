// The reading of delimited text: columns, quotes, encodings (UTF-16 by its mark), line ends,
// widths and numbers, as a table of file contents and what each field of the record must hold.
#include <gtest/gtest.h>

#include <cmath>

#include "import/definicion.h"
#include "import/texto_delimitado.h"

namespace cauzal {
namespace {

std::vector<RegistroImportado> Leer(const std::string& bytes, OpcionesTexto o,
                                    TablaImportada t = TablaImportada::Camaras) {
  DefinicionImportacion d = Definicion(t, Variante::Pluvial);
  d.opciones = o;
  ArchivoTexto a = LeerArchivoTexto(bytes, o);
  return LeerRegistros(d, a, ProponerColumnas(d, a));
}

// The text in UTF-16 with its byte-order mark, little or big end first.
std::string Utf16(std::u16string_view t, bool grandePrimero) {
  std::string r = grandePrimero ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t u : t) {
    char alto = static_cast<char>(u >> 8), bajo = static_cast<char>(u & 0xFF);
    r += grandePrimero ? alto : bajo;
    r += grandePrimero ? bajo : alto;
  }
  return r;
}

TEST(TextoDelimitado, SepararCamposYQuitarComillas) {
  using V = std::vector<std::string>;
  EXPECT_EQ(SepararCampos("a,b,,c", ','), (V{"a", "b", "", "c"}));
  EXPECT_EQ(SepararCampos("", ','), (V{""}));
  EXPECT_EQ(SepararCampos("a b", '\t'), (V{"a b"}));
  EXPECT_EQ(SepararCampos("\"a,b\",c", ','), (V{"\"a", "b\"", "c"}));  // quotes do not group
  EXPECT_EQ(SepararCamposConComillas("\"a;b\";c;\"x \"\"y\"\"\"", ';'), (V{"\"a;b\"", "c", "\"x \"y\"\""}));
  EXPECT_EQ(SepararCamposConComillas("10\";2", ';'), (V{"10\"", "2"}));  // a quote inside is text
  EXPECT_EQ(QuitarComillas(" \"12.5\" "), "12.5");
  EXPECT_EQ(QuitarComillas("\"\"x\"\""), "x");
  EXPECT_EQ(QuitarComillas("\""), "");
  EXPECT_EQ(QuitarComillas("a\"b"), "a\"b");
  EXPECT_EQ(QuitarComillas(" \" \"\tx \" \" "), "x");
  EXPECT_EQ(QuitarComillas(std::string(100001, '"')), "");  // odd: a lone quote in the middle
  EXPECT_EQ(QuitarComillas(std::string(100000, '"') + "a" + std::string(100000, '"')), "a");
  EXPECT_EQ(SepararCamposConComillas(" \"a\"\"b\" ;\t\"c", ';'), (V{"\"a\"b\"", "\t\"c"}));
  EXPECT_EQ(CortarCaracteres("Cámara-0001X", 10), "Cámara-000");
  EXPECT_EQ(CortarCaracteres("ññ", 1), "ñ");
}

// The value of a field, and whether its text shows just that value (else the import tells).
TEST(TextoDelimitado, NumerosDeCampo) {
  const double inf = HUGE_VAL;
  struct Caso { const char* texto; bool coma; double valor; bool completa; };
  const Caso casos[] = {
      {"12.5", false, 12.5, true},     {"12,5", false, 12, false},     {"S", false, 0, false},
      {"  -3.5e2x", false, -350, false}, {"", false, 0, true},          {"12,5", true, 12.5, true},
      {"1.234,5", true, 1234.5, true}, {"1.234.567,25", true, 1234567.25, true},
      {"12.5", true, 12, false},       {"-0,013", true, -0.013, true}, {"1.23", true, 1, false},
      {"nan", false, 0, false},        {"12abc", false, 12, false},    {"12E", false, 12, false},
      {"+5", false, 5, true},          {".5", false, 0.5, true},       {"-", false, 0, false},
      // With the decimal comma a period groups thousands, read even where the grouping is
      // not one: the value stands, but the text does not show it.
      {"0.013", true, 13, false},      {"1234.567", true, 1234567, false},
      // Beyond the double range: an infinity (refused as out of range), never a silent 0.
      {"1e400", false, inf, true},     {"-1e400", false, -inf, true},  {"1e-400", false, 0, true},
      {"0.000000000e999", false, 0, true},
  };
  for (const Caso& c : casos) {
    LecturaNumero l = LeerNumeroDeCampo(c.texto, c.coma);
    EXPECT_EQ(l.valor, c.valor) << c.texto << " coma " << c.coma;
    EXPECT_EQ(l.completa, c.completa) << c.texto << " coma " << c.coma;
    EXPECT_EQ(NumeroDeCampo(c.texto, c.coma), l.valor) << c.texto;
  }
}

// Each file gives the records listed: line number and the label and cover fields.
TEST(TextoDelimitado, CasosDelLector) {
  struct Esperado { int linea; std::string etiqueta, cota; };
  struct Caso {
    const char* nombre;
    std::string bytes;
    OpcionesTexto o;
    std::vector<Esperado> registros;
  };
  OpcionesTexto tab, coma, pyc;
  coma.separador = Separador::Coma;
  pyc.separador = Separador::PuntoYComa;
  pyc.comillas = true;
  pyc.encabezado = true;
  OpcionesTexto cp1252 = tab, utf8 = tab;
  cp1252.codificacion = Codificacion::Windows1252;
  utf8.codificacion = Codificacion::Utf8;
  const std::vector<Caso> casos = {
      {"coma leída con tabulador: una columna", "1,100\r\n2,101\r\n", tab,
       {{1, "1,100", ""}, {2, "2,101", ""}}},
      {"la misma con coma", "1,100\r\n2,101\r\n", coma, {{1, "1", "100"}, {2, "2", "101"}}},
      {"línea de separadores y línea vacía no cuentan", "1\t5\n\t\t\t\n\n2\t6\n", tab,
       {{1, "1", "5"}, {4, "2", "6"}}},
      {"comillas alrededor de un número", "A\t\"12.5\"\nB\t\"\n", tab,
       {{1, "A", "12.5"}, {2, "B", ""}}},
      {"etiqueta de 12 caracteres cortada a 10", "ABCDEFGHIJKL\t1\n", tab,
       {{1, "ABCDEFGHIJ", "1"}}},
      {"línea corta deja campos vacíos", "A\n", tab, {{1, "A", ""}}},
      {"UTF-8 por su contenido, cortado por caracteres", "Cámara-0001X\t1\n", tab,
       {{1, "Cámara-000", "1"}}},
      {"UTF-8 con marca", "\xEF\xBB\xBF\xC3\x91-1\t2\n", tab, {{1, "Ñ-1", "2"}}},
      {"Windows-1252", "\xD1-1\t2\r\n", tab, {{1, "Ñ-1", "2"}}},
      {"Windows-1252 pedido aunque parezca UTF-8", "\xC3\x91\t2\n", cp1252, {{1, "Ã‘", "2"}}},
      {"encabezado saltado, comillas con el separador y salto de línea",
       "Numeración;Cota Tapa\n\"C;4\";99,2\n\"B\nC\";1\n", pyc,
       {{2, "C;4", "99,2"}, {3, "B C", "1"}}},
      {"una columna de más no se importa", "A\t1\t2\t3\t4\t5\t6\t7\t8\n", tab, {{1, "A", "1"}}},
      // A CR inside a line is a blank, as a project file would keep it; CR CR LF ends a line.
      {"CR dentro de la línea", "A\r\t1\r\r\nB \rC\t\r2\r\n", tab, {{1, "A", "1"}, {2, "B  C", "2"}}},
      {"marca UTF-8 aunque se pida Windows-1252", "\xEF\xBB\xBF\xC3\x91-1\t2\n", cp1252,
       {{1, "Ñ-1", "2"}}},
      {"UTF-16 LE", Utf16(u"Ñ-1\t2\r\nB\t3\r\n", false), tab, {{1, "Ñ-1", "2"}, {2, "B", "3"}}},
      {"UTF-16 BE aunque se pida UTF-8", Utf16(u"Ñ-1\t2\r\nB\t3\r\n", true), utf8,
       {{1, "Ñ-1", "2"}, {2, "B", "3"}}},
      // The project files are Windows-1252: a character beyond it is '?' from the start,
      // a pair of surrogates is one character, a lone one none.
      {"fuera de Windows-1252 en UTF-16", Utf16(u"Ω€\U0001F600\xD800" u"B\t2\n", false), tab,
       {{1, "?€??B", "2"}}},
      {"fuera de Windows-1252 en UTF-8", "Ω-1\t2\n", tab, {{1, "?-1", "2"}}},
  };
  for (const Caso& c : casos) {
    auto r = Leer(c.bytes, c.o);
    ASSERT_EQ(r.size(), c.registros.size()) << c.nombre;
    for (std::size_t i = 0; i < r.size(); ++i) {
      EXPECT_EQ(r[i].linea, c.registros[i].linea) << c.nombre;
      EXPECT_EQ(r[i].campos[0], c.registros[i].etiqueta) << c.nombre;
      EXPECT_EQ(r[i].campos[1], c.registros[i].cota) << c.nombre;
    }
  }
}

TEST(TextoDelimitado, FormularioColumnasYMuestra) {
  DefinicionImportacion d = DefinicionCamaras();
  // A file of 3 lines shows 3 lines; a first line of 9 columns shows 9, the last two "????".
  ArchivoTexto a = LeerArchivoTexto("1\t2\t3\t4\t5\t6\t7\t8\t9\nA\nB\n", d.opciones);
  AsignacionColumnas as = ProponerColumnas(d, a);
  auto t = TablaMuestra(d, a, as);
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[0].size(), 9u);
  EXPECT_EQ(t[0][7], "????");
  EXPECT_EQ(t[1][8], " 9");
  EXPECT_EQ(t[2][1], " ");
  // Two clicks swap the data under the headers; a right click ignores a field column only.
  as.Intercambiar(1, 2);
  EXPECT_EQ(TablaMuestra(d, a, as)[1][0], " 2");
  as.Alternar(3, d.Campos());
  as.Alternar(9, d.Campos());
  EXPECT_FALSE(as.activa[2]);
  EXPECT_FALSE(as.activa[8]);
  auto r = LeerRegistros(d, a, as);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].campos[0], "2");
  EXPECT_EQ(r[0].campos[1], "1");
  EXPECT_EQ(r[0].campos[2], "");  // ignored
  // More than eight lines: eight are shown.
  std::string largo;
  for (int i = 0; i < 20; ++i) largo += std::to_string(i) + "\n";
  ArchivoTexto b = LeerArchivoTexto(largo, d.opciones);
  EXPECT_EQ(TablaMuestra(d, b, ProponerColumnas(d, b)).size(), 9u);
}

TEST(TextoDelimitado, EncabezadoProponeColumnas) {
  DefinicionImportacion d = DefinicionCamaras();
  d.opciones.separador = Separador::PuntoYComa;
  d.opciones.encabezado = true;
  ArchivoTexto a = LeerArchivoTexto("Este;NUMERO;Cota Tapa (m);Observaciones\n1;C-1;100\n", d.opciones);
  AsignacionColumnas as = ProponerColumnas(d, a);
  EXPECT_EQ(as.columna[0], 2);  // Numeración <- NUMERO
  EXPECT_EQ(as.columna[1], 3);  // Cota Tapa <- Cota Tapa (m)
  EXPECT_EQ(as.columna[4], 1);  // Coordenada X <- Este
  EXPECT_TRUE(as.activa[0] && as.activa[1] && as.activa[4]);
  EXPECT_FALSE(as.activa[2]);  // no name for it: shown, ignored
  EXPECT_EQ(as.columna[2], 4);
  // Nothing recognised: the plain order.
  ArchivoTexto b = LeerArchivoTexto("p;q\n1;2\n", d.opciones);
  EXPECT_EQ(ProponerColumnas(d, b).columna[0], 1);
  EXPECT_TRUE(ProponerColumnas(d, b).activa[6]);
}

}  // namespace
}  // namespace cauzal
