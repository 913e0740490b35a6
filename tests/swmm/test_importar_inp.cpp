// Model files from elsewhere: what refuses a file (each with its message), what the project
// cannot represent (listed by line and section, left out or refused as asked), and the
// readings of units, offsets, layouts and land.
#include <gtest/gtest.h>

#include "comun/red_prueba.h"
#include "comun/red_sanitaria.h"
#include "model/referencias.h"
#include "swmm/comando_importar_swmm.h"
#include "swmm/importar_inp.h"

namespace cauzal {
namespace {

Proyecto Nuevo(Variante v = Variante::Pluvial) {
  Proyecto p(v);
  NuevoProyecto(p, DiametrosIncorporados(false), false);
  return p;
}

std::optional<RedImportadaSwmm> Leer(const std::string& texto, std::string& error,
                                     Variante v = Variante::Pluvial) {
  return LeerRedSwmm(texto, Nuevo(v), false, error);
}

// Two junctions and an outfall, SI units, every section the reader takes.
const std::string kRed =
    "[TITLE]\nRed de prueba\n\n"
    "[OPTIONS]\nFLOW_UNITS LPS\nLINK_OFFSETS DEPTH\n\n"
    "[JUNCTIONS]\nJ1 100.0 2.0 0 0 0\nJ2 99.0 2.5 0 0 0\n\n"
    "[OUTFALLS]\nO1 98.0 FREE NO\n\n"
    "[CONDUITS]\nC1 J1 J2 50 0.013 0 0.2 0 0\nC2 J2 O1 40 0.014 0 0 0 0\n\n"
    "[XSECTIONS]\nC1 CIRCULAR 0.3048 0 0 0 1\nC2 CIRCULAR 0.4064 0 0 0 1\n\n"
    "[SUBCATCHMENTS]\nS1 G J1 1.5 80 100 1 0\nS2 G J2 0.5 80 100 1 0\n\n"
    "[COORDINATES]\nJ1 0 0\nJ2 50 0\nO1 90 0\n";

// Each case must be refused, and its error must contain the expected text as a substring, so only
// the stable part of each message is fixed here.
TEST(ImportarInp, ArchivosQueSeRechazan) {
  struct Caso {
    const char* nombre;
    std::string texto, mensaje;
  };
  const std::string conducto = "[JUNCTIONS]\nJ1 100 2\n[OUTFALLS]\nO1 99 FREE\n";
  // The "nombre repetido" case writes "j1" against "J1", so node names clash without regard to
  // case. The same holds for links in "conducto repetido", between [CONDUITS] and [WEIRS].
  const Caso casos[] = {
      {"texto cualquiera", "hola\nmundo\n", "no es un archivo de entrada de SWMM 5: la línea 1 tiene datos antes"},
      {"binario", std::string("\x89PNG\0\x01", 6), "no es un archivo de entrada de SWMM 5 (es un archivo binario)"},
      {"sin secciones de red", "[TITLE]\nx\n[OPTIONS]\nFLOW_UNITS LPS\n", "no tiene ninguna de las secciones de la red"},
      {"sin conductos", conducto, "el archivo no tiene conductos ([CONDUITS])"},
      {"sin nodos", "[CONDUITS]\nC1 A B 10 0.013 0 0\n", "el archivo no tiene nodos"},
      {"unidades desconocidas", "[OPTIONS]\nFLOW_UNITS  M3H\n" + conducto,
       "línea 2 [OPTIONS]: unidades de caudal desconocidas «M3H»"},
      {"desniveles desconocidos", "[OPTIONS]\nLINK_OFFSETS OFFSET\n" + conducto, "línea 2 [OPTIONS]: forma de los desniveles"},
      {"nodo que no existe", conducto + "[CONDUITS]\nC1 J1 J9 10 0.013 0 0\n", "línea 6 [CONDUITS]: el nodo «J9» no existe"},
      {"nombre repetido", conducto + "[STORAGE]\nj1 97 3 0 FUNCTIONAL 1 0 0\n",
       "línea 6 [STORAGE]: el nodo «j1» ya está definido en la línea 2"},
      {"conducto repetido", conducto + "[CONDUITS]\nC1 J1 O1 10 0.013 0 0\n[WEIRS]\nc1 J1 O1 TRANSVERSE 0 3\n",
       "línea 8 [WEIRS]: el enlace «c1» ya está definido en la línea 6"},
      {"sin sección", conducto + "[CONDUITS]\nC1 J1 O1 10 0.013 0 0\n", "línea 6 [CONDUITS]: el conducto «C1» no tiene sección"},
      {"sección de otro enlace", conducto + "[CONDUITS]\nC1 J1 O1 10 0.013 0 0\n[XSECTIONS]\nC7 CIRCULAR 1\n",
       "línea 8 [XSECTIONS]: el enlace «C7» no existe"},
      {"no es número", "[JUNCTIONS]\nJ1 cien 2\n", "línea 2 [JUNCTIONS]: «cien» no es un número"},
      {"fuera de rango", "[JUNCTIONS]\nJ1 1e300 2\n", "línea 2 [JUNCTIONS]: «1e300» está fuera de rango"},
      {"faltan campos", conducto + "[CONDUITS]\nC1 J1 O1 10\n", "línea 6 [CONDUITS]: faltan datos (se esperan al menos 7 campos)"},
      {"longitud nula", conducto + "[CONDUITS]\nC1 J1 O1 0 0.013 0 0\n", "la longitud del conducto C1 no es positiva"},
      {"diámetro nulo", conducto + "[CONDUITS]\nC1 J1 O1 10 0.013 0 0\n[XSECTIONS]\nC1 CIRCULAR 0\n",
       "el diámetro del conducto C1 no es positivo"},
      {"subcuenca sin salida", kRed + "[SUBCATCHMENTS]\nS3 G X9 1 50 10 1 0\n", "la salida «X9» no existe"},
      {"coordenadas de nada", kRed + "Z1 5 5\n", "[COORDINATES]: el nodo «Z1» no existe"},
      {"etiqueta con coma", "[JUNCTIONS]\nJ,1 100 2\n[OUTFALLS]\nO1 99\n[CONDUITS]\nC1 J,1 O1 10 0.013 0 0\n[XSECTIONS]\nC1 CIRCULAR 0.3\n",
       "el nodo «J,1» no sirve de cámara"},
  };
  // Leer returns an empty optional on refusal and leaves the reason in `error`.
  for (const Caso& c : casos) {
    std::string error;
    EXPECT_FALSE(Leer(c.texto, error)) << c.nombre;
    EXPECT_NE(error.find(c.mensaje), std::string::npos) << c.nombre << ": " << error;
  }
}

TEST(ImportarInp, LoQueNoSeRepresentaSeNombraPorLineaYSeccion) {
  const std::string texto = kRed +
      "[JUNCTIONS]\nJ3 97 2\n"
      "[STORAGE]\nT1 97 3 0 FUNCTIONAL 1 0 0\n"
      "[CONDUITS]\nC3 J2 J3 30 0.013 0 0\nC4 J1 J2 60 0.013 0 0\nC5 J2 T1 10 0.013 0 0\nC6 T1 O1 10 0.013 0 0\n"
      "C7 J1 O1 10 0.013 0 0\n"
      "[PUMPS]\nP1 J2 O1 * ON 0 0\n"
      "[XSECTIONS]\nC3 CIRCULAR 0.3\nC4 RECT_CLOSED 1 1\nC5 FORCE_MAIN 0.3 130\nC6 CIRCULAR 0.3 0 0 0 2\nC7 CIRCULAR 0.3\n";
  std::string error;
  // A file with unrepresentable parts still reads; the parts go to `omisiones` rather than
  // refusing.
  std::optional<RedImportadaSwmm> r = Leer(texto, error);
  ASSERT_TRUE(r) << error;
  std::vector<std::string> lista;
  for (const OmisionSwmm& o : r->omisiones) lista.push_back(TextoOmision(o));
  // C4, C5 and C6 are listed for their sections only, not for their ends. Those three and C3 and
  // C7 leave only C1 and C2 as segments, and no segment touches T1.
  const std::vector<std::string> esperada = {
      "línea 34 [STORAGE]: el almacenamiento T1 es una cámara: su curva de almacenamiento no se importa",
      "línea 36 [CONDUITS]: el conducto C3 (de J2 a J3) va contra el sentido del flujo hacia la descarga",
      "línea 40 [CONDUITS]: el conducto C7 (de J1 a O1) cierra un lazo o une dos descargas",
      "línea 42 [PUMPS]: la bomba P1 (de J2 a O1) no se puede representar",
      "línea 45 [XSECTIONS]: el conducto C4 tiene sección RECT_CLOSED, no circular",
      "línea 46 [XSECTIONS]: el conducto C5 es una tubería a presión (FORCE_MAIN)",
      "línea 47 [XSECTIONS]: el conducto C6 tiene 2 tubos en paralelo",
  };
  EXPECT_EQ(lista, esperada);
  // The tree that is left: C1, C2; the storage unit a chamber without segments, and the
  // chambers without coordinates after the others.
  EXPECT_EQ(r->tablas.tramos.Filas(), 2);
  EXPECT_EQ(r->tablas.nombres, (std::vector<std::string>{"J1", "J2", "O1", "J3", "T1"}));
  // The two chambers are J3 and T1, the only nodes without a line in [COORDINATES].
  EXPECT_EQ(r->avisos.at(0), "2 cámaras no tienen coordenadas en [COORDINATES]: quedan en 0, 0");
}

// Every value is in feet, except the area in acres. 328.084 ft is 100 m, so cover = 100 + 2 = 102.
// 164.042 ft is 50 m; 325.459 ft is a final invert of 99.2 m; 2.47105 acres is 1 ha.
TEST(ImportarInp, UnidadesDesnivelesYDisposicion) {
  // US units, offsets as levels, CR LF, tabs, comments and quoted names.
  const std::string texto =
      "; exported elsewhere\r\n[OPTIONS]\r\nFLOW_UNITS\tCFS ; feet\r\nLINK_OFFSETS ELEVATION\r\n"
      "[JUNCTIONS]\r\n\"Pozo 1\"\t328.084\t6.5617\r\n[OUTFALLS]\r\nO1 324.803 FREE NO\r\n"
      "[CONDUITS]\r\n;;comment line\r\nC1\t\"Pozo 1\"\tO1\t164.042\t0.013\t*\t325.459\r\n"
      "[XSECTIONS]\r\nC1 CIRCULAR 1.0 0 0 0 1\r\n"
      "[SUBCATCHMENTS]\r\nS1 G \"Pozo 1\" 2.47105 50 100 1 0\r\n"
      "[MAP]\r\nUNITS FEET\r\n[COORDINATES]\r\n\"Pozo 1\" 328.084 0\r\nO1 0 0\r\n";
  std::string error;
  std::optional<RedImportadaSwmm> r = Leer(texto, error);
  ASSERT_TRUE(r) << error;
  EXPECT_TRUE(r->omisiones.empty());
  const Tabla &c = r->tablas.camaras, &t = r->tablas.tramos;
  ASSERT_EQ(r->tablas.nombres, (std::vector<std::string>{"Pozo 1", "O1"}));
  EXPECT_NEAR(c(1, camara::k05X), 100, 1e-3);
  // J1's depth of 6.5617 ft is 2 m, which sets its cover.
  EXPECT_NEAR(c(1, camara::k02CotaTapa), 102, 1e-3);   // invert plus maximum depth
  EXPECT_NEAR(c(2, camara::k02CotaTapa), 100.2, 1e-3);  // an outfall: the minimum depth
  ASSERT_EQ(t.Filas(), 1);
  EXPECT_NEAR(t(1, tramo::k06Longitud), 50, 1e-3);
  EXPECT_EQ(t(1, tramo::k07Diametro), 12);  // 0.3048 m
  EXPECT_NEAR(t(1, tramo::k04Area), 1.0, 1e-4);  // acres to hectares
  EXPECT_EQ(t(1, tramo::k03Inicial), 1);
  // With "*" as the start offset, the invert sits at J1's invert of 100 m.
  EXPECT_NEAR(t(1, tramo::k09CotaTapaInicial) - t(1, tramo::k11RestriccionInicial), 100, 1e-3);  // "*"
  EXPECT_NEAR(t(1, tramo::k10CotaTapaFinal) - t(1, tramo::k12RestriccionFinal), 99.2, 1e-3);  // a level
  // The one chamber counted is the outfall O1, which has no maximum depth in the file.
  EXPECT_NE(r->avisos.at(0).find("1 cámaras no tienen profundidad máxima"), std::string::npos);

  // SI and a diameter between two commercial sizes: the nearest, with a notice.
  std::string si = kRed;
  // This swaps C2's section size; the six characters replaced are exactly "0.4064". 0.35 m is
  // 13.78 in, so the nearest commercial size, 14, is taken.
  si.replace(si.find("0.4064"), 6, "0.3500");
  r = Leer(si, error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->tablas.tramos(2, tramo::k07Diametro), 14);
  EXPECT_EQ(r->avisos.at(0),
            "línea 17 [CONDUITS]: el diámetro 0.3500 m del conducto C2 no está en la tabla de "
            "diámetros; se toma 14 pulgadas");
  // Offsets as depths; land on the segment that leaves the outlet.
  EXPECT_NEAR(r->tablas.tramos(1, tramo::k10CotaTapaFinal) - r->tablas.tramos(1, tramo::k12RestriccionFinal), 99.2, 1e-4);
  // S1 drains to J1, which C1 leaves, and S2 drains to J2, which C2 leaves, so each area lands on
  // that segment.
  EXPECT_NEAR(r->tablas.tramos(1, tramo::k04Area), 1.5, 1e-6);
  EXPECT_NEAR(r->tablas.tramos(2, tramo::k04Area), 0.5, 1e-6);
  // C2 leaves J2, where C1 arrives, so it is not an initial segment.
  EXPECT_EQ(r->tablas.tramos(2, tramo::k03Inicial), 0);

  // A sanitary project takes the land as domestic area, and says so.
  r = Leer(kRed, error, Variante::Sanitario);
  ASSERT_TRUE(r) << error;
  EXPECT_NEAR(r->tablas.tramos(1, tramo_sanitario::k04AreaDomestica), 1.5, 1e-6);
  // This notice is the last one given for a sanitary project.
  EXPECT_EQ(r->avisos.back(), "El área de las subcuencas se importa como área doméstica de los tramos");
}

// `omitir` set answers in advance without a question: true leaves the pump out, false refuses the
// file. Left empty, the user is asked, and the scripted answer decides.
TEST(ImportarInp, ElUsuarioEligeOmitirORechazar) {
  prueba::CarpetaTemporal carpeta;
  const std::string ruta = carpeta / "red.inp";
  prueba::Escribir(ruta, kRed + "[PUMPS]\nP1 J2 O1 * ON 0 0\n");
  struct Caso {
    std::optional<bool> omitir;
    std::optional<Respuesta> respuesta;
    Resultado resultado;
  };
  const Caso casos[] = {
      {false, std::nullopt, Resultado::Cancelado},
      {true, std::nullopt, Resultado::Completado},
      {std::nullopt, Respuesta::No, Resultado::Cancelado},
      {std::nullopt, Respuesta::Si, Resultado::Completado},
  };
  for (const Caso& c : casos) {
    prueba::RedPrueba r;
    Historial h(r.p);
    // An answer is queued only for the cases that expect a question. An empty queue answers
    // Cancelar.
    if (c.respuesta) r.ui.respuestas.push_back(*c.respuesta);
    EXPECT_EQ(ImportarSwmm(r.s, h, ruta, c.omitir), c.resultado);
    // Asked, refused or left out, the user reads what it is.
    int nombrada = 0;
    // This counts the messages naming the pump. The text must appear exactly once, whether in the
    // question, the refusal or the notice of what was left out.
    for (const Mensaje& m : r.ui.mostrados) nombrada += m.texto.find("línea 32 [PUMPS]: la bomba P1 (de J2 a O1)") != std::string::npos;
    EXPECT_EQ(nombrada, 1);
    // A completed import takes the title from [TITLE] and marks the project as changed.
    if (c.resultado == Resultado::Completado) {
      EXPECT_EQ(r.p.NumTramos(), 2);
      EXPECT_EQ(r.p.Generales.Titulo, "Red de prueba");
      EXPECT_TRUE(r.p.ProyectoModificado);
    } else {
      // A cancelled import must leave the new project as it was, with no chambers.
      EXPECT_EQ(r.p.NumCamaras(), 0);
    }
  }
}

}  // namespace
}  // namespace cauzal
