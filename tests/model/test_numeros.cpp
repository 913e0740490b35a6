#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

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
  }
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

TEST(NumerosUsuario, ValorNumerico) {
  EXPECT_FLOAT_EQ(ValorNumerico("12,5", ',', '.'), 12.5f);
  EXPECT_FLOAT_EQ(ValorNumerico("1.234,5", ',', '.'), 1234.5f);
  EXPECT_FLOAT_EQ(ValorNumerico("12.5", '.', ','), 12.5f);
  EXPECT_EQ(ValorNumerico("12.5", ',', ' '), 0);  // a period is no decimal mark here
  EXPECT_EQ(ValorNumerico("abc", '.', ','), 0);
  EXPECT_EQ(ValorNumerico("", '.', ','), 0);
  EXPECT_EQ(ValorNumerico("1e999", '.', ','), 0);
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
