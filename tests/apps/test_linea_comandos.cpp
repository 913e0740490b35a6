// The programs run as command-line tools: exit codes, messages and files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <map>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

#include "comun/interaccion_guion.h"
#include "model/texto.h"
#include "model/archivos.h"
#include "model/configuracion.h"

namespace cauzal {
namespace {

using prueba::Escribir;
using prueba::Leer;

using prueba::CarpetaTemporal;

struct Salida {
  int codigo;
  std::string texto;  // stdout and stderr together
};

// Fills `carpeta` as a program folder: the built programs (hard links where the file system
// allows, else copies) beside copies of the shipped data.
void LlenarCarpetaPrograma(const std::string& carpeta) {
  namespace fs = std::filesystem;
  for (const auto& e : fs::directory_iterator(CAUZAL_BIN)) {
    std::string nombre = e.path().filename().string();
    bool programa = nombre == "tormen" || nombre == "cloacal";
    if (!programa && !(e.is_regular_file() && e.path().extension() == ".DAT")) continue;
    std::error_code ec;
    if (programa) fs::create_hard_link(e.path(), carpeta + nombre, ec);
    if (!programa || ec) fs::copy_file(e.path(), carpeta + nombre);
  }
}

// A program folder of the tests' own, so that nothing a run might write there lands in the
// build's program folder.
const std::string& CarpetaProgramas() {
  static CarpetaTemporal carpeta;
  static bool hecha = false;
  if (!hecha) {
    LlenarCarpetaPrograma(carpeta.Ruta());
    hecha = true;
  }
  return carpeta.Ruta();
}

// A shell command line, its output and exit code.
Salida EjecutarOrden(const std::string& orden) {
  Salida s{-1, ""};
  FILE* f = popen((orden + " 2>&1").c_str(), "r");
  if (!f) return s;
  std::array<char, 4096> buf;
  std::size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), f)) > 0) s.texto.append(buf.data(), n);
  int estado = pclose(f);
  s.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  return s;
}

// `antes`: shell commands run first, in the same shell (limits the program inherits). The
// programs write the numbers of the user's locale: these runs are in the C locale's.
Salida Ejecutar(const std::string& programa, const std::string& argumentos,
                const std::string& antes = "") {
  return EjecutarOrden("export LC_ALL=C.UTF-8; " + antes + CarpetaProgramas() + programa + " " +
                       argumentos);
}

const std::string kFixture = std::string(CAUZAL_FUENTES) + "/tests/datos/red_35b.ALP";

TEST(LineaDeComandos, NuevoYConvertir) {
  CarpetaTemporal dir;
  Salida s = Ejecutar("tormen", "--nuevo " + (dir / "vacio.ALP"));
  EXPECT_EQ(s.codigo, 0) << s.texto;
  std::string vacio = Leer(dir / "vacio.ALP");
  EXPECT_EQ(vacio.substr(0, 35), "Vadid Everizo 35b\r\nNuevo Proyecto\r\n");

  s = Ejecutar("tormen", "--convertir " + kFixture + " " + (dir / "copia.alp"));
  EXPECT_EQ(s.codigo, 0) << s.texto;
  EXPECT_EQ(Leer(dir / "copia.alp"), Leer(kFixture));

  // An older version: the input stays as it was, the output is current.
  std::string v35 = Leer(kFixture);
  v35.replace(0, 17, "Vadid Everizo 35");
  {
    std::string e;
    EscribirArchivoAtomico(dir / "viejo.ALP", v35, e);
  }
  s = Ejecutar("tormen", "--convertir " + (dir / "viejo.ALP") + " " + (dir / "nuevo"));
  EXPECT_EQ(s.codigo, 0) << s.texto;
  EXPECT_EQ(Leer(dir / "viejo.ALP"), v35);
  EXPECT_EQ(Leer(dir / "nuevo.ALP").substr(0, 19), "Vadid Everizo 35b\r\n");
}

TEST(LineaDeComandos, CloacalComoTormen) {
  CarpetaTemporal dir;
  Salida s = Ejecutar("cloacal", "--nuevo " + (dir / "vacio.ALS"));
  EXPECT_EQ(s.codigo, 0) << s.texto;
  const std::string cabecera =
      "Deruz Ivozoz 35c\r\nNuevo Proyecto\r\nAlcantarillado Sanitario\r\n0,0,";
  EXPECT_EQ(Leer(dir / "vacio.ALS").substr(0, cabecera.size()), cabecera);

  const std::string fixture = std::string(CAUZAL_FUENTES) + "/tests/datos/red_35c.ALS";
  s = Ejecutar("cloacal", "--convertir " + fixture + " " + (dir / "copia.ALS"));
  EXPECT_EQ(s.codigo, 0) << s.texto;
  EXPECT_EQ(Leer(dir / "copia.ALS"), Leer(fixture));

  // The example is designed in mode 2 without a failure, and its results table printed.
  const std::string ejemplo = std::string(CAUZAL_FUENTES) + "/examples/red_sanitaria.ALS";
  s = Ejecutar("cloacal", "--calcular " + ejemplo + " --modo 2 --tabla resultados --grabar " +
                              (dir / "disenada.ALS"));
  EXPECT_EQ(s.codigo, 0) << s.texto;
  const std::string encabezado = " De\t  A  \t Inicial \t Area Tot \t";
  EXPECT_EQ(s.texto.substr(0, encabezado.size()), encabezado);
  EXPECT_EQ(std::count(s.texto.begin(), s.texto.end(), '\n'), 2 + 46) << s.texto;
  EXPECT_EQ(Leer(dir / "disenada.ALS").substr(0, 18), "Deruz Ivozoz 35c\r\n");

  // A run that fails: exit code 1 and its message.
  s = Ejecutar("cloacal", "--calcular " + ejemplo + " --modo 0 --tabla cantidades");
  EXPECT_EQ(s.codigo, 0) << s.texto;  // saved designed: its diameters already work
  s = Ejecutar("cloacal", "--calcular " + fixture + " --modo 3");
  EXPECT_EQ(s.codigo, 1) << s.texto;
  EXPECT_NE(s.texto.find("No se han indicado las restricciones"), std::string::npos) << s.texto;
}

