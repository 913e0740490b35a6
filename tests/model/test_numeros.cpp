#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/numeros.h"
#include "model/texto.h"

namespace cauzal {
namespace {

struct CasoTexto {
  float valor;
  const char* registro;
  const char* visualizacion;
};

TEST(NumerosArchivo, FormasDeRegistroYVisualizacion) {
  const CasoTexto casos[] = {
      {0.0f, "0", " 0 "},
      {-0.0f, "0", " 0 "},
      {0.45f, ".45", " .45 "},
      {-0.5f, "-.5", "-.5 "},
      {800.0f, "800", " 800 "},
      {-3.0f, "-3", "-3 "},
      {12.5f, "12.5", " 12.5 "},
      {0.013f, ".013", " .013 "},
      {1.2f, "1.2", " 1.2 "},
      {0.1f, ".1", " .1 "},
      {1e-5f, "1E-05", " 1E-05 "},
      {1.5e-5f, "1.5E-05", " 1.5E-05 "},
      {0.0001f, ".0001", " .0001 "},
      {1234567.0f, "1234567", " 1234567 "},
      {12345678.0f, "1.234568E+07", " 1.234568E+07 "},
      {1e7f, "1E+07", " 1E+07 "},
      {123.4567891f, "123.4568", " 123.4568 "},
      {2147.483f, "2147.483", " 2147.483 "},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(TextoRegistro(c.valor), c.registro) << c.valor;
    EXPECT_EQ(TextoVisualizacion(c.valor), c.visualizacion) << c.valor;
    std::string anexado = "10\r\n";  // the DXF writer appends after a group code
    AnexarTextoRegistro(anexado, c.valor);
    EXPECT_EQ(anexado, std::string("10\r\n") + c.registro) << c.valor;
  }
  EXPECT_EQ(TextoRegistro(-2.5e-300, Precision::Doble), "-2.5E-300");
  EXPECT_EQ(TextoRegistro(123456789012345.6, Precision::Doble), "123456789012346");
  EXPECT_EQ(TextoRegistro(std::nan(""), Precision::Doble), "NaN");
  EXPECT_EQ(TextoRegistro(0.1, Precision::Doble), ".1");
  EXPECT_EQ(TextoRegistro(1.0 / 3.0, Precision::Doble), ".333333333333333");
}

TEST(NumerosArchivo, ConversionPlanaYRegional) {
  EXPECT_EQ(TextoPlano(1.2), " 1.2");
  EXPECT_EQ(TextoPlano(0.8), " .8");
  EXPECT_EQ(TextoPlano(-0.5), "-.5");
  EXPECT_EQ(TextoRegional(0.5, ','), "0,5");
  EXPECT_EQ(TextoRegional(-1234.25, ','), "-1234,25");
  EXPECT_EQ(TextoRegional(0.85f, '.'), "0.85");
  EXPECT_EQ(TextoRegional(1e-6, ','), "1E-06");
}

TEST(NumerosArchivo, LecturaDeCampos) {
  struct {
    const char* texto;
    std::optional<double> valor;
  } casos[] = {
      {".45", 0.45},   {"0.45", 0.45},     {"-.5", -0.5},    {"+2", 2.0},
      {"1E-05", 1e-5}, {"1.5e+3", 1500.0}, {"  12 ", 12.0},  {"", 0.0},
      {"#TRUE#", -1},  {"#FALSE#", 0},     {"1,5", std::nullopt}, {"abc", std::nullopt},
      {"--1", std::nullopt}, {"12x", std::nullopt}, {"1D2", 100.0},
  };
  for (const auto& c : casos) EXPECT_EQ(LeerNumeroArchivo(c.texto), c.valor) << c.texto;
}

TEST(NumerosArchivo, IndependientesDelLocaleDelProceso) {
  // Qt sets the C locale from the environment; a comma locale must change nothing.
  const char* previo = std::setlocale(LC_ALL, nullptr);
  std::string guardado = previo ? previo : "C";
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "es_ES.UTF-8")) {
    EXPECT_EQ(TextoRegistro(0.45f), ".45");
    EXPECT_EQ(LeerNumeroArchivo("1.25"), 1.25);
    EXPECT_EQ(FormatoMascara(3.14159, "0.00"), "3.14");
  }
  std::setlocale(LC_ALL, guardado.c_str());
}

