// Rain curve files and the editor's row operations: what a file keeps, what a reader takes,
// the backup, and the moves of insert, delete, fill and paste at the ends of the curve.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "comun/interaccion_guion.h"
#include "model/curva_lluvia.h"

namespace cauzal {
namespace {

using prueba::CarpetaTemporal;
using prueba::Escribir;
using prueba::Leer;

// Value j = 10 * j: every value distinct, so a shift by one shows.
Curva Rampa() {
  Curva c{};
  for (int j = 1; j <= kValoresCurva; ++j) c[static_cast<std::size_t>(j - 1)] = 10.0f * static_cast<float>(j);
  return c;
}
float V(const Curva& c, int j) { return c[static_cast<std::size_t>(j - 1)]; }

TEST(CurvaLluvia, UnCeroEnElValor40DejaUnArchivoDe39LineasQueSeLeeConCerosDesdeEl40) {
  Curva c = Rampa();
  c[39] = 0;
  c[99] = 0.5f;  // and a value after the gap, which the file cannot keep
  const std::string bytes = EscribirCurvaLlv(c);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 39);
  EXPECT_EQ(bytes.substr(0, 10), "10\r\n20\r\n30");
  EXPECT_EQ(PrimerValorPerdido(c), 41);
  std::string error;
  auto leida = LeerCurvaLlv(bytes, error);
  ASSERT_TRUE(leida) << error;
  for (int j = 1; j <= 39; ++j) EXPECT_EQ(V(*leida, j), 10.0f * static_cast<float>(j));
  for (int j = 40; j <= kValoresCurva; ++j) EXPECT_EQ(V(*leida, j), 0) << j;
}

TEST(CurvaLluvia, ArchivosQueSeLeen) {
  struct Caso {
    const char* nombre;
    std::string bytes;
    std::vector<float> primeros;  // the values read; the rest must be 0
  };
  std::string ciento25;
  for (int i = 1; i <= 125; ++i) ciento25 += std::to_string(i) + "\r\n";
  const std::vector<Caso> casos = {
      {"CR LF", "180.5\r\n170\r\n.5\r\n", {180.5f, 170, 0.5f}},
      {"LF", "180.5\n170\n", {180.5f, 170}},
      {"comas y blancos", " 180 , 170,160\r\n150", {180, 170, 160, 150}},
      {"líneas vacías al final y marca de fin", "180\r\n170\r\n\r\n \r\n\x1a", {180, 170}},
      {"vacío", "", {}},
      {"una línea vacía en medio es un cero", "180\r\n\r\n170\r\n", {180, 0, 170}},
  };
  for (const Caso& k : casos) {
    std::string error;
    auto c = LeerCurvaLlv(k.bytes, error);
    ASSERT_TRUE(c) << k.nombre << ": " << error;
    for (int j = 1; j <= kValoresCurva; ++j) {
      float esperado = j <= static_cast<int>(k.primeros.size()) ? k.primeros[static_cast<std::size_t>(j - 1)] : 0.0f;
      EXPECT_EQ(V(*c, j), esperado) << k.nombre << " valor " << j;
    }
  }
  // More than 120 values: the first 120.
  std::string error;
  auto c = LeerCurvaLlv(ciento25, error);
  ASSERT_TRUE(c);
  EXPECT_EQ(V(*c, 120), 120);
  // A field that is not a number is refused with its line.
  EXPECT_FALSE(LeerCurvaLlv("180\r\n17O\r\n", error));
  EXPECT_NE(error.find("línea 2"), std::string::npos) << error;
}

TEST(CurvaLluvia, UnArchivoDe10LineasDejaEnCeroDel11Al120) {
  std::string bytes;
  for (int j = 1; j <= 10; ++j) bytes += std::to_string(300 - j) + "\r\n";
  std::string error;
  auto c = LeerCurvaLlv(bytes, error);
  ASSERT_TRUE(c);
  EXPECT_EQ(V(*c, 10), 290);
  EXPECT_EQ(ValoresGrabables(*c), 10);
  for (int j = 11; j <= kValoresCurva; ++j) EXPECT_EQ(V(*c, j), 0);
}

TEST(CurvaLluvia, GrabarSobreUnaCurvaDejaLaAnteriorEnElBak) {
  CarpetaTemporal dir;
  const std::string ruta = dir / "zona.norte" + "/";  // a folder with a dot in its name
  std::filesystem::create_directory(ruta);
  const std::string archivo = ruta + "curva.llv";
  Curva a{}, b{};
  a.fill(200);
  b.fill(150);
  std::string error;
  ASSERT_TRUE(GrabarCurvaLlv(archivo, a, error)) << error;
  EXPECT_FALSE(std::filesystem::exists(ruta + "curva.BAK"));
  ASSERT_TRUE(GrabarCurvaLlv(archivo, b, error)) << error;
  EXPECT_EQ(Leer(ruta + "curva.BAK"), EscribirCurvaLlv(a));
  EXPECT_EQ(Leer(archivo), EscribirCurvaLlv(b));
  // A third save replaces the older backup.
  ASSERT_TRUE(GrabarCurvaLlv(archivo, a, error));
  EXPECT_EQ(Leer(ruta + "curva.BAK"), EscribirCurvaLlv(b));
  auto leida = AbrirCurvaLlv(archivo, error);
  ASSERT_TRUE(leida);
  EXPECT_EQ(*leida, a);
  // No temporaries left beside them.
  int archivos = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(ruta)) ++archivos;
  EXPECT_EQ(archivos, 2);
  // A folder that cannot be written: an error, and the curve file as it was.
  EXPECT_FALSE(GrabarCurvaLlv(dir / "no/existe/curva.LLV", a, error));
  EXPECT_FALSE(error.empty());
}