TEST(LineaDeComandos, ConvertirVersionesAnterioresSanitarias) {
  CarpetaTemporal dir;
  for (const char* archivo : {"red_0.ALS", "red_1.ALS", "red_2.ALS", "red_33.ALS", "red_34.ALS",
                              "red_34b.ALS", "red_35.ALS"}) {
    const std::string entrada = std::string(CAUZAL_FUENTES) + "/tests/datos/" + archivo;
    const std::string antes = Leer(entrada);
    Salida s = Ejecutar("cloacal", "--convertir " + entrada + " " + (dir / "actual.ALS"));
    EXPECT_EQ(s.codigo, 0) << archivo << ": " << s.texto;
    EXPECT_EQ(Leer(entrada), antes) << archivo;
    EXPECT_EQ(Leer(dir / "actual.ALS").substr(0, 18), "Deruz Ivozoz 35c\r\n") << archivo;
    // The converted file is read as the current version: converting it again changes nothing.
    s = Ejecutar("cloacal", "--convertir " + (dir / "actual.ALS") + " " + (dir / "otra.ALS"));
    EXPECT_EQ(s.codigo, 0) << archivo << ": " << s.texto;
    EXPECT_EQ(Leer(dir / "otra.ALS"), Leer(dir / "actual.ALS")) << archivo;
  }
}

TEST(LineaDeComandos, ImportarDelOtroPrograma) {
  CarpetaTemporal dir;
  const std::string sanitario = std::string(CAUZAL_FUENTES) + "/tests/datos/red_35c.ALS";
  Salida s = Ejecutar("tormen", "--importar-sanitario " + sanitario + " " + (dir / "red.ALP"));
  EXPECT_EQ(s.codigo, 0) << s.texto;
  std::string pluvial = Leer(dir / "red.ALP");
  EXPECT_EQ(pluvial.substr(0, 19), "Vadid Everizo 35b\r\n");
  // Segment 1: areas 2.5 + 0 + .75 + 0 ha, then length 80.25 m (the counts and the general
  // data come first: 10 header lines).
  EXPECT_NE(pluvial.find("\r\n1\r\n2\r\n1\r\n3.25\r\n0\r\n80.25\r\n"), std::string::npos);

  s = Ejecutar("cloacal", "--importar-pluvial " + kFixture + " " + (dir / "red.ALS"));
  EXPECT_EQ(s.codigo, 0) << s.texto;
  EXPECT_EQ(Leer(dir / "red.ALS").substr(0, 18), "Deruz Ivozoz 35c\r\n");
  // Back again: the network the sanitary import gave.
  s = Ejecutar("tormen", "--importar-sanitario " + (dir / "red") + " " + (dir / "vuelta.ALP"));
  EXPECT_EQ(s.codigo, 0) << s.texto;

  // An older version is refused on one line, and nothing is written.
  const std::string v34 = std::string(CAUZAL_FUENTES) + "/tests/datos/red_34.ALS";
  s = Ejecutar("tormen", "--importar-sanitario " + v34 + " " + (dir / "no.ALP"));
  EXPECT_EQ(s.codigo, 2);
  EXPECT_NE(s.texto.find("contiene datos de una versión anterior de Cauzal. Debe convertirlo "
                         "con el módulo Sanitario antes de importarlo"),
            std::string::npos)
      << s.texto;
  EXPECT_EQ(std::count(s.texto.begin(), s.texto.end(), '\n'), 1) << s.texto;
  EXPECT_FALSE(ExisteArchivo(dir / "no.ALP"));

  // Each program has only the import of the other one's files.
  s = Ejecutar("tormen", "--importar-pluvial " + kFixture + " " + (dir / "no.ALS"));
  EXPECT_EQ(s.codigo, 2);
  EXPECT_NE(s.texto.find("--importar-pluvial es una opción de cloacal"), std::string::npos)
      << s.texto;
  Salida ayuda = Ejecutar("cloacal", "--help");
  EXPECT_NE(ayuda.texto.find("--importar-pluvial ENTRADA.ALP SALIDA.ALS"), std::string::npos);
  EXPECT_EQ(ayuda.texto.find("--importar-sanitario"), std::string::npos);
}

TEST(LineaDeComandos, ErroresEnUnaLineaConCodigo2) {
  CarpetaTemporal dir;
  {
    std::string e;
    EscribirArchivoAtomico(dir / "pluvial.ALS", Leer(kFixture), e);  // a storm file
  }
  struct {
    std::string programa, argumentos, fragmento;
  } casos[] = {
      {"tormen", "--convertir " + (dir / "falta.ALP") + " " + (dir / "x.ALP"),
       "No se pudo leer el archivo"},
      {"tormen", "--nuevo", "--nuevo necesita"},
      {"tormen", "--desconocida", "opción desconocida"},
      {"tormen", "--nuevo " + (dir / "no/existe/x.ALP"), "No se pudo grabar"},
      {"cloacal", "--convertir " + (dir / "pluvial.ALS") + " " + (dir / "x.ALS"),
       "no contiene datos de Cauzal"},
  };
  for (const auto& c : casos) {
    Salida s = Ejecutar(c.programa, c.argumentos);
    EXPECT_EQ(s.codigo, 2) << c.argumentos;
    EXPECT_NE(s.texto.find(c.fragmento), std::string::npos) << s.texto;
    EXPECT_EQ(std::count(s.texto.begin(), s.texto.end(), '\n'), 1) << s.texto;
  }
  Salida ayuda = Ejecutar("tormen", "--help");
  EXPECT_EQ(ayuda.codigo, 0);
  EXPECT_NE(ayuda.texto.find("--convertir"), std::string::npos);
}

