// --exportar: the tables of a run written as text, workbook and PDF from the command line.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sys/wait.h>

#include "comun/interaccion_guion.h"

namespace cauzal {
namespace {

using prueba::CarpetaTemporal;
using prueba::Leer;

// Runs a program inside `carpeta` in `locale`; the exit code and everything it wrote.
std::pair<int, std::string> EjecutarEn(const std::string& carpeta, const std::string& programa,
                                       const std::string& argumentos,
                                       const std::string& locale = "C.UTF-8") {
  std::string orden = "cd '" + carpeta + "' && LC_ALL=" + locale + " " + std::string(CAUZAL_BIN) +
                      "/" + programa + " " + argumentos + " 2>&1";
  std::string texto;
  FILE* f = popen(orden.c_str(), "r");
  if (!f) return {-1, ""};
  std::array<char, 4096> buf;
  std::size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), f)) > 0) texto.append(buf.data(), n);
  int estado = pclose(f);
  return {WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, texto};
}

const std::string kEjemplo = std::string(CAUZAL_FUENTES) + "/examples/red_pluvial.ALP";

TEST(ExportarTablas, TextoDelEjemploIgualAlArchivoDeReferencia) {
  CarpetaTemporal dir;
  auto [codigo, salida] =
      EjecutarEn(dir.Ruta(), "tormen", "--calcular " + kEjemplo + " --exportar resultados RESULTAD.TXT");
  ASSERT_EQ(codigo, 0) << salida;
  EXPECT_EQ(salida, "");
  EXPECT_EQ(Leer(dir / "RESULTAD.TXT"),
            Leer(std::string(CAUZAL_FUENTES) + "/tests/printing/datos/RESULTAD.TXT"));
}

TEST(ExportarTablas, FormasPorLaExtension) {
  CarpetaTemporal dir;
  auto [codigo, salida] = EjecutarEn(
      dir.Ruta(), "tormen",
      "--calcular " + kEjemplo +
          " --exportar cantidades q.xlsx --exportar calculo c.PDF --exportar calculo c.txt");
  ASSERT_EQ(codigo, 0) << salida;
  EXPECT_EQ(Leer(dir / "q.xlsx").substr(0, 2), "PK");
  EXPECT_EQ(Leer(dir / "c.PDF").substr(0, 5), "%PDF-");
  EXPECT_NE(Leer(dir / "c.txt").find("Tabla de C\xE1lculo [Pluvial]\t"), std::string::npos);

  // An existing file is replaced; another extension is refused before anything runs.
  std::tie(codigo, salida) =
      EjecutarEn(dir.Ruta(), "tormen", "--calcular " + kEjemplo + " --exportar cantidades q.xlsx");
  EXPECT_EQ(codigo, 0) << salida;
  std::tie(codigo, salida) =
      EjecutarEn(dir.Ruta(), "tormen", "--calcular " + kEjemplo + " --exportar cantidades q.ods");
  EXPECT_EQ(codigo, 2);
  EXPECT_NE(salida.find("debe ser .pdf, .xlsx o .txt"), std::string::npos) << salida;
  std::tie(codigo, salida) =
      EjecutarEn(dir.Ruta(), "tormen", "--calcular " + kEjemplo + " --exportar planilla q.pdf");
  EXPECT_EQ(codigo, 2);
}

TEST(ExportarTablas, Cloacal) {
  CarpetaTemporal dir;
  const std::string ejemplo = std::string(CAUZAL_FUENTES) + "/examples/red_sanitaria.ALS";
  auto [codigo, salida] = EjecutarEn(
      dir.Ruta(), "cloacal",
      "--calcular " + ejemplo + " --modo 2 --exportar resultados r.pdf --exportar resultados r.txt");
  ASSERT_EQ(codigo, 0) << salida;
  EXPECT_EQ(Leer(dir / "r.pdf").substr(0, 5), "%PDF-");
  EXPECT_NE(Leer(dir / "r.txt").find("Tabla de C\xE1lculo [Sanitario]\t"), std::string::npos);
}

}  // namespace
}  // namespace cauzal
