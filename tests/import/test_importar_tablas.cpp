// The import command on whole projects: the golden files of a plain tab or comma export, of
// a Spanish-locale spreadsheet and in UTF-16, the refusals that name line and field and
// leave the project as it was, the notice of fields read as another value, labels that
// survive a save and an open, the segments re-joined after a chamber import, undo, and the
// options kept per program.
#include <gtest/gtest.h>

#include <optional>

#include "comun/interaccion_guion.h"
#include "edit/datos_dialogos.h"
#include "edit/historial.h"
#include "edit/tabla_editor.h"
#include "import/adivinar_opciones.h"
#include "import/comando_importar.h"
#include "import/importar_tablas.h"
#include "model/archivo_pluvial.h"
#include "model/comandos_archivo.h"
#include "model/referencias.h"
#include "model/texto.h"
#include "sanitary/programas.h"

namespace cauzal {
namespace {

using prueba::InteraccionGuion;
using prueba::Leer;

// Chambers "1", "2", "3" 80 m apart and the segments 1-2, 2-3.
void RedDePrueba(Proyecto& p) {
  for (int i = 0; i < 3; ++i) {
    NuevaCamara c = PropuestaCamara(p, 80.0 * i, 0);
    c.Valores[camara::k02CotaTapa - 1] = 100.0f - 0.6f * static_cast<float>(i);
    AgregarCamara(p, c);
  }
  for (int i = 1; i <= 2; ++i) AgregarTramo(p, PropuestaTramo(p, i, i + 1));
}

const std::string kDatos = std::string(CAUZAL_FUENTES) + "/tests/datos/importar/";

struct Banco {
  InteraccionGuion ui;
  Sesion s;
  Historial h{s.proyecto};
  explicit Banco(Variante v = Variante::Pluvial) : s(v, ui) {
    ConfigurarPrograma(s);
    s.DiametrosComerciales = DiametrosIncorporados(false);
    NuevoProyecto(s);
  }
  // The command with `o` and the columns the header proposes, as the form starts.
  Resultado Importar(TablaImportada t, const std::string& archivo, OpcionesTexto o = {}) {
    PedidoImportacion p;
    p.tabla = t;
    p.archivo = archivo;
    p.recordar = false;
    p.formulario = [o](const std::string& bytes, DefinicionImportacion& d, AsignacionColumnas& as) {
      d.opciones = o;
      as = ProponerColumnas(d, LeerArchivoTexto(bytes, o));
      return true;
    };
    return ImportarTexto(s, h, p);
  }
  std::string Bytes() const { return EscribirVersion35(s.proyecto); }
  std::string Avisos() const {
    std::string t;
    for (const Mensaje& m : ui.mostrados) t += m.texto + "\n";
    return t;
  }
};

// Windows-1252 text as UTF-16 with its byte-order mark (every character of the code page
// is one code unit).
std::string Utf16(const std::string& cp1252, bool grandePrimero) {
  const std::string utf8 = Cp1252AUtf8(cp1252);
  std::string r = grandePrimero ? "\xFE\xFF" : "\xFF\xFE";
  for (std::size_t i = 0; i < utf8.size();) {
    auto b = static_cast<unsigned char>(utf8[i]);
    std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : 3;
    unsigned u = n == 1 ? b : n == 2 ? b & 0x1Fu : b & 0x0Fu;
    for (std::size_t k = 1; k < n; ++k) u = u << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
    i += n;
    char alto = static_cast<char>(u >> 8), bajo = static_cast<char>(u & 0xFF);
    r += grandePrimero ? alto : bajo;
    r += grandePrimero ? bajo : alto;
  }
  return r;
}

// A spreadsheet's Spanish ".csv" read with tabs fails on a label that holds the whole line:
// the message first names the likely cause. The form, left to itself, starts on what the
// file shows and imports it; files that show nothing keep the options given.
TEST(ImportarTablas, SeparadorDelArchivo) {
  prueba::CarpetaTemporal dir;
  const std::string csv = dir / "camaras.csv";
  prueba::Escribir(csv, "C1;52,40;1\r\nC2;51,90;1,2\r\n");
  Banco b;
  EXPECT_EQ(b.Importar(TablaImportada::Camaras, csv), Resultado::Error);
  ASSERT_FALSE(b.ui.mostrados.empty());
  EXPECT_EQ(b.ui.mostrados.back().texto.substr(0, b.ui.mostrados.back().texto.find('\n')),
            "El archivo parece separar las columnas con punto y coma, no con tabulación.");

  struct {
    const char* texto;
    std::optional<Separador> separador;
    std::optional<bool> comaDecimal, encabezado;
  } casos[] = {
      {"Cámara;Cota;Prof\nC1;52,40;1\nC2;51,9;1,2\n", Separador::PuntoYComa, true, true},
      {"C1\t52.4\t1\nC2\t51.9\t1.2\n", Separador::Tabulacion, false, false},
      {"1,52.4,1\n2,51.9,1.2\n", Separador::Coma, false, false},
      {"solo una columna\nsin separador\n", std::nullopt, std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : casos) {
    const OpcionesAdivinadas a = AdivinarOpciones(c.texto);
    EXPECT_EQ(a.separador, c.separador) << c.texto;
    EXPECT_EQ(a.comaDecimal, c.comaDecimal) << c.texto;
    EXPECT_EQ(a.encabezado, c.encabezado) << c.texto;
  }
  EXPECT_EQ(TextoAdivinadas(AdivinarOpciones(casos[0].texto)),
            "separador punto y coma, coma decimal, con encabezado");
}

// The golden project: the five chambers and four segments of the files, imported into a
// new project (extents fitted to the chambers, with a twentieth of margin). The UTF-16 forms of the Windows-1252 files
// (either byte order, found by the mark) give the same project.
TEST(ImportarTablas, ArchivosDoradosTabComaHojaEspanolaYUtf16) {
  const std::string esperado = Leer(kDatos + "esperado.ALP");
  ASSERT_FALSE(esperado.empty());
  prueba::CarpetaTemporal dir;
  for (bool be : {false, true})
    for (const char* f : {"camaras_tab.txt", "tramos_tab.txt"})
      prueba::Escribir(dir / ((be ? "be_" : "le_") + std::string(f)), Utf16(Leer(kDatos + f), be));
  OpcionesTexto coma;
  coma.separador = Separador::Coma;
  OpcionesTexto es;
  es.separador = Separador::PuntoYComa;
  es.comaDecimal = true;
  es.encabezado = true;
  es.comillas = true;
  struct Caso { std::string camaras, tramos; OpcionesTexto o; };
  for (const Caso& c : {Caso{kDatos + "camaras_tab.txt", kDatos + "tramos_tab.txt", {}},
                        Caso{kDatos + "camaras_coma.txt", kDatos + "tramos_coma.txt", coma},
                        Caso{kDatos + "camaras_es.csv", kDatos + "tramos_es.csv", es},
                        Caso{dir / "le_camaras_tab.txt", dir / "le_tramos_tab.txt", {}},
                        Caso{dir / "be_camaras_tab.txt", dir / "be_tramos_tab.txt", {}}}) {
    Banco b;
    ASSERT_EQ(b.Importar(TablaImportada::Camaras, c.camaras, c.o), Resultado::Completado) << b.Avisos();
    ASSERT_EQ(b.Importar(TablaImportada::Tramos, c.tramos, c.o), Resultado::Completado) << b.Avisos();
    EXPECT_EQ(b.Bytes(), esperado) << c.camaras;
    // What each file shows is what the options say.
    for (const std::string& archivo : {c.camaras, c.tramos}) {
      const OpcionesTexto adivinadas = ConAdivinadas({}, AdivinarOpciones(Leer(archivo)));
      EXPECT_EQ(adivinadas.separador, c.o.separador) << archivo;
      EXPECT_EQ(adivinadas.comaDecimal, c.o.comaDecimal) << archivo;
      EXPECT_EQ(adivinadas.encabezado, c.o.encabezado) << archivo;
    }
    EXPECT_EQ(b.s.proyecto.Nombre(3), "Pozo ó 3");
    EXPECT_EQ(b.s.proyecto.TablaTramos(1, tramo::k03Inicial), 1);  // "S" and "Sí"
    EXPECT_TRUE(b.s.proyecto.ProyectoModificado);
    EXPECT_TRUE(b.ui.mostrados.back().texto == "Se importaron exitosamente 4 Tramos");
  }
}

// 20 segments of a line of 21 chambers; line 17 names a chamber that does not exist.
TEST(ImportarTablas, EtiquetaDesconocidaEnLinea17DejaElProyecto) {
  prueba::CarpetaTemporal dir;
  Banco b;
  std::string camaras, tramos;
  for (int i = 1; i <= 21; ++i) camaras += "P" + std::to_string(i) + "\t" + std::to_string(100 - i) + "\r\n";
  for (int i = 1; i <= 20; ++i)
    tramos += "P" + std::to_string(i) + "\t" + (i == 17 ? std::string("P99") : "P" + std::to_string(i + 1)) +
              "\t" + (i == 1 ? "S" : "N") + "\t0.5\r\n";
  prueba::Escribir(dir / "c.txt", camaras);
  prueba::Escribir(dir / "t.txt", tramos);
  ASSERT_EQ(b.Importar(TablaImportada::Camaras, dir / "c.txt"), Resultado::Completado);
  b.s.proyecto.ProyectoModificado = false;
  const std::string antes = b.Bytes();
  const int pasos = b.h.Pasos();
  EXPECT_EQ(b.Importar(TablaImportada::Tramos, dir / "t.txt"), Resultado::Error);
  EXPECT_EQ(b.Bytes(), antes);
  EXPECT_EQ(b.h.Pasos(), pasos);
  const Mensaje& m = b.ui.mostrados.back();
  EXPECT_EQ(m.icono, Icono::Exclamacion);
  EXPECT_NE(m.texto.find("Algunos tramos contienen referencias a cámaras que no existen"), std::string::npos);
  EXPECT_NE(m.texto.find("Línea 17, campo Cámara Final: no existe la cámara P99"), std::string::npos) << m.texto;
}

TEST(ImportarTablas, RechazosNombranLineaYCampo) {
  struct Caso { const char* nombre; TablaImportada t; std::string texto; std::string mensaje; };
  const std::vector<Caso> casos = {
      {"dos etiquetas iguales al cortarlas", TablaImportada::Camaras,
       "A\t1\nCOLECTOR-0001\t2\nCOLECTOR-0002\t3\n", "Las líneas 2 y 3 dan a dos cámaras la misma numeración \"COLECTOR-0\""},
      {"etiqueta repetida", TablaImportada::Camaras, "A\t1\nA\t2\n", "Las líneas 1 y 2"},
      {"etiqueta con coma", TablaImportada::Camaras, "A,1\t1\n", "Línea 1, campo Numeración: El número de cámara no puede contener comas"},
      {"número fuera de rango", TablaImportada::Camaras, "A\t1e39\n", "Línea 1, campo Cota Tapa: el valor 1e39 está fuera de rango"},
      {"cámara inicial vacía", TablaImportada::Tramos, "1\t2\n\t2\n", "Línea 2, campo Cámara Inicial: falta la cámara"},
  };
  for (const Caso& c : casos) {
    prueba::CarpetaTemporal dir;
    Banco b;
    RedDePrueba(b.s.proyecto);
    b.s.proyecto.ProyectoModificado = false;
    const std::string antes = b.Bytes();
    prueba::Escribir(dir / "f.txt", c.texto);
    EXPECT_EQ(b.Importar(c.t, dir / "f.txt"), Resultado::Error) << c.nombre;
    EXPECT_EQ(b.Bytes(), antes) << c.nombre;
    EXPECT_NE(b.Avisos().find(c.mensaje), std::string::npos) << c.nombre << ": " << b.Avisos();
  }
}

// The test network has chambers 1, 2, 3 and segments 1-2, 2-3. The new chambers come in
// another order and without 1: the segments follow their labels, 1-2 loses its upstream end.
TEST(ImportarTablas, CamarasNuevasReunenTramosPorEtiqueta) {
  prueba::CarpetaTemporal dir;
  prueba::Escribir(dir / "c.txt", "3\t98\t\t\t160\t0\n7\t99\n2\t99.4\t\t\t80\t0\n");
  for (Respuesta r : {Respuesta::No, Respuesta::Si}) {
    Banco b;
    RedDePrueba(b.s.proyecto);
    b.s.proyecto.ProyectoModificado = false;
    const std::string antes = b.Bytes();
    b.ui.respuestas = {r};
    Resultado res = b.Importar(TablaImportada::Camaras, dir / "c.txt");
    const Mensaje& pregunta = b.ui.mostrados.front();
    EXPECT_EQ(pregunta.botones, Botones::SiNo);
    EXPECT_NE(pregunta.texto.find("2 tramos cambiarán de cámara"), std::string::npos) << pregunta.texto;
    EXPECT_NE(pregunta.texto.find("1 se unirán"), std::string::npos);
    EXPECT_NE(pregunta.texto.find("1 quedarán sin cámara"), std::string::npos);
    if (r == Respuesta::No) {
      EXPECT_EQ(res, Resultado::Cancelado);
      EXPECT_EQ(b.Bytes(), antes);
      continue;
    }
    ASSERT_EQ(res, Resultado::Completado);
    const Proyecto& p = b.s.proyecto;
    EXPECT_EQ(p.TablaTramos(1, tramo::k01CamaraDe), 0);  // chamber 1 is gone
    EXPECT_EQ(p.TablaTramos(1, tramo::k02CamaraA), 3);   // "2" is now row 3
    EXPECT_EQ(p.TablaTramos(2, tramo::k01CamaraDe), 3);
    EXPECT_EQ(p.TablaTramos(2, tramo::k02CamaraA), 1);   // "3" is row 1
    // The next chamber drawn on the plan gets a label no chamber has.
    EXPECT_EQ(p.MaxNumeroCamara, 7);
    EXPECT_EQ(PropuestaCamara(p, 0, 0).Etiqueta, "8");
    EXPECT_EQ(p.TablaCamaras(2, camara::k01Numero), 7);
    // One step: undo gives back the chambers, the segments' rows and the extents.
    b.h.Deshacer();
    EXPECT_EQ(b.Bytes(), antes);
  }
}

// A field whose text is not the value read is imported as read, and the user is told after
// the notice of success: how many, and where the first three are.
TEST(ImportarTablas, CamposLeidosComoOtroValor) {
  OpcionesTexto coma;
  coma.comaDecimal = true;
  struct Caso { const char* nombre; TablaImportada t; std::string texto; OpcionesTexto o; std::string aviso; };
  const std::vector<Caso> casos = {
      {"coma sin la opción, nan, letras tras el número", TablaImportada::Camaras,
       "A\t100,5\nB\tnan\t1.2\nC\t12abc\nD\t99\t1,5\n", {},
       "4 campos se leyeron como otro valor: línea 1 campo 2 («100,5» como 100), línea 2 campo 2 "
       "(«nan» como 0), línea 3 campo 2 («12abc» como 12), …"},
      {"punto con la coma decimal", TablaImportada::Camaras, "A\t0.013\t1.234,5\nB\t99,5\n", coma,
       "1 campo se leyó como otro valor: línea 1 campo 2 («0.013» como 13)"},
      {"Inicial que no es S ni N, diámetro cortado a 5 caracteres", TablaImportada::Tramos,
       "1\t2\tx\t0.5\t\t\t1200.5\n2\t3\tN\t0.5\t\t\t1200.000\n", {},
       "2 campos se leyeron como otro valor: línea 1 campo 3 («x» como 0), línea 1 campo 7 "
       "(«1200.5» como 1200)"},
      {"campo largo nombrado por su comienzo", TablaImportada::Camaras,
       "A\t1;2;3;4;5;6;7;8;9;10;11;12\n", {},
       "1 campo se leyó como otro valor: línea 1 campo 2 («1;2;3;4;5;6;7;8;9;10…» como 1)"},
      {"todo se lee como se ve", TablaImportada::Camaras, "A\t100.5\t\t1e2\t-3\nB\t+7\n", {}, ""},
  };
  for (const Caso& c : casos) {
    prueba::CarpetaTemporal dir;
    Banco b;
    RedDePrueba(b.s.proyecto);
    b.s.proyecto.ProyectoModificado = false;
    b.ui.respuestas = {Respuesta::Si};  // the segments follow the new chambers
    prueba::Escribir(dir / "f.txt", c.texto);
    ASSERT_EQ(b.Importar(c.t, dir / "f.txt", c.o), Resultado::Completado) << c.nombre << b.Avisos();
    const Mensaje& ultimo = b.ui.mostrados.back();
    if (c.aviso.empty()) {
      EXPECT_EQ(ultimo.icono, Icono::Informacion) << c.nombre << ": " << ultimo.texto;
      continue;
    }
    EXPECT_EQ(ultimo.texto, c.aviso) << c.nombre;
    EXPECT_EQ(ultimo.icono, Icono::Exclamacion) << c.nombre;
    ASSERT_GE(b.ui.mostrados.size(), 2u);
    EXPECT_EQ(b.ui.mostrados[b.ui.mostrados.size() - 2].texto.rfind("Se importaron exitosamente", 0), 0u);
  }
  // The values stand as read, and the structured list names them for the caller.
  DefinicionImportacion d = DefinicionCamaras();
  ArchivoTexto a = LeerArchivoTexto("A\t100,5\nB\tnan\n", d.opciones);
  Proyecto p;
  ImportacionPreparada r = PrepararCamaras(p, d, LeerRegistros(d, a, ProponerColumnas(d, a)));
  EXPECT_EQ(r.despues.camaras(1, camara::k02CotaTapa), 100);
  EXPECT_EQ(r.lecturasDistintas, 2);
  ASSERT_EQ(r.primerasLecturas.size(), 2u);
  EXPECT_EQ(r.primerasLecturas[1].linea, 2);
  EXPECT_EQ(r.primerasLecturas[1].campo, 2);
  EXPECT_EQ(r.primerasLecturas[1].texto, "nan");
  EXPECT_EQ(r.primerasLecturas[1].valor, 0);
}

// A label enters with blanks at its ends or a line break inside (imported with a CR inside a
// line, typed, pasted, given in the chamber dialog): it is kept as the project file gives it
// back, so the project opened from a save is the one saved, and saving it again gives the
// same bytes. Both programs.
TEST(ImportarTablas, EtiquetasGrabarAbrirGrabarDanLosMismosBytes) {
  OpcionesTexto coma;
  coma.separador = Separador::Coma;
  for (Variante v : {Variante::Pluvial, Variante::Sanitario}) {
    prueba::CarpetaTemporal dir;
    Banco b(v);
    prueba::Escribir(dir / "c.txt", "A\r,100\r\n\tB,99\r\nC\rD ,98\r\nΩ-1,97\r\nE,96\r\nF,95\r\n");
    prueba::Escribir(dir / "t.txt", "A\r,\tB,S,1\r\n\tB,C\rD\t,N,1\r\n");
    ASSERT_EQ(b.Importar(TablaImportada::Camaras, dir / "c.txt", coma), Resultado::Completado) << b.Avisos();
    b.s.proyecto.ProyectoModificado = false;
    ASSERT_EQ(b.Importar(TablaImportada::Tramos, dir / "t.txt", coma), Resultado::Completado) << b.Avisos();
    Proyecto& p = b.s.proyecto;
    EXPECT_EQ(p.TablaTramos(2, 2), 3);  // "C\rD" names the chamber "C D"

    // Typed into the chamber table, pasted into it, and given in the chamber dialog.
    const DisenoEditor camaras = CrearDiseno(TipoEditor::Camaras, v, false);
    Confirmacion escrita = Confirmar(p, camaras, 5, 1, " G\r\n", Separadores{});
    ASSERT_TRUE(escrita.aceptada && escrita.comando);
    b.h.Ejecutar(std::move(escrita.comando));
    Confirmacion pegada = Pegar(p, camaras, 6, 1, LeerBloque(" H\r\r\n"), false, Separadores{});
    ASSERT_TRUE(pegada.aceptada && pegada.comando);
    b.h.Ejecutar(std::move(pegada.comando));
    std::array<std::string, 7> textos = {"\r I\t", "94", "1", "1.2", "0", "0", "0"};
    ASSERT_FALSE(ValidarCamara(p, 0, textos, Separadores{}));
    bool cambio = false;
    b.h.Ejecutar(ComandoCamara(p, 0, CamaraDesde(NuevaCamara{}, textos, Separadores{}, true, cambio)));

    const std::vector<std::string> etiquetas = {"A", "B", "C D", "?-1", "G", "H", "I"};
    EXPECT_EQ(p.NombresCamaras, etiquetas);
    p.ArchivoProyecto = dir / "red";
    ASSERT_EQ(GrabarProyecto(b.s, false), Resultado::Completado);
    Banco abierto(v);
    ASSERT_EQ(AbrirProyecto(abierto.s, dir / "red"), Resultado::Completado);
    EXPECT_EQ(abierto.s.proyecto.NombresCamaras, etiquetas);
    abierto.s.proyecto.ArchivoProyecto = dir / "otra";
    ASSERT_EQ(GrabarProyecto(abierto.s, false), Resultado::Completado);
    const std::string extension = v == Variante::Pluvial ? ".ALP" : ".ALS";
    const std::string primera = Leer(dir / ("red" + extension));
    ASSERT_FALSE(primera.empty());
    EXPECT_EQ(Leer(dir / ("otra" + extension)), primera);
  }
}

TEST(ImportarTablas, InicialSNy10YTramosSanitarios) {
  EXPECT_EQ(ValorInicial("S", false), 1);
  EXPECT_EQ(ValorInicial("sí", false), 1);
  EXPECT_EQ(ValorInicial("N", false), 0);
  EXPECT_EQ(ValorInicial("1", false), 1);
  EXPECT_EQ(ValorInicial("0", false), 0);
  EXPECT_EQ(ValorInicial("x", false), 0);

  // cloacal: 16 fields, field k to column k; an ignored column leaves its cells 0.
  prueba::CarpetaTemporal dir;
  Banco b(Variante::Sanitario);
  prueba::Escribir(dir / "c.txt", "A\t100\nB\t99\n");
  prueba::Escribir(dir / "t.txt", "A\tB\tS\t1\t180\t2\t3\t4\t50\t8\t0.013\t100\t99\t1.1\t1.2\t0.6\n");
  ASSERT_EQ(b.Importar(TablaImportada::Camaras, dir / "c.txt"), Resultado::Completado);
  b.s.proyecto.ProyectoModificado = false;
  ASSERT_EQ(b.Importar(TablaImportada::Tramos, dir / "t.txt"), Resultado::Completado) << b.Avisos();
  const Proyecto& p = b.s.proyecto;
  ASSERT_EQ(p.TablaTramos.Columnas(), tramo_sanitario::kColumnas);
  EXPECT_EQ(p.TablaTramos(1, tramo_sanitario::k05Densidad), 180);
  EXPECT_EQ(p.TablaTramos(1, tramo_sanitario::k09Longitud), 50);
  EXPECT_EQ(p.TablaTramos(1, tramo_sanitario::k16AnchoExcavacion), 0.6f);
  EXPECT_EQ(p.TablaTramos(1, tramo_sanitario::k03Inicial), 1);
}

TEST(ImportarTablas, OpcionesRecordadasPorPrograma) {
  OpcionesTexto c, t;
  c.separador = Separador::PuntoYComa;
  c.comaDecimal = true;
  c.codificacion = Codificacion::Utf8;
  c.encabezado = true;
  c.comillas = true;
  t.separador = Separador::Coma;
  std::string bytes = EscribirOpcionesImportacion(c, t);
  EXPECT_NE(bytes.find("\r\n"), std::string::npos);
  OpcionesTexto c2, t2;
  LeerOpcionesImportacion(bytes, c2, t2);
  EXPECT_EQ(c2, c);
  EXPECT_EQ(t2, t);

  prueba::CarpetaTemporal dir;
  Carpetas carpetas = CarpetasDelPrograma(dir.Ruta());
  std::string error;
  ASSERT_TRUE(GrabarOpcionesImportacion(carpetas, Variante::Sanitario, TablaImportada::Tramos, t, error));
  EXPECT_EQ(LeerOpcionesImportacion(carpetas, Variante::Sanitario, TablaImportada::Tramos), t);
  EXPECT_EQ(LeerOpcionesImportacion(carpetas, Variante::Sanitario, TablaImportada::Camaras), OpcionesTexto{});
  EXPECT_EQ(LeerOpcionesImportacion(carpetas, Variante::Pluvial, TablaImportada::Tramos), OpcionesTexto{});
}

}  // namespace
}  // namespace cauzal