TEST(LineaDeComandos, ExportarSwmm) {
  CarpetaTemporal dir;
  const std::string pluvial = std::string(CAUZAL_FUENTES) + "/examples/red_pluvial.ALP";
  const std::string sanitaria = std::string(CAUZAL_FUENTES) + "/examples/red_sanitaria.ALS";
  Salida s = Ejecutar("tormen", "--swmm " + pluvial + " " + (dir / "p.inp") + " --modo 2");
  EXPECT_EQ(s.codigo, 0) << s.texto;
  EXPECT_EQ(Leer(dir / "p.inp").substr(0, 9), "[TITLE]\r\n");
  s = Ejecutar("cloacal",
               "--swmm " + sanitaria + " " + (dir / "s.inp") + " --metodo 1 --modo 2");
  EXPECT_EQ(s.codigo, 0) << s.texto;
  EXPECT_NE(Leer(dir / "s.inp").find("[CONDUITS]\r\n"), std::string::npos);

  // A verification without the depths of the existing pipes fails: nothing is written.
  s = Ejecutar("tormen", "--swmm " + pluvial + " " + (dir / "v.inp") + " --modo 3");
  EXPECT_EQ(s.codigo, 1) << s.texto;
  EXPECT_NE(s.texto.find("No se han indicado las restricciones iniciales"), std::string::npos);
  EXPECT_NE(s.texto.find("no se exporta a SWMM"), std::string::npos) << s.texto;
  EXPECT_FALSE(ExisteArchivo(dir / "v.inp"));

  ASSERT_EQ(Ejecutar("tormen", "--nuevo " + (dir / "vacio.ALP")).codigo, 0);
  s = Ejecutar("tormen", "--swmm " + (dir / "vacio.ALP") + " " + (dir / "x.inp"));
  EXPECT_EQ(s.codigo, 2);
  EXPECT_NE(s.texto.find("No se ha definido un proyecto"), std::string::npos) << s.texto;
  s = Ejecutar("tormen", "--swmm " + pluvial);
  EXPECT_EQ(s.codigo, 2);
  EXPECT_NE(s.texto.find("--swmm necesita"), std::string::npos) << s.texto;
  s = Ejecutar("tormen", "--swmm " + pluvial + " " + (dir / "x.inp") + " --modo 7");
  EXPECT_EQ(s.codigo, 2);
  EXPECT_FALSE(ExisteArchivo(dir / "x.inp"));
}

// Both forms and their options, the storm refused where it cannot be; the file imported back
// as a project, what it cannot hold refused or, with --omitir, left out and listed.
TEST(LineaDeComandos, SwmmFormasEImportacion) {
  CarpetaTemporal dir;
  const std::string pluvial = std::string(CAUZAL_FUENTES) + "/examples/red_pluvial.ALP";
  const std::string sanitaria = std::string(CAUZAL_FUENTES) + "/examples/red_sanitaria.ALS";
  Salida s = Ejecutar("tormen", "--swmm " + pluvial + " " + (dir / "t.inp") +
                                    " --modo 2 --forma tormenta --duracion 30 --intervalo 10 --pico 0.25");
  ASSERT_EQ(s.codigo, 0) << s.texto;
  EXPECT_NE(Leer(dir / "t.inp").find("Lluvia           INTENSITY  00:10"), std::string::npos);
  struct Caso {
    std::string programa, argumentos, fragmento;
  };
  const Caso rechazos[] = {
      {"tormen", "--swmm " + pluvial + " " + (dir / "x.inp") + " --modo 2 --pico 0.3", "son opciones de --forma tormenta"},
      {"tormen", "--swmm " + pluvial + " " + (dir / "x.inp") + " --modo 2 --forma tormenta --duracion 23", "múltiplo del intervalo"},
      {"tormen", "--swmm " + pluvial + " " + (dir / "x.inp") + " --forma lluvia", "opción no válida para --swmm: --forma"},
      {"cloacal", "--swmm " + sanitaria + " " + (dir / "x.inp") + " --forma tormenta", "es solo de tormen"},
      {"tormen", "--importar-swmm " + pluvial + " " + (dir / "x.ALP"), "no es un archivo de entrada de SWMM 5"},
      {"tormen", "--importar-swmm " + (dir / "t.inp"), "--importar-swmm necesita"},
  };
  for (const Caso& c : rechazos) {
    s = Ejecutar(c.programa, c.argumentos);
    EXPECT_EQ(s.codigo, 2) << c.argumentos;
    EXPECT_NE(s.texto.find(c.fragmento), std::string::npos) << s.texto;
  }
  EXPECT_FALSE(ExisteArchivo(dir / "x.inp"));

  s = Ejecutar("tormen", "--importar-swmm " + (dir / "t.inp") + " " + (dir / "vuelta.ALP"));
  ASSERT_EQ(s.codigo, 0) << s.texto;
  EXPECT_NE(s.texto.find("Se importaron exitosamente 45 Cámaras y 45 Tramos"), std::string::npos) << s.texto;
  EXPECT_TRUE(ExisteArchivo(dir / "vuelta.ALP"));

  Escribir(dir / "bomba.inp", Leer(dir / "t.inp") + "[PUMPS]\r\nP1 1 2 * ON 0 0\r\n");
  s = Ejecutar("tormen", "--importar-swmm " + (dir / "bomba.inp") + " " + (dir / "b.ALP"));
  EXPECT_EQ(s.codigo, 2);
  EXPECT_NE(s.texto.find("[PUMPS]: la bomba P1 (de 1 a 2) no se puede representar"), std::string::npos) << s.texto;
  EXPECT_FALSE(ExisteArchivo(dir / "b.ALP"));
  s = Ejecutar("tormen", "--importar-swmm " + (dir / "bomba.inp") + " " + (dir / "b.ALP") + " --omitir");
  EXPECT_EQ(s.codigo, 0) << s.texto;
  EXPECT_NE(s.texto.find("Quedaron fuera 1 objetos"), std::string::npos) << s.texto;
  EXPECT_TRUE(ExisteArchivo(dir / "b.ALP"));
}