TEST(NumerosArchivo, NumeroInicial) {
  EXPECT_EQ(NumeroInicial("10    "), 10);
  EXPECT_EQ(NumeroInicial("  12.5abc"), 12.5);
  EXPECT_EQ(NumeroInicial("C-3"), 0);
  EXPECT_EQ(NumeroInicial("12E"), 12);
  EXPECT_EQ(NumeroInicial("3E2x"), 300);
  EXPECT_EQ(NumeroInicial("-4,5", ','), -4.5);
}

TEST(NumerosMascara, Mascaras) {
  struct {
    double valor;
    const char* mascara;
    const char* esperado;
  } casos[] = {
      {3.14159, "###0.00", "3.14"},   {0.5, "###0.00", "0.50"},     {0.5, "#0", "1"},
      {2.5, "#0", "3"},               {1234.5, "#,##0.00", "1,234.50"},
      {1234567.891, "#,##0.00", "1,234,567.89"},                   {0.123, "#.##", ".12"},
      {12, "0.00", "12.00"},          {7, "000", "007"},            {-2.375, "0.00", "-2.38"},
      {-0.001, "0.00", "0.00"},       {0.0125, "percent", "1.25%"}, {2, "Fixed", "2.00"},
      {1234.5, "Standard", "1,234.50"}, {12.3, "#####0.00", "12.30"}, {0, "#", ""},
      {5, "0.0 m", "5.0 m"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(FormatoMascara(c.valor, c.mascara), c.esperado) << c.valor << " " << c.mascara;
  EXPECT_EQ(FormatoMascara(1234.5, "#,##0.00", ',', '.'), "1.234,50");
  EXPECT_EQ(FormatoMascara(0.5, "Fixed", ','), "0,50");
}

// Masks with fixed decimals against the rounding of the exact decimal expansion, over
// single-precision cells (what tables hold), doubles, halves and near-halves: the quick
// rounding must never part from the exact one.
TEST(NumerosMascara, RedondeoComoLaExpansionExacta) {
  auto referencia = [](double v, int decimales) {
    char buf[512];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed, decimales + 60);
    std::string s(buf, r.ptr);
    const std::size_t punto = s.find('.');
    std::string digitos = s.substr(0, punto) + s.substr(punto + 1, static_cast<std::size_t>(decimales));
    if (s[punto + 1 + static_cast<std::size_t>(decimales)] >= '5') {
      int i = static_cast<int>(digitos.size()) - 1;
      for (; i >= 0 && digitos[static_cast<std::size_t>(i)] == '9'; --i) digitos[static_cast<std::size_t>(i)] = '0';
      if (i < 0) digitos.insert(0, "1");
      else ++digitos[static_cast<std::size_t>(i)];
    }
    std::string entero = digitos.substr(0, digitos.size() - static_cast<std::size_t>(decimales));
    std::string fraccion = digitos.substr(digitos.size() - static_cast<std::size_t>(decimales));
    entero.erase(0, std::min(entero.find_first_not_of('0'), entero.size() - 1));
    const bool signo = v < 0 && digitos.find_first_not_of('0') != std::string::npos;
    return (signo ? "-" : "") + entero + (decimales > 0 ? "." + fraccion : "");
  };
  const struct {
    const char* mascara;
    int decimales;
  } mascaras[] = {{"#0", 0}, {"0.0", 1}, {"###0.00", 2}, {"Fixed", 2}, {"0.000", 3}, {"0.000000", 6}};
  std::mt19937 azar(7);
  std::vector<double> valores = {0, 0.5, 1.5, 2.5, 0.125, 0.375, 2.675, 1.005, 1.115, 999.995, 0.045,
                                 99999999.5, 123456789.125, 1e12 + 0.5, 5e-7, 4.9999995};
  for (int i = 0; i < 20000; ++i) {
    const double magnitud = std::pow(10.0, std::uniform_real_distribution<double>(-5, 9)(azar));
    const double v = std::uniform_real_distribution<double>(-1, 1)(azar) * magnitud;
    valores.push_back(v);
    valores.push_back(static_cast<double>(static_cast<float>(v)));
    // Halves at some place, as double and as the nearest single.
    const int lugar = static_cast<int>(azar() % 7);
    const double mitad = (std::floor(v * std::pow(10.0, lugar)) + 0.5) / std::pow(10.0, lugar);
    valores.push_back(mitad);
    valores.push_back(static_cast<double>(static_cast<float>(mitad)));
  }
  int distintos = 0;
  for (double v : valores)
    for (const auto& m : mascaras) {
      const std::string esperado = referencia(v, m.decimales), dado = FormatoMascara(v, m.mascara);
      if (dado != esperado && ++distintos < 10) ADD_FAILURE() << v << " " << m.mascara << ": " << dado << " en vez de " << esperado;
    }
  EXPECT_EQ(distintos, 0);
}

// Typed numbers under the user's locale, with the separators the C library gives it. A
// thousands separator counts only in groups of three in the integer part; any other use
// makes the text no number (0), so "0.013" is never read as 13 where the period groups
// thousands.
TEST(NumerosUsuario, ValorNumericoSegunLaConfiguracionRegional) {
  struct Caso {
    const char* texto;
    float punto;  // C: decimal '.', thousands ','
    float coma;   // es_CL, es_ES: decimal ',', thousands '.'
  };
  const Caso casos[] = {
      {"0.013", 0.013f, 0},        {"0,013", 0, 0.013f},       {"1.234,5", 0, 1234.5f},
      {"1,234.5", 1234.5f, 0},     {"12,5", 0, 12.5f},         {"12.5", 12.5f, 0},
      {"1.234", 1.234f, 1234},     {"1,234", 1234, 1.234f},    {"-0,5", 0, -0.5f},
      {"+1,5", 0, 1.5f},           {"12.345.678,9", 0, 12345678.9f},
      {"1.23,4", 0, 0},            {"1,5,5", 0, 0},            {" 7 ", 7, 7},
      {"1E-3", 0.001f, 0.001f},    {"1e39", 0, 0},             {"-1e39", 0, 0},
      {"abc", 0, 0},               {"", 0, 0},                 {"#5", 0, 0},
      {"nan", 0, 0},               {"inf", 0, 0},
  };
  int probadas = 0;
  for (const char* nombre : {"C", "es_CL.UTF-8", "es_ES.UTF-8"}) {
    std::locale regional;
    try {
      regional = std::locale(nombre);
    } catch (const std::runtime_error&) {
      continue;  // scripts/install-deps.sh generates them; a machine without them skips
    }
    ++probadas;
    const auto& np = std::use_facet<std::numpunct<char>>(regional);
    const char decimal = np.decimal_point(), miles = np.thousands_sep();
    ASSERT_TRUE(decimal == '.' || decimal == ',') << nombre;
    for (const Caso& c : casos) {
      const float esperado = decimal == '.' ? c.punto : c.coma;
      EXPECT_FLOAT_EQ(ValorNumerico(c.texto, decimal, miles), esperado)
          << nombre << " \"" << c.texto << "\"";
    }
  }
  if (probadas < 3) GTEST_SKIP() << "locales es_CL.UTF-8 / es_ES.UTF-8 not generated here";
  EXPECT_EQ(ValorNumerico("12.5", ',', ' '), 0);  // a period no mark of the locale
}

// Every value gives a text; a value that is not a number never passes for one.
TEST(NumerosUsuario, FormatosTotalesConValoresNoFinitos) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(FormatoMascara(inf, "###0.00"), "Inf");
  EXPECT_EQ(FormatoMascara(-inf, "Fixed"), "-Inf");
  EXPECT_EQ(FormatoMascara(nan, "percent"), "NaN");
  EXPECT_EQ(TextoRegistro(static_cast<float>(inf)), "Inf");
  EXPECT_EQ(TextoRegional(nan, ','), "NaN");
  EXPECT_EQ(TextoPlano(-inf), "-Inf");
  // The largest finite values and long masks still format.
  EXPECT_EQ(FormatoMascara(3.4e38, "#0").size(), 39u);
  EXPECT_EQ(FormatoMascara(1.7e308, "0.00").size(), 312u);
  EXPECT_EQ(FormatoMascara(1.5, "0." + std::string(400, '0')).size(), 402u);
}

TEST(Texto, Cp1252IdaYVuelta) {
  std::string utf8 = "Cámara Ñandú €‰ “x”";
  std::string cp = Utf8ACp1252(utf8);
  EXPECT_EQ(cp, "C\xE1mara \xD1" "and\xFA \x80\x89 \x93x\x94");
  EXPECT_EQ(Cp1252AUtf8(cp), utf8);
  EXPECT_EQ(Utf8ACp1252("中"), "?");
  for (int b = 0; b < 256; ++b) {  // every byte survives a round trip
    std::string s(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ACp1252(Cp1252AUtf8(s)), s) << b;
  }
  EXPECT_EQ(Mayusculas("fondo_ñ.bmp"), "FONDO_Ñ.BMP");
  EXPECT_EQ(ConFinesDeLineaCrLf("a\nb\r\nc"), "a\r\nb\r\nc");
}

}  // namespace
}  // namespace cauzal
