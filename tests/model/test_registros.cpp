#include <gtest/gtest.h>

#include "model/registros.h"

namespace cauzal {
namespace {

TEST(LectorRegistros, CamposLineasYFinesDeLinea) {
  for (std::string fin : {"\r\n", "\n"}) {
    std::string bytes = "Vadid" + fin + "3,4,.8, 1.2 ,\"FAA\" ,-.5" + fin + "C-3" + fin + fin +
                        "T\xEDtulo, con coma" + fin + "#TRUE#,#FALSE#" + fin + "7";
    LectorRegistros r(bytes);
    EXPECT_EQ(r.Linea(), "Vadid");
    EXPECT_EQ(r.Entero(), 3);
    EXPECT_EQ(r.Entero(), 4);
    EXPECT_FLOAT_EQ(r.Real(), 0.8f);
    EXPECT_FLOAT_EQ(r.Real(), 1.2f);
    EXPECT_EQ(r.Campo(), "FAA");
    EXPECT_FLOAT_EQ(r.Real(), -0.5f);
    EXPECT_EQ(r.Campo(), "C-3");
    EXPECT_EQ(r.Campo(), "");  // an empty line is an empty field
    EXPECT_EQ(r.LineaActual(), 5);
    EXPECT_EQ(r.Linea(), "Título, con coma");  // whole-line reads keep commas
    EXPECT_TRUE(r.Booleano());
    EXPECT_FALSE(r.Booleano());
    EXPECT_FALSE(r.FinArchivo());
    EXPECT_EQ(r.Entero(), 7);
    EXPECT_TRUE(r.FinArchivo());
    EXPECT_THROW(r.Campo(), ErrorLectura);
  }
}

TEST(LectorRegistros, ErroresNombranLaLinea) {
  LectorRegistros r("1\r\nx\r\n");
  EXPECT_EQ(r.Entero(), 1);
  try {
    r.Numero();
    FAIL();
  } catch (const ErrorLectura& e) {
    EXPECT_EQ(e.Linea(), 2);
    EXPECT_NE(std::string(e.what()).find("línea 2"), std::string::npos);
  }
}

TEST(EscritorRegistros, LineasDeLosTresTipos) {
  EscritorRegistros w;
  w.LineaTexto("Cámara");
  w.Entero(3).Real(0.45f).Texto("").Booleano(true).Booleano(false).FinRegistro();
  w.LineaVisualizacion(12.5f);
  w.LineaVisualizacion(-3);
  w.LineaTexto("dos\nlíneas");
  EXPECT_EQ(w.Bytes(), "C\xE1mara\r\n3,.45,\"\",#TRUE#,#FALSE#\r\n 12.5 \r\n-3 \r\ndos l\xEDneas\r\n");
}

// A quote or a line break inside a quoted field would end the field or the record early;
// what is written must read back as one field.
TEST(EscritorRegistros, TextoEntreComillasSeLeeComoUnCampo) {
  EscritorRegistros w;
  w.Texto("\\KERBY\"").Texto("a\r\nb").Real(1).FinRegistro();
  EXPECT_EQ(w.Bytes(), "\"\\KERBY'\",\"a  b\",1\r\n");
  LectorRegistros r(w.Bytes());
  EXPECT_EQ(r.Campo(), "\\KERBY'");
  EXPECT_EQ(r.Campo(), "a  b");
  EXPECT_EQ(r.Real(), 1.0f);
}

}  // namespace
}  // namespace cauzal