TEST(LineaDeComandos, CarpetaDelProgramaDeSoloLectura) {
  // An installed program folder cannot be written: a run works all the same, and the
  // diameter list it lacks is created in the config folder. No settings file is written.
  namespace fs = std::filesystem;
  CarpetaTemporal dir;
  fs::create_directories(dir / "programa");
  fs::create_directories(dir / "config");
  fs::create_directories(dir / "salida");
  fs::copy_file(std::string(CAUZAL_BIN) + "/tormen", dir / "programa/tormen");
  fs::copy_file(std::string(CAUZAL_BIN) + "/REL_HDCS.DAT", dir / "programa/REL_HDCS.DAT");
  fs::permissions(dir.Ruta(), fs::perms::all);
  fs::permissions(dir / "config", fs::perms::all);
  fs::permissions(dir / "salida", fs::perms::all);
  fs::permissions(dir / "programa", fs::perms::owner_read | fs::perms::owner_exec |
                                        fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
  // root writes anywhere: run the program as an unprivileged user then.
  std::string como = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  std::string orden = "env XDG_CONFIG_HOME=" + (dir / "config") + " " + como +
                      (dir / "programa/tormen") + " --nuevo " + (dir / "salida/vacio.ALP") +
                      " 2>&1";
  int estado = std::system(orden.c_str());
  EXPECT_EQ(WEXITSTATUS(estado), 0);
  EXPECT_TRUE(ExisteArchivo(dir / "salida/vacio.ALP"));
  EXPECT_FALSE(ExisteArchivo(dir / "programa/TORMEN.INI"));
  EXPECT_FALSE(ExisteArchivo(dir / "config/cauzal/TORMEN.INI"));
  EXPECT_EQ(Leer(dir / "config/cauzal/DCOMERC.DAT").size(), 150u);
  fs::permissions(dir / "programa", fs::perms::owner_all);
}

// A survey's spreadsheet turned into a project in a script, and a file refused with the line
// and field named.
TEST(LineaDeComandos, ImportarTexto) {
  CarpetaTemporal dir;
  const std::string datos = std::string(CAUZAL_FUENTES) + "/tests/datos/importar/";
  const std::string opciones = " --separador punto-y-coma --coma-decimal --encabezado --comillas";
  Salida s = Ejecutar("tormen", "--nuevo " + (dir / "base.ALP"));
  ASSERT_EQ(s.codigo, 0) << s.texto;
  s = Ejecutar("tormen", "--importar-texto camaras " + datos + "camaras_es.csv " + (dir / "base.ALP") +
                             opciones + " --grabar " + (dir / "c.ALP"));
  EXPECT_EQ(s.codigo, 0) << s.texto;
  s = Ejecutar("tormen", "--importar-texto tramos " + datos + "tramos_es.csv " + (dir / "c.ALP") +
                             opciones + " --grabar " + (dir / "red.ALP"));
  EXPECT_EQ(s.codigo, 0) << s.texto;
  EXPECT_NE(s.texto.find("Se importaron exitosamente 4 Tramos"), std::string::npos);
  EXPECT_EQ(Leer(dir / "red.ALP"), Leer(datos + "esperado.ALP"));
  // Without the options the file's first lines give them, and stderr says so.
  s = Ejecutar("tormen", "--importar-texto camaras " + datos + "camaras_es.csv " + (dir / "base.ALP") +
                             " --grabar " + (dir / "c2.ALP"));
  EXPECT_EQ(s.codigo, 0) << s.texto;
  EXPECT_NE(s.texto.find("tormen: el archivo se lee con separador punto y coma, coma decimal, "
                         "con encabezado, campos entre comillas\n"),
            std::string::npos)
      << s.texto;
  EXPECT_EQ(Leer(dir / "c2.ALP"), Leer(dir / "c.ALP"));

  // Columns named on the command line: the chambers with X and Y swapped.
  s = Ejecutar("tormen", "--importar-texto camaras " + datos + "camaras_tab.txt " + (dir / "base.ALP") +
                             " --columnas 1,2,3,4,6,5 --grabar " + (dir / "xy.ALP"));
  EXPECT_EQ(s.codigo, 0) << s.texto;

  // A segment naming a chamber the project lacks: exit 2, line and field said, nothing written.
  Escribir(dir / "malo.txt", "Á-1\tÑ-2\nÑ-2\tNO-EXISTE\n");
  s = Ejecutar("tormen", "--importar-texto tramos " + (dir / "malo.txt") + " " + (dir / "c.ALP") +
                             " --grabar " + (dir / "malo.ALP"));
  EXPECT_EQ(s.codigo, 2);
  EXPECT_NE(s.texto.find("Línea 2, campo Cámara Final: no existe la cámara NO-EXISTE"), std::string::npos) << s.texto;
  EXPECT_FALSE(ExisteArchivo(dir / "malo.ALP"));

  // cloacal re-joins the segments of a project and says the question it answered.
  s = Ejecutar("cloacal", "--importar-texto camaras " + datos + "camaras_tab.txt " +
                              std::string(CAUZAL_FUENTES) + "/examples/red_sanitaria.ALS --grabar " + (dir / "s.ALS"));
  EXPECT_EQ(s.codigo, 0) << s.texto;
  EXPECT_NE(s.texto.find("quedarán sin cámara"), std::string::npos) << s.texto;
  EXPECT_NE(s.texto.find("-> Sí"), std::string::npos);
  s = Ejecutar("cloacal", "--importar-texto puntos x y --grabar z");
  EXPECT_EQ(s.codigo, 2);
}

// Every file under `carpeta` with its bytes.
std::map<std::string, std::string> Contenido(const std::string& carpeta) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> r;
  for (const auto& e : fs::recursive_directory_iterator(carpeta))
    if (e.is_regular_file()) r[e.path().string()] = Leer(e.path().string());
  return r;
}

// The files added, removed or changed between two Contenido of a folder.
std::vector<std::string> Cambios(const std::map<std::string, std::string>& antes,
                                 const std::map<std::string, std::string>& despues) {
  std::vector<std::string> r;
  for (const auto& [ruta, bytes] : despues) {
    auto it = antes.find(ruta);
    if (it == antes.end() || it->second != bytes) r.push_back(ruta);
  }
  for (const auto& [ruta, bytes] : antes)
    if (!despues.count(ruta)) r.push_back(ruta);
  return r;
}