TEST(CurvaLluvia, OperacionesDeFilas) {
  {
    // Inserting at the last row sets value 120 to 0 and keeps the rest.
    Curva c = Rampa();
    InsertarValor(c, 120);
    EXPECT_EQ(V(c, 120), 0);
    EXPECT_EQ(V(c, 119), 1190);
  }
  {
    Curva c = Rampa();
    InsertarValor(c, 5);
    EXPECT_EQ(V(c, 4), 40);
    EXPECT_EQ(V(c, 5), 0);
    EXPECT_EQ(V(c, 6), 50);
    EXPECT_EQ(V(c, 120), 1190);  // the old value 120 is dropped
  }
  {
    // Deleting moves the later values up and leaves 0 at the end, not a copy of value 120.
    Curva c = Rampa();
    EliminarValor(c, 5);
    EXPECT_EQ(V(c, 5), 60);
    EXPECT_EQ(V(c, 119), 1200);
    EXPECT_EQ(V(c, 120), 0);
    EliminarValor(c, 120);
    EXPECT_EQ(V(c, 120), 0);
    EXPECT_EQ(V(c, 119), 1200);
  }
  {
    Curva c = Rampa();
    LlenarDesde(c, 118, 7.5f);
    EXPECT_EQ(V(c, 117), 1170);
    EXPECT_EQ(V(c, 118), 7.5f);
    EXPECT_EQ(V(c, 120), 7.5f);
  }
}

TEST(CurvaLluvia, PegarUnaColumna) {
  Curva c{};
  // Spreadsheet lines with CR LF, a text that is no number, decimals kept to one; the piece
  // after the last line feed is not a value.
  EXPECT_EQ(PegarValores(c, 2, "120,26\r\nx\r\n1.234,5\r\n99", ',', '.'), 3);
  EXPECT_EQ(V(c, 1), 0);
  EXPECT_FLOAT_EQ(V(c, 2), 120.3f);
  EXPECT_EQ(V(c, 3), 0);
  EXPECT_FLOAT_EQ(V(c, 4), 1234.5f);
  EXPECT_EQ(V(c, 5), 0);
  // Past value 120 the rest is dropped.
  EXPECT_EQ(PegarValores(c, 119, "1\n2\n3\n", '.', ','), 2);
  EXPECT_EQ(V(c, 120), 2);
}

TEST(CurvaLluvia, CurvaDeUnaFormula) {
  std::string error;
  // I = 2000 / (t + 10)^0.8 L/s/ha.
  auto c = CurvaDeFormula({2000, 10, 0.8, 1}, error);
  ASSERT_TRUE(c) << error;
  EXPECT_FLOAT_EQ(V(*c, 1), UnDecimal(static_cast<float>(2000 / std::pow(10.5, 0.8))));
  EXPECT_FLOAT_EQ(V(*c, 120), UnDecimal(static_cast<float>(2000 / std::pow(70.0, 0.8))));
  for (int j = 2; j <= kValoresCurva; ++j) EXPECT_LE(V(*c, j), V(*c, j - 1));
  // The same formula in mm/h gives 10000/3600 times as much.
  auto mm = CurvaDeFormula({720, 10, 0.8, kLitrosPorMilimetroHora}, error);
  ASSERT_TRUE(mm);
  EXPECT_NEAR(V(*mm, 1), 720 * kLitrosPorMilimetroHora / std::pow(10.5, 0.8), 0.05);

  struct Malo {
    FormulaIntensidad f;
    const char* palabra;
  };
  for (const Malo& m : {Malo{{0, 10, 0.8, 1}, "a"}, Malo{{2000, -0.5, 0.8, 1}, "b"},
                        Malo{{2000, 10, -1, 1}, "c"}, Malo{{1e38, 0, 0, 10}, "rango"},
                        Malo{{0.01, 10, 2, 1}, "nula"}}) {
    error.clear();
    EXPECT_FALSE(CurvaDeFormula(m.f, error)) << m.palabra;
    EXPECT_NE(error.find(m.palabra), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace cauzal
