// LandXML pipe networks: the bundled examples written and read back give the same tables;
// a file as a civil CAD suite writes it (imperial units, pipe ends as attributes, inverts
// by pipe and direction) reads with its levels in metres; what a network cannot hold is
// refused element by element with its line.
#include <gtest/gtest.h>

#include "comun/sesion_completa.h"
#include "engine/calculo.h"
#include "landxml/comando_landxml.h"
#include "landxml/landxml.h"
#include "model/comandos_archivo.h"

namespace cauzal {
namespace {

using prueba::SesionCompleta;

// Joins the text of every message the scripted interaction showed, one per line, so a failed
// assertion prints what the user would have seen.
std::string Mensajes(const prueba::InteraccionGuion& ui) {
  std::string t;
  for (const Mensaje& m : ui.mostrados) t += m.texto + "\n";
  return t;
}

// Each bundled example is opened, calculated, written as LandXML and imported into a fresh session
// of the same program; prueba::MismaRed then compares the two projects' networks.
TEST(LandXml, LosEjemplosVanYVuelvenIguales) {
  prueba::CarpetaTemporal carpeta;
  for (auto [variante, ejemplo] : {std::pair{Variante::Pluvial, "red_pluvial.ALP"},
                                   std::pair{Variante::Sanitario, "red_sanitaria.ALS"}}) {
    SCOPED_TRACE(ejemplo);
    SesionCompleta origen(variante);
    ASSERT_EQ(AbrirProyecto(origen.s, std::string(CAUZAL_FUENTES) + "/examples/" + ejemplo), Resultado::Completado);
    origen.s.config.ModoCalculo = 2;
    Calcular(origen.s, false);
    // The export is attempted only when ErrorExportacionLandXml reports no reason against it (an
    // empty text).
    ASSERT_EQ(ErrorExportacionLandXml(origen.s.proyecto), "");
    const std::string ruta = carpeta / "red.xml";
    std::string error;
    ASSERT_TRUE(EscribirLandXml(origen.s, ruta, error)) << error;
    SesionCompleta destino(variante);
    // The import is given a Historial bound to the destination project, so the tables it brings in
    // go through the undo history.
    Historial h(destino.s.proyecto);
    ASSERT_EQ(ImportarLandXml(destino.s, h, ruta), Resultado::Completado) << Mensajes(destino.ui);
    prueba::MismaRed(origen.s.proyecto, destino.s.proyecto);
  }
}

// As a civil CAD suite exports a storm network: US survey feet, inch diameters, the pipe
// ends as attributes, the structure's centre as northing then easting, inverts per pipe.
constexpr const char* kCivil = R"(<?xml version="1.0" encoding="UTF-8"?>
<LandXML xmlns="http://www.landxml.org/schema/LandXML-1.2" version="1.2" date="2024-03-01" time="10:00:00">
 <Units>
  <Imperial areaUnit="squareFoot" linearUnit="USSurveyFoot" volumeUnit="cubicYard" temperatureUnit="fahrenheit" pressureUnit="inchHG" diameterUnit="inch" angularUnit="decimal degrees" directionUnit="decimal degrees"/>
 </Units>
 <PipeNetworks>
  <PipeNetwork name="Storm Network 1" pipeNetType="storm">
   <Structs>
    <Struct name="MH-1" elevRim="328.084" elevSump="320.000">
     <Center>1000.000 2000.000</Center>
     <CircStruct diameter="48" thickness="5"/>
     <Invert elev="320.500" flowDir="Out" refPipe="P-1"/>
    </Struct>
    <Struct name="MH-2" elevRim="325.000" elevSump="318.000">
     <Center>1000.000 2164.042</Center>
     <CircStruct diameter="48"/>
     <Invert elev="319.000" flowDir="In" refPipe="P-1"/>
     <Invert elev="318.500" flowDir="Out" refPipe="P-2"/>
    </Struct>
    <Struct name="OUT-1" elevRim="322.000" elevSump="316.000">
     <Center>1100.000 2164.042</Center>
    </Struct>
   </Structs>
   <Pipes>
    <Pipe name="P-1" refStart="MH-1" refEnd="MH-2" length="164.042" slope="0.0091">
     <CircPipe diameter="12" thickness="2"/>
    </Pipe>
    <Pipe name="P-2" refStart="MH-2" refEnd="OUT-1" length="100.000">
     <CircPipe diameter="15"/>
    </Pipe>
    <Pipe name="P-3" refStart="MH-2" refEnd="MH-9" length="50.000">
     <CircPipe diameter="12"/>
    </Pipe>
    <Pipe name="P-4" refStart="MH-1" refEnd="OUT-1">
     <EggPipe height="24" width="16"/>
    </Pipe>
   </Pipes>
  </PipeNetwork>
 </PipeNetworks>
</LandXML>
)";

TEST(LandXml, UnArchivoImperialDeUnProgramaCivilSeLeeEnMetros) {
  SesionCompleta d(Variante::Pluvial);
  Proyecto nuevo(Variante::Pluvial);
  NuevoProyecto(nuevo, d.s.DiametrosComerciales, d.s.DiametrosEnMilimetros);
  std::string error;
  // A file refused as a whole yields no network and the reason in error; pipes that cannot be
  // taken are listed in rechazos while the rest still reads.
  std::optional<RedLandXml> r = LeerLandXml(kCivil, nuevo, d.s.DiametrosEnMilimetros, error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->nombre, "Storm Network 1");
  // One US survey foot is 1200/3937 m, so the rim of 328.084 ft is about 100.000 m and the length
  // of 164.042 ft about 50.000 m.
  const double pie = 1200.0 / 3937;
  const Tabla& c = r->tablas.camaras;
  ASSERT_EQ(c.Filas(), 3);
  EXPECT_EQ(r->tablas.nombres[0], "MH-1");
  EXPECT_NEAR(c(1, camara::k02CotaTapa), 328.084 * pie, 1e-4);  // 100.000 m
  // Center lists northing then easting: the second number, 2000, becomes X and the first, 1000,
  // becomes Y.
  EXPECT_NEAR(c(1, camara::k05X), 2000 * pie, 1e-3);             // easting second
  EXPECT_NEAR(c(1, camara::k06Y), 1000 * pie, 1e-3);
  // The structure's 48 inch diameter times 0.0254 gives a width of about 1.219 m.
  EXPECT_NEAR(c(1, camara::k04Ancho), 48 * 0.0254, 1e-5);
  const Tabla& t = r->tablas.tramos;
  // The file has four pipes but only two rows come in: P-3 and P-4 end up among the rejections.
  ASSERT_EQ(t.Filas(), 2);
  EXPECT_EQ(t(1, tramo::k01CamaraDe), 1.0f);
  EXPECT_EQ(t(1, tramo::k02CamaraA), 2.0f);
  EXPECT_EQ(t(1, tramo::k03Inicial), 1.0f);
  EXPECT_EQ(t(2, tramo::k03Inicial), 0.0f);
  EXPECT_NEAR(t(1, tramo::k06Longitud), 164.042 * pie, 1e-3);  // 50.000 m
  EXPECT_EQ(t(1, tramo::k07Diametro), 12.0f);  // inches, the project's nearest pipe
  // Inverts by pipe and direction, as depths under the cover: 328.084 - 320.5 ft upstream.
  EXPECT_NEAR(t(1, tramo::k11RestriccionInicial), (328.084 - 320.5) * pie, 1e-4);
  // At MH-2 the inflowing invert of P-1 is 319 ft under a 325 ft rim: 6 ft, about 1.829 m deep.
  EXPECT_NEAR(t(1, tramo::k12RestriccionFinal), (325 - 319) * pie, 1e-4);
  EXPECT_NEAR(t(2, tramo::k11RestriccionInicial), (325 - 318.5) * pie, 1e-4);
  EXPECT_NEAR(t(2, tramo::k12RestriccionFinal), (322 - 316) * pie, 1e-4);  // no invert: the sump
  ASSERT_EQ(r->rechazos.size(), 2u);
  EXPECT_EQ(r->rechazos[0], "línea 31: el tubo «P-3» nombra la estructura «MH-9», que no existe");
  EXPECT_EQ(r->rechazos[1], "línea 34: el tubo «P-4» no es circular (EggPipe)");
}

TEST(LandXml, LoQueNoEsUnaRedSeRechazaConSuLinea) {
  Proyecto p(Variante::Pluvial);
  const std::pair<const char*, const char*> casos[] = {
      {"<LandXML><PipeNetworks>", "línea 1: el archivo no es XML válido"},
      {"<LandXML/>", "el archivo no tiene redes de tubos (PipeNetwork)"},
      {"<LandXML><PipeNetworks><PipeNetwork name=\"x\"/></PipeNetworks></LandXML>",
       "la red de tubos no tiene estructuras (Struct)"},
      {"<LandXML>\n<Units><Metric linearUnit=\"league\"/></Units></LandXML>",
       "línea 2: unidad desconocida linearUnit=\"league\""},
      {"<LandXML><PipeNetworks><PipeNetwork>\n<Structs><Struct name=\"A\"><Center>12 x</Center></Struct>"
       "</Structs></PipeNetwork></PipeNetworks></LandXML>",
       "línea 2: el centro de la estructura «A» no es «norte este [cota]»"},
  };
  // Only the start of error is compared with the expected text, so anything the reader appends
  // after it does not fail the case.
  for (auto [texto, esperado] : casos) {
    std::string error;
    EXPECT_FALSE(LeerLandXml(texto, p, true, error));
    EXPECT_EQ(error.substr(0, std::string(esperado).size()), esperado) << error;
  }
}

}  // namespace
}  // namespace cauzal