// Batch runs read the settings (the calculation mode below comes from them) and write
// neither them nor the recent list, in the program folder or in the config folder.
TEST(LineaDeComandos, LasCorridasNoTocanLaConfiguracion) {
  CarpetaTemporal dir;
  namespace fs = std::filesystem;
  fs::create_directories(dir / "programa");
  fs::create_directories(dir / "config/cauzal");
  fs::create_directories(dir / "salida");
  LlenarCarpetaPrograma(dir / "programa/");
  Configuracion c;
  c.ModoCalculo = 3;  // verification: the example lacks the existing depths it needs
  c.ArchivosRecientes = {"/proyectos/uno", "/proyectos/dos"};
  Escribir(dir / "programa/TORMEN.INI", EscribirConfiguracion(c, Variante::Pluvial));
  c.ArchivosRecientes = {"/proyectos/tres"};
  Escribir(dir / "config/cauzal/TORMEN.INI", EscribirConfiguracion(c, Variante::Pluvial));
  const auto programa = Contenido(dir / "programa");
  const auto config = Contenido(dir / "config");

  const std::string pluvial = std::string(CAUZAL_FUENTES) + "/examples/red_pluvial.ALP";
  const std::string datos = std::string(CAUZAL_FUENTES) + "/tests/datos/importar/";
  const std::string salida = dir / "salida/";
  const std::string ordenes[] = {
      "--nuevo " + salida + "vacio.ALP",
      "--convertir " + kFixture + " " + salida + "copia.ALP",
      "--calcular " + pluvial + " --modo 2 --grabar " + salida + "disenada.ALP --exportar "
          "resultados " + salida + "r.txt",
      "--importar-texto camaras " + datos + "camaras_tab.txt " + salida + "vacio.ALP --grabar " +
          salida + "camaras.ALP",
      "--dxf " + salida + "disenada.ALP " + salida + "plano.dxf",
      "--imprimir-plano " + pluvial + " " + salida + "plano.pdf",
  };
  const std::string tormen = "env XDG_CONFIG_HOME=" + (dir / "config") + " " + (dir / "programa/tormen ");
  for (const std::string& orden : ordenes) {
    Salida s = EjecutarOrden(tormen + orden);
    EXPECT_EQ(s.codigo, 0) << orden << "\n" << s.texto;
  }
  // Without --modo the run takes the settings' mode, and fails as a verification does.
  Salida s = EjecutarOrden(tormen + "--calcular " + pluvial);
  EXPECT_EQ(s.codigo, 1) << s.texto;
  EXPECT_NE(s.texto.find("No se han indicado las restricciones iniciales"), std::string::npos)
      << s.texto;

  EXPECT_EQ(Cambios(programa, Contenido(dir / "programa")), std::vector<std::string>{});
  EXPECT_EQ(Cambios(config, Contenido(dir / "config")), std::vector<std::string>{});
}

