// The curve editor's copy with its own undo list, the project's curve changed through the
// history, "Aplicar Curva de Lluvia" on files that exist, do not, or are not curves, and the
// warning before a save would lose values after a gap.
#include <gtest/gtest.h>

#include <filesystem>

#include "comun/interaccion_guion.h"
#include "edit/curva_editor.h"

namespace cauzal {
namespace {

using prueba::CarpetaTemporal;
using prueba::Escribir;

TEST(EdicionCurva, CadaOperacionEsUnPasoQueSeDeshace) {
  Curva inicial{};
  inicial.fill(100);
  EdicionCurva e(inicial);
  EXPECT_FALSE(e.Cambiada());
  e.PonerValor(3, 55.5f);
  e.Llenar(100, 20);
  e.Eliminar(1);
  EXPECT_TRUE(e.Cambiada());
  EXPECT_EQ(e.Valor(2), 55.5f);
  EXPECT_EQ(e.Valor(120), 0);
  EXPECT_EQ(e.NombreDeshacer(), "Eliminar fila");
  e.Deshacer();
  e.Deshacer();
  EXPECT_EQ(e.Valor(120), 100);
  EXPECT_EQ(e.Valor(3), 55.5f);
  EXPECT_EQ(e.NombreRehacer(), "Llenar la columna");
  e.Rehacer();
  EXPECT_EQ(e.Valor(120), 20);
  // A new step drops what could be redone; a step that changes nothing is none.
  e.Insertar(120);
  EXPECT_FALSE(e.PuedeRehacer());
  e.Insertar(120);
  EXPECT_EQ(e.NombreDeshacer(), "Insertar fila");
  e.Deshacer();
  e.Deshacer();
  e.Deshacer();
  e.Deshacer();
  EXPECT_EQ(e.Valores(), inicial);
  EXPECT_FALSE(e.PuedeDeshacer());
  // Reiniciar: a curve from outside, unchanged and with nothing to undo.
  e.Reiniciar(Curva{});
  EXPECT_FALSE(e.Cambiada());
  EXPECT_FALSE(e.PuedeRehacer());
}

TEST(AplicarCurva, ArchivosDeLaCurva) {
  CarpetaTemporal dir;
  std::filesystem::create_directory(dir / "zona.norte");
  Escribir(dir / "zona.norte/Cuenca.llv", "250\r\n240\r\n");
  Escribir(dir / "MALA.LLV", "250\r\nmucha\r\n");
  Proyecto p;
  p.CurvaLluvia.fill(9);
  Historial h(p);
  std::string error;

  // Lower case, a dot in the folder, the extension left out: the file is found.
  for (std::string ruta : {dir / "zona.norte/Cuenca.llv", dir / "zona.norte/Cuenca"}) {
    auto c = AplicarCurvaLluvia(p, ruta, error);
    ASSERT_TRUE(c) << ruta;
    p.ProyectoModificado = false;
    p.Calculo.RedCalculada = true;
    h.Ejecutar(std::move(c));
    EXPECT_EQ(p.CurvaLluvia[0], 250);
    EXPECT_EQ(p.CurvaLluvia[1], 240);
    EXPECT_EQ(p.CurvaLluvia[2], 0);
    EXPECT_TRUE(p.ProyectoModificado);
    EXPECT_FALSE(p.Calculo.RedCalculada);
    h.Deshacer();
    EXPECT_EQ(p.CurvaLluvia[2], 9);
  }
  // A missing file changes nothing and says nothing; a file that is not a curve says why.
  EXPECT_FALSE(AplicarCurvaLluvia(p, dir / "NINGUNA.LLV", error));
  EXPECT_TRUE(error.empty());
  EXPECT_FALSE(AplicarCurvaLluvia(p, dir / "MALA.LLV", error));
  EXPECT_NE(error.find("línea 2"), std::string::npos) << error;
  EXPECT_EQ(p.CurvaLluvia[2], 9);
}

TEST(AplicarCurva, AvisoDeValoresTrasUnHueco) {
  Curva c{};
  c.fill(100);
  EXPECT_FALSE(AvisoValoresPerdidos(c, ','));
  c[39] = 0;  // 20 min
  auto m = AvisoValoresPerdidos(c, ',');
  ASSERT_TRUE(m);
  EXPECT_NE(m->texto.find("20,0 min"), std::string::npos) << m->texto;
  EXPECT_NE(m->texto.find("desde 20,5 min"), std::string::npos) << m->texto;
  EXPECT_EQ(m->botones, Botones::AceptarCancelar);
  // Zeros to the end lose nothing.
  for (int j = 40; j < kValoresCurva; ++j) c[static_cast<std::size_t>(j)] = 0;
  EXPECT_FALSE(AvisoValoresPerdidos(c, ','));
}

}  // namespace
}  // namespace cauzal
