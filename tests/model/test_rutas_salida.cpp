// The file a dialog proposes for what is written from a project: named after the project and
// the document, in the project's folder or the one last used for that kind of file.
#include <gtest/gtest.h>

#include "comun/interaccion_guion.h"
#include "model/sesion.h"

namespace cauzal {
namespace {

using prueba::InteraccionGuion;

TEST(NombreDeDocumento, SinCalificativoNiCaracteresProhibidos) {
  const std::pair<const char*, const char*> casos[] = {
      {"Tabla de Resultados [Batea]", "Tabla de Resultados"},
      {"Tabla de Cálculo [Energía]", "Tabla de Cálculo"},
      {"Perfil Longitudinal: 1-2-3", "Perfil Longitudinal 1-2-3"},
      {"Esquema de Cámara C/12 \"norte\"", "Esquema de Cámara C12 norte"},
      {"a * b ? c", "a b c"},
      {"[solo calificativo]", ""},
  };
  for (const auto& [titulo, esperado] : casos) EXPECT_EQ(NombreDeDocumento(titulo), esperado) << titulo;
}

TEST(RutaDeSalida, CarpetaDelProyectoLuegoLaUltimaUsada) {
  InteraccionGuion ui;
  Sesion s(Variante::Pluvial, ui);
  s.proyecto.ArchivoProyecto = "/obras/norte/red_pluvial";
  EXPECT_EQ(RutaDeSalida(s, "Tabla de Resultados [Batea]", "xlsx"),
            "/obras/norte/red_pluvial - Tabla de Resultados.xlsx");

  // A folder chosen for workbooks of this project is kept for them, not for other kinds.
  RecordarSalida(s, "/entregas/tabla.xlsx");
  EXPECT_EQ(RutaDeSalida(s, "Cantidades de Obra", "XLSX"),
            "/entregas/red_pluvial - Cantidades de Obra.XLSX");
  EXPECT_EQ(RutaDeSalida(s, "Plano", "pdf"), "/obras/norte/red_pluvial - Plano.pdf");

  // Another project starts again in its own folder.
  s.proyecto.ArchivoProyecto = "/obras/sur/red";
  EXPECT_EQ(RutaDeSalida(s, "Cantidades de Obra", "xlsx"), "/obras/sur/red - Cantidades de Obra.xlsx");

  // A project never saved: the folder last used for the kind, and no project in the name.
  s.proyecto.ArchivoProyecto.clear();
  EXPECT_EQ(RutaDeSalida(s, "Plano", "xlsx"), "/entregas/Plano.xlsx");
}

TEST(RutaDeSalida, DialogoDeExportacionLaProponeYRecuerdaLaCarpeta) {
  InteraccionGuion ui;
  Sesion s(Variante::Pluvial, ui);
  s.proyecto.ArchivoProyecto = "/obras/red";
  s.ArchivoExportacion = "/opt/cauzal/RESULTAD.TXT";  // a path of another document
  ui.archivos = {std::string("/entregas/resultados.xlsx")};
  ASSERT_TRUE(DialogoArchivo(s, ModoDialogo::ExportarArchivo, "XLSX", "Tabla de Resultados [Batea]"));
  ASSERT_EQ(ui.pedidos.size(), 1u);
  EXPECT_EQ(ui.pedidos[0].rutaInicial, "/obras/red - Tabla de Resultados.xlsx");
  EXPECT_EQ(s.ArchivoExportacion, "/entregas/resultados.xlsx");
  EXPECT_EQ(RutaDeSalida(s, "Cantidades de Obra", "xlsx"), "/entregas/red - Cantidades de Obra.xlsx");

  ui.archivos = {std::string("/planos/red.dxf")};
  ASSERT_TRUE(DialogoArchivo(s, ModoDialogo::ExportarDxf, "DXF", "Perfil Longitudinal: 1-2"));
  EXPECT_EQ(ui.pedidos[1].rutaInicial, "/obras/red - Perfil Longitudinal 1-2");
}

}  // namespace
}  // namespace cauzal