// A full disk while a drawing or a printed table is written: the run says so on one line
// with exit code 2, the previous file stays as it was and no temporary is left. The shell's
// file size limit makes every write past the first few kilobytes fail, as root too.
TEST(LineaDeComandos, EscrituraIncompletaConservaElArchivoAnterior) {
  CarpetaTemporal dir;
  const std::string pluvial = std::string(CAUZAL_FUENTES) + "/examples/red_pluvial.ALP";
  const std::string kDiscoLleno = "trap '' XFSZ; ulimit -f 8; ";
  struct {
    std::string salida, argumentos;
  } casos[] = {
      {"plano.pdf", "--imprimir-plano " + pluvial + " " + (dir / "plano.pdf")},
      {"perfil.pdf", "--perfil " + pluvial + " 45-43-36-33 " + (dir / "perfil.pdf")},
      {"perfil.png", "--perfil " + pluvial + " 45-43-36-33 " + (dir / "perfil.png")},
      {"tabla.pdf", "--calcular " + pluvial + " --modo 2 --exportar resultados " + (dir / "tabla.pdf")},
  };
  for (const auto& c : casos) {
    Salida s = Ejecutar("tormen", c.argumentos);
    ASSERT_EQ(s.codigo, 0) << c.argumentos << "\n" << s.texto;
    const std::string antes = Leer(dir / c.salida);
    ASSERT_GT(antes.size(), 8192u) << c.salida;  // more than the limit lets through

    s = Ejecutar("tormen", c.argumentos, kDiscoLleno);
    EXPECT_EQ(s.codigo, 2) << c.argumentos << "\n" << s.texto;
    EXPECT_NE(s.texto.find("No se pudo grabar el archivo " + (dir / c.salida) + ": "),
              std::string::npos)
        << s.texto;
    EXPECT_EQ(std::count(s.texto.begin(), s.texto.end(), '\n'), 1) << s.texto;
    EXPECT_EQ(Leer(dir / c.salida), antes) << c.salida;
  }
  for (const auto& e : std::filesystem::directory_iterator(dir.Ruta()))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

TEST(LineaDeComandos, PerfilEImpresionDelPlano) {
  CarpetaTemporal dir;
  const std::string pluvial = std::string(CAUZAL_FUENTES) + "/examples/red_pluvial.ALP";
  const std::string sanitaria = std::string(CAUZAL_FUENTES) + "/examples/red_sanitaria.ALS";
  // Each form by its extension; the sanitary program draws its own network.
  Salida s = Ejecutar("tormen", "--perfil " + pluvial + " 45-43-36 " + (dir / "p.DXF"));
  EXPECT_EQ(s.codigo, 0) << s.texto;
  EXPECT_NE(Leer(dir / "p.DXF").find("Perfil Longitudinal: 45-43-36"), std::string::npos);
  EXPECT_EQ(Leer(dir / "p.DXF").find("PIEZOMETRICA"), std::string::npos);
  // The grade lines only when asked for.
  s = Ejecutar("tormen", "--perfil " + pluvial + " 45-43-36 " + (dir / "g.dxf") + " --modo 2 --piezometrica");
  EXPECT_EQ(s.codigo, 0) << s.texto;
  EXPECT_NE(Leer(dir / "g.dxf").find("\r\nPIEZOMETRICA\r\n"), std::string::npos);
  EXPECT_NE(Leer(dir / "g.dxf").find("\r\nENERGIA\r\n"), std::string::npos);
  s = Ejecutar("cloacal", "--perfil " + sanitaria + " 46-29-18 " + (dir / "s.png") +
                              " --exageracion 10 --caudales");
  EXPECT_EQ(s.codigo, 0) << s.texto;
  EXPECT_EQ(Leer(dir / "s.png").substr(1, 3), "PNG");
  s = Ejecutar("cloacal", "--imprimir-plano " + sanitaria + " " + (dir / "plano.pdf") +
                              " --escala 2000 --papel A3 --horizontal --factor 0.5");
  EXPECT_EQ(s.codigo, 0) << s.texto;
  EXPECT_EQ(Leer(dir / "plano.pdf").substr(0, 5), "%PDF-");
  // A true scale that crops the plan says so, as the menu command does; one that holds it
  // says nothing.
  s = Ejecutar("tormen", "--imprimir-plano " + pluvial + " " + (dir / "a2000.pdf") +
                             " --escala 2000 --papel A3 --horizontal");
  EXPECT_EQ(s.codigo, 0) << s.texto;
  EXPECT_NE(s.texto.find("A la escala 1:2000 el plano no cabe en la hoja"), std::string::npos)
      << s.texto;
  s = Ejecutar("tormen", "--imprimir-plano " + pluvial + " " + (dir / "a5000.pdf") +
                             " --escala 5000 --papel A3 --horizontal");
  EXPECT_EQ(s.codigo, 0) << s.texto;
  EXPECT_EQ(s.texto.find("no cabe"), std::string::npos) << s.texto;

  struct {
    std::string argumentos, fragmento;
    int codigo;
  } casos[] = {
      {"--perfil " + pluvial + " 36-43-45 " + (dir / "x.dxf"),
       "La secuencia de tramos indicada no existe", 2},
      {"--perfil " + pluvial + " 45-43 " + (dir / "x.svg"), "debe ser .dxf, .pdf o .png", 2},
      {"--perfil " + pluvial + " 45-43", "--perfil necesita", 2},
      // A verification without the existing depths designs nothing: no levels to draw.
      {"--perfil " + pluvial + " 45-43 " + (dir / "x.dxf") + " --modo 3",
       "No es posible dibujar el perfil", 1},
      {"--imprimir-plano " + pluvial + " " + (dir / "x.png"), "debe ser .pdf", 2},
      {"--imprimir-plano " + pluvial + " " + (dir / "x.pdf") + " --papel B7",
       "opción no válida para --imprimir-plano: --papel", 2},
      {"--imprimir-plano " + pluvial + " " + (dir / "x.pdf") + " --factor 0",
       "debe ser mayor que cero", 2},
  };
  for (const auto& c : casos) {
    s = Ejecutar("tormen", c.argumentos);
    EXPECT_EQ(s.codigo, c.codigo) << c.argumentos << "\n" << s.texto;
    EXPECT_NE(s.texto.find(c.fragmento), std::string::npos) << s.texto;
  }
  // A refused sequence is a notice: no answer follows it as after a question.
  s = Ejecutar("tormen", casos[0].argumentos);
  EXPECT_EQ(s.texto.find(" -> "), std::string::npos) << s.texto;
  EXPECT_FALSE(ExisteArchivo(dir / "x.dxf"));
  EXPECT_FALSE(ExisteArchivo(dir / "x.pdf"));
}

// The general data of one project given to another through the text form, in both
// programs: printed, applied to a new project and printed back the same; applied before a
// design, which then saves them.
TEST(LineaDeComandos, DatosGeneralesEnTexto) {
  CarpetaTemporal dir;
  const std::pair<std::string, std::string> programas[] = {
      {"tormen", std::string(CAUZAL_FUENTES) + "/examples/red_pluvial.ALP"},
      {"cloacal", std::string(CAUZAL_FUENTES) + "/examples/red_sanitaria.ALS"},
  };
  for (const auto& [programa, ejemplo] : programas) {
    SCOPED_TRACE(programa);
    const std::string ext = programa == "tormen" ? ".ALP" : ".ALS";
    Salida s = Ejecutar(programa, "--mostrar-generales " + ejemplo + " > " + (dir / "g.txt"));
    ASSERT_EQ(s.codigo, 0) << Leer(dir / "g.txt");
    const std::string g = Leer(dir / "g.txt");
    EXPECT_NE(g.find("\r\nn_manning = 0.013\r\n"), std::string::npos) << g;

    ASSERT_EQ(Ejecutar(programa, "--nuevo " + (dir / "b" + ext)).codigo, 0);
    s = Ejecutar(programa, "--mostrar-generales " + (dir / "b" + ext));
    EXPECT_NE(s.texto, g);
    s = Ejecutar(programa, "--nuevo " + (dir / "b" + ext) + " --generales " + (dir / "g.txt"));
    EXPECT_EQ(s.codigo, 0) << s.texto;
    s = Ejecutar(programa, "--mostrar-generales " + (dir / "b" + ext));
    EXPECT_EQ(s.codigo, 0);
    EXPECT_EQ(s.texto, g);

    // Before a design: the run uses the new value and the save keeps it.
    Escribir(dir / "h.txt", "# otro titulo\r\ntitulo = Etapa 2\r\n");
    s = Ejecutar(programa, "--calcular " + ejemplo + " --modo 2 --generales " + (dir / "h.txt") +
                               " --grabar " + (dir / "c" + ext));
    EXPECT_EQ(s.codigo, 0) << s.texto;
    s = Ejecutar(programa, "--mostrar-generales " + (dir / "c" + ext));
    EXPECT_NE(s.texto.find("\r\ntitulo = Etapa 2\r\n"), std::string::npos) << s.texto;
  }

  // A wrong key or value: exit 2 naming the file and line, nothing written.
  const std::pair<std::string, std::string> malos[] = {
      {"titulo = x\n\nvelocidad_max = 3\n", "h.txt, línea 3: clave desconocida: velocidad_max"},
      {"# c\nn_manning = 1.5\n",
       "h.txt, línea 2: El coeficiente de Manning debe ser mayor que cero (0) y menor que uno (1)."},
  };
  for (const auto& [texto, mensaje] : malos) {
    Escribir(dir / "h.txt", texto);
    Salida s = Ejecutar("tormen", "--convertir " + programas[0].second + " " + (dir / "d.ALP") +
                                      " --generales " + (dir / "h.txt"));
    EXPECT_EQ(s.codigo, 2);
    EXPECT_NE(s.texto.find(mensaje), std::string::npos) << s.texto;
    EXPECT_FALSE(ExisteArchivo(dir / "d.ALP"));
    s = Ejecutar("tormen", "--swmm " + programas[0].second + " " + (dir / "d.inp") + " --generales " +
                               (dir / "h.txt") + " --modo 2");
    EXPECT_EQ(s.codigo, 2);
    EXPECT_NE(s.texto.find(mensaje), std::string::npos) << s.texto;
    EXPECT_FALSE(ExisteArchivo(dir / "d.inp"));
  }
  Escribir(dir / "h.txt", "consumo_por_habitante = 1,5\n");
  Salida s = Ejecutar("cloacal", "--nuevo " + (dir / "d.ALS") + " --generales " + (dir / "h.txt"));
  EXPECT_EQ(s.codigo, 2);
  EXPECT_NE(s.texto.find("línea 1: consumo_por_habitante necesita un número con punto decimal: 1,5"),
            std::string::npos)
      << s.texto;
}

// tormen --lluvia: the rain curve of a .LLV file applied before the design, so a storm
// network needs no project prepared in the window; cloacal has no curve to take.
TEST(LineaDeComandos, CurvaDeLluviaDeUnArchivo) {
  CarpetaTemporal dir;
  const std::string pluvial = std::string(CAUZAL_FUENTES) + "/examples/red_pluvial.ALP";
  std::string curva;
  for (int k = 0; k < 120; ++k) curva += "150\r\n";
  Escribir(dir / "curva.LLV", curva);
  Salida s = Ejecutar("tormen", "--calcular " + pluvial + " --modo 2 --lluvia " + (dir / "curva") +
                                    " --tabla resultados");
  ASSERT_EQ(s.codigo, 0) << s.texto;
  // Every segment designed with the file's intensity (column "Intensidad").
  std::istringstream lineas(s.texto);
  std::string linea;
  int filas = 0;
  for (int n = 0; std::getline(lineas, linea); ++n) {
    if (n < 2) continue;
    std::vector<std::string> celdas;
    std::istringstream campos(linea);
    for (std::string c; std::getline(campos, c, '\t');) celdas.push_back(Recortar(c));
    ASSERT_GT(celdas.size(), 10u);
    EXPECT_EQ(celdas[10], "150") << linea;
    ++filas;
  }
  EXPECT_EQ(filas, 45);

  s = Ejecutar("tormen", "--nuevo " + (dir / "r.ALP") + " --lluvia " + (dir / "falta.LLV"));
  EXPECT_EQ(s.codigo, 2);
  EXPECT_NE(s.texto.find("No existe el archivo " + (dir / "falta.LLV")), std::string::npos) << s.texto;
  EXPECT_FALSE(ExisteArchivo(dir / "r.ALP"));
  s = Ejecutar("cloacal", "--nuevo " + (dir / "r.ALS") + " --lluvia " + (dir / "curva.LLV"));
  EXPECT_EQ(s.codigo, 2);
}

// Flow that arrives where only initial segments leave goes nowhere: the run says so for
// each such chamber, on a line of its own, and still succeeds.
TEST(LineaDeComandos, CaudalSinSalidaAvisado) {
  CarpetaTemporal dir;
  Escribir(dir / "g.txt", "consumo_por_habitante = 200\ndensidad_poblacion = 150\n"
                          "coeficiente_retorno = 0.8\nmayoracion_harmon = si\n");
  Escribir(dir / "c.csv", "1,100.5,1.2,1.2,0,0,0\n2,100.1,1.2,1.2,80,0,0\n3,99.7,1.2,1.2,160,0,0\n"
                          "4,99.2,1.2,1.2,240,0,0\n");
  // 3-4 starts a new branch although 2-3 arrives at 3.
  Escribir(dir / "t.csv", "1,2,S,1.5,150,0,0,0,80,0,0.013,0,0,0,0,0.6\n"
                          "2,3,N,1.2,150,0,0,0,80,0,0.013,0,0,0,0,0.6\n"
                          "3,4,S,1.0,150,0,0,0,80,0,0.013,0,0,0,0,0.6\n");
  const std::string red = dir / "red.ALS";
  ASSERT_EQ(Ejecutar("cloacal", "--nuevo " + red + " --generales " + (dir / "g.txt")).codigo, 0);
  for (const char* tabla : {"camaras c.csv", "tramos t.csv"}) {
    std::string t = tabla;
    Salida s = Ejecutar("cloacal", "--importar-texto " + t.substr(0, t.find(' ')) + " " +
                                       (dir / t.substr(t.find(' ') + 1)) + " " + red +
                                       " --separador coma --grabar " + red);
    ASSERT_EQ(s.codigo, 0) << s.texto;
  }
  Salida s = Ejecutar("cloacal", "--calcular " + red + " --modo 2");
  EXPECT_EQ(s.codigo, 0) << s.texto;
  const std::string aviso = "cloacal: La Cámara 3 recibe ";
  ASSERT_NE(s.texto.find(aviso), std::string::npos) << s.texto;
  EXPECT_NE(s.texto.find(" L/s que ningún tramo continuo conduce aguas abajo\n"), std::string::npos)
      << s.texto;
}

// Numbers people read follow the user's locale; --punto-decimal asks for a period.
TEST(LineaDeComandos, SeparadorDecimalDelUsuario) {
  const std::string pluvial = std::string(CAUZAL_FUENTES) + "/examples/red_pluvial.ALP";
  const std::string espanol = "export LC_ALL=es_ES.UTF-8; ";
  Salida s = Ejecutar("tormen", "--calcular " + pluvial + " --tabla resultados", espanol);
  ASSERT_EQ(s.codigo, 0) << s.texto;
  EXPECT_NE(s.texto.find("\t0,013\t"), std::string::npos);
  s = Ejecutar("tormen", "--punto-decimal --calcular " + pluvial + " --tabla resultados", espanol);
  ASSERT_EQ(s.codigo, 0) << s.texto;
  EXPECT_NE(s.texto.find("\t0.013\t"), std::string::npos);
  EXPECT_EQ(s.texto.find("0,013"), std::string::npos);
}

// A failed run says why on stderr and prints no table: zeros on stdout would pass for
// results down a pipe. The save still happens.
TEST(LineaDeComandos, CorridaFallidaSinTabla) {
  CarpetaTemporal dir;
  const std::string pluvial = std::string(CAUZAL_FUENTES) + "/examples/red_pluvial.ALP";
  // Standard output alone (the group's stderr goes nowhere).
  Salida s = EjecutarOrden("(" + CarpetaProgramas() + "tormen --calcular " + pluvial +
                           " --modo 3 --tabla resultados --grabar " + (dir / "f.ALP") + " 2>/dev/null)");
  EXPECT_EQ(s.codigo, 1);
  EXPECT_EQ(s.texto, "");
  s = Ejecutar("tormen", "--calcular " + pluvial + " --modo 3 --tabla calculo");
  EXPECT_EQ(s.codigo, 1);
  EXPECT_EQ(s.texto, "tormen: No se han indicado las restricciones iniciales: Tramo [45,43]\n");
  EXPECT_TRUE(ExisteArchivo(dir / "f.ALP"));
}

// The grade line check of a designed network on standard output: a row per segment, exit 3
// when a segment is flagged; chamber losses only ever add flags; a failed design prints no
// table; options out of range are usage errors.
TEST(LineaDeComandos, LineaPiezometrica) {
  const std::string pluvial = std::string(CAUZAL_FUENTES) + "/examples/red_pluvial.ALP";
  const std::string sanitaria = std::string(CAUZAL_FUENTES) + "/examples/red_sanitaria.ALS";
  // Standard output alone, in the C locale unless `antes` says otherwise.
  auto tabla = [](const std::string& programa, const std::string& argumentos,
                  const std::string& antes = "export LC_ALL=C.UTF-8; ") {
    return EjecutarOrden("(" + antes + CarpetaProgramas() + programa + " --linea-piezometrica " +
                         argumentos + " 2>/dev/null)");
  };
  // The rows of a table (header rows left out), each split at its tabs.
  auto filas = [](const std::string& texto) {
    std::vector<std::vector<std::string>> r;
    std::istringstream lineas(texto);
    std::string linea;
    for (int n = 0; std::getline(lineas, linea); ++n) {
      if (n < 2) continue;
      std::vector<std::string> celdas;
      std::size_t inicio = 0, tab;
      while ((tab = linea.find('\t', inicio)) != std::string::npos) {
        celdas.push_back(linea.substr(inicio, tab - inicio));
        inicio = tab + 1;
      }
      celdas.push_back(linea.substr(inicio));
      r.push_back(celdas);
    }
    return r;
  };
  auto senalados = [](const std::vector<std::vector<std::string>>& t) {
    return std::count_if(t.begin(), t.end(), [](const auto& f) { return f.size() == 8 && !f[7].empty(); });
  };

  Salida hec22 = tabla("tormen", pluvial + " --modo 2");
  EXPECT_EQ(hec22.codigo, 3);
  EXPECT_EQ(hec22.texto.substr(0, hec22.texto.find('\n')),
            "De\tA\tCota Piezométrica\tCota Piezométrica\tCota Energía\tCota Energía\tRégimen\tEstado");
  const auto conPerdidas = filas(hec22.texto);
  ASSERT_EQ(conPerdidas.size(), 45u);  // the example's segments
  for (const auto& f : conPerdidas) {
    ASSERT_EQ(f.size(), 8u);
    EXPECT_EQ(f[2].substr(f[2].size() - 3, 1), ".");
  }
  Salida ninguna = tabla("tormen", pluvial + " --modo 2 --perdidas ninguna");
  const auto sinPerdidas = filas(ninguna.texto);
  ASSERT_EQ(sinPerdidas.size(), 45u);
  EXPECT_GT(senalados(sinPerdidas), 0);
  EXPECT_EQ(ninguna.codigo, 3);
  EXPECT_LT(senalados(sinPerdidas), senalados(conPerdidas));
  // Benched floors lose less than flat ones.
  Salida banqueta = tabla("tormen", pluvial + " --modo 2 --fondo mejorada");
  EXPECT_NE(banqueta.texto, hec22.texto);
  EXPECT_LE(senalados(filas(banqueta.texto)), senalados(conPerdidas));
  // The given options reach the check: a sea over the covers floods every outfall pipe.
  Salida k = tabla("tormen", pluvial + " --modo 2 --perdidas k --k 0.2 --nivel-descarga 200");
  EXPECT_EQ(k.codigo, 3);
  const auto inundada = filas(k.texto);
  EXPECT_EQ(senalados(inundada), 45);

  // The sanitary example in the user's decimal separator.
  Salida cloacal = tabla("cloacal", sanitaria + " --modo 2", "export LC_ALL=es_ES.UTF-8; ");
  EXPECT_TRUE(cloacal.codigo == 0 || cloacal.codigo == 3) << cloacal.codigo;
  const auto sanitario = filas(cloacal.texto);
  ASSERT_EQ(sanitario.size(), 46u);
  EXPECT_EQ(sanitario[0][3].substr(sanitario[0][3].size() - 3, 1), ",");

  // A failed design: its message, no table.
  Salida fallida = tabla("tormen", pluvial + " --modo 3");
  EXPECT_EQ(fallida.codigo, 1);
  EXPECT_EQ(fallida.texto, "");

  struct {
    std::string argumentos, mensaje;
  } errores[] = {
      {pluvial + " --k -1", "tormen: El coeficiente de pérdida debe estar entre 0 y 10 (vea --help)\n"},
      {pluvial + " --revancha 101", "tormen: La revancha debe estar entre 0 y 100 m (vea --help)\n"},
      {pluvial + " --perdidas todas",
       "tormen: opción no válida para --linea-piezometrica: --perdidas (vea --help)\n"},
      {pluvial + " --fondo liso",
       "tormen: opción no válida para --linea-piezometrica: --fondo (vea --help)\n"},
      {pluvial + " --nivel-descarga",
       "tormen: opción no válida para --linea-piezometrica: --nivel-descarga (vea --help)\n"},
      {"", "tormen: --linea-piezometrica necesita el archivo del proyecto (vea --help)\n"},
  };
  for (const auto& e : errores) {
    Salida s = Ejecutar("tormen", "--linea-piezometrica " + e.argumentos);
    EXPECT_EQ(s.codigo, 2) << e.argumentos;
    EXPECT_EQ(s.texto, e.mensaje);
  }
}

}  // namespace
}  // namespace cauzal
